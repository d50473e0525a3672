/*
 * Lays out one icon for each store page and turns a press and release on the same icon into
 * opening that page. The page and icon lists share their indexes, and the touch handlers pass the
 * pressed index through mPressed, where -1 means none.
 */
#include "Classes/common/CHomeAdView.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"

bool CHomeAdView::init() { return init(PlatformSettings::promotedApps()); }

bool CHomeAdView::init(std::vector<std::string> pages) {
    if (!Node::init()) return false;
    mPages = std::move(pages);
    setContentSize({kIconSpacing * mPages.size(), kIconSpacing});
    for (std::size_t index = 0; index < mPages.size(); ++index) {
        engine::Sprite* icon = engine::Sprite::createWithFrameName(fmt::format(fmt::runtime(kIconFrame), index + 1));
        // A missing picture still gets an empty sprite, so later icons keep the index of their
        // page.
        if (!icon) icon = engine::create<engine::Sprite>();
        icon->setAnchorPoint({0.5f, 0.5f});
        // Icons are centred in cells 130 wide: x is 65, 195, 325 and so on.
        icon->setPosition(kIconSpacing * (index + 0.5f), kIconSpacing / 2);
        addChild(icon);
        mIcons.push_back(icon);
    }

    auto* listener = engine::create<engine::TouchListener>();
    listener->began = [this](const engine::Touch& touch) {
        mPressed = iconAt(touch.location);
        return mPressed >= 0;
    };
    listener->ended = [this](const engine::Touch& touch) {
        // The press is cleared before any early return, so it can't carry over to the next touch.
        const int pressed = std::exchange(mPressed, -1);
        if (pressed < 0 || iconAt(touch.location) != pressed) return;
        PlaySe(CVendraSound::SeClick);
        CPlatformUtility::openUrl(mPages[pressed]);
    };
    listener->cancelled = [this](const engine::Touch&) { mPressed = -1; };
    addListener(listener);
    return true;
}

int CHomeAdView::iconAt(glm::vec2 world) const {
    // A hidden panel, or one under a hidden parent, takes no touches.
    if (!isVisibleInTree()) return -1;
    for (std::size_t index = 0; index < mIcons.size(); ++index) {
        if (mIcons[index]->hitTest(world)) return static_cast<int>(index);
    }
    return -1;
}
