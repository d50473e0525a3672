/*
 * Turns a tap on the menu panel into one of eleven actions. The layer's button handler casts the
 * tapped entry's tag to a ButtonKind and passes it to the window, whose switch opens a window,
 * changes the scene, or leads to the browser or the leaderboard. The layer also owns the two
 * badges; the still badge mirrors a flag kept in the save, so it outlives the panel. Windows
 * opened from here go through openOver, which sets them up before they are shown.
 */
#include "Classes/cockpit/CMainMenuWindow.h"

#include <filesystem>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/achievement/CAchievementWindow.h"
#include "Classes/cockpit/book/CBookWindow.h"
#include "Classes/cockpit/config/CConfigWindow.h"
#include "Classes/cockpit/information/CInformationWindow.h"
#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CCustomLoaders.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/actions/Actions.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
// One pulse is a wait of 0.4, growth to 1.75 in 0.2 and shrinking to 1.5 in 0.2, so it repeats
// every 0.8 seconds.
constexpr float kBadgeRest = 1.5f, kBadgePulse = 1.75f, kBadgeWait = 0.4f, kBadgeStep = 0.2f;
// The help page installed with the game, among its assets.
constexpr const char* kHelpPage = "help/index.html";

// The help page the build names, else the game's own; empty when neither is there.
std::string helpPage() {
    if (std::string url = PlatformSettings::helpUrl(); !url.empty()) return url;
    const auto page = FileUtils::instance().findAsset(kHelpPage);
    if (!page) return {};
    // The overload with an error code reports failure instead of throwing; the path is then
    // returned as it was found.
    std::error_code failed;
    const auto whole = std::filesystem::absolute(*page, failed);
    return failed ? *page : whole.string();
}

// A window over the menu: made, set up by `setUp` when given, added to `parent` and shown.
template <class Window>
void openOver(Node* parent, void (*setUp)(Window&) = nullptr) {
    auto* window = engine::create<Window>();
    // A window that can't be made, or a missing parent, ends the call quietly, before `setUp`
    // runs.
    if (!window || !parent) return;
    if (setUp) setUp(*window);
    parent->addChild(window);
    window->show(true);
}
}  // namespace

// ---- layer

void CMainMenuWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpRankingNew", mpRankingNew);
    layout.member("mpStillNew", mpStillNew);
    layout.member("mpPromotionButton", mpPromotionButton);
    layout.quietButtonWhileActive("onButtonPushed", [this](Node& entry) {
        // A tag outside 1 to 11 would match no case of the switch and only play the click.
        const auto kind = CMainMenuWindow::ButtonKind(entry.tag());
        window()->onButtonPushed(kind);
        if (kind == CMainMenuWindow::Stills) {
            if (mpStillNew) mpStillNew->setVisible(false);
            // Clearing the saved flag keeps the still badge away the next time loaded() reads it.
            // The ranking badge has no such flag here and is merely hidden.
            SaveConfig()->setNewFlag(CSavedataConfig::Gallery, false);
        }
        if (kind == CMainMenuWindow::Ranking && mpRankingNew) mpRankingNew->setVisible(false);
    });
}

void CMainMenuWindowLayer::loaded() {
    for (Node* badge : {mpRankingNew, mpStillNew}) {
        if (!badge) continue;
        badge->setScale(kBadgeRest);
        badge->runAction(repeatForever(
            sequence(delay(kBadgeWait), scaleTo(kBadgeStep, kBadgePulse), scaleTo(kBadgeStep, kBadgeRest))));
    }
    if (mpRankingNew) mpRankingNew->setVisible(false);
    if (mpStillNew) mpStillNew->setVisible(SaveConfig()->getNewFlag(CSavedataConfig::Gallery));
    // Without a page of the maker's other apps the entry leads nowhere.
    if (mpPromotionButton) setLinkAvailable(*mpPromotionButton, !PlatformSettings::promotionUrl().empty());
}

// ---- window

bool CMainMenuWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CMainMenuWindowLayer>("CMainMenuWindow", Beside::Closes);
    return mLayer != nullptr;
}

// Falls back to the menu's own parent when the node found is not a CCockpit, so entries still open
// where there is no status bar.
Node* CMainMenuWindow::windowNode() const {
    auto* bar = dynamic_cast<CCockpit*>(StatusBarOrRunningScene());
    return bar ? bar->getWindowNode() : parent();
}

void CMainMenuWindow::onButtonPushed(ButtonKind kind) {
    if (!isActive()) return;
    // Holds a reference until the method returns, since an entry can change the scene and the menu
    // could otherwise be released while its own code runs.
    Ref<CMainMenuWindow> keep(this);
    switch (kind) {
        case Status:
            openStatusScene();
            break;
        case Towns:
            openTownList();
            break;
        case Chefs:
            openChefScene();
            break;
        case Stills:
            openStillList();
            break;
        case Book:
            // The book is added to the menu's parent rather than through windowNode(); it later
            // uses its own parent chain to place the dish and ingredient lists.
            openOver<CBookWindow>(parent(), [](CBookWindow& book) { book.setup(); });
            break;
        case Achievements:
            // Runs before the window is made, because the window reads the cleared states and the
            // total while it is built and set up.
            CAchievementManager::checkAchievementAll();
            openOver<CAchievementWindow>(windowNode(), [](CAchievementWindow& list) { list.setup(); });
            break;
        case Help:
            openHelp();
            break;
        case Ranking:
            openRanking();
            break;
        case Settings:
            openOver<CConfigWindow>(windowNode());
            break;
        case Information:
            openOver<CInformationWindow>(windowNode());
            break;
        case Promotion:
            CPlatformUtility::openUrl(PlatformSettings::promotionUrl());
            break;
    }
    PlaySe(CVendraSound::SeClick);
}

void CMainMenuWindow::openHelp() {
    auto* message = MessageWindowOnRunningScene();
    if (!message) return;
    message->setup("確認", "ブラウザを起動して\nヘルプページへ移動します。よろしいですか？", "やめとく", nullptr);
    // The page is looked up only when the player agrees, so cancelling costs no file search.
    message->addButton("ヘルプを見る", [] { CPlatformUtility::openUrl(helpPage()); });
    message->show(true);
}

void CMainMenuWindow::openRanking() {
    // The score is handed over before the availability check, so this happens on both paths.
    Savedata()->onUpdateRankingScore(SaveUser()->getRankingScore(), true);
    if (CRankingManager::isAvailable()) {
        CRankingManager::showUI();
        return;
    }
    ShowMessageCallback("お知らせ", "GameCenterへサインインすると、ランキングに参加できます！", [] {
        // The flag is reset before setup() is called again, and only once the message's callback
        // runs.
        SaveUser()->setRankingConfirmed(false);
        CRankingManager::setup();
    });
}
