/*
 * Plays a conversation line by line, revealing the text one character at a time beside an optional
 * portrait. mState drives it: Idle after setup, Moving while the portrait slides in, Typing while
 * update reveals characters, and Waiting once the line is complete. A push on the next button, or
 * the timer in automatic play, leads from Waiting to the next line or, after the last, back to
 * Idle and into dismiss. mUnitIndex names the line to show next, not the one on screen. Call setup
 * before show, since it resets all of this.
 */
#include "Classes/common/window/CTalkWindow.h"

#include <climits>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CColorLabel.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
constexpr float kLineHeightFactor = 1.5f;
// About 33 characters a second at most, since update reveals no more than one per frame.
constexpr float kSecondsPerCharacter = 0.03f;
constexpr float kPortraitX = 64;
// What the text and the name plate move left by when the box shows no portrait.
constexpr float kPortraitRoom = 104;
constexpr float kPortraitSlideSeconds = 0.05f;
constexpr Color3B kPortraitTint{127, 127, 127};
constexpr float kArrowBobSeconds = 0.3f;
constexpr float kArrowBobHeight = 10;
// One below the scene's touch blocker and tutorial hand.
constexpr int kTalkWindowZ = INT_MAX - 1;
constexpr const char* kAutoKey = "auto";
}  // namespace

// ---- layer

void CTalkWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpFadeLayer", mpFadeLayer);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpNextButton", mpNextButton);
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpFloorImage", mpFloorImage);
    layout.member("mpArrow", mpArrow);
    // Taps do nothing in automatic play; the window clicks only when it advances.
    layout.quietButtonWhileActive("onNextButtonPushed", [this](Node&) {
        if (!window()->autoPlay) window()->onNextButtonPushed();
    });
}

void CTalkWindowLayer::loaded() {
    if (mpTextLabel) {
        // The size and both x positions are read once from the untouched layout. recreateLabel and
        // makeRoomForPortrait work from these values, however often the label is replaced or
        // moved.
        mFontSize = static_cast<int>(mpTextLabel->fontSize());
        mTextX = mpTextLabel->x();
    }
    if (mpNameLabel && mpNameLabel->parent()) mPlateX = mpNameLabel->parent()->x();
    recreateLabel();
    if (mpArrow) mpArrow->setVisible(false);
    if (mpFloorImage) mpFloorImage->setVisible(false);
}

void CTalkWindowLayer::recreateLabel() {
    if (!mpTextLabel) return;
    // The pointer must follow the replacement. With a font size of 30 the lines stand 45 apart.
    if (auto* label = CColorLabel::replacing(*mpTextLabel, kLineHeightFactor * static_cast<float>(mFontSize)))
        mpTextLabel = label;
}

// Positions are computed from the stored layout values and not from the current ones, so repeated
// calls don't add up: a text at x = 200 goes to 96 without a portrait and back to 200 with one.
void CTalkWindowLayer::makeRoomForPortrait(bool portrait) {
    const float shift = portrait ? 0 : kPortraitRoom;
    if (mpFloorImage) mpFloorImage->setVisible(portrait);
    if (mpTextLabel) mpTextLabel->setPositionX(mTextX - shift);
    if (mpNameLabel && mpNameLabel->parent()) mpNameLabel->parent()->setPositionX(mPlateX - shift);
}

void CTalkWindowLayer::setName(const std::string& name) {
    if (mpNameLabel) mpNameLabel->setString(name);
}

// ---- window

bool CTalkWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CTalkWindowLayer>("CTalkWindow", Beside::PassesThrough);
    if (!mLayer) return false;
    if (auto* arrow = mLayer->mpArrow)
        arrow->runAction(repeatForever(sequence(delay(kArrowBobSeconds), moveBy(0, {0, -kArrowBobHeight}),
                                                delay(kArrowBobSeconds), moveBy(0, {0, kArrowBobHeight}))));
    return true;
}

// Null when the layout has no text label or it was not replaced by a CColorLabel; callers then
// count zero characters and the line completes at once.
CColorLabel* CTalkWindow::text() const { return dynamic_cast<CColorLabel*>(mLayer->mpTextLabel); }

void CTalkWindow::setup(unsigned characterId, std::vector<MessageUnit> units, std::function<void()> finishCallback) {
    // A portrait is kept when the same character speaks again and removed when the id changes. An
    // id of 0 creates none.
    if (characterId != mCharacterId && mPortrait) {
        mPortrait->removeFromParent();
        mPortrait = nullptr;
    }
    if (!mPortrait && characterId != 0 && mLayer->mpCharacterNode) {
        mPortrait = CMovableCharacter::createWithID(characterId, false);
        mPortrait->getShadow()->setVisible(false);
        mPortrait->getSprite()->setColor(kPortraitTint);
        // The portrait waits hidden at x = 64 until appearCharacter slides it to 0.
        mPortrait->setVisible(false);
        mPortrait->setPositionX(kPortraitX);
        mLayer->mpCharacterNode->addChild(mPortrait);
    }
    mCharacterId = characterId;
    // The patch of grass comes and goes with the portrait, before the portrait slides in.
    mLayer->makeRoomForPortrait(mPortrait != nullptr);
    setDismissedCallback(std::move(finishCallback));
    const std::string name = SaveUser()->getName();
    // The name is filled in here once, before any characters are counted, so the typing runs over
    // the final text.
    for (auto& unit : units) unit.text = replaceString(unit.text, "<username>", name);
    mUnits = std::move(units);
    mUnitIndex = 0;
    mShownCount = 0;
    mState = TalkStateIdle;
}

