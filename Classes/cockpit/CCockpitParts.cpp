// The calls of the status bar that reach up: the running scene, and the windows the bar opens itself.
#include "Classes/cockpit/CCockpit.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/mission/CPrinceMissionWindow.h"

CCockpitHost* CCockpit::runningHost() { return dynamic_cast<CCockpitHost*>(CBaseScene::getCurrentScene()); }

void CCockpitLayer::openPrinceMissionWindow() {
    // On the layer, not the window node: the missions the bar opens itself lock nothing.
    CPrinceMissionWindow::open(this);
}
