#pragma once

#include <memory>

#include "tools/drive/Driver.h"

namespace drive {

// The game as the driver plays it: the real application object on the real scenes.
std::unique_ptr<Game> makeGame();

}  // namespace drive
