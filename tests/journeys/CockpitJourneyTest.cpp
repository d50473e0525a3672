#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/cockpit/config/CConfigWindow.h"
#include "Classes/cockpit/fair/CFairMenu.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CVideoAdWindow.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/gallery/CStillListButton.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/shop/CShopLayer.h"
#include "Classes/scenes/shop/CShopScene.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"
#include "host/desktop/LocalStore.h"
#include "host/desktop/Sheet.h"
#include "journeys/JourneyFixture.h"
#include "tools/drive/Scan.h"

namespace {

engine::Scene* running() { return engine::Director::instance().runningScene(); }

// The first visible node of class T on the running scene, depth first.
template <class T>
T* findNode() {
    return running() ? drive::firstVisibleNode<T>(*running()) : nullptr;
}

// The windows open on the running scene, in drawing order.
std::vector<CWindowBase*> openWindows() {
    return running() ? drive::visibleNodes<CWindowBase>(*running()) : std::vector<CWindowBase*>{};
}

glm::vec2 centreOf(const engine::Node& node) { return node.convertToWorldSpace(node.contentSize() * 0.5f); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A player some way into the game (the tour's mid-game save), on the home square.
class CockpitJourney : public Journey {
protected:
    static CHomeScene* square() { return dynamic_cast<CHomeScene*>(running()); }

    void openSquare() {
        play("wait 0.5\nprogress mid\ndebug home\nwait 1.5\n");
        ASSERT_NE(square(), nullptr);
    }

    // As closing the program and starting it again on the same saves, its clock going on; then the square.
    void restart() {
        startAgain();
        if (HasFatalFailure()) return;
        play("wait 1\ndebug home\nwait 1.5\n");
        ASSERT_NE(square(), nullptr);
    }

    // What the save folder holds now: the sections read back from disk.
    static void readSaves() {
        Savedata()->initialize();
        ASSERT_TRUE(Savedata()->doLoad());
    }

    std::string state() {
        play("state\n");
        return lastOutput;
    }

    void tapNode(const engine::Node& node) { driver->tap(centreOf(node)); }

    // The topmost window's close button, as a player taps it.
    void closeTopWindow() {
        auto windows = openWindows();
        ASSERT_FALSE(windows.empty());
        auto* layer = windows.back()->getLayer();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer->getCloseButton(), nullptr) << "the window has no close button";
        ASSERT_TRUE(layer->getCloseButton()->isVisible());
        tapNode(*layer->getCloseButton());
        play("wait 0.5\n");
    }

    // A tap on button `index` of the sheet the desktop draws over the game.
    void answerSheet(std::size_t index) {
        auto* sheet = findNode<host::Sheet>();
        ASSERT_NE(sheet, nullptr);
        const engine::Rect box = sheet->buttonBox(index);
        driver->tap(sheet->convertToWorldSpace({box.x + box.width / 2, box.y + box.height / 2}));
        play("wait 0.3\n");
    }

    void openMenu() {
        play("press onMenuButtonPushed\nwait 0.5\n");
        ASSERT_EQ(openWindows().size(), 1u);
        ASSERT_NE(dynamic_cast<CMainMenuWindow*>(openWindows().front()), nullptr);
    }
};

// ---- main menu

struct Entry {
    CMainMenuWindow::ButtonKind kind;
    const char* reached;  // the scene changed to, or the window opened over the menu
    std::string shows;    // a text of the game's data that it must show
    bool scene;
};

TEST_F(CockpitJourney, EachMainMenuEntryReachesItsScreenAndClosesBackToTheSquare) {
    openSquare();
    const Entry entries[] = {
        {CMainMenuWindow::Status, "CStatusScene", "総ファン率", true},
        {CMainMenuWindow::Towns, "CWorldInfoListWindow", DatabaseTown()->getDataWithID(1).getName(), false},
        {CMainMenuWindow::Chefs, "CChefScene", DatabaseCharacter()->getDataWithID(1).getName(), true},
        {CMainMenuWindow::Stills, "CStillListWindow", "思い出アルバム", false},
        {CMainMenuWindow::Book, "CBookWindow", "開発した料理の割合", false},
        {CMainMenuWindow::Achievements, "CAchievementWindow", DatabaseAchievement()->getAllData().front().getTitle(),
         false},
        {CMainMenuWindow::Help, "CMessageWindow", "ヘルプページへ移動します", false},
        {CMainMenuWindow::Settings, "CConfigWindow", "動画でごほうびボタン", false},
        {CMainMenuWindow::Information, "CInformationWindow", "インフォメーション", false},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.reached);
        openMenu();
        play(fmt::format("press onButtonPushed {}\nwait 1.5\n", int(entry.kind)));
        // A trip away and back leaves the screen as it was.
        play("away 30\nwait 0.3\n");
        const std::string seen = state();
        EXPECT_TRUE(contains(seen, entry.shows)) << seen;
        if (entry.scene) {
            EXPECT_TRUE(contains(seen, fmt::format("\"scene\":\"{}\"", entry.reached))) << seen;
            EXPECT_TRUE(openWindows().empty()) << "the menu went with its scene";
            play("press onBackButtonPushed\nwait 1.5\n");
        } else {
            EXPECT_TRUE(contains(seen, fmt::format("\"windows\":[\"CMainMenuWindow\",\"{}\"]", entry.reached))) << seen;
            if (entry.kind == CMainMenuWindow::Stills) {
                EXPECT_NE(findNode<CStillListButtonNode>(), nullptr) << "the gallery shows its thumbnails";
            }
            if (auto* question = dynamic_cast<CMessageWindow*>(openWindows().back())) {
                // The help page is only asked about: "やめとく" leaves it.
                ASSERT_NE(question->layer()->mpCancelButton, nullptr);
                tapNode(*question->layer()->mpCancelButton);
                play("wait 0.5\n");
            } else {
                closeTopWindow();
            }
            ASSERT_EQ(openWindows().size(), 1u) << state();
            EXPECT_TRUE(openWindows().front()->isActive()) << "the menu under it takes touches again";
            closeTopWindow();
        }
        ASSERT_NE(square(), nullptr) << state();
        EXPECT_TRUE(openWindows().empty()) << state();
        ASSERT_NE(square()->getCockpit(), nullptr);
        EXPECT_TRUE(square()->getCockpit()->getWindowNode()->children().empty());
        // Nothing left holds the bar's buttons back.
        play("wait 0.2\n");
        EXPECT_TRUE(square()->getCockpit()->getLayer()->mpEggButton->isEnabled());
    }
}

// A second tap on an entry lands on the window it opened, which neither doubles nor closes.
TEST_F(CockpitJourney, ADoubleTapOnAnEntryOpensItsWindowOnce) {
    openSquare();
    openMenu();
    auto* menu = dynamic_cast<CMainMenuWindow*>(openWindows().front());
    const auto buttons = drive::visibleNodes<engine::ControlButton>(*menu->layer()->getPanel());
    const auto entry = std::find_if(buttons.begin(), buttons.end(),
                                    [](auto* button) { return button->tag() == CMainMenuWindow::Settings; });
    ASSERT_NE(entry, buttons.end());
    tapNode(**entry);
    tapNode(**entry);
    play("wait 0.5\n");
    const auto windows = openWindows();
    ASSERT_EQ(windows.size(), 2u) << state();
    EXPECT_NE(dynamic_cast<CConfigWindow*>(windows.back()), nullptr);
    EXPECT_TRUE(windows.back()->isActive());
}

// The leaderboard is the desktop's local list of best scores, which the square fed with the last day's sales; the
// promotion page has no address in this build, so it opens nothing and the menu stays as it was.
TEST_F(CockpitJourney, TheRankingListsTheBestSalesAndTheUnsetPromotionLinkStandsDisabled) {
    play("wait 0.5\nprogress mid\n");
    SaveUser()->setRankingScore(0);
    SaveShop()->setTodaySales(43210);
    // The square reports the sales of the day gone by, and sends them to the board.
    play("debug home\nwait 1.5\nstate\n");
    EXPECT_TRUE(contains(lastOutput, "43,210Gでした。")) << lastOutput;
    play("read\nwait 0.5\n");
    ASSERT_NE(square(), nullptr);
    openMenu();
    play(fmt::format("press onButtonPushed {}\nwait 0.5\n", int(CMainMenuWindow::Ranking)));
    auto* sheet = findNode<host::Sheet>();
    ASSERT_NE(sheet, nullptr) << state();
    // A ranked row with the player's name, the score and the day it was reached.
    std::set<std::string> shown;
    for (auto* label : drive::visibleNodes<engine::Label>(*sheet)) shown.insert(label->string());
    const std::string all = fmt::format("{}", fmt::join(shown, " | "));
    for (const std::string& text : {std::string("1位"), std::string("43,210G"), SaveUser()->getName()})
        EXPECT_TRUE(shown.count(text)) << text << " in " << all;
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
        return std::regex_match(text, std::regex("20[0-9]{2}/[0-9]{2}/[0-9]{2}"));
    })) << all;
    answerSheet(0);
    EXPECT_EQ(findNode<host::Sheet>(), nullptr);

    auto* menu = dynamic_cast<CMainMenuWindow*>(openWindows().front());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->layer()->mpPromotionButton, nullptr);
    EXPECT_FALSE(menu->layer()->mpPromotionButton->isEnabled());
    closeTopWindow();
    EXPECT_TRUE(openWindows().empty());
    EXPECT_NE(square(), nullptr);
}

