/*
 * Runs the real world map scene and checks it through taps, drags and direct calls: the spacing of
 * the bases, the information panel, the journey and the zoom. The fixture prepares the save before
 * it creates the scene, so the map opens with nothing to announce, and lets a second pass before a
 * test begins. After that, tests step time with seconds or frames, because panels and journeys
 * need frames to open, close or finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Classes/common/WindowPicture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CTownInformationCell.h"
#include "Classes/scenes/map/CWorldMapLayer.h"
#include "Classes/scenes/map/CWorldMapScene.h"
#include "Classes/scenes/map/MapProgress.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

using window_testing::WindowPictureTest;

using map_testing::kHomeTown;
using map_testing::kVillage;
constexpr int kFramesPerSecond = 60;

// The map after the first town's first win, both its bases announced and the map tutorials seen.
class MapSceneTest : public WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        map_testing::prepareMapAfterFirstWin();
        map = CWorldMapScene::create();
        ASSERT_NE(map, nullptr);
        director.replaceScene(map.get());
        // Points the base fixture at the map, so that its helpers work on this scene and not on
        // the one it set up.
        scene = map.get();
        seconds(1);
        ASSERT_EQ(layoutFaults(), "");
    }
    void TearDown() override {
        // Lets go of the map before the save is reset and the base fixture is taken down.
        map = nullptr;
        Savedata()->initialize();
        WindowPictureTest::TearDown();
    }
    void seconds(float time) { frames(int(time * kFramesPerSecond)); }
    // Turns a town's place in map units into a point to tap: scaled by the map's zoom, then
    // shifted by its present offset.
    glm::vec2 onScreen(unsigned town) const {
        CWorldMapLayer* layer = map->layer();
        return layer->mpBgNode->position() + layer->placeOf(town) * layer->mpBgNode->scale();
    }

    engine::Ref<CWorldMapScene> map;
};

TEST_F(MapSceneTest, EveryBaseHasItsNodeOutOfReachOfTheOthersTaps) {
    const auto& nodes = map->layer()->mpTownNode->children();
    std::set<unsigned> tags;
    for (const auto& node : nodes) tags.insert(unsigned(node->tag()));
    std::set<unsigned> ids;
    for (const CTownData& town : DatabaseTown()->getAllData()) ids.insert(town.getID());
    // Compared as sets: every town in the database needs a node, and no node may carry an unknown
    // id, whatever their order.
    EXPECT_EQ(tags, ids);
    // Hit circles reach about 95 map units: two bases closer than twice that would steal each other's taps.
    for (std::size_t first = 0; first < nodes.size(); ++first)
        for (std::size_t second = first + 1; second < nodes.size(); ++second)
            EXPECT_GE(glm::length(nodes[first]->position() - nodes[second]->position()), 190.0f)
                << nodes[first]->tag() << " and " << nodes[second]->tag();
}

TEST_F(MapSceneTest, GoDoesNothingWhileThePopUpCloses) {
    CWorldMapLayer* layer = map->layer();
    layer->showInformation(kVillage);
    seconds(0.5f);
    shoot("CWorldMapLayer-village");
    layer->dismissInformation();
    // Two frames start the closing without finishing it, which is the moment this test is about.
    frames(2);
    layer->onGoButtonPushed();  // the button still stands, shrinking
    seconds(1);
    // A whole second later the wagon is still at home and the same scene is running, so no journey
    // was begun.
    EXPECT_EQ(SaveUser()->getTown(), kHomeTown);
    EXPECT_EQ(director.runningScene(), map.get());
}

// A tap during the journey goes home at once; further taps and the car's own arrival hand over no second time.
TEST_F(MapSceneTest, AJourneyHandsOverOnceWhetherTappedOrNot) {
    CWorldMapLayer* layer = map->layer();
    unsigned tapped = 0;
    layer->startMoveEffect(kHomeTown, kVillage, [&] { ++tapped; });
    seconds(1);
    tap({320, 568});
    tap({320, 568});
    // Long enough for the car to have arrived by itself, which must not raise the count again.
    seconds(8);
    EXPECT_EQ(tapped, 1u);

    unsigned waited = 0;
    layer->startMoveEffect(kVillage, kHomeTown, [&] { ++waited; });
    // Nobody taps this time, so the single call has to come from the arrival.
    seconds(8);
    EXPECT_EQ(waited, 1u);
}

TEST_F(MapSceneTest, ATapOnTheVillagePanelStaysOnItAndOneBesideItClosesIt) {
    CWorldMapLayer* layer = map->layer();
    tap(onScreen(kVillage));
    seconds(0.5f);
    ASSERT_EQ(layer->information()->town(), kVillage);
    auto* panel = dynamic_cast<CVillageInformationCell*>(layer->information()->panel());
    ASSERT_NE(panel, nullptr);
    const engine::Node* area = panel->node()->mpLayer;
    // A point 20 percent across and 80 percent up the panel's area, converted so that it can be
    // tapped.
    const glm::vec2 onPanel = area->convertToWorldSpace(area->contentSize() * glm::vec2(0.2f, 0.8f));
    tap(onPanel);
    seconds(0.5f);
    EXPECT_EQ(layer->information()->town(), kVillage);
    tap({320, 200});
    seconds(0.5f);
    // Town 0 means that no panel is open.
    EXPECT_EQ(layer->information()->town(), 0u);
    // Closed, the panel takes nothing: a drag where it stood moves the map.
    const glm::vec2 before = map->mapPosition();
    auto& input = director.eventDispatcher();
    // Starts at the very point that the open panel kept for itself a moment ago. The move is split
    // over frames, as a finger's would be.
    input.touchBegan(1, onPanel);
    frames(1);
    input.touchMoved(1, onPanel + glm::vec2(0, -120));
    frames(1);
    input.touchEnded(1, onPanel + glm::vec2(0, -120));
    frames(1);
    EXPECT_NE(map->mapPosition(), before);
}

TEST_F(MapSceneTest, ZoomStaysInsideItsLimitsAndLeavesAStorableRate) {
    // Far more than the range allows, so the scale has to stop at its smallest value.
    map->zoom(-5);
    EXPECT_FLOAT_EQ(map->mapScale(), CMapGeometry::kSmallestScale);
    // Leaves the smallest scale and returns to it, where the map has no vertical range and a rate
    // could turn into NaN.
    map->zoom(0.05f);
    map->zoom(-0.05f);
    EXPECT_FALSE(std::isnan(map->mapPosition().x));
    EXPECT_FALSE(std::isnan(map->mapPosition().y));
    EXPECT_TRUE(map->zoomOut());
    EXPECT_TRUE(map->zoomIn());
    EXPECT_FLOAT_EQ(map->mapScale(), 1);
    map->zoom(-5);
    map->onBackButtonPushed();
    seconds(1);
    // Going back stores the position as a rate. With no vertical range that rate is the middle,
    // 0.5, a finite number that can be loaded again.
    EXPECT_FLOAT_EQ(SaveConfig()->getMapPositionRateY(), 0.5f);
    EXPECT_NEAR(SaveConfig()->getMapScale(), CMapGeometry::kSmallestScale, 1e-5f);
}

}  // namespace
