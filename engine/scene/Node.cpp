/*
 * Nodes form a tree in which a parent holds counted references to its children and a child points
 * back through a plain mParent. Children come and go through insertChild and detachChild, which
 * also bring them into or out of the running state. World transforms, opacity and colour are
 * worked out from the parents on demand, while drawing passes the transform down. Actions,
 * schedules and listeners live in the Director's managers, registered for the node, so the
 * life-cycle methods pause, resume or drop them there.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/Action.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// One counter serves all nodes, so a later call gives a larger number; that decides the order of
// siblings with equal z-orders.
std::uint64_t nextArrival() {
    static std::uint64_t arrivals = 0;
    return ++arrivals;
}

// Determinants below this mean a node scaled to nothing: no point maps into it.
constexpr float kDegenerateDeterminant = 1e-12f;

// A factor of 255 leaves the other value unchanged, and the quotient is cut, not rounded: 128 with
// 128 gives 16384 / 255 = 64.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return std::uint8_t(unsigned(a) * unsigned(b) / 255u); }
}  // namespace

Node::Node() : mArrival(nextArrival()) {}

Node::~Node() {
    // A child that someone else still holds outlives this node and must not point to a freed
    // parent.
    for (auto& child : mChildren) child->mParent = nullptr;
    auto& director = Director::instance();
    director.actionManager().removeAll(this);
    // The callback made in scheduleUpdate captures this node's address, so it has to go before the
    // node does.
    director.scheduler().unscheduleAll(this);
    if (mHasListeners) director.eventDispatcher().removeListeners(this);
}

// Tree

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->mParent || child == this) return;
    // kNoTag keeps the tag the child already had, whereas the overload with a name always
    // overwrites the name.
    if (tag != kNoTag) child->mTag = tag;
    insertChild(child, zOrder);
}

void Node::addChild(Node* child, int zOrder, std::string_view name) {
    if (!child || child->mParent || child == this) return;
    child->mName = name;
    insertChild(child, zOrder);
}

void Node::insertChild(Node* child, int zOrder) {
    mChildren.emplace_back(child);
    child->mParent = this;
    // Needs mParent set already, because this call marks the parent's list unsorted; it also
    // places the child after its equals.
    child->setZOrder(zOrder);
    if (mRunning) {
        child->onEnter();
        // When this node's own transition has not finished, the child gets this call later, from
        // the node's onEnterTransitionDidFinish.
        if (mTransitionFinished) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child && child->mParent == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (auto* child = childByTag(tag)) detachChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Exit hooks may add or remove children, so the loop walks a copy and skips those that have
    // left meanwhile.
    auto children = mChildren;
    for (auto& child : children)
        if (child->mParent == this) detachChild(child, cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (mParent) mParent->removeChild(this, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The erase below may drop the last other reference while the child is still in use.
    Ref<Node> keepAlive(child);
    if (child->mRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    if (child->mParent != this) return;  // an exit hook moved it already
    child->mParent = nullptr;
    // Looked up only after the hooks, since they may have changed or re-sorted the list.
    auto found = std::find_if(mChildren.begin(), mChildren.end(), [&](auto& each) { return each == child; });
    if (found != mChildren.end()) mChildren.erase(found);
}

const std::vector<Ref<Node>>& Node::children() const {
    sortChildren();
    return mChildren;
}

// Sorting waits until the order is needed, so adding many children costs one sort. Arrival settles
// ties because std::sort does not keep equal elements in their order: z-orders 1, 0, 0 with
// arrivals 1, 2, 3 end up as arrivals 2, 3, 1.
void Node::sortChildren() const {
    if (mChildrenSorted) return;
    // Compares z-orders, never subtracts them: the whole int range is in use.
    std::sort(mChildren.begin(), mChildren.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
        if (a->mZOrder != b->mZOrder) return a->mZOrder < b->mZOrder;
        return a->mArrival < b->mArrival;
    });
    mChildrenSorted = true;
}

// Looks at direct children only, in drawing order: of several with the same tag, the one with the
// lowest z-order and then the earliest arrival is found.
Node* Node::childByTag(int tag) const {
    for (auto& child : children())
        if (child->mTag == tag) return child;
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (auto& child : children())
        if (child->mName == name) return child;
    return nullptr;
}

Scene* Node::scene() const {
    for (const Node* node = this; node; node = node->mParent)
        if (auto* found = dynamic_cast<const Scene*>(node)) return const_cast<Scene*>(found);
    return nullptr;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (child && child->mParent == this) child->setZOrder(zOrder);
}

void Node::setZOrder(int zOrder) {
    mZOrder = zOrder;
    // Renewed even when the z-order stays the same: with A and B both at 0, setting A to 0 again
    // draws it after B.
    mArrival = nextArrival();
    if (mParent) mParent->mChildrenSorted = false;
}

// Geometry

void Node::setPosition(glm::vec2 position) {
    mPosition = position;
    onTransformChanged();
}

void Node::setAnchorPoint(glm::vec2 anchor) {
    mAnchor = anchor;
    onTransformChanged();
}

void Node::setContentSize(glm::vec2 size) {
    mContentSize = size;
    onTransformChanged();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    mIgnoreAnchor = ignore;
    onTransformChanged();
}

void Node::setScale(float scaleX, float scaleY) {
    mScale = {scaleX, scaleY};
    onTransformChanged();
}

void Node::setRotation(float degrees) {
    mRotation = degrees;
    onTransformChanged();
}

void Node::setRotationX(float degrees) {
    mRotationX = degrees;
    onTransformChanged();
}

void Node::setRotationY(float degrees) {
    mRotationY = degrees;
    onTransformChanged();
}

Transform Node::nodeToParentTransform() const {
    const float radians = glm::radians(mRotation);
    const float cosine = std::cos(radians), sine = std::sin(radians);
    // A turn about the x or y axis is shown as a flat squeeze: an mRotationY of 60 halves the
    // width, and 180 mirrors it.
    const float scaleX = mScale.x * std::cos(glm::radians(mRotationY));
    const float scaleY = mScale.y * std::cos(glm::radians(mRotationX));
    // Clockwise rotation after scaling, both about the anchor.
    const glm::vec2 axisX{cosine * scaleX, -sine * scaleX};
    const glm::vec2 axisY{sine * scaleY, cosine * scaleY};
    const glm::vec2 anchor = anchorPointInPoints();
    // With mIgnoreAnchor the position places the local origin of the unturned, unscaled node;
    // turning and scaling still happen about the anchor.
    const glm::vec2 placed = mIgnoreAnchor ? mPosition + anchor : mPosition;
    // Chosen so that the anchor lands on `placed`: with anchor (50, 25), placed (200, 100) and a
    // rotation of 90, axisX is (0, -1), axisY is (1, 0) and the translation is (175, 150).
    const glm::vec2 translation = placed - (axisX * anchor.x + axisY * anchor.y);
    return Transform(glm::vec3(axisX, 0), glm::vec3(axisY, 0), glm::vec3(translation, 1));
}

Transform Node::nodeToWorldTransform() const {
    Transform transform = nodeToParentTransform();
    // Parents multiply from the left, so a point passes through its own node's transform first and
    // the root's last.
    for (const Node* node = mParent; node; node = node->mParent) transform = node->nodeToParentTransform() * transform;
    return transform;
}

glm::vec2 Node::convertToWorldSpace(glm::vec2 local) const {
    return glm::vec2(nodeToWorldTransform() * glm::vec3(local, 1));
}

glm::vec2 Node::convertToNodeSpace(glm::vec2 world) const {
    const Transform transform = nodeToWorldTransform();
    const float determinant = transform[0][0] * transform[1][1] - transform[1][0] * transform[0][1];
    // A uniform scale below about a millionth ends up here, and infinity is answered instead of
    // the result of dividing by almost zero.
    if (std::abs(determinant) < kDegenerateDeterminant) {
        constexpr float kNowhere = std::numeric_limits<float>::infinity();
        return {kNowhere, kNowhere};
    }
    return glm::vec2(glm::inverse(transform) * glm::vec3(world, 1));
}

glm::vec2 Node::convertToNodeSpaceAR(glm::vec2 world) const {
    return convertToNodeSpace(world) - anchorPointInPoints();
}

Rect Node::boundingBox() const {
    const Transform transform = nodeToParentTransform();
    // The limits start inverted so that the first corner sets both. All four corners count once
    // the node is turned: 100 by 50 at 90 degrees gives a box of 50 by 100.
    glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (glm::vec2 corner :
         {glm::vec2(0, 0), glm::vec2(mContentSize.x, 0), glm::vec2(0, mContentSize.y), mContentSize}) {
        const glm::vec2 point(transform * glm::vec3(corner, 1));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Node::hitTest(glm::vec2 world) const {
    // Testing in local space follows the turned shape itself, not its bounding box. Visibility
    // plays no part.
    return Rect{0, 0, mContentSize.x, mContentSize.y}.contains(convertToNodeSpace(world));
}

// Appearance

bool Node::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->mParent)
        if (!node->mVisible) return false;
    return true;
}

std::uint8_t Node::displayedOpacity() const {
    // The parent's flag decides, not the node's own, and the recursion ends at the first parent
    // that does not cascade.
    if (mParent && mParent->mCascadeOpacity) return multiply(mOpacity, mParent->displayedOpacity());
    return mOpacity;
}

Color3B Node::displayedColor() const {
    if (mParent && mParent->mCascadeColor) {
        const Color3B inherited = mParent->displayedColor();
        return {multiply(mColor.r, inherited.r), multiply(mColor.g, inherited.g), multiply(mColor.b, inherited.b)};
    }
    return mColor;
}

Color4B Node::displayedColor4B() const {
    const Color3B color = displayedColor();
    return {color.r, color.g, color.b, displayedOpacity()};
}

void Node::visit(Renderer& renderer, const Transform& parentTransform) {
    if (!mVisible || mCovered) return;
    sortChildren();
    const Transform transform = parentTransform * nodeToParentTransform();
    std::size_t index = 0;
    // Children with a negative z-order are drawn behind the node: with -1, 0 and 2 the order is
    // -1, the node itself, 0, 2.
    for (; index < mChildren.size() && mChildren[index]->mZOrder < 0; ++index)
        mChildren[index]->visit(renderer, transform);
    draw(renderer, transform);
    for (; index < mChildren.size(); ++index) mChildren[index]->visit(renderer, transform);
}

// Life cycle

void Node::onEnter() {
    if (mRunning) return;
    mTransitionFinished = false;
    // Children added by this callback do not enter at once, as mRunning is still false; the loop
    // below enters them.
    if (mOnEnter) {
        auto callback = mOnEnter;  // it may replace itself
        callback();
    }
    // Running before the children enter, so that a node added during their onEnter enters too.
    mRunning = true;
    syncPaused();
    auto children = mChildren;
    for (auto& child : children)
        if (child->mParent == this && !child->mRunning) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set before the loop, so a child added by a hook gets its call from insertChild; the check of
    // the child's own flag prevents a second one.
    mTransitionFinished = true;
    auto children = mChildren;
    for (auto& child : children)
        if (child->mParent == this && child->mRunning && !child->mTransitionFinished)
            child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto children = mChildren;
    for (auto& child : children)
        if (child->mParent == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    if (!mRunning) return;
    // The callback still finds the node and its children running.
    if (mOnExit) {
        auto callback = mOnExit;
        callback();
    }
    // Cleared before the children exit, so that a child added by one of their hooks does not enter
    // a node that is leaving.
    mRunning = false;
    mTransitionFinished = false;
    syncPaused();
    auto children = mChildren;
    for (auto& child : children)
        if (child->mParent == this && child->mRunning) child->onExit();
}

// Listeners are left in place; they go with removeAllListeners or the destructor.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    auto children = mChildren;
    for (auto& child : children)
        if (child->mParent == this) child->cleanup();
}

// Repeated after a schedule is added as well as after a change of state, so that what is scheduled
// on an inactive node waits until the node is active.
void Node::syncPaused() {
    auto& director = Director::instance();
    if (isActive()) {
        director.scheduler().resumeTarget(this);
        director.actionManager().resumeTarget(this);
    } else {
        director.scheduler().pauseTarget(this);
        director.actionManager().pauseTarget(this);
    }
}

void Node::pause() {
    // Holds back only this node's own actions and schedules; its children carry on.
    mPaused = true;
    syncPaused();
}

void Node::resume() {
    mPaused = false;
    syncPaused();
}

// Actions

Action* Node::runAction(Action* action) {
    Director::instance().actionManager().add(action, this, !isActive());
    return action;
}

void Node::stopAction(Action* action) { Director::instance().actionManager().remove(action); }
void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeByTag(tag, this); }
void Node::stopAllActions() { Director::instance().actionManager().removeAll(this); }
Action* Node::actionByTag(int tag) const { return Director::instance().actionManager().byTag(tag, this); }
std::size_t Node::runningActionCount() const { return Director::instance().actionManager().count(this); }

// Schedules

void Node::schedule(ScheduleCallback callback, std::string_view key, float interval, unsigned repeat, float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, this);
    syncPaused();
}

void Node::scheduleOnce(ScheduleCallback callback, std::string_view key, float delay) {
    // No interval and no repeats: the callback runs a single time, after the delay.
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(std::string_view key) { Director::instance().scheduler().unschedule(this, key); }

bool Node::isScheduled(std::string_view key) const { return Director::instance().scheduler().isScheduled(this, key); }

void Node::scheduleUpdate(int priority) {
    Director::instance().scheduler().scheduleUpdate(
        this, priority, [this](float dt) { update(dt); }, this);
    syncPaused();
}

void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAll(this);
    syncPaused();
}

// Listeners

void Node::addListener(EventListener* listener) {
    if (!listener) return;
    Director::instance().eventDispatcher().addListener(listener, this);
    // Lets nodes that never had a listener skip the dispatcher when they are destroyed.
    mHasListeners = true;
}

void Node::removeListener(EventListener* listener) { Director::instance().eventDispatcher().removeListener(listener); }

void Node::removeAllListeners() {
    if (mHasListeners) Director::instance().eventDispatcher().removeListeners(this);
}

}  // namespace engine
