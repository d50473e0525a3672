/*
 * Plays the two skill cut-ins as chains of actions, where the end of one step starts the next.
 * show blocks touches and asks the subclass for its frame; the frame opens from a flat line, plays
 * its content, folds flat again and calls the completion it was given. That completion runs the
 * caller's callback and removes the cut-in, so a chain that broke off would leave the screen
 * blocked. For this reason steps whose picture is missing pass straight on or wait out the time
 * instead of stopping.
 */
#include "Classes/scenes/battle/CSkillCutIn.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr float kOpenSeconds = 0.3f;
constexpr const char* kSparkleParticles = "particles/skill_kirakira.xml";
// The sparkle file is drawn for the full screen; the band shows its glints at a third of the size.
constexpr float kSparkleShrink = 3;
constexpr float kCloseSeconds = 0.4f;
constexpr glm::vec2 kPortraitPosition{150, -450};
constexpr glm::vec2 kBalloonPosition{100, 0};
constexpr float kPortraitSlide = 150;
constexpr float kPortraitSlideSeconds = 0.2f;
constexpr float kPortraitLeave = 480;
constexpr float kBalloonSeconds = 0.3f;
constexpr float kLetterFadeSeconds = 0.2f;
constexpr float kLetterScaleSeconds = 0.25f;
constexpr float kLetterStartScale = 2.5f;
constexpr float kLineSize = 36;
constexpr float kLineHeight = 50;
constexpr float kOutlineWidth = 4;
constexpr Color4B kInk{0x5A, 0x34, 0x26, 255};
constexpr float kBandRate = 0.85f;
constexpr float kPictureStart = 1.15f;
constexpr float kScrollShare = 0.77f;
constexpr float kScrollSeconds = 3.8f;

Sprite* picture(const char* name) { return Sprite::createWithFrameName(name); }
// The height as drawn at the node's own scale: a 200 high picture scaled by 1.5 counts as 300. A
// null node counts as 0.
float heightOf(const Node* node) { return node ? node->contentSize().y * node->scaleY() : 0; }
}  // namespace

// ---- the blocker

void CSkillCutIn::show(std::function<void()> onFinished) {
    auto* listener = engine::create<TouchListener>();
    listener->swallowTouches = true;
    // Returning true claims the touch, and together with swallowTouches this keeps it from
    // listeners further down.
    listener->began = [](const Touch&) { return true; };
    addListener(listener);
    Ref<CSkillCutIn> self(this);
    showFrames([self, onFinished = std::move(onFinished)] {
        // The caller's callback runs first, while the cut-in is still on screen. The captured
        // reference keeps the cut-in valid for the removal even if the callback lets go of it.
        if (onFinished) onFinished();
        self->removeFromParent();
    });
}

void CGomanSkillEffect::showFrames(std::function<void()> done) {
    auto* frame = engine::create<CGomanSkillEffectFrame>();
    // setup has to come before show, which hides and animates the pictures that setup creates.
    frame->setup({ScreenWidthHalf(), ScreenHeightHalf()}, std::move(done));
    addChild(frame);
    frame->show();
    StopBgm();
}

void CVendraSkillEffect::showFrames(std::function<void()> done) {
    auto* frame = engine::create<CVendraSkillEffectFrame>();
    frame->setup({ScreenWidthHalf(), ScreenHeightHalf()}, std::move(done));
    addChild(frame);
    frame->show();
    StopBgm();
    // The player's cut-in sounds at once; the rival's sound waits until its balloon has opened.
    PlaySe(CVendraSound::SeFever);
}

// ---- the rival's frame

