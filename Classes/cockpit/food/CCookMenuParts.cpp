// The calls of the food picker that reach up: the parent scene's stack and tutorial hand, and the development scene.
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/scenes/CBaseScene.h"

namespace {
constexpr float kDevelopmentFade = 0.2f;
}

// The development scene is built with the shop; until it is, choosing a recipe pushes nothing.
engine::Scene* CCookMenu::createDevelopmentScene(const CFoodData&) { return nullptr; }

void CCookMenu::pushScene(CBaseScene* parent, engine::Scene* scene) { parent->pushScene(scene, kDevelopmentFade); }

void CCookMenu::pointArrow(CBaseScene* scene, glm::vec2 point) {
    if (scene) scene->showPointArrow(point);
}

void CCookMenu::dismissArrow() {
    if (mParentScene) mParentScene->dismissArrow();
}
