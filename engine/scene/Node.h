#pragma once

#include <glm/glm.hpp>

#include <climits>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Action;
class EventListener;
class Scene;
class SpriteFrame;

// Tags of nodes and actions: 0 is a real tag, so "no tag" is another value.
constexpr int kNoTag = INT_MIN;

// Repeat count of a schedule that never stops. A schedule with repeat count n runs n + 1 times.
constexpr unsigned kRepeatForever = UINT_MAX;

// A 2D affine transform in homogeneous form: columns x, y and translation.
using Transform = glm::mat3;

// An element of the scene graph. The parent owns its children; a child sorts by z-order, then by order of
// arrival (adding it, or setting its z-order again, makes it the newest). Children with negative z are drawn
// before the node's own picture, the rest after it.
//
// Positions are in the parent's space, y up. The anchor is a fraction of the content size; the node rotates
// (clockwise, in degrees) and scales about it, and is placed by it unless it ignores the anchor for positioning,
// in which case the position is its bottom-left corner.
//
// A node is running while it is in the running scene. Actions and schedules started on a node that is not
// running wait until it enters; a node that leaves stops running them until it enters again, and removal with
// clean-up ends them.
class Node : public Object {
public:
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // Tree. A node that already has a parent is not added again.
    void addChild(Node* child, int zOrder = 0, int tag = kNoTag);
    void addChild(Node* child, int zOrder, std::string_view name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* parent() const { return mParent; }
    // In drawing order (the order is settled first).
    const std::vector<Ref<Node>>& children() const;
    std::size_t childCount() const { return mChildren.size(); }
    // Direct children only; the first in drawing order.
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    template <class T>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(childByTag(tag));
    }
    // The scene this node is in, or null.
    Scene* scene() const;

    void reorderChild(Node* child, int zOrder);
    // Setting the same z-order again counts as a new arrival, in front of equal siblings.
    void setZOrder(int zOrder);
    int zOrder() const { return mZOrder; }
    void setTag(int tag) { mTag = tag; }
    int tag() const { return mTag; }
    void setName(std::string_view name) { mName = name; }
    const std::string& name() const { return mName; }

    // Geometry
    void setPosition(glm::vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    void setPositionX(float x) { setPosition({x, mPosition.y}); }
    void setPositionY(float y) { setPosition({mPosition.x, y}); }
    glm::vec2 position() const { return mPosition; }
    float x() const { return mPosition.x; }
    float y() const { return mPosition.y; }
    void setAnchorPoint(glm::vec2 anchor);
    glm::vec2 anchorPoint() const { return mAnchor; }
    glm::vec2 anchorPointInPoints() const { return mAnchor * mContentSize; }
    virtual void setContentSize(glm::vec2 size);
    glm::vec2 contentSize() const { return mContentSize; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool ignoresAnchorPointForPosition() const { return mIgnoreAnchor; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, mScale.y); }
    void setScaleY(float scaleY) { setScale(mScale.x, scaleY); }
    float scale() const { return mScale.x; }
    float scaleX() const { return mScale.x; }
    float scaleY() const { return mScale.y; }
    void setRotation(float degrees);
    float rotation() const { return mRotation; }
    // Turning about the horizontal (x) or vertical (y) axis, shown by scaling y or x by the cosine.
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    float rotationX() const { return mRotationX; }
    float rotationY() const { return mRotationY; }

    // From this node's space to the parent's, and to the screen's.
    Transform nodeToParentTransform() const;
    Transform nodeToWorldTransform() const;
    glm::vec2 convertToWorldSpace(glm::vec2 local) const;
    // From the screen into this node's space (origin at its bottom-left corner). A node that is scaled to
    // zero, or whose ancestor is, answers a point outside every rectangle instead of dividing by zero.
    glm::vec2 convertToNodeSpace(glm::vec2 world) const;
    // The same with the origin at the anchor.
    glm::vec2 convertToNodeSpaceAR(glm::vec2 world) const;
    // The content rectangle in the parent's space, with the current scale and rotation.
    Rect boundingBox() const;
    // Whether a point of the screen falls on the content rectangle (never for a node scaled to zero).
    bool hitTest(glm::vec2 world) const;

    // Appearance. Opacity and colour reach the children only where cascading is switched on (off by default).
    virtual void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }
    // Left out of drawing while something opaque lies over it, whatever it shows otherwise: what the game made
    // visible stays so, and touches are not affected.
    void setCovered(bool covered) { mCovered = covered; }
    bool isCovered() const { return mCovered; }
    // Visible together with every ancestor (what a button asks before it takes a touch).
    bool isVisibleInTree() const;
    virtual void setOpacity(std::uint8_t opacity) { mOpacity = opacity; }
    std::uint8_t opacity() const { return mOpacity; }
    virtual void setColor(Color3B color) { mColor = color; }
    Color3B color() const { return mColor; }
    // After the cascade from the ancestors that pass theirs on.
    std::uint8_t displayedOpacity() const;
    Color3B displayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { mCascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return mCascadeOpacity; }
    void setCascadeColorEnabled(bool enabled) { mCascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return mCascadeColor; }
    // The displayed colour and opacity as a vertex colour.
    Color4B displayedColor4B() const;

