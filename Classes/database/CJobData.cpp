/*
 * Reads jobs and the speech lines of job and outing animations, and answers lookups on them.
 * Speech lines are kept twice: in the flat list of the base class and in nested maps keyed from
 * the broadest criterion down to the group. Script getters expect their keys to exist, so callers
 * ask the matching hasScriptWithParameter first. A job's picture name also depends on the main
 * character table, which supplies the partner's number.
 */
#include "Classes/database/CJobData.h"

#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "Classes/utility/CRandom.h"

namespace {
constexpr float kPercent = 100.0f;
constexpr unsigned int kMasteredLevel = 100;
constexpr float kMasteredFactor = 1.5f;
constexpr unsigned int kSaleDivisor = 2;
constexpr const char* kShopJobName = "店番";

// A copy of the lines of one group drawn at random among the groups, in ascending group order.
template <typename Line>
std::vector<Line> randomGroup(const std::map<unsigned int, std::vector<Line>>& groups) {
    // A map cannot be indexed by position, so its keys are listed first and a position is drawn.
    // Group numbers may therefore have gaps: with groups 1, 4 and 9, position 1 selects group 4.
    std::vector<unsigned int> numbers;
    numbers.reserve(groups.size());
    for (const auto& [number, lines] : groups) numbers.push_back(number);
    // The groups must not be empty. The script maps meet this, because a branch is created only
    // when a line is filed under it.
    const unsigned int drawn = CRandom::makeRandom(0, static_cast<unsigned int>(numbers.size()) - 1);
    return groups.at(numbers[drawn]);
}
}  // namespace

// Only the required fan rate is converted from percent to a fraction; the special rate keeps the
// table's scale.
CJobData::CJobData(const CTableRow& row)
    : mID(row.number("ID")),
      mNo(row.number("No")),
      mName(row.text("名前")),
      mCategory(ShopCategory(row.numberOf("種類"))),
      mJobType(JobType(row.numberOf("営業種類"))),
      mEffect(row.number("効果")),
      mTime(row.number("時間")),
      mPrice(row.number("価格G")),
      mEggPrice(row.number("価格E")),
      mSpecialRate(row.fraction("特殊確率")),
      mRequiredFanRate(row.fraction("必要ファン率") / kPercent) {}

unsigned int CJobData::getEffectValueAtMastery(unsigned int mastery) const {
    // The bonus comes all at once at mastery 100, with nothing gradual before it. The result is
    // cut to a whole number: effect 25 gives 25 at mastery 99 and 37 at 100.
    const float factor = mastery >= kMasteredLevel ? kMasteredFactor : 1.0f;
    return static_cast<unsigned int>(static_cast<float>(mEffect) * factor);
}

// Halving rounds down, so 5 eggs become 2 and a price of 1 becomes 0.
unsigned int CJobData::getEggPriceOnSale(bool onSale) const { return onSale ? mEggPrice / kSaleDivisor : mEggPrice; }

CJobEventData::CJobEventData(const CTableRow& row)
    : mID(row.number("ID")),
      mChef(row.number("シェフ")),
      mJobNo(row.number("営業番号")),
      mMainSub(row.number("メインサブ")),
      mAction(row.number("アクション番号")),
      mGroup(row.number("グループ番号")),
      mFrame(row.number("コマ")),
      mSpeaker(row.text("話者")),
      mMessage(row.textWithBreaks("メッセージ")),
      mSeconds(row.fraction("表示時間(秒)")),
      mWait(row.flag("アニメ待機")) {}

CPicnicEventData::CPicnicEventData(const CTableRow& row)
    : mID(row.number("ID")),
      mCharacter(row.number("おでかけキャラ")),
      mAnimation(row.number("アニメ番号")),
      mGroup(row.number("グループ番号")),
      mFrame(row.number("コマ")),
      mSpeaker(row.text("話者")),
      mMessage(row.textWithBreaks("メッセージ")),
      mWait(row.flag("アニメ待機")) {}

CJobData CDatabaseJob::getShopJobData() const {
    // The other fields keep their defaults. ID 0 is what getImageName recognises as minding the
    // shop.
    CJobData shop;
    shop.mName = kShopJobName;
    return shop;
}

std::vector<CJobData> CDatabaseJob::getSpecialData() const {
    // A job is special when it has an egg price.
    return select([](const CJobData& job) { return job.isSpecial(); });
}

std::vector<CJobData> CDatabaseJob::getDataWithCategory(ShopCategory category) const {
    return select([&](const CJobData& job) { return job.getCategory() == category; });
}

void CDatabaseJobEvent::onBeforeLoadData(unsigned int count) {
    CDatabaseBase::onBeforeLoadData(count);
    // The maps belong to this class, so they are emptied here; otherwise loading again would
    // append every line a second time.
    mScripts.clear();
}

