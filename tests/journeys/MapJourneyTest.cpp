/*
 * Plays the world map through driver scripts: a trip to a newly announced village, a fully zoomed
 * out map that is saved and read back, and a run of random input checked against the map's bounds.
 * The cases share openMap(), which prepares the save and then puts the map in the place of the
 * home scene. Touches go through play(), while results are read straight from the running scene
 * and the save sections. What a case writes to the save before openMap() decides what the map
 * finds when it is created, such as whether the village still has to be announced.
 */
#include <fmt/format.h>

#include <cmath>
#include <random>

#include "Classes/database/CDatabase.h"
#include "Classes/database/CStoryData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/map/CWorldMapLayer.h"
#include "Classes/scenes/map/CWorldMapScene.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

constexpr unsigned kHomeTown = 1;
constexpr unsigned kVillage = 8;
constexpr unsigned kFirstTutorial = 1;
constexpr unsigned kMapTutorialDone = 22;

// The square of the first town after its first won battle; the home's map button leads to the map, which the
// journey opens the same way.
class MapJourney : public Journey {
protected:
    // Null whenever another scene is running, so the cases also use it to ask whether the map is
    // still up. Ask again after a script instead of keeping the pointer, since a script can change
    // the scene.
    static CWorldMapScene* map() { return dynamic_cast<CWorldMapScene*>(engine::Director::instance().runningScene()); }
    static CHomeScene* home() { return dynamic_cast<CHomeScene*>(engine::Director::instance().runningScene()); }

