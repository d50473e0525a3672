/*
 * Works out which fairs the dishes on sale form and what bonus they bring, and runs the shop,
 * prince and normal missions. Fair IDs are first selected for a town and then summed into a rate,
 * so both steps have to use the same town. Shop and prince missions are drawn at random into their
 * save sections, with targets that grow with the player's progress. Each prince mission ends in
 * updatePrinceMission, which draws the next set, except when it is given up early. Normal missions
 * are only compared with the player's present values here.
 */
#include <algorithm>
#include <array>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CRandom.h"

namespace {

constexpr std::size_t kFairsHeldAtOnce = 3;
constexpr unsigned kShopMissionNormBase = 30;
constexpr unsigned kShopMissionNormMaximum = 80;
constexpr unsigned kShopMissionBonus = 10;
constexpr unsigned kPrinceTargetFirst = 15;
constexpr unsigned kPrinceTargetStep = 5;
constexpr unsigned kPrinceSetsPerStep = 3;
constexpr unsigned kPrinceTargetMaximum = 60;
constexpr unsigned kPrinceCategoryDraws = 30;
// Shares its index with kPrinceRewardRates, so both arrays must keep the same length and order:
// 28800 seconds pays 1.0, 14400 pays 1.5 and 7200 pays 2.5.
constexpr std::array<unsigned, 6> kPrinceTimes = {28800, 28800, 28800, 14400, 14400, 7200};
constexpr std::array<float, 6> kPrinceRewardRates = {1.0f, 1.0f, 1.0f, 1.5f, 1.5f, 2.5f};
constexpr unsigned kPrinceRewardPerLevel = 10;
constexpr unsigned kPrinceRewardBase = 40;
// Giving up this close to the start keeps the set.
constexpr unsigned kPrinceGiveUpGrace = 3599;
constexpr unsigned kFailureMessageKind = 3;
constexpr float kFailureMessageSeconds = 2.0f;

// Gives an index below count. The count must not be 0, as the unsigned subtraction would wrap to a
// huge upper bound.
unsigned draw(unsigned count) { return CRandom::makeRandom(0, count - 1); }

}  // namespace

std::vector<unsigned> CSavedataUtility::getFairIDs(const std::vector<unsigned>& foodIDs, unsigned townID) const {
    std::vector<CFairData> fairs = DatabaseFair()->getDataWithFoods(foodIDs);
    const CTownData town = DatabaseTown()->getDataWithID(townID);
    // Up to three fairs are returned in database order; sorting happens only when some have to be
    // dropped. The highest bonus in this town wins, and equal bonuses go to the lower number.
    if (fairs.size() > kFairsHeldAtOnce) {
        auto percent = [&](const CFairData& fair) {
            return fair.getBonusPercent(town.containsBonusFair(fair.getID()));
        };
        std::stable_sort(fairs.begin(), fairs.end(), [&](const CFairData& a, const CFairData& b) {
            if (percent(a) != percent(b)) return percent(a) > percent(b);
            return a.getNo() < b.getNo();
        });
        fairs.resize(kFairsHeldAtOnce);
    }
    std::vector<unsigned> ids;
    ids.reserve(fairs.size());
    for (const CFairData& fair : fairs) ids.push_back(fair.getID());
    return ids;
}

std::vector<unsigned> CSavedataUtility::getCurrentFairIDs() const {
    return getFairIDs(getShop()->getSellingFoods(true), getUser()->getTown());
}

// Percentages are added, not multiplied: fairs of 20 and 15 percent give 0.35. No fairs give 0, so
// the result is a surplus and not a factor.
float CSavedataUtility::getFairBonusRate(const std::vector<unsigned>& fairIDs, unsigned townID) const {
    const CTownData town = DatabaseTown()->getDataWithID(townID);
    unsigned percent = 0;
    for (unsigned id : fairIDs) {
        percent += DatabaseFair()->getDataWithID(id).getBonusPercent(town.containsBonusFair(id));
    }
    return static_cast<float>(percent) / 100.0f;
}

float CSavedataUtility::getCurrentFairBonusRate() const {
    return getFairBonusRate(getCurrentFairIDs(), getUser()->getTown());
}