void CGomanSkillEffectFrame::setup(glm::vec2 centre, std::function<void()> onFinished) {
    setPosition(centre);
    mBackground = picture("battle_lose_bg.png");
    // The portrait is a picture of its own, not a frame of an atlas.
    mPortrait = Sprite::createWithFile("chara_pic_301_6.png");
    mBalloon = picture("battle_lose_balloon.png");
    // The background's height sets the band; without a background the band is as high as the
    // screen.
    const float band = mBackground ? heightOf(mBackground) : ScreenHeight();
    // The frame stands at the centre, so in its own units the screen's band starts half a screen to the left.
    mClip = engine::create<ClippingRectangleNode>(
        Rect{centre.x - ScreenWidthHalf(), centre.y - band / 2, ScreenWidth(), band});
    if (mBackground) addChild(mBackground, 1);
    addChild(mClip, 5);
    if (mPortrait) {
        mPortrait->setAnchorPoint({0.5f, 0});
        mPortrait->setPosition(kPortraitPosition);
        mClip->addChild(mPortrait, 1);
    }
    // Kept as the end point of the slide, because popCharacter moves the portrait away from it
    // first.
    mPortraitPosition = kPortraitPosition;
    if (mBalloon) {
        // Anchored at its lower right corner, so the balloon grows up and to the left from that
        // point when popBalloon scales it.
        mBalloon->setAnchorPoint({1, 0});
        mBalloon->setPosition(kBalloonPosition);
        addChild(mBalloon, 7);
        mLine = engine::create<Label>(kLine, "AokaneStd-EB.otf", kLineSize, glm::vec2{0, 0}, TextAlign::Center);
        if (mLine) {
            mLine->setLineHeight(kLineHeight);
            mLine->enableOutline(kInk, kOutlineWidth);
            mLine->setColor({255, 255, 255});
            // The line is a child of the balloon, so its position is in the balloon's own units
            // and it shrinks along with the balloon at the end.
            mLine->setPosition(mBalloon->contentSize() / 2.0f);
            mLine->setVisible(false);
            mBalloon->addChild(mLine);
        }
    }
    mOnFinished = std::move(onFinished);
}

void CGomanSkillEffectFrame::show() {
    if (mPortrait) mPortrait->setVisible(false);
    if (mBalloon) mBalloon->setVisible(false);
    // Full width but no height: the frame opens vertically, and backOut carries it slightly past
    // full size before it settles.
    setScale(1, 0);
    runAction(sequence(backOut(scaleTo(kOpenSeconds, 1, 1)), call([this] { popCharacter(); })));
}

void CGomanSkillEffectFrame::popCharacter() {
    // With no portrait the balloon follows directly, so the chain still reaches its end.
    if (!mPortrait) {
        popBalloon();
        return;
    }
    // Starts 150 to the right of its place, at x 300, and slides left to x 150.
    mPortrait->setPosition(mPortraitPosition + glm::vec2(kPortraitSlide, 0));
    mPortrait->setVisible(true);
    mPortrait->runAction(
        sequence(backOut(moveTo(kPortraitSlideSeconds, mPortraitPosition)), call([this] { popBalloon(); })));
}

void CGomanSkillEffectFrame::popBalloon() {
    if (!mBalloon) {
        popMessage();
        return;
    }
    mBalloon->setVisible(true);
    mBalloon->setScale(0);
    mBalloon->runAction(sequence(backOut(scaleTo(kBalloonSeconds, 1.0f)), call([this] {
                                     // Sound and text wait until the balloon has its full size.
                                     PlaySe(CVendraSound::SeGomanSkill);
                                     popMessage();
                                 })));
}

void CGomanSkillEffectFrame::popMessage() {
    // Stays 0 without a line, so the closing step below then waits for the hold time alone.
    std::size_t letters = 0;
    if (mLine) {
        mLine->setVisible(true);
        letters = mLine->characterCount();
        for (std::size_t index = 0; index < letters; ++index) {
            Sprite* letter = mLine->letter(index);
            // A character without a sprite is skipped, but its index still counts, so it leaves a
            // short pause in the rhythm.
            if (!letter) continue;
            letter->setOpacity(0);
            letter->setScale(kLetterStartScale);
            // Letters begin transparent at 2.5 times their size and start 0.07 s apart: the first
            // at once, the eleventh after 0.7 s.
            letter->runAction(
                sequence(delay(float(index) * kLetterSeconds),
                         spawn(fadeTo(kLetterFadeSeconds, 255), backOut(scaleTo(kLetterScaleSeconds, 1.0f)))));
        }
    }
    // 20 characters give 20 * 0.07 + 1.5 = 2.9 s. The last one starts at 1.33 s and lands at 1.58
    // s, so the whole line stands for about 1.3 s.
    runAction(sequence(delay(float(letters) * kLetterSeconds + kLineHoldSeconds), call([this] { dismissFrame(); })));
}

