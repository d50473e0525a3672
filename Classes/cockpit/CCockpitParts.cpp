// The calls of the status bar that reach up: the running scene, and the windows the bar opens itself.
#include "Classes/cockpit/CCockpit.h"
#include "Classes/scenes/CBaseScene.h"

CCockpitHost* CCockpit::runningHost() { return dynamic_cast<CCockpitHost*>(CBaseScene::getCurrentScene()); }

// The mission window and the golden-egg shop are built with the shop's windows and the egg shop; until they are,
// their buttons only click.
void CCockpitLayer::openPrinceMissionWindow() {}
void CCockpitLayer::openSpShopWindow() {}
