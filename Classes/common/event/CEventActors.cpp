/*
 * Puts the visible cast of a scripted event on stage: large portraits, walking pixel figures, a
 * crowd, named props and an epilogue slideshow, each kept by a scene node of its own. Figures and
 * props are made the first time a call names them and are found again by id or name after that.
 * Moves and gestures run as engine actions and take a `then` callback, which lets a script wait
 * for their end. When a figure or its picture cannot be had, the figure calls that take a `then`
 * run it at once, so the script goes on. The slideshow has to be set up before it can step, and
 * takes one step at a time.
 */
#include "Classes/common/event/CEventActors.h"

#include <fmt/format.h>

#include <span>

#include "Classes/character/CCharacter.h"
#include "Classes/common/event/CEventVocabulary.h"
#include "Classes/database/CDatabase.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// Only fills the portrait sprites until update() gives them a real texture; they stay hidden until
// then.
constexpr unsigned kPlaceholderPortrait = 1;
constexpr unsigned kPlayerFigure = 7;
constexpr float kPlayerPoseSpeed = 1.5f;
// The one attachment number that update() draws over a portrait; an expression with another number
// shows the plain picture.
constexpr unsigned kAttachmentOfSpecial4 = 3;

// Calling an empty std::function throws, so callbacks that may be left out go through here.
void runThen(const std::function<void()>& then) {
    if (then) then();
}

constexpr const char* kBird = "小鳥";
constexpr const char* kKitchenCar = "キッチンカー";
// Time for each frame: with all its frames there, the bird's two repeat every 0.5 s and the car's
// four every second.
constexpr float kPropFrameSeconds = 0.25f;

// Loops the sprite through the frames there are of those named.
void animateForever(Sprite& sprite, std::initializer_list<const char*> names) {
    // A missing frame is left out and the loop gets shorter; with none left no action is started
    // and the sprite keeps the picture it has.
    std::vector<Ref<SpriteFrame>> frames;
    auto& cache = SpriteFrameCache::instance();
    for (const char* name : names)
        if (cache.contains(name)) frames.emplace_back(cache.frame(name));
    if (!frames.empty()) sprite.runAction(repeatForever(animate(std::move(frames), kPropFrameSeconds)));
}

}  // namespace

// Portraits.

bool CEventCharacterPicture::init() {
    // The sprites are made once and reused for whichever character comes on, so after init() a
    // unit's sprite is not null, even when the placeholder file is missing. A unit with id 0 is
    // free and hidden.
    if (!Node::init()) return false;
    const std::string placeholder = fmt::format("chara_pic_{}_1.png", kPlaceholderPortrait);
    for (Unit& unit : mUnits) {
        unit.sprite = Sprite::createWithFile(placeholder);
        if (!unit.sprite) unit.sprite = create<Sprite>();
        // Anchored at the middle of the bottom edge, so xOf() gives the portrait's centre line and
        // mirroring it does not shift it.
        unit.sprite->setAnchorPoint({0.5f, 0});
        unit.sprite->setPositionY(kBaseline);
        unit.sprite->setVisible(false);
        addChild(unit.sprite);
    }
    return true;
}

// On a screen 640 wide the right portrait stands at 320 + 180 = 500, the left one at 140 and the
// centre one at 320.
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

// Searching for id 0 finds the first free unit; update() relies on this. The result is -1 when
// nothing matches.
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

// Where a portrait waits outside the screen: 300 beyond the left or right edge, at the usual
// height. A centre portrait has no side of its own, so it uses the side its character last stood
// on, or the right if it has not stood on one.
glm::vec2 CEventCharacterPicture::getHiddenPoint(unsigned index) const {
    const Unit& unit = mUnits[index];
    unsigned side = unit.position;
    if (side == PositionCentre) {
        const auto last = mLastSide.find(unit.id);
        side = last == mLastSide.end() ? PositionRight : last->second;
    }
    return {side == PositionLeft ? -kOffScreen : ScreenWidth() + kOffScreen, kBaseline};
}

// Stopping the actions matters as much as clearing the id: a slide out started by hideCharacters()
// ends in a call to free(), which would otherwise clear the unit after another character had taken
// it. The character's entry in mLastSide stays.
void CEventCharacterPicture::free(Unit& unit) {
    unit.id = 0;
    unit.position = PositionNone;
    unit.sprite->stopAllActions();
    unit.sprite->removeAllChildren();
    unit.sprite->setVisible(false);
}

