/*
 * Builds and animates the pixel figures. A frame unit gathers a character's sprite frames from the
 * cache by name, and CCharacter shows them on one sprite above a shadow. The walk cycle and the
 * actions share one tag on that sprite, so starting either ends the other. Moving runs under a
 * separate tag on the node itself, which lets CMovableCharacter travel while its sprite walks on
 * the spot.
 */
#include "Classes/character/CCharacter.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {
constexpr unsigned kDirectionCount = 4;
constexpr unsigned kFirstActionIndex = 4;
constexpr float kSecondsPerWalkFrame = 0.25f;
constexpr float kSecondsPerActionFrame = 0.2f;
constexpr std::uint8_t kShadowOpacity = 127;
// The shadow's centre stands this far above the sprite's bottom edge.
constexpr float kShadowLift = 6.0f;
constexpr float kBobSeconds = 0.25f;
constexpr float kAttachmentHighFraction = 0.66f;
constexpr const char* kShadowFrame = "chara_shadow.png";
constexpr const char* kPlaceholderFrame = "chara_1_0_0.png";

// Falls back to an empty sprite when the frame is missing, so the callers can use the result
// without a null check.
Sprite* spriteOf(const char* frameName) {
    if (auto* sprite = Sprite::createWithFrameName(frameName)) return sprite;
    return create<Sprite>();
}
}  // namespace

std::string CCharacterAnimationFrameUnit::frameName(unsigned id, bool cloth, unsigned index, unsigned frame) {
    return cloth ? fmt::format("chara_{}_cloth_{}_{}.png", id, index, frame)
                 : fmt::format("chara_{}_{}_{}.png", id, index, frame);
}

bool CCharacterAnimationFrameUnit::init(unsigned id, bool cloth) {
    auto& cache = SpriteFrameCache::instance();
    // The place in this array is the index in the frame name: 0 up, 1 right, 2 left, 3 down. The
    // first downward frame of id 7 is thus chara_7_3_0.png. The Direction values are one higher,
    // because 0 there means none.
    Frames* directions[kDirectionCount] = {&upFrames, &rightFrames, &leftFrames, &downFrames};
    for (unsigned index = 0; index < kDirectionCount; ++index)
        for (unsigned frame = 0; frame < kWalkFrames; ++frame)
            if (auto* found = cache.frame(frameName(id, cloth, index, frame))) directions[index]->emplace_back(found);
    // Has no upper bound: it ends at the first index without a frame 0. Index 4 becomes
    // actionFrames[0], so action number 2 plays the frames with index 6.
    for (unsigned index = kFirstActionIndex;; ++index) {
        Frames frames;
        for (unsigned frame = 0; frame < kMostActionFrames; ++frame) {
            auto* found = cache.frame(frameName(id, cloth, index, frame));
            // An action ends at its first gap: with frames 0, 1 and 3 in the cache, only 0 and 1
            // are used. Walk frames differ, as a missing one is skipped and the search goes on.
            if (!found) break;
            frames.emplace_back(found);
        }
        if (frames.empty()) break;
        actionFrames.push_back(std::move(frames));
    }
    return true;
}

CCharacter* CCharacter::createWithID(unsigned id, bool cloth) {
    auto* character = new CCharacter();
    if (!character->initWithID(id, cloth)) {
        // Not autoreleased yet, so this is the one place that can free the object.
        delete character;
        return nullptr;
    }
    character->autorelease();
    return character;
}

bool CCharacter::initWithID(unsigned id, bool cloth) {
    if (!Node::init()) return false;
    mFrameUnit = create<CCharacterAnimationFrameUnit>(id, cloth);
    mShadow = spriteOf(kShadowFrame);
    mShadow->setScale(kPixelScale);
    mShadow->setOpacity(kShadowOpacity);
    addChild(mShadow);
    // Shown first in its own standing frame, so the shadow is placed for its own size.
    const auto& front = mFrameUnit->downFrames;
    mSprite = front.empty() ? spriteOf(kPlaceholderFrame) : Sprite::createWithFrame(front[0]);
    mSprite->setScale(kPixelScale);
    addChild(mSprite);
    setImageAnchor({0.5f, 0.5f});
    // mDirection is still DirectionNone here, so the turn takes effect without being forced and
    // starts the walk cycle.
    turn(DirectionDown, false);
    return true;
}

const CCharacterAnimationFrameUnit::Frames& CCharacter::walkFrames(Direction direction) const {
    switch (direction) {
        case DirectionUp:
            return mFrameUnit->upFrames;
        case DirectionRight:
            return mFrameUnit->rightFrames;
        case DirectionLeft:
            return mFrameUnit->leftFrames;
        default:
            return mFrameUnit->downFrames;
    }
}

