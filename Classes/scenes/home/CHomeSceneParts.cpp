// The square's ways into screens that are built with their own scenes: the outings, the job windows and the talk
// list. Until each is built, its button only clicks.
#include "Classes/scenes/home/CHomeScene.h"

void CHomeScene::openPicnicWindow() {}
void CHomeScene::openPicnicScene(unsigned) {}
void CHomeScene::openJobWindow() {}
void CHomeScene::openJobList(unsigned) {}
void CHomeScene::openTalkList() {}
