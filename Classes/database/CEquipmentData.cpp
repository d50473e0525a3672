/*
 * Builds decorations and decoration sets from table rows, derives picture file names, and filters
 * the loaded rows for two lookups. The day and night getters only choose a variant number and pass
 * it to imageName, which decides whether the variant counts. A set is complete when its member ids
 * form a subset of the placed ids, so both sides are kept as ordered sets.
 */
#include "Classes/database/CEquipmentData.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/utility/CTextHelpers.h"

namespace {
// The fan rate column holds percent: 25 in the table becomes 0.25 in the record.
constexpr float kPercent = 100.0f;

// Picture variants of a decoration with day and night pictures; one without uses variant 0 for all.
enum ImageVariant : unsigned int {
    VariantSingle = 0,
    VariantDay = 1,
    VariantNight = 2,
    VariantDaySpecial = 3,
    VariantNightSpecial = 4,
};
}  // namespace

CEquipmentData::CEquipmentData(const CTableRow& row)
    : mID(row.number("ID")),
      mName(row.text("名前")),
      mFileName(row.text("ファイル名")),
      mGroupID(row.number("グループID")),
      mSpeed(row.number("Speed")),
      mPrice(row.number("金額")),
      mEggPrice(row.number("タマゴ")),
      mDayNight(row.flag("昼夜")),
      mGimmick(row.flag("ギミック")),
      mAnimationDelay(row.fraction("アニメディレイ")),
      mUnlockFanRate(row.fraction("解放ファン率") / kPercent) {}

std::string CEquipmentData::imageName(unsigned int variant, unsigned int frame) const {
    // Without day and night pictures the requested variant is dropped. For base name dec_5 and
    // frame 2, the night getter yields dec_5_2_2.png if mDayNight is set and dec_5_0_2.png if not.
    return fmt::format("{}_{}_{}.png", mFileName, mDayNight ? variant : VariantSingle, frame);
}

std::string CEquipmentData::getDayImageName(unsigned int frame) const { return imageName(VariantDay, frame); }
std::string CEquipmentData::getNightImageName(unsigned int frame) const { return imageName(VariantNight, frame); }
std::string CEquipmentData::getDaySpecialImageName(unsigned int frame) const {
    return imageName(VariantDaySpecial, frame);
}
std::string CEquipmentData::getNightSpecialImageName(unsigned int frame) const {
    return imageName(VariantNightSpecial, frame);
}

std::string CEquipmentData::getThumbnailImageName() const {
    // The thumbnail has no variant or frame: dec_5 becomes sam_store_ornament_5.png.
    return replaceString(mFileName, "dec", "sam_store_ornament") + ".png";
}

CEquipmentSetData::CEquipmentSetData(const CTableRow& row) : mID(row.number("ID")), mName(row.text("セット名")) {
    for (unsigned int id : row.numberedColumns("飾りID", kMembers)) {
        // The first 0 ends the member list, so an id placed after a gap is not read.
        if (id == 0) break;
        mEquipmentIDs.insert(id);
    }
}

bool CEquipmentSetData::isMatch(const std::set<unsigned int>& placedIDs) const {
    // std::includes needs sorted ranges, which std::set provides. Additional placed decorations do
    // not prevent a match, and a set without members matches any placement.
    return std::includes(placedIDs.begin(), placedIDs.end(), mEquipmentIDs.begin(), mEquipmentIDs.end());
}

std::vector<CEquipmentData> CDatabaseEquipment::getDataWithGroupID(unsigned int group) const {
    return select([&](const CEquipmentData& equipment) { return group == 0 || equipment.getGroupID() == group; });
}

std::vector<CEquipmentSetData> CDatabaseEquipmentSet::getMatchedDataWithEquipmentIDs(
    const std::set<unsigned int>& placedIDs) const {
    return select([&](const CEquipmentSetData& set) { return set.isMatch(placedIDs); });
}
