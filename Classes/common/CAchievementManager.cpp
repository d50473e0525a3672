/*
 * Tests achievements against the saved game and records the ones newly reached. Checks by type or
 * over the whole table pass each row to checkAchievement(), which skips those already cleared,
 * asks checkAchievementClear() about the condition, and then saves, announces and reports.
 * Conditions look at the present state, with the helpers working out sums and sets that no single
 * save value holds. The cleared flag is only ever set here, so a count that falls later takes
 * nothing back.
 */
#include "Classes/common/CAchievementManager.h"

#include <utility>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformUtility.h"

namespace {

CAchievementManager::BannerHook& bannerHook() {
    // Built on the first call, so the hook can be set at any point of start-up without depending
    // on the order in which statics are initialised.
    static CAchievementManager::BannerHook hook;
    return hook;
}

// The threshold is inclusive, and a threshold of 0 is always reached. Counts are widened to 64
// bits to match it; they must not be negative, since a negative one would turn into a huge number
// and pass.
template <typename Count>
bool reaches(Count count, std::uint64_t value) {
    return static_cast<std::uint64_t>(count) >= value;
}

unsigned arrivedTownCount() {
    unsigned count = 0;
    for (const unsigned id : SaveTown()->getUnitIDs()) count += SaveTown()->getArrivedFlag(id) ? 1 : 0;
    return count;
}

std::uint64_t fanRankSum() {
    std::uint64_t sum = 0;
    for (const unsigned id : SaveTown()->getUnitIDs()) sum += SaveTown()->getFanRank(id);
    return sum;
}

// Adds up levels, not dishes: two visible dishes at levels 5 and 3 give 8.
std::uint64_t developedFoodLevelSum() {
    std::uint64_t sum = 0;
    for (const unsigned id : SaveFood()->getVisibleIDs()) sum += SaveFood()->getLevel(id);
    return sum;
}

std::uint64_t picnicCountSum() {
    std::uint64_t sum = 0;
    for (const auto& chef : DatabaseCharacter()->getUsableData()) sum += SaveCharacter()->getPicnicCount(chef.getID());
    return sum;
}

bool talksAllSeen(unsigned character) {
    for (const auto& talk : DatabaseTalk()->getDataWithCharacter(character)) {
        // Either mark is enough for a talk to count as seen. A character without talks passes, as
        // nothing is left unseen.
        if (!SaveTalk()->getPlayed(talk.getID()) && !SaveTalk()->getMemorial(talk.getID())) return false;
    }
    return true;
}

bool epiloguesPlayed() {
    // Both ends are included: stories 40 to 46, seven in all, must have been played.
    for (unsigned story = CAchievementManager::kFirstEpilogue; story <= CAchievementManager::kLastEpilogue; ++story) {
        if (!SaveStory()->getPlayed(story)) return false;
    }
    return true;
}

bool bonusFairHeld() {
    // Only the town the user is in now counts, so the same fairs can pass in one town and not in
    // another.
    const auto town = DatabaseTown()->getDataWithID(SaveUser()->getTown());
    for (const unsigned fair : Savedata()->getCurrentFairIDs()) {
        if (town.containsBonusFair(fair)) return true;
    }
    return false;
}

// A set that the table lacks has no members, and so is never complete.
bool decorationSetPlaced() {
    for (unsigned id = CAchievementManager::kFirstCountedSet; id <= CAchievementManager::kLastCountedSet; ++id) {
        const auto set = DatabaseEquipmentSet()->getDataWithID(id);
        // Skipped because the flag below starts as true: with no members to clear it, an empty set
        // would count as placed.
        if (set.getID() == 0 || set.getEquipmentIDs().empty()) continue;
        bool placed = true;
        for (const unsigned member : set.getEquipmentIDs())
            placed = placed && SaveTown()->getEquipmentPosition(member) != 0;
        // One complete set is enough; a position of 0 means that a member is not placed.
        if (placed) return true;
    }
    return false;
}

bool openAchievementsCleared() {
    // Reads the saved flags, so order matters within checkAchievementAll(): an open achievement
    // cleared later in the same pass is counted only by the next check.
    for (const auto& achievement : DatabaseAchievement()->getOpenData()) {
        if (!SaveAchievement()->getCleared(achievement.getID())) return false;
    }
    return true;
}

}  // namespace

void CAchievementManager::setBannerHook(BannerHook hook) { bannerHook() = std::move(hook); }

