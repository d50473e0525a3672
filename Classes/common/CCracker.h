#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}  // namespace engine

// The party cracker of a celebration window, on a sprite that holds its first frame: it fades in, pops with a bang
// after its fourth frame, plays the rest and fades out; `then` follows, when given.
void playCracker(engine::Sprite& cracker, const std::string& frameStem, const engine::Ref<engine::Action>& then = {});