    // Drawing: visit settles the child order, skips invisible subtrees and calls draw with this node's
    // transform to the screen.
    virtual void visit(Renderer& renderer, const Transform& parentTransform);
    virtual void draw(Renderer& renderer, const Transform& transform) {}

    // Frame animations show their frames through this; sprites answer it, other nodes ignore it.
    virtual void setDisplayFrame(SpriteFrame* frame) {}
    virtual SpriteFrame* displayFrame() const { return nullptr; }

    // Life cycle hooks; overrides call the base first. Entering a running parent calls onEnter and, once the
    // scene's entering transition has finished, onEnterTransitionDidFinish on the whole subtree.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Ends the actions and schedules of the subtree (removal with clean-up does it).
    virtual void cleanup();
    bool isRunning() const { return mRunning; }
    // One callback run at the start of every entry; setting it again replaces it.
    void setOnEnterCallback(std::function<void()> callback) { mOnEnter = std::move(callback); }
    void setOnExitCallback(std::function<void()> callback) { mOnExit = std::move(callback); }

    // Actions. An action never runs inside the call that starts it: its first step is in the next frame.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    bool isActionTagRunning(int tag) const { return actionByTag(tag) != nullptr; }
    std::size_t runningActionCount() const;

    // Schedules. The callback gets the interval as its dt when the interval is above 0, else the frame's dt.
    // Scheduling a key that runs only changes its interval.
    using ScheduleCallback = std::function<void(float dt)>;
    void schedule(ScheduleCallback callback, std::string_view key, float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(ScheduleCallback callback, std::string_view key, float delay);
    void unschedule(std::string_view key);
    bool isScheduled(std::string_view key) const;
    // Calls update(dt) every frame; lower priorities run first, all after the actions of the frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    // Ends every schedule of this node, its per-frame update included.
    void unscheduleAllCallbacks();
    virtual void update(float dt) {}

    // Pausing stops this node's own actions, schedules and listeners, not its children's.
    void pause();
    void resume();
    bool isPaused() const { return mPaused; }

    // Input listeners that belong to this node: ordered by its place in the drawing, fired while it runs,
    // whether visible or not, and removed when it is destroyed.
    void addListener(EventListener* listener);
    void removeListener(EventListener* listener);
    void removeAllListeners();

protected:
    // Called when the geometry changes; sprites use it to rebuild their quads.
    virtual void onTransformChanged() {}

private:
    friend class Director;
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);
    void sortChildren() const;
    void syncPaused();
    bool isActive() const { return mRunning && !mPaused; }

    Node* mParent = nullptr;
    mutable std::vector<Ref<Node>> mChildren;
    mutable bool mChildrenSorted = true;
    int mZOrder = 0;
    std::uint64_t mArrival = 0;
    int mTag = kNoTag;
    std::string mName;

    glm::vec2 mPosition{0, 0};
    glm::vec2 mAnchor{0, 0};
    glm::vec2 mContentSize{0, 0};
    glm::vec2 mScale{1, 1};
    float mRotation = 0;
    float mRotationX = 0;
    float mRotationY = 0;
    bool mIgnoreAnchor = false;

    bool mVisible = true;
    bool mCovered = false;
    std::uint8_t mOpacity = 255;
    Color3B mColor;
    bool mCascadeOpacity = false;
    bool mCascadeColor = false;

    bool mRunning = false;
    bool mTransitionFinished = false;
    bool mPaused = false;
    bool mHasListeners = false;
    std::function<void()> mOnEnter;
    std::function<void()> mOnExit;
};

}  // namespace engine
