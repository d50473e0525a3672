#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/database/DatabaseTypes.h"

// A dish: its shop, the visitors it appeals to, its recipe (a base dish and one or two special
// ingredients), its price at each level and the texts of the book, development and tasting.
class CFoodData {
public:
    enum GrowType : unsigned int {
        GrowTypeNone = 0,
        GrowTypeVeryEarly = 1,
        GrowTypeEarly = 2,
        GrowTypeNormal = 3,
        GrowTypeLate = 4,
        GrowTypeVeryLate = 5,
    };
    static constexpr unsigned int kMaxLevel = 30;

    CFoodData() = default;
    explicit CFoodData(const CTableRow& row);
    virtual ~CFoodData() = default;

    unsigned int getID() const { return mID; }
    unsigned int getNo() const { return mNo; }
    unsigned int getRarity() const { return mRarity; }
    const std::string& getName() const { return mName; }
    ShopCategory getCategory() const { return mCategory; }
    VisitorCategory getTarget1() const { return mTarget1; }
    VisitorCategory getTarget2() const { return mTarget2; }
    unsigned int getBasicStuffID() const { return mBasicStuffID; }
    // The larger id first; a missing second ingredient is 0 and comes last.
    const std::array<unsigned int, 2>& getNeoStuffIDs() const { return mNeoStuffIDs; }
    unsigned int getBasePrice() const { return mBasePrice; }
    unsigned int getMaxPrice() const { return mMaxPrice; }
    GrowType getGrowType() const { return mGrowType; }
    // How many visitor picks make one sale; smaller sells faster.
    unsigned int getPopularity() const { return mPopularity; }
    unsigned int getDevelopCost() const { return 0; }
    const std::string& getHint() const { return mHint; }
    const std::string& getText() const { return mText; }
    const std::string& getTasteText() const { return mTasteText; }
    const std::string& getTasteText2() const { return mTasteText2; }
    unsigned int getExpression() const { return mExpression; }

    std::string getImageName() const;
    std::string getSmallImageName() const;
    std::string getEffectImageName() const;
    std::string getNoString() const;
    std::string getPopularityString() const;
    VisitorCategory getRandomTarget() const;
    bool isMatchTarget(VisitorCategory category) const;
    bool containsStuff(unsigned int id) const;
    unsigned int getNeoStuffCount() const { return mNeoStuffIDs[1] != 0 ? 2 : 1; }
    unsigned int getNeoStuffCost() const { return 0; }
    // 0 for level 0; levels 1 to 30.
    unsigned int getPrice(unsigned int level) const;
    // What the next level adds to the price at `level`; 0 from level 30 on.
    unsigned int getLevelUpBonusPrice(unsigned int level) const;

    // These read the player's saved level and experience of the dish; they are defined with the
    // save data.
    unsigned int getCurrentLevel() const;
    unsigned int getMaxLevel() const;
    unsigned int getCurrentExp() const;
    unsigned int getNextExp() const;
    unsigned int getCurrentPrice() const;
    std::string getPriceString() const;
    unsigned int getNextLevelUpBonusPrice() const;

    // The price-curve rate of a level (index 1 to 30).
    static float getFoodPriceRate(GrowType curve, unsigned int index);
    // The dish levels that a friendship rank adds to its category's level cap.
    static unsigned int getUnlockLevel(unsigned int rank);

    void setupPrices();

private:
    friend class CDatabaseFood;

    unsigned int mID = 0;
    unsigned int mNo = 0;
    unsigned int mRarity = 0;
    std::string mName = kInvalidText;
    ShopCategory mCategory = ShopCategoryNone;
    VisitorCategory mTarget1 = VisitorCategoryAny;
    VisitorCategory mTarget2 = VisitorCategoryAny;
    unsigned int mBasicStuffID = 0;
    std::array<unsigned int, 2> mNeoStuffIDs{};
    unsigned int mBasePrice = 0;
    unsigned int mMaxPrice = 0;
    GrowType mGrowType = GrowTypeNone;
    unsigned int mPopularity = 0;
    std::string mHint = kInvalidText;
    std::string mText = kInvalidText;
    std::string mTasteText = kInvalidText;
    std::string mTasteText2 = kInvalidText;
    unsigned int mExpression = 0;
    std::vector<unsigned int> mPrices;
};

class CDatabaseFood : public CDatabaseBase<CFoodData> {
public:
    static constexpr const char* kTableName = "food_list";

    explicit CDatabaseFood(std::string_view text);

    std::vector<CFoodData> getDataWithParameters(ShopCategory category, VisitorCategory target) const;
    std::vector<CFoodData> getDataWithCategory(ShopCategory category) const;
    // The dish of a recipe, whatever the order of the two ingredients; the failed dish when none.
    CFoodData getDataWithStuffs(unsigned int basicStuffID, std::array<unsigned int, 2> neoStuffIDs) const;
    CFoodData getFailedFood() const;
};
