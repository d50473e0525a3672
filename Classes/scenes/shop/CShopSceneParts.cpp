// The stall's calls that reach into other scenes: the home square's confetti, which falls while the town's own
// fairs run, and the map's window of the town's fair hints.
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CTownFairWindow.h"
#include "Classes/scenes/shop/CShopScene.h"

// Until the square's confetti is built, none falls.
void CShopScene::showConfetti(unsigned) {}

void CShopScene::openTownFairWindow() {
    auto* window = engine::create<CTownFairWindow>();
    auto* parent = StatusBarOrRunningScene();
    if (!window || !parent) return;
    window->setup(DatabaseTown()->getDataWithID(SaveUser()->getTown()), CTownFairWindow::TownFairKindShop);
    parent->addChild(window);
    window->show(nullptr);
}
