/*
 * Plays the stall scene through text scripts given to a driver and then compares the save data,
 * the live scene nodes and the driver's printed state with what was expected. ShopJourney seeds
 * the save data before each test, `play` runs a script, and `lastOutput` holds what that script
 * printed. The save sections are reached through global accessors, so a test and the running game
 * read and write the same values. Scripts open with a two-second wait before `debug shop`, and a
 * value that the game's start could overwrite is set between those two steps. The free helpers
 * parse the state text for button boxes and flags, or ask the running scene directly.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/effect/CPopEffect.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/shop/CShopLayer.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "Classes/utility/CDate.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"
#include "tools/drive/Scan.h"

namespace {

// A player past every tutorial, with a full table of six slots whose fairs were announced before.
class ShopJourney : public Journey {
protected:
    static constexpr unsigned kStock = 30;
    static constexpr unsigned kLowStock = 3;

    // Leaves every slot open and stocked with a developed dish and nothing unsettled, so a test
    // only changes the one thing it is about.
    void SetUp() override {
        Journey::SetUp();
        // Today has begun already, so that the stall draws no sales targets of its own on entering.
        SaveTime()->setPlayDay(CDate::dayCountFrom1970() - SaveTime()->getStartDay() + 1);
        // Counting starts at 1, so tutorial 0 is left as the base fixture has it. Tests that need
        // a tutorial pending switch it off again themselves.
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
        SaveShop()->setDishMax(CSavedataShop::kSlotCount);
        // One food for each slot, indexed by the slot number, so this list must hold at least
        // kSlotCount entries. The IDs differ because dishes() uses them as keys.
        const unsigned foods[] = {101, 102, 103, 104, 105, 106};
        for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
            const auto food = DatabaseFood()->getDataWithID(foods[slot]);
            // The set below is filled in the order food ID, sale countdown, stock, sold. The
            // countdown starts from the dish's popularity, and sold starts at 0 so that entering
            // the stall has nothing to settle.
            SaveFood()->setState(food.getID(), CSavedataFood::Unit::Developed);
            // One slot holds little, so that it runs out within the hour.
            SaveShop()->setFoodSet(slot, {food.getID(), food.getPopularity(), slot == 0 ? kLowStock : kStock, 0});
        }
        // The fairs this table holds were announced on an earlier visit.
        for (const auto& fair : DatabaseFair()->getAllData()) SaveFair()->setVisible(fair.getID(), true);
    }

    // What one dish looked like at one moment. Stock belongs to the slot, while sold, level and
    // exp come from the food's own record.
    struct Dish {
        unsigned stock, price, sold, level, exp;
    };
    // Takes a snapshot keyed by food ID, not by slot, so two slots holding the same food would
    // share one entry. The price is the one at the dish's present level, which is why a test must
    // take its snapshot before the sales it wants to value.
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

// Compares snapshots from before and after an hour away, and works out the expected income from
// the drop in stock rather than from the sale records.
TEST_F(ShopJourney, AnHourAwaySettlesEverySaleOnReturn) {
    // A script is one session: the end of it closes the game, so the stall is seen and left in one go.
    const auto before = dishes();
    const unsigned money = SaveUser()->getMoney();
    play("wait 2\ndebug shop\nwait 1\nstate\naway 3600\nwait 0.5\n");
    ASSERT_NE(lastOutput.find("\"scene\":\"CShopScene\""), std::string::npos) << lastOutput;

    const auto after = dishes();
    unsigned pieces = 0, earned = 0;
    // The loop needs each dish to be on the table still, since at() throws for a missing key.
    // Stock must not rise between the snapshots either, because the unsigned difference would
    // wrap.
    for (const auto& [id, was] : before) {
        const Dish& now = after.at(id);
        const unsigned sold = was.stock - now.stock;
        // For the small slot, stock goes from 3 to 0, so it adds 3 to the pieces and three times
        // its old price to the income.
        pieces += sold;
        // Each slot is cashed once, at the price of the level it had before the sale.
        earned += sold * was.price;
        // The lifetime sell count must rise by exactly the drop in stock, which shows that no
        // piece was counted twice or lost.
        EXPECT_EQ(now.sold - was.sold, sold) << "dish " << id;
        if (sold > 0) {
            // A level gain may set exp lower than before, so either a higher level or more exp
            // counts as progress.
            EXPECT_TRUE(now.level > was.level || now.exp > was.exp) << "dish " << id;
        }
    }
    // A sold count of 0 means that the slot's sales have been paid out. Otherwise the money check
    // below would compare against a partial payment.
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot)
        EXPECT_EQ(SaveShop()->getFoodSet(slot).sold, 0u) << "slot " << slot << " left unsettled";
    EXPECT_GT(pieces, 0u);
    EXPECT_EQ(after.at(101).stock, 0u) << "the small slot sells out within the hour";
    EXPECT_EQ(SaveUser()->getMoney() - money, earned);
    EXPECT_LT(SaveShop()->getAutoSellsCount(), 10u) << "every tenth piece became happiness";
    EXPECT_TRUE(Savedata()->getLevelUpFoodIDs().empty());
}

// The stall stays open for five minutes of game time here, so the sales come from visitors and not
// from an absence settled on entering.
TEST_F(ShopJourney, VisitorsBuyWhileTheStallIsOpen) {
    const auto before = dishes();
    const unsigned money = SaveUser()->getMoney();
    // Half the hourly rate comes to the stall: a few minutes bring several sales.
    play("wait 2\ndebug shop\nwait 300\n");
    unsigned pieces = 0;
    // The table is read again for each dish, but no game time passes between the reads, so they
    // all describe the same moment.
    for (const auto& [id, was] : before) pieces += was.stock - dishes().at(id).stock;
    EXPECT_GT(pieces, 0u);
    EXPECT_GT(SaveUser()->getMoney(), money);
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) EXPECT_EQ(SaveShop()->getFoodSet(slot).sold, 0u);
}

TEST_F(ShopJourney, ATapRefillsAShortSlotAndOpensItsCard) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "shop-card.png";
    // Slot 0 stands at (150, 280) on the table, which stands 90 above the foot of the screen.
    play("wait 2\ndebug shop\nwait 1\ntap 150 370\nwait 0.5\nstate\nshot " + path.string() + "\n");
    // The slot began with the three pieces of kLowStock, so a stock equal to the maximum shows
    // that the tap filled it up.
    EXPECT_EQ(SaveShop()->getFoodSet(0).stock, SaveShop()->getStockMax());
    EXPECT_EQ(SaveShop()->getFoodSet(0).sold, 0u);
    EXPECT_NE(lastOutput.find("\"handler\":\"onAddButtonPushed\""), std::string::npos) << "the card is open";
}

// The centres of the slot buttons on the screen, from the driver's state line.
std::vector<std::pair<float, float>> dishCentres(const std::string& state) {
    // Walks through the state text by handler name and turns each button's box into its centre.
    // The result is in the order of the text, and it is empty when no slot button shows.
    std::vector<std::pair<float, float>> centres;
    const std::string key = "\"handler\":\"onDishButtonPushed\"";
    // Searching on from at + 1 steps past the match just handled, which would otherwise be found
    // again without end.
    for (auto at = state.find(key); at != std::string::npos; at = state.find(key, at + 1)) {
        // The box is looked for backwards from the handler, so this relies on an entry writing its
        // box before its handler.
        const auto box = state.rfind("\"box\":[", at);
        float x = 0, y = 0, width = 0, height = 0;
        std::sscanf(state.c_str() + box, "\"box\":[%f,%f,%f,%f]", &x, &y, &width, &height);
        // A box gives its corner and size: one at x 100 with width 100 has its centre at x 150.
        centres.emplace_back(x + width / 2, y + height / 2);
    }
    return centres;
}

TEST_F(ShopJourney, SlotsStandWhereTheirCountPutsThem) {
    // The number of open slots and the button centres expected for it. The points need not be
    // listed in screen order, as both sides are sorted before comparing.
    struct Case {
        unsigned count;
        std::vector<std::pair<float, float>> centres;  // table points, 50 above the foot of the screen
    };
    const Case cases[] = {
        {2, {{235, 330}, {405, 330}}},
        {3, {{235, 330}, {320, 200}, {405, 330}}},
        {5, {{150, 330}, {235, 200}, {320, 330}, {405, 200}, {490, 330}}},
    };
    for (const auto& test : cases) {
        SaveShop()->setDishMax(test.count);
        // The old driver is destroyed before the new one is built. Assigning the new one directly
        // would have both alive for a moment.
        driver.reset();
        driver = std::make_unique<drive::Driver>(drive::Options{.saves = saves.string(), .clock = kStartClock},
                                                 drive::makeGame());
        ASSERT_EQ(driver->start(), "");
        // The count is set again once the new driver has started, so that the stall opens with
        // this case's number of slots whatever the start did to it.
        SaveShop()->setDishMax(test.count);
        play("wait 2\ndebug shop\nwait 1\nstate\n");
        auto centres = dishCentres(lastOutput);
        // Pairs sort by x and then by y, so the order in which the state lists the buttons does
        // not matter. The comparison that follows is exact, with no tolerance.
        std::sort(centres.begin(), centres.end());
        auto expected = test.centres;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(centres, expected) << test.count << " slots";
    }
}

// Two minutes with the story tutorial still pending must leave every slot's stock untouched, the
// small one included.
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
    // Sold pieces remain part of the stock until they are settled. With 30 in stock and 5 sold,
    // entering must leave 25 in stock and 0 sold, and pay five times the price.
    set.sold = 5;
    SaveShop()->setFoodSet(1, set);
    const unsigned money = SaveUser()->getMoney();
    // The price is read before entering because settling gives the dish experience, and a level
    // gained that way could change the price.
    const unsigned price = DatabaseFood()->getDataWithID(set.foodID).getCurrentPrice();
    play("wait 2\ndebug shop\nwait 1\n");
    EXPECT_TRUE(SaveUser()->getTutorialFinished(29));
    EXPECT_EQ(SaveShop()->getFoodSet(1).sold, 0u);
    EXPECT_EQ(SaveShop()->getFoodSet(1).stock, set.stock - 5);
    EXPECT_EQ(SaveUser()->getMoney() - money, 5 * price);
}

// A slot with more stock and unsettled sales than any stall holds, read back from the save folder: entering
// settles it with a bounded number of coins and hearts, and the stall goes on selling.
TEST_F(ShopJourney, AHugeStockFromTheSaveFolderSettlesWithABoundedNumberOfIcons) {
    // The largest value of a 32-bit unsigned number, so adding even one piece to it would wrap to
    // 0.
    constexpr unsigned kHuge = 4294967295u;
    play("wait 2\n");
    auto set = SaveShop()->getFoodSet(1);
    set.stock = kHuge;
    // One less than the stock keeps sold within stock, which the subtraction at settling depends
    // on.
    set.sold = kHuge - 1;
    SaveShop()->setFoodSet(1, set);
    // The values must pass through the save folder: they are written out, the game is started
    // again, and the two-second wait lets it read them back.
    ASSERT_TRUE(Savedata()->doSave(true));
    startAgain();
    play("wait 2\n");
    // Reading may bring the huge values down, so the checks below use what was actually loaded and
    // not kHuge.
    const auto loaded = SaveShop()->getFoodSet(1);
    ASSERT_NE(loaded.foodID, 0u);
    play("debug shop\nwait 0.5\n");
    const auto* cockpit = dynamic_cast<CBaseScene*>(engine::Director::instance().runningScene())->getCockpit();
    ASSERT_NE(cockpit, nullptr);
    const engine::Node* icons = cockpit->getCpEffectNode();
    ASSERT_NE(icons, nullptr);
    // Counts the icons under all effects together, while the loop also holds each single effect to
    // its own limit.
    std::size_t flying = 0;
    for (const auto& effect : icons->children()) {
        EXPECT_LE(effect->childCount(), CPopEffect::kMaxIcons);
        flying += effect->childCount();
    }
    // If loading dropped the unsettled sales there is nothing to pay, so icons are demanded only
    // when sold was above 0.
    EXPECT_TRUE(loaded.sold == 0 || flying > 0) << "what sold is paid in coins";
    EXPECT_EQ(SaveShop()->getFoodSet(1).sold, 0u);
    EXPECT_EQ(SaveShop()->getFoodSet(1).stock, loaded.stock - loaded.sold);
    // The `icons` pointer belongs to the cockpit found above and is used again below, so the stall
    // must still be the running scene after this wait.
    play("wait 12\nstate\n");
    EXPECT_NE(lastOutput.find("\"scene\":\"CShopScene\""), std::string::npos);
    std::size_t left = 0;
    for (const auto& effect : icons->children()) left += effect->childCount();
    EXPECT_EQ(left, 0u);
}

// Fills the chef's gauge, starts the fever from the skill button, and follows it in two scripts:
// one stops while it runs, the other goes on past its end.
TEST_F(ShopJourney, AFullGaugeStartsAFeverThatServesItsVisitorsAndEnds) {
    const unsigned chef = SaveShop()->getChef();
    SaveChef()->setSkillPoint(chef, Savedata()->getSkillPointMax(chef));
    const unsigned visitors = Savedata()->getSkillEffectCountMax(chef);
    const auto path = std::filesystem::path(::testing::TempDir()) / "shop-fever.png";
    // The stock of all slots is added up before the fever, so that the pieces sold can be taken
    // from the difference at the end.
    unsigned stock = 0;
    for (const auto& [id, dish] : dishes()) stock += dish.stock;
    // The cut-in takes a few seconds; then a visitor comes every 0.27 s and each one buys.
    play("wait 2\ndebug shop\nwait 1\npress mpSkillButton\nwait 1.2\nshot " + path.string() + "\nwait 4\nstate\n");
    EXPECT_NE(lastOutput.find("\"enabled\":false,\"handler\":\"onSkillButtonPushed\""), std::string::npos)
        << "the button rests during fever";
    // Level and exp are read while the fever still runs, before its experience is given. The gain
    // checked below depends on this earlier level.
    const unsigned level = SaveChef()->getLevel(chef);
    const unsigned exp = SaveChef()->getExp(chef);
    play("wait 4\nstate\nwait 4\n");
    EXPECT_NE(lastOutput.find("CAddExpWindow"), std::string::npos) << "the chef's experience is shown";
    // The gain is level * 5 + 35, so a level 1 chef gets 40. If that raises the level, exp no
    // longer shows the plain sum, and the higher level is accepted instead.
    EXPECT_TRUE(SaveChef()->getLevel(chef) > level || SaveChef()->getExp(chef) == exp + level * 5 + 35);
    unsigned left = 0;
    for (const auto& [id, dish] : dishes()) left += dish.stock;
    // This is a lower bound: further sales in the same seconds may add to the fever's own.
    EXPECT_GE(stock - left, visitors);
    EXPECT_FALSE(SaveChef()->isSkillEffecting(chef));
    EXPECT_FALSE(SaveChef()->isSkillExpWaiting(chef)) << "the stall took the fever's experience";
    EXPECT_LT(Savedata()->getSkillPointRate(chef), 1.0f);
}

// Several tutorial steps are pending at once, and one visit may finish only the first of them
// while keeping the other buttons locked.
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
        // Finds the button by name, goes back to the brace that opens its entry, and takes the
        // first enabled flag after that. The flag may therefore stand before or after the name.
        const auto at = lastOutput.find(std::string("\"name\":\"") + test.button + "\"");
        ASSERT_NE(at, std::string::npos) << test.button;
        const auto start = lastOutput.rfind("{", at);
        const auto enabled = lastOutput.find("\"enabled\":", start);
        // Fourteen is the length of the text compared, quotes and colon included, so whatever
        // follows the flag in the entry plays no part.
        const bool isEnabled = lastOutput.compare(enabled, 14, "\"enabled\":true") == 0;
        EXPECT_EQ(isEnabled, test.enabled) << test.button;
    }
}

TEST_F(ShopJourney, AnEmptySlotAndTheDevelopmentButtonOpenTheFoodPicker) {
    // Slot 2 stands at (490, 280) on the table.
    for (const char* opening : {"tap 490 370", "press mpDevelopmentButton"}) {
        // Each way of opening the picker gets a game of its own, so the second does not depend on
        // how the first one ended.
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
        // The panel hides the stall, which is left out of drawing until the panel starts to go.
        auto* shop = dynamic_cast<CShopScene*>(engine::Director::instance().runningScene());
        // Casting gives null for a scene of another type, so this also proves that the picker
        // opened over the stall and did not replace it.
        ASSERT_NE(shop, nullptr);
        EXPECT_TRUE(shop->getLayer()->isCovered()) << opening;
        play("press onCloseButtonPushed\nwait 0.1\n");
        EXPECT_FALSE(shop->getLayer()->isCovered()) << opening;
    }
}

TEST_F(ShopJourney, TheBackButtonLeadsHome) {
    // No story is due, which the square would show at once.
    for (const CStoryData& story : DatabaseStory()->getAllData()) SaveStory()->setPlayed(story.getID(), true);
    play("wait 2\ndebug shop\nwait 1\npress mpBackButton\nwait 2\nstate\n");
    EXPECT_NE(lastOutput.find("\"scene\":\"CHomeScene\""), std::string::npos) << lastOutput.substr(0, 200);
}

// Sets the dish one point of exp below its next level with one unsettled piece, so that the
// settling on entry is what raises it.
TEST_F(ShopJourney, ADishThatGainsALevelGivesTenHearts) {
    const auto set = SaveShop()->getFoodSet(1);
    // The game's save data outlives a driver in this process: the dish starts afresh at level 1.
    SaveFood()->setLevel(set.foodID, 1);
    const auto food = DatabaseFood()->getDataWithID(set.foodID);
    // A dish already at its highest level could not rise, and the rest of the test would have no
    // meaning.
    ASSERT_LT(food.getCurrentLevel(), food.getMaxLevel());
    SaveFood()->setExp(set.foodID, food.getNextExp() - 1);
    SaveShop()->setFoodSet(1, {set.foodID, set.saleCountdown, set.stock, 1});
    // Every tenth piece sold also gives happiness. Starting that count from 0 keeps the single
    // piece here from adding to the hearts of the level gain.
    SaveShop()->setAutoSellsCount(0);
    const unsigned level = food.getCurrentLevel();
    const unsigned happy = SaveUser()->getHappy();
    const auto path = std::filesystem::path(::testing::TempDir()) / "shop-levelup.png";
    play("wait 2\ndebug shop\nwait 0.3\nshot " + path.string() + "\n");
    EXPECT_EQ(DatabaseFood()->getDataWithID(set.foodID).getCurrentLevel(), level + 1);
    EXPECT_EQ(SaveUser()->getHappy() - happy, CShopScene::kHappyPerLevelUp);
    EXPECT_TRUE(Savedata()->getLevelUpFoodIDs().empty());
}

// Where the driver last saw a button, and whether it was enabled; false when it is not on the screen.
struct ButtonSeen {
    bool found = false;
    bool enabled = false;
    float x = 0, y = 0;
};
// Cuts the entry around the key out of the state text and reads the flag and box from that piece
// alone, so a neighbour's values cannot slip in. When the key is absent the defaults come back,
// with found and enabled both false.
ButtonSeen findButton(const std::string& state, const std::string& key) {
    ButtonSeen seen;
    const auto at = state.find(key);
    if (at == std::string::npos) return seen;
    // The entry runs from the last opening brace before the key to the first closing brace after
    // it, so it must hold no nested braces.
    const auto start = state.rfind("{", at);
    const auto end = state.find("}", at);
    const std::string entry = state.substr(start, end - start);
    seen.found = true;
    seen.enabled = entry.find("\"enabled\":true") != std::string::npos;
    float x = 0, y = 0, width = 0, height = 0;
    // An entry without a box leaves the numbers at 0, and the centre then comes out as (0, 0).
    if (const auto box = entry.find("\"box\":["); box != std::string::npos)
        std::sscanf(entry.c_str() + box, "\"box\":[%f,%f,%f,%f]", &x, &y, &width, &height);
    seen.x = x + width / 2;
    seen.y = y + height / 2;
    return seen;
}

// Puts a picture in the test framework's temporary folder; "shop-missions" becomes
// shop-missions.png there.
std::string shotPath(const char* name) {
    return (std::filesystem::path(::testing::TempDir()) / (std::string(name) + ".png")).string();
}

TEST_F(ShopJourney, AnEggFeverIsBoughtAndSellsEveryDish) {
    const unsigned chef = SaveShop()->getChef();
    // Any value below a full gauge serves here. It is checked again at the end to show that this
    // fever neither spends nor earns skill points.
    SaveChef()->setSkillPoint(chef, 10);
    // The count of past egg fevers decides whether the next one is free. It is zeroed because save
    // data from an earlier test in this process may still be present.
    SaveLog()->setSpecialSkillCount(0);
    SaveUser()->setEgg(0);
    const unsigned money = SaveUser()->getMoney();
    const unsigned visitors = SaveShop()->getVisitorCount();
    // The first egg fever is free, so a player with no eggs can try it.
    play("wait 2\ndebug shop\nwait 1\npress mpSkillButton\nwait 0.5\nshot " + shotPath("shop-fever-window") +
         "\nstate\n");
    ASSERT_TRUE(findButton(lastOutput, "\"handler\":\"onFeverButtonPushed\"").enabled) << lastOutput;
    // The cut-in: the chef with her line, then her crowd.
    play("press mpFeverButton\nwait 1.4\nshot " + shotPath("shop-cut-in-line") + "\nwait 1.5\nshot " +
         shotPath("shop-cut-in-crowd") + "\nwait 8\n");
    unsigned sold = 0;
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
        EXPECT_EQ(SaveShop()->getFoodSet(slot).stock, 0u) << "slot " << slot << " is sold out";
        EXPECT_EQ(SaveShop()->getFoodSet(slot).sold, 0u) << "slot " << slot << " is settled";
        // The fever fills each slot to the maximum before selling it out, so the expected pieces
        // are the maximum times the number of slots, whatever the slots held before.
        sold += SaveShop()->getStockMax();
    }
    EXPECT_GT(SaveUser()->getMoney(), money);
    EXPECT_GE(SaveShop()->getVisitorCount() - visitors, sold) << "each refilled piece counts as a visitor";
    EXPECT_EQ(SaveChef()->getSkillPoint(chef), 10u) << "the egg fever gives no skill points";
    EXPECT_EQ(SaveLog()->getSpecialSkillCount(), 1u);
    EXPECT_GT(Savedata()->getSkillEggCost(chef), 0u) << "from now on it costs eggs";
}

TEST_F(ShopJourney, TheEggFeverWaitsForEnoughEggs) {
    const unsigned chef = SaveShop()->getChef();
    // The count must be raised before the cost is read: while the first fever is still free there
    // is no price to fall one egg short of.
    SaveLog()->setSpecialSkillCount(1);
    SaveUser()->setEgg(Savedata()->getSkillEggCost(chef) - 1);
    play("wait 2\ndebug shop\nwait 1\npress mpSkillButton\nwait 0.5\nstate\n");
    EXPECT_FALSE(findButton(lastOutput, "\"handler\":\"onFeverButtonPushed\"").enabled);
    // Eggs bought meanwhile count within the second.
    SaveUser()->setEgg(Savedata()->getSkillEggCost(chef));
    // The wait is just over one second, enough for the open window to check the eggs again and
    // enable its button without being reopened.
    play("wait 1.1\nstate\npress mpFeverButton\nwait 10\n");
    // The player held exactly the cost, so paying it leaves none.
    EXPECT_EQ(SaveUser()->getEgg(), 0u);
    EXPECT_EQ(SaveShop()->getFoodSet(1).stock, 0u);
}

TEST_F(ShopJourney, BothSalesTargetsReachedPayTheirEggsOnce) {
    play("wait 2\n");
    SaveShop()->setMissionBonusGotten(false);
    SaveShop()->setMissionBonus(5);
    // A target is filled as food ID, pieces wanted, pieces sold. The first stands at 9 of 10 and
    // the second is past its goal with 12 of 10, so only the first holds the bonus back.
    SaveShop()->setMissionSet(0, {101, 10, 9});
    SaveShop()->setMissionSet(1, {102, 10, 12});
    SaveUser()->setEgg(0);
    play("debug shop\nwait 1\npress mpMissionButton\nwait 0.5\nshot " + shotPath("shop-missions") + "\nstate\n");
    // The state text escapes the slash, and the raw string keeps that backslash as it is.
    EXPECT_NE(lastOutput.find(R"(9\/10)"), std::string::npos) << "the first target's progress";
    EXPECT_NE(lastOutput.find("CLEAR!"), std::string::npos);
    EXPECT_FALSE(findButton(lastOutput, "\"handler\":\"onGetButtonPushed\"").enabled);
    // A sale of the first dish while the window is open clears it within half a second.
    SaveShop()->setMissionSet(0, {101, 10, 10});
    play("wait 0.6\nstate\n");
    ASSERT_TRUE(findButton(lastOutput, "\"handler\":\"onGetButtonPushed\"").enabled) << lastOutput;
    // Opening the window a second time after the payment shows that the bonus is gone: the eggs
    // stay at 5 and the button is disabled.
    play("press mpGetButton\nwait 2\npress mpMissionButton\nwait 0.5\nstate\n");
    EXPECT_EQ(SaveUser()->getEgg(), 5u);
    EXPECT_TRUE(SaveShop()->getMissionBonusGotten());
    EXPECT_NE(lastOutput.find("また明日"), std::string::npos);
    EXPECT_FALSE(findButton(lastOutput, "\"handler\":\"onGetButtonPushed\"").enabled);
}

TEST_F(ShopJourney, ANewDayWhileTheStallIsOpenOffersItsSalesTargetsAtOnce) {
    play("wait 2\n");
    // Marking the bonus as taken disables the button, so its return after the change of day can be
    // seen.
    SaveShop()->setMissionBonusGotten(true);
    play("debug shop\nwait 1\nstate\n");
    EXPECT_FALSE(findButton(lastOutput, "\"name\":\"mpMissionButton\"").enabled) << "today's targets are paid";
    // The day turns while the stall stays open.
    SaveTime()->setPlayDay(SaveTime()->getPlayDay() - 1);
    play("wait 1.5\nstate\n");
    EXPECT_FALSE(SaveShop()->getMissionBonusGotten());
    EXPECT_TRUE(findButton(lastOutput, "\"name\":\"mpMissionButton\"").enabled) << lastOutput;
    play("press mpMissionButton\nwait 0.5\nstate\n");
    EXPECT_NE(lastOutput.find("CShopMissionWindow"), std::string::npos) << lastOutput;
}

// Looks up the running scene anew on every call and gives null when it is not the stall. Callers
// use the result unchecked, so they must be in the stall at that point.
CShopScene* stall() { return dynamic_cast<CShopScene*>(engine::Director::instance().runningScene()); }

// The fairs the table would hold with slot `slot` holding `food`.
std::vector<unsigned> fairsWith(unsigned slot, const CSavedataShop::FoodSet& set) {
    // The set is swapped in only while the fairs are asked for, and the former content is put back
    // before returning, so the caller's table is unchanged.
    const auto was = SaveShop()->getFoodSet(slot);
    SaveShop()->setFoodSet(slot, set);
    auto fairs = Savedata()->getCurrentFairIDs();
    SaveShop()->setFoodSet(slot, was);
    return fairs;
}

std::vector<std::string> fairNames(const std::vector<unsigned>& ids) {
    std::vector<std::string> names;
    for (unsigned id : ids) names.push_back(DatabaseFair()->getDataWithID(id).getName());
    return names;
}

TEST_F(ShopJourney, ADishPutOnTheTableStartsAFairThatIsAnnouncedOnceThenBoarded) {
    play("wait 2\n");
    // The dish is kept before its slot is emptied. Its fairs are found by putting it back for a
    // moment, and its tile is later found by the same food ID.
    const auto third = SaveShop()->getFoodSet(2);
    SaveShop()->setFoodSet(2, {});
    const auto before = Savedata()->getCurrentFairIDs();
    std::vector<unsigned> started;
    // Only fairs that need this dish are kept: if the table holds fairs 3 and 4 without it and 3,
    // 4 and 7 with it, `started` becomes just 7.
    for (unsigned id : fairsWith(2, third))
        if (std::find(before.begin(), before.end(), id) == before.end()) started.push_back(id);
    ASSERT_FALSE(started.empty()) << "the dish completes a fair";
    // SetUp marked all fairs as announced, so the new ones must be unmarked or no announcement
    // would come.
    for (unsigned id : started) SaveFair()->setVisible(id, false);

    // The picker keeps its tab and order for the run; earlier journeys may have changed them.
    CCookMenuLayer::mCurrentTarget = VisitorCategoryAny;
    CCookMenuLayer::mCurrentSort = CCookMenuLayer::SortNo;
    // Slot 2 stands at (490, 280) on the table: the picker opens on the empty slot.
    // The fairs already running on entering slide onto the boards without a word about the bonus.
    play("debug shop\nwait 1\nstate\n");
    EXPECT_EQ(lastOutput.find("フェアボーナス 来客数"), std::string::npos);
    EXPECT_EQ(stall()->getLayer()->getShownFairIDs(), before);
    play("tap 490 370\nwait 0.6\n");
    // The window opened last is the last child of the window node, which is the picker at this
    // point.
    auto* picker = dynamic_cast<CCookMenu*>(stall()->getCockpit()->getWindowNode()->children().back().get());
    ASSERT_NE(picker, nullptr);
    CFoodButton* tile = nullptr;
    // The loop ends when the layer returns null for an index past its tiles. A tile is matched by
    // food ID, so its place in the list does not matter.
    for (unsigned index = 0; auto* each = picker->layer()->tile(index); ++index)
        if (each->getFood().getID() == third.foodID) tile = each;
    ASSERT_NE(tile, nullptr);
    // The tap needs screen coordinates, so the tile's own origin is converted. This must happen
    // while the picker is open, since the tile belongs to it.
    const glm::vec2 at = tile->convertToWorldSpace({0, 0});
    play(fmt::format("tap {} {}\nwait 1.5\nstate\n", at.x, at.y));
    EXPECT_EQ(SaveShop()->getFoodSet(2).foodID, third.foodID);
    EXPECT_NE(lastOutput.find("CNewFairWindow"), std::string::npos) << "the new fair is announced first";
    EXPECT_TRUE(stall()->getLayer()->getShownFairIDs().empty() || stall()->getLayer()->getShownFairIDs() == before)
        << "the boards wait for the announcement";
    for (unsigned id : started) EXPECT_TRUE(SaveFair()->isVisible(id));
    std::string closing;
    // One wait and one press for each new fair, because their announcements come one after
    // another.
    for (std::size_t n = 0; n < started.size(); ++n) closing += "wait 3\npress mpCloseButton\n";
    play(closing + "wait 1\nshot " + shotPath("shop-fair-boards") + "\nstate\n");
    EXPECT_EQ(lastOutput.find("CNewFairWindow"), std::string::npos);
    EXPECT_EQ(stall()->getLayer()->getShownFairIDs(), Savedata()->getCurrentFairIDs());
    // The rate is a fraction shown as a whole percentage: 0.25 would read as 25.
    EXPECT_NE(
        lastOutput.find(fmt::format("フェアボーナス 来客数+{:.0f}%！", 100 * Savedata()->getCurrentFairBonusRate())),
        std::string::npos);
    for (const auto& name : fairNames(started)) EXPECT_NE(lastOutput.find(name), std::string::npos) << name;
    EXPECT_TRUE(stall()->getLayer()->dish(2).isSparkling()) << "the fair's dish sparkles";
}

// Rows of the dish-set list on the screen: 150 high from y 798 down.
constexpr float kFirstRowY = 723, kRowHeight = 150, kRowX = 250;

TEST_F(ShopJourney, ADishSetIsKeptRenamedAndPutBackOnTheTable) {
    play("wait 2\n");
    // Set IDs run from 1 up to and including kSetCount. Emptying them all and restarting the
    // numbering gives the first stored set the name ending in 1.
    for (unsigned id = 1; id <= CSavedataMySet::kSetCount; ++id) SaveMySet()->resetFoods(id);
    SaveMySet()->setSequencialNo(1);
    // The food IDs are noted in slot order, which is the order in which the set must store them
    // and later give them back.
    std::vector<unsigned> table;
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot)
        table.push_back(SaveShop()->getFoodSet(slot).foodID);
    play("debug shop\nwait 1\npress mpMySetButton\nwait 0.5\n" +
         fmt::format("tap {} {}\nwait 0.5\n", kRowX, kFirstRowY));
    ASSERT_EQ(SaveMySet()->getValidUnits().size(), 1u);
    EXPECT_EQ(SaveMySet()->getFoods(1), table);
    EXPECT_EQ(SaveMySet()->getName(1), "マイセット1");

    // Three more from the free row, which moves down each time; five rows are more than the list shows at once.
    for (unsigned row = 1; row < 4; ++row)
        play(fmt::format("tap {} {}\nwait 0.5\n", kRowX, kFirstRowY - kRowHeight * float(row)));
    // The taps fell at y 573, 423 and 273, one row height apart, and each stored one more set
    // beside the first.
    ASSERT_EQ(SaveMySet()->getValidUnits().size(), 4u);
    // Back at the top, the first set is renamed by the long press.
    play("drag 320 300 320 800\nwait 1\ndrag 320 750 320 300\nwait 1\n" +
         fmt::format("hold {} {} 0.6\ntype ランチのセット\ntap 320 890\nwait 0.2\n", kRowX, kFirstRowY) + "shot " +
         shotPath("shop-mysets") + "\n");
    EXPECT_EQ(SaveMySet()->getName(1), "ランチのセット");
    // Scrolled out of view and back, the row shows the new name; a long press left empty keeps it.
    play("drag 320 300 320 800\nwait 1\ndrag 320 750 320 300\nwait 1\nstate\n");
    EXPECT_NE(lastOutput.find("ランチのセット"), std::string::npos);
    EXPECT_EQ(lastOutput.find("\"マイセット1\""), std::string::npos);
    // Nothing is typed between the long press and the closing tap, so the name field is confirmed
    // empty.
    play(fmt::format("hold {} {} 0.6\ntap 320 890\nwait 0.2\n", kRowX, kFirstRowY));
    EXPECT_EQ(SaveMySet()->getName(1), "ランチのセット");

    // Cleared, the table gets the set back with the set's dishes at full stock.
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) SaveShop()->setFoodSet(slot, {});
    // The set's fairs are worked out from the noted IDs, as the table is empty by now, and for the
    // current town.
    const auto fairs = Savedata()->getFairIDs(table, SaveUser()->getTown());
    for (unsigned id : fairs) SaveFair()->setVisible(id, false);
    play(fmt::format("tap {} {}\nwait 1.5\nstate\n", kRowX, kFirstRowY));
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
        EXPECT_EQ(SaveShop()->getFoodSet(slot).foodID, table[slot]) << "slot " << slot;
        // The stock comes from how many pieces can be made and not from what the slot held when
        // the set was stored, so the small slot does not return with three.
        EXPECT_EQ(SaveShop()->getFoodSet(slot).stock, Savedata()->getMakableFoodCount(table[slot])) << "slot " << slot;
    }
    // The set's fairs are new here: each is announced in turn, then the boards show them all.
    std::string closing;
    for (std::size_t n = 0; n < fairs.size(); ++n) closing += "wait 3\npress mpCloseButton\n";
    play(closing + "wait 1\nstate\n");
    for (const auto& name : fairNames(fairs)) EXPECT_NE(lastOutput.find(name), std::string::npos) << name;
    EXPECT_EQ(stall()->getLayer()->getShownFairIDs(), Savedata()->getCurrentFairIDs());
}

// The visitor timer must stand still while the menu is open and run again once it is closed.
TEST_F(ShopJourney, TheFairMenuWithdrawsEveryDishAndTheBoardsEmpty) {
    play("wait 2\ndebug shop\nwait 1\npress mpFairButton\nwait 0.5\npress mpAllRemoveButton\nwait 1\n");
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot)
        EXPECT_EQ(SaveShop()->getFoodSet(slot).foodID, 0u) << "slot " << slot;
    EXPECT_TRUE(stall()->getLayer()->getShownFairIDs().empty());
    EXPECT_FALSE(stall()->isVisitorTimerRunning()) << "the menu is still open";
    play("press mpCloseButton\nwait 0.5\n");
    EXPECT_TRUE(stall()->isVisitorTimerRunning());
}

TEST_F(ShopJourney, AFairChosenInTheMenuFillsOnlyTheEmptySlots) {
    play("wait 2\n");
    // The slots are emptied after the opening wait, so that the game's start cannot fill them
    // again.
    for (unsigned slot : {4u, 5u}) SaveShop()->setFoodSet(slot, {});
    play("debug shop\nwait 1\n");
    // Four dishes compete for two empty slots. A std::set is walked in ascending order, so 107
    // goes to slot 4 and 108 to slot 5.
    const std::set<unsigned> chosen{107, 108, 109, 110};
    stall()->placeFairFoods(chosen);
    play("wait 1\n");
    EXPECT_EQ(SaveShop()->getFoodSet(4).foodID, 107u);
    EXPECT_EQ(SaveShop()->getFoodSet(5).foodID, 108u);
    EXPECT_EQ(SaveShop()->getFoodSet(5).stock, SaveShop()->getStockMax());
    EXPECT_EQ(SaveShop()->getFoodSet(0).foodID, 101u) << "a stocked slot keeps its dish";
}

TEST_F(ShopJourney, TheStallLooksLikeAStall) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "shop.png";
    play("wait 2\ndebug shop\nwait 1\nshot " + path.string() + "\n");
    // Checks that a picture of some size was written, not what it shows. file_size throws when the
    // file does not exist.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(ShopJourney, RandomTouchesNeverBreakTheStall) {
    driver->wait(2);
    std::ostringstream output, errors;
    ASSERT_EQ(driver->execute("debug shop", output), "");
    // The run returns 0 when nothing went wrong, and the error text is printed otherwise.
    EXPECT_EQ(driver->monkey(600, output, errors), 0) << errors.str();
    // Whatever was touched, sold may never exceed stock, since settling subtracts one from the
    // other as unsigned numbers.
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot)
        EXPECT_LE(SaveShop()->getFoodSet(slot).sold, SaveShop()->getFoodSet(slot).stock) << "slot " << slot;
}

// The centres of the stall's foot buttons that show, by name, left to right.
std::vector<std::pair<std::string, float>> buttonRow() {
    // Reads the buttons from the live scene instead of the state text, and returns an empty row
    // when no scene is running.
    std::vector<std::pair<std::string, float>> row;
    auto* scene = engine::Director::instance().runningScene();
    if (!scene) return row;
    for (const auto& button : drive::visibleButtons(*scene)) {
        static const std::set<std::string> kRow = {"mpBackButton", "mpMySetButton", "mpMissionButton", "mpFairButton",
                                                   "mpDevelopmentButton"};
        if (kRow.count(button.name)) row.emplace_back(button.name, button.box.x + button.box.width / 2);
    }
    // Sorted by centre from left to right, so that neighbours in the list are neighbours on the
    // screen and their gaps can be measured.
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return row;
}

TEST_F(ShopJourney, TheFootButtonsShareTheSetButtonsRoomUntilItComes) {
    // With both set steps pending and only two slots open, the stall shows its foot row without
    // the set button.
    for (unsigned step : {CShopScene::kTutorialMySet, CShopScene::kTutorialMySetPages})
        SaveUser()->setTutorialFinished(step, false);
    SaveShop()->setDishMax(2);
    play("wait 2\ndebug shop\nwait 1\n");
    auto* shop = dynamic_cast<CShopScene*>(engine::Director::instance().runningScene());
    ASSERT_NE(shop, nullptr);
    const auto four = buttonRow();
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[1].first, "mpMissionButton");
    // The first gap is the measure for the others, which may differ from it by at most half a
    // point.
    const float pitch = four[1].second - four[0].second;
    EXPECT_GT(pitch, 140);
    for (std::size_t i = 1; i < four.size(); ++i) EXPECT_NEAR(four[i].second - four[i - 1].second, pitch, 0.5f);

    shop->getLayer()->growMySetButton();
    play("wait 1\n");
    const auto five = buttonRow();
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(five[1].first, "mpMySetButton");
    EXPECT_NEAR(five.front().second, four.front().second, 0.5f);
    EXPECT_NEAR(five.back().second, four.back().second, 0.5f);
    // The outer buttons keep their places while the three gaps become four: a span of 480 would go
    // from 160 a gap to 120.
    for (std::size_t i = 1; i < five.size(); ++i)
        EXPECT_NEAR(five[i].second - five[i - 1].second, (five.back().second - five.front().second) / 4, 0.5f);
}

}  // namespace
