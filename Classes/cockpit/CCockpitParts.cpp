// The calls of the status bar that reach up: the running scene, and the windows the bar opens itself.
#include "Classes/cockpit/CCockpit.h"
#include "Classes/scenes/CBaseScene.h"

CCockpitHost* CCockpit::runningHost() { return dynamic_cast<CCockpitHost*>(CBaseScene::getCurrentScene()); }

// The mission window is built with the shop's windows; until it is, the mission button only clicks.
void CCockpitLayer::openPrinceMissionWindow() {}
