/*
 * Turns experience, elapsed time and story progress into chef levels, skill charge, finished jobs,
 * friendship ranks and newly opened talks. The methods hold no state of their own: they read and
 * write the save sections and look up level and rank thresholds in the master data. A skill runs
 * from onStartSkill through repeated onEffectSkill calls to onStopSkill, and a job from
 * onJobSelected through updateJobTime until its time is used up. Partners, food level limits,
 * character paging and talks all rest on isCharacterUnlocked.
 */
#include <algorithm>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"

namespace {

constexpr unsigned kSkillPointBase = 1000;
constexpr unsigned kSkillPointPerLevel = 50;
constexpr unsigned kLastLevelBeforeCap = 49;
constexpr unsigned kSkillEggCost = 8;
constexpr unsigned kPartnerOffset = 6;
constexpr unsigned kHighestFriendshipRank = 6;
// Steps lead out of ranks 0 to 5, so the highest rank, 6, has no step to look up.
constexpr unsigned kFriendshipStepCount = 6;
constexpr unsigned kAchievementJobCount = 12;
constexpr unsigned kFoodLevelCap = 30;

}  // namespace

// Returns the number of levels gained. Each pass stores the experience still to give and, on a
// level-up, carries the surplus into the next pass. With 80 stored, a need of 100 and a gain of
// 50, the total of 130 gives one level, and the remaining 30 is added at the new level.
unsigned CSavedataUtility::onGetExp(unsigned chef, unsigned exp) {
    CSavedataChef* chefs = getChef();
    unsigned levels = 0;
    while (exp > 0) {
        chefs->addExp(chef, exp);
        const unsigned e = chefs->getExp(chef);
        const unsigned level = chefs->getLevel(chef);
        const unsigned need = DatabaseGameParameter()->getNeedExpForSkillLevelUp(level);
        if (e < need) break;
        chefs->addLevel(chef, 1);
        chefs->setExp(chef, 0);
        ++levels;
        // A level-up from level 49 ends the loop here, so its surplus is dropped and the stored
        // experience stays at 0.
        if (level >= kLastLevelBeforeCap) break;
        exp = e - need;
    }
    return levels;
}

// Level 1 gives 1050 and level 50 gives 3500. The base keeps the divisor in getSkillPointRate
// above zero.
unsigned CSavedataUtility::getSkillPointMax(unsigned chef) const {
    return getChef()->getLevel(chef) * kSkillPointPerLevel + kSkillPointBase;
}

float CSavedataUtility::getSkillPointRate(unsigned chef) const {
    const float rate = static_cast<float>(getChef()->getSkillPoint(chef)) / static_cast<float>(getSkillPointMax(chef));
    return std::min(rate, 1.0f);
}

unsigned CSavedataUtility::getSkillEffectCountMax(unsigned chef) const {
    return DatabaseGameParameter()->getSkillEffectCountMax(getChef()->getLevel(chef));
}

void CSavedataUtility::onStartSkill(unsigned chef) {
    getChef()->setSkillEffecting(chef, true);
    getChef()->setSkillPoint(chef, 0);
    getChef()->setSkillEffectCount(chef, 0);
}

// The count is raised before the test, so with a maximum of 3 the third call also ends the skill.
void CSavedataUtility::onEffectSkill(unsigned chef) {
    getChef()->addSkillEffectCount(chef, 1);
    if (getChef()->getSkillEffectCount(chef) >= getSkillEffectCountMax(chef)) onStopSkill(chef);
}

void CSavedataUtility::onStopSkill(unsigned chef) {
    getChef()->setSkillEffecting(chef, false);
    // Points were already spent in onStartSkill; clearing them again means a charge gained while
    // the skill ran is not kept.
    getChef()->setSkillPoint(chef, 0);
    getChef()->setSkillEffectCount(chef, 0);
    getChef()->setSkillExpWaiting(chef, true);
}

// Free while the log counts no special skill; the chef makes no difference to the cost.
unsigned CSavedataUtility::getSkillEggCost(unsigned) const {
    return getLog()->getSpecialSkillCount() == 0 ? 0 : kSkillEggCost;
}

// Job 0 means no job. Dropping a job this way also makes the chef the shop's current one, while
// taking a job loads its full time from the master data.
void CSavedataUtility::onJobSelected(unsigned chef, unsigned job) {
    getChef()->setCurrentJob(chef, job);
    if (job != 0) {
        getChef()->setJobTime(chef, DatabaseJob()->getDataWithID(job).getTime());
    } else {
        getChef()->setJobTime(chef, 0);
        getShop()->setChef(chef);
    }
}

