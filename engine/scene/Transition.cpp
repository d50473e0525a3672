/*
 * Runs two scenes through one change-over: entering starts the incoming scene, each update adds to
 * the elapsed time, and finish hands the incoming scene to the Director. Drawing follows the
 * progress, which is elapsed time over duration. The outgoing scene has to be set before onEnter,
 * which tells it that its exit has begun. The fade adds a coloured cover and can hold the clock
 * just short of the midpoint.
 */
#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

bool Transition::init(Scene* incoming, float duration) {
    if (!incoming || !Scene::init()) return false;
    mIncoming = incoming;
    mDuration = std::max(duration, 0.0f);
    return true;
}

// A duration of 0 counts as complete, which also avoids dividing by it.
float Transition::progress() const { return mDuration > 0 ? std::min(mElapsed / mDuration, 1.0f) : 1.0f; }

void Transition::setOutgoing(Scene* outgoing, bool cleanupOutgoing) {
    mOutgoing = outgoing;
    mCleanupOutgoing = cleanupOutgoing;
}

void Transition::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    if (mOutgoing) mOutgoing->onExitTransitionDidStart();
    mIncoming->onEnter();
}

void Transition::update(float dt) {
    mElapsed += dt;
    if (mElapsed >= mDuration) finish();
}

void Transition::finish() {
    // finishTransition may drop the last other reference to this object, whose members are still
    // used after that call.
    Ref<Transition> keepAlive(this);
    Ref<Scene> outgoing = std::move(mOutgoing);
    Ref<Scene> incoming = mIncoming;
    if (outgoing) {
        outgoing->onExit();
        if (mCleanupOutgoing) outgoing->cleanup();
    }
    // Named with Scene:: because the overrides would also stop and clean up the incoming scene,
    // which must keep running.
    Scene::onExit();
    Scene::cleanup();
    Director::instance().finishTransition(this, incoming);
    mIncoming.reset();
    incoming->onEnterTransitionDidFinish();
}

// Only reached when the director is shut down in the middle of a transition.
void Transition::onExit() {
    Scene::onExit();
    if (mOutgoing) mOutgoing->onExit();
    if (mIncoming) mIncoming->onExit();
}

void Transition::cleanup() {
    Scene::cleanup();
    if (mOutgoing && mCleanupOutgoing) mOutgoing->cleanup();
    if (mIncoming) mIncoming->cleanup();
}

void Transition::visitScene(Scene* scene, Renderer& renderer) {
    if (scene) scene->visit(renderer, Transform(1));
}

bool FadeTransition::init(Scene* incoming, float duration, Color3B color) {
    mColor = color;
    return Transition::init(incoming, duration);
}

namespace {
bool gWaitForPictures = false;
}  // namespace

void FadeTransition::waitForPictures(bool wait) { gWaitForPictures = wait; }

namespace {
// Asks for the pictures of every sprite below the node, so that those that load as they are first drawn start
// decoding now.
void askForPictures(const Node& node) {
    if (auto* sprite = dynamic_cast<const Sprite*>(&node)) sprite->texture();
    for (const auto& child : node.children()) askForPictures(*child);
}
}  // namespace

void FadeTransition::update(float dt) {
    const float half = duration() / 2;
    if (gWaitForPictures && elapsed() == 0) askForPictures(*incoming());
    // With a duration of 0.2, a step of 0.02 from 0.09 would pass the half at 0.1, so the time is
    // held just below it. The next such step meets the same test again, until loading() is false.
    if (gWaitForPictures && elapsed() < half && elapsed() + dt >= half && TextureCache::instance().loading()) {
        setElapsed(std::nextafter(half, 0.0f));
        return;
    }
    Transition::update(dt);
}

void FadeTransition::visit(Renderer& renderer, const Transform& parentTransform) {
    constexpr float kOpaque = 255;
    const float t = progress();
    const bool firstHalf = t < 0.5f;
    visitScene(firstHalf ? outgoing() : incoming(), renderer);
    // At t = 0.25 and t = 0.75 the cover is 0.5, an alpha of 128; at t = 0.5 it is full, which
    // hides the change of scene.
    const float cover = firstHalf ? t * 2 : (1 - t) * 2;
    const Color4B color{mColor.r, mColor.g, mColor.b,
                        std::uint8_t(std::lround(std::clamp(cover, 0.0f, 1.0f) * kOpaque))};
    const glm::vec2 size = Director::instance().designSize();
    const Vertex quad[4] = {
        {{0, 0}, {0, 1}, color}, {{size.x, 0}, {1, 1}, color}, {{0, size.y}, {0, 0}, color}, {size, {1, 0}, color}};
    renderer.drawQuads(nullptr, quad, 1);
}

FadeTransition* fade(Scene* incoming, float seconds, Color3B color) {
    return create<FadeTransition>(incoming, seconds, color);
}

}  // namespace engine
