/*
 * Scrolls a container node whose position is itself the content offset, so no second copy has to
 * be kept in step. Drags, flick glides, timed animations and the wheel all move it through
 * moveContainer(), which tells the subclass and then the delegate. One finger is tracked at a
 * time, by mTouchId. Its release either starts a glide or calls relocate(), which brings content
 * outside the bounds back in. Glide and animation are scheduled under separate keys, and a new
 * touch stops both.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/ui/Widget.h"

namespace engine {

namespace {
constexpr const char* kGlideKey = "scrollGlide";
constexpr const char* kAnimationKey = "scrollAnimation";
// Per 1/60 s: how much of its speed a flick keeps, and below which speed it stops.
constexpr float kGlideKeep = 0.95f;
constexpr float kGlideStop = 0.5f;
constexpr float kFramesPerSecond = 60;
// Past an end, a drag moves the content this fraction of the finger's way.
constexpr float kBounceResistance = 0.5f;
}  // namespace

ScrollView::ScrollView() = default;

bool ScrollView::init() { return init({0, 0}); }

bool ScrollView::init(glm::vec2 viewSize, Node* container) {
    Node::setContentSize(viewSize);
    // From here on mContainer is never null, which the offset and size methods rely on.
    // setContainer() ignores null for the same reason.
    setContainer(container ? container : create<Node>());

    mTouchListener = create<TouchListener>();
    // A second finger is refused while one is tracked: with mTouchId 0, a touch of id 1 gets
    // false.
    mTouchListener->began = [this](const Touch& touch) {
        // A touch of the same id beginning again means the one tracked has ended unheard.
        if (!mTouchEnabled || (mTouchId >= 0 && mTouchId != touch.id) || !isRunning() || !isVisibleInTree() ||
            !viewContains(touch.location) || !isInsideClipping(*this, touch.location))
            return false;
        return touchBegan(touch);
    };
    mTouchListener->moved = [this](const Touch& touch) {
        if (touch.id == mTouchId) touchMoved(touch);
    };
    mTouchListener->ended = [this](const Touch& touch) {
        if (touch.id == mTouchId) touchEnded(touch);
    };
    mTouchListener->cancelled = [this](const Touch& touch) {
        if (touch.id == mTouchId) touchCancelled(touch);
    };
    addListener(mTouchListener);

    mWheelListener = create<WheelListener>();
    mWheelListener->scrolled = [this](const WheelEvent& event) {
        if (!mTouchEnabled || !isRunning() || !isVisibleInTree() || !viewContains(event.location)) return false;
        // With direction Both the wheel scrolls vertically. One step takes y from -100 to -160,
        // before clamping.
        glm::vec2 offset = contentOffset();
        if (mDirection == ScrollDirection::Horizontal)
            offset.x += event.steps * kWheelStep;
        else
            offset.y -= event.steps * kWheelStep;
        stopAnimatedScroll();
        moveContainer(clampedOffset(offset));
        return true;
    };
    addListener(mWheelListener);
    return true;
}

// Changes the bounds but leaves the offset where it is, even if it now lies outside them.
void ScrollView::setViewSize(glm::vec2 size) { Node::setContentSize(size); }

void ScrollView::setContainer(Node* container) {
    if (!container) return;
    if (mContainer) mContainer->removeFromParent();
    mContainer = container;
    // The offset arithmetic takes the position as the container's bottom-left corner, so the
    // anchor has to be there. The new container starts at offset 0 without a call to the delegate.
    container->setAnchorPoint({0, 0});
    container->setPosition({0, 0});
    addChild(container);
}

void ScrollView::setContainerSize(glm::vec2 size) { mContainer->setContentSize(size); }

glm::vec2 ScrollView::containerSize() const { return mContainer->contentSize(); }

glm::vec2 ScrollView::contentOffset() const { return mContainer->position(); }

glm::vec2 ScrollView::minContainerOffset() const {
    // Scaling counts: a view 200 high onto a container 500 high at scale 2 gives a minimum y of
    // -800.
    const glm::vec2 scaled = containerSize() * glm::vec2(mContainer->scaleX(), mContainer->scaleY());
    return viewSize() - scaled;
}

glm::vec2 ScrollView::clampedOffset(glm::vec2 offset) const {
    // The minimum can exceed the maximum, which std::clamp does not allow. For a view of 200 and
    // content of 100 on both axes, low is 100 and high is 0: x becomes 0 and y becomes 100.
    const glm::vec2 low = minContainerOffset(), high = maxContainerOffset();
    // Content shorter than the view keeps to the top (the minimum wins on y) and to the left (0 wins on x).
    return {std::min(std::max(offset.x, low.x), high.x), std::max(std::min(offset.y, high.y), low.y)};
}

void ScrollView::setContentOffset(glm::vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kSettleSeconds);
        return;
    }
    stopAnimatedScroll();
    moveContainer(clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(glm::vec2 offset, float seconds) {
    stopAnimatedScroll();
    // A glide left running would move the container against the animation.
    unschedule(kGlideKey);
    mAnimating = true;
    mAnimationFrom = contentOffset();
    // Clamped once, at the start: resizing the container during the animation does not change the
    // target.
    mAnimationTo = clampedOffset(offset);
    mAnimationTime = 0;
    mAnimationDuration = std::max(seconds, 0.0f);
    schedule(
        [this](float dt) {
            mAnimationTime += dt;
            // A duration of zero or less would divide by zero, so it counts as finished and the
            // container lands on the first tick, not within the call.
            const float progress = mAnimationDuration > 0 ? std::min(mAnimationTime / mAnimationDuration, 1.0f) : 1.0f;
            const bool done = progress >= 1;
            if (done) {
                // Cleared before the move below, because the delegate may start a new animation
                // from there under the same key, and unscheduling afterwards would cancel it.
                mAnimating = false;
                unschedule(kAnimationKey);
            }
            moveContainer(mAnimationFrom + (mAnimationTo - mAnimationFrom) * progress);
        },
        kAnimationKey);
}

// Leaves the container where the animation had brought it. A glide has its own key and is not
// touched here.
void ScrollView::stopAnimatedScroll() {
    if (!mAnimating) return;
    mAnimating = false;
    unschedule(kAnimationKey);
}

void ScrollView::moveContainer(glm::vec2 offset) {
    // The delegate may release the view during the call. The offset is not clamped here, since a
    // bouncing drag goes past the ends on purpose.
    Ref<ScrollView> keepAlive(this);
    mContainer->setPosition(offset);
    offsetChanged();
    if (mDelegate) mDelegate->scrollViewDidScroll(*this);
}

void ScrollView::setTouchEnabled(bool enabled) {
    mTouchEnabled = enabled;
    if (!enabled) {
        // Forgets the tracked finger, so the rest of its moves and its release are ignored.
        mTouchId = -1;
        mDragging = false;
    }
}

Rect ScrollView::viewRect(const Transform& transform) const {
    const glm::vec2 size = viewSize();
    // Under rotation a different corner may be the outermost on each side, so all four are
    // measured. A 100 by 100 view turned by 45 degrees gives a box about 141 wide.
    glm::vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(size.x, 0), glm::vec2(0, size.y), size}) {
        const glm::vec2 point(transform * glm::vec3(corner, 1));
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect ScrollView::viewRectOnScreen() const { return viewRect(nodeToWorldTransform()); }

bool ScrollView::viewContains(glm::vec2 world) const { return hitTest(world); }

void ScrollView::visit(Renderer& renderer, const Transform& parentTransform) {
    if (!isVisible() || isCovered() || !mClipping) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The clip follows the transform of this very frame, so it holds while an ancestor moves or scales.
    renderer.pushClipRect(viewRect(parentTransform * nodeToParentTransform()));
    Node::visit(renderer, parentTransform);
    // Pairs with the push above; without it, whatever is drawn next would be clipped to this view
    // as well.
    renderer.popClipRect();
}

void ScrollView::onExit() {
    Node::onExit();
    // An id kept from before the exit would make the view refuse other fingers when it is shown
    // again.
    mTouchId = -1;
    mDragging = false;
}

// ---- touches

glm::vec2 ScrollView::restrict(glm::vec2 delta) const {
    if (mDirection == ScrollDirection::Horizontal) delta.y = 0;
    if (mDirection == ScrollDirection::Vertical) delta.x = 0;
    return delta;
}

bool ScrollView::touchBegan(const Touch& touch) {
    stopAnimatedScroll();
    unschedule(kGlideKey);
    mTouchId = touch.id;
    mDragging = false;
    // Reset here and not at the release, so isTouchMoved() can still tell a drag from a tap once
    // the finger is up.
    mTouchMoved = false;
    mVelocity = {0, 0};
    return true;
}

void ScrollView::touchMoved(const Touch& touch) {
    if (!mDragging) {
        // Only travel along the allowed direction counts: in a vertical view a slide of (30, 4) is
        // 4, below the threshold of 10.
        const glm::vec2 travel = restrict(touch.location - touch.startLocation);
        if (glm::dot(travel, travel) < kDragThreshold * kDragThreshold) return;
        mDragging = true;
        mTouchMoved = true;
    }
    glm::vec2 delta = restrict(touch.delta());
    const glm::vec2 offset = contentOffset();
    if (mBounceable) {
        // Past an end the content follows the finger more slowly.
        if (clampedOffset(offset) != offset) delta *= kBounceResistance;
        moveContainer(offset + delta);
    } else {
        moveContainer(clampedOffset(offset + delta));
    }
    // Keeps the latest delta, slowed or not, which glide() takes as the speed per 1/60 s.
    mVelocity = delta;
}

void ScrollView::touchEnded(const Touch& touch) {
    const bool dragged = mDragging;
    mTouchId = -1;
    mDragging = false;
    if (dragged && glm::length(mVelocity) >= kGlideStop) {
        schedule([this](float dt) { glide(dt); }, kGlideKey);
    } else {
        // Needed after a plain tap too: touchBegan() may have stopped a settling animation with
        // the content still outside.
        relocate(true);
    }
}

void ScrollView::touchCancelled(const Touch& touch) {
    mTouchId = -1;
    mDragging = false;
    relocate(true);
}

void ScrollView::glide(float dt) {
    // Scales by elapsed time: at dt 1/30, frames is 2, so a speed of 10 moves the content by 20
    // and drops to 9.025.
    const float frames = dt * kFramesPerSecond;
    glm::vec2 offset = contentOffset() + mVelocity * frames;
    mVelocity *= std::pow(kGlideKeep, frames);
    // Measured before the clamp below, so a view without bounce also ends its glide on reaching an
    // end.
    const bool outside = clampedOffset(offset) != offset;
    if (!mBounceable) offset = clampedOffset(offset);
    moveContainer(offset);
    if (glm::length(mVelocity) < kGlideStop || outside) {
        unschedule(kGlideKey);
        relocate(true);
    }
}

void ScrollView::relocate(bool animated) {
    const glm::vec2 offset = contentOffset(), inside = clampedOffset(offset);
    // Content already inside starts no animation and sends no notice.
    if (inside == offset) return;
    if (animated) {
        setContentOffsetInDuration(inside, kSettleSeconds);
    } else {
        stopAnimatedScroll();
        moveContainer(inside);
    }
}

}  // namespace engine
