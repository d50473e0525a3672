/*
 * Runs the life of a game scene: it builds the status bar and frame on entering, ticks game time,
 * and guards the ways out. mEntered is true only between the end of the entering transition and
 * the start of leaving, and the scene changes do nothing outside that span, so a double tap cannot
 * leave twice. mPushed marks a scene that lies under another one, so that coming back refreshes it
 * instead of setting it up again. Messages that arrive during a change wait in one shared slot for
 * the next scene to settle.
 */
#include "Classes/scenes/CBaseScene.h"

#include <optional>
#include <utility>

#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CTouchBlocker.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"

namespace {

engine::Director& director() { return engine::Director::instance(); }

// The music of each shop category's towns, from category 1 on.
constexpr unsigned kTownBgm[] = {CVendraSound::BgmTown1, CVendraSound::BgmTown2, CVendraSound::BgmTown3,
                                 CVendraSound::BgmTown4, CVendraSound::BgmTown5, CVendraSound::BgmTown6};

}  // namespace

bool CBaseScene::init() { return Scene::init(); }

void CBaseScene::onEnter() {
    Scene::onEnter();
    // Time is brought up to date first, so that the status bar below is filled with current
    // values.
    if (mTimeEnable) Savedata()->onTimeElapsed();
    // Back from a pushed scene: the bar, its timer and the frame already exist, and the save at
    // the end is passed over too.
    if (mPushed) {
        if (mCockpit) refreshCockpit();
        return;
    }
    if (mCockpitEnable && !mCockpit) {
        mCockpit = createCockpit();
        if (engine::Node* bar = cockpitNode()) {
            if (engine::Node* parent = getCockpitParentNode()) {
                parent->addChild(bar);
            } else {
                addChild(bar, kCockpitZOrder);
            }
            // Filled after it has been added to its parent.
            fillCockpit();
        }
        // The timer belongs to the status bar's setup: a scene with time enabled but no bar
        // catches up only on entering.
        if (mTimeEnable) {
            schedule(
                [this](float) {
                    Savedata()->onTimeElapsed();
                    tickCockpit();
                },
                kCockpitUpdateKey, kCockpitInterval);
        }
    }
    if (mFrameType != FrameTypeNone && !mFrame) createFrame();
    if (SaveUser()->getGameInitialized() && Savedata()->isStoryTutorialFinished()) Savedata()->doSave(false);
}

void CBaseScene::createFrame() {
    mFrame = engine::create<engine::Scale9Sprite>();
    // A missing picture is merely logged; the frame is still sized and added.
    if (!mFrame->initWithFrameName(kFrameName, kFrameInsets)) engine::logWarning("no frame picture {}", kFrameName);
    mFrame->setHollow(true);  // only its rim is drawn: the centre of the picture is clear
    mFrame->setAnchorPoint({0, 0});
    if (mFrameType == FrameTypeWide) {
        mFrame->setContentSize({kWideFrameScreens * ScreenWidth(), ScreenHeight()});
        // Five screens wide and starting two to the left, so the frame reaches from -2 to 3 screen
        // widths with the scene's own screen in the middle.
        mFrame->setPosition(-2 * ScreenWidth(), 0);
    } else {
        mFrame->setContentSize({ScreenWidth(), ScreenHeight()});
        mFrame->setPosition(0, 0);
    }
    addChild(mFrame, kFrameZOrder);
}

namespace {

// A message waiting for a scene to come in: title and text.
std::optional<std::pair<std::string, std::string>>& waitingMessage() {
    // Holds a single message: a newer one replaces one that is still waiting. It is static because
    // it has to outlive the scene that is leaving.
    static std::optional<std::pair<std::string, std::string>> message;
    return message;
}

}  // namespace

void CBaseScene::showMessageOnSettledScene(const std::string& title, const std::string& text) {
    CBaseScene* scene = getCurrentScene();
    // mEntered alone is not enough, since a change may already be requested while the old scene is
    // still running.
    if (scene && scene->isEntered() && !director().isSceneChangePending() && !director().isInTransition()) {
        ShowMessage(title, text);
        return;
    }
    waitingMessage() = std::make_pair(title, text);
}

void CBaseScene::onEnterTransitionDidFinish() {
    Scene::onEnterTransitionDidFinish();
    mEntered = true;
    // Reset here and not in onEnter, which runs earlier and still has to read it.
    mPushed = false;
    // The slot is emptied before the message is shown, so it appears only once.
    if (auto message = std::exchange(waitingMessage(), std::nullopt)) ShowMessage(message->first, message->second);
}