// Frees the character's old unit and then whoever holds the wanted position, and takes the first
// free unit. As right, left and centre are held by one unit each, at most two units are still
// taken by then, so one of the three is free. The character may land in another unit than before,
// so texture, place and mirroring are all set anew.
void CEventCharacterPicture::update(const CCharacterData& character, const std::string& expressionName,
                                    CharacterPosition position) {
    const unsigned id = character.getID();
    bool wasShown = false;
    // Id 0 marks free units and must not count as a character already on screen. For a real one,
    // freeing its unit also cancels a slide out in progress, and wasShown then keeps it from
    // sliding in again.
    if (const int same = findCharacterIndexWithID(id); same >= 0 && id != 0) {
        free(mUnits[same]);
        wasShown = true;
    }
    if (const int taken = findCharacterIndexWithPosition(position); taken >= 0) free(mUnits[taken]);
    const int index = findCharacterIndexWithID(0);
    if (index < 0) return;
    Unit& unit = mUnits[index];
    // An unknown expression name falls back to expression 1 without an attachment.
    const auto expression = EventVocabulary::expression(expressionName).value_or(EventVocabulary::Expression{1, 0});
    unit.id = id;
    unit.position = position;
    unit.sprite->stopAllActions();
    unit.sprite->setVisible(true);
    unit.sprite->setTexture(character.getPictureImageName(expression.id));
    unit.sprite->setPositionX(xOf(position));
    // The left portrait is the same picture mirrored.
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
    // Only the sides are remembered. A character who spoke on the left and then in the centre
    // still leaves to the left.
    if (position == PositionRight || position == PositionLeft) mLastSide[id] = position;
    // A newcomer starts at its hidden point and slides in. getHiddenPoint() reads the unit's id
    // and position and mLastSide, so these have to be set before this step.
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
        // Ends a slide in that is still running, which would pull against the slide out. A second
        // call during the slide out starts it again from where the portrait is.
        unit.sprite->stopAllActions();
        // The unit keeps its character and side until it is off the screen, so that the same character speaking
        // again meanwhile stays where it is.
        unit.sprite->runAction(sequence(engine::moveTo(kSlideSeconds, getHiddenPoint(index)),
                                        call([this, index] { free(mUnits[index]); })));
    }
}

void CEventCharacterPicture::setCharacterColorGray() {
    for (Unit& unit : mUnits) unit.sprite->setColor(kGray);
}

// Pixel figures.

bool CEventDotCharacter::init() {
    if (!Node::init()) return false;
    schedule([this](float) { reorder(); }, "reorder", kReorderInterval);
    return true;
}

CEventDotCharacter::~CEventDotCharacter() {
    // Figures put into another node go with the layer that made them.
    for (Unit& unit : mUnits) {
        for (Node* figure : {static_cast<Node*>(unit.character.get()), static_cast<Node*>(unit.jobCharacter.get())})
            if (figure && figure->parent() && figure->parent() != this) figure->removeFromParent();
    }
}

// Falls back to this layer when no parent was given or mParent no longer yields one.
Node* CEventDotCharacter::holder() const {
    Node* parent = mParent.get();
    return parent ? parent : const_cast<CEventDotCharacter*>(this);
}

// Figures keep their place relative to the origin: when it goes from (0, 0) to (100, 50), a figure
// at (30, 20) goes to (130, 70). The shift must be taken before mOrigin is overwritten.
void CEventDotCharacter::setup(unsigned kind, Node* parent, glm::vec2 origin) {
    mKind = kind;
    const glm::vec2 shift = origin - mOrigin;
    mParent = parent;
    mOrigin = origin;
    Node* target = holder();
    for (Unit& unit : mUnits) {
        for (Node* figure : {static_cast<Node*>(unit.character.get()), static_cast<Node*>(unit.jobCharacter.get())}) {
            figure->setPosition(figure->position() + shift);
            if (figure->parent() == target) continue;
            // The unit's Ref keeps the figure alive while it has no parent.
            figure->removeFromParent(false);
            target->addChild(figure);
        }
    }
}

