// The main menu's entries that reach the scenes: the statistics and chef scenes, and the town and still lists of
// the home and map scenes.
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/gallery/CStillListWindow.h"
#include "Classes/scenes/map/CWorldInfoListWindow.h"
#include "Classes/scenes/status/CStatusScene.h"

void CMainMenuWindow::openStatusScene() {
    if (auto* scene = CBaseScene::getCurrentScene()) scene->changeScene(CStatusScene::create());
}
// The chef scene is built with the chef profiles; until it is, its entry only clicks.
void CMainMenuWindow::openChefScene() {}
void CMainMenuWindow::openTownList() {
    auto* list = engine::create<CWorldInfoListWindow>();
    engine::Node* parent = windowNode();
    if (!list || !parent) return;
    list->setup();
    parent->addChild(list);
    list->show(true);
}
void CMainMenuWindow::openStillList() {
    Node* parent = windowNode();
    auto* gallery = engine::create<CStillListWindow>();
    if (!gallery || !parent) return;
    parent->addChild(gallery);
    gallery->show(true);
}
