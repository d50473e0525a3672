/*
 * Builds the home background for a town, a time of day and a layout type, then inspects the nodes
 * it made. The background fills two nodes handed in from outside, one for the far view and one for
 * the tree, while the grounds become its own children. The tests therefore count sprites
 * separately under the background and under the far node. The tree's hearts depend on the town's
 * saved charge and are brought up to date by an explicit call.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowFixture.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace {

constexpr unsigned kWorkshopTown = 1;
// The town whose own tree sprite is expected to be hidden.
constexpr unsigned kWorldTreePlaza = 7;
constexpr unsigned kSweetsVillage = 11;

class HomeBackgroundTest : public window_testing::WindowTest {
protected:
    // Save data is initialised before any background is built. The two outer nodes go into the
    // scene first, as siblings of the background that build() adds later.
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
        far = engine::create<engine::Node>();
        tree = engine::create<engine::Node>();
        scene->addChild(far);
        scene->addChild(tree);
    }
    // The tree and far nodes are passed to setup() before the background joins the scene, and the
    // layout check runs once everything is in place.
    CHomeBackground* build(unsigned town, CHomeBackground::Time time, CHomeBackground::Type type) {
        auto* background = CHomeBackground::create();
        background->setup(town, time, type, tree, far);
        scene->addChild(background);
        EXPECT_EQ(layoutFaults(), "");
        return background;
    }
    // Takes direct children only, so a veil inside a picture or a sprite deeper in the tree does
    // not disturb the counts.
    static std::vector<engine::Sprite*> pictures(engine::Node& node) {
        std::vector<engine::Sprite*> found;
        for (const auto& child : node.children())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) found.push_back(sprite);
        return found;
    }
    // Plain pointers: the scene holds both nodes, and SetUp() makes new ones for each test.
    engine::Node* far = nullptr;
    engine::Node* tree = nullptr;
};

TEST_F(HomeBackgroundTest, FiveGroundsSideBySideAndThreeFarPicturesCentred) {
    auto* background = build(kWorkshopTown, CHomeBackground::TimeDay, CHomeBackground::TypeNormal);
    auto grounds = pictures(*background);
    ASSERT_EQ(grounds.size(), 5u);
    // The five grounds stand at -1280, -640, 0, 640 and 1280, which puts the third at the origin.
    for (std::size_t n = 0; n < grounds.size(); ++n) EXPECT_FLOAT_EQ(grounds[n]->x(), float(n) * 640 - 1280);
    EXPECT_EQ(pictures(*far).size(), 3u);
    // The far node itself is shifted by one picture width of 640, so the second of its three
    // pictures is the one in the middle.
    EXPECT_FLOAT_EQ(far->x(), -640);
    ASSERT_NE(background->tree().getHolder(), nullptr);
    // 320 is the middle of the 640 wide ground at the origin.
    EXPECT_FLOAT_EQ(background->tree().getHolder()->x(), 320);
    EXPECT_TRUE(background->tree().getSprite()->isVisible());
}

TEST_F(HomeBackgroundTest, TheMiddleOnlyTypeHasOneGroundAtTheOrigin) {
    auto* background = build(kWorkshopTown, CHomeBackground::TimeDay, CHomeBackground::TypeMiddle);
    auto grounds = pictures(*background);
    ASSERT_EQ(grounds.size(), 1u);
    // The same place as the third ground of the normal layout.
    EXPECT_FLOAT_EQ(grounds[0]->x(), 0);
}

TEST_F(HomeBackgroundTest, NightVeilsEveryPictureToItsOwnSize) {
    auto* background = build(kSweetsVillage, CHomeBackground::TimeNight, CHomeBackground::TypeNormal);
    // The veil must be the first child of its picture. A picture without children gives null and
    // fails the check instead of being indexed.
    for (auto* ground : pictures(*background)) {
        auto* veil =
            ground->children().empty() ? nullptr : dynamic_cast<engine::LayerColor*>(ground->children()[0].get());
        ASSERT_NE(veil, nullptr);
        // A ground is 1136 - 596 = 540 high, unlike the far pictures, whose veil covers the full
        // 1136.
        EXPECT_EQ(veil->contentSize(), glm::vec2(640, 1136 - 596));
    }
    for (auto* view : pictures(*far)) {
        auto* veil = view->children().empty() ? nullptr : dynamic_cast<engine::LayerColor*>(view->children()[0].get());
        ASSERT_NE(veil, nullptr);
        EXPECT_EQ(veil->contentSize(), glm::vec2(640, 1136));
    }
}

TEST_F(HomeBackgroundTest, ThePlazaHasNoTreeOfItsOwn) {
    auto* background = build(kWorldTreePlaza, CHomeBackground::TimeDay, CHomeBackground::TypeNormal);
    // The sprite still exists in this town and is merely invisible, so code that reaches for it
    // does not meet null.
    ASSERT_NE(background->tree().getSprite(), nullptr);
    EXPECT_FALSE(background->tree().getSprite()->isVisible());
    EXPECT_EQ(pictures(*background).size(), 5u);
}

TEST_F(HomeBackgroundTest, HeartsFloatWhileHappinessWaitsAndGoWhenCollected) {
    SaveTown()->setChargedHappy(kWorkshopTown, 27);
    auto* background = build(kWorkshopTown, CHomeBackground::TimeDay, CHomeBackground::TypeNormal);
    background->updateTreeState();
    // 27 is 3 cubed, which gives three hearts.
    EXPECT_EQ(background->tree().getEffectNode()->childCount(), 3u);
    SaveTown()->setChargedHappy(kWorkshopTown, 0);
    background->updateTreeState();
    // The hearts are counted after half a second, which leaves them time to go once the charge is
    // 0.
    frames(30);
    EXPECT_EQ(background->tree().getEffectNode()->childCount(), 0u);
}

}  // namespace