void CSavedataUtility::updateJobTime(unsigned seconds) {
    CSavedataChef* chefs = getChef();
    for (unsigned chef = 1; chef <= kChefCount; ++chef) {
        const unsigned job = chefs->getCurrentJob(chef);
        if (job == 0) continue;
        // Only time the job still had is counted: with 100 seconds left and 250 elapsed, 100 go to
        // the use time, and the subtraction cannot pass zero.
        const unsigned spent = std::min(seconds, chefs->getJobTime(chef));
        chefs->subJobTime(chef, spent);
        getJob()->addUseTime(job, spent);
        if (chefs->getJobTime(chef) == 0) {
            // The job is cleared directly and not through onJobSelected, so finishing one leaves
            // the shop's chef unchanged.
            chefs->setCurrentJob(chef, 0);
            chefs->addJobCount(chef, 1);
            SavedataListener().checkAchievement(kAchievementJobCount);
        }
    }
}

// Adds the unlock levels of every friendship rank reached, from 0 up to the present one, for the
// category's main character and, once unlocked, for the partner. The partner therefore contributes
// its rank 0 share as soon as it joins.
unsigned CSavedataUtility::getMaxFoodLevel(ShopCategory category) const {
    const CCharacterData main = DatabaseCharacter()->getDataWithCategory(category, true);
    const CCharacterData partner = DatabaseCharacter()->getDataWithCategory(category, false);
    const unsigned mainRank = getCharacter()->getFriendshipRank(main.getID());
    const unsigned partnerRank = getCharacter()->getFriendshipRank(partner.getID());
    const bool partnerOn = isChefPartnerEnabled(main.getID());
    unsigned sum = 0;
    for (unsigned rank = 0; rank <= kHighestFriendshipRank; ++rank) {
        if (rank <= mainRank) sum += CFoodData::getUnlockLevel(rank);
        if (partnerOn && rank <= partnerRank) sum += CFoodData::getUnlockLevel(rank);
    }
    return std::min(sum, kFoodLevelCap);
}

bool CSavedataUtility::isCharacterUnlocked(unsigned characterID) const {
    const unsigned story = DatabaseCharacter()->getDataWithID(characterID).getKeyStory();
    // A key story of 0 marks a character who is available from the start.
    return story == 0 || getStory()->getPlayed(story);
}

// Partner IDs follow the chefs' at a fixed distance: chef 1 has character 7, chef 6 has character
// 12.
bool CSavedataUtility::isChefPartnerEnabled(unsigned chef) const { return isCharacterUnlocked(chef + kPartnerOffset); }

bool CSavedataUtility::areAllPartnersEnabled() const {
    for (unsigned chef = 1; chef <= kChefCount; ++chef) {
        if (!isChefPartnerEnabled(chef)) return false;
    }
    return true;
}

// Steps upwards and wraps from the last ID to 1, which relies on the usable characters being
// numbered from 1 without gaps. The loop makes one step more than a full circle, so it ends even
// when nobody is unlocked and then returns the ID it was given.
unsigned CSavedataUtility::getNextCharacterID(unsigned characterID) const {
    const auto count = static_cast<unsigned>(DatabaseCharacter()->getUsableData().size());
    if (count == 0) return characterID;
    unsigned id = characterID;
    for (unsigned tries = 0; tries <= count; ++tries) {
        id = id + 1 > count ? 1 : id + 1;
        if (isCharacterUnlocked(id)) return id;
    }
    return characterID;
}

unsigned CSavedataUtility::getPreviousCharacterID(unsigned characterID) const {
    const auto count = static_cast<unsigned>(DatabaseCharacter()->getUsableData().size());
    if (count == 0) return characterID;
    unsigned id = characterID;
    for (unsigned tries = 0; tries <= count; ++tries) {
        id = id <= 1 ? count : id - 1;
        if (isCharacterUnlocked(id)) return id;
    }
    return characterID;
}

unsigned CSavedataUtility::getFriendshipRankWithNo(unsigned no) const {
    return getCharacter()->getFriendshipRank(DatabaseCharacter()->getDataWithNo(no).getID());
}

namespace {
unsigned firstBaseFanRank(const CSavedataTown& towns, unsigned characterID) {
    const ShopCategory category = DatabaseCharacter()->getDataWithID(characterID).getShopID();
    return towns.getFanRank(DatabaseTown()->getDataWithCategoryNo(category, 1).getID());
}
}  // namespace