const CEventDotCharacter::Unit* CEventDotCharacter::findUnit(unsigned id) const {
    for (const Unit& unit : mUnits)
        if (unit.id == id) return &unit;
    return nullptr;
}

CMovableCharacter* CEventDotCharacter::findCharacter(unsigned id) const {
    const Unit* unit = findUnit(id);
    return unit ? unit->character.get() : nullptr;
}

// A unit is stored only when both figures could be made; otherwise the result is null and the next
// call tries again. `casual` has no effect on a unit that exists. The returned pointer stays valid
// while other units come and go, because mUnits is a list.
CEventDotCharacter::Unit* CEventDotCharacter::getUnitWithCharacterID(unsigned id, bool casual) {
    if (const Unit* unit = findUnit(id)) return const_cast<Unit*>(unit);
    Ref<CMovableCharacter> figure = CMovableCharacter::createWithID(id, casual);
    Ref<Node> job = makeJobCharacter();
    if (!figure || !job) return nullptr;
    figure->setImageAnchor({0.5f, 0});
    figure->setPosition(mOrigin);
    job->setPosition(mOrigin);
    job->setVisible(false);
    holder()->addChild(figure.get());
    holder()->addChild(job.get());
    mUnits.push_back({id, figure, job});
    return &mUnits.back();
}

CMovableCharacter* CEventDotCharacter::getCharacterWithCharacterID(unsigned id) {
    Unit* unit = getUnitWithCharacterID(id);
    return unit ? unit->character.get() : nullptr;
}

std::vector<unsigned> CEventDotCharacter::getCharacterIDs() const {
    std::vector<unsigned> ids;
    for (const Unit& unit : mUnits) ids.push_back(unit.id);
    return ids;
}

// The loop must end after the erase, which invalidates its iterator.
void CEventDotCharacter::remove(unsigned id) {
    for (auto unit = mUnits.begin(); unit != mUnits.end(); ++unit) {
        if (unit->id != id) continue;
        unit->character->removeFromParent();
        unit->jobCharacter->removeFromParent();
        mUnits.erase(unit);
        return;
    }
}

Node* CEventDotCharacter::shownFigure(const Unit& unit) {
    if (unit.jobCharacter->isVisible()) return unit.jobCharacter.get();
    return unit.character.get();
}

// Here (0, 0) is a real place, the origin itself, while move() takes it to mean no walk.
// DirectionNone leaves the figure's facing and walk motion as they are.
void CEventDotCharacter::place(unsigned id, glm::vec2 position, unsigned direction) {
    auto* figure = getCharacterWithCharacterID(id);
    if (!figure) return;
    figure->setPosition(mOrigin + position);
    if (direction != CCharacter::DirectionNone) {
        figure->turn(CCharacter::Direction(direction), true);
        if (!keepsAnimating(id)) figure->stopWalkMotion();
    }
}

void CEventDotCharacter::changeSpeed(unsigned id, float factor) {
    if (auto* figure = getCharacterWithCharacterID(id)) figure->moveSpeed = factor;
}

// Looks the figure up without making one, so that a walk ending after remove() does not bring the
// figure back.
void CEventDotCharacter::finishMove(unsigned id, unsigned direction) {
    auto* figure = findCharacter(id);
    if (!figure) return;
    if (direction != CCharacter::DirectionNone) figure->turn(CCharacter::Direction(direction), true);
    if (!keepsAnimating(id)) figure->stopWalkMotion();
}

// A target of (0, 0) means turning on the spot: the figure faces `direction` and `then` runs
// before move() returns. The same happens to `then` when the figure cannot be made.
void CEventDotCharacter::move(unsigned id, glm::vec2 position, unsigned direction, std::function<void()> then) {
    auto* figure = getCharacterWithCharacterID(id);
    if (!figure || position == glm::vec2(0, 0)) {
        finishMove(id, direction);
        runThen(then);
        return;
    }
    // The end of the walk captures the id, not the figure, and finishMove() looks it up again.
    figure->moveTo(mOrigin + position, [this, id, direction, then = std::move(then)] {
        finishMove(id, direction);
        runThen(then);
    });
}

