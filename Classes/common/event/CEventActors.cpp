#include "Classes/common/event/CEventActors.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/event/CEventVocabulary.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr unsigned kPlaceholderPortrait = 1;
constexpr unsigned kPlayerFigure = 7;
constexpr float kPlayerPoseSpeed = 1.5f;
constexpr unsigned kAttachmentOfSpecial4 = 3;

void runThen(const std::function<void()>& then) {
    if (then) then();
}

}  // namespace

// Portraits.

bool CEventCharacterPicture::init() {
    if (!Node::init()) return false;
    const std::string placeholder = fmt::format("chara_pic_{}_1.png", kPlaceholderPortrait);
    for (Unit& unit : mUnits) {
        unit.sprite = Sprite::createWithFile(placeholder);
        if (!unit.sprite) unit.sprite = create<Sprite>();
        unit.sprite->setAnchorPoint({0.5f, 0});
        unit.sprite->setPositionY(kBaseline);
        unit.sprite->setVisible(false);
        addChild(unit.sprite);
    }
    return true;
}

float CEventCharacterPicture::xOf(unsigned position) {
    switch (position) {
        case PositionRight:
            return ScreenWidthHalf() + kSideOffset;
        case PositionLeft:
            return ScreenWidthHalf() - kSideOffset;
        default:
            return ScreenWidthHalf();
    }
}

int CEventCharacterPicture::findCharacterIndexWithID(unsigned id) const {
    for (unsigned index = 0; index < kUnits; ++index)
        if (mUnits[index].id == id) return int(index);
    return -1;
}

int CEventCharacterPicture::findCharacterIndexWithPosition(unsigned position) const {
    for (unsigned index = 0; index < kUnits; ++index)
        if (mUnits[index].position == position) return int(index);
    return -1;
}

glm::vec2 CEventCharacterPicture::getHiddenPoint(unsigned index) const {
    const Unit& unit = mUnits[index];
    unsigned side = unit.position;
    if (side == PositionCentre) {
        const auto last = mLastSide.find(unit.id);
        side = last == mLastSide.end() ? PositionRight : last->second;
    }
    return {side == PositionLeft ? -kOffScreen : ScreenWidth() + kOffScreen, kBaseline};
}

void CEventCharacterPicture::free(Unit& unit) {
    unit.id = 0;
    unit.position = PositionNone;
    unit.sprite->stopAllActions();
    unit.sprite->removeAllChildren();
    unit.sprite->setVisible(false);
}

void CEventCharacterPicture::update(const CCharacterData& character, const std::string& expressionName,
                                    CharacterPosition position) {
    const unsigned id = character.getID();
    bool wasShown = false;
    if (const int same = findCharacterIndexWithID(id); same >= 0 && id != 0) {
        free(mUnits[same]);
        wasShown = true;
    }
    if (const int taken = findCharacterIndexWithPosition(position); taken >= 0) free(mUnits[taken]);
    const int index = findCharacterIndexWithID(0);
    if (index < 0) return;
    Unit& unit = mUnits[index];
    const auto expression = EventVocabulary::expression(expressionName).value_or(EventVocabulary::Expression{1, 0});
    unit.id = id;
    unit.position = position;
    unit.sprite->stopAllActions();
    unit.sprite->setVisible(true);
    unit.sprite->setTexture(character.getPictureImageName(expression.id));
    unit.sprite->setPositionX(xOf(position));
    unit.sprite->setScaleX(position == PositionLeft ? -1.0f : 1.0f);
    reorderChild(unit.sprite, 0);
    unit.sprite->removeAllChildren();
    if (expression.attachment == kAttachmentOfSpecial4) {
        const std::string attachment = character.getPictureAttachmentImageName(expression.id, expression.attachment);
        if (auto* picture = TextureCache::exists(attachment) ? Sprite::createWithFile(attachment) : nullptr) {
            picture->setAnchorPoint({0, 0});
            unit.sprite->addChild(picture);
        }
    }
    if (position == PositionRight || position == PositionLeft) mLastSide[id] = position;
    if (!wasShown) {
        const float x = xOf(position);
        unit.sprite->setPosition(getHiddenPoint(unsigned(index)));
        unit.sprite->runAction(engine::moveTo(kSlideSeconds, {x, kBaseline}));
    }
}

