/*
 * Shows a line of text in a bubble fitted to its length and ends it by a timer or a tap. setup()
 * sets text and width, show() grows the bubble and starts the timer, and both endings meet in
 * dismiss(), which shrinks it, runs the callback and removes the layout node. The dismissed flag
 * is not reset, so a bubble serves for one showing.
 */
#include "Classes/scenes/home/CCharacterMessagePop.h"

#include "Classes/utility/CPlatformUtility.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The bytes 61
// C3 A9 hold two characters: A9 masked with 0xC0 gives 0x80 and is not counted.
unsigned characterCount(const std::string& text) {
    unsigned count = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

void CCharacterMessageNode::bind(CLayoutBindings& layout) {
    layout.member("mpLayer", mpLayer);
    layout.member("mpBackground", mpBackground);
    layout.member("mpMessageLabel", mpMessageLabel);
}

void CCharacterMessageNode::onEnter() {
    CBaseNode::onEnter();
    if (mpMessageLabel) {
        // Saved and put back, so that the change of font cannot alter the line spacing.
        const float lineHeight = mpMessageLabel->lineHeight();
        mpMessageLabel->setFont(CCharacterMessagePop::kFont, mpMessageLabel->fontSize());
        mpMessageLabel->setLineHeight(lineHeight);
    }
}

void CCharacterMessageNode::onNodeLoaded() {
    auto* listener = engine::create<TouchListener>();
    listener->swallowTouches = true;
    listener->began = [this](const Touch& touch) {
        // The visibility test keeps a bubble that is set up but not yet shown from taking taps.
        if (!mpBackground || !mWindow || !isVisibleInTree()) return false;
        const glm::vec2 local = mpBackground->convertToNodeSpace(touch.location);
        const glm::vec2 size = mpBackground->contentSize();
        if (local.x < 0 || local.y < 0 || local.x > size.x || local.y > size.y) return false;
        mWindow->onWindowTouched();
        return true;
    };
    addListener(listener);
}

bool CCharacterMessagePop::init() {
    mNode = CCharacterMessageNode::createFromCCB("CCharacterMessagePop");
    // A missing layout does not fail the creation; setup(), show() and dismiss() then return
    // early.
    if (!mNode) return true;
    mNode->setWindow(this);
    mNode->setVisible(false);
    addChild(mNode);
    return true;
}

void CCharacterMessagePop::setup(const std::string& text) {
    if (!mNode) return;
    if (mNode->label()) mNode->label()->setString(text);
    // Five characters give a width of 5 * 24 + 40 = 160; the height stays as the layout has it.
    if (auto* background = mNode->background())
        background->setContentSize({characterCount(text) * kCharacterWidth + kMargin, background->contentSize().y});
}

void CCharacterMessagePop::show(float seconds, std::function<void()> callback) {
    mCallback = std::move(callback);
    if (!mNode) return;
    mNode->setVisible(true);
    mNode->setScale(0);
    mNode->runAction(backOut(scaleTo(kGrowSeconds, 1)));
    scheduleOnce([this](float) { onShowTimeFinished(); }, kTimeoutKey, seconds);
}

void CCharacterMessagePop::dismiss() {
    if (mDismissed || !mNode) return;
    // Set before the shrinking starts, so a tap during it cannot run the callback twice.
    mDismissed = true;
    unschedule(kTimeoutKey);
    auto* node = mNode;
    node->stopAllActions();
    node->runAction(sequence(scaleTo(kShrinkSeconds, 0), call([this] {
                                 if (mCallback) {
                                     // Moved to a local, so the function outlives the member if
                                     // the callback destroys the bubble.
                                     auto callback = std::move(mCallback);
                                     callback();
                                 }
                             }),
                             removeSelf()));
}