// Counts the steps whose fan requirement is met, giving 0 to 6. It looks at fans only;
// getFriendshipState also weighs the outings.
unsigned CSavedataUtility::getMaxFriendshipRank(unsigned characterID) const {
    const unsigned fans = firstBaseFanRank(*getTown(), characterID);
    unsigned ranks = 0;
    for (unsigned rank = 0; rank < kFriendshipStepCount; ++rank) {
        if (DatabaseGameParameter()->getTownRankToNextFriendshipRank(rank) <= fans) ++ranks;
    }
    return ranks;
}

unsigned CSavedataUtility::getFriendshipState(unsigned characterID) const {
    const unsigned rank = getCharacter()->getFriendshipRank(characterID);
    // Must come before the lookups below, which need a rank that still has a next step.
    if (rank >= kHighestFriendshipRank) return FriendshipMaximum;
    // Fans are tested before outings, so a character short of both is reported as needing fans.
    if (firstBaseFanRank(*getTown(), characterID) < DatabaseGameParameter()->getTownRankToNextFriendshipRank(rank)) {
        return FriendshipNeedsFans;
    }
    if (getCharacter()->getPicnicCount(characterID) <
        DatabaseGameParameter()->getPicnicCountToNextFriendshipRank(rank)) {
        return FriendshipNeedsOutings;
    }
    return FriendshipReachable;
}

// A requirement of 0 or an empty list counts as met. Job and equipment talks also depend on the
// situation, so they open only when checked at the matching moment.
bool CSavedataUtility::isTalkConditionCleared(const CTalkData& talk,
                                              CTalkData::TalkOpenCheckSituation situation) const {
    for (unsigned required : talk.getRequiredTalkIDs()) {
        if (!getTalk()->getPlayed(required)) return false;
    }
    if (talk.getFriendshipRank() != 0 &&
        getCharacter()->getFriendshipRank(talk.getCharacter()) < talk.getFriendshipRank()) {
        return false;
    }
    if (talk.getJobID() != 0) {
        // A talk with a mastery requirement opens on a job change, one without it when a job line
        // has been played.
        const auto wanted =
            talk.getJobMastery() != 0 ? CTalkData::SituationJobChanged : CTalkData::SituationJobLinePlayed;
        if (situation != wanted) return false;
        if (getJob()->getMastery(talk.getJobID()) < talk.getJobMastery()) return false;
        const ShopCategory category = DatabaseJob()->getDataWithID(talk.getJobID()).getCategory();
        // The category serves as the chef number here, and the job must be the one that chef holds
        // now.
        if (getChef()->getCurrentJob(category) != talk.getJobID()) return false;
    }
    for (unsigned character : talk.getRequiredCharacterIDs()) {
        if (!isCharacterUnlocked(character)) return false;
    }
    if (talk.getEquipmentSetID() != 0) {
        if (situation != CTalkData::SituationEquipmentPlaced) return false;
        const CEquipmentSetData set = DatabaseEquipmentSet()->getDataWithID(talk.getEquipmentSetID());
        for (unsigned decoration : set.getEquipmentIDs()) {
            if (getTown()->getEquipmentPosition(decoration) == 0) return false;
        }
    }
    return true;
}

// Returns true only when a talk was newly enabled, because talks enabled earlier are skipped.
bool CSavedataUtility::updateTalk(unsigned characterID, CTalkData::TalkOpenCheckSituation situation) {
    if (!isCharacterUnlocked(characterID)) return false;
    bool enabled = false;
    for (const CTalkData& talk : DatabaseTalk()->getDataWithCharacter(characterID)) {
        if (getTalk()->getEnabled(talk.getID()) || !isTalkConditionCleared(talk, situation)) continue;
        getTalk()->setEnabled(talk.getID(), true);
        enabled = true;
    }
    return enabled;
}

bool CSavedataUtility::updateTalk(CTalkData::TalkOpenCheckSituation situation) {
    bool enabled = false;
    for (const CCharacterData& character : DatabaseCharacter()->getUsableData()) {
        // The call stands left of the || so that it runs for every character, even after one has
        // already enabled a talk.
        enabled = updateTalk(character.getID(), situation) || enabled;
    }
    return enabled;
}

bool CSavedataUtility::isTalkPlayable() const { return getTalk()->hasPlayable(); }
