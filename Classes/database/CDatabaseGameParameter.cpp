/*
 * Answers balance questions from constant tables and formulas, and chef texts from three parsed
 * tables. The constructor reads the text tables through short-lived stores and copies their rows
 * into flat vectors indexed by chef and, where needed, by skill band or cheer number; afterwards
 * the methods only read. Numeric lookups mostly go through entry(), which turns an index past the
 * end into a fallback value. Chef ids count from 1 while skill and cheer slots count from 0, hence
 * the many "- 1" steps.
 */
#include "Classes/database/CDatabaseGameParameter.h"

#include <algorithm>
#include <array>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/utility/CRandom.h"

namespace {

// The value of a table at an index, or `beyond` past its end.
template <std::size_t N>
unsigned int entry(const std::array<unsigned int, N>& table, unsigned int index, unsigned int beyond = 0) {
    // The index is unsigned, so this one comparison covers every bad index.
    return index < N ? table[index] : beyond;
}

constexpr std::array<const char*, kVisitorCategoryCount> kTargetNames = {"男の子",   "女の子",   "大人男性",
                                                                         "大人女性", "熟年男性", "熟年女性"};

// Indexed by the current rank: rank 2 needs 15000. Rank 0 and ranks above 10 give 0, so 0 means
// there is no threshold, not a free rank.
constexpr std::array<unsigned int, 11> kMoneyToNextRank = {0,       4000,    15000,   100000,  250000,  600000,
                                                           1200000, 2400000, 4800000, 8000000, 30000000};
// This table and the next are read with the same friendship rank: rank 3 asks for 9 picnics and
// town rank 3, while ranks 1 and 2 have no town condition.
constexpr std::array<unsigned int, 7> kPicnicsToNextFriendshipRank = {0, 3, 6, 9, 12, 15, 0};
constexpr std::array<unsigned int, 7> kTownRankToNextFriendshipRank = {0, 0, 0, 3, 4, 5, 0};
constexpr std::array<unsigned int, 11> kPointsToNextFriendship = {0,    100,  300,  500,  500, 500,
                                                                  1000, 1000, 1500, 2000, 0};

constexpr std::array<unsigned int, 7> kSalesSpacePrices = {0, 0, 10000, 50000, 500000, 1000000, 0};
// One price for each two levels from 30 to 99, so 35 entries; changing the level bounds or the
// step means resizing this table too.
constexpr std::array<unsigned int, 35> kStockSpacePrices = {
    1000,   2000,   3000,   4000,   5000,    6000,    7000,    8000,    9000,    10000,   15000,  20000,
    25000,  30000,  35000,  50000,  65000,   80000,   95000,   110000,  200000,  290000,  380000, 470000,
    560000, 700000, 840000, 980000, 1120000, 1260000, 1500000, 1740000, 1980000, 2220000, 2460000};
constexpr std::array<unsigned int, 3> kCookwarePrices = {0, 200, 0};

// Stock space: a flat price below the table, the table two levels a step, a flat price above it.
constexpr unsigned int kStockTableFirstLevel = 30;
constexpr unsigned int kStockTableLevelsPerStep = 2;
constexpr unsigned int kStockTableEndLevel = 100;
constexpr unsigned int kStockLastLevel = 199;
constexpr unsigned int kStockPriceBelowTable = 10;
constexpr unsigned int kStockPriceAboveTable = 3000000;

constexpr std::array<const char*, 3> kCarUpgradeTitles = {"販売スペース拡張", "在庫置き場拡張",
                                                          "王宮職人の調理器具セット"};
constexpr std::array<const char*, 3> kCarUpgradeTexts = {"販売できる料理", "料理別最大在庫", "料理のレベルアップ速度"};

// Both egg tables are indexed by ShopEggKind and must keep its order.
constexpr std::array<unsigned int, 4> kEggsInPack = {40, 240, 560, 1200};
constexpr std::array<unsigned int, 4> kBonusEggsInPack = {0, 40, 160, 400};

constexpr unsigned int kSkillExpBase = 85;
constexpr unsigned int kSkillExpPerLevel = 15;
constexpr unsigned int kFeverVisitorsOverLevel = 14;
constexpr unsigned int kFoodExpPerLevel = 4;
constexpr unsigned int kFoodExpBase = 6;
constexpr unsigned int kFoodExpCap = 100;
constexpr unsigned int kSkillLevelsPerBand = 10;
constexpr unsigned int kMainChefCount = 6;

// The chef texts are tables of the common format: a profile per main chef, a cut-in line per chef
// and skill band, and the cheers of each chef.
struct ProfileRow {
    ProfileRow() = default;
    // The id is the main chef's.
    explicit ProfileRow(const CTableRow& row)
        : id(row.number("ID")), character(id), text(row.textWithBreaks("プロフィール")) {}
    // The base store keys its map on getID() and returns a default-constructed row on a miss, so
    // each row type needs both this and a default constructor.
    unsigned int getID() const { return id; }
    // id must stay declared before character: members are initialized in declaration order, and
    // the constructor copies id into character.
    unsigned int id = 0, character = 0;
    std::string text;
};

struct SkillMessageRow {
    SkillMessageRow() = default;
    explicit SkillMessageRow(const CTableRow& row)
        : id(row.number("ID")),
          character(row.number("キャラID")),
          band(row.number("段階")),
          picture(row.number("画像")),
          text(row.textWithBreaks("メッセージ")) {}
    unsigned int getID() const { return id; }
    unsigned int id = 0, character = 0, band = 0, picture = 0;
    std::string text;
};

struct CheerRow {
    CheerRow() = default;
    explicit CheerRow(const CTableRow& row)
        : id(row.number("ID")), character(row.number("キャラID")), text(row.text("セリフ")) {}
    unsigned int getID() const { return id; }
    unsigned int id = 0, character = 0;
    std::string text;
};

template <typename Row>
class CTextTable : public CDatabaseBase<Row> {
public:
    // The explicit this-> is required, because loadData belongs to a base class that depends on
    // Row.
    explicit CTextTable(std::string_view text) { this->loadData(text); }
};

template <typename Row>
std::vector<Row> readRows(std::string_view text) {
    // getAllData() returns a reference into the temporary table; returning by value copies the
    // rows before that table is destroyed. Rows with a repeated ID are all kept.
    return CTextTable<Row>(text).getAllData();
}

}  // namespace

