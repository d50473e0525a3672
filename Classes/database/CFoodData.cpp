/*
 * Loads dishes, works out their price at every level, and finds dishes by category, target or
 * recipe. Prices are computed once when a row is read, from the base price, the maximum price and
 * a growth curve, and later price queries only index the stored list. Recipes match in either
 * ingredient order because both the stored pair and the searched pair are sorted the same way. A
 * recipe that matches nothing yields a placeholder dish instead of an error.
 */
#include "Classes/database/CFoodData.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "Classes/utility/CRandom.h"

namespace {

constexpr unsigned int kPriceRounding = 10;
constexpr float kRateDecimals = 10000.0f;

// A larger exponent keeps prices low for longer and raises them late. The minimum step is the
// least that one level adds to the price.
struct Curve {
    double exponent;
    unsigned int minimumStep;
};
// By growth type 1 to 5.
constexpr Curve kCurves[] = {{1.25, 30}, {1.5, 30}, {2.0, 30}, {2.5, 30}, {3.0, 20}};
constexpr unsigned int kCurveCount = sizeof(kCurves) / sizeof(kCurves[0]);

// Popularity up to each bound sells as the label says; above the last bound it sells worst.
struct PopularityLabel {
    unsigned int atMost;
    const char* label;
};
// The bounds must ascend, because the first one that is not exceeded decides: popularity 4 passes
// 3 and stops at 5.
constexpr PopularityLabel kPopularityLabels[] = {
    {3, "【とても売れやすい】"}, {5, "【売れやすい】"}, {9, "【そこそこ売れる】"}, {13, "【売れにくい】"}};
constexpr const char* kLeastPopularLabel = "【とても売れにくい】";

constexpr unsigned int kUnlockLevelsAtRankZero = 3;
constexpr unsigned int kUnlockLevelsPerRank = 2;

constexpr const char* kFailedFoodName = "失敗料理";
constexpr const char* kFailedFoodText = "この世のものとは思えない恐ろしい料理。";

// The rate table: (k / 29)^e rounded to four decimal places, k = level - 1.
const std::array<std::array<float, CFoodData::kMaxLevel>, kCurveCount + 1>& rateTable() {
    // Built on the first call and kept afterwards. Row 0 stays zero, so a growth type can index
    // the table directly and GrowTypeNone gets rate 0.
    static const auto table = [] {
        std::array<std::array<float, CFoodData::kMaxLevel>, kCurveCount + 1> rates{};
        for (unsigned int curve = 1; curve <= kCurveCount; ++curve) {
            for (unsigned int k = 0; k < CFoodData::kMaxLevel; ++k) {
                // The divisor is a double to avoid integer division. For growth type 3 at level
                // 16, k is 15 and (15 / 29)^2 rounds to 0.2675. Level 1 gives 0 and level 30 gives
                // 1.
                const double power = std::pow(k / double(CFoodData::kMaxLevel - 1), kCurves[curve - 1].exponent);
                rates[curve][k] = static_cast<float>(std::round(power * kRateDecimals) / kRateDecimals);
            }
        }
        return rates;
    }();
    return table;
}

// Works on its own copy. A missing ingredient, 0, moves to the back: {0, 7} becomes {7, 0}.
std::array<unsigned int, 2> descending(std::array<unsigned int, 2> ids) {
    std::sort(ids.begin(), ids.end(), std::greater<>());
    return ids;
}

}  // namespace

CFoodData::CFoodData(const CTableRow& row)
    : mID(row.number("ID")),
      mNo(row.number("No.")),
      mRarity(row.number("レア度")),
      mName(row.text("名前")),
      mCategory(ShopCategory(row.numberOf("種類"))),
      mTarget1(VisitorCategory(row.numberOf("ターゲット1"))),
      mTarget2(VisitorCategory(row.numberOf("ターゲット2"))),
      mBasicStuffID(row.numberOf("ベース")),
      mNeoStuffIDs(descending({row.numberOf("食材1"), row.numberOf("食材2")})),
      mBasePrice(row.number("基本売値")),
      mMaxPrice(row.number("最大売値")),
      mGrowType(GrowType(row.numberOf("成長パターン"))),
      mPopularity(row.number("人気")),
      mHint(row.textWithBreaks("ヒント")),
      mText(row.textWithBreaks("テキスト")),
      mTasteText(row.textWithBreaks("試食テキスト")),
      mTasteText2(row.textWithBreaks("試食テキスト2")),
      mExpression(row.number("表情")) {
    // Must follow the initialisation of both prices and the growth type, which it reads.
    setupPrices();
}

float CFoodData::getFoodPriceRate(GrowType curve, unsigned int index) {
    // The index is a level counted from 1, hence the shift below. Unknown curves and levels
    // outside 1 to 30 give 0.
    if (curve > kCurveCount || index == 0 || index > kMaxLevel) return 0;
    return rateTable()[curve][index - 1];
}