// A fair may list more foods than it needs. If it lists five and needs three, any three of them in
// foodIDs make it ready, provided the shop has at least three dishes.
bool CSavedataUtility::isFairReady(unsigned fairID, const std::vector<unsigned>& foodIDs) const {
    const CFairData fair = DatabaseFair()->getDataWithID(fairID);
    if (getShop()->getDishMax() < fair.getFoodCount()) return false;
    unsigned found = 0;
    for (unsigned food : fair.getFoodIDs()) {
        if (std::find(foodIDs.begin(), foodIDs.end(), food) != foodIDs.end() && ++found >= fair.getFoodCount()) {
            return true;
        }
    }
    return false;
}

std::vector<unsigned> CSavedataUtility::getReadyFairIDs(const std::vector<unsigned>& foodIDs) const {
    std::vector<unsigned> ids;
    for (const auto& unit : getFair()->getInvisibleUnits()) {
        if (isFairReady(unit.id, foodIDs)) ids.push_back(unit.id);
    }
    return ids;
}

// Returns the ID of the fair whose hint was opened, or 0 when no hidden fair is both ready with
// the visible foods and still without a hint.
unsigned CSavedataUtility::openFairHintRandomly() {
    std::vector<unsigned> candidates;
    for (unsigned id : getReadyFairIDs(getFood()->getVisibleIDs())) {
        if (!getFair()->isHintOpened(id)) candidates.push_back(id);
    }
    if (candidates.empty()) return 0;
    const unsigned id = candidates[draw(static_cast<unsigned>(candidates.size()))];
    getFair()->setHintOpen(id, true);
    return id;
}

void CSavedataUtility::updateShopMission() {
    std::vector<unsigned> candidates = getFood()->getVisibleIDs();
    // With too few visible foods for a full set, the present missions stay untouched.
    if (candidates.size() < CSavedataShop::kMissionCount) return;
    // A fan percentage of 20 asks for 50, and from 50 percent on the target stays at 80.
    const unsigned norm = std::min(getTotalFanPercentage() + kShopMissionNormBase, kShopMissionNormMaximum);
    for (unsigned j = 0; j < CSavedataShop::kMissionCount; ++j) {
        const unsigned k = draw(static_cast<unsigned>(candidates.size()));
        getShop()->setMissionSet(j, {candidates[k], norm, 0});
        // Removing the drawn food keeps it from being chosen for two missions of the set.
        candidates.erase(candidates.begin() + k);
    }
    getShop()->setMissionBonus(kShopMissionBonus);
    getShop()->setMissionNew(true);
    getShop()->setMissionBonusGotten(false);
}

// Pays without testing whether the bonus was already given, so the caller has to call it once per
// set. The flag is lowered again when updateShopMission draws new missions.
unsigned CSavedataUtility::onShopMissionCleared() {
    const unsigned bonus = getShop()->getMissionBonus();
    getUser()->addEgg(bonus);
    getShop()->addMissionCount(1);
    getShop()->setMissionBonusGotten(true);
    return bonus;
}

void CSavedataUtility::updatePrinceMission() {
    CSavedataPrinceMission* missions = getPrinceMission();
    missions->resetUnits();
    missions->setTime(0);
    missions->setTimeMax(0);
    missions->setRewardExp(0);
    missions->setStarted(false);

    const unsigned sets = missions->getClearCount();
    // The division comes first on purpose, so the target rises only after every third cleared set:
    // 7 sets give 2 * 5 + 15 = 25. The maximum of 60 is reached at 27 sets.
    const unsigned target =
        std::min(sets / kPrinceSetsPerStep * kPrinceTargetStep + kPrinceTargetFirst, kPrinceTargetMaximum);
    std::vector<unsigned> taken;
    for (unsigned id = 1; id <= CSavedataPrinceMission::kUnitCount; ++id) {
        unsigned category = 0;
        // Tries to give each unit a different visitor category. After 30 draws the last one is
        // accepted even if it repeats, which keeps the loop finite.
        for (unsigned draws = 0; draws < kPrinceCategoryDraws; ++draws) {
            category = CSavedataPrinceMission::getRandomVisitorCategoryForTargetVisitor();
            if (std::find(taken.begin(), taken.end(), category) == taken.end()) break;
        }
        taken.push_back(category);
        missions->setType(id, CSavedataPrinceMission::TargetVisitor);
        missions->setValue1(id, category);
        missions->setValue2(id, target);
    }
    const unsigned k = draw(static_cast<unsigned>(kPrinceTimes.size()));
    missions->setTime(kPrinceTimes[k]);
    missions->setTimeMax(kPrinceTimes[k]);
    unsigned levels = 0;
    for (unsigned chef = 1; chef <= kChefCount; ++chef) levels += getChef()->getLevel(chef);
    // With six chefs at level 1 the base is 10 * 6 + 40 = 100, so the shortest time limit pays
    // 250. The fraction is cut off when stored.
    const float reward = static_cast<float>(kPrinceRewardPerLevel * levels + kPrinceRewardBase) * kPrinceRewardRates[k];
    missions->setRewardExp(static_cast<unsigned>(reward));
}

