/*
 * Builds base dishes and special ingredients from table rows and answers the lookups on them.
 * Constructors read the columns by header, picture names are put together from a number of the
 * record, and the list queries filter the loaded rows with a predicate.
 */
#include "Classes/database/CStuffData.h"

#include <fmt/format.h>

#include "Classes/utility/CTextHelpers.h"

CBasicStuffData::CBasicStuffData(const CTableRow& row)
    : mID(row.number("ID")),
      mName(row.text("名前")),
      mCategory(ShopCategory(row.numberOf("種類"))),
      mDescription(row.textWithBreaks("説明")) {}

std::string CBasicStuffData::getImageName() const { return fmt::format("basic_stuff_{}.png", mID); }

// Goes through getPrice(), so the text follows any change made there.
std::string CBasicStuffData::getPriceString() const { return commaSeparatedStringWithValue(getPrice()) + "G"; }

// The category is read with number(), as 分類ID is itself the number column; the base dishes go
// through the label 種類 and need numberOf().
CNeoStuffData::CNeoStuffData(const CTableRow& row)
    : mID(row.number("ID")),
      mNo(row.number("No")),
      mName(row.text("名前")),
      mTownID(row.number("入手街ID")),
      mTownNo(row.number("街内No")),
      mRequiredFanRank(row.number("必要ランク")),
      mCategory(Category(row.number("分類ID"))),
      mDescription(row.textWithBreaks("説明文")) {}

// Built from mNo and not from mID: ID 12 with No 7 uses stuff_7.png.
std::string CNeoStuffData::getImageName() const { return fmt::format("stuff_{}.png", mNo); }

std::vector<CBasicStuffData> CDatabaseBasicStuff::getDataWithCategory(ShopCategory category) const {
    return select([&](const CBasicStuffData& stuff) { return stuff.getCategory() == category; });
}

CNeoStuffData CDatabaseNeoStuff::getDataWithTown(unsigned int townID, unsigned int townNo) const {
    // Town and number must both match, as the number counts within one town only.
    return first(
        [&](const CNeoStuffData& stuff) { return stuff.getTownID() == townID && stuff.getTownNo() == townNo; });
}

std::vector<CNeoStuffData> CDatabaseNeoStuff::getDataWithCategory(CNeoStuffData::Category category) const {
    return select([&](const CNeoStuffData& stuff) {
        return category == CNeoStuffData::CategoryAll || stuff.getCategory() == category;
    });
}

std::vector<CNeoStuffData> CDatabaseNeoStuff::getDataWithTownRank(unsigned int townID, unsigned int fanRank) const {
    return select([&](const CNeoStuffData& stuff) {
        // Equality, not "up to": rank 3 yields what is gained on reaching 3 and leaves out ranks 1
        // and 2.
        return stuff.getTownID() == townID && stuff.getRequiredFanRank() == fanRank;
    });
}
