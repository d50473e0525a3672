/*
 * Loads the talks and spoken lines of characters, visitors and equipment sets, and picks the ones
 * that fit a situation. The filters treat certain zero values as wildcards, in some cases on the
 * side of the caller and in others on the side of the line. Random picks first gather all fitting
 * lines and then draw an index among them. Chef lines also remember the last line per character,
 * and equipment lines are grouped by set while loading.
 */
#include "Classes/database/CTalkData.h"

#include "Classes/utility/CRandom.h"

namespace {
// Zeros among these columns are dropped, so a talk may list fewer required talks than this, or
// none.
constexpr std::size_t kRequiredTalkColumns = 2;
constexpr std::size_t kRequiredCharacterColumns = 5;
// Draws of a chef line before the line said last is allowed again.
constexpr int kRepeatAvoidingDraws = 100;
}  // namespace

CTalkData::CTalkData(const CTableRow& row)
    : mID(row.number("ID")),
      mCharacter(row.number("キャラID")),
      mTitle(row.textWithBreaks("タイトル")),
      mEventNo(row.number("イベントNo")),
      mRequiredTalkIDs(row.nonZeroNumberedColumns("前提会話", kRequiredTalkColumns)),
      mFriendshipRank(row.number("仲良し")),
      mTown(row.number("拠点")),
      mJobID(row.number("対応営業")),
      mJobMastery(row.number("営業熟練度")),
      mEquipmentSetID(row.number("対応飾りセット")),
      mJobTalkEventID(row.number("対応営業会話")),
      mRequiredCharacterIDs(row.nonZeroNumberedColumns("必要キャラ", kRequiredCharacterColumns)) {}

CShopTalkData::CShopTalkData(const CTableRow& row)
    : mID(row.number("ID")),
      mCharacterNo(row.number("キャラ")),
      mKind(Kind(row.numberOf("種類"))),
      mMin(row.number("最小値")),
      mMax(row.number("最大値")),
      mExpression(row.numberOf("表情")),
      mMessage(row.text("メッセージ")) {}

// The age is the number beside the header お店 and the text stands under 8文字まで. Both strings must
// equal the table's headers to the letter, or the fields read as 0 and empty.
CVisitorTalkData::CVisitorTalkData(const CTableRow& row)
    : mID(row.number("ID")),
      mAge(row.numberOf("お店")),
      mSex(row.numberOf("性別")),
      mCategory(ShopCategory(row.numberOf("種類"))),
      mKind(Kind(row.numberOf("タイミング"))),
      mMessage(row.text("8文字まで")) {}

CEquipmentTalkData::CEquipmentTalkData(const CTableRow& row)
    : mID(row.number("ID")),
      mSetID(row.number("セットID")),
      mSetName(row.text("セット名")),
      mTime(VendraTime(row.numberOf("時間帯"))),
      mVisitorCategory(VisitorCategory(row.numberOf("客層"))),
      mMessage(row.text("セリフ")) {}

bool CEquipmentTalkData::isMatch(unsigned int set, VendraTime time, VisitorCategory visitor) const {
    // A zero set or visitor kind from the caller matches all lines. Time is open on both sides: a
    // line for both times fits any time asked for. A line's own visitor kind is no wildcard, so
    // one with VisitorCategoryAny fits only a caller asking for that.
    return (set == 0 || set == mSetID) && (time == VendraTimeBoth || mTime == VendraTimeBoth || time == mTime) &&
           (visitor == VisitorCategoryAny || visitor == mVisitorCategory);
}

std::vector<CTalkData> CDatabaseTalk::getDataWithCharacter(unsigned int character) const {
    // Character 0 asks for the talks of everyone.
    return select([&](const CTalkData& talk) { return character == 0 || talk.getCharacter() == character; });
}

std::vector<CTalkData> CDatabaseTalk::getEquipmentTalkData() const {
    return select([](const CTalkData& talk) { return talk.getEquipmentSetID() != 0; });
}

CTalkData CDatabaseTalk::getJobTalkData(unsigned int jobID) const {
    // A talk tied to the job but without a job talk event is passed over.
    return first([&](const CTalkData& talk) { return talk.getJobID() == jobID && talk.getJobTalkEventID() != 0; });
}

