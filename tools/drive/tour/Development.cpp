// Tour stops of the development scene, the ingredient pickers and the cooking scenes.
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataFood.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/cooking/CCookingResultScene.h"
#include "Classes/scenes/cooking/CCookingScene.h"
#include "Classes/scenes/development/CDevelopmentScene.h"
#include "Classes/scenes/development/CNeoStuffWindow.h"
#include "engine/scene/Director.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {

// A recipe of two ingredients, and the same recipe with its second ingredient replaced: a success and a failure.
constexpr unsigned kTwoIngredientDish = 111;
// A recipe of the longest base-dish and ingredient names: アヒージョ, 王都かぼちゃ and にんにく.
constexpr unsigned kLongNamesDish = 401;

// Looks up the dish's base and its ingredients by their IDs and puts them in the combo in recipe
// order. Slots past the dish's ingredient count keep their default value, and the count must fit
// the combo's array.
CComboUnit recipeOf(const CFoodData& food) {
    CComboUnit combo;
    combo.basicStuff = DatabaseBasicStuff()->getDataWithID(food.getBasicStuffID());
    for (unsigned n = 0; n < food.getNeoStuffCount(); ++n)
        combo.neoStuffs[n] = DatabaseNeoStuff()->getDataWithID(food.getNeoStuffIDs()[n]);
    return combo;
}

// Works on its own copy, so the caller's recipe is unchanged, and expects the first two ingredient
// slots to be filled. The replacement must differ from both: the second ingredient again would
// leave the recipe correct, and the first would merely double it. With a recipe of A and B and a
// table of A, B, C, D, the result is A and C. If the table holds nothing else, the combo comes
// back as it was.
CComboUnit spoiled(CComboUnit combo) {
    for (const CNeoStuffData& stuff : DatabaseNeoStuff()->getAllData())
        if (stuff.getID() != combo.neoStuffs[0].getID() && stuff.getID() != combo.neoStuffs[1].getID()) {
            combo.neoStuffs[1] = stuff;
            break;
        }
    return combo;
}

// The workbench over the stall, for this recipe (0 for free development); with its answer known, its base dish
// and ingredients stand in their slots.
std::string openWorkbench(Driver& driver, unsigned food, bool answerKnown = false) {
    if (auto problem = openScene(driver, "shop"); !problem.empty()) return problem;
    driver.wait(1);
    // Written after the shop has opened and before the development scene is made, so that its
    // setup finds the answer already open. When answerKnown is false the flag is left alone, not
    // cleared.
    if (answerKnown) SaveFood()->setAnswerOpened(food, true);
    auto* scene = CDevelopmentScene::create();
    if (!scene) return "the development scene could not be made";
    scene->setup(DatabaseFood()->getDataWithID(food));
    engine::Director::instance().replaceScene(scene);
    // Gives the workbench time to run before returning, since the picker stops press one of its
    // buttons straight afterwards.
    driver.wait(1);
    return {};
}

// The target dish is the same for each verdict; only the combo differs, so the outcome depends on
// how well it matches that dish's recipe. Unlike openWorkbench, this returns straight after
// replacing the scene, without a wait.
std::string openVerdict(Driver& driver, const CComboUnit& combo) {
    if (auto problem = openScene(driver, "shop"); !problem.empty()) return problem;
    driver.wait(1);
    auto* scene = CCookingResultScene::create();
    if (!scene) return "the result scene could not be made";
    const CFoodData target = DatabaseFood()->getDataWithID(kTwoIngredientDish);
    // The dish's category, cast to a number, doubles as the ID of the main character who cooks it.
    scene->setup(DatabaseMainCharacter()->getDataWithID(unsigned(target.getCategory())), target, combo);
    engine::Director::instance().replaceScene(scene);
    return {};
}

}  // namespace

void addDevelopmentStops(Stops& stops) {
    stops.add("development", [](Driver& driver) { return openWorkbench(driver, kTwoIngredientDish); });
    stops.add("development-free", [](Driver& driver) { return openWorkbench(driver, 0); });
    stops.add("development-answer", [](Driver& driver) { return openWorkbench(driver, kLongNamesDish, true); });
    stops.add(
        "development-base-picker",
        [](Driver& driver) {
            // Dish 0 opens free development, where the base dish is the player's to choose; the
            // ingredient picker below starts from a set recipe instead.
            if (auto problem = openWorkbench(driver, 0); !problem.empty()) return problem;
            return driver.press("mpBasicStuffButton", std::nullopt);
        },
        0.5f);
    stops.add(
        "development-ingredient-picker",
        [](Driver& driver) {
            if (auto problem = openWorkbench(driver, kTwoIngredientDish); !problem.empty()) return problem;
            return driver.press("mpNeoStuffButton", std::nullopt);
        },
        0.5f);
    stops.add("ingredient-book", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* book = engine::create<CNeoStuffWindow>();
        if (book) book->setup(CNeoStuffWindow::KindBook);
        return showWindow(book);
    });
    stops.add(
        "cooking",
        [](Driver& driver) {
            if (auto problem = openScene(driver, "shop"); !problem.empty()) return problem;
            driver.wait(1);
            auto* scene = CCookingScene::create();
            if (!scene) return std::string("the cooking scene could not be made");
            const CFoodData target = DatabaseFood()->getDataWithID(kTwoIngredientDish);
            // Dish and combo come from the same record, so what is cooked is the exact recipe.
            scene->setup(target, recipeOf(target));
            engine::Director::instance().replaceScene(scene);
            return std::string();
        },
        1.2f);
    stops.add(
        "cooking-success",
        [](Driver& driver) { return openVerdict(driver, recipeOf(DatabaseFood()->getDataWithID(kTwoIngredientDish))); },
        4.5f);
    stops.add(
        "cooking-failure",
        [](Driver& driver) {
            // The combo is built from the target's own recipe and then spoiled, so it differs from
            // the cooking-success stop in its second ingredient alone.
            return openVerdict(driver, spoiled(recipeOf(DatabaseFood()->getDataWithID(kTwoIngredientDish))));
        },
        2.5f);
}

}  // namespace drive::tour
