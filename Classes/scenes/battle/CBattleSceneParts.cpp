// The battle scene's reach to the reward windows and the bonus picture scene, which live elsewhere.
#include "Classes/scenes/battle/CBattleScene.h"

// Until the ingredient window is built, nothing: the rewards go straight on.
void CBattleScene::showStuffGetWindow(unsigned, std::function<void()> closed) { closed(); }

// Until the recipe window is built, nothing: the rewards go straight on.
void CBattleScene::showRecipeGetWindow(const std::vector<unsigned>&, std::function<void()> closed) { closed(); }

// Until the bonus picture scene is built, nothing: the hard final battle goes home.
engine::Scene* CBattleScene::createBonusPictureScene() { return nullptr; }
