/*
 * Keeps one replaceable factory for the home scene, so the story can open it without including it.
 */
#include "Classes/scenes/story/CStoryHandover.h"

namespace StoryHandover {
namespace {
// Built on first use, so registration works even during static initialisation.
SceneFactory& homeFactory() {
    static SceneFactory factory;
    return factory;
}
}  // namespace

void setHomeSceneFactory(SceneFactory factory) { homeFactory() = std::move(factory); }

// An empty function counts as none registered.
engine::Scene* createHomeScene() { return homeFactory() ? homeFactory()() : nullptr; }
}  // namespace StoryHandover
