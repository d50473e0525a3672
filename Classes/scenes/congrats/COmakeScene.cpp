/*
 * Shows a single bonus picture and goes home on a tap. init sets up the picture and the touch
 * listener, but taps have no effect until onEnterTransitionDidFinish allows them: at once, or
 * after a pause when the scene comes from the story. setFromStory therefore has to be called
 * before the transition ends.
 */
#include "Classes/scenes/congrats/COmakeScene.h"

#include "Classes/common/window/CMessageWindow.h"
#include "Classes/scenes/story/CStoryHandover.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kTapKey = "omake_tap";
}

COmakeScene* COmakeScene::create() { return engine::create<COmakeScene>(); }

bool COmakeScene::init() {
    if (!CBaseScene::init()) return false;
    if (auto* picture = Sprite::createWithFile(kPicture)) {
        // With the anchor in the lower left corner, the picture needs no position of its own to
        // start at the scene's origin.
        picture->setAnchorPoint({0, 0});
        addChild(picture);
    }
    auto* listener = engine::create<TouchListener>();
    listener->swallowTouches = true;
    // Claiming the touch is what brings the ended call. Touches are claimed and swallowed even
    // while taps are not yet enabled.
    listener->began = [](const Touch&) { return true; };
    listener->ended = [this](const Touch&) {
        if (mTapEnabled) skip();
    };
    addListener(listener);
    return true;
}

void COmakeScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    if (!mFromStory) {
        mTapEnabled = true;
        return;
    }
    scheduleOnce([this](float) { mTapEnabled = true; }, kTapKey, kStoryPause);
}

void COmakeScene::skip() {
    // Without a home scene the picture simply stays, and a later tap tries again.
    if (Scene* home = StoryHandover::createHomeScene()) changeScene(home);
}

void COmakeScene::showReplayDescription() {
    CMessageWindow* window = MessageWindowOnRunningScene();
    if (!window) return;
    // The confirm button leaves the same way as a tap on the picture; the added one goes to the
    // title instead.
    window->setup(
        "お知らせ",
        std::vector<std::string>{
            "<c>周回プレイ<c>が出来るようになりました。\n一部の状態を引き継いで最初からゲームをプレイできます。",
            "詳しくはタイトル画面の<c>「周回プレイについて」<c>をご確認ください！"},
        "オッケー", [this] { skip(); });
    window->addButton("タイトルへ", [this] {
        if (auto* title = engine::create<CTitleScene>()) changeScene(title);
    });
    window->show(true);
}