void CGomanSkillEffectFrame::dismissFrame() {
    // The steps are written in reverse of the order they play: balloon, portrait, then frame. They
    // are captured by value because the actions call them after this method has returned.
    auto closeFrame = [this] {
        runAction(sequence(backIn(scaleTo(kCloseSeconds, 1, 0)), call([this] {
                               if (mOnFinished) mOnFinished();
                           })));
    };
    auto portraitOut = [this, closeFrame] {
        if (!mPortrait) return closeFrame();
        mPortrait->runAction(sequence(backIn(moveBy(kCloseSeconds, {kPortraitLeave, 0})), call(closeFrame)));
    };
    // A missing balloon goes on to the portrait step, and a missing portrait to the closing of the
    // frame.
    if (!mBalloon) return portraitOut();
    mBalloon->runAction(sequence(backIn(scaleTo(kBalloonSeconds, 0)), call(portraitOut)));
}

// ---- the player's frame

void CVendraSkillEffectFrame::setup(glm::vec2 centre, std::function<void()> onFinished) {
    setPosition(centre);
    auto* background = picture("skill_special_bg.png");
    // Kept in a member because show needs it again to place the sparkles. Without a background the
    // band is half the screen high.
    mHeight = background ? heightOf(background) : ScreenHeightHalf();
    auto* clip = engine::create<ClippingRectangleNode>(
        Rect{centre.x - ScreenWidthHalf(), centre.y - mHeight / 2, ScreenWidth(), mHeight});
    if (background) addChild(background, 1);
    addChild(clip, 2);
    if (auto* top = picture("skill_effect_front_top_special.png")) {
        // The borders sit at 85% of the half height: for a band 400 high, at 170 and -170. Their
        // order of 3 and 4 puts them over the picture.
        top->setPositionY(mHeight / 2 * kBandRate);
        addChild(top, 3);
    }
    if (auto* bottom = picture("skill_effect_front_bottom_special.png")) {
        bottom->setPositionY(-mHeight / 2 * kBandRate);
        addChild(bottom, 4);
    }
    mPicture = picture("skill_special_image.png");
    if (mPicture) {
        mPicture->setAnchorPoint({0.5f, 1});
        // The picture hangs from its top edge, which starts a little above the band: at 230 for a
        // band 400 high, whose own edge is at 200.
        mPicture->setPositionY(mHeight / 2 * kPictureStart);
        clip->addChild(mPicture, 1);
    }
    mOnFinished = std::move(onFinished);
}

void CVendraSkillEffectFrame::show() {
    setScale(1, 0);
    runAction(sequence(backOut(scaleTo(kOpenSeconds, 1, 1)), call([this] { scrollImage(); })));
    if (auto* glints = ParticleSystem::createWithFile(kSparkleParticles)) {
        ParticleConfig& config = glints->config();
        // Value and variance shrink together, so the spread keeps its proportion: 30 with a
        // variance of 6 becomes 10 with 2.
        for (auto* size : {&config.startSize, &config.endSize}) {
            size->value /= kSparkleShrink;
            size->variance /= kSparkleShrink;
        }
        // The glints come from the middle of the band's lower edge and, as a child of the frame,
        // fold up with it.
        glints->setPosition(0, -mHeight / 2);
        addChild(glints, 2);
    }
}

void CVendraSkillEffectFrame::scrollImage() {
    auto close = [this] {
        runAction(sequence(backIn(scaleTo(kCloseSeconds, 1, 0)), call([this] {
                               if (mOnFinished) mOnFinished();
                           })));
    };
    // Without a picture the frame stays open for the same 3.8 s, so the cut-in keeps its length.
    if (!mPicture) {
        runAction(sequence(delay(kScrollSeconds), call(close)));
        return;
    }
    // The distance depends on the picture's height, not the band's: a picture 1000 high moves up
    // 770 at an even speed.
    mPicture->runAction(sequence(moveBy(kScrollSeconds, {0, kScrollShare * heightOf(mPicture)}), call(close)));
}
