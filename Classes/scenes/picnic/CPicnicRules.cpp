/*
 * Works out what an outing gives and writes its result to the save data. The functions before
 * finish just read, with the random rolls passed in by the caller, so equal rolls and save data
 * give equal answers. Finish changes the save data and belongs at the end, once per outing.
 */
#include "Classes/scenes/picnic/CPicnicRules.h"

#include "Classes/common/CAchievementManager.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"

namespace PicnicRules {
namespace {
constexpr float kEggChance = 0.1f;
constexpr float kHalfChance = 0.3f;
constexpr unsigned kTopLevelExp = 100;
constexpr unsigned kEggs = 3;
constexpr unsigned kClosingTalkBase = 3400;
constexpr unsigned kTalksPerPartner = 10;
}  // namespace

TreasureUnit treasure(ShopCategory category, float kindRoll, float shareRoll) {
    if (kindRoll < kEggChance) return {TreasureUnit::Eggs, kEggs};
    const unsigned need = DatabaseGameParameter()->getNeedExpForSkillLevelUp(SaveChef()->getLevel(category));
    const unsigned share = shareRoll < kHalfChance ? need / 2 : need / 3;
    // Dividing before multiplying cuts to tens: a need of 250 gives 125 and then 120 for the half,
    // or 83 and then 80 for the third. An amount of 0 becomes 100.
    const unsigned amount = share / 10 * 10;
    return {TreasureUnit::SkillExp, amount == 0 ? kTopLevelExp : amount};
}

unsigned hintTown(const CCharacterData& partner) {
    for (const CTownData& town : DatabaseTown()->getDataWithCategory(partner.getShopID())) {
        if (!Savedata()->isTownVisible(town.getID())) continue;
        // Main and other partners have separate flags, so a base can be told of once by each kind.
        const bool open = partner.isMain() ? SaveTown()->getHintOpenFlagMain(town.getID())
                                           : SaveTown()->getHintOpenFlagSub(town.getID());
        if (!open) return town.getID();
    }
    return 0;
}

unsigned closingTalk(const CCharacterData& partner, unsigned roll) {
    const unsigned rank = SaveCharacter()->getFriendshipRank(partner.getID());
    // Each band spans two talks: partner 12 at rank 3 with roll 1 gets 3400 + 120 + 3 + 1 = 3524.
    const unsigned band = rank <= 2 ? 1 : rank <= 4 ? 3 : 5;
    return kClosingTalkBase + kTalksPerPartner * partner.getID() + band + roll;
}

std::optional<FoodCapRise> finish(const CCharacterData& partner) {
    std::optional<FoodCapRise> rise;
    if (Savedata()->getFriendshipState(partner.getID()) == kRankUpDue) {
        FoodCapRise cap;
        // The cap is read on both sides of the rank rise, as the difference is what the caller
        // shows.
        cap.before = Savedata()->getMaxFoodLevel(partner.getShopID());
        SaveCharacter()->addFriendshipRank(partner.getID(), 1);
        cap.after = Savedata()->getMaxFoodLevel(partner.getShopID());
        rise = cap;
    }
    SaveCharacter()->addPicnicCount(partner.getID(), 1);
    SaveTime()->subPicnicTime(kOutingSeconds);
    // Checked after the count has gone up, so this outing is included.
    CAchievementManager::checkAchievementClearWithType(CAchievementData::TypePicnicCount);
    return rise;
}

}  // namespace PicnicRules
