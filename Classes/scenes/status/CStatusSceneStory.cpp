// The status scene's way into the story replay.
#include "Classes/common/CVendraSound.h"
#include "Classes/scenes/status/CStatusScene.h"
#include "Classes/scenes/story/CStoryListWindow.h"
#include "Classes/scenes/story/CStoryScene.h"

namespace {
constexpr float kBackFade = 1.0f;
}

void CStatusScene::onStoryButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    auto* list = engine::create<CStoryListWindow>();
    if (!list) return;
    list->setup();
    // Runs when a chapter is picked; the list itself is a child of this scene.
    list->setSelectCallback([this](const CStoryData& chapter) {
        auto* replay = CStoryScene::create();
        replay->setReplay(true);
        // The ending captures the replay, not this scene, which has been replaced by then. It
        // returns to a newly created status scene, so the totals are read afresh.
        replay->setup(chapter, 0, [replay] {
            CBaseScene::playHomeBgm();
            replay->changeScene(CStatusScene::create(), kBackFade);
        });
        changeScene(replay);
    });
    addChild(list, kTopZOrder);
    list->show(true);
}