void CAchievementManager::checkAchievementClearWithType(CAchievementData::Type type) {
    for (const auto& achievement : DatabaseAchievement()->getDataWithType(type)) checkAchievement(achievement);
}

void CAchievementManager::checkAchievementAll() {
    for (const auto& achievement : DatabaseAchievement()->getAllData()) checkAchievement(achievement);
}

void CAchievementManager::checkAchievement(const CAchievementData& achievement) {
    if (SaveAchievement()->getCleared(achievement.getID()) || !checkAchievementClear(achievement)) return;
    // Saved before the hook runs, so that a check started from within the hook finds the
    // achievement cleared and does not announce it twice.
    SaveAchievement()->setCleared(achievement.getID(), true);
    if (bannerHook()) bannerHook()(achievement);
    CAnalyticsUtility::reportEvent(kEventCategory, kEventAction, achievement.getTitle(),
                                   static_cast<int>(SaveTime()->getPlayDay()));
}

bool CAchievementManager::checkAchievementClear(const CAchievementData& achievement) {
    const std::uint64_t v1 = achievement.getValue1();
    const std::uint64_t v2 = achievement.getValue2();
    // Ids beyond 32 bits name nothing.
    const unsigned id1 = v1 > UINT32_MAX ? 0 : static_cast<unsigned>(v1);
    switch (achievement.getType()) {
        case CAchievementData::TypeStory:
            return id1 != 0 && SaveStory()->getPlayed(id1);
        case CAchievementData::TypeTownCount:
            return reaches(arrivedTownCount(), v1);
        case CAchievementData::TypeFanRate:
            return reaches(Savedata()->getTotalFanPercentage(), v1);
        case CAchievementData::TypeSkillLevel:
            // The first value is the chef's id and the second the level: with 3 and 10, chef 3
            // must be at level 10 or above.
            return id1 != 0 && reaches(SaveChef()->getLevel(id1), v2);
        case CAchievementData::TypeEquipmentCount:
            return reaches(Savedata()->getEquipmentCount(), v1);
        case CAchievementData::TypeFoodBook:
            return reaches(SaveFood()->getVisibleCount(), v1);
        case CAchievementData::TypeNeoStuffBook:
            return reaches(Savedata()->getUsableStuffCount(), v1);
        case CAchievementData::TypeFoodLevelSum:
            return reaches(developedFoodLevelSum(), v1);
        case CAchievementData::TypeFairKinds:
            return reaches(SaveFair()->getVisibleCount(), v1);
        case CAchievementData::TypeJobKinds:
            return reaches(SaveJob()->getNormalEnableCount(), v1);
        case CAchievementData::TypeSpecialJobKinds:
            return reaches(SaveJob()->getSpecialEnableCount(), v1);
        case CAchievementData::TypeJobMastery:
            return reaches(SaveJob()->getAverageMastery(), v1);
        case CAchievementData::TypeTotalSales:
            return reaches(SaveShop()->getTotalSales(), v1);
        case CAchievementData::TypeBattleWins:
            return reaches(fanRankSum(), v1);
        case CAchievementData::TypeBattleVisitors:
            return reaches(SaveLog()->getBattleCallVisitorCountMax(), v1);
        case CAchievementData::TypePicnicCount:
            return reaches(picnicCountSum(), v1);
        case CAchievementData::TypeTalk:
            return id1 != 0 && SaveTalk()->getPlayed(id1);
        case CAchievementData::TypeTalkComplete:
            // Tests the full value, because an id cut to 0 could belong to no talks at all, and
            // talksAllSeen() would then pass.
            return v1 <= UINT32_MAX && talksAllSeen(id1);
        case CAchievementData::TypeEventComplete:
            return epiloguesPlayed();
        case CAchievementData::TypeFairsAtOnce:
            return reaches(Savedata()->getCurrentFairIDs().size(), v1);
        case CAchievementData::TypeBonusFair:
            return bonusFairHeld();
        case CAchievementData::TypeAllTogether:
            return Savedata()->areAllPartnersEnabled();
        case CAchievementData::TypeEquipmentSet:
            return decorationSetPlaced();
        case CAchievementData::TypeHardModeClear:
            return SaveLog()->getHardClearCount() != 0;
        case CAchievementData::TypeAchievementComplete:
            return openAchievementsCleared();
        default:
            // A type without a case here is never cleared.
            return false;
    }
}
