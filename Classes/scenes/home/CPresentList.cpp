/*
 * Slides a panel of icons in from below and out again, and replays the icons' pop when an arrow is
 * pushed. CPresentList owns the movement, while CPresentListNode holds the layout and its input.
 * The layout's members must be bound before onNodeLoaded runs, because the icons are looked up
 * under mpIconNode there. Both arrow handlers end in the same popIcons call.
 */
#include "Classes/scenes/home/CPresentList.h"

#include "Classes/common/CVendraSound.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"

using namespace engine;

namespace {
constexpr float kIconRest = 0.5f;
constexpr float kIconStep = 0.05f;
constexpr float kIconPopSeconds = 0.15f;
}  // namespace

void CPresentListNode::bind(CLayoutBindings& layout) {
    layout.member("mpLayer", mpLayer);
    layout.member("mpLeftNode", mpLeftNode);
    layout.member("mpRightNode", mpRightNode);
    layout.member("mpIconNode", mpIconNode);
    layout.quietButtonWhileActive("onLeftButtonPushed", [this](Node&) { onLeftButtonPushed(); });
    layout.quietButtonWhileActive("onRightButtonPushed", [this](Node&) { onRightButtonPushed(); });
}

void CPresentListNode::onNodeLoaded() {
    // Icons carry the tags 0 to 2; one the layout lacks stays null and popIcons passes over it.
    for (int index = 0; index < kIconCount; ++index)
        mIcons[index] = mpIconNode ? mpIconNode->childByTag(index) : nullptr;
    auto* listener = engine::create<TouchListener>();
    listener->swallowTouches = true;
    // A touch is claimed only on the visible panel, so touches elsewhere still reach what lies
    // behind.
    listener->began = [this](const Touch& touch) {
        return mpLayer && mpLayer->isVisibleInTree() && mpLayer->hitTest(touch.location);
    };
    addListener(listener);
    for (Node* arrows : {mpRightNode, mpLeftNode}) {
        if (arrows) arrows->setCascadeOpacityEnabled(true);
    }
}

void CPresentListNode::onLeftButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    popIcons();
}

void CPresentListNode::onRightButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    popIcons();
}

void CPresentListNode::popIcons() {
    for (int index = 0; index < kIconCount; ++index) {
        auto* icon = mIcons[index];
        // An icon still hidden in its delay is skipped too, so a quick second push leaves its
        // pending pop running.
        if (!icon || !icon->isVisible()) continue;
        icon->stopAllActions();
        icon->setScale(kIconRest);
        icon->setVisible(false);
        // Icon 0 pops at once, icon 1 after 0.05 s and icon 2 after 0.1 s, so the whole wave lasts
        // 0.25 s.
        icon->runAction(sequence(delay(kIconStep * float(index)), show(), backOut(scaleTo(kIconPopSeconds, 1.0f))));
    }
}

bool CPresentList::init() {
    if (!Node::init()) return false;
    mNode = CPresentListNode::createFromCCB("CPresentList");
    if (!mNode) return false;
    mNode->setList(this);
    addChild(mNode);
    return true;
}

void CPresentList::show() {
    mNode->setPosition(mNode->x(), kHiddenY);
    mNode->runAction(moveTo(kSlideSeconds, {0, kShownY}));
}

void CPresentList::dismiss() { mNode->runAction(sequence(moveTo(kSlideSeconds, {0, kHiddenY}), removeSelf())); }
