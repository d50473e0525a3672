/*
 * Turns table rows into story chapters, gallery stills, missions, achievements and market
 * visitors, and answers filtered queries on them. The data constructors read their fields by
 * column header through CTableRow: number() takes the column under the header itself, numberOf()
 * the one right after it. The list queries run a predicate over the stored rows and hand back a
 * separate vector. Stories and prince missions also do work of their own per row, the first
 * dropping rows without an ID, the second tracking the highest number.
 */
#include "Classes/database/CStoryData.h"

#include <algorithm>

#include "Classes/utility/CRandom.h"

namespace {
// Visitor kinds by age group: boys and girls, men and women, old men and old women.
constexpr unsigned int kKindsPerAgeGroup = 2;
// Zero is the value for a visitor whose kind has no sex, so it must stay apart from the two real
// ones.
enum Sex : unsigned int { SexEither = 0, SexMale = 1, SexFemale = 2 };
}  // namespace

CStoryData::CStoryData(const CTableRow& row)
    : mID(row.number("ID")),
      mTown(row.number("拠点")),
      mRank(row.number("ランク")),
      mTitle(row.text("タイトル")),
      mEventNo(row.number("イベントNo")),
      mSkippable(row.flag("スキップ可")),
      mReplayable(row.flag("リプレイ可")) {}

CMemorialData::CMemorialData(const CTableRow& row)
    : mID(row.number("ID")), mFileName(row.text("ファイル名")), mKeyTalkID(row.number("キー会話")) {}

// The digits in the two value headers are full-width here, while the achievement and prince
// mission tables use plain 1 and 2. Headers are compared exactly, so swapping the forms would make
// the values read as 0.
CMissionData::CMissionData(const CTableRow& row)
    : mID(row.number("ID")),
      mType(Type(row.numberOf("条件"))),
      mValue1(row.number("条件値１")),
      mValue2(row.number("条件値２")),
      mDescription(row.textWithBreaks("説明")) {}

CAchievementData::CAchievementData(const CTableRow& row)
    : mID(row.number("ID")),
      mTitle(row.text("項目名")),
      mRank(row.number("ランク")),
      mDisplay(row.number("表示")),
      mType(Type(row.numberOf("条件"))),
      mValue1(row.number64("条件値1")),
      mValue2(row.number64("条件値2")),
      // Descriptions such as "累計売上が500,000Gになった" hold commas.
      mDescription(row.textToEnd("説明")) {}

CPrinceMissionData::CPrinceMissionData(const CTableRow& row)
    : mID(row.number("ID")),
      mNo(row.number("No")),
      mType(row.numberOf("条件")),
      mValue1(row.number("条件値1")),
      mValue2(row.number("条件値2")),
      mDescription(row.textWithBreaks("説明")) {}

CVisitorData::CVisitorData(const CTableRow& row)
    : mID(row.number("ID")), mCharacterID(row.number("キャラID")), mCategory(VisitorCategory(row.numberOf("種類"))) {
    // The number beside 地域1 to 地域6 is a shop area and 0 an unfilled slot: 3, 0, 5, 0, 0, 0 leaves
    // the two areas 3 and 5.
    for (unsigned int area = 1; area <= kAreaColumns; ++area) {
        const unsigned int value = row.numberOf("地域" + std::to_string(area));
        if (value != 0) mAreas.push_back(ShopCategory(value));
    }
}

unsigned int CVisitorData::getAge() const {
    // Kind 0 has to leave here, before 1 is subtracted from it.
    if (mCategory == VisitorCategoryAny || mCategory > kVisitorCategoryCount) return 0;
    // Integer division pairs the kinds: 3 gives 2 / 2 + 1 and 4 gives 3 / 2 + 1, both group 2.
    return (mCategory - 1) / kKindsPerAgeGroup + 1;
}

unsigned int CVisitorData::getSex() const {
    if (mCategory == VisitorCategoryAny || mCategory > kVisitorCategoryCount) return SexEither;
    // Odd kinds are male and even ones female: 3 % 2 is 1, 4 % 2 is 0.
    return mCategory % kKindsPerAgeGroup == 1 ? SexMale : SexFemale;
}

bool CVisitorData::isMatchArea(ShopCategory area) const {
    // A visitor with no areas at all matches only ShopCategoryNone.
    return area == ShopCategoryNone || std::find(mAreas.begin(), mAreas.end(), area) != mAreas.end();
}

void CDatabaseStory::onReadLine(const CTableRow& row) {
    CStoryData chapter(row);
    // An empty ID field reads as 0, so a blank row leaves no chapter behind.
    if (chapter.getID() != 0) mData.push_back(chapter);
}

std::vector<CStoryData> CDatabaseStory::getDataWithTown(unsigned int town) const {
    return select([&](const CStoryData& chapter) { return chapter.getTown() == town; });
}

std::vector<CStoryData> CDatabaseStory::getReplayableData() const {
    return select([](const CStoryData& chapter) { return chapter.isReplayable(); });
}

bool CDatabaseMemorial::isKeyTalk(unsigned int talkID) const {
    // A talkID of 0 also counts as a key talk if some still has 0 in that column.
    return std::any_of(mData.begin(), mData.end(),
                       [&](const CMemorialData& still) { return still.getKeyTalkID() == talkID; });
}

std::vector<CMissionData> CDatabaseMission::getDataWithType(CMissionData::Type type) const {
    return select([&](const CMissionData& mission) { return mission.getType() == type; });
}

std::vector<CAchievementData> CDatabaseAchievement::getDataWithType(CAchievementData::Type type) const {
    return select([&](const CAchievementData& achievement) { return achievement.getType() == type; });
}

std::vector<CAchievementData> CDatabaseAchievement::getOpenData() const {
    return select([](const CAchievementData& achievement) {
        // A display of 0, as read from an empty field, counts as open too.
        return achievement.getDisplay() <= CAchievementData::kLastOpenDisplay;
    });
}

std::vector<CAchievementData> CDatabaseAchievement::getSecretData() const {
    return select([](const CAchievementData& achievement) {
        // The exact opposite of the test in getOpenData, so an achievement is in one of the two
        // lists and never in both.
        return achievement.getDisplay() > CAchievementData::kLastOpenDisplay;
    });
}

void CDatabasePrinceMission::onReadLine(const CTableRow& row) {
    const CPrinceMissionData& mission = mData.emplace_back(row);
    // A running maximum does not depend on row order: numbers 3, 7, 5 leave 7.
    mMaxNo = std::max(mMaxNo, mission.getNo());
}

std::vector<CVisitorData> CDatabaseVisitor::getDataWithCategoryAndArea(VisitorCategory kind, ShopCategory area) const {
    return select([&](const CVisitorData& visitor) {
        return (kind == VisitorCategoryAny || visitor.getCategory() == kind) && visitor.isMatchArea(area);
    });
}

CVisitorData CDatabaseVisitor::getRandomDataWithCategoryAndArea(VisitorCategory kind, ShopCategory area) const {
    const auto candidates = getDataWithCategoryAndArea(kind, area);
    // The upper bound is the last index, so three candidates draw between 0 and 2.
    return candidates[CRandom::makeRandom(0, static_cast<unsigned int>(candidates.size()) - 1)];
}

CVisitorData CDatabaseVisitor::getBonusVisitor() const {
    // The default kind, VisitorCategoryAny, is what makes isBonusVisitor() true; only the figure
    // has to be filled in.
    CVisitorData bonus;
    bonus.mCharacterID = CVisitorData::kBonusVisitorFigure;
    return bonus;
}
