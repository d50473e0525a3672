/*
 * Turns rows of the town and fair tables into records and answers questions about fan ranks, rival
 * goals, recipes and dish matches. The constructors read columns by their headings, and the other
 * methods work on the values kept then. A town's kind and category fix its highest fan rank, which
 * in turn bounds the rival goals. The databases filter with the records' own getters and tests, so
 * changing a test changes the lookups too.
 */
#include "Classes/database/CTownData.h"

#include <algorithm>

namespace {
constexpr std::size_t kEveryOtherColumn = 2;
constexpr unsigned int kTownRanks = 5;
constexpr unsigned int kSquareRanks = 1;
constexpr unsigned int kVillageRanks = 2;
constexpr unsigned int kPopularBonusFloor = 50;
constexpr unsigned int kPopularBonusFactor = 2;

bool contains(const std::vector<unsigned int>& ids, unsigned int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

// Members are initialised in the order the class declares them, so mRecipeIDs must stay declared
// before mRecipeFanRanks, which takes its column count from the recipes' size.
CTownData::CTownData(const CTableRow& row)
    : mID(row.number("ID")),
      mNo(row.number("No")),
      mCatchphrase(row.text("キャッチ")),
      mPlainName(row.text("名前")),
      mShortName(row.text("短縮名")),
      mCategory(ShopCategory(row.numberOf("種類"))),
      mCategoryNo(row.number("CateNo")),
      mKind(Kind(row.number("分類ID"))),
      mBonusFairIDs(row.numbersFrom("有効フェア1", kEveryOtherColumn, kBonusFairSlots)),
      mFairHint1(row.textWithBreaks("フェアヒント1")),
      mFairHint2(row.textWithBreaks("フェアヒント2")),
      mGomanSales(row.numberedColumns("目標", kRivalGoals)),
      mRecipeIDs(row.nonZeroNumberedColumns("レシピ", kRecipeSlots)),
      // One rank column is read for each recipe kept, so the ranks line up with the recipes.
      mRecipeFanRanks(row.nonZeroNumberedColumns("入手ランク", mRecipeIDs.size())) {}

unsigned int CTownData::getFanRankMax() const {
    switch (mKind) {
        case KindTown:
            return mCategory != ShopCategoryNone ? kTownRanks : kSquareRanks;
        case KindVillage:
            return kVillageRanks;
        default:
            return 0;
    }
}

// A town with a shop category has goals for ranks 0 to 4, a village only for 0 and 1. The size
// check covers a default-made record, whose goal list is empty.
unsigned int CTownData::getGomanSalesWithFanRank(unsigned int rank) const {
    if (rank >= getFanRankMax() || rank >= mGomanSales.size()) return 0;
    return mGomanSales[rank];
}

bool CTownData::containsRecipe(unsigned int foodID) const { return contains(mRecipeIDs, foodID); }

// Empty slots are kept as 0, so an id of 0 matches a town with a slot to spare; ask with a real
// fair id.
bool CTownData::containsBonusFair(unsigned int fairID) const { return contains(mBonusFairIDs, fairID); }

std::vector<unsigned int> CTownData::getRecipeIDsWithFanRank(unsigned int rank) const {
    std::vector<unsigned int> ids;
    for (std::size_t i = 0; i < mRecipeIDs.size() && i < mRecipeFanRanks.size(); ++i) {
        if (mRecipeFanRanks[i] == rank) ids.push_back(mRecipeIDs[i]);
    }
    return ids;
}

CFairData::CFairData(const CTableRow& row)
    : mID(row.number("ID")),
      mNo(row.number("No.")),
      mName(row.text("名前")),
      mRank(row.number("ランク")),
      mFoodCount(row.number("料理数")),
      mRate(row.number("倍率")),
      mDescription(row.textWithBreaks("説明")) {
    // Each dish's name comes first and its id in the column after; reading stops at the first 0.
    const std::size_t first = row.column("料理1");
    if (first == CTableColumns::npos) return;
    for (std::size_t column = first + 1; column < row.size(); column += kEveryOtherColumn) {
        const unsigned int id = row.numberAt(column);
        if (id == 0) break;
        mFoodIDs.insert(id);
    }
}

// At a base where the fair is popular, a rate of 20 gives max(40, 50) = 50 and a rate of 30 gives
// 60.
unsigned int CFairData::getBonusPercent(bool popularHere) const {
    if (!popularHere) return mRate;
    return std::max(mRate * kPopularBonusFactor, kPopularBonusFloor);
}

bool CFairData::isMatchWithFoods(const std::vector<unsigned int>& foodIDs) const {
    const std::size_t needed = mFoodCount;
    if (foodIDs.size() < needed) return false;
    std::size_t hits = 0;
    // Counts down to the miss that puts the fair out of reach. With 5 dishes offered and 3 needed
    // it starts at 3: after the third miss only 2 dishes could still be hits.
    std::size_t missesLeft = foodIDs.size() - needed + 1;
    for (unsigned int id : foodIDs) {
        if (containsFood(id)) {
            if (++hits >= needed) return true;
        } else if (--missesLeft == 0) {
            return false;
        }
    }
    // Reached only when the fair needs 0 dishes and none of those offered belongs to it.
    return false;
}

CTownData CDatabaseTown::getDataWithRecipeID(unsigned int foodID) const {
    return first([&](const CTownData& town) { return town.containsRecipe(foodID); });
}

CTownData CDatabaseTown::getDataWithCategoryNo(ShopCategory category, unsigned int categoryNo) const {
    return first(
        [&](const CTownData& town) { return town.getCategory() == category && town.getCategoryNo() == categoryNo; });
}

std::vector<CTownData> CDatabaseTown::getDataWithKind(CTownData::Kind kind) const {
    return select([&](const CTownData& town) { return town.getKind() == kind; });
}

std::vector<CTownData> CDatabaseTown::getDataWithCategory(ShopCategory category) const {
    return select([&](const CTownData& town) { return town.getCategory() == category; });
}

std::vector<CFairData> CDatabaseFair::getDataWithFoods(const std::vector<unsigned int>& foodIDs) const {
    // Applies whatever the fair's own count: one that needs 2 dishes is still not matched by 2
    // offered.
    if (foodIDs.size() < CFairData::kFewestDishes) return {};
    return select([&](const CFairData& fair) { return fair.isMatchWithFoods(foodIDs); });
}
