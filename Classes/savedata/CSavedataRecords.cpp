// The master-data records' readings of the player's save data.

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"

unsigned int CFoodData::getCurrentLevel() const { return SaveFood()->getLevel(mID); }

unsigned int CFoodData::getMaxLevel() const { return Savedata()->getMaxFoodLevel(mCategory); }

unsigned int CFoodData::getCurrentExp() const { return getCurrentLevel() >= kMaxLevel ? 0 : SaveFood()->getExp(mID); }

unsigned int CFoodData::getNextExp() const {
    return DatabaseGameParameter()->getNeedExpForFoodLevelUp(getCurrentLevel());
}

unsigned int CFoodData::getCurrentPrice() const { return getPrice(getCurrentLevel()); }

std::string CFoodData::getPriceString() const { return commaSeparatedStringWithValue(getCurrentPrice()) + "G"; }

unsigned int CFoodData::getNextLevelUpBonusPrice() const {
    const unsigned level = getCurrentLevel();
    return level >= kMaxLevel ? 0 : getPrice(level + 1) - getPrice(level);
}

unsigned int CJobData::getEffectValue() const { return getEffectValueAtMastery(SaveJob()->getMastery(mID)); }

unsigned int CJobData::getEggPrice() const { return getEggPriceOnSale(SaveJob()->getSaleTime(mID) != 0); }

bool CJobData::isOpenedInStore() const {
    if (mRequiredFanRate > Savedata()->getTotalFanRate()) return false;
    return mJobType != JobTypeJoint || Savedata()->isChefPartnerEnabled(mCategory);
}

bool CTalkData::isRequiredConditionCleared(TalkOpenCheckSituation situation) const {
    return Savedata()->isTalkConditionCleared(*this, situation);
}
