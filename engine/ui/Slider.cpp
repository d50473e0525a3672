/*
 * Turns touches along a horizontal track into a value between two limits. follow() maps the finger
 * to a value, setValue() clamps it, and layoutParts() derives the bar and thumb from it. The
 * handler is called from follow() alone, so values set from code are silent. The range may also
 * run downwards, with the minimum above the maximum.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

#include "engine/ui/Widget.h"

namespace engine {

Slider::Slider() { setAnchorPoint({0.5f, 0.5f}); }

bool Slider::init(const std::string& frame, const std::string& bar, const std::string& thumb) {
    return init() && setFrames(frame, bar, thumb);
}

bool Slider::setFrames(const std::string& frame, const std::string& bar, const std::string& thumb) {
    auto* frameSprite = create<Scale9Sprite>();
    auto* barSprite = create<Scale9Sprite>();
    auto* thumbSprite = Sprite::createWithFrameName(thumb);
    // All three pictures are checked before the old ones are removed, so a missing frame leaves
    // the slider looking as it did.
    if (!thumbSprite || !frameSprite->initWithFrameName(frame) || !barSprite->initWithFrameName(bar)) return false;
    for (Node* old :
         {static_cast<Node*>(mFrame.get()), static_cast<Node*>(mBar.get()), static_cast<Node*>(mThumb.get())})
        if (old) old->removeFromParent();
    mFrame = frameSprite;
    mBar = barSprite;
    mThumb = thumbSprite;
    for (Node* part : {static_cast<Node*>(frameSprite), static_cast<Node*>(barSprite)}) {
        part->setAnchorPoint({0, 0.5f});
        addChild(part);
    }
    mThumb->setAnchorPoint({0.5f, 0.5f});
    addChild(mThumb, 1);
    // A size set earlier is kept; otherwise the frame picture gives it. The base version is called
    // because layoutParts() follows anyway.
    if (contentSize() == glm::vec2(0, 0)) Node::setContentSize(mFrame->contentSize());
    layoutParts();
    return true;
}

bool Slider::init() {
    mListener = create<TouchListener>();
    mListener->swallowTouches = true;
    mListener->began = [this](const Touch& touch) {
        if (!mEnabled || !isRunning() || !isVisibleInTree() || !isInsideClipping(*this, touch.location)) return false;
        // The thumb may stand out of the frame; it counts as part of the slider.
        if (!hitTest(touch.location) && !(mThumb && mThumb->hitTest(touch.location))) return false;
        // The value jumps to the finger at touch down, without waiting for a move.
        mTracking = true;
        follow(touch);
        return true;
    };
    mListener->moved = [this](const Touch& touch) {
        if (mTracking) follow(touch);
    };
    mListener->ended = [this](const Touch& touch) {
        if (mTracking) follow(touch);
        mTracking = false;
    };
    // The value reached so far stays; it does not return to where the touch began.
    mListener->cancelled = [this](const Touch&) { mTracking = false; };
    addListener(mListener);
    return true;
}

void Slider::follow(const Touch& touch) {
    const float width = contentSize().x;
    if (width <= 0) return;
    // With a width of 200 and a range of 0 to 10, a touch at x 50 gives 0.25 and so 2.5. Touches
    // beyond either end count as that end.
    const float fraction = std::clamp(convertToNodeSpace(touch.location).x / width, 0.0f, 1.0f);
    const float before = mValue;
    setValue(mMinimum + fraction * (mMaximum - mMinimum));
    // Compared after clamping, so dragging on past an end does not call the handler again.
    if (mValue != before && mHandler) {
        Ref<Slider> keepAlive(this);
        mHandler(*this);
    }
}

void Slider::setValue(float value) {
    // std::clamp needs its lower bound first, so a range of 10 to 0 has to be put in order.
    mValue = std::clamp(value, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
    layoutParts();
}

void Slider::setRange(float minimum, float maximum) {
    mMinimum = minimum;
    mMaximum = maximum;
    // Brings the old value into the new range: 8 becomes 5 when the range turns to 0 to 5.
    setValue(mValue);
}

void Slider::setContentSize(glm::vec2 size) {
    Node::setContentSize(size);
    layoutParts();
}

void Slider::layoutParts() {
    // setFrames() sets the three parts together, so checking one is enough. Before that there is
    // nothing to lay out.
    if (!mFrame) return;
    const glm::vec2 size = contentSize();
    const float span = mMaximum - mMinimum;
    // A reversed range works because both signs flip: from 10 to 0, a value of 7.5 gives -2.5 /
    // -10 = 0.25. An empty range would divide by zero, so it counts as 0.
    const float fraction = span != 0 ? (mValue - mMinimum) / span : 0;
    mFrame->setContentSize(size);
    mFrame->setPosition({0, size.y / 2});
    mBar->setVisible(fraction > 0);
    mBar->setContentSize({size.x * fraction, mBar->contentSize().y});
    mBar->setPosition({0, size.y / 2});
    mThumb->setPosition({size.x * fraction, size.y / 2});
}

}  // namespace engine
