/*
 * Checks two timed effects of the home scene by stepping frames: a tree that fades into its next
 * rank and then calls back, and confetti that is dropped at a steady rate until stopped. Both
 * tests count frames at 60 a second, so their limits depend on the durations in the effects.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowFixture.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr unsigned kWorkshopTown = 1;
constexpr int kGrowFrames = 2 * 60 + 10;  // 1.5 s of fading and 0.5 s of rest

class TreeAndConfettiTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
    }
};

TEST_F(TreeAndConfettiTest, AGrowingTreeFadesIntoTheNextRankAndThenCallsBack) {
    auto* treeNode = engine::create<engine::Node>();
    scene->addChild(treeNode);
    auto* background = CHomeBackground::create();
    background->setup(kWorkshopTown, CHomeBackground::TimeDay, CHomeBackground::TypeNormal, treeNode, nullptr);
    scene->addChild(background);
    auto& tree = background->tree();
    // The extra reference keeps the old holder alive after the background lets go of it, so that
    // its parent can still be read at the end.
    engine::Ref<engine::Node> oldHolder(tree.getHolder());
    int calls = 0;
    background->growTree(0, 1, [&] { ++calls; });
    EXPECT_NE(tree.getHolder(), oldHolder.get());
    EXPECT_EQ(tree.getSprite()->texture(), engine::TextureCache::instance().texture("tree_home_main_2.png"));
    // 110 frames, about 1.8 s: the fade is over but the rest is not, so the callback must still
    // wait.
    frames(kGrowFrames - 20);
    EXPECT_EQ(calls, 0);
    // 140 frames in all, past the two seconds.
    frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(oldHolder->parent(), nullptr);
    EXPECT_EQ(tree.getHolder()->opacity(), 255);
    EXPECT_EQ(layoutFaults(), "");
}

TEST_F(TreeAndConfettiTest, ConfettiFallsAtOneRateWhateverTheKindAndStopsWithoutCuttingPiecesShort) {
    auto* confetti = engine::create<CHomeConfettiEffect>();
    scene->addChild(confetti);
    confetti->play(CHomeConfettiEffect::KindColourful);
    confetti->play(CHomeConfettiEffect::KindGold);  // a second play only changes the colours of new pieces
    EXPECT_EQ(confetti->getKind(), CHomeConfettiEffect::KindGold);
    frames(60);
    // A piece every 0.03 s: about 33 in a second, not twice that.
    EXPECT_GE(confetti->pieceCount(), 30u);
    EXPECT_LE(confetti->pieceCount(), 36u);
    for (const auto& child : confetti->children()) {
        const auto colour = child->color();
        // No frame ran between the two plays, so no piece may carry a colour of the first kind.
        EXPECT_TRUE((colour.r == 255 && colour.g == 255 && (colour.b == 60 || colour.b == 255)));
    }
    confetti->stop();
    const std::size_t falling = confetti->pieceCount();
    frames(10);
    EXPECT_LE(confetti->pieceCount(), falling);
    EXPECT_GT(confetti->pieceCount(), 0u);
    // Eight seconds let the pieces already in the air finish their fall.
    frames(60 * 8);
    EXPECT_EQ(confetti->pieceCount(), 0u);
}

}  // namespace
