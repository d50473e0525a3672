#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "Classes/database/CDatabase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "journeys/JourneyFixture.h"

namespace {

// A player past the story tutorial and the stall's later hints, with a full table of six slots.
class ShopJourney : public Journey {
protected:
    static constexpr unsigned kStock = 30;
    static constexpr unsigned kLowStock = 3;

    void SetUp() override {
        Journey::SetUp();
        for (unsigned tutorial :
             {2u, 10u, 12u, 13u, 14u, unsigned(CSavedataUtility::TutorialStory), 27u, 28u, 29u, 35u})
            SaveUser()->setTutorialFinished(tutorial, true);
        SaveShop()->setDishMax(CSavedataShop::kSlotCount);
        const unsigned foods[] = {101, 102, 103, 104, 105, 106};
        for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
            const auto food = DatabaseFood()->getDataWithID(foods[slot]);
            // One slot holds little, so that it runs out within the hour.
            SaveShop()->setFoodSet(slot, {food.getID(), food.getPopularity(), slot == 0 ? kLowStock : kStock, 0});
        }
    }

    struct Dish {
        unsigned stock, price, sold, level, exp;
    };
    std::map<unsigned, Dish> dishes() const {
        std::map<unsigned, Dish> result;
        for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
            const auto set = SaveShop()->getFoodSet(slot);
            result[set.foodID] = {set.stock, DatabaseFood()->getDataWithID(set.foodID).getCurrentPrice(),
                                  SaveFood()->getTotalSellCount(set.foodID), SaveFood()->getLevel(set.foodID),
                                  SaveFood()->getExp(set.foodID)};
        }
        return result;
    }
};

TEST_F(ShopJourney, AnHourAwaySettlesEverySaleOnReturn) {
    // A script is one session: the end of it closes the game, so the stall is seen and left in one go.
    const auto before = dishes();
    const unsigned money = SaveUser()->getMoney();
    play("wait 2\ndebug shop\nwait 1\nstate\naway 3600\nwait 0.5\n");
    ASSERT_NE(lastOutput.find("\"scene\":\"CShopScene\""), std::string::npos) << lastOutput;

    const auto after = dishes();
    unsigned pieces = 0, earned = 0;
    for (const auto& [id, was] : before) {
        const Dish& now = after.at(id);
        const unsigned sold = was.stock - now.stock;
        pieces += sold;
        // Each slot is cashed once, at the price of the level it had before the sale.
        earned += sold * was.price;
        EXPECT_EQ(now.sold - was.sold, sold) << "dish " << id;
        if (sold > 0) {
            EXPECT_TRUE(now.level > was.level || now.exp > was.exp) << "dish " << id;
        }
    }
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot)
        EXPECT_EQ(SaveShop()->getFoodSet(slot).sold, 0u) << "slot " << slot << " left unsettled";
    EXPECT_GT(pieces, 0u);
    EXPECT_EQ(after.at(101).stock, 0u) << "the small slot sells out within the hour";
    EXPECT_EQ(SaveUser()->getMoney() - money, earned);
    EXPECT_LT(SaveShop()->getAutoSellsCount(), 10u) << "every tenth piece became happiness";
    EXPECT_TRUE(Savedata()->getLevelUpFoodIDs().empty());
}

TEST_F(ShopJourney, VisitorsBuyWhileTheStallIsOpen) {
    const auto before = dishes();
    const unsigned money = SaveUser()->getMoney();
    // Half the hourly rate comes to the stall: a few minutes bring several sales.
    play("wait 2\ndebug shop\nwait 300\n");
    unsigned pieces = 0;
    for (const auto& [id, was] : before) pieces += was.stock - dishes().at(id).stock;
    EXPECT_GT(pieces, 0u);
    EXPECT_GT(SaveUser()->getMoney(), money);
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) EXPECT_EQ(SaveShop()->getFoodSet(slot).sold, 0u);
}

TEST_F(ShopJourney, ATapRefillsAShortSlotAndOpensItsCard) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "shop-card.png";
    // Slot 0 stands at (150, 280) on the table, which stands 90 above the foot of the screen.
    play("wait 2\ndebug shop\nwait 1\ntap 150 370\nwait 0.5\nstate\nshot " + path.string() + "\n");
    EXPECT_EQ(SaveShop()->getFoodSet(0).stock, SaveShop()->getStockMax());
    EXPECT_EQ(SaveShop()->getFoodSet(0).sold, 0u);
    EXPECT_NE(lastOutput.find("\"handler\":\"onAddButtonPushed\""), std::string::npos) << "the card is open";
}

