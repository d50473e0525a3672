// The status scene's way into the story replay.
#include "Classes/common/CVendraSound.h"
#include "Classes/scenes/status/CStatusScene.h"

void CStatusScene::onStoryButtonPushed() { PlaySe(CVendraSound::SeClick, 1.0f); }
