/*
 * Works out how many visitors the shop draws, what they buy and what a sale earns, and plays out
 * the selling that went on while the player was away. Happiness, running jobs and the fair bonus
 * give the visitor rate, and that rate feeds both the hourly sales figure and the estimated time
 * to sell out. startAutoSell stores a start and a finish time from that estimate, and
 * finishAutoSell turns the time passed back into visitors and sends them one at a time through
 * onVisitorArrived and onAutoSell. Those two move stock, skill points and mission progress, while
 * money and food experience are handled in onSellFood. Counts and sums saturate at kNoLimit
 * instead of wrapping.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"

namespace {

constexpr unsigned kBasicVisitors = 200;
constexpr unsigned kHappyPerVisitor = 20;
constexpr unsigned kHappyOfSecondRate = 10000;
constexpr unsigned kVisitorsAtSecondRate = 500;
constexpr unsigned kHappyPerVisitorAtSecondRate = 40;
constexpr float kSecondsPerHour = 3600.0f;
constexpr unsigned kSettleVisitorsMaximum = 1000;
constexpr unsigned kFinishTimeProbes = 5;

// A float truncated toward zero into 0 to 4294967295.
unsigned truncated(float value) {
    // Written as a negated comparison so that NaN gives 0 as well as negative values.
    if (!(value > 0.0f)) return 0;
    // As a float this limit is 2 to the power 32, so what passes below fits an unsigned and the
    // cast is defined.
    if (value >= 4294967295.0f) return CSavedataBase::kNoLimit;
    return static_cast<unsigned>(value);
}

unsigned product(unsigned a, unsigned b) {
    // Multiplied in 64 bits, where two 32-bit factors cannot overflow, and then capped.
    std::uint64_t p = static_cast<std::uint64_t>(a) * b;
    return p > CSavedataBase::kNoLimit ? CSavedataBase::kNoLimit : static_cast<unsigned>(p);
}

}  // namespace

// Two straight lines that meet at 10000 happiness: 9999 gives 200 + 499 = 699 and 10000 gives 200
// + 500 = 700. Above that a visitor costs 40 happiness instead of 20, so 12000 gives 750. The
// result is at least 200, which keeps the divisions by the visitor rate in this code away from
// zero.
unsigned CSavedataUtility::getBasicVisitor() const {
    const unsigned happy = getUser()->getHappy();
    if (happy < kHappyOfSecondRate) return kBasicVisitors + happy / kHappyPerVisitor;
    return kBasicVisitors + kVisitorsAtSecondRate + (happy - kHappyOfSecondRate) / kHappyPerVisitorAtSecondRate;
}

unsigned CSavedataUtility::getJobEffectValue(unsigned job) const {
    return DatabaseJob()->getDataWithID(job).getEffectValueAtMastery(getJob()->getMastery(job));
}

unsigned CSavedataUtility::getJobBonusVisitor() const {
    unsigned bonus = 0;
    for (unsigned chef = 1; chef <= kChefCount; ++chef) {
        const unsigned job = getChef()->getCurrentJob(chef);
        // Job 0 means no job and has no data to look up. A job whose time has run out adds nothing
        // even while it is still set.
        if (job != 0 && getChef()->getJobTime(chef) > 0) bonus += getJobEffectValue(job);
    }
    return bonus;
}

// The fair bonus multiplies the job bonus too, not only the basic visitors.
unsigned CSavedataUtility::getVisitorNumberPerHour() const {
    const float visitors = static_cast<float>(getBasicVisitor() + getJobBonusVisitor());
    return truncated(visitors * (1.0f + getCurrentFairBonusRate()));
}

float CSavedataUtility::getVisitorInterval() const {
    return kSecondsPerHour / static_cast<float>(getVisitorNumberPerHour());
}

// The price follows the food's current level, so it can change between two sales of the same food.
unsigned CSavedataUtility::foodPrice(unsigned foodID) const {
    return DatabaseFood()->getDataWithID(foodID).getPrice(getFood()->getLevel(foodID));
}

// Estimates an hour's income by splitting the visitors evenly over the slots that still have
// stock. A slot earns its share times the price per visitor, but no more than a full stock would
// bring. With 700 visitors, two slots, a price of 100 and a popularity of 30, the share is 350,
// the price per visitor 100 / 30 = 3 and the slot brings 1050.
unsigned CSavedataUtility::getSalesPerHour() const {
    const CSavedataShop* shop = getShop();
    std::vector<CSavedataShop::FoodSet> active;
    for (unsigned slot = 0; slot < std::min(shop->getDishMax(), CSavedataShop::kSlotCount); ++slot) {
        if (shop->getFoodSet(slot).getLeftStock() > 0) active.push_back(shop->getFoodSet(slot));
    }
    if (active.empty()) return 0;
    const unsigned share = getVisitorNumberPerHour() / static_cast<unsigned>(active.size());
    unsigned sum = 0;
    for (const auto& set : active) {
        const CFoodData food = DatabaseFood()->getDataWithID(set.foodID);
        // Popularity is the divisor below. A food with 0 is left out of the sum, though its slot
        // still took a share of the visitors.
        if (food.getPopularity() == 0) continue;
        const unsigned price = foodPrice(set.foodID);
        sum = CSavedataBase::saturatingAdd(
            sum, std::min(product(share, price / food.getPopularity()), product(shop->getStockMax(), price)));
    }
    return sum;
}

unsigned CSavedataUtility::getMakableFoodCount(unsigned foodID) const {
    return getFood()->isVisible(foodID) ? getShop()->getStockMax() : 0;
}

int CSavedataUtility::getRandomFoodSetIndexToSell(VisitorCategory category) const {
    return getShop()->getRandomFoodSetIndexToSell(category);
}

// A visitor brings the slot's countdown nearer to the next sale by `step`; the portion is sold
// when it reaches 0, or at once with `force`. With a popularity of 3 and a step of 1, two visitors
// are merely counted and the third buys. An invalid slot or an empty one returns before anything
// is changed or counted.
VisitorResult CSavedataUtility::onVisitorArrived(VisitorCategory category, int slot, unsigned step, bool force,
                                                 bool noMission) {
    CSavedataShop* shop = getShop();
    if (slot < 0 || slot >= static_cast<int>(CSavedataShop::kSlotCount)) return VisitorResultNoStock;
    CSavedataShop::FoodSet set = shop->getFoodSet(static_cast<unsigned>(slot));
    if (set.getLeftStock() == 0) return VisitorResultNoStock;
    if (set.saleCountdown != 0) {
        // Compared before subtracting, since the countdown is unsigned and a larger step would
        // wrap it round.
        set.saleCountdown = step >= set.saleCountdown ? 0 : set.saleCountdown - step;
        shop->setFoodSet(static_cast<unsigned>(slot), set);
    }
    shop->addVisitorCount(1);
    if (set.saleCountdown == 0 || force) {
        onAutoSell(category, static_cast<unsigned>(slot), 1, noMission);
        return VisitorResultSold;
    }
    return VisitorResultCounted;
}

// Books `count` portions as sold from a slot and restarts its countdown at the food's popularity.
// It adds no money itself. The caller must have checked the slot for stock, as onVisitorArrived
// does.
void CSavedataUtility::onAutoSell(VisitorCategory category, unsigned slot, unsigned count, bool noMission) {
    CSavedataShop* shop = getShop();
    CSavedataShop::FoodSet set = shop->getFoodSet(slot);
    const CFoodData food = DatabaseFood()->getDataWithID(set.foodID);
    set.saleCountdown = food.getPopularity();
    set.sold = CSavedataBase::saturatingAdd(set.sold, count);
    shop->setFoodSet(slot, set);

    // Settled once, before the log and the missions, so that both see the same category.
    if (category == VisitorCategoryAny) category = food.getRandomTarget();
    const unsigned chef = shop->getChef();
    // Skill points are not collected while the chef's skill is in effect.
    if (!getChef()->isSkillEffecting(chef)) getChef()->addSkillPoint(chef, product(kSkillPointPerSell, count));
    shop->addAutoSellsCount(count);
    getLog()->addVisitorCategorySellCount(category, count);

    CSavedataPrinceMission* missions = getPrinceMission();
    if (noMission || !missions->getStarted() || missions->getAllCleared()) return;
    for (unsigned id = 1; id <= CSavedataPrinceMission::kUnitCount; ++id) {
        if (missions->getCleared(id)) continue;
        const unsigned type = missions->getType(id);
        const bool counts =
            (type == CSavedataPrinceMission::TargetVisitor && missions->getValue1(id) == category) ||
            (type == CSavedataPrinceMission::TargetStuff && food.containsStuff(missions->getValue1(id)));
        if (counts) missions->addProgress(id, count);
    }
    // Clearing is a second pass over all missions, so one whose progress had already reached its
    // goal is cleared by this sale even if the sale did not count for it.
    for (unsigned id = 1; id <= CSavedataPrinceMission::kUnitCount; ++id) {
        if (!missions->getCleared(id) && missions->getProgress(id) >= missions->getValue2(id)) {
            missions->setCleared(id, true);
        }
    }
}

unsigned CSavedataUtility::onSellFoodAtDish(unsigned slot, unsigned count) {
    const unsigned foodID = getShop()->getFoodSet(slot).foodID;
    return foodID == 0 ? 0 : onSellFood(foodID, count);
}

unsigned CSavedataUtility::onSellFood(unsigned foodID, unsigned count) {
    const CFoodData food = DatabaseFood()->getDataWithID(foodID);
    CSavedataFood* foods = getFood();
    CSavedataShop* shop = getShop();
    // Worked out before the experience is added: a level gained by this sale raises the price only
    // from the next sale on.
    const unsigned money = product(count, foodPrice(foodID));
    getUser()->addMoney(money);
    foods->addTotalSellCount(foodID, count);
    shop->addTotalSales(money);
    shop->addTodaySales(money);
    getChef()->addFriendshipPoint(shop->getChef(), count);
    // No break after a match, so several missions asking for the same food all advance.
    for (unsigned j = 0; j < CSavedataShop::kMissionCount; ++j) {
        CSavedataShop::MissionSet mission = shop->getMissionSet(j);
        if (mission.foodID != foodID) continue;
        mission.sold = CSavedataBase::saturatingAdd(mission.sold, count);
        shop->setMissionSet(j, mission);
    }

    const unsigned maxLevel = getMaxFoodLevel(food.getCategory());
    bool levelled = false;
    // Spends the experience level by level. With 30 stored, 50 needed and 45 gained, 20 go into
    // the level-up and the other 25 count towards the next level. At the highest level allowed the
    // stored experience is cleared and the rest is dropped.
    for (unsigned e = product(count, getUser()->getFoodExpRate()); e > 0;) {
        const unsigned level = foods->getLevel(foodID);
        if (level >= maxLevel) {
            foods->setExp(foodID, 0);
            break;
        }
        const unsigned current = level >= CFoodData::kMaxLevel ? 0 : foods->getExp(foodID);
        const unsigned next = DatabaseGameParameter()->getNeedExpForFoodLevelUp(level);
        // Stored experience may already exceed the need; then the level rises for free instead of
        // the subtraction wrapping round.
        const unsigned need = next > current ? next - current : 0;
        if (e < need) {
            foods->addExp(foodID, e);
            break;
        }
        foods->setLevel(foodID, level + 1);
        foods->setExp(foodID, 0);
        e -= need;
        levelled = true;
    }
    // Listed once per call, however many levels were gained.
    if (levelled) mLevelUpFoodIDs.push_back(foodID);
    return money;
}

// Visitors over a span in which jobs may run out: each job counts only for the part it still
// covers. A job with 600 seconds left adds a sixth of its hourly effect to a span of 3600. The
// current fair bonus is applied to the whole span.
unsigned CSavedataUtility::getVisitorNumberForTime(unsigned seconds) const {
    const float t = static_cast<float>(seconds);
    unsigned v = truncated(static_cast<float>(getBasicVisitor()) / kSecondsPerHour * t);
    for (unsigned chef = 1; chef <= kChefCount; ++chef) {
        const unsigned job = getChef()->getCurrentJob(chef);
        const unsigned left = getChef()->getJobTime(chef);
        if (job == 0 || left == 0) continue;
        const float effect = static_cast<float>(getJobEffectValue(job));
        v = truncated(static_cast<float>(v) + effect / kSecondsPerHour * static_cast<float>(std::min(left, seconds)));
    }
    return truncated(static_cast<float>(v) * (1.0f + getCurrentFairBonusRate()));
}

// Estimates the seconds until the stock is gone. The answer lies between tMin, as if the running
// jobs lasted to the end, and tMax, as if there were none. Five evenly spaced times are tried
// against getVisitorNumberForTime and the closest one wins.
unsigned CSavedataUtility::calcAutoSellFinishTime() const {
    unsigned needed = 0;
    for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
        const CSavedataShop::FoodSet set = getShop()->getFoodSet(slot);
        const unsigned left = set.getLeftStock();
        if (left == 0) continue;
        const unsigned popularity = DatabaseFood()->getDataWithID(set.foodID).getPopularity();
        // The portion in progress needs just what is left of its countdown, the others a full
        // popularity each: a countdown of 2, a popularity of 5 and 3 portions make 2 + 10 = 12
        // visitors.
        needed = CSavedataBase::saturatingAdd(
            needed, CSavedataBase::saturatingAdd(set.saleCountdown, product(popularity, left - 1)));
    }
    const float n = static_cast<float>(needed);
    const unsigned tMax =
        truncated(n / (static_cast<float>(getBasicVisitor()) / kSecondsPerHour) / (1.0f + getCurrentFairBonusRate()));
    const unsigned tMin = truncated(n / (static_cast<float>(getVisitorNumberPerHour()) / kSecondsPerHour));
    if (tMax <= tMin) return tMax;

    const unsigned step = (tMax - tMin) / (kFinishTimeProbes - 1);
    unsigned best = tMin;
    std::int64_t bestDiff = -1;
    for (unsigned probe = 0; probe < kFinishTimeProbes; ++probe) {
        const unsigned t = tMin + probe * step;
        const std::int64_t diff = std::llabs(static_cast<std::int64_t>(getVisitorNumberForTime(t)) - needed);
        // The misses shrink and then grow again, so the first probe that is no better ends the
        // search. It also ends it when the bounds are under 4 seconds apart and the step is 0.
        if (bestDiff >= 0 && diff >= bestDiff) return best;
        best = t;
        bestDiff = diff;
    }
    return best;
}

float CSavedataUtility::getBackgroundSellTimeRate() const { return 1.0f + getTotalFanRate(); }

void CSavedataUtility::startAutoSell() {
    CSavedataShop* shop = getShop();
    // A start time other than 0 means a run is already going; its times must not be overwritten.
    if (!isStoryTutorialFinished() || shop->getAutoSellsStartTime() != 0) return;
    // The time is stretched by the background rate; finishAutoSell divides its visitors by the
    // same rate, and the two must stay in step.
    const unsigned duration = truncated(static_cast<float>(calcAutoSellFinishTime()) * getBackgroundSellTimeRate());
    if (duration == 0) return;
    const unsigned now = getCurrentTime();
    shop->setAutoSellsStartTime(now);
    shop->setAutoSellsFinishTime(CSavedataBase::saturatingAdd(now, duration));
}

void CSavedataUtility::finishAutoSell() {
    if (!isStoryTutorialFinished()) return;
    CSavedataShop* shop = getShop();
    const unsigned start = shop->getAutoSellsStartTime();
    const unsigned finish = shop->getAutoSellsFinishTime();
    // Cleared before the checks below, so that a run is settled at most once, even when the clock
    // has gone back behind its start.
    shop->setAutoSellsStartTime(0);
    shop->setAutoSellsFinishTime(0);
    const unsigned now = getCurrentTime();
    if (start == 0 || finish == 0 || now < start) return;

    const bool allSold = now >= finish;
    // After the finish time each visitor is forced to buy, so up to 1000 portions are sold and the
    // loop stops early when no stock is found. Before it, the visitors of the elapsed time merely
    // run the countdowns down.
    const unsigned visitors =
        allSold ? kSettleVisitorsMaximum
                : truncated(static_cast<float>(getVisitorNumberForTime(now - start)) / getBackgroundSellTimeRate());
    for (unsigned i = 0; i < visitors; ++i) {
        const int slot = getRandomFoodSetIndexToSell(VisitorCategoryAny);
        if (onVisitorArrived(VisitorCategoryAny, slot, 1, allSold, false) == VisitorResultNoStock) break;
    }
}
