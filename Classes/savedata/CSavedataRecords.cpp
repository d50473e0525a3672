// Where the master data and the save data meet: the records' readings of the player's save data, and the
// section queries that need the records.

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CTextHelpers.h"

// The level is read from the food section on each call, so the record itself holds no player state
// and the price and experience queries below follow a level-up at once.
unsigned int CFoodData::getCurrentLevel() const { return SaveFood()->getLevel(mID); }

unsigned int CFoodData::getMaxLevel() const { return Savedata()->getMaxFoodLevel(mCategory); }

// At kMaxLevel the answer is 0, whatever experience is still stored for the dish.
unsigned int CFoodData::getCurrentExp() const { return getCurrentLevel() >= kMaxLevel ? 0 : SaveFood()->getExp(mID); }

unsigned int CFoodData::getNextExp() const {
    return DatabaseGameParameter()->getNeedExpForFoodLevelUp(getCurrentLevel());
}

unsigned int CFoodData::getCurrentPrice() const { return getPrice(getCurrentLevel()); }

std::string CFoodData::getPriceString() const { return commaSeparatedStringWithValue(getCurrentPrice()) + "G"; }

// What the next level adds to the price: with 120 at the current level and 150 at the one above,
// the result is 30. At kMaxLevel no higher price is asked for and the result is 0. The subtraction
// is unsigned, so prices must not fall from one level to the next.
unsigned int CFoodData::getNextLevelUpBonusPrice() const {
    const unsigned level = getCurrentLevel();
    return level >= kMaxLevel ? 0 : getPrice(level + 1) - getPrice(level);
}

unsigned int CJobData::getEffectValue() const { return getEffectValueAtMastery(SaveJob()->getMastery(mID)); }

// A sale time other than 0 means the sale is running. CSavedataUtility::updateStoreSale counts it
// down, so the ordinary price returns without any further call.
unsigned int CJobData::getEggPrice() const { return getEggPriceOnSale(SaveJob()->getSaleTime(mID) != 0); }

// The fan rate must reach the requirement (a total equal to it is enough), and a job of type
// JobTypeJoint also needs the chef partner of its category.
bool CJobData::isOpenedInStore() const {
    if (mRequiredFanRate > Savedata()->getTotalFanRate()) return false;
    return mJobType != JobTypeJoint || Savedata()->isChefPartnerEnabled(mCategory);
}

bool CTalkData::isRequiredConditionCleared(TalkOpenCheckSituation situation) const {
    return Savedata()->isTalkConditionCleared(*this, situation);
}

// Category 0 never reaches the first function, because the longer overload tests for it
// beforehand. The bounds given to the draw are not negative either, as an empty candidate list
// returns before drawing, so the casts to unsigned keep their values.
int CSavedataShop::getRandomFoodSetIndexToSell(unsigned category) const {
    return getRandomFoodSetIndexToSell(
        category,
        [](unsigned foodID, unsigned target) {
            return DatabaseFood()->getDataWithID(foodID).isMatchTarget(static_cast<VisitorCategory>(target));
        },
        [](int a, int b) {
            return static_cast<int>(CRandom::makeRandom(static_cast<unsigned>(a), static_cast<unsigned>(b)));
        });
}

bool CSavedataJob::hasNew() {
    return hasNew([](unsigned job) { return DatabaseJob()->getDataWithID(job).isOpenedInStore(); });
}

namespace {
// Shared by both counts below, so that they split the jobs by the same test.
bool isSpecialJob(unsigned job) { return DatabaseJob()->getDataWithID(job).isSpecial(); }
}  // namespace

unsigned CSavedataJob::getNormalEnableCount() const { return getNormalEnableCount(isSpecialJob); }

unsigned CSavedataJob::getSpecialEnableCount() const { return getSpecialEnableCount(isSpecialJob); }

bool CSavedataEquipment::hasNew() { return Savedata()->hasNewEquipment(); }

bool CSavedataPrinceMission::isNew() const {
    return isNew(SaveUser()->getTutorialFinished(CSavedataUtility::TutorialMissionBadge));
}

// The type decides how value1 is read: as a visitor category for TargetVisitor, as a stuff ID for
// TargetStuff. In both cases value2 is the number of dishes to sell. Other types give an empty
// text.
std::string CSavedataPrinceMission::getText(const Unit& unit) {
    const std::string count = std::to_string(unit.value2);
    if (unit.type == TargetVisitor) {
        return "<c>" + DatabaseGameParameter()->getTargetName(static_cast<VisitorCategory>(unit.value1)) +
               "<c>のお客さんに\n料理を<c>" + count + "コ<c>販売する";
    }
    if (unit.type == TargetStuff) {
        return "<c>" + DatabaseNeoStuff()->getDataWithID(unit.value1).getName() + "を使った料理<c>を\n<c>" + count +
               "コ<c>販売する";
    }
    return "";
}

unsigned CSavedataPrinceMission::getRandomVisitorCategoryForTargetVisitor() {
    return visitorCategoryForDraw(static_cast<int>(CRandom::makeRandom(0, 5)));
}
