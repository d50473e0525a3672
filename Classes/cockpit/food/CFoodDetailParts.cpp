// The food picker's way to the food detail window.
#include "Classes/cockpit/food/CCookMenu.h"

// The detail window is not built yet: a long touch opens nothing.
void CCookMenu::openFoodDetail(const CFoodData&, Kind, std::function<void(unsigned)>) {}