// The vectors get their full size first (7 profiles, 60 skill messages, 180 cheers), so a slot
// that no row fills stays an empty text, with picture 0 for skill messages. Profile slot 0 is
// never filled.
CDatabaseGameParameter::CDatabaseGameParameter(std::string_view profiles, std::string_view skillMessages,
                                               std::string_view cheers)
    : mProfiles(kMainChefCount + 1),
      mSkillMessages(std::size_t{kChefCount} * kSkillBands),
      mCheers(std::size_t{kChefCount} * kCheersPerChef) {
    for (const auto& row : readRows<ProfileRow>(profiles)) {
        if (row.character >= 1 && row.character <= kMainChefCount) mProfiles[row.character] = row.text;
    }
    for (const auto& row : readRows<SkillMessageRow>(skillMessages)) {
        if (row.character >= 1 && row.character <= kChefCount && row.band < kSkillBands) {
            // Chef 3 in band 2 lands in slot (3 - 1) * 5 + 2 = 12. If two rows share a chef and
            // band, the later one wins.
            mSkillMessages[(row.character - 1) * kSkillBands + row.band] = {row.text, row.picture};
        }
    }
    // Counts the cheers stored so far for each chef, so the rows of different chefs may be mixed
    // in the table.
    std::array<unsigned int, kChefCount> cheersRead{};
    for (const auto& row : readRows<CheerRow>(cheers)) {
        // Must come before the subtraction below, where an unsigned 0 - 1 would wrap to a huge
        // index.
        if (row.character < 1 || row.character > kChefCount) continue;
        unsigned int& count = cheersRead[row.character - 1];
        // The first cheer of chef 2 goes to slot 15, the next to 16. Rows beyond a chef's
        // fifteenth are dropped; otherwise they would overwrite the next chef's block.
        if (count < kCheersPerChef) mCheers[(row.character - 1) * kCheersPerChef + count++] = row.text;
    }
}

std::string CDatabaseGameParameter::getTargetName(VisitorCategory category) const {
    // Names start at category 1, which reads entry 0; a category without a name gives an empty
    // text.
    if (category == VisitorCategoryAny || category > kVisitorCategoryCount) return "";
    return kTargetNames[category - 1];
}

unsigned int CDatabaseGameParameter::getMoneyToNextRank(unsigned int rank) const {
    return entry(kMoneyToNextRank, rank);
}

unsigned int CDatabaseGameParameter::getPicnicCountToNextFriendshipRank(unsigned int rank) const {
    return entry(kPicnicsToNextFriendshipRank, rank);
}

