#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

// Where the rows of the pickers stand on the screen: the base picker's second row and the special picker's first.
constexpr const char* kBasicRow1 = "tap 320 340\n";
constexpr const char* kNeoRow0 = "tap 320 512\n";
// The first tile of the food picker.
constexpr const char* kFirstTile = "tap 140 720\n";

// A new player at the first stall, the recipes of the first chapter in hand.
class DevelopmentJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        Savedata()->onStartGame();
    }

    bool has(const std::string& text) const { return lastOutput.find(text) != std::string::npos; }
    bool inScene(const std::string& scene) const { return has("\"scene\":\"" + scene + "\""); }
    bool finished(unsigned tutorial) const { return SaveUser()->getTutorialFinished(tutorial); }
};

TEST_F(DevelopmentJourney, TheShopTutorialDevelopsTheFirstDishAndReturnsToTheStall) {
    // Tutorial 2 points at the development button, 3 at the first recipe of the picker.
    play(
        std::string("wait 2\ndebug shop\nwait 1\nread\nwait 0.5\npress mpDevelopmentButton\nwait 1\nread\nwait 0.5\n") +
        kFirstTile + "wait 1.5\nread\nwait 0.5\nstate\n");
    ASSERT_TRUE(inScene("CDevelopmentScene")) << lastOutput;
    EXPECT_TRUE(finished(4));
    EXPECT_TRUE(has("\"enabled\":false,\"handler\":\"onBackButtonPushed\"")) << "only the base slot is open";

    // 4 and 5 lead to the base dish, 6 and 7 to the ingredient, 8 to make.
    play(std::string("press mpBasicStuffButton\nwait 0.5\nread\nwait 0.3\n") + kBasicRow1 +
         "wait 0.5\nread\nwait 0.3\npress mpNeoStuffButton\nwait 0.5\nread\nwait 0.3\n" + kNeoRow0 +
         "wait 0.5\nread\nwait 0.3\nstate\n");
    for (unsigned tutorial : {5u, 6u, 7u, 8u}) EXPECT_TRUE(finished(tutorial)) << tutorial;
    ASSERT_TRUE(has("\"enabled\":true,\"handler\":\"onMakeButtonPushed\"")) << lastOutput;

    // Cooking hands over to the verdict, whose tasting talk records the dish and returns to the stall.
    play("press mpMakeButton\nwait 3\nstate\n");
    ASSERT_TRUE(inScene("CCookingResultScene")) << lastOutput;
    EXPECT_FALSE(SaveFood()->isVisible(101)) << "nothing is recorded before the tasting";
    play("wait 3.5\npress mpNextButton\nwait 1.5\nread\nwait 2\nstate\n");
    ASSERT_TRUE(inScene("CShopScene")) << lastOutput;
    EXPECT_TRUE(SaveFood()->isVisible(101));

    // Back in the picker, 9 points at its close button; closing it leads on to the first dish on the table.
    play("read\nwait 0.5\npress mpCloseButton\nwait 1\nread\nwait 0.5\nstate\n");
    EXPECT_TRUE(finished(9));
    EXPECT_TRUE(finished(10));
    EXPECT_TRUE(has("\"windows\":[]")) << lastOutput;

    // The stall's own steps follow, as far as the stall leads today: the new dish goes on the table and sells in the
    // first fever.
    play(std::string("tap 235 370\nwait 1\nread\nwait 0.5\n") + kFirstTile + "wait 1\nread\nwait 0.5\nstate\n");
    EXPECT_TRUE(finished(11));
    EXPECT_EQ(SaveShop()->getFoodSet(0).foodID, 101u);
    play("press mpSkillButton\nwait 6\n");
    EXPECT_TRUE(finished(12));
    EXPECT_GT(SaveFood()->getTotalSellCount(101), 0u);
}

}  // namespace

namespace {

// A player past every tutorial, with the first chapter's recipes and the ingredients of no fan rank.
class FreeHandDevelopment : public DevelopmentJourney {
protected:
    static constexpr unsigned kFirstDish = 101;
    static constexpr float kBasicListTop = 565, kBasicRowHeight = 150;
    static constexpr float kNeoListTop = 572, kNeoRowHeight = 120;
    static constexpr unsigned kVisibleNeoRows = 4;

    void SetUp() override {
        DevelopmentJourney::SetUp();
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
    }

