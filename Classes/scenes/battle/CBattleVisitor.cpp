/*
 * Runs the crowd of a battle, from choosing a visitor to seeing it leave. The selector compares
 * its spawn counts with a curve, builds a visitor, sets it up with its side and street, and passes
 * it to the onVisitor callback. visitShop then starts a chain in which the end of one walk begins
 * the next: to the counter or door, a pause, onBuy, the way out, onGone. The manager holds
 * references to the listed visitors and sorts them by height on the street. setup must come before
 * visitShop, since the route depends on the side and the street's markers.
 */
#include "Classes/scenes/battle/CBattleVisitor.h"

#include <algorithm>

#include "Classes/database/CDatabase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/battle/CBattleRules.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"

using namespace engine;

namespace {
constexpr float kOffScreen = 64;
constexpr float kStartSpread = 16;
constexpr float kWalkSpeed = 0.6f;
constexpr float kCalledSpeed = 1.5f;
constexpr float kFigureScale = 0.5f;
constexpr float kCounterSpread = 48;
constexpr float kDoorSpread = 24;
constexpr float kCentreSpread = 32;
constexpr float kCalledEntryY = 50;
constexpr float kExitStep = 32;
constexpr float kCalledBuySeconds = 0.5f;
constexpr float kBuySeconds = 1;
constexpr float kDepthSeconds = 0.1f;
constexpr float kOrdinaryBurstSeconds = 0.2f;
constexpr float kCalledBurstSeconds = 0.05f;
constexpr float kRivalBurstSeconds = 0.2f;
}  // namespace

// ---- visitor

CBattleVisitor* CBattleVisitor::createWithID(unsigned characterID) {
    auto* visitor = new CBattleVisitor();
    if (!visitor->initWithID(characterID, false)) {
        // autorelease is reached only on success, so a visitor that fails to initialise has to be
        // deleted by hand.
        delete visitor;
        return nullptr;
    }
    visitor->autorelease();
    return visitor;
}

glm::vec2 CBattleVisitor::marker(StreetMarker tag) const {
    // Without a street, or without a child of that tag, the target falls back to (0, 0).
    const Node* found = mStreet ? mStreet->childByTag(tag) : nullptr;
    return found ? found->position() : glm::vec2(0, 0);
}

void CBattleVisitor::setup(const CVisitorData& data, Type side, Node* street) {
    mStreet = street;
    // The anchor is the bottom centre, so y() is where the figure stands; the walk targets and the
    // depth sorting both work with that point.
    setImageAnchor({0.5f, 0});
    setScale(kFigureScale);
    forceTurn = false;
    // The entry side is random whichever shop the visitor is for: x is -64 or the screen width
    // plus 64, for example 704 on a screen 640 wide.
    const float x = CRandom::makeRandom() < 0.5f ? -kOffScreen : ScreenWidth() + kOffScreen;
    setPosition(x, CRandom::makeRandomAround(marker(MarkerCentre).y, kStartSpread));
    moveSpeed = kWalkSpeed;
    mData = data;
    mSide = side;
}

void CBattleVisitor::visitShop() {
    // The rival test comes first, so the called flag does not change a rival visitor's route. The
    // flag has to be set before this call, because route and speed are picked here.
    if (mSide == TypeRival) {
        moveToStore();
    } else if (mCalled) {
        moveSpeed = kCalledSpeed;
        moveToCenterPoint();
    } else {
        moveToCar();
    }
}

void CBattleVisitor::moveToCenterPoint() {
    const glm::vec2 centre = marker(MarkerCentre);
    const float x = CRandom::makeRandomAround(centre.x, kCentreSpread);
    // Replaces the off-screen start that setup chose: a called visitor appears near the centre's x
    // at y 50 and walks to the centre's height with x unchanged.
    setPosition(x, kCalledEntryY);
    moveTo({x, centre.y}, [this] { moveToCar(); });
}

void CBattleVisitor::moveToCar() {
    const glm::vec2 counter = marker(MarkerCounter);
    const float x = CRandom::makeRandomAround(counter.x, kCounterSpread);
    // Two straight legs, sideways and then to the counter's height. x and counter are captured by
    // value because the second leg starts after this method has returned.
    moveTo({x, y()}, [this, x, counter] {
        moveTo({x, counter.y}, [this] {
            turn(DirectionUp, false);
            buyFood();
        });
    });
}

void CBattleVisitor::moveToStore() {
    const glm::vec2 door = marker(MarkerDoor);
    const float x = CRandom::makeRandomAround(door.x, kDoorSpread);
    moveTo({x, y()}, [this, x, door] {
        moveTo({x, door.y}, [this] {
            turn(DirectionUp, false);
            setVisible(false);  // gone into the store
            buyFood();
        });
    });
}

void CBattleVisitor::buyFood() {
    runAction(sequence(delay(mCalled ? kCalledBuySeconds : kBuySeconds), call([this] {
                           // onBuy may drop other references to the visitor, so this one keeps it
                           // alive for the two calls that follow.
                           Ref<CBattleVisitor> keep(this);
                           if (onBuy) onBuy(mSide);
                           // Brings back a visitor that moveToStore hid; one at the wagon was
                           // visible already.
                           setVisible(true);
                           moveToExit();
                       })));
}

