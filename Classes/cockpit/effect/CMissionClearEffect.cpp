/*
 * Runs the banner on one timed action sequence that belongs to the layer's panel. The window
 * stores the caller's completion and starts the layer, which brings in its parts in order and then
 * sets mClosable, the flag that a tap and the timer both have to pass. Either way of closing ends
 * in the window's onWindowDismissed, which runs the completion before the base class's own ending.
 */
#include "Classes/cockpit/effect/CMissionClearEffect.h"

#include "Classes/common/CCracker.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

constexpr float kOpenSeconds = 0.3f;
constexpr float kTitleFadeSeconds = 0.3f;
constexpr float kTitleDropSeconds = 0.5f;
constexpr float kTitleStartScale = 2.0f;
constexpr float kBeforeFlags = 0.2f;
constexpr float kFlagStagger = 0.2f;
constexpr float kFlagRiseSeconds = 0.4f;
constexpr float kFlagStartAngle = 60;
constexpr float kBeforeCracker = 0.6f;
constexpr float kBeforeClosable = 1.0f;
constexpr float kClosableSeconds = 2.0f;
constexpr float kCloseSeconds = 0.1f;
constexpr float kGongGain = 0.5f;
constexpr int kFlags = 3;
}  // namespace

// ---- layer

void CMissionClearEffectLayer::bind(CLayoutBindings& layout) {
    layout.member("mpTextImage", mpTextImage);
    layout.member("mpLeftFlagNode", mpLeftFlagNode);
    layout.member("mpRightFlagNode", mpRightFlagNode);
    layout.member("mpCracker", mpCracker);
}

void CMissionClearEffectLayer::loaded() {
    for (Node* node : {static_cast<Node*>(mpTextImage), mpLeftFlagNode, mpRightFlagNode, static_cast<Node*>(mpCracker)})
        if (node) node->setVisible(false);
}

void CMissionClearEffectLayer::play() {
    if (mClosable || !mpWindowLayer) return;
    setVisible(true);
    PlaySe(CVendraSound::SeCookingSuccess);
    mpWindowLayer->setScale(0, 1);
    // The actions hold the layer weakly, so a step that comes due after the layer is gone does
    // nothing.
    WeakRef<CMissionClearEffectLayer> self(this);
    auto step = [self](void (CMissionClearEffectLayer::*part)()) {
        return call([self, part] {
            if (auto* layer = self.get()) (layer->*part)();
        });
    };
    auto title = call([self] {
        auto* layer = self.get();
        if (!layer || !layer->mpTextImage) return;
        Sprite* image = layer->mpTextImage;
        image->setVisible(true);
        image->setOpacity(0);
        image->setScale(kTitleStartScale);
        image->runAction(spawn(fadeTo(kTitleFadeSeconds, 255), backOut(scaleTo(kTitleDropSeconds, 1.0f))));
    });
    auto closable = call([self] {
        if (auto* layer = self.get()) layer->mClosable = true;
    });
    auto closeItself = call([self] {
        if (auto* layer = self.get()) layer->close();
    });
    // The times add up along the sequence: title at 0.3 s, flags at 0.5 s, cracker at 1.1 s,
    // closable at 2.1 s, closing at 4.1 s. The title step only starts an action on the image, so
    // its 0.5 s drop is still running when the flags begin.
    mpWindowLayer->runAction(sequence(backOut(scaleTo(kOpenSeconds, 1.0f)), title, delay(kBeforeFlags),
                                      step(&CMissionClearEffectLayer::raiseFlags), delay(kBeforeCracker),
                                      step(&CMissionClearEffectLayer::burstCracker), delay(kBeforeClosable), closable,
                                      delay(kClosableSeconds), closeItself));
}

void CMissionClearEffectLayer::raiseFlags() {
    PlaySe(CVendraSound::SeCall);
    PlaySe(CVendraSound::SeGong, kGongGain);
    for (Node* side : {mpLeftFlagNode, mpRightFlagNode}) {
        if (!side) continue;
        side->setVisible(true);
        // Flags are found by their tags 0 to 2 and start 0.2 s apart, so the third waits 0.4 s and
        // stands upright 0.8 s after this step began.
        for (int tag = 0; tag < kFlags; ++tag) {
            Node* flag = side->childByTag(tag);
            if (!flag) continue;
            flag->setOpacity(0);
            flag->setRotation(kFlagStartAngle);
            flag->runAction(sequence(delay(float(tag) * kFlagStagger),
                                     spawn(rotateTo(kFlagRiseSeconds, 0), fadeTo(kFlagRiseSeconds, 255))));
        }
    }
}

void CMissionClearEffectLayer::burstCracker() {
    if (!mpCracker) return;
    playCracker(*mpCracker, "fair_effect_gold_", removeSelf());
    // The sprite's effect was given removeSelf(), so the pointer is dropped here rather than kept
    // past the sprite's removal.
    mpCracker = nullptr;
}

void CMissionClearEffectLayer::close() {
    if (!mClosable) return;
    // Clearing the flag lets only the first of a tap and the timer through. The flag also vouches
    // for mpWindowLayer, because it is set only by the sequence that play() starts after testing
    // that pointer.
    mClosable = false;
    WeakRef<CMissionClearEffect> banner(window());
    mpWindowLayer->stopAllActions();
    mpWindowLayer->runAction(sequence(scaleTo(kCloseSeconds, 0), call([banner] {
                                          if (auto* open = banner.get()) open->onWindowDismissed();
                                      })));
}

// ---- window

bool CMissionClearEffect::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CMissionClearEffectLayer>("CMissionClearEffect", Beside::Closes);
    return mLayer != nullptr;
}

void CMissionClearEffect::show(std::function<void()> completion) {
    mCompletion = std::move(completion);
    mLayer->play();
}

void CMissionClearEffect::dismiss(bool) { mLayer->close(); }

void CMissionClearEffect::onCloseButtonPushed() {
    if (!mLayer->isClosable()) return;
    PlaySe(CVendraSound::SeClick);
    dismiss(true);
}

void CMissionClearEffect::onTouchBeside() {
    // During the story tutorial a tap is ignored, yet the banner still goes away, since the timer
    // calls the layer's close() directly.
    if (Savedata()->isStoryTutorialFinished()) onCloseButtonPushed();
}

void CMissionClearEffect::onWindowDismissed() {
    // The completion may release the last outside reference, so the window holds itself until the
    // base class is done. Moving the callback out of the member first means it runs once, even if
    // it leads back here.
    Ref<CMissionClearEffect> keep(this);
    auto completion = std::move(mCompletion);
    mCompletion = nullptr;
    if (completion) completion();
    CWindowBase::onWindowDismissed();
}