// Faces the figure and restarts its walk cycle, ending an action in progress along with that
// action's callback. Without force, the direction already faced is ignored, so a running cycle
// keeps its phase. A changed animationSpeed shows only once a turn gets past that check.
void CCharacter::turn(Direction direction, bool force) {
    if (direction == mDirection && !force) return;
    const auto& frames = walkFrames(direction);
    mSprite->stopActionByTag(kMotionTag);
    // Ids the game uses have all three walk frames; a figure without them stands as it is.
    if (frames.size() >= CCharacterAnimationFrameUnit::kWalkFrames) {
        mSprite->setSpriteFrame(frames[0]);
        // The middle frame is used twice so the legs swing back: 0, 1, 2, 1. At speed 1 the cycle
        // takes 4 x 0.25 = 1 second, at speed 2 half a second. The speed is a divisor and must not
        // be 0.
        auto cycle = animate({frames[0], frames[1], frames[2], frames[1]}, kSecondsPerWalkFrame / animationSpeed);
        mSprite->runAction(repeatForever(cycle))->setTag(kMotionTag);
    }
    mDirection = direction;
    startBobbing();
}

// Leaves the figure on its middle walk frame. mDirection is kept, so a later turn to the same side
// has to be forced to set it walking again.
void CCharacter::stopWalkMotion() {
    mSprite->stopActionByTag(kMotionTag);
    if (mDirection == DirectionNone) return;
    const auto& frames = walkFrames(mDirection);
    if (frames.size() > 1) mSprite->setSpriteFrame(frames[1]);
}

void CCharacter::action(unsigned number, unsigned times, float speed, std::function<void()> callback) {
    mSprite->stopActionByTag(kMotionTag);
    // An unknown number leaves the sprite still, and the callback isn't run.
    if (number >= mFrameUnit->actionFrames.size()) return;
    auto animation = animate(mFrameUnit->actionFrames[number], kSecondsPerActionFrame / speed);
    Ref<Action> motion;
    if (times == 0) {
        // An endless action has no end to report, so the callback is dropped.
        motion = repeatForever(animation);
    } else {
        // Forced, because the direction hasn't changed and turn would otherwise return without
        // restarting the walk.
        std::function<void()> then = callback ? std::move(callback) : [this] { turn(mDirection, true); };
        motion = sequence(repeat(animation, times), call(std::move(then)));
    }
    mSprite->runAction(motion)->setTag(kMotionTag);
}

void CCharacter::setImageAnchor(glm::vec2 anchor) {
    mSprite->setAnchorPoint(anchor);
    // The sprite's bottom edge lies its scaled height times anchor.y below the node's origin. For
    // a frame 24 high, scaled to 96, an anchor of 0.5 puts the shadow at -48 + 6 = -42. The sprite
    // needs its frame and scale before this is called.
    mShadow->setPositionY(-getScaledHeight() * anchor.y + kShadowLift);
}

float CCharacter::getScaledHeight() const { return mSprite->contentSize().y * mSprite->scaleY(); }

void CCharacter::setAttachment(AttachmentKind kind, const std::string& frameName) {
    if (mAttachment) {
        mAttachment->removeFromParent();
        mAttachment = nullptr;
    }
    // An unknown frame name leaves the figure without an item, the old one being gone already.
    mAttachment = Sprite::createWithFrameName(frameName);
    if (!mAttachment) return;
    // As a child of the sprite the item is placed in unscaled frame pixels and is enlarged with
    // the sprite, so one unit of bobbing shows as four.
    mSprite->addChild(mAttachment);
    const glm::vec2 size = mSprite->contentSize();
    if (kind == AttachmentCentre) mAttachment->setPosition(size.x * 0.5f, size.y * 0.5f);
    if (kind == AttachmentHigh) mAttachment->setPosition(size.x * 0.5f, size.y * kAttachmentHighFraction);
    mAttachmentKind = kind;
    startBobbing();
}

void CCharacter::startBobbing() {
    if (!mAttachment) return;
    mAttachment->stopAllActions();
    mAttachment->runAction(
        repeatForever(sequence(moveBy(0, {0, -1}), delay(kBobSeconds), moveBy(0, {0, 1}), delay(kBobSeconds))));
}

CMovableCharacter* CMovableCharacter::createWithID(unsigned id, bool cloth) {
    auto* character = new CMovableCharacter();
    if (!character->initWithID(id, cloth)) {
        delete character;
        return nullptr;
    }
    character->autorelease();
    return character;
}

// Walks in a straight line to the point. A new call replaces the move in progress, whose callback
// then never runs. If the figure is already there it doesn't turn, but the callback still comes,
// through a move of zero seconds.
void CMovableCharacter::moveTo(glm::vec2 point, std::function<void()> callback) {
    const glm::vec2 offset = point - position();
    if (offset != glm::vec2(0, 0)) {
        // The longer axis decides and a tie goes to the vertical one: an offset of (30, -40) faces
        // down, and so does (40, -40).
        const Direction facing = std::abs(offset.x) > std::abs(offset.y)
                                     ? (offset.x > 0 ? DirectionRight : DirectionLeft)
                                     : (offset.y > 0 ? DirectionUp : DirectionDown);
        turn(facing, forceTurn);
    }
    stopActionByTag(kMoveTag);
    // An offset of (30, -40) is 50 units long and takes 50 / 250 = 0.2 seconds at moveSpeed 1.
    // moveSpeed must be above 0.
    const float seconds = glm::length(offset) / (moveSpeed * kUnitsPerSecond);
    std::function<void()> arrive = callback ? std::move(callback) : [] {};
    // The engine's moveTo needs its qualifier, because the method of the same name hides it here.
    runAction(sequence(engine::moveTo(seconds, point), call(std::move(arrive))))->setTag(kMoveTag);
}