void CEventDotCharacter::action(unsigned id, CEventDotCharacter::Action kind, unsigned count, bool keep,
                                std::function<void()> then) {
    auto* figure = getCharacterWithCharacterID(id);
    if (!figure) return runThen(then);
    // The jump moves the sprite inside the figure, so the figure's own position, which reorder()
    // and walks go by, does not change. A count of 3 gives three jumps in 0.6 s.
    if (kind == ActionJump) {
        figure->getSprite()->runAction(sequence(jumpBy(float(count) * kJumpSeconds, {0, 0}, kJumpHeight, int(count)),
                                                call([then = std::move(then)] { runThen(then); })));
        return;
    }
    const float speed = id == kPlayerFigure ? kPlayerPoseSpeed : 1.0f;
    // A figure drawn without the pose would never end it: the script must not wait on it.
    if (figure->frames().actionFrames.empty()) return runThen(then);
    // With count 0 the pose is started without an end callback, so there is nothing to wait for
    // and the script goes on at once.
    if (count == 0) {
        figure->action(0, 0, speed, nullptr);
        return runThen(then);
    }
    // After the last repeat the figure turns back to the way it was facing, unless `keep` leaves
    // it in the pose. It is looked up by id because it may have been removed meanwhile.
    figure->action(0, count, speed, [this, id, keep, then = std::move(then)] {
        if (auto* standing = findCharacter(id); standing && !keep) {
            standing->turn(standing->getDirection(), true);
            if (!keepsAnimating(id)) standing->stopWalkMotion();
        }
        runThen(then);
    });
}

void CEventDotCharacter::emotion(unsigned id, Emotion kind, std::function<void()> then) {
    const Unit* unit = getUnitWithCharacterID(id);
    // Indexed by the emotion, so the order must match the Emotion enum.
    static constexpr const char* kPictures[] = {"emotion_awake.png", "emotion_fun.png", "emotion_huff.png"};
    Sprite* balloon = unit ? Sprite::createWithFrameName(kPictures[kind]) : nullptr;
    if (!balloon) return runThen(then);
    balloon->setPosition(kBalloonPoint);
    // Hung on whichever figure is visible: on a hidden walking figure the balloon would not be
    // seen either.
    shownFigure(*unit)->addChild(balloon);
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
        // Grows from nothing in 0.5 s, holds for 0.3 s and shrinks in 0.2 s, so it lasts 1 s and
        // not kBalloonSeconds. Meanwhile it snaps round by 90 degrees every 0.1 s, a full turn in
        // 0.4 s; that endless loop ends when the balloon is removed.
        case EmotionHuff:
            balloon->setScale(0);
            balloon->runAction(repeatForever(sequence(delay(0.1f), rotateBy(0, 90))));
            motion = sequence(bounceOut(scaleTo(0.5f, 2)), delay(0.3f), scaleTo(0.2f, 0));
            break;
    }
    // `then` runs while the balloon is still attached; the balloon is taken off right after.
    balloon->runAction(sequence(motion, call([then = std::move(then)] { runThen(then); }), removeSelf()));
}

void CEventDotCharacter::showHeartEffect(unsigned id) {
    auto* figure = getCharacterWithCharacterID(id);
    auto* hearts = figure ? ParticleSystem::createWithFile(kHeartEffect) : nullptr;
    if (!hearts) return;
    // No pointer to the hearts is kept, so the effect has to remove itself when it is over.
    hearts->setAutoRemoveOnFinish(true);
    hearts->setPosition({0, figure->getScaledHeight() / 2});
    // findUnit() cannot give null here, as the lookup above has found or made the unit.
    shownFigure(*findUnit(id))->addChild(hearts);
}

// Only the horizontal place counts, measured on the walking figure in screen space. On a screen
// 640 wide, x from 60 to 580 is in; a figure not yet made is out.
bool CEventDotCharacter::isCharacterInScreen(unsigned id) const {
    const Unit* unit = findUnit(id);
    if (!unit) return false;
    const float x = unit->character->convertToWorldSpace({0, 0}).x;
    return x >= kScreenMargin && x <= ScreenWidth() - kScreenMargin;
}

// The result includes the origin, while place() and move() add it themselves, so it has to be
// subtracted before the position is handed back to them.
glm::vec2 CEventDotCharacter::getCharacterPositionWithCharacterID(unsigned id) const {
    const Unit* unit = findUnit(id);
    return unit ? unit->character->position() : mOrigin;
}