void CBattleVisitor::moveToExit() {
    // The exit depends on the side served, not on where the visitor came in: the player's leave to
    // the left, the rival's to the right.
    const float exitX = mSide == TypePlayer ? -kOffScreen : ScreenWidth() + kOffScreen;
    const float street = y() - kExitStep;
    moveTo({x(), street}, [this, exitX, street] {
        moveTo({exitX, street}, [this] {
            if (onGone) onGone();
        });
    });
}

// ---- manager

void CBattleVisitorManager::add(CBattleVisitor* visitor) {
    // Compared by pointer, so adding the same visitor twice leaves a single entry.
    if (std::ranges::find(mVisitors, visitor, [](const auto& held) { return held.get(); }) != mVisitors.end()) return;
    mVisitors.emplace_back(visitor);
}

void CBattleVisitorManager::remove(CBattleVisitor* visitor) {
    std::erase_if(mVisitors, [visitor](const auto& held) { return held.get() == visitor; });
}

void CBattleVisitorManager::beginUpdate() {
    schedule(
        [this](float) {
            // Negating y draws lower figures later: y 100 gives order -100 and y 50 gives -50,
            // which lies in front.
            for (auto& visitor : mVisitors) visitor->setZOrder(int(-visitor->y()));
        },
        kUpdateKey, kDepthSeconds);
}

void CBattleVisitorManager::endUpdate() { unschedule(kUpdateKey); }

// ---- selector

void CBattleVisitorSelector::setup(ShopCategory area, Node* street, unsigned playerTotal, unsigned rivalTotal,
                                   float seconds) {
    mArea = area;
    mStreet = street;
    mPlayerTotal = playerTotal;
    mRivalTotal = rivalTotal;
    mTimer.interval = CBattleSpawnCurve::window(seconds);
}

void CBattleVisitorSelector::startTimer(bool, float delaySeconds) {
    scheduleOnce([this](float) { scheduleUpdate(); }, "start", delaySeconds);
}

// Also cancels a start still waiting for its delay and a burst still under way.
void CBattleVisitorSelector::stopTimer() { unscheduleAllCallbacks(); }

void CBattleVisitorSelector::update(float dt) {
    mTimer.update(dt);
    // A zero interval would divide by zero, so progress then stays at 0.
    const float progress = mTimer.interval > 0 ? mTimer.elapsed / mTimer.interval : 0;
    // At most one visitor per side comes in a frame. With 3 spawned and 5 due, this frame brings
    // the fourth and the next the fifth. The count rises before creation, so a failed visitor uses
    // up its place.
    if (mPlayerSpawned < CBattleSpawnCurve::playerDue(mPlayerTotal, progress)) {
        ++mPlayerSpawned;
        hand(selectVendraVisitor());
    }
    if (mRivalSpawned < CBattleSpawnCurve::rivalDue(mRivalTotal, progress)) {
        ++mRivalSpawned;
        hand(selectGomanVisitor());
    }
}

void CBattleVisitorSelector::popVendraVisitors(unsigned count, bool ordinary) {
    schedule(
        [this, ordinary](float) {
            auto* visitor = selectVendraVisitor();
            // Marked before it is handed over, since the receiver may send it off at once. Burst
            // visitors are not added to the spawn counts, so the curve is unaffected.
            if (visitor && !ordinary) visitor->setCalled(true);
            hand(visitor);
        },
        kBonusKey, ordinary ? kOrdinaryBurstSeconds : kCalledBurstSeconds, count);
}

void CBattleVisitorSelector::popGomanVisitors(unsigned count) {
    schedule([this](float) { hand(selectGomanVisitor()); }, kGomanKey, kRivalBurstSeconds, count);
}

void CBattleVisitorSelector::hand(CBattleVisitor* visitor) {
    // The visitor is autoreleased, so the receiver has to retain it if it is to stay.
    if (visitor && onVisitor) onVisitor(visitor);
}

CBattleVisitor* CBattleVisitorSelector::selectVendraVisitor() {
    const int slot = SaveShop()->getRandomFoodSetIndexToSell(0);
    VisitorCategory category = VisitorCategoryAny;
    // The food picked for sale decides the kind of visitor through its random target; a negative
    // slot leaves the category open.
    if (slot >= 0)
        category = DatabaseFood()->getDataWithID(SaveShop()->getFoodSet(unsigned(slot)).foodID).getRandomTarget();
    const CVisitorData record = DatabaseVisitor()->getRandomDataWithCategoryAndArea(category, mArea);
    auto* visitor = CBattleVisitor::createWithID(record.getCharacterID());
    if (visitor) visitor->setup(record, CBattleVisitor::TypePlayer, mStreet);
    return visitor;
}

CBattleVisitor* CBattleVisitorSelector::selectGomanVisitor() {
    const CVisitorData record = DatabaseVisitor()->getRandomDataWithCategoryAndArea(VisitorCategoryAny, mArea);
    auto* visitor = CBattleVisitor::createWithID(record.getCharacterID());
    if (visitor) visitor->setup(record, CBattleVisitor::TypeRival, mStreet);
    return visitor;
}
