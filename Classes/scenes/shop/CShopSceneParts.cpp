// The stall's calls that reach into other scenes: the home square's confetti, which falls while the town's own
// fairs run, and the map's window of the town's fair hints. Until those are built, neither shows anything.
#include "Classes/scenes/shop/CShopScene.h"

void CShopScene::showConfetti(unsigned) {}

void CShopScene::openTownFairWindow() {}
