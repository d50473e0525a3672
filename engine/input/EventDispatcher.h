#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Node;

// One finger (or the mouse), in design units of the screen, y up.
struct Touch {
    int id = 0;
    glm::vec2 startLocation{0, 0};
    glm::vec2 previousLocation{0, 0};
    glm::vec2 location{0, 0};
    glm::vec2 delta() const { return location - previousLocation; }
};

// Where the host saw one finger of an event.
struct TouchPoint {
    int id = 0;
    glm::vec2 location{0, 0};
};

// Key codes as the host reports them; the back key (Escape on a desktop) is 6.
enum class KeyCode : int { Unknown = 0, Back = 6 };

// A turn of the mouse wheel over a point: positive steps turn away from the user (scroll up, zoom in).
struct WheelEvent {
    glm::vec2 location{0, 0};
    float steps = 0;
};

// A listener belongs to one node; it hears events while that node runs and is not paused, visible or not.
class EventListener : public Object {
public:
    bool init() { return true; }
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    Node* node() const { return mNode; }

private:
    friend class EventDispatcher;
    Node* mNode = nullptr;
    bool mEnabled = true;
    bool mRemoved = false;
};

// Hears each touch on its own. A touch it claims (began answers true) brings it that touch's moves and end;
// with swallowing on, a claimed touch reaches no listener after it. A cancelled touch comes to `cancelled`,
// or to `ended` when that is not set.
class TouchListener : public EventListener {
public:
    std::function<bool(const Touch&)> began;
    std::function<void(const Touch&)> moved;
    std::function<void(const Touch&)> ended;
    std::function<void(const Touch&)> cancelled;
    bool swallowTouches = false;
};

// Hears every touch that no touch listener swallowed, in every phase: the touches of one event together, so that
// two fingers moving in one event come in one call.
class MultiTouchListener : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch>&)>;
    Callback began, moved, ended, cancelled;
};

class KeyListener : public EventListener {
public:
    std::function<void(KeyCode)> pressed;
    std::function<void(KeyCode)> released;
};

// Hears the mouse wheel; answering true stops it from reaching the listeners after this one.
class WheelListener : public EventListener {
public:
    std::function<bool(const WheelEvent&)> scrolled;
};

// Delivers input to the listeners of the running scene's nodes in reverse drawing order: a child before its
// parent, a later or higher sibling before an earlier or lower one. Listeners added during a dispatch do not hear
// the event under way; a listener may remove itself or its node from inside its callback. Nothing is delivered
// while the director runs a transition, and the touches under way are cancelled when the scene changes.
class EventDispatcher {
public:
    void addListener(EventListener* listener, Node* node);
    void removeListener(EventListener* listener);
    void removeListeners(Node* node);
    void clear();

    // The host's entry points, in design units: one finger, or every finger of one event.
    void touchBegan(int id, glm::vec2 location) { touchesBegan({{id, location}}); }
    void touchMoved(int id, glm::vec2 location) { touchesMoved({{id, location}}); }
    void touchEnded(int id, glm::vec2 location) { touchesEnded({{id, location}}); }
    void touchCancelled(int id, glm::vec2 location) { touchesCancelled({{id, location}}); }
    void touchesBegan(const std::vector<TouchPoint>& touches);
    void touchesMoved(const std::vector<TouchPoint>& touches);
    void touchesEnded(const std::vector<TouchPoint>& touches);
    void touchesCancelled(const std::vector<TouchPoint>& touches);
    void cancelAllTouches();
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    void wheelScrolled(glm::vec2 location, float steps);

    std::size_t activeTouchCount() const { return mTouches.size(); }
    // Hears where each touch begins before any listener does; a focused text field ends its edit there.
    void setTouchBeganObserver(std::function<void(glm::vec2)> observer) { mTouchBeganObserver = std::move(observer); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct ActiveTouch {
        Touch touch;
        std::vector<Ref<TouchListener>> claimedBy;
    };
    // The listeners of the running scene in dispatch order.
    std::vector<Ref<EventListener>> ordered() const;
    void dispatchTouches(Phase phase, const std::vector<TouchPoint>& points);
    // Hands one touch to the touch listeners; the touch as it now stands when none of them swallowed it.
    std::optional<Touch> dispatchToTouchListeners(Phase phase, const TouchPoint& point,
                                                  const std::vector<Ref<EventListener>>& listeners);
    static bool hears(const EventListener& listener);

    std::unordered_map<Node*, std::vector<Ref<EventListener>>> mListeners;
    std::unordered_map<int, ActiveTouch> mTouches;
    std::function<void(glm::vec2)> mTouchBeganObserver;
};

}  // namespace engine
