/*
 * Plays the full-screen skill cut-in as one long chain of timed actions. CSkillEffect blocks
 * touches and builds a single CSkillEffectFrame. The frame opens, and the final call of each
 * step's action starts the next: chef, balloon, letters, chef's exit, crowd, closing. Because
 * show() uses the sprites that setup() creates, setup() has to run first. The caller's callback
 * runs once the band has closed, and the effect then removes itself.
 */
#include "Classes/scenes/shop/CSkillEffect.h"

#include <fmt/format.h>
#include <utf8.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CFonts.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/database/CStoryData.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr Color4B kOutlineColour{90, 52, 38, 255};
// The chef's clip node lies between the two trims, so she covers the top trim while the bottom
// trim covers her. Smoke at 128 and the crowd near 1024 draw in front of all of these.
enum FrameZ : int { ZBackground = 1, ZKira = 2, ZMotif = 3, ZFrontTop = 4, ZClip = 5, ZFrontBottom = 6, ZBalloon = 7 };

// A missing frame yields an empty sprite, so setup() can position and measure the result without
// null checks.
Sprite* frameSprite(const std::string& name) {
    auto* sprite = Sprite::createWithFrameName(name);
    return sprite ? sprite : create<Sprite>();
}

// The kind of visitor the main chef of a shop calls.
VisitorCategory skillTarget(ShopCategory category) {
    return DatabaseMainCharacter()->getDataWithCategory(category).getSkillTarget();
}
}  // namespace

// ---- one visitor

void CSkillEffectVisitor::setup(VisitorCategory kind) {
    // Only visitors of the current area are drawn from. With none, mCharacter stays null and the
    // visitor does nothing; the early return also keeps size() - 1 from wrapping round to a huge
    // index.
    const auto visitors = DatabaseVisitor()->getDataWithCategoryAndArea(kind, Savedata()->getCurrentAreaCategory());
    if (visitors.empty()) return;
    const auto& visitor = visitors[CRandom::makeRandom(0u, unsigned(visitors.size()) - 1)];
    mCharacter = CMovableCharacter::createWithID(visitor.getCharacterID(), false);
    if (!mCharacter) return;
    mCharacter->moveSpeed = kBaseSpeed + kSpeedSpread * CRandom::makeRandom();
    mCharacter->animationSpeed = kAnimationSpeed;
    addChild(mCharacter);
}

// The figure moves inside this node, which itself stays at its starting place in the crowd. On
// arrival the whole node goes, and the smoke timer scheduled on it goes too.
void CSkillEffectVisitor::show() {
    if (!mCharacter) return;
    WeakRef<CSkillEffectVisitor> self(this);
    mCharacter->moveTo({2 * ScreenWidth(), 0}, [self] {
        if (auto* visitor = self.get()) visitor->removeFromParent();
    });
    schedule([this](float) { showSmoke(); }, kSmokeKey, kSmokeSeconds);
}

// Puffs are added to the parent, so they stay where they were dropped while the figure runs on.
// The point therefore adds both offsets: a visitor at (-448, 20) whose figure has run to (200, 0)
// leaves smoke at (-248, -4).
void CSkillEffectVisitor::showSmoke() {
    Node* stage = parent();
    if (!stage || !mCharacter) return;
    auto* smoke = Sprite::createWithFile(kSmokeFrame);
    if (!smoke) return;
    smoke->setScale(kSmokeScale);
    smoke->setPosition(position() + mCharacter->position() - glm::vec2{0, kSmokeDrop});
    stage->addChild(smoke, kSmokeZ);
    smoke->runAction(
        sequence(spawn(scaleBy(kSmokeFadeSeconds, kSmokeGrowth), fadeOut(kSmokeFadeSeconds)), removeSelf()));
}

// ---- the band