TEST_F(CockpitJourney, TheCameraSavesTheSquareAsAPictureAndTheSheetSaysWhere) {
    openSquare();
    const std::filesystem::path picture = saves / "screenshot.jpg";
    std::filesystem::remove(picture);
    play("press onTwitterButtonPushed\nwait 0.5\n");
    auto* sheet = findNode<host::Sheet>();
    ASSERT_NE(sheet, nullptr) << "the share sheet opens once the picture is saved: " << state();
    EXPECT_TRUE(contains(sheet->text(), picture.string())) << sheet->text();
    std::ifstream file(picture, std::ios::binary);
    ASSERT_TRUE(file) << picture;
    unsigned char start[2] = {};
    file.read(reinterpret_cast<char*>(start), 2);
    EXPECT_EQ(start[0], 0xFF);
    EXPECT_EQ(start[1], 0xD8) << "a JPEG";
    EXPECT_GT(std::filesystem::file_size(picture), 10000u) << "the square, not a blank frame";
    answerSheet(0);
    EXPECT_EQ(findNode<host::Sheet>(), nullptr);
}

// ---- rewarded video, through the desktop's local card

TEST_F(CockpitJourney, AVideoClosedEarlyGivesNothingAndOneWatchedOutFillsTheSkillGauge) {
    play("wait 0.5\nprogress mid\n");
    const unsigned chef = SaveShop()->getChef();
    SaveChef()->setSkillPoint(chef, 0);
    SaveTime()->setVideoAdTime(0);
    SaveConfig()->setRewardAdEnable(true);
    // The square sets the video service up on its first visit and offers the video from the next.
    play("debug home\nwait 1\ndebug home\nwait 1.5\npress onBonusButtonPushed\nwait 0.5\n");
    auto* offer = findNode<CVideoAdWindow>();
    ASSERT_NE(offer, nullptr) << state();

    play("press onPlayButtonPushed\nwait 2\n");
    ASSERT_NE(findNode<host::Sheet>(), nullptr) << "the card plays";
    answerSheet(0);
    play("wait 1\n");
    EXPECT_EQ(SaveChef()->getSkillPoint(chef), 0u);
    EXPECT_EQ(findNode<CVideoAdWindow>(), offer) << "the offer waits for another try";

    play("press onPlayButtonPushed\nwait 5.5\n");
    auto* card = findNode<host::Sheet>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(contains(card->text(), "見終わりました。")) << card->text();
    EXPECT_EQ(SaveChef()->getSkillPoint(chef), 0u) << "the reward waits for the card to close";
    answerSheet(0);
    play("wait 0.5\n");
    EXPECT_EQ(SaveChef()->getSkillPoint(chef), Savedata()->getSkillPointMax(chef));
    // The next offer waits out the frequency, which the clock has begun to count down.
    EXPECT_LE(SaveTime()->getVideoAdTime(), SaveConfig()->getVideoAdFrequency());
    EXPECT_GE(SaveTime()->getVideoAdTime() + 2, SaveConfig()->getVideoAdFrequency());
    EXPECT_TRUE(contains(state(), "スキルゲージがMAXになった！")) << lastOutput;
    EXPECT_EQ(findNode<CVideoAdWindow>(), nullptr) << "the offer closes by itself";
    EXPECT_TRUE(openWindows().empty());
    EXPECT_EQ(lastOutput.find("onBonusButtonPushed"), std::string::npos) << "no offer until then";
}

