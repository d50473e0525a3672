#pragma once

#include <set>
#include <string>
#include <vector>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/database/DatabaseTypes.h"

// A base of the market's travels: a town, a village or the world-tree square, with its fan ranks,
// the rival's sales goals, its popular fairs, fair hints and, for villages, the recipes it gives.
class CTownData {
public:
    enum Kind : unsigned int {
        KindNone = 0,
        KindTown = 1,
        KindVillage = 2,
    };
    static constexpr unsigned int kBonusFairSlots = 6;
    static constexpr unsigned int kRivalGoals = 5;
    static constexpr unsigned int kRecipeSlots = 5;

    CTownData() = default;
    explicit CTownData(const CTableRow& row);
    virtual ~CTownData() = default;

    unsigned int getID() const { return mID; }
    unsigned int getNo() const { return mNo; }
    const std::string& getCatchphrase() const { return mCatchphrase; }
    const std::string& getPlainName() const { return mPlainName; }
    const std::string& getShortName() const { return mShortName; }
    ShopCategory getCategory() const { return mCategory; }
    // 1 for a town, 2 to 4 for its villages.
    unsigned int getCategoryNo() const { return mCategoryNo; }
    Kind getKind() const { return mKind; }
    // Always six entries, 0 for an empty slot.
    const std::vector<unsigned int>& getBonusFairIDs() const { return mBonusFairIDs; }
    const std::string& getFairHint1() const { return mFairHint1; }
    const std::string& getFairHint2() const { return mFairHint2; }
    // Always five entries: the goal to beat at each fan rank.
    const std::vector<unsigned int>& getGomanSales() const { return mGomanSales; }
    const std::vector<unsigned int>& getRecipeIDs() const { return mRecipeIDs; }
    // The fan rank of each recipe, in the recipes' order.
    const std::vector<unsigned int>& getRecipeFanRanks() const { return mRecipeFanRanks; }

    // Catchphrase and name.
    std::string getName() const { return mCatchphrase + mPlainName; }
    unsigned int getFanRankMax() const;
    // The rival's goal to beat to reach rank + 1; 0 at the highest rank.
    unsigned int getGomanSalesWithFanRank(unsigned int rank) const;
    bool containsRecipe(unsigned int foodID) const;
    bool containsBonusFair(unsigned int fairID) const;
    std::vector<unsigned int> getRecipeIDsWithFanRank(unsigned int rank) const;

private:
    unsigned int mID = 0;
    unsigned int mNo = 0;
    std::string mCatchphrase = kInvalidText;
    std::string mPlainName = kInvalidText;
    std::string mShortName = kInvalidText;
    ShopCategory mCategory = ShopCategoryNone;
    unsigned int mCategoryNo = 0;
    Kind mKind = KindNone;
    std::vector<unsigned int> mBonusFairIDs;
    std::string mFairHint1 = kInvalidText;
    std::string mFairHint2 = kInvalidText;
    std::vector<unsigned int> mGomanSales;
    std::vector<unsigned int> mRecipeIDs;
    std::vector<unsigned int> mRecipeFanRanks;
};

// A fair: a set of dishes that raises the visitor rate while enough of them are offered at once.
class CFairData {
public:
    // A fair needs at least this many dishes on the table to be matched at all.
    static constexpr std::size_t kFewestDishes = 3;

    CFairData() = default;
    explicit CFairData(const CTableRow& row);
    virtual ~CFairData() = default;

    unsigned int getID() const { return mID; }
    // Breaks ties between fairs; differs from the id for fairs 95 to 98.
    unsigned int getNo() const { return mNo; }
    const std::string& getName() const { return mName; }
    unsigned int getRank() const { return mRank; }
    // How many of the fair's dishes must be offered at once.
    unsigned int getFoodCount() const { return mFoodCount; }
    // Percent.
    unsigned int getRate() const { return mRate; }
    const std::string& getDescription() const { return mDescription; }
    const std::set<unsigned int>& getFoodIDs() const { return mFoodIDs; }

    // The rate, or for a fair popular at the current base twice the rate but at least 50.
    unsigned int getBonusPercent(bool popularHere) const;
    bool containsFood(unsigned int foodID) const { return mFoodIDs.count(foodID) != 0; }
    bool isMatchWithFoods(const std::vector<unsigned int>& foodIDs) const;

private:
    unsigned int mID = 0;
    unsigned int mNo = 0;
    std::string mName = kInvalidText;
    unsigned int mRank = 0;
    unsigned int mFoodCount = 0;
    unsigned int mRate = 0;
    std::string mDescription = kInvalidText;
    std::set<unsigned int> mFoodIDs;
};

class CDatabaseTown : public CDatabaseBase<CTownData> {
public:
    static constexpr const char* kTableName = "town_list";
    explicit CDatabaseTown(std::string_view text) { loadData(text); }

    CTownData getDataWithRecipeID(unsigned int foodID) const;
    CTownData getDataWithCategoryNo(ShopCategory category, unsigned int categoryNo) const;
    std::vector<CTownData> getDataWithKind(CTownData::Kind kind) const;
    // Exact match: category 0 yields the world-tree square.
    std::vector<CTownData> getDataWithCategory(ShopCategory category) const;
};

class CDatabaseFair : public CDatabaseBase<CFairData> {
public:
    static constexpr const char* kTableName = "fair_list";
    explicit CDatabaseFair(std::string_view text) { loadData(text); }

    // The fairs that the offered dishes hold; nothing for fewer than three dishes.
    std::vector<CFairData> getDataWithFoods(const std::vector<unsigned int>& foodIDs) const;
};
