/*
 * Keeps listeners per node and delivers touches, keys and wheel turns to them, front-most node
 * first. A touch passes through the touch listeners one by one, and the touches of an event left
 * unswallowed go on together to the multi-touch listeners. mTouches carries a touch from its
 * beginning to its end or cancellation, along with the listeners that claimed it. Callbacks may
 * change listeners or remove nodes, so dispatch works on its own lists of references and holds the
 * node while a callback runs.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

// A listener sits on one node at a time: adding one that still has a node does nothing, so it must
// be removed before it can move. Clearing mRemoved lets a removed listener be used again.
void EventDispatcher::addListener(EventListener* listener, Node* node) {
    if (!listener || !node || listener->mNode) return;
    listener->mNode = node;
    listener->mRemoved = false;
    mListeners[node].emplace_back(listener);
}

void EventDispatcher::removeListener(EventListener* listener) {
    if (!listener || !listener->mNode) return;
    auto found = mListeners.find(listener->mNode);
    // Marked before the erase below, which may drop the last reference. A dispatch under way can
    // still hold the listener in its own list, and the mark makes hears() turn it down there.
    listener->mRemoved = true;
    listener->mNode = nullptr;
    if (found == mListeners.end()) return;
    std::erase_if(found->second, [&](auto& each) { return each == listener; });
    if (found->second.empty()) mListeners.erase(found);
}

void EventDispatcher::removeListeners(Node* node) {
    auto found = mListeners.find(node);
    if (found == mListeners.end()) return;
    auto listeners = std::move(found->second);
    mListeners.erase(found);
    for (auto& listener : listeners) {
        listener->mRemoved = true;
        listener->mNode = nullptr;
    }
}

void EventDispatcher::clear() {
    for (auto& [node, listeners] : mListeners)
        for (auto& listener : listeners) {
            listener->mRemoved = true;
            listener->mNode = nullptr;
        }
    mListeners.clear();
    // Touches under way are forgotten without a cancelled callback, unlike in cancelAllTouches().
    mTouches.clear();
}

// Tested just before a callback and not while the list is made, since an earlier callback of the
// same event may have removed or disabled the listener, or paused its node.
bool EventDispatcher::hears(const EventListener& listener) {
    return !listener.mRemoved && listener.mEnabled && listener.mNode && listener.mNode->isRunning() &&
           !listener.mNode->isPaused();
}

std::vector<Ref<EventListener>> EventDispatcher::ordered() const {
    std::vector<Ref<EventListener>> drawOrder;
    auto* root = Director::instance().runningScene();
    if (!root || mListeners.empty()) return drawOrder;
    // Walks the whole tree, hidden parts included, in the order it is drawn; each node's own listeners are
    // listed last-added first so that, reversed, they keep the order they were added in.
    auto collect = [&](auto& self, Node* node) -> void {
        const auto& children = node->children();
        // Relies on children being sorted by z, as the first loop stops at the first z of 0 or
        // more. With L1 and L2 on a node and one listener each on its children A (z -1), B (0) and
        // C (1), the list is A, L2, L1, B, C, and reversed C, B, L1, L2, A.
        std::size_t index = 0;
        for (; index < children.size() && children[index]->zOrder() < 0; ++index) self(self, children[index]);
        if (auto found = mListeners.find(node); found != mListeners.end())
            drawOrder.insert(drawOrder.end(), found->second.rbegin(), found->second.rend());
        for (; index < children.size(); ++index) self(self, children[index]);
    };
    collect(collect, root);
    std::reverse(drawOrder.begin(), drawOrder.end());
    return drawOrder;
}

std::optional<Touch> EventDispatcher::dispatchToTouchListeners(Phase phase, const TouchPoint& point,
                                                               const std::vector<Ref<EventListener>>& listeners) {
    if (phase == Phase::Began) {
        // Kept in a local until the loop ends, so callbacks that change mTouches cannot disturb
        // it.
        ActiveTouch active{Touch{point.id, point.location, point.location, point.location}, {}};
        bool swallowed = false;
        for (auto& listener : listeners) {
            auto* touchListener = dynamic_cast<TouchListener*>(listener.get());
            if (!touchListener || !touchListener->began || !hears(*touchListener)) continue;
            Ref<Node> keepAlive(touchListener->node());
            if (!touchListener->began(active.touch)) continue;
            active.claimedBy.emplace_back(touchListener);
            if (touchListener->swallowTouches) {
                swallowed = true;
                break;
            }
        }
        const Touch touch = active.touch;
        // Stored even when nobody claimed it: a later move or end of an unknown id is dropped
        // before it can reach the multi-touch listeners. An old entry with the same id is
        // replaced.
        mTouches[point.id] = std::move(active);
        if (swallowed) return std::nullopt;
        return touch;
    }

    auto found = mTouches.find(point.id);
    if (found == mTouches.end()) return std::nullopt;
    Touch& touch = found->second.touch;
    // A touch that began at (10, 10) and moves to (15, 10) gets previousLocation (10, 10) and a
    // delta of (5, 0).
    touch.previousLocation = touch.location;
    touch.location = point.location;
    const Touch current = touch;
    // The touch and its claimants are copied, and a finished touch erased, before the callbacks
    // run, because a callback may change mTouches and leave `found` dangling.
    const auto claimedBy = found->second.claimedBy;
    if (phase == Phase::Ended || phase == Phase::Cancelled) mTouches.erase(found);

    for (auto& listener : claimedBy) {
        if (!hears(*listener)) continue;
        Ref<Node> keepAlive(listener->node());
        auto& callback = phase == Phase::Moved                              ? listener->moved
                         : phase == Phase::Cancelled && listener->cancelled ? listener->cancelled
                                                                            : listener->ended;
        if (callback) callback(current);
        if (listener->swallowTouches) return std::nullopt;
    }
    return current;
}

void EventDispatcher::dispatchTouches(Phase phase, const std::vector<TouchPoint>& points) {
    // A touch that begins is offered to the listeners there were when it began; later phases go first to the
    // listeners that claimed it, and the walk of the tree is made only when none of them swallowed it.
    std::vector<Ref<EventListener>> listeners;
    if (phase == Phase::Began) listeners = ordered();
    std::vector<Touch> unswallowed;
    for (const TouchPoint& point : points)
        if (auto touch = dispatchToTouchListeners(phase, point, listeners)) unswallowed.push_back(*touch);
    if (unswallowed.empty()) return;
    if (phase != Phase::Began) listeners = ordered();
    for (auto& listener : listeners) {
        auto* multi = dynamic_cast<MultiTouchListener*>(listener.get());
        if (!multi || !hears(*multi)) continue;
        auto& callback = phase == Phase::Began                           ? multi->began
                         : phase == Phase::Moved                         ? multi->moved
                         : phase == Phase::Cancelled && multi->cancelled ? multi->cancelled
                                                                         : multi->ended;
        if (!callback) continue;
        Ref<Node> keepAlive(multi->node());
        callback(unswallowed);
    }
}

void EventDispatcher::touchesBegan(const std::vector<TouchPoint>& touches) {
    if (Director::instance().isInTransition()) return;
    if (mTouchBeganObserver)
        for (const TouchPoint& touch : touches) mTouchBeganObserver(touch.location);
    dispatchTouches(Phase::Began, touches);
}

void EventDispatcher::touchesMoved(const std::vector<TouchPoint>& touches) {
    if (!Director::instance().isInTransition()) dispatchTouches(Phase::Moved, touches);
}

void EventDispatcher::touchesEnded(const std::vector<TouchPoint>& touches) {
    if (!Director::instance().isInTransition()) dispatchTouches(Phase::Ended, touches);
}

// Has no transition check, unlike the other phases, so touches under way can still be closed while
// a transition runs.
void EventDispatcher::touchesCancelled(const std::vector<TouchPoint>& touches) {
    dispatchTouches(Phase::Cancelled, touches);
}

void EventDispatcher::cancelAllTouches() {
    // Works from a copy, since each cancellation erases its entry from mTouches. Passing the last
    // known location makes the delta zero.
    std::vector<std::pair<int, glm::vec2>> active;
    for (auto& [id, each] : mTouches) active.emplace_back(id, each.touch.location);
    for (auto& [id, location] : active) touchCancelled(id, location);
}

void EventDispatcher::keyPressed(KeyCode key) {
    if (Director::instance().isInTransition()) return;
    // A key cannot be swallowed, so the walk goes on after a callback. The list from ordered()
    // lives through the loop and keeps removed listeners alive.
    for (auto& listener : ordered()) {
        auto* keys = dynamic_cast<KeyListener*>(listener.get());
        if (!keys || !keys->pressed || !hears(*keys)) continue;
        Ref<Node> keepAlive(keys->node());
        keys->pressed(key);
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (Director::instance().isInTransition()) return;
    for (auto& listener : ordered()) {
        auto* keys = dynamic_cast<KeyListener*>(listener.get());
        if (!keys || !keys->released || !hears(*keys)) continue;
        Ref<Node> keepAlive(keys->node());
        keys->released(key);
    }
}

void EventDispatcher::wheelScrolled(glm::vec2 location, float steps) {
    if (Director::instance().isInTransition()) return;
    const WheelEvent event{location, steps};
    for (auto& listener : ordered()) {
        auto* wheel = dynamic_cast<WheelListener*>(listener.get());
        if (!wheel || !wheel->scrolled || !hears(*wheel)) continue;
        Ref<Node> keepAlive(wheel->node());
        if (wheel->scrolled(event)) return;
    }
}

}  // namespace engine