// ---- settings

TEST_F(CockpitJourney, AVolumeChangedInTheSettingsIsFoundAgainAfterARestart) {
    openSquare();
    openMenu();
    play(fmt::format("press onButtonPushed {}\nwait 0.5\n", int(CMainMenuWindow::Settings)));
    auto* settings = dynamic_cast<CConfigWindow*>(openWindows().back());
    ASSERT_NE(settings, nullptr);
    auto* music = settings->layer()->mpBgmSlider;
    ASSERT_NE(music, nullptr);
    const float was = music->value();
    ASSERT_LT(was, 0.5f);
    const glm::vec2 thumb = centreOf(*music->thumbSprite());
    const glm::vec2 to = music->convertToWorldSpace({music->contentSize().x * 0.75f, music->contentSize().y / 2});
    play(fmt::format("drag {} {} {} {}\nwait 0.3\n", thumb.x, thumb.y, to.x, to.y));
    const float chosen = SaveConfig()->getBgmVolume();
    EXPECT_NEAR(chosen, 0.75f, 0.05f);
    EXPECT_FLOAT_EQ(CVendraSound::getInstance()->getBgmVolume(), chosen);
    closeTopWindow();
    closeTopWindow();

    restart();
    EXPECT_FLOAT_EQ(SaveConfig()->getBgmVolume(), chosen);
    EXPECT_FLOAT_EQ(CVendraSound::getInstance()->getBgmVolume(), chosen);
    openMenu();
    play(fmt::format("press onButtonPushed {}\nwait 0.5\n", int(CMainMenuWindow::Settings)));
    settings = dynamic_cast<CConfigWindow*>(openWindows().back());
    ASSERT_NE(settings, nullptr);
    EXPECT_FLOAT_EQ(settings->layer()->mpBgmSlider->value(), chosen);
}

