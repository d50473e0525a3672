/*
 * Leaves for a new title scene; if creating it fails, nothing changes.
 */
#include "Classes/scenes/debug/CDebugScene.h"

#include "Classes/scenes/title/CTitleScene.h"

void CDebugScene::startGame() {
    if (auto* title = engine::create<CTitleScene>()) changeScene(title);
}
