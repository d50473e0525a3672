// The fair menu's calls that reach up: the parent scene's touch block and hand, and the shop's withdrawal of
// every dish.
#include "Classes/cockpit/fair/CFairMenu.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/shop/CShopScene.h"

namespace {
constexpr float kBlockSeconds = 0.2f;
}

void CFairMenu::blockParentTouches() {
    if (mParentScene) mParentScene->blockTouch(kBlockSeconds, nullptr);
}

void CFairMenu::dismissArrow() {
    if (mParentScene) mParentScene->dismissArrow();
}

bool CFairMenu::withdrawAllDishes() {
    auto* shop = dynamic_cast<CShopScene*>(mParentScene);
    if (!shop) return false;
    shop->onAllRemoveButtonPushed();
    return true;
}
