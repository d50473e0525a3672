// The calls of the scene base that reach the status bar and the tutorial hand. Until the status bar
// exists a scene asks for it in vain: none is made.
#include "Classes/common/tutorial/CTutorialArrow.h"
#include "Classes/scenes/CBaseScene.h"

CCockpit* CBaseScene::createCockpit() { return nullptr; }
engine::Node* CBaseScene::cockpitNode() const { return nullptr; }
void CBaseScene::fillCockpit() {}
void CBaseScene::refreshCockpit() {}
void CBaseScene::tickCockpit() {}

engine::Node* CBaseScene::createTutorialArrow() { return engine::create<CTutorialArrow>(); }
void CBaseScene::pointTutorialArrow(glm::vec2 point) {
    static_cast<CTutorialArrow*>(mTutorialArrow)->showPointArrow(point);
}
void CBaseScene::dismissTutorialArrow() { static_cast<CTutorialArrow*>(mTutorialArrow)->dismiss(); }
