#pragma once

// Frames are defined with the frame cache that reads them from atlases.
#include "engine/render/SpriteFrame.h"