// The centres of the slot buttons on the screen, from the driver's state line.
std::vector<std::pair<float, float>> dishCentres(const std::string& state) {
    std::vector<std::pair<float, float>> centres;
    const std::string key = "\"handler\":\"onDishButtonPushed\"";
    for (auto at = state.find(key); at != std::string::npos; at = state.find(key, at + 1)) {
        const auto box = state.rfind("\"box\":[", at);
        float x = 0, y = 0, width = 0, height = 0;
        std::sscanf(state.c_str() + box, "\"box\":[%f,%f,%f,%f]", &x, &y, &width, &height);
        centres.emplace_back(x + width / 2, y + height / 2);
    }
    return centres;
}

TEST_F(ShopJourney, SlotsStandWhereTheirCountPutsThem) {
    struct Case {
        unsigned count;
        std::vector<std::pair<float, float>> centres;  // table points, 90 above the foot of the screen
    };
    const Case cases[] = {
        {2, {{235, 370}, {405, 370}}},
        {3, {{235, 370}, {320, 240}, {405, 370}}},
        {5, {{150, 370}, {235, 240}, {320, 370}, {405, 240}, {490, 370}}},
    };
    for (const auto& test : cases) {
        SaveShop()->setDishMax(test.count);
        driver.reset();
        driver = std::make_unique<drive::Driver>(drive::Options{.saves = saves.string(), .clock = kStartClock},
                                                 drive::makeGame());
        ASSERT_EQ(driver->start(), "");
        SaveShop()->setDishMax(test.count);
        play("wait 2\ndebug shop\nwait 1\nstate\n");
        auto centres = dishCentres(lastOutput);
        std::sort(centres.begin(), centres.end());
        auto expected = test.centres;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(centres, expected) << test.count << " slots";
    }
}

TEST_F(ShopJourney, NoVisitorComeDuringTheStoryTutorial) {
    SaveUser()->setTutorialFinished(CSavedataUtility::TutorialStory, false);
    const auto before = dishes();
    play("wait 2\ndebug shop\nwait 120\n");
    for (const auto& [id, was] : before) EXPECT_EQ(dishes().at(id).stock, was.stock) << "dish " << id;
}

TEST_F(ShopJourney, EnteringSettlesAbsentSalesAndShowsTheDishSetPagesThatAClosedGameMissed) {
    // The dish-set script was closed half-way: 28 is marked, 29 never came. Pieces sold at the home's stall wait.
    SaveUser()->setTutorialFinished(29, false);
    auto set = SaveShop()->getFoodSet(1);
    set.sold = 5;
    SaveShop()->setFoodSet(1, set);
    const unsigned money = SaveUser()->getMoney();
    const unsigned price = DatabaseFood()->getDataWithID(set.foodID).getCurrentPrice();
    play("wait 2\ndebug shop\nwait 1\n");
    EXPECT_TRUE(SaveUser()->getTutorialFinished(29));
    EXPECT_EQ(SaveShop()->getFoodSet(1).sold, 0u);
    EXPECT_EQ(SaveShop()->getFoodSet(1).stock, set.stock - 5);
    EXPECT_EQ(SaveUser()->getMoney() - money, 5 * price);
}

TEST_F(ShopJourney, AFullGaugeStartsAFeverThatServesItsVisitorsAndEnds) {
    const unsigned chef = SaveShop()->getChef();
    SaveChef()->setSkillPoint(chef, Savedata()->getSkillPointMax(chef));
    const unsigned visitors = Savedata()->getSkillEffectCountMax(chef);
    const auto path = std::filesystem::path(::testing::TempDir()) / "shop-fever.png";
    unsigned stock = 0;
    for (const auto& [id, dish] : dishes()) stock += dish.stock;
    // The cut-in takes a few seconds; then a visitor comes every 0.27 s and each one buys.
    play("wait 2\ndebug shop\nwait 1\npress mpSkillButton\nwait 1.2\nshot " + path.string() +
         "\nwait 4\nstate\nwait 8\n");
    EXPECT_NE(lastOutput.find("\"enabled\":false,\"handler\":\"onSkillButtonPushed\""), std::string::npos)
        << "the button rests during fever";
    unsigned left = 0;
    for (const auto& [id, dish] : dishes()) left += dish.stock;
    EXPECT_GE(stock - left, visitors);
    EXPECT_FALSE(SaveChef()->isSkillEffecting(chef));
    EXPECT_FALSE(SaveChef()->isSkillExpWaiting(chef)) << "the stall took the fever's experience";
    EXPECT_LT(Savedata()->getSkillPointRate(chef), 1.0f);
}