// ---- golden-egg shop, through the desktop's local store

class EggShopJourney : public CockpitJourney {
protected:
    // Opened with the bar's egg button; the local store answers its set-up and prices on later frames.
    CSpShopWindow* openShop() {
        play("press onEggButtonPushed\nwait 1\n");
        auto* shop = findNode<CSpShopWindow>();
        EXPECT_NE(shop, nullptr) << state();
        if (shop) {
            EXPECT_FALSE(shop->layer()->loading()->isVisible());
        }
        return shop;
    }
    void tapBuy(CSpShopWindow& shop, ShopEggKind kind) {
        auto* row = shop.layer()->row(kind);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->mpBuyButton->title(engine::ControlState::Normal), host::LocalStore::kPrice);
        tapNode(*row->mpBuyButton);
        play("wait 0.3\n");
    }
    std::string eggCounter() {
        auto* bar = dynamic_cast<CCockpit*>(square()->getCockpit());
        return bar ? bar->getLayer()->mpEggLabel->string() : "";
    }
};

TEST_F(EggShopJourney, APackConfirmedOnTheSheetIsCreditedShownAndSaved) {
    openSquare();
    const unsigned before = SaveUser()->getEgg();
    const unsigned pack = DatabaseGameParameter()->getShopEggValue(ShopEggKind(1));
    auto* shop = openShop();
    ASSERT_NE(shop, nullptr);
    tapBuy(*shop, ShopEggKind(1));
    auto* sheet = findNode<host::Sheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(contains(sheet->text(), fmt::format("金のタマゴ{}コ", pack))) << sheet->text();
    EXPECT_EQ(SaveUser()->getEgg(), before) << "nothing is credited before the answer";
    answerSheet(1);
    EXPECT_EQ(SaveUser()->getEgg(), before + pack);
    const std::string seen = state();
    EXPECT_TRUE(contains(seen, "購入成功！")) << seen;
    EXPECT_TRUE(contains(seen, fmt::format("金のタマゴを{}コ獲得しました！", pack))) << seen;
    EXPECT_EQ(eggCounter(), std::to_string(before + pack));
    play("read\nwait 0.3\n");
    EXPECT_EQ(findNode<CSpShopWindow>(), shop) << "the shop stays open";
    // Written at once: the saves on disk already hold the pack.
    readSaves();
    EXPECT_EQ(SaveUser()->getEgg(), before + pack);
}

TEST_F(EggShopJourney, APackCancelledOnTheSheetCreditsNothingAndTheShopStillSells) {
    openSquare();
    const unsigned before = SaveUser()->getEgg();
    auto* shop = openShop();
    ASSERT_NE(shop, nullptr);
    tapBuy(*shop, ShopEggKind(3));
    ASSERT_NE(findNode<host::Sheet>(), nullptr);
    answerSheet(0);
    EXPECT_EQ(findNode<host::Sheet>(), nullptr);
    EXPECT_EQ(SaveUser()->getEgg(), before);
    EXPECT_EQ(eggCounter(), std::to_string(before));
    // A cancel reaches the shop as a failed purchase; its notice is read away and the shade is gone.
    EXPECT_TRUE(contains(state(), "購入処理に失敗しました。")) << lastOutput;
    play("read\nwait 0.3\n");
    EXPECT_FALSE(shop->layer()->loading()->isVisible());
    EXPECT_EQ(findNode<CSpShopWindow>(), shop);

    const unsigned pack = DatabaseGameParameter()->getShopEggValue(ShopEggKind(0));
    tapBuy(*shop, ShopEggKind(0));
    answerSheet(1);
    EXPECT_EQ(SaveUser()->getEgg(), before + pack);
    play("read\nwait 0.3\n");
    closeTopWindow();
    EXPECT_EQ(findNode<CSpShopWindow>(), nullptr);
    EXPECT_TRUE(openWindows().empty()) << state();
}