void CSkillEffectFrame::setup(unsigned characterID, unsigned level, glm::vec2 position, std::function<void()> then) {
    // The chef's data is kept because the later steps still need it: show() for the motif's
    // texture, showVisitors() for the visitor kind and the cheer.
    mChef = DatabaseCharacter()->getDataWithID(characterID);
    mCallback = std::move(then);
    setPosition(position);
    const auto [message, expression] = DatabaseGameParameter()->getSkillMessage(characterID, level);
    const unsigned category = unsigned(mChef.getShopID());

    // Background and trims go by the shop's number, the balloon by the chef's own: shop 2 takes
    // skill_bg_2.png.
    mBackground = frameSprite(fmt::format("skill_bg_{}.png", category));
    mFrontTop = frameSprite(fmt::format("skill_effect_front_top_{}.png", category));
    mFrontBottom = frameSprite(fmt::format("skill_effect_front_bottom_{}.png", category));
    mBalloon = frameSprite(fmt::format("skill_balloon_{}.png", mChef.getNo()));
    mPicture = Sprite::createWithFile(mChef.getPictureImageName(expression));
    if (!mPicture) mPicture = engine::create<Sprite>();
    // Anchored at the bottom centre, so kPicturePoint places the picture's lower edge 450 below
    // the middle of the band.
    mPicture->setAnchorPoint({0.5f, 0});
    mPicture->setPosition(kPicturePoint);
    // This one pairing of chef and expression stands 50 higher, at -400 instead of -450.
    if (characterID == kRaisedCharacter && expression == kRaisedExpression)
        mPicture->setPositionY(kPicturePoint.y + kRaise);
    // Scaling works about the anchor, so the balloon grows out of its lower right corner and later
    // shrinks back into it.
    mBalloon->setAnchorPoint({1, 0});
    mBalloon->setPosition(kBalloonPoint);

    // The background's height sets the layout: at 400, the trims sit at 180 and -180. show() uses
    // it again to place the sparkles on the lower edge.
    mHeight = mBackground->contentSize().y;
    mFrontTop->setPositionY(kTrimFactor * mHeight);
    mFrontBottom->setPositionY(-kTrimFactor * mHeight);
    // The chef may rise above the band but never below it; the region is in screen coordinates.
    mClip = engine::create<ClippingRectangleNode>(
        Rect{position.x - ScreenWidthHalf(), position.y - mHeight / 2, ScreenWidth(), ScreenHeight()});
    // The clip region was worked out from the position passed in, so moving the band after setup()
    // would leave the region behind.
    mClip->addChild(mPicture, 1);

    addChild(mBackground, ZBackground);
    addChild(mFrontTop, ZFrontTop);
    addChild(mClip, ZClip);
    addChild(mFrontBottom, ZFrontBottom);
    addChild(mBalloon, ZBalloon);

    const float size = characterID == kLongMessageCharacter ? kLongMessageSize : kMessageSize;
    mMessageLabel = engine::create<Label>(message, kDisplayFont, size, glm::vec2{0, 0}, TextAlign::Center);
    // Without a label the cut-in still plays; popMessage() then just shortens the balloon's stay.
    if (!mMessageLabel) return;
    mMessageLabel->setLineHeight(kLineHeight);
    mMessageLabel->setColor({255, 255, 255});
    mMessageLabel->enableOutline(kOutlineColour, kOutline);
    mMessageLabel->setAnchorPoint({0.5f, 0.5f});
    mMessageLabel->setPosition(mBalloon->contentSize() / 2.0f);
    // Hidden until popMessage(), or the whole line would already be readable while the balloon
    // grows.
    mMessageLabel->setVisible(false);
    mBalloon->addChild(mMessageLabel);
}

void CSkillEffectFrame::show() {
    mPicture->setVisible(false);
    mBalloon->setVisible(false);
    // Starts as a flat line at full width and opens vertically. Chef and balloon are hidden first,
    // since their own steps bring them in.
    setScale(1, 0);
    runAction(sequence(backOut(scaleTo(kOpenSeconds, 1.0f, 1.0f)), call([this] { popCharacter(); })));
    if (auto* kira = ParticleSystem::createWithFile(kKiraParticles)) {
        kira->setPosition(0, -mHeight / 2);
        addChild(kira, ZKira);
    }
    if (auto* motif = ParticleSystem::createWithFile(kMotifParticles)) {
        motif->setTexture(fmt::format("skill_effect_back_{}.png", unsigned(mChef.getShopID())));
        motif->setPosition(ScreenWidthHalf(), 0);
        addChild(motif, ZMotif);
    }
}

// Jumps 150 to the right while hidden, then slides back to the place setup() gave it, from x 300
// to 150.
void CSkillEffectFrame::popCharacter() {
    const float x = mPicture->x();
    mPicture->setPositionX(x + kSlideDistance);
    mPicture->setVisible(true);
    mPicture->runAction(sequence(backOut(moveTo(kSlideSeconds, {x, mPicture->y()})), call([this] { popBalloon(); })));
}

void CSkillEffectFrame::popBalloon() {
    mBalloon->setVisible(true);
    mBalloon->setScale(0);
    mBalloon->runAction(sequence(backOut(scaleTo(kBalloonSeconds, 1.0f)), call([this] { popMessage(); })));
}