void CBaseScene::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
    mEntered = false;
}

void CBaseScene::onExit() {
    Scene::onExit();
    // Cleared here as well, so that the flag is down however the scene was left.
    mEntered = false;
}

void CBaseScene::changeScene(engine::Scene* scene, float seconds, engine::Color3B color) {
    // A refused call does nothing with the scene it was given and tells the caller nothing.
    if (!mEntered || !scene) return;
    director().replaceScene(seconds > 0 ? engine::fade(scene, seconds, color) : scene);
}

void CBaseScene::pushScene(engine::Scene* scene, float seconds, engine::Color3B color) {
    if (!mEntered || !scene) return;
    // Set only when the director accepted the push; otherwise the next onEnter would wrongly skip
    // its setup.
    if (director().pushScene(seconds > 0 ? engine::fade(scene, seconds, color) : scene)) mPushed = true;
}

void CBaseScene::popScene() {
    if (!mEntered) return;
    director().popScene();
}

void CBaseScene::popScene(float seconds, engine::Color3B color) {
    if (!mEntered) return;
    // The fade needs the scene it leads to. With nothing below, the current scene stays.
    engine::Scene* below = director().previousScene();
    if (!below) return;
    director().popScene(engine::fade(below, seconds, color));
}

CBaseScene* CBaseScene::getCurrentScene() { return dynamic_cast<CBaseScene*>(director().runningScene()); }

void CBaseScene::blockTouch(float seconds, std::function<void()> then) {
    auto* blocker = engine::create<CTouchBlocker>();
    addChild(blocker, kTopZOrder);
    // The order matters: `then` runs while the blocker still swallows touches, and only afterwards
    // is it removed.
    blocker->runAction(engine::sequence(engine::delay(seconds), engine::call([then = std::move(then)] {
                                            if (then) then();
                                        }),
                                        engine::removeSelf()));
}

void CBaseScene::showPointArrow(glm::vec2 point) {
    if (!mTutorialArrow) {
        mTutorialArrow = createTutorialArrow();
        if (!mTutorialArrow) return;
        addChild(mTutorialArrow);
    }
    // Raised on each call, because the hand is added at the default depth and would otherwise lie
    // under the frame and the status bar.
    mTutorialArrow->setZOrder(kTopZOrder);
    pointTutorialArrow(point);
}

void CBaseScene::dismissArrow() {
    if (mTutorialArrow) dismissTutorialArrow();
}

void CBaseScene::moveFrame(float x, float y) {
    if (mFrame) mFrame->setPosition(x, y);
}

void CBaseScene::listenForBackKey() {
    auto* keys = engine::create<engine::KeyListener>();
    keys->released = [](engine::KeyCode key) {
        if (key == engine::KeyCode::Back) CPlatformUtility::onBackKeyPushed();
    };
    addListener(keys);
}

// Jumps up by the amplitude, then swings down, up, down and up in steps of 0.05 seconds, 0.2 in
// all. It ends at (0, 0) whatever the position was before.
void CBaseScene::shake(float amplitude) {
    setPosition(0, amplitude);
    auto* motion =
        engine::sequence(engine::moveTo(kShakeStep, {0, -amplitude}), engine::moveTo(kShakeStep, {0, amplitude}),
                         engine::moveTo(kShakeStep, {0, -amplitude}), engine::moveTo(kShakeStep, {0, amplitude}),
                         engine::place({0, 0}))
            .get();
    motion->setTag(kShakeTag);
    runAction(motion);
}

void CBaseScene::playHomeBgm() {
    const unsigned chef = SaveShop()->getChef();
    if (SaveChef()->isSkillEffecting(chef)) {
        PlayBgm(CVendraSound::BgmFever);
        return;
    }
    // Category 0 has its own music, and category 3 plays kTownBgm[2]. A category beyond the table
    // starts nothing, so the music playing goes on.
    const unsigned category = DatabaseTown()->getDataWithID(SaveUser()->getTown()).getCategory();
    if (category == 0) {
        PlayBgm(CVendraSound::BgmVendra);
    } else if (category <= std::size(kTownBgm)) {
        PlayBgm(kTownBgm[category - 1]);
    }
}
