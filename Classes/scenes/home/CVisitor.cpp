/*
 * Creates the people on the home street and moves them from entry to exit. CVisitorSelector runs
 * two timers, one for buyers and one for passers-by, and hands each new visitor to
 * visitorCallback. A CVisitor then acts as a chain of walks and delays, each step starting the
 * next, until didExit reports it through exitCallback. CVisitorManager holds the visitors, passes
 * taps on to them and shares out the standing spaces and speech turns at each equipment slot. A
 * visitor needs setup before visitShop, and add must set its manager before it can go to look at
 * equipment.
 */
#include "Classes/scenes/home/CVisitor.h"

#include <algorithm>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CEquipmentData.h"
#include "Classes/database/CFoodData.h"
#include "Classes/database/CJobData.h"
#include "Classes/database/CTalkData.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/utility/CRandom.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

constexpr int kLaneTag = 0;
constexpr int kStopTag = 1;
constexpr glm::vec2 kEmotionPoint{24, 80};
constexpr glm::vec2 kAwakePoint{24, 88};
constexpr int kBubbleZ = 255;

// The street runs from two screen widths left of x 0 to three widths right of it, plus an offset,
// so visitors appear and vanish well outside the middle screen.
float leftEnd() { return -2 * CVisitor::kScreenWidth - CVisitor::kEdgeOffset; }
float rightEnd() { return 3 * CVisitor::kScreenWidth + CVisitor::kEdgeOffset; }

unsigned shopChef() { return SaveShop()->getChef(); }
bool skillRunning() { return SaveChef()->isSkillEffecting(shopChef()); }

}  // namespace

CVisitor* CVisitor::createWithID(unsigned spriteID) {
    auto* visitor = engine::create<CVisitor>();
    if (!visitor->initWithID(spriteID, false)) return nullptr;
    return visitor;
}

Node* CVisitor::lane() const { return mMarkers ? mMarkers->childByTag(kLaneTag) : nullptr; }
Node* CVisitor::stop() const { return mMarkers ? mMarkers->childByTag(kStopTag) : nullptr; }

// Slot is the food set the visitor means to buy; a negative one means none. Without a lane marker
// the walk takes place around y 0.
void CVisitor::setup(const CVisitorData& record, Type type, int slot, Node* markers, Node* decorationNode) {
    mRecord = record;
    mDecorationNode = decorationNode;
    mType = type;
    mSlot = slot;
    mMarkers = markers;
    forceTurn = false;
    setImageAnchor({0.5f, 0});
    const float laneY = lane() ? lane()->y() : 0;
    setPosition({CRandom::makeRandom() < 0.5f ? rightEnd() : leftEnd(), CRandom::makeRandomAround(laneY, kLaneSpread)});
    if (type == TypeBuyer && skillRunning()) moveSpeed = 2;
}

void CVisitor::visitShop() {
    if (mType == TypeBuyer)
        moveToShop();
    else
        moveThrough();
}

// Walks sideways along the lane first, then straight to the stop's height, and buys there. Without
// a stop marker the visitor does not set off.
void CVisitor::moveToShop() {
    auto* target = stop();
    if (!target) return;
    const glm::vec2 stopPoint = target->position();
    const float targetX = CRandom::makeRandomAround(stopPoint.x, kStopSpread);
    moveTo({targetX, y()}, [this, stopPoint] {
        // From here on a tap is ignored, since onTouched would start the walk to the shop anew.
        mTouchable = false;
        moveTo({x(), stopPoint.y}, [this] {
            turn(DirectionUp, true);
            buyFood();
        });
    });
    // A tap can bring a buyer through here a second time, so the earlier tries are dropped before
    // new ones start.
    stopActionByTag(kTryLineTag);
    // One try may fail because the visitor is still off screen, so the line is offered several
    // times; once a bubble has shown, mSpoke turns the later tries into nothing.
    auto tries =
        repeat(sequence(delay(kArrivalLineInterval), call([this] { popMessage(CVisitorTalkData::KindArrive); })),
               kArrivalLineTries);
    tries->setTag(kTryLineTag);
    runAction(tries.get());
}

void CVisitor::moveThrough() {
    // Heads for the far end: a visitor who entered on the left leaves on the right, and the other
    // way round.
    const float to = x() < kScreenWidth / 2 ? rightEnd() : leftEnd();
    moveTo({to, y()}, [this] { didExit(); });
}

