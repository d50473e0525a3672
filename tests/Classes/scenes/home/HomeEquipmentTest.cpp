#include <gtest/gtest.h>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeEquipment.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/support/SceneTesting.h"

namespace {

constexpr unsigned kBench = 1;     // one picture set for day and night
constexpr unsigned kLantern = 56;  // day and night sets, and a shadow

// Six places as the home layout has them: a node tagged with its number, holding the sprite tagged 2.
class HomeEquipmentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Savedata()->initialize();
        for (const char* name : {CHomeEquipment::kEmptyFrame, CHomeEquipment::kShadowFrame}) addFrame(name);
        places = engine::create<engine::Node>();
        for (int place = 1; place <= 6; ++place) {
            auto* root = engine::create<engine::Node>();
            root->addChild(engine::create<engine::Sprite>(), 0, CHomeEquipment::kSpriteTag);
            places->addChild(root, 0, place);
        }
    }
    void TearDown() override {
        engine::SpriteFrameCache::instance().removeAll();
        EngineTest::TearDown();
    }
    static void addFrame(const std::string& name) {
        auto* frame = engine::create<engine::SpriteFrame>("page.png", engine::Rect{0, 0, 8, 8}, glm::vec2(0, 0),
                                                          glm::vec2(8, 8), 1.0f);
        engine::SpriteFrameCache::instance().addFrame(name, frame);
    }
    static std::string shown(const CHomeEquipment& place) {
        auto* frame = place.getSprite()->spriteFrame();
        return frame == engine::SpriteFrameCache::instance().frame(CHomeEquipment::kEmptyFrame) ? "empty"
                                                                                                : "decoration";
    }
    engine::Ref<engine::Node> places;
};

TEST_F(HomeEquipmentTest, FramesAreCollectedUntilTheFirstMissingOne) {
    const CEquipmentData bench = DatabaseEquipment()->getDataWithID(kBench);
    const CEquipmentData lantern = DatabaseEquipment()->getDataWithID(kLantern);
    for (const char* name : {"dec_a_1_0_0.png", "dec_a_1_0_1.png", "dec_a_1_0_3.png", "dec_h_3_2_0.png"})
        addFrame(name);
    struct Case {
        const CEquipmentData& decoration;
        bool day, special;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        // Without day and night pictures every set is the "_0_" one; frame 2 is missing, so frame 3 never shows.
        {bench, true, false, {"dec_a_1_0_0.png", "dec_a_1_0_1.png"}},
        {bench, false, true, {"dec_a_1_0_0.png", "dec_a_1_0_1.png"}},
        {lantern, true, false, {}},
        {lantern, false, false, {"dec_h_3_2_0.png"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CHomeEquipment::getAnimationImageNames(test.decoration, test.day, test.special), test.frames)
            << test.decoration.getID() << (test.day ? " day" : " night");
    EXPECT_EQ(CHomeEquipment::createAnimation(lantern, true, false), nullptr);
}

TEST_F(HomeEquipmentTest, PlacesShowTheSavedDecorationsAndTheShadowFollowsItsOwn) {
    addFrame("dec_a_1_0_0.png");
    addFrame("dec_h_3_1_0.png");
    SaveTown()->setEquipment(2, kBench);
    SaveTown()->setEquipment(4, kLantern);
    CHomeEquipmentManager manager;
    manager.setup(places.get(), true);
    ASSERT_EQ(manager.places().size(), 6u);
    EXPECT_EQ(shown(*manager.get(1)), "empty");
    EXPECT_EQ(manager.get(1)->getSprite()->runningActionCount(), 0u);
    EXPECT_EQ(manager.get(2)->getSprite()->runningActionCount(), 1u);
    EXPECT_NE(manager.get(4)->getShadow(), nullptr);
    EXPECT_EQ(manager.get(2)->getShadow(), nullptr);

    // The lantern moves from place 4 to place 5: the shadow goes with it.
    SaveTown()->setEquipment(4, 0);
    SaveTown()->setEquipment(5, kLantern);
    for (unsigned place = 1; place <= 6; ++place) manager.updateEquipmentState(place, true);
    EXPECT_EQ(manager.get(4)->getShadow(), nullptr);
    EXPECT_EQ(shown(*manager.get(4)), "empty");
    EXPECT_NE(manager.get(5)->getShadow(), nullptr);
    EXPECT_EQ(places->childByTag(4)->childCount(), 2u);  // the sprite and the effect point

    // A special animation for an empty place changes nothing; set up again, a place keeps one effect point.
    manager.playSpacialAnimation(1, true);
    EXPECT_EQ(shown(*manager.get(1)), "empty");
    manager.setup(places.get(), true);
    EXPECT_EQ(places->childByTag(1)->childCount(), 2u);
}

}  // namespace