void CFoodData::setupPrices() {
    // Clearing first lets this public method run again without lengthening the list.
    mPrices.clear();
    const unsigned int minimumStep =
        mGrowType >= 1 && mGrowType <= kCurveCount ? kCurves[mGrowType - 1].minimumStep : 0;
    for (unsigned int level = 1; level <= kMaxLevel; ++level) {
        // The prices are unsigned, so this relies on the maximum not being below the base.
        const float span = static_cast<float>(mMaxPrice - mBasePrice);
        const auto grown = static_cast<unsigned int>(span * getFoodPriceRate(mGrowType, level));
        // Integer division rounds down to a multiple of ten, so a base price of 105 sells for 100
        // at level 1.
        unsigned int price = (grown + mBasePrice) / kPriceRounding * kPriceRounding;
        // Guarantees progress where the curve is flat. With base 100, maximum 1000 and growth type
        // 3, level 2 computes 100 and is raised to 130. The steps accumulate, so the maximum is no
        // ceiling: with maximum 500, level 30 reaches 100 + 29 * 30 = 970.
        if (level > 1) price = std::max(price, mPrices.back() + minimumStep);
        mPrices.push_back(price);
    }
}

unsigned int CFoodData::getPrice(unsigned int level) const {
    // A default-constructed dish has no price list, so it returns 0 at any level.
    if (level == 0 || level > mPrices.size()) return 0;
    return mPrices[level - 1];
}

unsigned int CFoodData::getLevelUpBonusPrice(unsigned int level) const {
    if (level >= kMaxLevel) return 0;
    // Prices do not fall from one level to the next, so the unsigned difference cannot wrap. At
    // level 0 the bonus is the whole price of level 1.
    return getPrice(level + 1) - getPrice(level);
}

std::string CFoodData::getImageName() const { return fmt::format("food_{}.png", mID); }
std::string CFoodData::getSmallImageName() const { return fmt::format("food_mini_{}.png", mID); }
std::string CFoodData::getEffectImageName() const { return fmt::format("food_effect_{}_0.png", mID); }
std::string CFoodData::getNoString() const { return fmt::format("No.{}", mNo); }

std::string CFoodData::getPopularityString() const {
    for (const PopularityLabel& entry : kPopularityLabels) {
        if (mPopularity <= entry.atMost) return entry.label;
    }
    return kLeastPopularLabel;
}

VisitorCategory CFoodData::getRandomTarget() const {
    // Unset targets are left out of the draw, so a dish with one specific target returns that one.
    std::vector<VisitorCategory> targets;
    if (mTarget1 != VisitorCategoryAny) targets.push_back(mTarget1);
    if (mTarget2 != VisitorCategoryAny) targets.push_back(mTarget2);
    return targets[CRandom::makeRandom(0, static_cast<unsigned int>(targets.size()) - 1)];
}

// A plain comparison: an unset target does not count as matching a specific category.
bool CFoodData::isMatchTarget(VisitorCategory category) const { return category == mTarget1 || category == mTarget2; }

bool CFoodData::containsStuff(unsigned int id) const {
    // Without the test for 0, a dish with one ingredient would appear to contain id 0 through its
    // empty second slot.
    return id != 0 && (id == mNeoStuffIDs[0] || id == mNeoStuffIDs[1]);
}

unsigned int CFoodData::getUnlockLevel(unsigned int rank) {
    // Ranks 0 to 2 together add 3 + 2 + 2 = 7 levels.
    return rank == 0 ? kUnlockLevelsAtRankZero : kUnlockLevelsPerRank;
}

CDatabaseFood::CDatabaseFood(std::string_view text) { loadData(text); }

std::vector<CFoodData> CDatabaseFood::getDataWithParameters(ShopCategory category, VisitorCategory target) const {
    return select([&](const CFoodData& food) {
        // ShopCategoryNone and VisitorCategoryAny act as wildcards, so passing both returns the
        // whole table.
        return (category == ShopCategoryNone || food.getCategory() == category) &&
               (target == VisitorCategoryAny || food.isMatchTarget(target));
    });
}

std::vector<CFoodData> CDatabaseFood::getDataWithCategory(ShopCategory category) const {
    return getDataWithParameters(category, VisitorCategoryAny);
}

CFoodData CDatabaseFood::getDataWithStuffs(unsigned int basicStuffID, std::array<unsigned int, 2> neoStuffIDs) const {
    // The constructor sorted the stored pair the same way, so comparing the arrays is enough. If
    // two dishes share a recipe, the first in table order is returned.
    const auto wanted = descending(neoStuffIDs);
    for (const CFoodData& food : mData) {
        if (food.getBasicStuffID() == basicStuffID && food.getNeoStuffIDs() == wanted) return food;
    }
    return getFailedFood();
}

CFoodData CDatabaseFood::getFailedFood() const {
    // Keeps ID 0 and an empty price list, so its price is 0 at every level.
    CFoodData failed;
    failed.mName = kFailedFoodName;
    failed.mText = kFailedFoodText;
    return failed;
}
