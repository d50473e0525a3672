#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {
class Sprite;
class Scale9Sprite;
}  // namespace engine

// Swapping pictures by frame name and taking the screenshot of the share buttons.

// Shows the frame of that name (one the loaded atlases hold) on the sprite.
void changeTextureFrame(engine::Sprite* sprite, const std::string& frameName);
// The same for a nine-slice sprite, sliced by default, keeping its size.
void changeScale9TextureFrame(engine::Scale9Sprite* nineSliceSprite, const std::string& frameName);

// The names of an animation's frames, "...%03u.png" counted from 0 up to the first name that the loaded
// atlases do not hold.
std::vector<std::string> loadedFrameNames(const std::string& prefix);
// The frames "STEMfrom.png" up to "STEM(to - 1).png" that the loaded atlases hold, in order.
std::vector<engine::Ref<engine::SpriteFrame>> numberedFrames(const std::string& stem, unsigned from, unsigned to);

inline constexpr const char* kScreenShotFileName = "screenshot.jpg";
// Writes the next drawn frame as a JPEG in the writable folder and then calls back with success and path.
void saveScreenShot(std::function<void(bool succeeded, const std::string& path)> callback);
