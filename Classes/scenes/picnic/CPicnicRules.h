#pragma once

#include <optional>

#include "Classes/database/CCharacterData.h"
#include "Classes/savedata/CSavedataUtility.h"

// The reckoning of an outing, apart from its screens: the treasure a pick gives, the hint the partner tells, the
// closing talk, and what the end of the outing writes to the save data.
namespace PicnicRules {

constexpr unsigned kOutingSeconds = 3600;
constexpr unsigned kOutingsMax = 3;
constexpr unsigned kRestoreEggs = 3;
constexpr unsigned kRankUpDue = CSavedataUtility::FriendshipReachable;
// Below this friendship rank an outing plays one animation; from it on, two (the second the flower gift).
constexpr unsigned kTwoAnimationsRank = 4;

struct TreasureUnit {
    enum Kind : unsigned { Eggs = 1, SkillExp = 2 };
    Kind kind = SkillExp;
    unsigned amount = 0;
};

// From two uniform values in 0..1: one pick in ten gives 3 golden eggs; otherwise skill experience, a half
// (three in ten) or a third of what the category's chef needs for the next level, down to tens, 100 at the top.
TreasureUnit treasure(ShopCategory category, float kindRoll, float shareRoll);

// The first visible base of the partner's category whose hint for this partner is still closed; 0 for none.
unsigned hintTown(const CCharacterData& partner);

// The talk that ends the outing, by friendship rank and a roll of 0 or 1.
unsigned closingTalk(const CCharacterData& partner, unsigned roll);

struct FoodCapRise {
    unsigned before = 0;
    unsigned after = 0;
};
// Counts the outing and takes its time; raises friendship when it is due, and then answers the food level cap
// of the partner's category before and after.
std::optional<FoodCapRise> finish(const CCharacterData& partner);

}  // namespace PicnicRules
