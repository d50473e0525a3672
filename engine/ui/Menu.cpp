/*
 * Shows pictures that act as buttons, driven by one touch listener for the whole menu. From touch
 * down to release, mPressed holds the highlighted item, and it changes as the finger slides from
 * item to item. itemAt() decides what a touch starts on, what it highlights and whether the
 * release activates anything.
 */
#include "engine/ui/Menu.h"

#include "engine/ui/Widget.h"

namespace engine {

MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

bool MenuItem::init(Sprite* normal, Sprite* selected, Sprite* disabled) {
    // The normal picture is required because it gives the item its size and stands in for the
    // others, which may be null.
    if (!normal) return false;
    mNormal = normal;
    mSelectedSprite = selected;
    mDisabled = disabled;
    setContentSize(normal->contentSize());
    for (Sprite* each : {normal, selected, disabled}) {
        if (!each) continue;
        each->setAnchorPoint({0.5f, 0.5f});
        each->setPosition(contentSize() * 0.5f);
        addChild(each);
    }
    refresh();
    return true;
}

bool MenuItem::init(const std::string& normal, const std::string& selected, const std::string& disabled) {
    // An empty name gives null, which the sprite version takes as no picture for that state.
    auto frame = [](const std::string& name) { return name.empty() ? nullptr : Sprite::createWithFrameName(name); };
    return init(frame(normal), frame(selected), frame(disabled));
}

void MenuItem::setEnabled(bool enabled) {
    mEnabled = enabled;
    refresh();
}

void MenuItem::setSelected(bool selected) {
    mSelected = selected;
    refresh();
}

void MenuItem::activate() {
    // The handler may drop the last reference to this item, and mHandler must outlive its own
    // call.
    Ref<MenuItem> keepAlive(this);
    if (mEnabled && mHandler) mHandler(*this);
}

void MenuItem::refresh() {
    Sprite* shown = mNormal.get();
    // Being disabled wins over being selected: an item that is both, with no disabled picture,
    // shows the normal one.
    if (!mEnabled && mDisabled) shown = mDisabled.get();
    if (mEnabled && mSelected && mSelectedSprite) shown = mSelectedSprite.get();
    for (Sprite* each : {mNormal.get(), mSelectedSprite.get(), mDisabled.get()})
        if (each) each->setVisible(each == shown);
}

bool Menu::init() {
    mListener = create<TouchListener>();
    mListener->swallowTouches = true;
    mListener->began = [this](const Touch& touch) {
        if (!mEnabled || !isRunning() || !isVisibleInTree()) return false;
        mPressed = itemAt(touch.location);
        if (!mPressed) return false;
        mPressed->setSelected(true);
        return true;
    };
    mListener->moved = [this](const Touch& touch) {
        MenuItem* under = itemAt(touch.location);
        // Sliding off every item clears the highlight, and sliding back onto one sets it again
        // while the same touch lasts.
        if (under == mPressed.get()) return;
        if (mPressed) mPressed->setSelected(false);
        mPressed = under;
        if (mPressed) mPressed->setSelected(true);
    };
    mListener->ended = [this](const Touch& touch) {
        // Taken out of the menu before the handler runs, so the handler finds no item still
        // pressed.
        Ref<MenuItem> pressed = std::move(mPressed);
        mPressed = nullptr;
        if (!pressed) return;
        pressed->setSelected(false);
        // Looks again at the release point, since the item may have been disabled, hidden or moved
        // since the last move.
        if (itemAt(touch.location) == pressed.get()) pressed->activate();
    };
    mListener->cancelled = [this](const Touch&) {
        if (mPressed) mPressed->setSelected(false);
        mPressed = nullptr;
    };
    addListener(mListener);
    return true;
}

MenuItem* Menu::itemAt(glm::vec2 world) const {
    const auto& items = children();
    // Goes from the last child to the first, so the later of two overlapping items wins. A
    // disabled item does not block one beneath it.
    for (auto each = items.rbegin(); each != items.rend(); ++each) {
        auto* item = dynamic_cast<MenuItem*>(each->get());
        if (item && item->isEnabled() && item->isVisible() && item->hitTest(world) && isInsideClipping(*item, world))
            return item;
    }
    return nullptr;
}

}  // namespace engine
