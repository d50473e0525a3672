/*
 * Runs the title screen, from its entrance animation to the start of a game. The layer forwards
 * its start and restart buttons to the scene and animates the logo and buttons itself. Once the
 * transition has ended, the scene starts music and animation, then shows either the report on
 * damaged saves or, failing that, asks the server for a notice. The start button branches on the
 * save: straight home for a started game, otherwise through the opening chapter, whose completion
 * starts the game.
 */
#include "Classes/scenes/title/CTitleScene.h"

#include <fmt/core.h>

#include "Classes/common/CVendraServerSystem.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedata.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/story/CStoryHandover.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

constexpr float kUnfoldSeconds = 0.3f;
constexpr float kBobSeconds = 1.5f;
constexpr float kBobHeight = 10;
constexpr float kButtonDelay = 0.3f;
constexpr float kButtonPopSeconds = 0.3f;
constexpr float kWobbleDegrees = 4;
constexpr float kPhoneButtonLift = 10;

constexpr const char* kDamagedSaveTitle = "記録が壊れていました";
constexpr const char* kDamagedSaveButton = "わかった";
// The {} receives the list of section titles, one per line.
constexpr const char* kLostPage =
    "壊れていて読めない記録が\nありました。\n{}\n壊れた記録は、セーブ用の\nフォルダに残してあります。";
constexpr const char* kRepairedPage = "おかしな値が入っていたので、\n直して読み込んだ記録が\nありました。\n{}";
constexpr const char* kNewGamePage =
    "プレイヤーの記録が\n読めなかったため、\nスタートすると\nはじめから遊ぶことになります。\nほかの記録も新しくなります"
    "。";
constexpr const char* kListMark = "・";

// The player's names for the save sections, by file name.
constexpr std::pair<const char*, const char*> kSectionTitles[] = {
    {"user.dat", "プレイヤーの記録"},
    {"town.dat", "街とファンの記録"},
    {"story.dat", "ストーリーの記録"},
    {"shop.dat", "お店の記録"},
    {"chef.dat", "シェフの記録"},
    {"character.dat", "仲良し度の記録"},
    {"job.dat", "お仕事の記録"},
    {"fair.dat", "フェアの記録"},
    {"present.dat", "プレゼントの記録"},
    {"mission.dat", "ミッションの記録"},
    {"prince_mission.dat", "王子さまミッションの記録"},
    {"upgrade.dat", "キッチンカー改造の記録"},
    {"equipment.dat", "飾りの記録"},
    {"order.dat", "注文の記録"},
    {"stuff.dat", "食材の記録"},
    {"food.dat", "料理の記録"},
    {"talk.dat", "会話の記録"},
    {"jobtalk.dat", "お仕事の会話の記録"},
    {"time.dat", "時間の記録"},
    {"log.dat", "プレイの記録"},
    {"achievement.dat", "称号の記録"},
    {"config.dat", "設定"},
    {"myset.dat", "マイセットの記録"},
};

// The scheme of a link, lower-cased; empty when it has none.
std::string schemeOf(const std::string& link) {
    // Gives "https" for a link starting with "HTTPS:", and an empty string for ":page", for a text
    // without a colon, or when a character before the colon cannot belong to a scheme, such as a
    // space.
    const auto colon = link.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = link.substr(0, colon);
    for (char& letter : scheme) {
        // The cast matters for non-ASCII bytes: the character functions are undefined for negative
        // values.
        if (!std::isalnum(static_cast<unsigned char>(letter)) && letter != '+' && letter != '-' && letter != '.')
            return "";
        letter = char(std::tolower(static_cast<unsigned char>(letter)));
    }
    return scheme;
}

}  // namespace

// ---- layer

void CTitleLayer::bind(CLayoutBindings& layout) {
    layout.member("mpStartButton", mpStartButton);
    layout.member("mpRestartButton", mpRestartButton);
    layout.member("mpLogo", mpLogo);
    layout.member("mpLogoButton", mpLogoButton);
    layout.member("mpSecretButton", mpSecretButton);
    layout.member("mpVersionLabel", mpVersionLabel);
    layout.buttonWhileActive("onStartButtonPushed", [this](Node&) {
        if (mScene) mScene->onStartButtonPushed();
    });
    layout.quietButtonWhileActive("onRestartButtonPushed", [this](Node&) {
        if (mScene) mScene->onRestartButtonPushed();
    });
    layout.quietButtonWhileActive("onLogoButtonPushed", [this](Node&) { onLogoButtonPushed(); });
    // The secret area and the test buttons do nothing.
    for (const char* name : {"onSecretButtonPushed", "onTestButtonPushed", "onTest2ButtonPushed", "onTest3ButtonPushed",
                             "onTest4ButtonPushed", "onTest5ButtonPushed", "onTest6ButtonPushed"})
        layout.quietButtonWhileActive(name, [](Node&) {});
}

