/*
 * Tests the map's rules as plain calculations, without opening a scene: limits of position and
 * zoom, travel time, the slowing of a fling, hit testing, the place of a panel, and which town the
 * advice names. The geometry tests need nothing but numbers. The advice tests read the shared
 * save, which their fixture prepares before and resets after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CMapRules.h"

namespace {

// The screen size. At scale 1 the map is four screens wide and three high, as the limits tested
// below show.
const CMapGeometry kMap{{640, 1136}};

TEST(MapGeometry, TheRateKeepsItsPlaceAcrossScalesAndStaysFiniteWithoutRange) {
    const glm::vec2 rate{0.25f, 0.8f};
    for (float scale : {1.0f, 0.75f, 0.5f}) {
        const glm::vec2 position = kMap.positionForRate(rate, scale);
        // The position must already be inside the limits, so clamping leaves it exactly as it is.
        EXPECT_EQ(kMap.clamp(position, scale), position) << scale;
        EXPECT_NEAR(kMap.rate(position, scale).x, rate.x, 1e-5f) << scale;
        EXPECT_NEAR(kMap.rate(position, scale).y, rate.y, 1e-5f) << scale;
    }
    // At a third the map is exactly one screen high: that axis has nowhere to go and sits at its middle.
    const float smallest = CMapGeometry::kSmallestScale;
    EXPECT_FLOAT_EQ(kMap.minOffset(smallest).y, 0);
    // With no vertical range the rate would be a division of zero by zero, so the middle, 0.5,
    // stands in for it.
    const glm::vec2 rated = kMap.rate({-100, 0}, smallest);
    EXPECT_FALSE(std::isnan(rated.y));
    EXPECT_FLOAT_EQ(rated.y, 0.5f);
    const glm::vec2 placed = kMap.positionForRate(rated, smallest);
    EXPECT_FALSE(std::isnan(placed.y));
    EXPECT_FLOAT_EQ(placed.y, 0);
}

TEST(MapGeometry, TheMapNeverShowsBeyondItsEdges) {
    EXPECT_EQ(kMap.clamp({50, 50}, 1), glm::vec2(0, 0));
    EXPECT_EQ(kMap.clamp({-5000, -5000}, 1), glm::vec2(-3 * 640, -2 * 1136));
    // At half scale the map is 2 screens wide and 1.5 high, which leaves 1 * 640 and 0.5 * 1136 =
    // 568 to move.
    EXPECT_EQ(kMap.clamp({-5000, -5000}, 0.5f), glm::vec2(-640, -568));
    EXPECT_FLOAT_EQ(CMapGeometry::clampScale(0.1f), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(CMapGeometry::clampScale(2), 1);
}

TEST(MapGeometry, TravelTakesThreeSecondsAtLeastAndAFlingDiesDown) {
    EXPECT_FLOAT_EQ(CMapGeometry::travelSeconds({0, 0}, {1200, 0}), 3);
    // The distance is 2000, covered in 4 s at 500 a second. The 1200 above would take 2.4 s and is
    // raised to 3.
    EXPECT_FLOAT_EQ(CMapGeometry::travelSeconds({0, 0}, {1200, 1600}), 4);
    // A quarter of a second halves 30 to 15, while the tiny -0.5 becomes exactly 0. After 0.6 s
    // the fling is at rest and does not turn back.
    EXPECT_EQ(CMapGeometry::decay({30, -0.5f}, 0.25f), glm::vec2(15, 0));
    EXPECT_EQ(CMapGeometry::decay({30, 30}, 0.6f), glm::vec2(0, 0));
    glm::vec2 fling{40, 20};
    int frames = 0;
    // Compares with exactly zero, so it ends early only if decay really reaches zero. The limit of
    // 1000 keeps a fling that never stops from hanging the test.
    for (; fling != glm::vec2(0, 0) && frames < 1000; ++frames) fling = CMapGeometry::decay(fling, 1.0f / 60.0f);
    EXPECT_LT(frames, 150);
}

TEST(MapHitTest, TheFirstBaseWithinReachIsChosen) {
    const std::vector<std::pair<int, glm::vec2>> bases = {{3, {100, 100}}, {8, {150, 100}}, {5, {600, 600}}};
    EXPECT_EQ(MapHitTest(bases, {140, 100}), 3);  // both in reach: the map's order decides
    // 94 units away is a hit and 96 is not, so the reach lies between them.
    EXPECT_EQ(MapHitTest(bases, {600 + 94, 600}), 5);
    EXPECT_EQ(MapHitTest(bases, {600 + 96, 600}), -1);
    EXPECT_EQ(MapHitTest({}, {0, 0}), -1);
}

TEST(PanelHeightBeside, ThePanelLeavesWhatItAnnouncesInSight) {
    constexpr float kPanel = 500;
    constexpr float kScreen = 1136;
    struct Case {
        float low, high;
    };
    // A base low, in the middle, high on the screen, and one reaching past its foot.
    for (const Case spot : {Case{100, 300}, Case{520, 620}, Case{800, 1000}, Case{-40, 120}}) {
        // The result is the height of the panel's middle, so its edges lie 250 above and below.
        const float middle = PanelHeightBeside(spot.low, spot.high, kPanel, kScreen);
        const bool clear = middle + kPanel / 2 <= spot.low || middle - kPanel / 2 >= spot.high;
        EXPECT_TRUE(clear) << spot.low << " to " << spot.high << ": panel at " << middle;
        EXPECT_GE(middle - kPanel / 2, 0) << spot.low;
        EXPECT_LE(middle + kPanel / 2, kScreen) << spot.low;
    }
    // Without room on either side it keeps to the screen on the larger side rather than leave it.
    EXPECT_FLOAT_EQ(PanelHeightBeside(400, 700, kPanel, kScreen), kScreen - kPanel / 2);
    // There are 500 units below and 236 above, so the panel takes the lower side and spans 0 to
    // 500.
    EXPECT_FLOAT_EQ(PanelHeightBeside(500, 900, kPanel, kScreen), kPanel / 2);
}

// After a loss in the first town, with its first village visible and weaker.
class MapAdviceTest : public ::testing::Test {
protected:
    static constexpr unsigned kTown = 1;
    static constexpr unsigned kVillage = 8;

    void SetUp() override {
        Savedata()->initialize();
        SaveUser()->setTutorialFinished(23, true);
        SaveUser()->setTownAdviceFlag(true);
        SaveUser()->setTown(kTown);
        SaveUser()->setLastBattleTown(kTown);
        SaveTown()->setFanRank(kTown, 1);
    }
    // The save is shared by the whole program, so the next test must not inherit this state.
    void TearDown() override { Savedata()->initialize(); }
};

TEST_F(MapAdviceTest, TheWeakestRivalElsewhereIsNamedWhenDue) {
    EXPECT_EQ(MapAdviceTown(*Savedata()), kVillage);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"no loss to talk about", [] { SaveUser()->setTownAdviceFlag(false); }},
        {"the map tutorial not yet seen", [] { SaveUser()->setTutorialFinished(23, false); }},
        {"the pick is where the wagon stands", [] { SaveUser()->setTown(kVillage); }},
        {"the pick is where the battle was lost", [] { SaveUser()->setLastBattleTown(kVillage); }},
    };
    // Each case starts from the state in which advice is due and spoils a single condition, so a 0
    // can be put down to that condition. 0 means no advice.
    for (const Case& each : cases) {
        SetUp();
        each.change();
        EXPECT_EQ(MapAdviceTown(*Savedata()), 0u) << each.what;
    }
    // A village at its top rank is past advice; it opens the second town, whose rival is weaker than the first's.
    SetUp();
    SaveTown()->setFanRank(kVillage, 2);
    EXPECT_EQ(MapAdviceTown(*Savedata()), 2u);
}

TEST_F(MapAdviceTest, AFanRateOfTwentyPercentWaitsFourHoursAfterTheLoss) {
    // Raises other towns one at a time until the total reaches 20 percent, and leaves the ranks of
    // the two fixture towns alone so that their part in the choice stays the same.
    for (unsigned id = 1; id <= 25 && Savedata()->getTotalFanPercentage() < 20; ++id)
        SaveTown()->setFanRank(id, id == kTown || id == kVillage ? SaveTown()->getFanRank(id) : 5);
    // The loop also ends when the ids run out, so the percentage is confirmed before the waiting
    // time is tested.
    ASSERT_GE(Savedata()->getTotalFanPercentage(), 20u);
    SaveTime()->setBattleLoseTime(14399);
    EXPECT_EQ(MapAdviceTown(*Savedata()), 0u);
    // 4 * 3600 = 14400 seconds: the wait is over at exactly four hours, and one second less is too
    // early.
    SaveTime()->setBattleLoseTime(14400);
    EXPECT_NE(MapAdviceTown(*Savedata()), 0u);
}

}  // namespace