unsigned int CDatabaseGameParameter::getTownRankToNextFriendshipRank(unsigned int rank) const {
    return entry(kTownRankToNextFriendshipRank, rank);
}

unsigned int CDatabaseGameParameter::getPointToNextFriendship(unsigned int rank) const {
    return entry(kPointsToNextFriendship, rank);
}

unsigned int CDatabaseGameParameter::getNeedExpForSkillLevelUp(unsigned int level) const {
    // Level 1 needs 100 and level 49 needs 820; from level 50 on the answer is 0, as there is no
    // further level.
    return level < kMaxSkillLevel ? kSkillExpBase + kSkillExpPerLevel * level : 0;
}

unsigned int CDatabaseGameParameter::getSkillEffectCountMax(unsigned int level) const {
    // Grows by one per level with no upper limit here: 15 at level 1, 64 at level 50.
    return level + kFeverVisitorsOverLevel;
}

unsigned int CDatabaseGameParameter::getNeedExpForFoodLevelUp(unsigned int level) const {
    if (level >= kMaxFoodLevel) return 0;
    // Level 1 needs 10 and level 23 needs 98; level 24 would need 102 and is held at 100, as are
    // the levels up to 29.
    return std::min(kFoodExpPerLevel * level + kFoodExpBase, kFoodExpCap);
}

std::string CDatabaseGameParameter::getTitleForCarUpgrade(CarUpgrade kind) const {
    return kind < kCarUpgradeTitles.size() ? kCarUpgradeTitles[kind] : "";
}

std::string CDatabaseGameParameter::getTextForCarUpgrade(CarUpgrade kind) const {
    return kind < kCarUpgradeTexts.size() ? kCarUpgradeTexts[kind] : "";
}

unsigned int CDatabaseGameParameter::getCostForCarUpgrade(CarUpgrade kind, unsigned int level) const {
    switch (kind) {
        case CarUpgradeSalesSpace:
            return entry(kSalesSpacePrices, level);
        case CarUpgradeStockSpace:
            // The order of these checks matters. Levels above 199 cost 0, and levels below 30 must
            // leave before the subtraction further down, which would wrap around.
            if (level > kStockLastLevel) return 0;
            if (level < kStockTableFirstLevel) return kStockPriceBelowTable;
            if (level >= kStockTableEndLevel) return kStockPriceAboveTable;
            // Levels 30 and 31 both read entry 0 (1000), level 32 reads entry 1 (2000), and level
            // 99 reads entry 34, the last (2460000).
            return entry(kStockSpacePrices, (level - kStockTableFirstLevel) / kStockTableLevelsPerStep);
        case CarUpgradeCookware:
            return entry(kCookwarePrices, level);
    }
    // Reached only by a value outside the three enumerators.
    return 0;
}

unsigned int CDatabaseGameParameter::getShopEggValue(ShopEggKind kind) const {
    // A kind past the fourth pack, ShopEggKindNone included, gets the last pack's amount, here
    // 1200.
    return entry(kEggsInPack, kind, kEggsInPack.back());
}

unsigned int CDatabaseGameParameter::getShopEggExtraValue(ShopEggKind kind) const {
    return entry(kBonusEggsInPack, kind, kBonusEggsInPack.back());
}

std::string CDatabaseGameParameter::getHistoryText(unsigned int character) const {
    // Needs no lower check, since slot 0 exists and is empty.
    return mProfiles[std::min(character, kMainChefCount)];
}

CDatabaseGameParameter::SkillMessage CDatabaseGameParameter::getSkillMessage(unsigned int character,
                                                                             unsigned int skillLevel) const {
    const unsigned int row = character >= 1 && character <= kChefCount ? character - 1 : kChefCount - 1;
    // Level 27 gives band 2. Level 50 would divide to 5, one past the last band, so it is held at
    // band 4, which thus covers level 40 upwards.
    const unsigned int band = skillLevel >= kMaxSkillLevel ? kSkillBands - 1 : skillLevel / kSkillLevelsPerBand;
    return mSkillMessages[row * kSkillBands + band];
}

std::string CDatabaseGameParameter::getSkillVisitorMessage(unsigned int character) const {
    // The id is used as it comes, unlike in getSkillMessage, so callers must pass 1 to 12. If the
    // table held fewer than fifteen cheers for the chef, the draw can return an empty text.
    return mCheers[(character - 1) * kCheersPerChef + CRandom::makeRandom(0, kCheersPerChef - 1)];
}
