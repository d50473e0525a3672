// The battle scene's reach to the reward windows and the bonus picture scene, which live elsewhere.
#include "Classes/common/window/CWindowBase.h"
#include "Classes/scenes/battle/CBattleScene.h"
#include "Classes/scenes/congrats/COmakeScene.h"
#include "Classes/scenes/mission/CRankRewardWindows.h"

namespace {

// A reward window on the battle's status bar (or the scene), shown; without one the rewards go straight on.
template <class Window, class Reward>
void showReward(const Reward& reward, std::function<void()> closed) {
    auto* window = engine::create<Window>();
    auto* parent = StatusBarOrRunningScene();
    if (!window || !parent) {
        if (closed) closed();
        return;
    }
    window->setup(reward, std::move(closed));
    parent->addChild(window);
    window->show();
}

}  // namespace

void CBattleScene::showStuffGetWindow(unsigned stuffID, std::function<void()> closed) {
    showReward<CStuffGetWindow>(stuffID, std::move(closed));
}

void CBattleScene::showRecipeGetWindow(const std::vector<unsigned>& foodIDs, std::function<void()> closed) {
    showReward<CRecipeGetWindow>(foodIDs, std::move(closed));
}

engine::Scene* CBattleScene::createBonusPictureScene() { return COmakeScene::create(); }