void CEventCharacterPicture::hideCharacters() {
    for (unsigned index = 0; index < kUnits; ++index) {
        Unit& unit = mUnits[index];
        if (unit.id == 0) continue;
        unit.sprite->stopAllActions();
        unit.sprite->runAction(sequence(engine::moveTo(kSlideSeconds, getHiddenPoint(index)),
                                        call([this, index] { free(mUnits[index]); })));
        // A portrait on its way out no longer holds its side: the next speaker may take it.
        unit.id = 0;
        unit.position = PositionNone;
    }
}

// Pixel figures.

bool CEventDotCharacter::init() {
    if (!Node::init()) return false;
    schedule([this](float) { reorder(); }, "reorder", kReorderInterval);
    return true;
}

CMovableCharacter* CEventDotCharacter::findCharacter(unsigned id) const {
    for (const auto& [unitId, figure] : mUnits)
        if (unitId == id) return figure;
    return nullptr;
}

CMovableCharacter* CEventDotCharacter::getCharacterWithCharacterID(unsigned id) {
    if (auto* figure = findCharacter(id)) return figure;
    auto* figure = CMovableCharacter::createWithID(id, false);
    if (!figure) return nullptr;
    figure->setImageAnchor({0.5f, 0});
    addChild(figure);
    mUnits.emplace_back(id, figure);
    return figure;
}

void CEventDotCharacter::place(unsigned id, glm::vec2 position, unsigned direction) {
    auto* figure = getCharacterWithCharacterID(id);
    if (!figure) return;
    figure->setPosition(position);
    if (direction != CCharacter::DirectionNone) {
        figure->turn(CCharacter::Direction(direction), true);
        if (!keepsAnimating(id)) figure->stopWalkMotion();
    }
}

void CEventDotCharacter::changeSpeed(unsigned id, float factor) {
    if (auto* figure = getCharacterWithCharacterID(id)) figure->moveSpeed = factor;
}

void CEventDotCharacter::finishMove(unsigned id, unsigned direction) {
    auto* figure = findCharacter(id);
    if (!figure) return;
    if (direction != CCharacter::DirectionNone) figure->turn(CCharacter::Direction(direction), true);
    if (!keepsAnimating(id)) figure->stopWalkMotion();
}

void CEventDotCharacter::move(unsigned id, glm::vec2 position, unsigned direction, std::function<void()> then) {
    auto* figure = getCharacterWithCharacterID(id);
    if (!figure || position == glm::vec2(0, 0)) {
        finishMove(id, direction);
        runThen(then);
        return;
    }
    figure->moveTo(position, [this, id, direction, then = std::move(then)] {
        finishMove(id, direction);
        runThen(then);
    });
}

void CEventDotCharacter::action(unsigned id, CEventDotCharacter::Action kind, unsigned count, bool keep,
                                std::function<void()> then) {
    auto* figure = getCharacterWithCharacterID(id);
    if (!figure) return runThen(then);
    if (kind == ActionJump) {
        figure->getSprite()->runAction(sequence(jumpBy(float(count) * kJumpSeconds, {0, 0}, kJumpHeight, int(count)),
                                                call([then = std::move(then)] { runThen(then); })));
        return;
    }
    const float speed = id == kPlayerFigure ? kPlayerPoseSpeed : 1.0f;
    // A figure drawn without the pose would never end it: the script must not wait on it.
    if (figure->frames().actionFrames.empty()) return runThen(then);
    if (count == 0) {
        figure->action(0, 0, speed, nullptr);
        return runThen(then);
    }
    figure->action(0, count, speed, [this, id, keep, then = std::move(then)] {
        if (auto* standing = findCharacter(id); standing && !keep) {
            standing->turn(standing->getDirection(), true);
            if (!keepsAnimating(id)) standing->stopWalkMotion();
        }
        runThen(then);
    });
}

void CEventDotCharacter::emotion(unsigned id, Emotion kind, std::function<void()> then) {
    auto* figure = getCharacterWithCharacterID(id);
    static constexpr const char* kPictures[] = {"emotion_awake.png", "emotion_fun.png", "emotion_huff.png"};
    Sprite* balloon = figure ? Sprite::createWithFrameName(kPictures[kind]) : nullptr;
    if (!balloon) return runThen(then);
    balloon->setPosition(kBalloonPoint);
    figure->addChild(balloon);
    Ref<engine::Action> motion;
    switch (kind) {
        case EmotionNotice:
            balloon->setScale(4);
            balloon->setVisible(false);
            motion = blink(kBalloonSeconds, 2);
            break;
        case EmotionFun:
            balloon->setScale(2.5f);
            motion = jumpBy(kBalloonSeconds, {0, 0}, 48, 1);
            break;
        case EmotionHuff:
            balloon->setScale(0);
            balloon->runAction(repeatForever(sequence(delay(0.1f), rotateBy(0, 90))));
            motion = sequence(bounceOut(scaleTo(0.5f, 2)), delay(0.3f), scaleTo(0.2f, 0));
            break;
    }
    balloon->runAction(sequence(motion, call([then = std::move(then)] { runThen(then); }), removeSelf()));
}