// The drawing order is the negated height: a figure at y 40 gets -40 and covers one at y 100,
// which gets -100. It is refreshed on a timer because walking changes the heights.
void CEventDotCharacter::reorder() {
    for (const Unit& unit : mUnits) {
        for (Node* figure : {static_cast<Node*>(unit.character.get()), static_cast<Node*>(unit.jobCharacter.get())})
            if (Node* parent = figure->parent()) parent->reorderChild(figure, -int(figure->position().y));
    }
}

// The crowd.

namespace {

struct MobMember {
    unsigned id;
    glm::vec2 at;
};
// Three members on each side, mirrored about x = 320: 80 and 560, 160 and 480, 240 and 400. On a
// screen 640 wide the scatter therefore sends three each way.
constexpr MobMember kCheeringMembers[] = {{108, {80, 120}},  {109, {160, 80}}, {110, {240, 100}},
                                          {114, {560, 120}}, {115, {480, 80}}, {116, {400, 100}}};
// The order counts: action() pairs each member by index with its place in front and its call.
constexpr MobMember kWaitingMembers[] = {{105, {120, 120}}, {106, {240, 60}}, {111, {520, 60}}, {112, {400, 120}}};
// Where each waiting member walks to, and what each calls out, in member order.
constexpr glm::vec2 kWaitingFront[] = {{80, 120}, {80, 60}, {560, 60}, {560, 120}};
constexpr const char* kWaitingCalls[] = {"まだかな……", "はやくー", "まだー？", "はらへった"};
// One full turn on the spot, a step every 0.1 s.
constexpr CCharacter::Direction kSpin[] = {CCharacter::DirectionDown, CCharacter::DirectionLeft,
                                           CCharacter::DirectionUp, CCharacter::DirectionRight};

}  // namespace

// mMembers only points at children of this node, so it is emptied together with removing them. A
// kind that matches neither crowd leaves the span empty and nobody is placed.
void CEventMob::setup(unsigned kind) {
    for (auto* member : mMembers) member->removeFromParent();
    mMembers.clear();
    mKind = kind;
    std::span<const MobMember> members;
    if (kind == KindCheering) members = kCheeringMembers;
    if (kind == KindWaiting) members = kWaitingMembers;
    const auto facing = kind == KindCheering ? CCharacter::DirectionDown : CCharacter::DirectionUp;
    for (const MobMember& entry : members) {
        auto* member = CMovableCharacter::createWithID(entry.id, false);
        if (!member) continue;
        member->setImageAnchor({0.5f, 0});
        member->setPosition(entry.at);
        member->turn(facing, true);
        member->stopWalkMotion();
        // The same depth rule as for the pixel figures, set once here.
        addChild(member, -int(entry.at.y));
        mMembers.push_back(member);
    }
}

void CEventMob::action(unsigned number) {
    for (std::size_t index = 0; index < mMembers.size(); ++index) {
        CMovableCharacter* member = mMembers[index];
        if (mKind == KindCheering && number == 1) {
            // The random delay before the first heart keeps the members from popping theirs in
            // step. The timer belongs to the member, so it does not outlive the pointer it
            // captures.
            member->schedule([member](float) { popHeart(member); }, kHeartKey, kHeartInterval, kRepeatForever,
                             CRandom::makeRandom() * kHeartInterval);
        } else if (mKind == KindCheering && number == 2) {
            std::vector<Ref<engine::Action>> turns;
            for (const auto direction : kSpin) {
                turns.push_back(engine::call([member, direction] { member->turn(direction, true); }));
                turns.push_back(delay(kSpinStepSeconds));
            }
            member->runAction(repeatForever(sequence(std::move(turns))));
            // Members left of the middle run left, the others right, 300 units in 1.5 s. The spin
            // is a separate endless action and goes on after they stop.
            const float side = member->position().x < ScreenWidthHalf() ? -1.0f : 1.0f;
            member->runAction(moveBy(kScatterSeconds, {side * kScatterDistance, 0}));
        } else if (mKind == KindWaiting && number == 1) {
            const std::string text = kWaitingCalls[index];
            // The calls follow each other: the four members start at 0, 0.3, 0.6 and 0.9 s.
            member->runAction(sequence(delay(float(index) * kCallGapSeconds),
                                       engine::call([member, text] { callOut(member, text); })));
        } else if (mKind == KindWaiting && number == 2) {
            const glm::vec2 target = kWaitingFront[index];
            const float distance = glm::length(target - member->position());
            // A member already in front, as after a second call, is left alone: its speed would
            // come out as 0.
            if (distance == 0) continue;
            // The speed is fitted to the distance so that all arrive together after 1 s: the first
            // member has 40 units to walk, the second 160, four times as fast.
            member->moveSpeed = distance / (kGatherSeconds * CMovableCharacter::kUnitsPerSecond);
            member->moveTo(target, [member] { member->stopWalkMotion(); });
        }
    }
}

