// The food picker's way to the food detail window, and the window's reach up to the running scene's tutorial hand.
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/cockpit/food/CFoodDetailWindow.h"
#include "Classes/scenes/CBaseScene.h"

void CFoodDetailWindow::dismissRunningArrow() {
    if (auto* scene = CBaseScene::getCurrentScene()) scene->dismissArrow();
}

void CCookMenu::openFoodDetail(const CFoodData& food, Kind kind, std::function<void(unsigned)> decide) {
    auto* detail = engine::create<CFoodDetailWindow>();
    if (!detail) return;
    addChild(detail);
    detail->setup(food, kind);
    if (decide) {
        engine::WeakRef<CFoodDetailWindow> window(detail);
        detail->decideCallback = [decide = std::move(decide), window](unsigned count) {
            decide(count);
            if (auto* open = window.get()) open->dismiss(true);
        };
    }
    detail->show(true);
}
