// The calls of the food picker that reach up: the parent scene's stack and tutorial hand, and the development scene.
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/development/CDevelopmentScene.h"

namespace {
constexpr float kDevelopmentFade = 0.2f;
}

engine::Scene* CCookMenu::createDevelopmentScene(const CFoodData& food) {
    auto* scene = CDevelopmentScene::create();
    if (scene) scene->setup(food);
    return scene;
}

void CCookMenu::pushScene(CBaseScene* parent, engine::Scene* scene) { parent->pushScene(scene, kDevelopmentFade); }

void CCookMenu::pointArrow(CBaseScene* scene, glm::vec2 point) {
    if (scene) scene->showPointArrow(point);
}

void CCookMenu::dismissArrow() {
    if (mParentScene) mParentScene->dismissArrow();
}

void CCookMenu::coverParentScene(bool covered) {
    if (mParentScene) mParentScene->setCoveredByWindow(covered);
}