void CTitleLayer::onNodeLoaded() {
    // Folded flat horizontally; startLogoAnimation opens it to full width.
    if (mpLogo) mpLogo->setScaleX(0);
    if (mpLogoButton && mpLogo) {
        // The reference keeps the button alive between leaving its old parent and joining the
        // logo.
        Ref<ControlButton> button(mpLogoButton);
        button->removeFromParent(false);
        // Half the logo's size is its centre in its own coordinates. As a child, the invisible
        // button follows the logo while it unfolds and bobs.
        button->setPosition(mpLogo->contentSize() * 0.5f);
        button->setOpacity(0);
        mpLogo->addChild(button.get());
    }
    if (mpSecretButton) mpSecretButton->setOpacity(0);
    if (mpVersionLabel) mpVersionLabel->setString("v" + CPlatformUtility::getAppVersion());
    if (mpStartButton) {
        mpStartButton->setVisible(false);
        mpStartButton->setPositionX(ScreenWidthHalf());
    }
    if (mpRestartButton) {
        mpRestartButton->setVisible(false);
        // showButton later makes this button visible and scales it, but leaves opacity and enabled
        // state alone, so it stays transparent and inactive.
        mpRestartButton->setOpacity(0);
        mpRestartButton->setEnabled(false);
    }
    if (kPhoneBuild && mpStartButton) {
        mpStartButton->setPositionY(mpStartButton->y() + kPhoneButtonLift);
        if (mpRestartButton) mpRestartButton->setPositionY(mpStartButton->y() + kPhoneButtonLift);
    }
}

void CTitleLayer::startLogoAnimation() {
    if (!mpLogo) return;
    Sprite* logo = mpLogo;
    // The bobbing starts from a call at the end of the unfolding. Each round goes 10 down and 10
    // up in 3 seconds, so the logo returns to its resting place and does not drift.
    logo->runAction(sequence(backOut(scaleTo(kUnfoldSeconds, 1.0f)), call([logo] {
                                 logo->runAction(
                                     repeatForever(sequence(sineInOut(moveBy(kBobSeconds, {0, -kBobHeight})),
                                                            sineInOut(moveBy(kBobSeconds, {0, kBobHeight})))));
                             })));
}

void CTitleLayer::showButton() {
    for (ControlButton* button : {mpStartButton, mpRestartButton}) {
        if (!button) continue;
        button->setVisible(true);
        // Starts from nothing and pops up after a delay equal to the logo's unfolding time, so the
        // buttons appear from 0.3 to 0.6 seconds, just after the logo is open.
        button->setScale(0);
        button->runAction(sequence(delay(kButtonDelay), backOut(scaleTo(kButtonPopSeconds, 1.0f))));
    }
}

void CTitleLayer::onLogoButtonPushed() {
    if (!mpLogo) return;
    // Only a wobble still running is stopped, by its tag, so quick taps do not pile up and the
    // bobbing goes on. The angles are absolute and end at 0, so an interrupted wobble leaves no
    // tilt behind.
    mpLogo->stopActionByTag(kWobbleTag);
    auto* wobble =
        mpLogo->runAction(sequence(sineOut(rotateTo(0.1f, kWobbleDegrees)), sineInOut(rotateTo(0.2f, -kWobbleDegrees)),
                                   sineInOut(rotateTo(0.1f, 0))));
    wobble->setTag(kWobbleTag);
}

// ---- scene

bool CTitleScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    mLayer = addSceneLayer<CTitleLayer>(*this, "CTitleLayer");
    mUiPage = engine::TextureCache::instance().texture("uiAtlas.png");
    CAnalyticsUtility::reportScreen("タイトル画面");
    listenForBackKey();
    return true;
}

void CTitleScene::onEnter() {
    CBaseScene::onEnter();
    CPlatformUtility::showPlusOneButton();
}

void CTitleScene::onExit() {
    CBaseScene::onExit();
    CPlatformUtility::dismissPlusOneButton();
}

void CTitleScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    PlayBgm(CVendraSound::BgmMain2);
    if (mLayer) {
        mLayer->startLogoAnimation();
        mLayer->showButton();
    }
    // With a damage report open, the notice is not even requested, so two windows do not compete.
    // Its number is not marked as shown, and a later visit to the title can still bring it.
    if (showDamagedSaves()) return;
    if (Savedata()->isStoryTutorialFinished()) checkInformation();
}

std::string CTitleScene::sectionTitle(const std::string& filename) {
    for (const auto& [name, title] : kSectionTitles)
        if (filename == name) return title;
    // A section without an entry in the table is listed under its file name.
    return filename;
}

