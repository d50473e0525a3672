#pragma once

namespace engine {
class Scene;
}

namespace host {

// Stands in for the splash scene until the game installs its own first scene: the title on a plain
// background, so that the program can be started and closed. Temporary.
engine::Scene* createTemporaryFirstScene();

}  // namespace host