void CVisitor::buyFood() {
    runAction(sequence(delay(kBuySeconds), call([this] {
                           onJustBuyFood();
                           // Only a visitor who got food and found a free space at some equipment
                           // goes on to look at it; the others leave straight from the wagon.
                           if (mResult == VisitorResultSold && selectTargetEquipment())
                               moveToEquipment();
                           else
                               moveToExitFromCar();
                       })));
}

void CVisitor::onJustBuyFood() {
    // This default stands when there is no slot or no callback, so such a visitor leaves in a
    // huff. A result other than sold or no stock shows no emotion.
    mResult = VisitorResultNoStock;
    if (mSlot >= 0 && buyCallback) mResult = buyCallback(mRecord.getCategory(), mSlot, isHurried(), mTapped);
    if (mResult == VisitorResultSold) {
        showEmotion("emotion_fun.png", true);
        popMessage(CVisitorTalkData::KindBuy);
    } else if (mResult == VisitorResultNoStock) {
        showEmotion("emotion_huff.png", false);
    }
}

void CVisitor::showEmotion(const std::string& frame, bool happy) {
    auto* mark = Sprite::createWithFrameName(frame);
    if (!mark) mark = Sprite::createWithFile(frame);
    if (!mark) return;
    mark->setPosition(kEmotionPoint);
    addChild(mark);
    if (happy) {
        mark->setScale(2.5f);
        mark->runAction(sequence(jumpBy(0.75f, {0, 0}, 48, 1), removeSelf()));
        return;
    }
    mark->setScale(0);
    // The endless quarter turns run beside the second sequence, which lasts 0.5 + 0.3 + 0.2 = 1 s
    // and then removes the mark, ending both.
    mark->runAction(repeatForever(sequence(delay(0.1f), rotateBy(0, 90))));
    mark->runAction(sequence(bounceOut(scaleTo(0.5f, 2)), delay(0.3f), scaleTo(0.2f, 0), removeSelf()));
}

void CVisitor::moveToExitFromCar() {
    moveTo({x(), kExitY}, [this] { didExit(); });
}

// Picks a talk that fits the placed sets, the time of day and the visitor's category, then one
// piece of that talk's set. The space is claimed as the last step, so a false result never leaves
// one taken.
bool CVisitor::selectTargetEquipment() {
    if (isBonusVisitor()) return false;
    const VendraTime time = Savedata()->isDayTime() ? VendraTimeDay : VendraTimeNight;
    const auto talks =
        DatabaseEquipmentTalk()->getMatchedData(Savedata()->getMatchedEquipmentSetIDs(), time, mRecord.getCategory());
    if (talks.empty()) return false;
    // The empty check above must come first: size 0 minus 1 would wrap round to a huge unsigned
    // bound.
    mTalk = talks[CRandom::makeRandom(0, unsigned(talks.size()) - 1)];
    const auto members = DatabaseEquipmentSet()->getDataWithID(mTalk.getSetID()).getEquipmentIDs();
    if (members.empty()) return false;
    auto member = members.begin();
    std::advance(member, CRandom::makeRandom(0, unsigned(members.size()) - 1));
    mTargetEquipment = *member;
    mTargetSlot = SaveTown()->getEquipmentPosition(mTargetEquipment);
    if (mTargetSlot == 0 || !manager) return false;
    mTargetSpace = manager->checkEquipmentSpace(mTargetSlot);
    return mTargetSpace >= 0;
}

void CVisitor::moveToEquipment() {
    // The decoration node's children are tagged with their slot number.
    Node* place = mDecorationNode ? mDecorationNode->childByTag(int(mTargetSlot)) : nullptr;
    if (!place) {
        moveToExitFromEquipment();
        return;
    }
    // The place's x is relative to the decoration node, so that node's own x is added, then the
    // offset of the claimed space, which keeps visitors at one slot apart.
    const float targetX = mDecorationNode->x() + place->x() + CVisitorManager::kSpaceOffsets[mTargetSpace];
    const float targetY = place->y() - kLookRaise;
    moveTo({targetX, y()}, [this, targetY] { moveTo({x(), targetY}, [this] { lookAtEquipment(); }); });
}