std::vector<std::string> CTitleScene::damagedSavePages() {
    std::string lost, repaired;
    bool userLost = false;
    // Sorts the sections into two lists by load outcome: anything not Lost counts as repaired. Two
    // lost sections become two marked lines on a single page.
    for (const CSavedataBase* section : Savedata()->getDamagedSections()) {
        const bool isLost = section->getLoadOutcome() == CSavedataBase::LoadOutcome::Lost;
        std::string& list = isLost ? lost : repaired;
        if (!list.empty()) list += "\n";
        list += kListMark + sectionTitle(section->getFilename());
        // Only a lost player record counts here; a repaired one still tells whether a game was
        // started.
        userLost = userLost || (isLost && section == Savedata()->getUser());
    }
    std::vector<std::string> pages;
    // fmt::runtime is needed because the page text is a plain character pointer, not a format
    // string checked at compile time.
    if (!lost.empty()) pages.push_back(fmt::format(fmt::runtime(kLostPage), lost));
    if (!repaired.empty()) pages.push_back(fmt::format(fmt::runtime(kRepairedPage), repaired));
    // Without the player's record the game cannot tell that a game was started.
    if (userLost && !SaveUser()->getGameInitialized()) pages.push_back(kNewGamePage);
    return pages;
}

bool CTitleScene::showDamagedSaves() {
    std::vector<std::string> pages = damagedSavePages();
    // The pages are built first, since they are read from the list that is emptied here. Emptying
    // it keeps a return to the title from reporting the same sections again.
    Savedata()->forgetDamagedSections();
    if (pages.empty()) return false;
    auto* window = MessageWindowOnRunningScene();
    if (!window) return false;
    window->setup(kDamagedSaveTitle, std::move(pages), kDamagedSaveButton, nullptr);
    window->show(true);
    return true;
}

bool CTitleScene::isOpenableLink(const std::string& link) {
    const std::string scheme = schemeOf(link);
    if (scheme == "http" || scheme == "https") return true;
    const std::string store = schemeOf(PlatformSettings::storeUrl());
    // The test for an empty scheme matters: without it, a link lacking a scheme would match a
    // store address that lacks one too.
    return !scheme.empty() && scheme == store;
}

void CTitleScene::checkInformation() {
    // The answer arrives later, perhaps after this scene is gone, so the callback captures nothing
    // and calls a static method.
    CVendraServerSystem::getInstance()->checkInformation(
        [](unsigned no, const std::string& title, std::vector<std::string> messages, const std::string& action,
           const std::string& url) { showInformation(no, title, std::move(messages), action, url); });
}

void CTitleScene::showInformation(unsigned no, const std::string& title, std::vector<std::string> messages,
                                  const std::string& action, const std::string& url) {
    // Leaving before the number is stored keeps the notice for another visit when the player has
    // already moved on.
    if (!dynamic_cast<CTitleScene*>(Director::instance().runningScene())) return;
    // Numbers must rise from notice to notice: after 5 was shown, 4 and 5 are dropped and 6
    // appears.
    if (no <= SaveConfig()->getShownInformationNo()) return;
    SaveConfig()->setShownInformationNo(no);
    auto* window = MessageWindowOnRunningScene();
    if (!window) return;
    // The message window shows an empty list as one empty page.
    if (action.empty()) {
        window->setup(title, std::move(messages), "オッケー", nullptr);
    } else {
        window->setup(title, std::move(messages), "やめとく", nullptr);
        // The address is captured by value because the button may be pressed long after this call
        // has returned. A link that isOpenableLink refuses opens nothing.
        window->addButton(action, [url] {
            if (isOpenableLink(url)) CPlatformUtility::openUrl(url);
        });
    }
    window->show(true);
}

void CTitleScene::onStartButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    if (SaveUser()->getGameInitialized()) {
        if (Scene* home = StoryHandover::createHomeScene()) changeScene(home);
        return;
    }
    auto* story = CStoryScene::create();
    // Runs when the chapter ends, with the title already replaced, so it captures nothing and asks
    // for the current scene. Because a completion is given, CStoryScene records the chapter but
    // does not choose a successor itself.
    story->setup(DatabaseStory()->getDataWithID(kOpeningChapter), 0, [] {
        Savedata()->onStartGame();
        if (auto* running = CBaseScene::getCurrentScene())
            if (Scene* home = StoryHandover::createHomeScene()) running->changeScene(home, kOpeningFade);
        // Read after onStartGame, and reported only if the save holds an ID.
        if (const std::string id = SaveUser()->getUserID(); !id.empty()) CAnalyticsUtility::setUserID(id);
    });
    changeScene(story, kOpeningFade);
}

void CTitleScene::onSecretButtonPushed() {
    if (SaveUser()->getUrawazaState() != 0) return;
    if (++mSecretTaps < kSecretTaps) return;
    SaveUser()->setUrawazaState(1);
    PlaySe(CVendraSound::SeCall, 1.0f);
    CAnalyticsUtility::reportEvent("裏ワザ", SaveUser()->getGameInitialized() ? "開始後に実行" : "開始前に実行", "", 0);
}