std::vector<CShopTalkData> CDatabaseShopTalk::getDataWithParameters(unsigned int characterNo, CShopTalkData::Kind kind,
                                                                    unsigned int rank) const {
    return select([&](const CShopTalkData& line) {
        // Both ends belong to the range: 2 to 4 serves ranks 2, 3 and 4.
        return line.getCharacterNo() == characterNo && line.getKind() == kind && line.getMin() <= rank &&
               rank <= line.getMax();
    });
}

// At least one line must match the arguments. The last ID is kept per character and not per kind,
// which is why this method, unlike the visitor one, changes the database.
CShopTalkData CDatabaseShopTalk::getRandomDataWithParameters(unsigned int characterNo, CShopTalkData::Kind kind,
                                                             unsigned int rank) {
    const auto candidates = getDataWithParameters(characterNo, kind, rank);
    const unsigned int last = mLastLineIDs[characterNo];
    const unsigned int highest = static_cast<unsigned int>(candidates.size()) - 1;
    const CShopTalkData* drawn = nullptr;
    // The limit ends the loop when the last line is the sole candidate; it is then said again.
    // With two candidates a repeat would take 100 equal draws in a row.
    for (int draw = 0; draw < kRepeatAvoidingDraws; ++draw) {
        drawn = &candidates[CRandom::makeRandom(0, highest)];
        if (drawn->getID() != last) {
            mLastLineIDs[characterNo] = drawn->getID();
            return *drawn;
        }
    }
    return *drawn;
}

std::vector<CVisitorTalkData> CDatabaseVisitorTalk::getDataWithParameters(unsigned int age, unsigned int sex,
                                                                          ShopCategory category,
                                                                          CVisitorTalkData::Kind kind) const {
    return select([&](const CVisitorTalkData& line) {
        // Age must match exactly, while sex, category and kind are wildcards when the line has 0
        // there. A visitor of age 0 gets only lines of age 0.
        return line.getAge() == age && (line.getSex() == 0 || line.getSex() == sex) &&
               (line.getCategory() == ShopCategoryNone || line.getCategory() == category) &&
               (line.getKind() == CVisitorTalkData::KindNone || line.getKind() == kind);
    });
}

CVisitorTalkData CDatabaseVisitorTalk::getRandomDataWithParameters(unsigned int age, unsigned int sex,
                                                                   ShopCategory category,
                                                                   CVisitorTalkData::Kind kind) const {
    const auto candidates = getDataWithParameters(age, sex, category, kind);
    // With nothing fitting, the line at index 0 stands in, and an empty table gives a default
    // line, so the draw below has at least one candidate.
    if (candidates.empty()) return mData.empty() ? CVisitorTalkData() : getDataWithIndex(0);
    return candidates[CRandom::makeRandom(0, static_cast<unsigned int>(candidates.size()) - 1)];
}

void CDatabaseEquipmentTalk::onBeforeLoadData(unsigned int count) {
    CDatabaseBase::onBeforeLoadData(count);
    // Loading again would otherwise add the new lines to those of the earlier load.
    mLinesBySet.clear();
}

void CDatabaseEquipmentTalk::onReadLine(const CTableRow& row) {
    const CEquipmentTalkData& line = mData.emplace_back(row);
    // The reference is used at once, since adding the next row may move the stored ones.
    mLinesBySet[line.getSetID()].push_back(line);
}

std::vector<CEquipmentTalkData> CDatabaseEquipmentTalk::getMatchedData(const std::vector<unsigned int>& setIDs,
                                                                       VendraTime time, VisitorCategory visitor) const {
    std::vector<CEquipmentTalkData> matched;
    for (unsigned int setID : setIDs) {
        // Each set ID passed in needs at least one line in the table, because at() throws on an
        // unknown key. Lines come out in the order of setIDs, and an ID given twice yields its
        // lines twice.
        for (const CEquipmentTalkData& line : mLinesBySet.at(setID)) {
            // The group already has the right set, so this test narrows by time and visitor.
            if (line.isMatch(setID, time, visitor)) matched.push_back(line);
        }
    }
    return matched;
}
