// The calls of the scene base that reach the status bar, the tutorial hand and the developer's menu.
#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/tutorial/CTutorialArrow.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/debug/CDebugMenuScene.h"

// The bar gets its scene and name here, before onEnter adds it to a parent and fills it.
CCockpit* CBaseScene::createCockpit() {
    auto* cockpit = engine::create<CCockpit>();
    if (!cockpit) return nullptr;
    cockpit->setParentScene(this);
    cockpit->setName(kStatusBarName);
    return cockpit;
}
// Null when the bar could not be created; onEnter then adds and fills nothing.
engine::Node* CBaseScene::cockpitNode() const { return mCockpit; }
void CBaseScene::fillCockpit() {
    mCockpit->setup();
    mCockpit->updateAll();
}
void CBaseScene::refreshCockpit() { mCockpit->updateAll(); }
void CBaseScene::tickCockpit() {
    // The timer is started even when createCockpit returned null.
    if (!mCockpit) return;
    mCockpit->updateVisitor(true);
    mCockpit->updateSales(true);
    mCockpit->updatePrinceNew();
    mCockpit->updateBattleNew();
}

engine::Node* CBaseScene::createTutorialArrow() { return engine::create<CTutorialArrow>(); }
void CBaseScene::pointTutorialArrow(glm::vec2 point) {
    // The cast holds because only createTutorialArrow sets this pointer; showPointArrow and
    // dismissArrow check it for null first.
    static_cast<CTutorialArrow*>(mTutorialArrow)->showPointArrow(point);
}
void CBaseScene::dismissTutorialArrow() { static_cast<CTutorialArrow*>(mTutorialArrow)->dismiss(); }

void CBaseScene::showDebugMenu(engine::Node*) {
    // Goes through changeScene, so it is refused until the scene has entered.
    if (auto* menu = CDebugMenuScene::create()) changeScene(menu);
}
