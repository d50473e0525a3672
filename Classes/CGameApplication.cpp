/*
 * Connects the host's process events to the game. Launch installs the save data listener and the
 * common windows, prepares the director and runs the first scene a factory supplies. The move to
 * the background pauses the sound, tells the scene and, where allowed, sets notifications and
 * saves; the return resumes the sound and the scene and logs in again. Both skip that work while a
 * purchase is in process. Each frame delivers HTTP and video ad events before the director
 * advances.
 */
#include "Classes/CGameApplication.h"

#include <cstdio>

#include <limits>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/window/CCommonWindows.h"
#include "Classes/database/CDatabase.h"

#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CPurchaseManager.h"
#include "Classes/common/CVendraServerSystem.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/CVideoAdManager.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"

namespace {

// What the save data and its rules tell the services, the common windows and the status bar; the common
// windows take the tutorials over (InstallCommonWindows).
class CGameSavedataListener : public CSavedataListener {
public:
    void reportLoadError(const std::string& code) override {
        CVendraServerSystem::getInstance()->reportLoadError(code.c_str());
    }
    void reportEvent(const std::string& action) override { CAnalyticsUtility::reportEvent(action); }
    void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                     unsigned value) override {
        CAnalyticsUtility::reportEvent(category, action, label, static_cast<int>(value));
    }
    void checkAchievement(unsigned type) override {
        // The number is cast without a range check, so the save data has to pass a value of
        // CAchievementData::Type.
        CAchievementManager::checkAchievementClearWithType(static_cast<CAchievementData::Type>(type));
    }
    void setNotification(const std::string& message, unsigned delaySeconds, unsigned id) override {
        CPlatformUtility::setNotification(message, static_cast<int>(delaySeconds), "", 1, static_cast<int>(id));
    }
    void removeNotification(unsigned id) override { CPlatformUtility::removeNotification(static_cast<int>(id)); }
    void showMessage(const std::string& title, const std::string& text) override { ShowMessage(title, text); }
    void showSaveFailure(const std::string& title, const std::string& text) override {
        CBaseScene::showMessageOnSettledScene(title, text);
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    void refreshEggCounter() override {
        // The status bar or running scene need not be a CCockpit; the cast then gives null and no
        // counter is refreshed.
        if (auto* bar = dynamic_cast<CCockpit*>(StatusBarOrRunningScene())) bar->updateEgg();
    }
    void showInstantMessage(const std::string& text, unsigned kind, float offset, float seconds) override {
        ShowInstantMessageKind(static_cast<CInstantMessageWindow::Kind>(kind), text, offset, seconds);
    }
};

// SetSavedataListener receives the address of this object, so it has static lifetime and outlasts
// the launch that installs it.
CGameSavedataListener gSavedataListener;

// A static inside the function is built on first use, so a factory can be installed even while
// other globals are still being initialised.
CGameApplication::SceneFactory& firstSceneFactory() {
    static CGameApplication::SceneFactory factory;
    return factory;
}

engine::Director& director() { return engine::Director::instance(); }

bool purchaseInProcess() { return CPurchaseManager::getInstance()->isInProcess(); }

}  // namespace

CGameApplication& CGameApplication::instance() {
    static CGameApplication application;
    return application;
}

void CGameApplication::setFirstSceneFactory(SceneFactory factory) { firstSceneFactory() = std::move(factory); }
bool CGameApplication::hasFirstSceneFactory() { return static_cast<bool>(firstSceneFactory()); }

bool CGameApplication::applicationDidFinishLaunching() {
    // The listener and the common windows go in before the first scene is made, so that scene can
    // already count on them.
    SetSavedataListener(&gSavedataListener);
    InstallCommonWindows();
    // Tutorials that have a script play it over the running scene, above everything on it.
    SetTutorialScriptPlayer([](unsigned event, std::function<void()> then) {
        CBaseScene* scene = CBaseScene::getCurrentScene();
        CEventScreen* screen = scene ? CEventScreen::create() : nullptr;
        if (!screen) {
            // With no scene to play over, or no screen, the tutorial counts as played: the
            // continuation runs at once, so whoever waits for it isn't left hanging.
            if (then) then();
            return;
        }
        screen->setup(DatabaseEvent()->getDataWithNo(event));
        scene->addChild(screen, std::numeric_limits<int>::max());
        screen->play(std::move(then));
    });
    director().setDesignSize({kDesignWidth, kDesignHeight});
    director().setAnimationInterval(kFrameInterval);
    // Without a factory, or with one that returns null, the launch still completes and no scene
    // runs; the move to the background allows for that case.
    if (firstSceneFactory()) {
        if (engine::Scene* first = firstSceneFactory()()) director().runWithScene(first);
    }
    CAnalyticsUtility::setup();
    // A save without a user ID leaves the analytics ID unset rather than setting an empty one.
    if (const std::string id = SaveUser()->getUserID(); !id.empty()) CAnalyticsUtility::setUserID(id);
    CPlatformUtility::removeAllNotifications();
    CPlatformUtility::resetBadgeNumber();
    return true;
}

void CGameApplication::applicationDidEnterBackground() {
    // Comes before the purchase check, as startAnimation does on the return, so the director's
    // animation stops and starts even when the rest is skipped.
    director().stopAnimation();
    // A purchase sheet covers the game on a phone, which sends it to the background: nothing is touched then.
    if (purchaseInProcess()) return;
    auto* sound = CVendraSound::getInstance();
    sound->pauseBgm();
    sound->pauseAllSe();
    CBaseScene* scene = CBaseScene::getCurrentScene();
    if (scene) scene->onEnterBackground();
    // Only a running CBaseScene can refuse the save. With no running scene, or one that isn't a
    // CBaseScene, saving is allowed.
    const bool savingScene = !director().runningScene() || !scene || scene->savesInBackground();
    if (Savedata()->isStoryTutorialFinished() && savingScene) {
        // Stored ahead of doSave, so that the save that follows includes it.
        SaveConfig()->setRankingEnable(CRankingManager::isAvailable());
        Savedata()->setNotifications();
        Savedata()->doSave(true);
        // The process may end at any moment now, so the files are finished here.
        Savedata()->waitForFiles();
    }
    // Reached only when no purchase cut the method short. Until that has happened once, a return
    // to the foreground restarts the animation and nothing more.
    mEnteredBackground = true;
}

void CGameApplication::applicationWillEnterForeground() {
    director().startAnimation();
    if (!mEnteredBackground || purchaseInProcess()) return;
    auto* sound = CVendraSound::getInstance();
    sound->resumeBgm();
    sound->resumeAllSe();
    if (CBaseScene* scene = CBaseScene::getCurrentScene()) scene->onResumeFromBackground();
    CVendraServerSystem::getInstance()->login();
    // Takes back the notifications set on the way to the background, since the player is in the
    // game again.
    Savedata()->removeNotifications();
    CPlatformUtility::resetBadgeNumber();
}

// Shared by frame and step. It runs ahead of the director, so whatever the callbacks change is
// already in place when the scene advances in the same frame.
void CGameApplication::deliverServices() {
    engine::HttpClient::instance().poll();
    CVideoAdManager::getInstance()->dispatchEvents();
}

void CGameApplication::frame() {
    deliverServices();
    director().mainLoop();
}

void CGameApplication::step(float dt) {
    deliverServices();
    director().step(dt);
}
