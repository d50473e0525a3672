/*
 * Turns rows of the two character tables into records, builds image and frame names from them, and
 * answers lookups over the loaded stores. The lookups hand a predicate to the base store's first
 * or select, so a miss gives a default record or an empty list, and results keep table order. File
 * names start from different fields: CCharacterData uses its No., CMainCharacterData its ID.
 */
#include "Classes/database/CCharacterData.h"

#include <fmt/format.h>

#include "Classes/utility/CSpriteHelpers.h"

namespace {
// Poses with a picture of their own, and the picture of every other pose.
struct PosePicture {
    unsigned int pose;
    unsigned int picture;
};
constexpr PosePicture kPosePictures[] = {{2, 10}, {3, 11}, {4, 14}};
constexpr unsigned int kOtherPosePicture = 9;
}  // namespace

CCharacterData::CCharacterData(const CTableRow& row)
    : mID(row.number("ID")),
      mNo(row.number("No.")),
      mName(row.text("名前")),
      mShopID(ShopCategory(row.numberOf("種類"))),
      mSkillName(row.text("スキル名")),
      mKeyStory(row.number("キーストーリー")),
      mMain(row.flag("メインサブ")) {}

std::string CCharacterData::getPictureImageName(unsigned int picture) const {
    return fmt::format("chara_pic_{}_{}.png", mNo, picture);
}

std::string CCharacterData::getPictureAttachmentImageName(unsigned int picture, unsigned int attachment) const {
    return fmt::format("chara_pic_{}_{}_attach{}.png", mNo, picture, attachment);
}

std::string CCharacterData::getIconImageName() const { return fmt::format("icon_category_{}_2.png", mNo); }

// The answer depends on the atlases loaded at the time of the call, so ask only after loading
// them. No. 3 with animation 2 looks for "chara3_picnic2_".
std::vector<std::string> CCharacterData::getPicnicAnimationFrameNamesCharacter(unsigned int animation) const {
    return loadedFrameNames(fmt::format("chara{}_picnic{}_", mNo, animation));
}

std::vector<std::string> CCharacterData::getPicnicAnimationFrameNamesBack() const {
    return loadedFrameNames(fmt::format("chara{}_picnicbg_bottom_", mNo));
}

std::vector<std::string> CCharacterData::getPicnicAnimationFrameNamesFront() const {
    return loadedFrameNames(fmt::format("chara{}_picnicbg_top_", mNo));
}

CMainCharacterData::CMainCharacterData(const CTableRow& row)
    : mID(row.number("ID")),
      mNo(row.number("No.")),
      mName(row.text("名前")),
      mSkillTarget(VisitorCategory(row.numberOf("スキルターゲット"))),
      mShopID(ShopCategory(row.numberOf("種類"))),
      mPartnerNo(row.number("パートナーNo")) {}

std::string CMainCharacterData::getPictureImageName(unsigned int picture) const {
    return fmt::format("chara_pic_{}_{}.png", mID, picture);
}

std::string CMainCharacterData::getPictureImageNameWithNumber(unsigned int number) const {
    for (const PosePicture& entry : kPosePictures) {
        // Number 3 on the record with ID 5 finds picture 11 and gives chara_pic_5_11.png.
        if (entry.pose == number) return getPictureImageName(entry.picture);
    }
    return getPictureImageName(kOtherPosePicture);
}

std::string CMainCharacterData::getIconImageName() const { return fmt::format("icon_category_{}_2.png", mID); }

// Scans the table, because the base store's map is keyed by ID. If a No. repeats, the first row
// wins, while a lookup by ID gives the last.
CCharacterData CDatabaseCharacter::getDataWithNo(unsigned int no) const {
    return first([&](const CCharacterData& character) { return character.getNo() == no; });
}

CCharacterData CDatabaseCharacter::getDataWithCategory(ShopCategory category, bool main) const {
    return first([&](const CCharacterData& character) {
        // Both tests are needed: a main chef and its partner share one category.
        return character.getShopID() == category && character.isMain() == main;
    });
}

std::vector<CCharacterData> CDatabaseCharacter::getUsableData() const {
    return select([](const CCharacterData& character) { return character.getShopID() != ShopCategoryNone; });
}

std::vector<CCharacterData> CDatabaseCharacter::getPartnerData() const {
    return select([](const CCharacterData& character) {
        return character.getShopID() != ShopCategoryNone && !character.isMain();
    });
}

CMainCharacterData CDatabaseMainCharacter::getDataWithCategory(ShopCategory category) const {
    // With no match the caller gets a default record, recognisable by ID 0.
    return first([&](const CMainCharacterData& chef) { return chef.getShopID() == category; });
}
