/*
 * Turns touches into button presses and keeps one background and one title label visible for the
 * current state. The touch callbacks set the tracking and highlight flags, and a release that
 * still hits the button ends in press(). Per-state titles, colours, labels and backgrounds sit in
 * arrays indexed by slot(), with Normal as the fallback, and refresh() rereads them whenever a
 * setter or a state change touches them. Size comes from setContentSize, else from the Normal
 * background, else from the title, so refresh() has to run before fitToTitle() for the label to
 * hold the new text when measured.
 */
#include "engine/ui/ControlButton.h"

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
// Z 0 stays free for children that belong between the background and the title.
constexpr int kBackgroundZ = -1;
constexpr int kTitleZ = 1;
// Room around a title when the button has no background to take its size from.
constexpr glm::vec2 kTitleMargin{16, 8};
}  // namespace

ControlButton::ControlButton() { setAnchorPoint({0.5f, 0.5f}); }

bool ControlButton::init() {
    mListener = create<TouchListener>();
    mListener->swallowTouches = true;
    mListener->began = [this](const Touch& touch) {
        if (!acceptsTouch(touch.location)) return false;
        mTracking = true;
        setHighlighted(true);
        return true;
    };
    // Leaving the button ends tracking for good: sliding back in does not highlight it again, and
    // the later release is ignored.
    mListener->moved = [this](const Touch& touch) {
        if (!mTracking) return;
        if (!acceptsTouch(touch.location)) {
            mTracking = false;
            setHighlighted(false);
        }
    };
    mListener->ended = [this](const Touch& touch) {
        if (!mTracking) return;
        // The handler run by press() may drop the last reference to this button, which the
        // callback is still using.
        Ref<ControlButton> keepAlive(this);
        mTracking = false;
        // Dropping the highlight first restores the scale, so the release is tested against the
        // button's normal area rather than the zoomed one.
        setHighlighted(false);
        if (acceptsTouch(touch.location)) press();
    };
    mListener->cancelled = [this](const Touch&) {
        mTracking = false;
        setHighlighted(false);
    };
    addListener(mListener);
    return true;
}

bool ControlButton::init(const std::string& title, const std::string& fontName, float fontSize) {
    if (!init()) return false;
    mTitleFont = fontName;
    mTitleFontSize = fontSize;
    setTitle(ControlState::Normal, title);
    return true;
}

// ---- backgrounds

bool ControlButton::setBackgroundFrame(ControlState state, const std::string& frameName, const Rect& insets) {
    auto* frame = SpriteFrameCache::instance().frame(frameName);
    if (!frame) return false;
    setBackgroundFrame(state, frame, insets);
    return true;
}

void ControlButton::setBackgroundFrame(ControlState state, SpriteFrame* frame, const Rect& insets) {
    if (!frame) return;
    // An existing sprite is reused, so the button keeps its size here; only a state's first sprite
    // goes through setBackgroundSprite.
    if (auto& existing = mBackgrounds[slot(state)]) {
        existing->setSpriteFrame(frame, insets);
        existing->setColor({});
        refresh();
        return;
    }
    auto* sprite = create<Scale9Sprite>();
    sprite->initWithFrame(frame, insets);
    setBackgroundSprite(state, sprite);
}

// Null clears the state's background, which then falls back to Normal's.
void ControlButton::setBackgroundSprite(ControlState state, Scale9Sprite* sprite) {
    auto& held = mBackgrounds[slot(state)];
    if (held) held->removeFromParent();
    held = sprite;
    if (sprite) {
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({0, 0});
        sprite->setIgnoreAnchorPointForPosition(false);
        addChild(sprite, kBackgroundZ);
        // The base class call leaves mSizeGiven false, so a later Normal sprite can still resize
        // the button.
        if (!mSizeGiven && state == ControlState::Normal) Node::setContentSize(sprite->originalSize());
    }
    layoutParts();
    refresh();
}

Scale9Sprite* ControlButton::backgroundSprite(ControlState state) const { return mBackgrounds[slot(state)].get(); }

// ---- title

Label* ControlButton::makeTitleLabel() {
    auto& normal = mTitleLabels[slot(ControlState::Normal)];
    if (normal) return normal;
    auto* label = create<Label>("", mTitleFont, std::max(1.0f, mTitleFontSize));
    // With an unreadable font the button goes without a label, and the next refresh() tries again.
    if (!label) return nullptr;
    label->setAnchorPoint({0.5f, 0.5f});
    normal = label;
    addChild(label, kTitleZ);
    return label;
}

void ControlButton::setTitle(ControlState state, const std::string& title) {
    mTitles[slot(state)] = title;
    refresh();
    fitToTitle();
}

// A label of 80 by 30 gives a button of 112 by 46, the margin being added on both sides.
void ControlButton::fitToTitle() {
    if (mSizeGiven || mBackgrounds[slot(ControlState::Normal)]) return;
    if (auto* label = titleLabel()) Node::setContentSize(label->contentSize() + kTitleMargin * 2.0f);
    layoutParts();
}

// An empty string that was set counts as the state's own title; only an unset one falls back. The
// static empty string gives the reference something to refer to when Normal has none either.
const std::string& ControlButton::title(ControlState state) const {
    static const std::string kNone;
    if (mTitles[slot(state)]) return *mTitles[slot(state)];
    return mTitles[slot(ControlState::Normal)] ? *mTitles[slot(ControlState::Normal)] : kNone;
}