// The clock stands still until the set has been started.
void CSavedataUtility::updatePrinceMissionTime(unsigned seconds) {
    if (getPrinceMission()->getStarted()) getPrinceMission()->subTime(seconds);
}

// Returns true when a failed set was found and replaced. The new set is drawn before the message
// is shown.
bool CSavedataUtility::checkPrinceMissionFailure() {
    if (!getPrinceMission()->getFailed()) return false;
    updatePrinceMission();
    SavedataListener().showInstantMessage("時間制限ミッション失敗……", kFailureMessageKind, 0.0f,
                                          kFailureMessageSeconds);
    return true;
}

void CSavedataUtility::onPrinceMissionCleared() {
    getFair()->setHintOpenFlag(true);
    // Has to precede updatePrinceMission, which derives the target from this count: the third
    // clear raises it from 15 to 20 for the very next set.
    getPrinceMission()->addClearCount(1);
    updatePrinceMission();
}

void CSavedataUtility::onPrinceMissionFailed(bool giveUp) {
    CSavedataPrinceMission* missions = getPrinceMission();
    // Compares the time used with the grace limit. Of 28800 seconds, 25201 left means 3599 used
    // and the set is kept; one second less draws a new one. The inner min stops the unsigned
    // subtraction from wrapping if the time left exceeds the maximum.
    if (giveUp &&
        missions->getTimeMax() - std::min(missions->getTime(), missions->getTimeMax()) <= kPrinceGiveUpGrace) {
        missions->setStarted(false);
        // The same targets and reward stay on offer, with full time and no progress.
        missions->setTime(missions->getTimeMax());
        for (unsigned id = 1; id <= CSavedataPrinceMission::kUnitCount; ++id) {
            missions->setProgress(id, 0);
            missions->setCleared(id, false);
            missions->setClearSeen(id, false);
        }
        return;
    }
    updatePrinceMission();
}

// The first value of a mission is a food category, chef, character or town, depending on the type.
unsigned CSavedataUtility::getMissionValue(const CMissionData& mission) const {
    const unsigned a = mission.getValue1();
    switch (mission.getType()) {
        case CMissionData::TypeDevelopedFoods:
            return getVisibleFoodCount(static_cast<ShopCategory>(a));
        case CMissionData::TypeSkillLevel:
            return getChef()->getLevel(a);
        case CMissionData::TypeJobCount:
            return getChef()->getJobCount(a);
        case CMissionData::TypePicnicCount:
            return getCharacter()->getPicnicCount(a);
        case CMissionData::TypeTownFanRank:
            return getTown()->getFanRank(a);
        default:
            return 0;
    }
}

bool CSavedataUtility::isMissionAbleToClear(unsigned missionID) const {
    const CMissionData mission = DatabaseMission()->getDataWithID(missionID);
    // Types without a rule have to be refused here: getMissionValue returns 0 for them, which
    // would satisfy a target of 0.
    if (mission.getType() == CMissionData::TypeNone || mission.getType() > CMissionData::TypeTownFanRank) return false;
    return getMissionValue(mission) >= mission.getValue2();
}

bool CSavedataUtility::isClearableMissionExists() const {
    const auto units = getMission()->getUnClearedUnits();
    return std::any_of(units.begin(), units.end(), [this](const auto& unit) { return isMissionAbleToClear(unit.id); });
}
