/*
 * Shows one still as a thumbnail or a locked picture and turns touches on it into taps. The layout
 * node holds the pictures and decides whether a touch hits; the button owns the listener, the
 * pressed flag and the callback. A press starts on a hit, is dropped once the finger travels too
 * far, and on release has to pass the hit test again and then the gate before onTouched() runs.
 * setup() uses the layout node unchecked, so init() must have succeeded first.
 */
#include "Classes/scenes/gallery/CStillListButton.h"

#include <glm/gtx/norm.hpp>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
constexpr const char* kLockedPicture = "noimage_eventstill.png";
// A finger that travels this far (squared) is scrolling, not tapping.
constexpr float kTapSlopSquared = 100;
}  // namespace

// ---- drawing

void CStillListButtonNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpCover", mpCover);
    layout.member("mpNewNode", mpNewNode);
}

void CStillListButtonNode::onNodeLoaded() {
    if (mpCover) mpCover->setVisible(false);
    if (mpNewNode) mpNewNode->setVisible(false);
}

bool CStillListButtonNode::hitTest(const Touch& touch) const {
    if (!mCell || !mCell->isEnabled() || !mpBackground) return false;
    // A thumbnail scrolled out of view keeps its place in the container, so without this test a
    // touch beyond the list's edge could hit it.
    if (auto* view = mCell->getScrollView(); view && !view->viewContains(touch.location)) return false;
    const glm::vec2 local = mpBackground->convertToNodeSpace(touch.location);
    const glm::vec2 size = mpBackground->contentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.x && local.y < size.y;
}

// ---- button

bool CStillListButton::init() {
    if (!Node::init()) return false;
    mNode = CStillListButtonNode::createFromCCB("CStillListButton");
    if (!mNode) return false;
    mNode->setCell(this);
    addChild(mNode);
    // Not swallowing: the list under the thumbnails still scrolls.
    auto* touches = create<TouchListener>();
    touches->began = [this](const Touch& touch) {
        if (!mNode->hitTest(touch)) return false;
        press(true);
        return true;
    };
    touches->moved = [this](const Touch& touch) {
        // Both sides are squared, which spares a root: a move of (6, 8) gives 36 + 64 = 100 and
        // already drops the press. Coming back does not restore it.
        if (mPressed && glm::distance2(touch.location, touch.startLocation) >= kTapSlopSquared) press(false);
    };
    touches->ended = [this](const Touch& touch) {
        // Read before press(false) clears the flag, or no release would count as a tap.
        const bool tapped = mPressed && mNode->hitTest(touch);
        press(false);
        if (tapped && (!mGate || mGate())) onTouched();
    };
    touches->cancelled = [this](const Touch&) { press(false); };
    addListener(touches);
    return true;
}

void CStillListButton::setup(const CMemorialData& memorial) {
    mMemorial = memorial;
    if (!mNode->mpBackground) return;
    // Removes a fitted still that an earlier setup() may have added.
    mNode->mpBackground->removeAllChildren();
    if (SaveTalk()->getPlayed(memorial.getKeyTalkID()))
        showThumbnail(memorial);
    else
        mNode->mpBackground->setSpriteFrame(kLockedPicture);
}

void CStillListButton::showThumbnail(const CMemorialData& memorial) {
    Sprite* background = mNode->mpBackground;
    const std::string name = memorial.getButtonImageName();
    if (SpriteFrameCache::instance().frame(name)) {
        background->setSpriteFrame(name);
        return;
    }
    background->setSpriteFrame(kLockedPicture);
    if (!TextureCache::exists(memorial.getFileName())) return;
    // No small picture of its own: the still itself, fitted into the thumbnail's frame.
    auto* still = Sprite::createWithFile(memorial.getFileName());
    if (!still) return;
    const glm::vec2 size = still->contentSize();
    const glm::vec2 box = background->contentSize();
    if (size.x <= 0 || size.y <= 0) return;
    // The smaller ratio keeps the proportions and fits both sides: a 640 x 1136 still in a 230 x
    // 140 frame gets min(222 / 640, 132 / 1136), about 0.116.
    still->setScale(std::min((box.x - 8) / size.x, (box.y - 8) / size.y));
    still->setPosition(box * 0.5f);
    background->addChild(still);
}

void CStillListButton::press(bool pressed) {
    mPressed = pressed;
    if (mNode->mpCover) mNode->mpCover->setVisible(pressed);
}

void CStillListButton::dismissNew() {
    if (mNode->mpNewNode) mNode->mpNewNode->setVisible(false);
}

void CStillListButton::onTouched() {
    dismissNew();
    // The callback may lead to this button's removal; the reference keeps it alive until the call
    // returns.
    Ref<CStillListButton> keep(this);
    if (mCallback) mCallback(TouchResult::Tapped, *this);
}
