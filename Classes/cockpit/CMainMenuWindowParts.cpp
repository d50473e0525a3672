// The main menu's entries that reach the scenes: the statistics and chef scenes, and the town and still lists of
// the home and map scenes. Those screens are built with their scenes; until they are, their entries only click.
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/scenes/map/CWorldInfoListWindow.h"

void CMainMenuWindow::openStatusScene() {}
void CMainMenuWindow::openChefScene() {}
void CMainMenuWindow::openTownList() {
    auto* list = engine::create<CWorldInfoListWindow>();
    engine::Node* parent = windowNode();
    if (!list || !parent) return;
    list->setup();
    parent->addChild(list);
    list->show(true);
}
void CMainMenuWindow::openStillList() {}
