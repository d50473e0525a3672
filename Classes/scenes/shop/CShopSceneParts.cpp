// The stall's calls that reach into other scenes: the home square's confetti, which falls while the town's own
// fairs run, and the map's window of the town's fair hints.
#include "Classes/cockpit/CCockpit.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "Classes/scenes/map/CTownFairWindow.h"
#include "Classes/scenes/shop/CShopScene.h"

// None while no favoured fair runs, colourful for one, gold for more.
void CShopScene::showConfetti(unsigned favouredFairs) {
    auto* confetti = dynamic_cast<CHomeConfettiEffect*>(childByTag(kConfettiTag));
    if (!confetti) {
        if (favouredFairs == 0) return;
        confetti = engine::create<CHomeConfettiEffect>();
        if (!confetti) return;
        confetti->setTag(kConfettiTag);
        addChild(confetti);
    }
    if (favouredFairs == 0) {
        confetti->stop();
    } else {
        confetti->play(favouredFairs == 1 ? CHomeConfettiEffect::KindColourful : CHomeConfettiEffect::KindGold);
    }
}

void CShopScene::openTownFairWindow() {
    auto* window = engine::create<CTownFairWindow>();
    auto* parent = getCockpit() ? getCockpit()->getWindowNode() : nullptr;
    if (!window || !parent) return;
    parent->addChild(window);
    window->setup(DatabaseTown()->getDataWithID(SaveUser()->getTown()), CTownFairWindow::TownFairKindShop);
    window->show(nullptr);
}