void CVisitor::lookAtEquipment() {
    // The player may have swapped the equipment during the walk; the chosen talk would then be
    // about something no longer there.
    if (SaveTown()->getEquipment(mTargetSlot) != mTargetEquipment) {
        moveToExitFromEquipment();
        return;
    }
    const bool crown = mTargetEquipment == kCrownDecoration;
    // The line comes after one kLookSeconds, the crown after two and the departure after three.
    // The crown step does nothing for other equipment.
    runAction(sequence(delay(kLookSeconds), call([this] { showEquipmentMessage(); }), delay(kLookSeconds),
                       call([this, crown] {
                           if (!crown) return;
                           turn(DirectionUp, true);
                           setAttachment(AttachmentHigh, kCrownFrame);
                       }),
                       delay(kLookSeconds), call([this] { moveToExitFromEquipment(); })));
}

void CVisitor::showEquipmentMessage() {
    // One visitor at a time speaks at a slot; the rest look on in silence.
    if (!manager || !manager->checkEquipmentMessage(mTargetSlot)) return;
    // The arrival or buying line has usually used up the visitor's one bubble, so the mark is
    // cleared for this one.
    mSpoke = false;
    popMessage(mTalk.getMessage());
    Ref<CVisitorManager> keep(manager);
    const unsigned slot = mTargetSlot;
    // The release runs on the manager and captures the slot by value, because the visitor may have
    // left before the time is up.
    manager->runAction(
        sequence(delay(CVisitorManager::kMessageSeconds), call([keep, slot] { keep->resetEquipmentMessage(slot); })));
}

void CVisitor::moveToExitFromEquipment() {
    // Also reached when the place or the equipment is gone, so the claimed space is given back on
    // each of these paths.
    if (manager) manager->resetEquipmentSpace(mTargetSlot, mTargetSpace);
    mTargetSpace = -1;
    const float stopY = stop() ? stop()->y() : y();
    moveTo({x(), stopY}, [this] {
        // Takes the nearer end, unlike moveThrough, which crosses the whole street.
        moveTo({x() < kScreenWidth / 2 ? leftEnd() : rightEnd(), y()}, [this] { didExit(); });
    });
}

void CVisitor::didExit() {
    // Stopped before the callback, so no pending line or walk goes on for a visitor who is being
    // taken away.
    stopAllActions();
    if (exitCallback) exitCallback(this);
}

bool CVisitor::hitTest(glm::vec2 world) const {
    if (!isVisibleInTree()) return false;
    const glm::vec2 centre = convertToWorldSpace({0, getScaledHeight() / 2});
    return glm::distance(world, centre) <= kHitRadius;
}

// Turns a passer-by into a customer or hurries a buyer into a fresh walk. It works once per
// visitor, and mTapped is later passed to buyCallback with the purchase.
void CVisitor::onTouched() {
    if (!mTouchable) return;
    PlaySe(CVendraSound::SePick);
    mTouchable = false;
    mTapped = true;
    if (auto* mark = Sprite::createWithFrameName("emotion_awake.png")) {
        mark->setScale(4);
        mark->setPosition(kAwakePoint);
        addChild(mark);
        mark->runAction(sequence(delay(0.2f), hide(), delay(0.2f), show(), delay(0.2f), removeSelf()));
    }
    // Chosen at the moment of the tap, as a passer-by comes with slot -1. If nothing can be sold
    // the slot stays negative and the purchase ends as no stock.
    mSlot = Savedata()->getRandomFoodSetIndexToSell(mRecord.getCategory());
    // The old walk must end first, or it would pull against the new one and still lead to its own
    // exit.
    stopActionByTag(kMoveTag);
    moveToShop();
}

// Shows one bubble and then stays silent until mSpoke is cleared, so a visitor who spoke on
// arrival says nothing when buying.
void CVisitor::popMessage(const std::string& text) {
    if (mSpoke) return;
    auto* bubble = CCharacterMessagePop::create();
    bubble->setup(text);
    bubble->setPosition({0, kLineHeight});
    addChild(bubble, kBubbleZ);
    bubble->show(kLineSeconds);
    mSpoke = true;
}

void CVisitor::popMessage(unsigned kind) {
    // Passers-by have no slot and so no dish to talk about.
    if (mSpoke || mSlot < 0 || !maySpeak || !maySpeak()) return;
    const float worldX = convertToWorldSpace({0, 0}).x;
    // The bubble is wider than the visitor's point, so no line starts within kSpeechEdge of either
    // side of the screen.
    if (worldX < kSpeechEdge || worldX > kScreenWidth - kSpeechEdge) return;
    if (isBonusVisitor()) {
        popMessage(kBonusLine);
        return;
    }
    auto dish = DatabaseFood()->getDataWithID(SaveShop()->getFoodSet(unsigned(mSlot)).foodID);
    auto line = DatabaseVisitorTalk()->getRandomDataWithParameters(mRecord.getAge(), mRecord.getSex(),
                                                                   dish.getCategory(), CVisitorTalkData::Kind(kind));
    // An empty line leaves mSpoke unset, so a later try can still speak.
    if (!line.getMessage().empty()) popMessage(line.getMessage());
}

