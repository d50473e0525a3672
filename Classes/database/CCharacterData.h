#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/database/CDatabaseBase.h"
#include "Classes/database/DatabaseTypes.h"

// Everybody with a friendship rank or a portrait: the twelve chefs (ids 1 to 12; the main chef of
// category c has id c and its partner id c + 6) and four further characters of the story.
class CCharacterData {
public:
    CCharacterData() = default;
    explicit CCharacterData(const CTableRow& row);
    virtual ~CCharacterData() = default;

    unsigned int getID() const { return mID; }
    // The number in picture file names.
    unsigned int getNo() const { return mNo; }
    const std::string& getName() const { return mName; }
    ShopCategory getShopID() const { return mShopID; }
    const std::string& getSkillName() const { return mSkillName; }
    // For a partner chef, the story chapter after which the partner joins.
    unsigned int getKeyStory() const { return mKeyStory; }
    bool isMain() const { return mMain; }

    std::string getPictureImageName(unsigned int picture) const;
    std::string getPictureAttachmentImageName(unsigned int picture, unsigned int attachment) const;
    std::string getIconImageName() const;
    // The frame names of the character's outing animations, as far as the loaded atlases hold them.
    std::vector<std::string> getPicnicAnimationFrameNamesCharacter(unsigned int animation) const;
    std::vector<std::string> getPicnicAnimationFrameNamesBack() const;
    std::vector<std::string> getPicnicAnimationFrameNamesFront() const;

private:
    unsigned int mID = 0;
    unsigned int mNo = 0;
    std::string mName = kInvalidText;
    ShopCategory mShopID = ShopCategoryNone;
    std::string mSkillName = kInvalidText;
    unsigned int mKeyStory = 0;
    bool mMain = false;
};

// The six main chefs, one per shop category, with the visitor kind their skill calls.
class CMainCharacterData {
public:
    // The player stands where a main chef is expected under this id.
    static constexpr unsigned int kPlayerID = 7;

    CMainCharacterData() = default;
    explicit CMainCharacterData(const CTableRow& row);
    // The player's record: that id and name, with no number, category or partner.
    CMainCharacterData(unsigned int id, std::string name) : mID(id), mName(std::move(name)) {}
    virtual ~CMainCharacterData() = default;

    unsigned int getID() const { return mID; }
    unsigned int getNo() const { return mNo; }
    const std::string& getName() const { return mName; }
    VisitorCategory getSkillTarget() const { return mSkillTarget; }
    ShopCategory getShopID() const { return mShopID; }
    unsigned int getPartnerNo() const { return mPartnerNo; }

    std::string getPictureImageName(unsigned int picture) const;
    // The picture of a numbered pose: 2, 3 and 4 have pictures of their own, any other number picture 9.
    std::string getPictureImageNameWithNumber(unsigned int number) const;
    std::string getIconImageName() const;

private:
    unsigned int mID = 0;
    unsigned int mNo = 0;
    std::string mName = kInvalidText;
    VisitorCategory mSkillTarget = VisitorCategoryAny;
    ShopCategory mShopID = ShopCategoryNone;
    unsigned int mPartnerNo = 0;
};

class CDatabaseCharacter : public CDatabaseBase<CCharacterData> {
public:
    static constexpr const char* kTableName = "character_list";
    explicit CDatabaseCharacter(std::string_view text) { loadData(text); }

    CCharacterData getDataWithNo(unsigned int no) const;
    // main true: the main chef of the category, false: its partner.
    CCharacterData getDataWithCategory(ShopCategory category, bool main) const;
    // The twelve chefs.
    std::vector<CCharacterData> getUsableData() const;
    // The six partner chefs.
    std::vector<CCharacterData> getPartnerData() const;
};

class CDatabaseMainCharacter : public CDatabaseBase<CMainCharacterData> {
public:
    static constexpr const char* kTableName = "main_character_list";
    explicit CDatabaseMainCharacter(std::string_view text) { loadData(text); }

    // kPlayerID answers with the player's record under the saved name (CCharacterDataParts.cpp).
    CMainCharacterData getDataWithID(unsigned int id) const override;
    CMainCharacterData getDataWithCategory(ShopCategory category) const;
};
