// The main menu's entries that reach the scenes: the statistics and chef scenes, and the town and still lists of
// the home and map scenes.
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/chef/CChefScene.h"
#include "Classes/scenes/gallery/CStillListWindow.h"
#include "Classes/scenes/map/CWorldInfoListWindow.h"
#include "Classes/scenes/status/CStatusScene.h"

namespace {
constexpr unsigned kFirstChef = 1;
}

void CMainMenuWindow::openStatusScene() {
    if (auto* scene = CBaseScene::getCurrentScene()) scene->changeScene(CStatusScene::create());
}
void CMainMenuWindow::openChefScene() {
    if (!mParentScene) return;
    auto* scene = CChefScene::create();
    scene->setup(DatabaseCharacter()->getDataWithID(kFirstChef));
    mParentScene->changeScene(scene);
}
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