TEST_F(ShopJourney, TheFirstVisitLeadsOnlyToTheDevelopmentButton) {
    for (unsigned tutorial : {2u, 10u, 12u, 13u, 14u, unsigned(CSavedataUtility::TutorialStory)})
        SaveUser()->setTutorialFinished(tutorial, false);
    play("wait 2\ndebug shop\nwait 1\nread\nwait 0.5\nstate\n");
    EXPECT_TRUE(SaveUser()->getTutorialFinished(2));
    EXPECT_FALSE(SaveUser()->getTutorialFinished(10)) << "one step at a time";
    struct Case {
        const char* button;
        bool enabled;
    };
    for (const auto& test :
         {Case{"mpDevelopmentButton", true}, Case{"mpBackButton", false}, Case{"mpMissionButton", false}}) {
        const auto at = lastOutput.find(std::string("\"name\":\"") + test.button + "\"");
        ASSERT_NE(at, std::string::npos) << test.button;
        const auto start = lastOutput.rfind("{", at);
        const auto enabled = lastOutput.find("\"enabled\":", start);
        const bool isEnabled = lastOutput.compare(enabled, 14, "\"enabled\":true") == 0;
        EXPECT_EQ(isEnabled, test.enabled) << test.button;
    }
}

TEST_F(ShopJourney, AnEmptySlotAndTheDevelopmentButtonOpenTheFoodPicker) {
    // Slot 2 stands at (490, 280) on the table.
    for (const char* opening : {"tap 490 370", "press mpDevelopmentButton"}) {
        driver.reset();
        driver = std::make_unique<drive::Driver>(drive::Options{.saves = saves.string(), .clock = kStartClock},
                                                 drive::makeGame());
        ASSERT_EQ(driver->start(), "");
        // After the splash has read the save, which would put the slot back.
        play("wait 2\n");
        SaveShop()->setFoodSet(2, {});
        play(std::string("debug shop\nwait 1\n") + opening + "\nwait 0.6\nstate\n");
        EXPECT_NE(lastOutput.find("\"handler\":\"onCloseButtonPushed\""), std::string::npos)
            << opening << " opens the picker";
    }
}

TEST_F(ShopJourney, TheBackButtonLeadsHome) {
    // No story is due, which the square would show at once.
    for (const CStoryData& story : DatabaseStory()->getAllData()) SaveStory()->setPlayed(story.getID(), true);
    play("wait 2\ndebug shop\nwait 1\npress mpBackButton\nwait 2\nstate\n");
    EXPECT_NE(lastOutput.find("\"scene\":\"CHomeScene\""), std::string::npos) << lastOutput.substr(0, 200);
}

TEST_F(ShopJourney, ADishThatGainsALevelGivesTenHearts) {
    const auto set = SaveShop()->getFoodSet(1);
    // The game's save data outlives a driver in this process: the dish starts afresh at level 1.
    SaveFood()->setLevel(set.foodID, 1);
    const auto food = DatabaseFood()->getDataWithID(set.foodID);
    ASSERT_LT(food.getCurrentLevel(), food.getMaxLevel());
    SaveFood()->setExp(set.foodID, food.getNextExp() - 1);
    SaveShop()->setFoodSet(1, {set.foodID, set.saleCountdown, set.stock, 1});
    SaveShop()->setAutoSellsCount(0);
    const unsigned level = food.getCurrentLevel();
    const unsigned happy = SaveUser()->getHappy();
    const auto path = std::filesystem::path(::testing::TempDir()) / "shop-levelup.png";
    play("wait 2\ndebug shop\nwait 0.3\nshot " + path.string() + "\n");
    EXPECT_EQ(DatabaseFood()->getDataWithID(set.foodID).getCurrentLevel(), level + 1);
    EXPECT_EQ(SaveUser()->getHappy() - happy, CShopScene::kHappyPerLevelUp);
    EXPECT_TRUE(Savedata()->getLevelUpFoodIDs().empty());
}

TEST_F(ShopJourney, RandomTouchesNeverBreakTheStall) {
    driver->wait(2);
    std::ostringstream output, errors;
    ASSERT_EQ(driver->execute("debug shop", output), "");
    EXPECT_EQ(driver->monkey(600, output, errors), 0) << errors.str();
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot)
        EXPECT_LE(SaveShop()->getFoodSet(slot).sold, SaveShop()->getFoodSet(slot).stock) << "slot " << slot;
}

TEST_F(ShopJourney, TheStallLooksLikeAStall) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "shop.png";
    play("wait 2\ndebug shop\nwait 1\nshot " + path.string() + "\n");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

}  // namespace