void CDatabaseJobEvent::onReadLine(const CTableRow& row) {
    // The reference points into mData and is valid only until the list grows again, so the line is
    // copied into the maps straight away.
    const CJobEventData& line = mData.emplace_back(row);
    // The index operator creates missing levels on the way down. Lines of a group stay in table
    // order.
    mScripts[line.getChef()][line.getJobNo()][line.getMainSub()][line.getAction()][line.getGroup()].push_back(line);
}

std::vector<CJobEventData> CDatabaseJobEvent::getScriptWithParameter(unsigned int chef, unsigned int jobNo,
                                                                     unsigned int mainSub, unsigned int action,
                                                                     unsigned int group) const {
    // at() throws std::out_of_range on a missing key, and unlike the index operator it works on a
    // const map and adds nothing.
    return mScripts.at(chef).at(jobNo).at(mainSub).at(action).at(group);
}

std::vector<CJobEventData> CDatabaseJobEvent::getRandomScriptWithParameter(unsigned int chef, unsigned int jobNo,
                                                                           unsigned int mainSub,
                                                                           unsigned int action) const {
    // Only the group is random; its lines come back complete and in order.
    return randomGroup(mScripts.at(chef).at(jobNo).at(mainSub).at(action));
}

bool CDatabaseJobEvent::hasScriptWithParameter(unsigned int chef, unsigned int jobNo, unsigned int mainSub,
                                               unsigned int action) const {
    // Descends one level at a time and stops at the first missing key, so unknown keys give false
    // instead of an exception.
    const auto byChef = mScripts.find(chef);
    if (byChef == mScripts.end()) return false;
    const auto byJob = byChef->second.find(jobNo);
    if (byJob == byChef->second.end()) return false;
    const auto bySide = byJob->second.find(mainSub);
    if (bySide == byJob->second.end()) return false;
    // An action that exists has at least one group, so a true answer is enough for calling
    // getRandomScriptWithParameter.
    return bySide->second.count(action) != 0;
}

bool CDatabaseJobEvent::hasScriptWithParameter(unsigned int chef, unsigned int jobNo, unsigned int mainSub,
                                               unsigned int action, unsigned int group) const {
    // The four-key check must come first: it short-circuits before the chain of at() calls could
    // throw.
    return hasScriptWithParameter(chef, jobNo, mainSub, action) &&
           mScripts.at(chef).at(jobNo).at(mainSub).at(action).count(group) != 0;
}

void CDatabasePicnicEvent::onBeforeLoadData(unsigned int count) {
    CDatabaseBase::onBeforeLoadData(count);
    // As with the job lines, this prevents duplicates when the table is loaded again.
    mScripts.clear();
}

void CDatabasePicnicEvent::onReadLine(const CTableRow& row) {
    const CPicnicEventData& line = mData.emplace_back(row);
    // Filed by three keys, with the group innermost so that randomGroup can draw from one
    // animation's groups.
    mScripts[line.getCharacter()][line.getAnimation()][line.getGroup()].push_back(line);
}

std::vector<CPicnicEventData> CDatabasePicnicEvent::getScriptWithParameter(unsigned int partner, unsigned int animation,
                                                                           unsigned int group) const {
    // A missing partner, animation or group throws std::out_of_range.
    return mScripts.at(partner).at(animation).at(group);
}

std::vector<CPicnicEventData> CDatabasePicnicEvent::getRandomScriptWithParameter(unsigned int partner,
                                                                                 unsigned int animation) const {
    return randomGroup(mScripts.at(partner).at(animation));
}

bool CDatabasePicnicEvent::hasScriptWithParameter(unsigned int partner, unsigned int animation) const {
    const auto byPartner = mScripts.find(partner);
    // The iterator is checked before it is used, so an unknown partner gives false.
    return byPartner != mScripts.end() && byPartner->second.count(animation) != 0;
}

bool CDatabasePicnicEvent::hasScriptWithParameter(unsigned int partner, unsigned int animation,
                                                  unsigned int group) const {
    // The order matters here too: at() runs only once both outer keys are known to exist.
    return hasScriptWithParameter(partner, animation) && mScripts.at(partner).at(animation).count(group) != 0;
}

std::string CJobData::getImageName(bool withPartner) const {
    // The shop job has no category or number to build a name from, so it gets a fixed picture.
    if (mID == 0) return "sam_store_job0.png";
    // A joint job shows the partner whatever the caller passes; the argument matters only for
    // other job types.
    const bool partnerShown = mJobType == JobTypeJoint || withPartner;
    // The partner is looked up only when shown, and 0 stands for none. For category 2, partner 7
    // and job number 3 the name is sam_store_job_chara2_7_demo3.png, or
    // sam_store_job_chara2_0_demo3.png without the partner.
    const unsigned int partner =
        partnerShown ? DatabaseMainCharacter()->getDataWithCategory(mCategory).getPartnerNo() : 0;
    return fmt::format("sam_store_job_chara{}_{}_demo{}.png", unsigned(mCategory), partner, mNo);
}
