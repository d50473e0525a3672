// The main menu's entries that reach the scenes: the statistics and chef scenes, and the town and still lists of
// the home and map scenes. Those screens are built with their scenes; until they are, their entries only click.
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/gallery/CStillListWindow.h"
#include "Classes/scenes/status/CStatusScene.h"

void CMainMenuWindow::openStatusScene() {
    if (auto* scene = CBaseScene::getCurrentScene()) scene->changeScene(CStatusScene::create());
}
void CMainMenuWindow::openChefScene() {}
void CMainMenuWindow::openTownList() {}
void CMainMenuWindow::openStillList() {
    Node* parent = windowNode();
    auto* gallery = engine::create<CStillListWindow>();
    if (!gallery || !parent) return;
    parent->addChild(gallery);
    gallery->show(true);
}