// Starts at the top of the member and rises 40 units while it fades. It is gone after 0.6 s,
// before the next one is due at 1 s.
void CEventMob::popHeart(CMovableCharacter* member) {
    auto* heart = Sprite::createWithFrameName(kHeartPicture);
    if (!heart) return;
    heart->setPosition({0, member->getScaledHeight()});
    member->addChild(heart);
    heart->runAction(
        sequence(spawn(sineOut(moveBy(kHeartSeconds, {0, kHeartRise})), fadeOut(kHeartSeconds)), removeSelf()));
}

// Props.

Sprite* CEventSprite::getSpriteWithName(const std::string& name) { return getUnitWithName(name); }

// A name the vocabulary does not know is tried as a picture name itself. If there is no such
// picture either, an empty sprite takes its place, so callers get a sprite they can move and the
// name is not looked up again.
Sprite* CEventSprite::getUnitWithName(const std::string& name) {
    if (const auto found = mUnits.find(name); found != mUnits.end()) return found->second;
    const std::string picture = EventVocabulary::prop(name).value_or(name);
    Sprite* sprite = Sprite::createWithFrameName(picture);
    if (!sprite) sprite = create<Sprite>();
    if (name == kBird) animateForever(*sprite, {"bonus_chara_11_2_0.png", "bonus_chara_11_2_1.png"});
    if (name == kKitchenCar) {
        if (auto* front = Sprite::createWithFrameName("home_car_front_0.png")) {
            // Half the body's size is its middle in the body's own space, so the animated front
            // lies centred on it.
            front->setPosition(sprite->contentSize() / 2.0f);
            sprite->addChild(front);
            animateForever(*front, {"home_car_front_0.png", "home_car_front_1.png", "home_car_front_2.png",
                                    "home_car_front_3.png"});
        }
    }
    // The kitchen car becomes a sibling of this layer, with a tag by which it can be found in the
    // parent. Without a parent it is kept here like the other props.
    if (name == kKitchenCar && parent()) {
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

// The time follows the straight distance. For 300 units a linear move takes 3 s, an ease in or out
// 1 s and one eased at both ends 1.5 s; a jump takes 0.5 s at any distance.
float CEventSprite::moveSeconds(MoveKind kind, glm::vec2 from, glm::vec2 to) {
    const float distance = glm::length(to - from);
    switch (kind) {
        case MoveIn:
        case MoveOut:
            return distance / kEasedSpeed;
        case MoveInOut:
            return distance / kInOutSpeed;
        case MoveJump:
            return kJumpSeconds;
        default:
            return distance / kLinearSpeed;
    }
}

void CEventSprite::move(const std::string& name, glm::vec2 target, MoveKind kind, std::function<void()> then) {
    Sprite* sprite = getSpriteWithName(name);
    const float seconds = moveSeconds(kind, sprite->position(), target);
    Ref<engine::Action> motion;
    switch (kind) {
        case MoveIn:
            motion = sineIn(engine::moveTo(seconds, target));
            break;
        case MoveOut:
            motion = sineOut(engine::moveTo(seconds, target));
            break;
        case MoveInOut:
            motion = sineInOut(engine::moveTo(seconds, target));
            break;
        case MoveJump:
            // The arc is half the height difference: from y 100 to y 300 it is 100, and between
            // equal heights it is 0, which makes the jump a flat slide.
            motion = jumpTo(seconds, target, std::abs(target.y - sprite->position().y) / 2, 1);
            break;
        default:
            motion = engine::moveTo(seconds, target);
            break;
    }
    // Earlier actions are not stopped, so the bird keeps flapping while it moves.
    sprite->runAction(sequence(motion, call([then = std::move(then)] { runThen(then); })));
}

// Epilogue slideshow.

void CEpilogueBackground::setup(unsigned characterId) {
    setup(DatabaseCharacter()->getDataWithID(characterId),
          [](const std::string& name) { return TextureCache::exists(name); });
}

void CEpilogueBackground::setup(const CCharacterData& character,
                                const std::function<bool(const std::string&)>& exists) {
    // Clears an earlier slideshow. mEdge pointed into the old strip, so it has to be reset too:
    // the new strip may end up without a shadow.
    removeAllChildren();
    mEdge = nullptr;
    mCharacter = character;
    if (auto* backdrop = Sprite::createWithFile(kBackdrop)) {
        backdrop->setAnchorPoint({0, 0});
        addChild(backdrop);
    }
    mStrip = engine::create<Node>();
    addChild(mStrip);
    mPageNames.clear();
    float width = 0;
    Sprite* last = nullptr;
    // Pictures must be numbered without a gap, as the first missing one ends the search. With 2, 3
    // and 4 there, three are loaded, 4 is taken off again below and 2 and 3 remain as pages.
    for (unsigned number = kFirstPicture;; ++number) {
        const std::string name = fmt::format("eventstill_{}_{}.png", character.getNo(), number);
        if (!exists(name)) break;
        auto* page = Sprite::createWithFile(name);
        if (!page) break;
        page->setAnchorPoint({0, 0});
        page->setPositionX(width);
        mStrip->addChild(page);
        mPageNames.push_back(name);
        width += page->contentSize().x;
        last = page;
    }
    // The first page waits just right of the screen.
    mStrip->setPositionX(ScreenWidth());
    // The last picture closes the strip and is not a page of its own; without pictures there are no pages.
    if (last) {
        // Which picture is the last is known only after the search, so its width and name are
        // taken back here.
        width -= last->contentSize().x;
        last->removeFromParent();
        mPageNames.pop_back();
    }
    // The first page slides in over the backdrop, which stands still: its leading edge casts a soft shadow so
    // that it reads as a picture laid over, shown only once the strip moves.
    if (!mStrip->children().empty()) {
        if (auto* edge = Sprite::createWithFile(kPageEdge)) {
            // Anchored by its right side to the page's left edge, so it falls on the backdrop
            // ahead of the strip, and as a child of the page it travels along.
            edge->setAnchorPoint({1, 0});
            edge->setVisible(false);
            mStrip->children().front()->addChild(edge);
            mEdge = edge;
        }
    }
    // Counts steps of one screen width, not pictures: on a screen 640 wide, a strip of 1280 gives
    // 2 steps whether it holds one wide picture or two. A remainder narrower than the screen is
    // dropped.
    mPageCount = unsigned(width / ScreenWidth());
    mCurrentPage = 0;
    mState = StateIdle;
}

// Ignored while a step is running and after the last page. Before setup() the page count is 0, so
// the null strip is not touched.
void CEpilogueBackground::nextFrame() {
    if (mState != StateIdle || mCurrentPage >= mPageCount) return;
    mState = StateMoving;
    if (mEdge) mEdge->setVisible(true);
    // The page number goes up when the step ends, not when it starts, so mCurrentPage counts
    // finished steps.
    mStrip->runAction(sequence(moveBy(kStepSeconds, {-ScreenWidth(), 0}), call([this] {
                                   mState = StateIdle;
                                   ++mCurrentPage;
                               })));
}

// There is room for one waiter: a new call replaces the callback of the one before. The timer is
// set before the first test so that this test can cancel it when nothing is moving. The end of a
// step may be noticed up to 0.5 s late.
void CEpilogueBackground::waitForMoving(std::function<void()> then) {
    unschedule(kWaitKey);
    mWaiting = std::move(then);
    schedule([this](float) { testWait(); }, kWaitKey, kWaitInterval);
    testWait();
}

void CEpilogueBackground::testWait() {
    if (mState != StateIdle) return;
    unschedule(kWaitKey);
    // Taken out and cleared before it runs, so that `then` may call waitForMoving() again without
    // its new callback being lost.
    auto done = std::move(mWaiting);
    mWaiting = nullptr;
    runThen(done);
}
