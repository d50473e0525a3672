/*
 * Shows a hand sprite at a point and repeats a tapping animation on it until it is dismissed.
 */
#include "Classes/common/tutorial/CTutorialArrow.h"

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kHandFrame = "cursor_tutorial.png";
// The fingertip in the picture.
constexpr glm::vec2 kFingertip{0.22f, 0.85f};
constexpr float kFadeSeconds = 0.2f;
constexpr float kLift = 40;
constexpr float kRestSeconds = 0.8f;
constexpr float kTapSeconds = 0.2f;
constexpr float kTapTilt = -10;
}  // namespace

bool CTutorialArrow::init() {
    if (!Node::init()) return false;
    mHand = Sprite::createWithFrameName(kHandFrame);
    if (!mHand) mHand = create<Sprite>();
    // The node's position now means the fingertip, so the point given to showPointArrow is the
    // spot tapped.
    mHand->setAnchorPoint(kFingertip);
    mHand->setVisible(false);
    addChild(mHand);
    return true;
}

void CTutorialArrow::showPointArrow(glm::vec2 point) {
    mHand->setVisible(true);
    // The loop below moves by relative steps, so every call must start from the exact point and
    // not from wherever the last loop left the hand.
    mHand->setPosition(point);
    mHand->stopAllActions();
    mHand->setOpacity(0);
    mHand->runAction(fadeIn(kFadeSeconds));
    // One round lasts a second: jump up 40 and hold 0.8 s, then tilt, jump down 40 and hold 0.2 s.
    // The moves cancel out, so the hand doesn't drift.
    mHand->runAction(repeatForever(sequence(spawn(rotateTo(0, 0), moveBy(0, {0, kLift})), delay(kRestSeconds),
                                            spawn(rotateTo(0, kTapTilt), moveBy(0, {0, -kLift})), delay(kTapSeconds))));
}

void CTutorialArrow::dismiss() {
    mHand->stopAllActions();
    mHand->runAction(sequence(fadeOut(kFadeSeconds), hide()));
}