// Leaving the game while the sheet asks cancels the purchase first, so that going away still writes the save.
TEST_F(EggShopJourney, GoingAwayWhileTheSheetAsksCancelsThePurchaseAndSaves) {
    openSquare();
    const unsigned eggs = SaveUser()->getEgg();
    auto* shop = openShop();
    ASSERT_NE(shop, nullptr);
    tapBuy(*shop, ShopEggKind(2));
    ASSERT_NE(findNode<host::Sheet>(), nullptr);
    SaveUser()->setMoney(777777);
    play("away 60\nwait 0.3\n");
    EXPECT_EQ(findNode<host::Sheet>(), nullptr);
    EXPECT_EQ(SaveUser()->getEgg(), eggs);
    EXPECT_FALSE(shop->layer()->loading()->isVisible()) << "the shop is not left waiting";
    play("read\nwait 0.3\n");
    EXPECT_EQ(findNode<CSpShopWindow>(), shop);
    readSaves();
    EXPECT_EQ(SaveUser()->getMoney(), 777777u);
    EXPECT_EQ(SaveUser()->getEgg(), eggs);
}

// ---- fair menu

TEST_F(CockpitJourney, AFairIsSetOutFromTheFairMenuAndTheStallShowsItRunning) {
    play("wait 0.5\nprogress mid\n");
    // An empty table; the fair's dishes developed, and every fair announced before.
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) SaveShop()->setFoodSet(slot, {});
    SaveShop()->setDishMax(CSavedataShop::kSlotCount);
    const CFairData fair = DatabaseFair()->getDataWithID(1);
    ASSERT_LE(fair.getFoodCount(), CSavedataShop::kSlotCount);
    for (unsigned id : fair.getFoodIDs()) SaveFood()->setState(id, CSavedataFood::Unit::Developed);
    for (const auto& each : DatabaseFair()->getAllData()) SaveFair()->setVisible(each.getID(), true);
    CFairMenuLayer::mCurrentSort = CFairMenuLayer::FairSortID;
    play("debug shop\nwait 1.5\npress onFairButtonPushed\nwait 0.6\n");
    auto* menu = findNode<CFairMenu>();
    ASSERT_NE(menu, nullptr) << state();
    ASSERT_FALSE(menu->layer()->fairs().empty());
    ASSERT_EQ(menu->layer()->fairs().front().getID(), fair.getID());
    auto* row = menu->layer()->mpTableView->cellAtIndex(0);
    ASSERT_NE(row, nullptr);
    tapNode(*row);
    play("wait 0.6\n");
    auto* picker = findNode<CCookMenu>();
    ASSERT_NE(picker, nullptr) << state();
    std::set<unsigned> ticked;
    for (unsigned index = 0; auto* tile = picker->layer()->tile(index); ++index) {
        const unsigned id = tile->getFood().getID();
        if (!fair.containsFood(id) || ticked.size() == fair.getFoodCount()) continue;
        driver->tap(tile->convertToWorldSpace({0, 0}));
        ticked.insert(id);
    }
    ASSERT_EQ(ticked.size(), fair.getFoodCount());
    EXPECT_EQ(picker->getSelectedFoodIDs(), ticked);
    play("press onActionButtonPushed\nwait 3\n");

    EXPECT_EQ(findNode<CFairMenu>(), nullptr);
    std::set<unsigned> onTable;
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot)
        if (const auto set = SaveShop()->getFoodSet(slot); set.foodID != 0) {
            onTable.insert(set.foodID);
            EXPECT_GT(set.stock, 0u) << "slot " << slot;
        }
    EXPECT_EQ(onTable, ticked);
    auto* stall = dynamic_cast<CShopScene*>(running());
    ASSERT_NE(stall, nullptr);
    const auto shown = stall->getLayer()->getShownFairIDs();
    EXPECT_NE(std::find(shown.begin(), shown.end(), fair.getID()), shown.end());
    EXPECT_TRUE(contains(state(), fair.getName())) << lastOutput;
    // Opened again, the menu marks the fair as running.
    play("press onFairButtonPushed\nwait 0.6\n");
    EXPECT_TRUE(contains(state(), "開催中")) << lastOutput;
}

}  // namespace
