// The calls of the scene base that reach the status bar and the tutorial hand. Until those exist a scene
// asks for them in vain: no status bar is made and no hand is shown.
#include "Classes/scenes/CBaseScene.h"

CCockpit* CBaseScene::createCockpit() { return nullptr; }
engine::Node* CBaseScene::cockpitNode() const { return nullptr; }
void CBaseScene::fillCockpit() {}
void CBaseScene::refreshCockpit() {}
void CBaseScene::tickCockpit() {}
engine::Node* CBaseScene::createTutorialArrow() { return nullptr; }
void CBaseScene::pointTutorialArrow(glm::vec2 point) {}
void CBaseScene::dismissTutorialArrow() {}
