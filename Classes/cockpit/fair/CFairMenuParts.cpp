// The fair menu's calls that reach up: the parent scene's touch block and hand, and the shop's withdrawal of
// every dish, which comes with the shop scene; until then the withdraw-all button does nothing.
#include "Classes/cockpit/fair/CFairMenu.h"
#include "Classes/scenes/CBaseScene.h"

namespace {
constexpr float kBlockSeconds = 0.2f;
}

void CFairMenu::blockParentTouches() {
    if (mParentScene) mParentScene->blockTouch(kBlockSeconds, nullptr);
}

void CFairMenu::dismissArrow() {
    if (mParentScene) mParentScene->dismissArrow();
}

bool CFairMenu::withdrawAllDishes() { return false; }
