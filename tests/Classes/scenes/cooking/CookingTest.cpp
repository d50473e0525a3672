/*
 * Runs the cooking show and its result scene with chosen ingredients and checks the verdict, the
 * pictures and the counters that a failure moves. Combos come from recipeOf(), either as they are
 * or with one ingredient exchanged so that no dish results. cook() starts with the show, which
 * holds the result scene until it hands over, while judge() goes to the result directly. The
 * verdict itself leaves the save data alone; the failure counts and the bonus change only when
 * challengeLuckyChance() or giveFailureBonus() is called, so the tests prepare the save data first
 * and read it after those calls.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/cooking/CCookingResultScene.h"
#include "Classes/scenes/cooking/CCookingScene.h"
#include "Classes/utility/CRandom.h"
#include "engine/render/TextureCache.h"

namespace {

using State = CSavedataFood::Unit::State;

constexpr unsigned kOneIngredientDish = 101;
constexpr unsigned kTwoIngredientDish = 111;
constexpr unsigned kOtherDish = 103;

// Builds the combo that makes the given dish from its database entry. Slots beyond the dish's
// ingredient count keep their default value, which the tests use as an empty slot.
CComboUnit recipeOf(unsigned id) {
    const CFoodData food = DatabaseFood()->getDataWithID(id);
    CComboUnit combo;
    combo.basicStuff = DatabaseBasicStuff()->getDataWithID(food.getBasicStuffID());
    for (unsigned n = 0; n < food.getNeoStuffCount(); ++n)
        combo.neoStuffs[n] = DatabaseNeoStuff()->getDataWithID(food.getNeoStuffIDs()[n]);
    return combo;
}

class CookingTest : public cockpit_testing::CockpitTest {
protected:
    void SetUp() override {
        CockpitTest::SetUp();
        for (const char* atlas : {"stuffAtlas", "foodAtlas"}) engine::SpriteFrameCache::instance().addAtlas(atlas);
        // Numbers 1 to kTutorialCount - 1 are marked finished, so the scenes run as for a player
        // who is past them; number 0 is left as it is.
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
    }
    CCookingScene* cook(unsigned target, const CComboUnit& combo) {
        auto* cooking = CCookingScene::create();
        // The scene gets its dish and combo before the director takes it over; the two frames
        // afterwards let the change of scene happen.
        cooking->setup(DatabaseFood()->getDataWithID(target), combo);
        director.replaceScene(cooking);
        frames(2);
        EXPECT_EQ(layoutFaults(), "");
        return cooking;
    }
    CCookingResultScene* judge(unsigned target, const CComboUnit& combo) {
        auto* result = CCookingResultScene::create();
        const CFoodData food = DatabaseFood()->getDataWithID(target);
        // The chef follows from the category of the basic ingredient, not from the target dish.
        // That way a chef is found for target 0 too, which stands for free development without a
        // target.
        result->setup(DatabaseMainCharacter()->getDataWithID(unsigned(combo.basicStuff.getCategory())), food, combo);
        director.replaceScene(result);
        frames(2);
        return result;
    }
};

TEST_F(CookingTest, AnIngredientInTheSecondSlotAloneIsShownAndJudgedAsInTheFirst) {
    CComboUnit combo = recipeOf(kOneIngredientDish);
    // Slot 0 is now empty and slot 1 holds the ingredient. The scene is expected to move it back
    // to slot 0, where the recipe has it.
    std::swap(combo.neoStuffs[0], combo.neoStuffs[1]);
    auto* cooking = cook(kOneIngredientDish, combo);
    EXPECT_EQ(cooking->getComboUnit().neoStuffs[0].getID(), recipeOf(kOneIngredientDish).neoStuffs[0].getID());
    EXPECT_TRUE(cooking->getResultScene()->isSuccess());
    const auto& nodes = cooking->getLayer()->getStuffNodes();
    // The basic ingredient counts as an orbiting object too, so a dish with one further ingredient
    // has two nodes.
    ASSERT_EQ(nodes.size(), 2u);
    // Two objects orbit opposite each other.
    const glm::vec2 sum = nodes[0]->position() + nodes[1]->position();
    EXPECT_NEAR(sum.x, 0, 0.01f);
    EXPECT_NEAR(sum.y, 0, 0.01f);
}

TEST_F(CookingTest, ThreeIngredientsOrbitAThirdOfATurnApartAndTheShowHandsOverOnce) {
    auto* cooking = cook(kTwoIngredientDish, recipeOf(kTwoIngredientDish));
    const auto& nodes = cooking->getLayer()->getStuffNodes();
    ASSERT_EQ(nodes.size(), 3u);
    // Three points at equal distance and a third of a turn apart also add up to zero, for example
    // (1, 0), (-0.5, 0.87) and (-0.5, -0.87).
    const glm::vec2 sum = nodes[0]->position() + nodes[1]->position() + nodes[2]->position();
    EXPECT_NEAR(sum.x, 0, 0.01f);
    EXPECT_NEAR(sum.y, 0, 0.01f);
    // A tap and the natural end in the same moment: the first moves on, the second finds nothing to do.
    engine::Ref<CCookingResultScene> result(cooking->getResultScene());
    cooking->nextScene();
    cooking->nextScene();
    EXPECT_EQ(cooking->getResultScene(), nullptr);
    // The fade length is in seconds: at 60 frames a second this covers the whole fade, with 10
    // frames to spare.
    frames(int(CCookingScene::kResultFade * 60) + 10);
    EXPECT_EQ(director.runningScene(), result.get());
}

TEST_F(CookingTest, TheVerdictDependsOnTheKindOfDevelopment) {
    // This has to be saved before judging, because the free development case below counts on the
    // dish being developed already.
    SaveFood()->setState(kOtherDish, State::Developed);
    CComboUnit nothing = recipeOf(kOneIngredientDish);
    // The one ingredient is exchanged for the second one of another dish, which gives a combo that
    // makes no dish.
    nothing.neoStuffs[0] = recipeOf(kTwoIngredientDish).neoStuffs[1];
    struct Case {
        unsigned target;
        CComboUnit combo;
        unsigned made;  // 0: a failure
    };
    const Case cases[] = {
        {kOneIngredientDish, recipeOf(kOneIngredientDish), kOneIngredientDish},
        {kOneIngredientDish, recipeOf(kOtherDish), 0},  // another real dish fails a target
        {0, recipeOf(kOtherDish), kOtherDish},          // a dish developed before succeeds again
        {0, nothing, 0},
    };
    for (const auto& test : cases) {
        auto* result = judge(test.target, test.combo);
        EXPECT_EQ(result->getResultFood().getID(), test.made) << "target " << test.target;
        EXPECT_EQ(result->isSuccess(), test.made != 0);
        EXPECT_EQ(result->getLayer()->getResult(),
                  test.made != 0 ? CCookingResultLayer::ResultSuccess : CCookingResultLayer::ResultFailure);
    }
    // The first case did make this dish, yet it is still not visible in the save data.
    EXPECT_FALSE(SaveFood()->isVisible(kOneIngredientDish)) << "nothing is recorded by the verdict";
}

TEST_F(CookingTest, AFailureShowsThePlayersPortraitInEachOfItsLines) {
    CComboUnit wrong = recipeOf(kOneIngredientDish);
    wrong.neoStuffs[0] = recipeOf(kTwoIngredientDish).neoStuffs[1];
    auto* result = judge(kOneIngredientDish, wrong);
    ASSERT_FALSE(result->isSuccess());
    auto* layer = result->getLayer();
    ASSERT_NE(layer->mpCharacterImage, nullptr);
    auto& pictures = engine::TextureCache::instance();
    // The sigh as the layer is set up (0), then the idea and "気のせい", each a picture of the player.
    for (const auto& [picture, file] :
         {std::pair{0u, "chara_pic_7_2.png"}, {3u, "chara_pic_7_3.png"}, {2u, "chara_pic_7_2.png"}}) {
        // Picture 0 is on screen from the setup, so nothing is popped for it. The later two are
        // popped in turn, and going from file 3 back to file 2 shows that the texture really
        // changes each time.
        if (picture != 0) layer->popPlayerCharacter(picture, false, nullptr);
        // Without this check a file that was never loaded could give null on both sides and pass
        // the comparison.
        ASSERT_NE(pictures.texture(file), nullptr) << file;
        EXPECT_EQ(layer->mpCharacterImage->texture(), pictures.texture(file)) << file;
    }
}

TEST_F(CookingTest, AFailureCountsTowardsTheAnswerOfferOrTheBonusNeverBoth) {
    // A seed whose first draw misses the 10 % chance, so that only the counts decide.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        // Each candidate seed is tried from a fresh start, and only its first draw counts. The
        // search itself uses up draws, so the seed has to be set again before the real call.
        CRandom::initRand(seed);
        if (CRandom::makeRandom() > CCookingResultScene::kBonusChance) break;
    }
    CComboUnit wrong = recipeOf(kOneIngredientDish);
    wrong.neoStuffs[0] = recipeOf(kTwoIngredientDish).neoStuffs[1];
    struct Case {
        const char* name;
        unsigned target;
        unsigned developFailures, cookFailures;
        bool answerOpened;
        unsigned developAfter, cookAfter;
    };
    // In the first row 7 becomes 8, the answer is offered and that count returns to 0, while the
    // cook count reaches 10 without paying out. In the third row 6 becomes 7, too few for an
    // offer, so the tenth cook failure gives the bonus and its count returns to 0. With target 0
    // the develop count stays at 7.
    const Case cases[] = {
        {"the eighth failure offers the answer, and no bonus", kOneIngredientDish, 7, 9, false, 0, 10},
        {"the seventh does not", kOneIngredientDish, 6, 0, false, 7, 1},
        {"the tenth failure gives the bonus", kOneIngredientDish, 6, 9, false, 7, 0},
        {"an opened answer is never offered again", kOneIngredientDish, 20, 0, true, 21, 1},
        {"free development counts only the cook failures", 0, 7, 9, false, 7, 0},
    };
    // A developed dish of the cooking chef's shop shows whether the bonus was given.
    const unsigned fed = 102;
    SaveFood()->setState(fed, State::Developed);
    for (const auto& test : cases) {
        SaveFood()->setDevelopFailureCount(kOneIngredientDish, test.developFailures);
        SaveFood()->setAnswerOpened(kOneIngredientDish, test.answerOpened);
        SaveLog()->setCookFailureCount(test.cookFailures);
        auto* result = judge(test.target, wrong);
        ASSERT_FALSE(result->isSuccess());
        // Read anew for each case, since a bonus given in an earlier case stays in the save data.
        const unsigned exp = SaveFood()->getExp(fed);
        // Replays the draw that misses the chance, whatever has been drawn since the search.
        CRandom::initRand(seed);
        result->challengeLuckyChance();
        EXPECT_EQ(SaveFood()->getDevelopFailureCount(kOneIngredientDish), test.developAfter) << test.name;
        EXPECT_EQ(SaveLog()->getCookFailureCount(), test.cookAfter) << test.name;
        // The bonus is earned at once, not when its message has been read.
        EXPECT_EQ(SaveFood()->getExp(fed), exp + (test.cookAfter == 0 ? 1 : 0)) << test.name;
    }
}

TEST_F(CookingTest, TheBonusFeedsDevelopedDishesButNeverCompletesALevel) {
    const auto dishes = DatabaseFood()->getDataWithCategory(ShopCategory(1));
    ASSERT_GE(dishes.size(), 4u);
    const unsigned fed = dishes[0].getID(), nearly = dishes[1].getID(), topped = dishes[2].getID(),
                   locked = dishes[3].getID();
    for (unsigned id : {fed, nearly, topped}) SaveFood()->setState(id, State::Developed);
    SaveFood()->setState(locked, State::RecipeAvailable);
    // One point short of the next level: if the level needs 10, the dish has 9. The bonus point
    // would complete it, so it must be withheld.
    SaveFood()->setExp(nearly, DatabaseFood()->getDataWithID(nearly).getNextExp() - 1);
    SaveFood()->setLevel(topped, CFoodData::kMaxLevel);
    // The needed experience follows the saved level, and at the top level it is 0. A dish there
    // has no next level to work towards.
    ASSERT_EQ(DatabaseFood()->getDataWithID(topped).getNextExp(), 0u);
    struct Expect {
        unsigned id, exp;
    };
    // The expected values are read before the bonus is given; only the first dish may gain a
    // point.
    const Expect expected[] = {{fed, SaveFood()->getExp(fed) + 1},
                               {nearly, SaveFood()->getExp(nearly)},
                               {topped, SaveFood()->getExp(topped)},
                               {locked, SaveFood()->getExp(locked)}};
    CCookingResultScene::giveFailureBonus(ShopCategory(1));
    for (const auto& dish : expected) EXPECT_EQ(SaveFood()->getExp(dish.id), dish.exp) << dish.id;
}

}  // namespace