void CEventDotCharacter::reorder() {
    for (const auto& [id, figure] : mUnits) reorderChild(figure, -int(figure->position().y));
}

// Props.

Sprite* CEventSprite::getSpriteWithName(const std::string& name) { return getUnitWithName(name); }

Sprite* CEventSprite::getUnitWithName(const std::string& name) {
    if (const auto found = mUnits.find(name); found != mUnits.end()) return found->second;
    const std::string picture = EventVocabulary::prop(name).value_or(name);
    Sprite* sprite = Sprite::createWithFrameName(picture);
    if (!sprite) sprite = create<Sprite>();
    if (name == "キッチンカー" && parent()) {
        parent()->addChild(sprite, 1, kKitchenCarTag);
    } else {
        addChild(sprite);
    }
    mUnits[name] = sprite;
    return sprite;
}

void CEventSprite::place(const std::string& name, glm::vec2 position, float scale) {
    Sprite* sprite = getSpriteWithName(name);
    if (position != glm::vec2(0, 0)) sprite->setPosition(position);
    sprite->setScale(scale);
}

void CEventSprite::move(const std::string& name, glm::vec2 target, MoveKind kind, std::function<void()> then) {
    Sprite* sprite = getSpriteWithName(name);
    Ref<engine::Action> motion;
    switch (kind) {
        case MoveIn:
            motion = sineIn(engine::moveTo(kMoveSeconds, target));
            break;
        case MoveOut:
            motion = sineOut(engine::moveTo(kMoveSeconds, target));
            break;
        case MoveInOut:
            motion = sineInOut(engine::moveTo(kMoveSeconds, target));
            break;
        case MoveJump:
            motion = jumpTo(kMoveSeconds, target, kJumpHeight, 1);
            break;
        default:
            motion = engine::moveTo(kMoveSeconds, target);
            break;
    }
    sprite->runAction(sequence(motion, call([then = std::move(then)] { runThen(then); })));
}

// Epilogue slideshow.

void CEpilogueBackground::setup(const CCharacterData& character,
                                const std::function<bool(const std::string&)>& exists) {
    mStrip = create<Node>();
    addChild(mStrip);
    mPageNames.clear();
    for (unsigned number = kFirstPicture; number <= kLastPicture; ++number) {
        const std::string name = fmt::format("eventstill_{}_{}.png", character.getNo(), number);
        if (!exists(name)) break;
        mPageNames.push_back(name);
    }
    // The last picture closes the strip and is not a page of its own; without pictures there are no pages.
    if (!mPageNames.empty()) mPageNames.pop_back();
    for (std::size_t index = 0; index < mPageNames.size(); ++index) {
        auto* page = Sprite::createWithFile(mPageNames[index]);
        if (!page) continue;
        page->setAnchorPoint({0, 0});
        page->setPositionX(ScreenWidth() * float(index + 1));
        mStrip->addChild(page);
    }
    mPageCount = unsigned(mPageNames.size());
    mCurrentPage = 0;
    mState = StateIdle;
}

void CEpilogueBackground::nextFrame() {
    if (mState == StateMoving || mCurrentPage >= mPageCount) return;
    ++mCurrentPage;
    mState = StateMoving;
    mStrip->runAction(sequence(engine::moveTo(kStepSeconds, {-ScreenWidth() * float(mCurrentPage), 0}),
                               call([this] { mState = StateIdle; })));
}

void CEpilogueBackground::waitForMoving(std::function<void()> then) {
    if (mState == StateIdle) return runThen(then);
    schedule(
        [this, then = std::move(then)](float) {
            if (mState != StateIdle) return;
            auto done = then;  // unscheduling frees this callback
            unschedule("wait");
            runThen(done);
        },
        "wait", 0.5f);
}
