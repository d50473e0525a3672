// The calls of the food picker that reach up: the parent scene's stack and tutorial hand, the development scene
// and the experience window.
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/development/CDevelopmentScene.h"
#include "Classes/scenes/home/window/CAddExpWindow.h"

namespace {
constexpr float kDevelopmentFade = 0.2f;
}

engine::Scene* CCookMenu::createDevelopmentScene(const CFoodData& food) {
    auto* scene = CDevelopmentScene::create();
    if (scene) scene->setup(food);
    return scene;
}

void CCookMenu::pushScene(CBaseScene* parent, engine::Scene* scene) { parent->pushScene(scene, kDevelopmentFade); }

bool CCookMenu::showExperience(unsigned chef, unsigned exp, std::function<void()> closed) {
    auto* window = CAddExpWindow::create();
    if (!window) return false;
    window->setup(chef, exp);
    addChild(window);
    window->show(std::move(closed));
    return true;
}

void CCookMenu::pointArrow(CBaseScene* scene, glm::vec2 point) {
    if (scene) scene->showPointArrow(point);
}

void CCookMenu::dismissArrow() {
    if (mParentScene) mParentScene->dismissArrow();
}

void CCookMenu::coverParentScene(bool covered) {
    if (mParentScene) mParentScene->setCoveredByWindow(covered);
}