// Claims the first free space at a slot and returns its index, or -1 when all are taken. Slots
// count from 1 and the table from 0, so slot 2 uses row 1. The caller must return the space
// through resetEquipmentSpace.
int CVisitorManager::checkEquipmentSpace(unsigned slot) {
    if (slot < 1 || slot > kSlots) return -1;
    for (unsigned space = 0; space < kSpaces; ++space) {
        if (mSpaceTaken[slot - 1][space]) continue;
        mSpaceTaken[slot - 1][space] = true;
        return int(space);
    }
    return -1;
}

void CVisitorManager::resetEquipmentSpace(unsigned slot, int space) {
    // A space of -1 is accepted and ignored, so a visitor without a claim can release without
    // asking.
    if (slot < 1 || slot > kSlots || space < 0 || space >= int(kSpaces)) return;
    mSpaceTaken[slot - 1][space] = false;
}

bool CVisitorManager::checkEquipmentMessage(unsigned slot) {
    if (slot < 1 || slot > kSlots || mMessageTaken[slot - 1]) return false;
    mMessageTaken[slot - 1] = true;
    return true;
}

void CVisitorManager::resetEquipmentMessage(unsigned slot) {
    if (slot >= 1 && slot <= kSlots) mMessageTaken[slot - 1] = false;
}

void CVisitorManager::add(CVisitor* visitor) {
    // A visitor added twice would be told of each tap twice.
    if (std::any_of(mVisitors.begin(), mVisitors.end(), [visitor](const auto& held) { return held.get() == visitor; }))
        return;
    mVisitors.emplace_back(visitor);
    visitor->manager = this;
}

void CVisitorManager::remove(CVisitor* visitor) {
    std::erase_if(mVisitors, [visitor](const Ref<CVisitor>& held) { return held.get() == visitor; });
}

// Tells every visitor under the point, overlapping ones included, and returns whether there was
// one.
bool CVisitorManager::onTouched(glm::vec2 world) {
    bool hit = false;
    // A tapped visitor may leave the list while it is told.
    auto visitors = mVisitors;
    for (const auto& visitor : visitors) {
        if (!visitor->hitTest(world)) continue;
        visitor->onTouched();
        hit = true;
    }
    return hit;
}

void CVisitorManager::beginUpdate() {
    schedule(
        [this](float) {
            // The draw order is the negated height: a visitor at y 80 gets -80 and is drawn over
            // one at y 120 with -120, so those lower on the screen stand in front.
            for (const auto& visitor : mVisitors)
                if (visitor->parent()) visitor->parent()->reorderChild(visitor.get(), -int(visitor->y()));
        },
        "update", kOrderInterval);
}

void CVisitorManager::endUpdate() { unschedule("update"); }

void CVisitorSelector::setup(ShopCategory area, Node* markers, Node* decorationNode) {
    mArea = area;
    mMarkers = markers;
    mDecorationNode = decorationNode;
}

void CVisitorSelector::startTimer(bool immediate, float delaySeconds) {
    resetTimer();
    resetMobTimer();
    // Must follow resetTimer, which clears elapsed. The first update after the delay then delivers
    // a buyer at once.
    if (immediate) mBuyerTimer.elapsed = mBuyerTimer.interval;
    // Neither timer advances before update is scheduled, so the delay is added to both waits.
    scheduleOnce([this](float) { scheduleUpdate(); }, kStartKey, delaySeconds);
}

// Drops all callbacks, so a delayed start still waiting and a running popVisitors batch end as
// well.
void CVisitorSelector::stopTimer() { unscheduleAllCallbacks(); }

void CVisitorSelector::resetTimer() {
    mBuyerTimer.elapsed = 0;
    // The interval is fixed when the wait begins; a skill that starts in the middle of one
    // shortens only the next.
    mBuyerTimer.interval = skillRunning() ? kSkillInterval
                                          : CRandom::makeRandomAround(1, kIntervalSpread) *
                                                Savedata()->getVisitorInterval() * kIntervalShare;
}