void CTalkWindow::setup(unsigned characterId, MessageUnit unit, std::function<void()> finishCallback) {
    std::vector<MessageUnit> units;
    units.push_back(std::move(unit));
    setup(characterId, std::move(units), std::move(finishCallback));
}

void CTalkWindow::onWindowShown() {
    if (mPortrait) {
        appearCharacter();
    } else {
        showNextMessage();
    }
}

void CTalkWindow::appearCharacter() {
    // onNextButtonPushed handles only Waiting and Typing, so pushes during the slide have no
    // effect.
    mState = TalkStateMoving;
    mPortrait->setVisible(true);
    mPortrait->runAction(
        sequence(engine::moveTo(kPortraitSlideSeconds, {0, mPortrait->y()}), call([this] { showNextMessage(); })));
}

void CTalkWindow::showNextMessage() {
    // A window set up without lines has nothing to show: it waits to be closed.
    if (mUnitIndex >= mUnits.size()) {
        // Waiting with no units left makes the next push dismiss the window.
        mState = TalkStateWaiting;
        return;
    }
    // A copy, so that the text and the callback stay valid even if the callback changes mUnits.
    const MessageUnit unit = mUnits[mUnitIndex];
    mLayer->setName(unit.name);
    // The first line uses the label made in loaded; each later one gets a fresh label, which is
    // then put in place by makeRoomForPortrait.
    if (!mLayer->currentText.empty()) mLayer->recreateLabel();
    mLayer->makeRoomForPortrait(mPortrait != nullptr);
    auto* label = text();
    if (label) label->setProgressString(unit.text);
    mLayer->currentText = unit.text;
    if (unit.callback) unit.callback();
    if (label) label->setCount(0);
    mShownCount = 0;
    ++mUnitIndex;
    mTypeTimer = CTimer{};
    mTypeTimer.interval = kSecondsPerCharacter;
    // Starts the timer one full interval ahead, so the first character comes on the first update
    // and not 0.03 s later.
    mTypeTimer.update(kSecondsPerCharacter);
    mState = TalkStateTyping;
    scheduleUpdate();
}

void CTalkWindow::update(float dt) {
    if (mState != TalkStateTyping) return;
    auto* label = text();
    const unsigned total = label ? label->getMaxCount() : 0;
    mTypeTimer.update(dt);
    if (mTypeTimer.interval > 0 && mTypeTimer.elapsed / mTypeTimer.interval >= 1) {
        // The surplus is dropped, so the pace follows the frame rate: at 60 frames a second, two
        // frames (0.033 s) pass for each character.
        mTypeTimer.elapsed = 0;
        if (mShownCount < total) label->setCount(++mShownCount);
    }
    // An empty line has a total of 0 and therefore completes on its first update.
    if (mShownCount != total) return;
    if (autoPlay) {
        // Takes the place of the player's push. The timer is set anew for each line and removed in
        // onNextButtonPushed.
        schedule([this](float) { onNextButtonPushed(); }, kAutoKey, autoPlayInterval);
    } else if (mLayer->mpArrow) {
        mLayer->mpArrow->setVisible(true);
    }
    mState = TalkStateWaiting;
    unscheduleUpdate();
}

void CTalkWindow::onNextButtonPushed() {
    if (!mLayer->isVisible()) return;
    if (mState == TalkStateWaiting) {
        // dismiss may release the window, yet autoPlay and the timer are still used after it.
        Ref<CTalkWindow> keep(this);
        if (!autoPlay) PlaySe(CVendraSound::SeClick);
        if (mLayer->mpArrow) mLayer->mpArrow->setVisible(false);
        if (mUnitIndex < mUnits.size()) {
            showNextMessage();
        } else {
            // Set before dismiss, so further pushes during the closing motion do nothing.
            mState = TalkStateIdle;
            dismiss(true);
        }
        // Only the timer that has just served is removed here; the next line sets its own when its
        // typing ends.
        if (autoPlay) unschedule(kAutoKey);
    } else if (mState == TalkStateTyping && textSkipEnabled) {
        // The next tick reveals the last character; an empty line has none to wait for.
        auto* label = text();
        const unsigned total = label ? label->getMaxCount() : 0;
        // With 20 characters and 5 shown, the count jumps to 19; update then raises it to 20,
        // which reveals the whole line and goes through the usual end of typing.
        mShownCount = total > 0 ? total - 1 : 0;
    }
}

void CTalkWindow::dismiss(bool animated) {
    if (closeGuard) {
        // A copy: the guard's owner may replace or empty the guard from inside it.
        auto guard = closeGuard;
        // A guard that returns false keeps the window open, and the base class never hears of the
        // dismissal.
        if (!guard()) return;
    }
    CWindowBase::dismiss(animated);
}

void CTalkWindow::setFadeVisible(bool visible) {
    if (mLayer->mpFadeLayer) mLayer->mpFadeLayer->setVisible(visible);
}

CTalkWindow* TalkWindowOnRunningScene() {
    auto* window = create<CTalkWindow>();
    if (!window) return nullptr;
    // The window is only attached here; the caller still has to set it up and show it. Without a
    // running scene it has no parent.
    if (auto* scene = Director::instance().runningScene()) scene->addChild(window, kTalkWindowZ);
    return window;
}