void ControlButton::setTitleColor(ControlState state, Color3B color) {
    mTitleColors[slot(state)] = color;
    refresh();
}

Color3B ControlButton::titleColor(ControlState state) const {
    return mTitleColors[slot(state)].value_or(mTitleColors[slot(ControlState::Normal)].value_or(Color3B{}));
}

void ControlButton::setTitleFont(const std::string& fontName) {
    mTitleFont = fontName;
    // Labels given to other states keep their own font.
    if (auto& label = mTitleLabels[slot(ControlState::Normal)]) label->setFont(mTitleFont, mTitleFontSize);
    refresh();
    fitToTitle();
}

void ControlButton::setTitleFontSize(float size) {
    mTitleFontSize = size;
    if (auto& label = mTitleLabels[slot(ControlState::Normal)]) label->setFont(mTitleFont, mTitleFontSize);
    refresh();
    fitToTitle();
}

// Null removes the state's label; for Normal, refresh() builds a new one at once if any state has
// a title.
void ControlButton::setTitleLabel(ControlState state, Label* label) {
    auto& held = mTitleLabels[slot(state)];
    if (held) held->removeFromParent();
    held = label;
    if (label) {
        label->setAnchorPoint({0.5f, 0.5f});
        addChild(label, kTitleZ);
    }
    refresh();
    fitToTitle();
}

Label* ControlButton::titleLabel(ControlState state) const {
    if (auto& own = mTitleLabels[slot(state)]) return own.get();
    return mTitleLabels[slot(ControlState::Normal)].get();
}

// ---- state

ControlState ControlButton::state() const {
    if (!mEnabled) return ControlState::Disabled;
    return mHighlighted ? ControlState::Highlighted : ControlState::Normal;
}

// Disabling in mid-press clears tracking, so the release that follows does nothing. The flag is
// written directly because setHighlighted would add a second refresh().
void ControlButton::setEnabled(bool enabled) {
    mEnabled = enabled;
    if (!enabled) {
        mTracking = false;
        mHighlighted = false;
        zoom(false);
    }
    refresh();
}

void ControlButton::setHighlighted(bool highlighted) {
    if (mHighlighted == highlighted) return;
    mHighlighted = highlighted;
    // Removing the highlight always passes false, so the scale comes back even if zooming was
    // switched off during the press.
    zoom(highlighted && mZoomOnTouchDown);
    refresh();
}

void ControlButton::zoom(bool in) {
    // Without this check a second zoom in would save the enlarged scale as the original: 1 would
    // become 1.1, then 1.21, and return only to 1.1.
    if (in == mZoomed) return;
    if (in) {
        mScaleBeforeZoom = {scaleX(), scaleY()};
        setScale(scaleX() * kZoomFactor, scaleY() * kZoomFactor);
    } else {
        setScale(mScaleBeforeZoom.x, mScaleBeforeZoom.y);
    }
    mZoomed = in;
}

void ControlButton::refresh() {
    const ControlState current = state();
    Scale9Sprite* background = mBackgrounds[slot(current)] ? mBackgrounds[slot(current)].get()
                                                           : mBackgrounds[slot(ControlState::Normal)].get();
    for (auto& each : mBackgrounds)
        if (each) each->setVisible(each.get() == background);

    const bool anyTitle = std::any_of(mTitles.begin(), mTitles.end(), [](auto& each) { return each.has_value(); });
    if (anyTitle && !mTitleLabels[slot(ControlState::Normal)]) makeTitleLabel();
    Label* shown = titleLabel(current);
    for (auto& each : mTitleLabels)
        if (each) each->setVisible(each.get() == shown);
    if (!shown) return;
    // Normal's label serves every state lacking its own, so its text and colour are rewritten on
    // each change: with "Buy" for Normal and "Sure?" for Highlighted, a press writes one and the
    // release the other. A state's own label keeps its text and colour unless that state has a
    // title or colour set.
    const bool shared = shown == mTitleLabels[slot(ControlState::Normal)].get();
    if (shared || mTitles[slot(current)]) {
        if (shown->string() != title(current)) shown->setString(title(current));
    }
    if (shared || mTitleColors[slot(current)]) shown->setColor(titleColor(current));
    // Needed here too, since fitToTitle() returns before layoutParts() when the size is already
    // settled.
    shown->setPosition(contentSize() * 0.5f);
}

// Does not check mEnabled, so a direct call runs the handler on a disabled button too. The count
// rises first, so the handler sees its own press included, and it rises even with no handler.
void ControlButton::press() {
    Ref<ControlButton> keepAlive(this);
    ++mPressCount;
    if (mHandler) mHandler(*this);
}

bool ControlButton::acceptsTouch(glm::vec2 world) const {
    return mEnabled && isRunning() && isVisibleInTree() && hitTest(world) && isInsideClipping(*this, world);
}

void ControlButton::setContentSize(glm::vec2 size) {
    // Nothing resets this, so from here on backgrounds and titles no longer change the button's
    // size.
    mSizeGiven = true;
    Node::setContentSize(size);
    layoutParts();
}

// Hidden parts are laid out as well, so a state change only has to switch visibility.
void ControlButton::layoutParts() {
    for (auto& each : mBackgrounds)
        if (each) each->setContentSize(contentSize());
    for (auto& each : mTitleLabels)
        if (each) each->setPosition(contentSize() * 0.5f);
}

void ControlButton::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    // Each child is handed the button's value as it is, replacing whatever opacity it was given
    // before.
    for (auto& child : children()) child->setOpacity(opacity);
}

}  // namespace engine