    // The touches that choose a base dish in the open base picker: its tab when another shows, then its row.
    static std::string chooseBasic(unsigned id, ShopCategory shown) {
        const CBasicStuffData stuff = DatabaseBasicStuff()->getDataWithID(id);
        const auto rows = DatabaseBasicStuff()->getDataWithCategory(stuff.getCategory());
        const auto at = std::ranges::find(rows, id, &CBasicStuffData::getID) - rows.begin();
        std::string script;
        if (stuff.getCategory() != shown)
            script += fmt::format("press onCategoryButtonPushed {}\nwait 0.3\n", unsigned(stuff.getCategory()));
        return script + fmt::format("tap 320 {}\nwait 0.5\n", kBasicListTop - kBasicRowHeight * (float(at) + 0.5f));
    }
    // The row of a usable ingredient in its tab of the special picker, or -1 when it lies below the fold.
    static int neoRow(unsigned id) {
        const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithID(id);
        auto rows = DatabaseNeoStuff()->getDataWithCategory(stuff.getCategory());
        std::erase_if(rows, [](const CNeoStuffData& row) { return !Savedata()->isStuffUsable(row.getID()); });
        std::ranges::stable_sort(rows, {}, &CNeoStuffData::getNo);
        const auto at = std::ranges::find(rows, id, &CNeoStuffData::getID) - rows.begin();
        return at < long(kVisibleNeoRows) && at < long(rows.size()) ? int(at) : -1;
    }
    static std::string chooseNeo(unsigned id) {
        const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithID(id);
        std::string script;
        if (stuff.getCategory() != CNeoStuffData::CategoryVegetable)
            script += fmt::format("press onCategoryButtonPushed {}\nwait 0.3\n", unsigned(stuff.getCategory()));
        return script + fmt::format("tap 320 {}\nwait 0.5\n", kNeoListTop - kNeoRowHeight * (float(neoRow(id)) + 0.5f));
    }
    // Fills the open workbench with a recipe, by touches.
    static std::string fill(unsigned basic, std::vector<unsigned> neos, ShopCategory shown) {
        std::string script = "press mpBasicStuffButton\nwait 0.5\n" + chooseBasic(basic, shown);
        for (std::size_t slot = 0; slot < neos.size(); ++slot) {
            script += slot == 0 ? "press mpNeoStuffButton\nwait 0.5\n" : "tap 480 300\nwait 0.5\n";
            script += chooseNeo(neos[slot]);
        }
        return script;
    }
    // From the stall to the workbench of the first recipe.
    static std::string openTargeted() {
        return std::string("wait 2\ndebug shop\nwait 1\npress mpDevelopmentButton\nwait 1\n") + kFirstTile + "wait 1\n";
    }
    // From the verdict back to the stall, reading whatever is said and shown on the way.
    static std::string throughVerdict() {
        return "wait 4\npress mpNextButton\nwait 2\nread\nwait 3\nread\nwait 3\nstate\n";
    }
};

TEST_F(FreeHandDevelopment, ATargetedDevelopmentOfTheRecipeRecordsItsDish) {
    const CFoodData target = DatabaseFood()->getDataWithID(kFirstDish);
    ASSERT_GE(neoRow(target.getNeoStuffIDs()[0]), 0);
    play(openTargeted() + "state\n");
    ASSERT_TRUE(inScene("CDevelopmentScene")) << lastOutput;
    EXPECT_TRUE(has(fmt::format("No.{}", target.getNo()))) << "the hint card names the recipe";
    play(fill(target.getBasicStuffID(), {target.getNeoStuffIDs()[0]}, target.getCategory()) +
         "press mpMakeButton\nwait 3\n" + throughVerdict());
    ASSERT_TRUE(inScene("CShopScene")) << lastOutput;
    EXPECT_TRUE(SaveFood()->isVisible(kFirstDish));
    EXPECT_EQ(SaveLog()->getCookFailureCount(), 0u);
    EXPECT_EQ(SaveFood()->getDevelopFailureCount(kFirstDish), 0u);
}

TEST_F(FreeHandDevelopment, AFreeDevelopmentFindsADishWithoutItsRecipe) {
    // A dish whose recipe the player has not been given, its ingredients made usable by the fan ranks of their towns.
    CFoodData found;
    for (const CFoodData& food : DatabaseFood()->getAllData()) {
        if (food.getID() == kFirstDish || SaveFood()->getState(food.getID()) != CSavedataFood::Unit::Locked ||
            !food.getTasteText2().empty())
            continue;
        for (unsigned id : food.getNeoStuffIDs()) {
            const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithID(id);
            if (id != 0 && !Savedata()->isStuffUsable(id))
                SaveTown()->setFanRank(stuff.getTownID(), stuff.getRequiredFanRank());
        }
        const auto neos = food.getNeoStuffIDs();
        if (neoRow(neos[0]) >= 0 && (neos[1] == 0 || neoRow(neos[1]) >= 0)) {
            found = food;
            break;
        }
        for (const CTownData& town : DatabaseTown()->getAllData()) SaveTown()->setFanRank(town.getID(), 0);
    }
    ASSERT_NE(found.getID(), 0u);
    std::vector<unsigned> neos{found.getNeoStuffIDs()[0]};
    if (found.getNeoStuffIDs()[1] != 0) neos.push_back(found.getNeoStuffIDs()[1]);
    play("wait 2\ndebug shop\nwait 1\npress mpDevelopmentButton\nwait 1\npress mpDevelopButton\nwait 1\n" +
         fill(found.getBasicStuffID(), neos, ShopCategory(1)) + "press mpMakeButton\nwait 3\n" + throughVerdict());
    ASSERT_TRUE(inScene("CShopScene")) << lastOutput;
    EXPECT_TRUE(SaveFood()->isVisible(found.getID())) << found.getName();
    EXPECT_FALSE(SaveFood()->isVisible(kFirstDish));
}

TEST_F(FreeHandDevelopment, AFailedDevelopmentCountsAndItsTenthFailureFeedsTheChefsDishes) {
    const CFoodData target = DatabaseFood()->getDataWithID(kFirstDish);
    // Another usable vegetable in place of the recipe's.
    auto vegetables = DatabaseNeoStuff()->getDataWithCategory(CNeoStuffData::CategoryVegetable);
    const auto wrong = std::ranges::find_if(vegetables, [&](const CNeoStuffData& stuff) {
        return stuff.getID() != target.getNeoStuffIDs()[0] && neoRow(stuff.getID()) >= 0;
    });
    ASSERT_NE(wrong, vegetables.end());
    // A developed dish of the same shop, far from its next level, takes the bonus point.
    const unsigned fed = 102;
    SaveFood()->setState(fed, CSavedataFood::Unit::Developed);
    const unsigned exp = SaveFood()->getExp(fed);
    SaveLog()->setCookFailureCount(9);
    play(openTargeted() + fill(target.getBasicStuffID(), {wrong->getID()}, target.getCategory()) +
         "press mpMakeButton\nwait 5\nstate\n");
    ASSERT_TRUE(inScene("CCookingResultScene")) << lastOutput;
    EXPECT_TRUE(has("失敗料理")) << lastOutput;
    EXPECT_TRUE(has("\"name\":\"mpNextButton\"")) << lastOutput;
    play(throughVerdict());
    ASSERT_TRUE(inScene("CShopScene")) << lastOutput;
    EXPECT_FALSE(SaveFood()->isVisible(kFirstDish));
    EXPECT_EQ(SaveFood()->getDevelopFailureCount(kFirstDish), 1u);
    EXPECT_EQ(SaveLog()->getCookFailureCount(), 0u) << "the tenth failure gives the bonus and starts the count again";
    EXPECT_EQ(SaveFood()->getExp(fed), exp + 1);
}

TEST_F(FreeHandDevelopment, TheEighthFailureOnARecipeOffersItsAnswerAndTheNextVisitStartsWithIt) {
    const CFoodData target = DatabaseFood()->getDataWithID(kFirstDish);
    auto vegetables = DatabaseNeoStuff()->getDataWithCategory(CNeoStuffData::CategoryVegetable);
    const auto wrong = std::ranges::find_if(vegetables, [&](const CNeoStuffData& stuff) {
        return stuff.getID() != target.getNeoStuffIDs()[0] && neoRow(stuff.getID()) >= 0;
    });
    ASSERT_NE(wrong, vegetables.end());
    SaveFood()->setDevelopFailureCount(kFirstDish, 7);
    const unsigned cookFailures = SaveLog()->getCookFailureCount();
    play(openTargeted() + fill(target.getBasicStuffID(), {wrong->getID()}, target.getCategory()) +
         "press mpMakeButton\nwait 3\nwait 4\npress mpNextButton\nwait 2\nread\nwait 3\nread\nstate\n");
    ASSERT_TRUE(has("ひらめきチャンス")) << lastOutput;
    EXPECT_EQ(SaveFood()->getDevelopFailureCount(kFirstDish), 0u);
    EXPECT_EQ(SaveLog()->getCookFailureCount(), cookFailures + 1) << "the offer still counts the failure";
    play("press onAddedButtonPushed\nwait 1\nread\nwait 3\nstate\n");
    ASSERT_TRUE(inScene("CShopScene")) << lastOutput;
    EXPECT_TRUE(SaveFood()->isAnswerOpened(kFirstDish));
    // The workbench of that recipe now opens filled, ready to make.
    play(std::string("wait 1\n") + kFirstTile + "wait 1\nstate\n");
    ASSERT_TRUE(inScene("CDevelopmentScene")) << lastOutput;
    EXPECT_TRUE(has("\"enabled\":true,\"handler\":\"onMakeButtonPushed\"")) << lastOutput;
}

TEST_F(FreeHandDevelopment, TapsEverywhereAndTripsAwayDuringTheShowLoseNothing) {
    const CFoodData target = DatabaseFood()->getDataWithID(kFirstDish);
    // Double taps on the make button, taps that skip the show, time away during the show and the verdict, and a
    // double tap on the next button.
    play(openTargeted() + fill(target.getBasicStuffID(), {target.getNeoStuffIDs()[0]}, target.getCategory()) +
         "press mpMakeButton\ntap 410 110\nwait 0.5\ntap 320 500\ntap 320 500\naway 30\nwait 1.5\ntap 100 900\n"
         "wait 4\naway 60\nwait 0.5\ntap 320 150\ntap 320 150\nwait 2\nread\nwait 3\nstate\n");
    ASSERT_TRUE(inScene("CShopScene")) << lastOutput;
    EXPECT_TRUE(SaveFood()->isVisible(kFirstDish));
    EXPECT_EQ(SaveLog()->getCookFailureCount(), 0u);
}

}  // namespace
