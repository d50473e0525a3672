// The square's ways into the outings, which are built with their own scenes. Until they are, the outing button only
// clicks.
#include "Classes/scenes/home/CHomeScene.h"

void CHomeScene::openPicnicWindow() {}
void CHomeScene::openPicnicScene(unsigned) {}
