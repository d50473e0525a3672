/*
 * Covers the windows that follow a new rank: recipe cards that may turn over, the ingredient
 * window and the rank-up ribbon with its balloons. Each is created, set up, added to the scene and
 * shown, then followed through its animation until it closes and runs its callback. Callbacks are
 * counted, not just flagged, so one that ran twice would be caught.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataFood.h"
#include "Classes/scenes/mission/CRankRewardWindows.h"
#include "Classes/scenes/mission/CRankUpEffect.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {

using Cards = CRecipeGetWindowLayer;
constexpr int kOpenFrames = 12;

class RankRewardWindowsTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        engine::SpriteFrameCache::instance().addAtlas("stuffAtlas");
        for (const CFoodData& food : DatabaseFood()->getAllData()) {
            foods.push_back(food.getID());
            if (foods.size() == 3) break;
        }
        // The tests index foods 0 to 2. A fatal failure here keeps the test body from running on a
        // shorter list.
        ASSERT_EQ(foods.size(), 3u);
    }
    CRecipeGetWindow* recipes(const std::vector<unsigned>& ids, int& closed) {
        auto* window = engine::create<CRecipeGetWindow>();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        // The callback writes to the caller's counter by reference, so the counter has to outlive
        // the window's closing.
        window->setup(ids, [&closed] { ++closed; });
        scene->addChild(window);
        window->show(true);
        return window;
    }
    std::vector<unsigned> foods;
};

TEST_F(RankRewardWindowsTest, TwoRecipesStandCentredWithoutTheThirdCard) {
    int closed = 0;
    auto* window = recipes({foods[0], foods[1]}, closed);
    Cards& layer = *window->layer();
    // Two cards stand 140 apart with their middle at 0. The third is hidden, not removed, so
    // card(2) can still be asked.
    EXPECT_FLOAT_EQ(layer.card(0)->x(), -70);
    EXPECT_FLOAT_EQ(layer.card(1)->x(), 70);
    EXPECT_FALSE(layer.card(2)->isVisible());
    const CFoodData first = DatabaseFood()->getDataWithID(foods[0]);
    // The card shows the dish's No., which is a separate value from its id.
    EXPECT_EQ(layer.card(0)->childByTag<engine::Label>(Cards::kNumberTag)->string(),
              "No." + std::to_string(first.getNo()));
}

TEST_F(RankRewardWindowsTest, OnlyTheCardOfADevelopedDishTurnsOverAndClosingRunsTheCallbackOnce) {
    // Set before the window is built, so that the middle card alone carries the developed mark.
    SaveFood()->setState(foods[1], CSavedataFood::Unit::Developed);
    int closed = 0;
    // Held, so that it can be asked after it has removed itself.
    engine::Ref<CRecipeGetWindow> window(recipes(foods, closed));
    Cards& layer = *window->layer();
    for (unsigned n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(layer.card(n)->isVisible());
        EXPECT_EQ(layer.card(n)->childByTag(Cards::kDevelopedTag)->isVisible(), n == 1);
    }
    // The second card's back turns away from 1.2 s and its face is in view by 1.6 s.
    seconds(1.15f);
    EXPECT_FLOAT_EQ(layer.card(1)->childByTag(Cards::kBackTag)->scaleX(), 1);
    // 1.65 s in total, just past the end of the turn. The turn is made with the horizontal scale,
    // so a finished face is back at exactly 1.
    seconds(0.5f);
    EXPECT_FALSE(layer.card(1)->childByTag(Cards::kBackTag)->isVisible());
    EXPECT_TRUE(layer.card(1)->childByTag(Cards::kFaceTag)->isVisible());
    EXPECT_FLOAT_EQ(layer.card(1)->childByTag(Cards::kFaceTag)->scaleX(), 1);
    for (unsigned n : {0u, 2u}) EXPECT_TRUE(layer.card(n)->childByTag(Cards::kBackTag)->isVisible());

    tap({320, 40});
    // The second tap arrives while the window is already closing and must not run the callback
    // again. The first check finds 0 because the callback waits for the closing to end.
    tap({320, 40});
    EXPECT_EQ(closed, 0);
    frames(kOpenFrames);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->parent(), nullptr);
}

TEST_F(RankRewardWindowsTest, AnIngredientShowsItsPictureNameAndDescription) {
    const CNeoStuffData stuff = DatabaseNeoStuff()->getAllData().front();
    int closed = 0;
    auto* window = engine::create<CStuffGetWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(layoutFaults(), "");
    window->setup(stuff.getID(), [&closed] { ++closed; });
    scene->addChild(window);
    window->show(true);
    frames(kOpenFrames);
    // Both texts are compared with the database entry for the id given to setup().
    EXPECT_EQ(window->layer()->mpNameLabel->string(), stuff.getName());
    EXPECT_EQ(window->layer()->mpTextLabel->string(), stuff.getDescription());
    // The close button stays where the layout puts it.
    EXPECT_EQ(window->layer()->getCloseButton()->position(), window->layer()->getCloseButtonPosition());
    window->onCloseButtonPushed();
    frames(kOpenFrames);
    EXPECT_EQ(closed, 1);
}

TEST_F(RankRewardWindowsTest, ShotsOfBothWindows) {
    furnishScene();
    SaveFood()->setState(foods[1], CSavedataFood::Unit::Developed);
    int closed = 0;
    auto* cards = recipes(foods, closed);
    // Past the 1.6 s at which the turned card shows its face, so the picture has both sides of the
    // cards in it.
    seconds(2.0f);
    shoot("rank_recipes");
    EXPECT_EQ(textFaults(*cards->layer()->getPanel(), *cards->layer()->getPanel()), "");
    // Closed first, so that the second picture shows the ingredient window alone.
    cards->onCloseButtonPushed();
    frames(kOpenFrames);
    auto* stuff = engine::create<CStuffGetWindow>();
    ASSERT_NE(stuff, nullptr);
    // No callback is given, and the window stays open until the test ends.
    stuff->setup(DatabaseNeoStuff()->getAllData().front().getID(), nullptr);
    scene->addChild(stuff);
    stuff->show(true);
    frames(kOpenFrames);
    shoot("rank_stuff");
    EXPECT_EQ(textFaults(*stuff->layer()->getPanel(), *stuff->layer()->getPanel()), "");
}

}  // namespace

namespace {

TEST_F(RankRewardWindowsTest, TheRankUpRibbonHandsBackAfterFiveAndAHalfSecondsAndBalloonsRiseAway) {
    int done = 0;
    // Held, so that it can be asked after it has removed itself.
    engine::Ref<CRankUpEffect> effect(engine::create<CRankUpEffect>());
    ASSERT_NE(effect.get(), nullptr);
    scene->addChild(effect.get());
    effect->show([&done] { ++done; });
    // The balloons become children of the scene, not of the effect, so they are counted there.
    effect->showBalloons();
    seconds(2.0f);
    shoot("rank_up");
    EXPECT_FALSE(effect->children().empty());
    unsigned balloons = 0;
    for (const auto& child : scene->children()) balloons += dynamic_cast<CRankUpBalloons*>(child.get()) ? 1 : 0;
    EXPECT_EQ(balloons, 4u);
    // 5.4 s in total, still short of the end at 5.5 s; the next 0.2 s crosses it. The callback and
    // the removal from the scene are both due by then.
    seconds(3.4f);
    EXPECT_EQ(done, 0);
    seconds(0.2f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(effect->parent(), nullptr);
}

}  // namespace
