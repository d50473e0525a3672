/*
 * Declares the two kinds of cooking material, base dishes and special ingredients, with a database
 * class for each that loads its table on construction. Records are read-only after loading, and
 * the lookups return them by value.
 */
#pragma once

#include <string>
#include <vector>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/database/DatabaseTypes.h"

// A base dish, three per shop category; every recipe starts from one.
class CBasicStuffData {
public:
    // Gives category ShopCategoryNone and placeholder texts, so an unfilled dish can be told from
    // a loaded one by its ID of 0.
    CBasicStuffData() = default;
    explicit CBasicStuffData(const CTableRow& row);
    virtual ~CBasicStuffData() = default;

    unsigned int getID() const { return mID; }
    const std::string& getName() const { return mName; }
    ShopCategory getCategory() const { return mCategory; }
    const std::string& getDescription() const { return mDescription; }

    // The picture is numbered by ID, so changing an ID in the table also changes the picture used.
    std::string getImageName() const;
    // Base dishes cost nothing, whichever one it is.
    unsigned int getPrice() const { return 0; }
    std::string getPriceString() const;

private:
    unsigned int mID = 0;
    std::string mName = kInvalidText;
    ShopCategory mCategory = ShopCategoryNone;
    std::string mDescription = kInvalidText;
};

// A special ingredient, yielded by a town as its fan rank rises (two are yielded by none).
class CNeoStuffData {
public:
    // Apart from CategoryAll the numbers are those of the table. CategoryAll is a wildcard for
    // queries and also the default of an unfilled record.
    enum Category : unsigned int {
        CategoryAll = 0,
        CategoryVegetable = 1,
        CategoryFruit = 2,
        CategoryAnimal = 3,
        CategoryOther = 4,
    };

    CNeoStuffData() = default;
    explicit CNeoStuffData(const CTableRow& row);
    virtual ~CNeoStuffData() = default;

    unsigned int getID() const { return mID; }
    // The number in the picture's file name.
    unsigned int getNo() const { return mNo; }
    const std::string& getName() const { return mName; }
    unsigned int getTownID() const { return mTownID; }
    // Position within the town's own ingredients; it identifies one only together with
    // getTownID().
    unsigned int getTownNo() const { return mTownNo; }
    // The rank at which the town yields the ingredient.
    unsigned int getRequiredFanRank() const { return mRequiredFanRank; }
    Category getCategory() const { return mCategory; }
    const std::string& getDescription() const { return mDescription; }

    std::string getImageName() const;

private:
    unsigned int mID = 0;
    unsigned int mNo = 0;
    std::string mName = kInvalidText;
    unsigned int mTownID = 0;
    unsigned int mTownNo = 0;
    unsigned int mRequiredFanRank = 0;
    Category mCategory = CategoryAll;
    std::string mDescription = kInvalidText;
};

// Dishes of all shop categories in one list; the category query picks out one group.
class CDatabaseBasicStuff : public CDatabaseBase<CBasicStuffData> {
public:
    static constexpr const char* kTableName = "basic_stuff_list";
    explicit CDatabaseBasicStuff(std::string_view text) { loadData(text); }

    // Exact match: category 0 yields nothing.
    std::vector<CBasicStuffData> getDataWithCategory(ShopCategory category) const;
};

class CDatabaseNeoStuff : public CDatabaseBase<CNeoStuffData> {
public:
    static constexpr const char* kTableName = "neo_stuff_list";
    explicit CDatabaseNeoStuff(std::string_view text) { loadData(text); }

    // Finds a single ingredient by its town and its number there.
    CNeoStuffData getDataWithTown(unsigned int townID, unsigned int townNo) const;
    // Category 0 yields every ingredient.
    std::vector<CNeoStuffData> getDataWithCategory(CNeoStuffData::Category category) const;
    // Takes the exact rank, so a jump over several ranks needs one call for each rank passed.
    std::vector<CNeoStuffData> getDataWithTownRank(unsigned int townID, unsigned int fanRank) const;
};
