#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "tools/drive/Driver.h"

namespace drive {

// The game as the driver plays it: the real application object on the real scenes.
std::unique_ptr<Game> makeGame();

// A class's name as its source spells it ("CShopScene").
std::string className(const std::type_info& type);

}  // namespace drive
