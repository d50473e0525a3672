#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Classes/database/DatabaseTypes.h"

// The golden-egg packs of the egg shop; 4 stands for no pack.
enum ShopEggKind : unsigned int {
    ShopEggKind1 = 0,
    ShopEggKind2 = 1,
    ShopEggKind3 = 2,
    ShopEggKind4 = 3,
    ShopEggKindNone = 4,
};

// The balance values kept in code (experience curves, rank thresholds, upgrade prices, egg packs)
// and the chefs' profiles, skill cut-in lines and visitor cheers. Every value is a pure function of
// its arguments, except that a cheer is drawn at random.
class CDatabaseGameParameter {
public:
    enum CarUpgrade : unsigned int {
        CarUpgradeSalesSpace = 0,
        CarUpgradeStockSpace = 1,
        CarUpgradeCookware = 2,
    };
    // A skill cut-in line and the number of the chef's picture shown with it.
    using SkillMessage = std::pair<std::string, unsigned int>;

    static constexpr unsigned int kChefCount = 12;
    static constexpr unsigned int kSkillBands = 5;
    static constexpr unsigned int kCheersPerChef = 15;
    static constexpr unsigned int kMaxSkillLevel = 50;
    static constexpr unsigned int kMaxFoodLevel = 30;

    static constexpr const char* kProfileTableName = "chef_profile_list";
    static constexpr const char* kSkillMessageTableName = "skill_message_list";
    static constexpr const char* kCheerTableName = "skill_visitor_message_list";

    // The three text tables: profiles, skill cut-in lines and cheers.
    CDatabaseGameParameter(std::string_view profiles, std::string_view skillMessages, std::string_view cheers);
    virtual ~CDatabaseGameParameter() = default;

    std::string getTargetName(VisitorCategory category) const;
    unsigned int getMoneyToNextRank(unsigned int rank) const;
    unsigned int getPicnicCountToNextFriendshipRank(unsigned int rank) const;
    unsigned int getTownRankToNextFriendshipRank(unsigned int rank) const;
    unsigned int getPointToNextFriendship(unsigned int rank) const;
    unsigned int getNeedExpForSkillLevelUp(unsigned int level) const;
    // The visitors one fever serves at a skill level.
    unsigned int getSkillEffectCountMax(unsigned int level) const;
    unsigned int getNeedExpForFoodLevelUp(unsigned int level) const;
    std::string getTitleForCarUpgrade(CarUpgrade kind) const;
    std::string getTextForCarUpgrade(CarUpgrade kind) const;
    // The price of the next upgrade from the current level.
    unsigned int getCostForCarUpgrade(CarUpgrade kind, unsigned int level) const;
    unsigned int getShopEggValue(ShopEggKind kind) const;
    unsigned int getShopEggExtraValue(ShopEggKind kind) const;
    // No window opens the happiness ranks, so there is no table for them.
    unsigned int getHappyToNextRank(unsigned int rank) const { return 0; }

    // The profile of main chef 1 to 6; 0 gives the empty text and any higher id the last profile.
    std::string getHistoryText(unsigned int character) const;
    // The cut-in line of chef 1 to 12 at a skill level; any other id is the twelfth chef.
    SkillMessage getSkillMessage(unsigned int character, unsigned int skillLevel) const;
    // One of the fifteen cheers of chef 1 to 12.
    std::string getSkillVisitorMessage(unsigned int character) const;

private:
    std::vector<std::string> mProfiles;
    std::vector<SkillMessage> mSkillMessages;
    std::vector<std::string> mCheers;
};