void CSkillEffectFrame::popMessage() {
    std::size_t letters = 0;
    if (mMessageLabel) {
        mMessageLabel->setVisible(true);
        letters = mMessageLabel->characterCount();
        for (std::size_t index = 0; index < letters; ++index) {
            Sprite* letter = mMessageLabel->letter(index);
            // A letter without a sprite is skipped but keeps its time slot, because the delay goes
            // by index.
            if (!letter) continue;
            letter->setOpacity(0);
            letter->setScale(kLetterStartScale);
            letter->runAction(sequence(delay(float(index) * kLetterStep),
                                       spawn(fadeIn(kLetterFadeSeconds), backOut(scaleTo(kLetterScaleSeconds, 1.0f)))));
        }
    }
    // The wait grows with the text. Ten letters hold the balloon for 10 * 0.07 + 0.5 = 1.2 s,
    // while the last one starts at 0.63 s and is at full size by 0.88 s. With no label only the
    // 0.5 s remain.
    mBalloon->runAction(sequence(
        delay(float(letters) * kLetterStep + kReadSeconds), backIn(scaleTo(kBalloonSeconds, 0.0f)), call([this] {
            mPicture->runAction(
                sequence(backIn(moveBy(kLeaveSeconds, {kLeaveDistance, 0})), call([this] { showVisitors(); })));
        })));
}

void CSkillEffectFrame::showVisitors() {
    const ShopCategory category = mChef.getShopID();
    const VisitorCategory kind = skillTarget(category);
    const unsigned count = std::min(Savedata()->getSkillEffectCountMax(category), kMaxVisitors);
    const std::string cheer = DatabaseGameParameter()->getSkillVisitorMessage(mChef.getID());
    unsigned cheers = 0;
    for (unsigned i = 0; i < count; ++i) {
        auto* visitor = engine::create<CSkillEffectVisitor>();
        visitor->setup(kind);
        // The crowd queues off the left edge in columns of five. Visitor 7 gets column 1, row 2:
        // 128 further left than the first column, at height 120 - 3 * 33.33 = 20.
        const unsigned column = i / kVisitorsPerColumn, row = i % kVisitorsPerColumn;
        const glm::vec2 at{-ScreenWidthHalf() - kColumnWidth * float(column), kCrowdTop - kRowHeight * float(row + 1)};
        visitor->setPosition(at);
        // Lower rows draw in front of higher ones: the top row gets 1024 - 86 = 938, the bottom
        // row 1024 + 46 = 1070.
        addChild(visitor, kVisitorZ + int(-at.y));
        visitor->show();
        // Visitors 3, 6, 9 and so on cheer, if there is a line and a figure to say it. The counter
        // rises only for those who speak, so a skipped one leaves no gap in the 0.3 s rhythm.
        if (i == 0 || i % kCheerEvery != 0 || cheer.empty() || !visitor->character()) continue;
        // Held weakly, because the visitor may have run off and been removed before its turn to
        // cheer.
        WeakRef<CSkillEffectVisitor> held(visitor);
        runAction(sequence(delay(float(cheers++) * kCheerStep + kCheerDelay), call([held, cheer] {
                               auto* target = held.get();
                               if (!target || !target->character()) return;
                               auto* bubble = CCharacterMessagePop::create();
                               bubble->setup(cheer);
                               bubble->setPosition(0, kCheerHeight);
                               target->character()->addChild(bubble);
                               bubble->show(kCheerSeconds);
                           })));
    }
    // Closing goes by the clock, 1.5 s after the crowd sets off, not by the visitors' arrival.
    // Nothing may follow the callback here, since the one from showFrames() removes the effect
    // together with this band.
    runAction(sequence(delay(kCrowdSeconds), backIn(scaleTo(kCloseSeconds, 1.0f, 0.0f)), call([this] {
                           if (mCallback) mCallback();
                       })));
}

// ---- the cut-in

void CSkillEffect::show(unsigned characterID, unsigned level, std::function<void()> then) {
    auto* touches = create<TouchListener>();
    touches->swallowTouches = true;
    // Returning true claims the touch, which swallowTouches then keeps from whatever lies below.
    touches->began = [](const Touch&) { return true; };
    addListener(touches);
    showFrames(characterID, level, std::move(then));
}

void CSkillEffect::showFrames(unsigned characterID, unsigned level, std::function<void()> then) {
    auto* frame = CSkillEffectFrame::create();
    WeakRef<CSkillEffect> self(this);
    // The caller's callback runs before the effect is removed and may itself tear the scene down,
    // hence the weak reference.
    frame->setup(characterID, level, {ScreenWidthHalf(), ScreenHeightHalf()}, [self, then = std::move(then)] {
        if (then) then();
        if (auto* effect = self.get()) effect->removeFromParent();
    });
    addChild(frame);
    frame->show();
    // Nothing in this class starts the music again.
    StopBgm();
    PlaySe(CVendraSound::SeFever);
}
