#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Where the story hands the player over when a chapter sends them home: the home square, which registers its
// factory here. Without one the chapter's scene stays on screen, its stage cleared.
namespace StoryHandover {
using SceneFactory = std::function<engine::Scene*()>;
void setHomeSceneFactory(SceneFactory factory);
// A new home scene, or null while none is registered.
engine::Scene* createHomeScene();
}  // namespace StoryHandover