void CVisitorSelector::resetMobTimer() {
    mMobTimer.elapsed = 0;
    // More job points bring passers-by sooner; a change counts from the next reset.
    const float base = kMobBaseInterval - kMobJobStep * float(mJobPoints);
    mMobTimer.interval = CRandom::makeRandomAround(1, kIntervalSpread) * base;
}

// A special job counts 2, another job 1 and no job 0, so three chefs with one of each give 3
// points.
void CVisitorSelector::updateJobState() {
    mJobPoints = 0;
    for (unsigned chef = 1; chef <= Savedata()->getUsableChefCount(); ++chef) {
        const unsigned job = SaveChef()->getCurrentJob(chef);
        if (job != 0) mJobPoints += DatabaseJob()->getDataWithID(job).isSpecial() ? 2 : 1;
    }
}

void CVisitorSelector::update(float dt) {
    mBuyerTimer.elapsed += dt;
    mMobTimer.elapsed += dt;
    // An interval of zero or less keeps a timer from firing. Elapsed restarts from 0, so a long
    // frame brings one visitor and not several.
    if (mBuyerTimer.interval > 0 && mBuyerTimer.elapsed >= mBuyerTimer.interval) {
        resetTimer();
        deliver(selectVisitor());
    }
    if (mMobTimer.interval > 0 && mMobTimer.elapsed >= mMobTimer.interval) {
        resetMobTimer();
        deliver(selectMobVisitor());
    }
}

void CVisitorSelector::deliver(CVisitor* visitor) {
    if (visitor && visitorCallback) visitorCallback(visitor);
}

CVisitor* CVisitorSelector::makeVisitor(VisitorCategory category, CVisitor::Type type, int slot) {
    auto records = DatabaseVisitor()->getDataWithCategoryAndArea(category, mArea);
    // When the area has no visitor of the wanted category, category 0 is tried before giving up
    // with null.
    if (records.empty()) records = DatabaseVisitor()->getDataWithCategoryAndArea(VisitorCategory(0), mArea);
    if (records.empty()) return nullptr;
    const auto& record = records[CRandom::makeRandom(0, unsigned(records.size()) - 1)];
    auto* visitor = CVisitor::createWithID(record.getCharacterID());
    if (!visitor) return nullptr;
    visitor->setup(record, type, slot, mMarkers, mDecorationNode);
    return visitor;
}

CVisitor* CVisitorSelector::createBonusVisitor() {
    const CVisitorData record = DatabaseVisitor()->getBonusVisitor();
    auto* visitor = CVisitor::createWithID(record.getCharacterID());
    if (!visitor) return nullptr;
    visitor->setup(record, CVisitor::TypeBuyer, Savedata()->getRandomFoodSetIndexToSell(VisitorCategory(0)), mMarkers,
                   mDecorationNode);
    return visitor;
}

// While the skill runs, the category is fixed to the chef's target and the dish is sought for it,
// falling back to any dish on sale. Otherwise the dish comes first and the category is drawn from
// those it appeals to. With nothing to sell a buyer still comes, with a negative slot.
CVisitor* CVisitorSelector::selectVisitor() {
    const unsigned chef = shopChef();
    if (skillRunning()) {
        const auto category = DatabaseMainCharacter()->getDataWithID(chef).getSkillTarget();
        int slot = Savedata()->getRandomFoodSetIndexToSell(category);
        if (slot < 0) slot = Savedata()->getRandomFoodSetIndexToSell(VisitorCategory(0));
        return makeVisitor(category, CVisitor::TypeBuyer, slot);
    }
    const int slot = Savedata()->getRandomFoodSetIndexToSell(VisitorCategory(0));
    VisitorCategory category = VisitorCategory(0);
    if (slot >= 0)
        category = DatabaseFood()->getDataWithID(SaveShop()->getFoodSet(unsigned(slot)).foodID).getRandomTarget();
    return makeVisitor(category, CVisitor::TypeBuyer, slot);
}

CVisitor* CVisitorSelector::selectMobVisitor() {
    VisitorCategory category = VisitorCategory(0);
    if (CRandom::makeRandom() < kSkillTargetChance)
        category = DatabaseMainCharacter()->getDataWithID(shopChef()).getSkillTarget();
    // Slot -1 keeps a passer-by silent and away from the wagon unless tapped.
    return makeVisitor(category, CVisitor::TypePasserBy, -1);
}

void CVisitorSelector::popVisitors(unsigned count) {
    // The batch has its own key, so the two regular timers keep their pace beside it.
    schedule([this](float) { deliver(selectVisitor()); }, kBonusKey, kBonusInterval, count);
}
