#pragma once

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the offset, each frame of an animated one included.
    virtual void scrollViewDidScroll(ScrollView& view) {}
    virtual void scrollViewDidZoom(ScrollView& view) {}
};

enum class ScrollDirection { Horizontal, Vertical, Both };

// A window of viewSize onto a larger container, which it clips to its rectangle (wherever its ancestors move or
// scale it). The content offset is the container's position: 0 at the container's bottom-left corner, going
// negative as the content slides past. The offsets from minContainerOffset() (view size minus container size,
// which is positive when the content is shorter than the view) to (0, 0) are inside. Content shorter than the
// view keeps to the top: the minimum is what is taken on y, and 0 on x, so it also keeps to the left.
//
// It claims a touch that begins inside its rectangle without swallowing it, so listeners behind it still get the
// touch; a drag scrolls the container, with bounce past the ends unless that is switched off, and a flick glides
// on. The mouse wheel scrolls it too.
class ScrollView : public Node {
public:
    ScrollView();
    bool init() override;
    bool init(glm::vec2 viewSize, Node* container = nullptr);

    void setViewSize(glm::vec2 size);
    glm::vec2 viewSize() const { return contentSize(); }
    void setContainer(Node* container);
    Node* container() const { return mContainer.get(); }
    // The container's size; resizing it leaves the offset where it is.
    void setContainerSize(glm::vec2 size);
    glm::vec2 containerSize() const;

    // Offsets set from code end inside the bounds; only a drag goes past them, and bounces back.
    void setContentOffset(glm::vec2 offset, bool animated = false);
    void setContentOffsetInDuration(glm::vec2 offset, float seconds);
    glm::vec2 contentOffset() const;
    glm::vec2 minContainerOffset() const;
    glm::vec2 maxContainerOffset() const { return {0, 0}; }
    // The offset moved inside the bounds, as the view settles after a drag.
    glm::vec2 clampedOffset(glm::vec2 offset) const;
    void stopAnimatedScroll();
    bool isAnimating() const { return mAnimating; }

    void setDirection(ScrollDirection direction) { mDirection = direction; }
    ScrollDirection direction() const { return mDirection; }
    void setBounceable(bool bounceable) { mBounceable = bounceable; }
    bool isBounceable() const { return mBounceable; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setClippingToBounds(bool clipping) { mClipping = clipping; }
    bool isClippingToBounds() const { return mClipping; }
    bool isDragging() const { return mDragging; }
    bool isTouchMoved() const { return mTouchMoved; }

    void setDelegate(ScrollViewDelegate* delegate) { mDelegate = delegate; }
    ScrollViewDelegate* delegate() const { return mDelegate; }

    // The view's rectangle on the screen, and whether a screen point falls in it.
    Rect viewRectOnScreen() const;
    bool viewContains(glm::vec2 world) const;

    void visit(Renderer& renderer, const Transform& parentTransform) override;
    void onExit() override;

    // A drag starts once the finger has moved this far from where it went down.
    static constexpr float kDragThreshold = 10;
    static constexpr float kWheelStep = 60;
    static constexpr float kSettleSeconds = 0.15f;

protected:
    // Touch phases of a touch the view has claimed; table views add their cells on top.
    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    // Called after every change of the offset, before the delegate.
    virtual void offsetChanged() {}
    // Puts the container at an offset as it is, and tells about it.
    void moveContainer(glm::vec2 offset);

private:
    // The view's rectangle under a transform to the screen, as an upright box.
    Rect viewRect(const Transform& transform) const;
    void glide(float dt);
    void relocate(bool animated);
    glm::vec2 restrict(glm::vec2 delta) const;

    Ref<Node> mContainer;
    ScrollViewDelegate* mDelegate = nullptr;
    ScrollDirection mDirection = ScrollDirection::Both;
    bool mBounceable = true;
    bool mTouchEnabled = true;
    bool mClipping = true;

    Ref<TouchListener> mTouchListener;
    Ref<WheelListener> mWheelListener;
    int mTouchId = -1;
    bool mDragging = false;
    bool mTouchMoved = false;
    glm::vec2 mVelocity{0, 0};

    bool mAnimating = false;
    glm::vec2 mAnimationFrom{0, 0}, mAnimationTo{0, 0};
    float mAnimationTime = 0, mAnimationDuration = 0;
};

}  // namespace engine