    void openMap() {
        SaveTown()->setArrivedFlag(kHomeTown, true);
        SaveTown()->setOpenedFlag(kHomeTown, true);
        SaveTown()->setFanRank(kHomeTown, 1);
        for (unsigned tutorial = kFirstTutorial; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
        // No story of the home town is due, which the square would show at once on the way back.
        for (const auto& story : DatabaseStory()->getDataWithTown(kHomeTown))
            SaveStory()->setPlayed(story.getID(), true);
        play("wait 0.5\ndebug home\nwait 1\n");
        // The wait after this gives the new scene time to become the running one before map()
        // looks for it.
        ASSERT_TRUE(engine::Director::instance().replaceScene(CWorldMapScene::create()));
        play("wait 1\n");
        ASSERT_NE(map(), nullptr);
    }

    // Where a base stands on the screen now.
    static glm::vec2 onScreen(unsigned town) {
        CWorldMapLayer* layer = map()->layer();
        // Places are in the background's own unscaled coordinates, so they are scaled first and
        // then shifted. With the background at (-100, -50), a scale of 0.5 and a place of (400,
        // 300), the point is (100, 100).
        return layer->mpBgNode->position() + layer->placeOf(town) * layer->mpBgNode->scale();
    }
    void tapAt(glm::vec2 point) { play(fmt::format("tap {} {}\nwait 0.5\n", point.x, point.y)); }
};

TEST_F(MapJourney, ANewVillageIsAnnouncedThenTwoTapsTravelThere) {
    openMap();
    ASSERT_EQ(map()->townsToOpen().size(), 0u) << "the first is being announced";
    play("wait 2.5\n");
    EXPECT_TRUE(SaveTown()->getOpenedFlag(kVillage));
    play("read\nwait 0.5\n");

    // The first tap only opens the village's information; the player's town must not change yet.
    tapAt(onScreen(kVillage));
    ASSERT_NE(map()->layer()->information(), nullptr);
    EXPECT_EQ(map()->layer()->information()->town(), kVillage);
    EXPECT_EQ(SaveUser()->getTown(), kHomeTown);
    // Any count but zero will do: the zero expected at the end then shows that the journey reset
    // it.
    SaveUser()->setTimeChangeCount(3);
    // The point is worked out anew, as the first tap may have moved the map.
    tapAt(onScreen(kVillage));
    EXPECT_EQ(SaveUser()->getTown(), kVillage);
    // A second tap during the travel is only a shortcut home, never a second journey.
    play("tap 320 300\nwait 2\n");
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(SaveUser()->getTown(), kVillage);
    EXPECT_EQ(SaveUser()->getTimeChangeCount(), 0u);
}

TEST_F(MapJourney, AMapLeftFullyZoomedOutIsSavedAndReadBack) {
    // Opened before the map is created, so that no announcement gets in the way of the wheel.
    SaveTown()->setOpenedFlag(kVillage, true);
    openMap();
    // Zooms far out, one step back in, then out again by more than that step, so the scale has to
    // stop at its limit.
    play("wheel 320 568 -10\nwait 0.2\nwheel 320 568 1\nwait 0.2\nwheel 320 568 -3\nwait 0.2\n");
    EXPECT_FLOAT_EQ(map()->mapScale(), CMapGeometry::kSmallestScale);
    EXPECT_FALSE(std::isnan(map()->mapPosition().y));
    play("press mpBackButton\nwait 1.5\n");
    ASSERT_NE(home(), nullptr);
    EXPECT_FLOAT_EQ(SaveConfig()->getMapPositionRateY(), 0.5f);

    play("quit\n");
    // The old driver goes before the save data is initialized again, so the values checked below
    // come from the folder on disk. Unlike startAgain(), the clock returns to kStartClock.
    driver.reset();
    Savedata()->initialize();
    drive::Options options;
    options.saves = saves.string();
    options.clock = kStartClock;
    driver = std::make_unique<drive::Driver>(options, drive::makeGame());
    ASSERT_EQ(driver->start(), "");
    play("wait 2\n");
    EXPECT_NEAR(SaveConfig()->getMapScale(), CMapGeometry::kSmallestScale, 1e-4f);
    EXPECT_FLOAT_EQ(SaveConfig()->getMapPositionRateY(), 0.5f);
    EXPECT_EQ(SaveTown()->getFanRank(kHomeTown), 1u);
}

TEST_F(MapJourney, RandomTapsDragsAndZoomsKeepTheMapInsideItsBoundsUntilItLeaves) {
    SaveTown()->setOpenedFlag(kVillage, true);
    openMap();
    // The seed is fixed so that a failing run can be repeated with the same build; the
    // distributions and the order in which arguments are drawn may differ between compilers.
    std::mt19937 random(12);
    std::uniform_int_distribution<int> x(0, 639), y(0, 1135), kind(0, 9), steps(-4, 4);
    for (int touch = 0; touch < 300 && map(); ++touch) {
        std::string line;
        // Of the ten equally likely kinds, four tap, three drag, two turn the wheel and one leaves
        // the game for a while.
        switch (kind(random)) {
            case 0:
            case 1:
            case 2:
            case 3:
                line = fmt::format("tap {} {}", x(random), y(random));
                break;
            case 4:
            case 5:
            case 6:
                line = fmt::format("drag {} {} {} {}", x(random), y(random), x(random), y(random));
                break;
            case 7:
            case 8:
                line = fmt::format("wheel {} {} {}", x(random), y(random), steps(random));
                break;
            default:
                line = "away 30";
                break;
        }
        play(line + "\nwait 0.1\n");
        // The touch just played may have led out of the map, and then there is no position to
        // check.
        if (CWorldMapScene* running = map()) {
            const glm::vec2 position = running->mapPosition();
            ASSERT_FALSE(std::isnan(position.x) || std::isnan(position.y)) << line;
            const glm::vec2 low = running->getMinMapOffset();
            // Each axis must stay between the lowest offset and 0, with 0.001 to spare for
            // rounding: with a lowest offset of -500, -500.0005 passes and -500.01 fails.
            ASSERT_TRUE(position.x <= 0.001f && position.y <= 0.001f && position.x >= low.x - 0.001f &&
                        position.y >= low.y - 0.001f)
                << line;
        }
    }
    // Long enough for a departure that the last touch began to reach its end before the scene is
    // judged.
    play("wait 8\n");
    if (!map()) {
        EXPECT_NE(home(), nullptr) << "every way out of the map leads home";
    }
}

}  // namespace
