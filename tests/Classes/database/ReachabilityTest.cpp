// Plays the rules over the shipped tables to the furthest state a player can reach, and checks that every dish,
// fair, talk, mission and achievement lies within it. Nothing is listed by hand: what opens follows from the
// tables and the rule code, and every counter stops at its saved maximum.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "Classes/common/CAchievementManager.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/savedata/SavedataFixture.h"
#include "Classes/scenes/battle/CBattleRules.h"

namespace {

// The chapter the home plays once every base of the six shops is at its maximum; it opens the world-tree square.
constexpr unsigned kAllBasesChapter = 20;
constexpr unsigned kHighestFriendshipRank = 6;
constexpr unsigned kLevelUpExp = 1000000;
constexpr int kFairDraws = 4000;

class ReachabilityTest : public SavedataFixture {
protected:
    void SetUp() override {
        SavedataFixture::SetUp();
        Savedata()->initialize();
        Savedata()->onStartGame();
        reachEverything();
    }

    static std::vector<unsigned> developedDishes() { return SaveFood()->getVisibleIDs(); }

    // Why a dish cannot be developed, or empty when it can: the picker offers its shop's base dishes and the
    // usable ingredients, the combination must name this dish, and a dish with a partner's taste waits for him.
    static std::string developmentFault(const CFoodData& food) {
        const CBasicStuffData base = DatabaseBasicStuff()->getDataWithID(food.getBasicStuffID());
        if (base.getID() == 0 || base.getCategory() != food.getCategory()) return "its base dish is not in its shop";
        for (unsigned stuff : food.getNeoStuffIDs()) {
            if (stuff == 0) continue;
            if (DatabaseNeoStuff()->getDataWithID(stuff).getID() == 0)
                return "ingredient " + std::to_string(stuff) + " does not exist";
            if (!Savedata()->isStuffUsable(stuff))
                return "ingredient " + std::to_string(stuff) + " never becomes usable";
        }
        if (DatabaseFood()->getDataWithStuffs(food.getBasicStuffID(), food.getNeoStuffIDs()).getID() != food.getID()) {
            return "its combination makes another dish";
        }
        if (!food.getTasteText2().empty() && !Savedata()->isChefPartnerEnabled(food.getCategory())) {
            return "its partner never joins";
        }
        return "";
    }

    // Fan battles at the starting base and at every base the map shows, until none is left below its maximum (a
    // win at the world-tree square raises no fans). The home plays a town's chapters as its fans reach their
    // ranks, and the world-tree chapter once every base is full; the world-tree square's chapters and those of no
    // town (the opening, and the ending that the final battle starts) are then all open.
    static void raiseFans() {
        for (bool changed = true; changed;) {
            changed = false;
            for (const CTownData& town : DatabaseTown()->getAllData()) {
                const unsigned id = town.getID();
                if (id != SaveUser()->getTown() && !Savedata()->isTownVisible(id)) continue;
                SaveTown()->setArrivedFlag(id, true);
                for (const CStoryData& chapter : DatabaseStory()->getDataWithTown(id)) {
                    if (chapter.getRank() <= SaveTown()->getFanRank(id)) SaveStory()->setPlayed(chapter.getID(), true);
                }
                if (town.getCategory() == ShopCategoryNone || SaveTown()->getFanRank(id) >= town.getFanRankMax()) {
                    continue;
                }
                Savedata()->onFanRankUpped(id);
                changed = true;
            }
            if (!changed && !SaveStory()->getPlayed(kAllBasesChapter) && Savedata()->getTotalFanRate() >= 1.0f) {
                SaveStory()->setPlayed(kAllBasesChapter, true);
                changed = true;
            }
        }
        if (!SaveStory()->getPlayed(kAllBasesChapter)) return;
        for (const CStoryData& chapter : DatabaseStory()->getAllData()) {
            if (DatabaseTown()->getDataWithID(chapter.getTown()).getCategory() == ShopCategoryNone) {
                SaveStory()->setPlayed(chapter.getID(), true);
            }
        }
    }

    static void reachEverything() {
        raiseFans();
        for (const CCharacterData& character : DatabaseCharacter()->getUsableData()) {
            const unsigned id = character.getID();
            SaveCharacter()->setFriendshipRank(id,
                                               std::min(kHighestFriendshipRank, Savedata()->getMaxFriendshipRank(id)));
            SaveCharacter()->setPicnicCount(id, UINT_MAX);
        }
        for (unsigned chef = 1; chef <= CSavedataUtility::kChefCount; ++chef) {
            for (unsigned level = 0; level != SaveChef()->getLevel(chef);) {
                level = SaveChef()->getLevel(chef);
                Savedata()->onGetExp(chef, kLevelUpExp);
            }
            SaveChef()->setJobCount(chef, UINT_MAX);
        }
        for (const CJobData& job : DatabaseJob()->getAllData()) {
            if (!Savedata()->isJobOpened(job.getID())) continue;
            SaveJob()->setEnabled(job.getID(), true);
            SaveJob()->setUseTime(job.getID(), CSavedataJob::kSecondsPerMastery * CSavedataJob::kMasteryMaximum);
        }
        for (const CEquipmentData& decoration : DatabaseEquipment()->getAllData()) {
            if (Savedata()->isEquipmentOpened(decoration.getID()))
                SaveEquipment()->setEnabled(decoration.getID(), true);
        }
        for (const CFoodData& food : DatabaseFood()->getAllData()) {
            if (!developmentFault(food).empty()) continue;
            Savedata()->onDevelopFood(food.getID());
            SaveFood()->setLevel(food.getID(), Savedata()->getMaxFoodLevel(food.getCategory()));
        }
        // The store widens the sales space for as long as it names a price and the shop has room.
        for (unsigned slots = 0; slots != SaveShop()->getDishMax();) {
            slots = SaveShop()->getDishMax();
            const auto kind = CDatabaseGameParameter::CarUpgradeSalesSpace;
            if (DatabaseGameParameter()->getCostForCarUpgrade(kind, slots) != 0) SaveShop()->addDishMax(1);
        }
        SaveShop()->setTotalSales(UINT_MAX);
        SaveLog()->setBattleCallVisitorCountMax(mostCalledInABattle());
        // The battle window offers hard mode once its chapter is played, and its final battle can then be won.
        if (Savedata()->isOmakeMode()) SaveLog()->setHardClearCount(1);
    }

    // The balloon calls its levels' visitors one burst after another up to its top level, which the extra calls
    // of the base raise.
    static unsigned mostCalledInABattle() {
        unsigned calls = 0;
        for (const CTownData& town : DatabaseTown()->getAllData()) {
            calls = std::max(calls, Savedata()->getAdditionalBattleCallCount(town.getID()));
        }
        CBattleBalance::Inputs inputs;
        inputs.additionalCalls = calls;
        const CBattleBalance balance = CBattleBalance::compute(inputs);
        unsigned visitors = 0;
        for (unsigned level = 1; level <= balance.topLevel; ++level)
            visitors += CBattleBalloon::getBonusVisitors(level);
        return visitors;
    }

    // Puts the dishes out, one a slot, with pieces left.
    static void putOut(const std::vector<unsigned>& dishes) {
        for (unsigned slot = 0; slot < CSavedataShop::kSlotCount; ++slot) {
            CSavedataShop::FoodSet set;
            if (slot < dishes.size()) {
                set.foodID = dishes[slot];
                set.stock = 10;
            }
            SaveShop()->setFoodSet(slot, set);
        }
    }

    // Dishes out in the shop that hold the fair at the base; empty when no draw from its developed dishes does.
    static std::vector<unsigned> dishesHolding(const CFairData& fair, unsigned townID) {
        std::vector<unsigned> had;
        for (unsigned dish : fair.getFoodIDs()) {
            if (SaveFood()->isVisible(dish)) had.push_back(dish);
        }
        const unsigned count = fair.getFoodCount();
        if (had.size() < count || count > SaveShop()->getDishMax()) return {};
        std::mt19937 draw(fair.getID());
        for (int attempt = 0; attempt < kFairDraws; ++attempt) {
            std::vector<unsigned> out(had.begin(), had.begin() + count);
            const auto held = Savedata()->getFairIDs(out, townID);
            if (std::find(held.begin(), held.end(), fair.getID()) != held.end()) return out;
            std::shuffle(had.begin(), had.end(), draw);
        }
        return {};
    }

    // The base whose bonus fair it is, or the first town.
    static unsigned homeOf(const CFairData& fair) {
        for (const CTownData& town : DatabaseTown()->getAllData()) {
            if (town.containsBonusFair(fair.getID())) return town.getID();
        }
        return DatabaseTown()->getDataWithIndex(0).getID();
    }

    // Places a decoration set in the home's slots; false when its members do not fit or are not owned.
    static bool place(const CEquipmentSetData& set) {
        if (set.getEquipmentIDs().size() > CSavedataTown::kEquipmentSlotCount) return false;
        for (unsigned slot = 1; slot <= CSavedataTown::kEquipmentSlotCount; ++slot) SaveTown()->setEquipment(slot, 0);
        unsigned slot = 1;
        for (unsigned decoration : set.getEquipmentIDs()) {
            if (!SaveEquipment()->getEnabled(decoration)) return false;
            SaveTown()->setEquipment(slot++, decoration);
        }
        return true;
    }

    // Every talk whose condition can come true, played in the order the conditions allow.
    static void playTalks() {
        const auto situations = {CTalkData::SituationEnterHome, CTalkData::SituationJobChanged,
                                 CTalkData::SituationJobLinePlayed, CTalkData::SituationEquipmentPlaced};
        for (bool changed = true; changed;) {
            changed = false;
            for (const CCharacterData& character : DatabaseCharacter()->getUsableData()) {
                if (!Savedata()->isCharacterUnlocked(character.getID())) continue;
                for (const CTalkData& talk : DatabaseTalk()->getDataWithCharacter(character.getID())) {
                    if (SaveTalk()->getPlayed(talk.getID())) continue;
                    if (talk.getJobID() != 0) {
                        if (!SaveJob()->isEnabled(talk.getJobID())) continue;
                        SaveChef()->setCurrentJob(DatabaseJob()->getDataWithID(talk.getJobID()).getCategory(),
                                                  talk.getJobID());
                    }
                    if (talk.getEquipmentSetID() != 0 &&
                        !place(DatabaseEquipmentSet()->getDataWithID(talk.getEquipmentSetID()))) {
                        continue;
                    }
                    for (auto situation : situations) {
                        if (!Savedata()->isTalkConditionCleared(talk, situation)) continue;
                        SaveTalk()->setPlayed(talk.getID(), true);
                        changed = true;
                        break;
                    }
                }
            }
        }
    }
};

TEST_F(ReachabilityTest, EveryDishHasADevelopmentPath) {
    // The ingredients come with the fans, so every base of the shops must fill.
    for (const CTownData& town : DatabaseTown()->getAllData()) {
        if (town.getCategory() == ShopCategoryNone) continue;
        EXPECT_EQ(SaveTown()->getFanRank(town.getID()), town.getFanRankMax())
            << "base " << town.getID() << " " << town.getName() << " never fills";
    }
    for (const CFoodData& food : DatabaseFood()->getAllData()) {
        EXPECT_EQ(developmentFault(food), "") << "dish " << food.getID() << " " << food.getName();
    }
    EXPECT_EQ(developedDishes().size(), DatabaseFood()->getNumData());
}

TEST_F(ReachabilityTest, EveryFairCanBeHeld) {
    for (const CFairData& fair : DatabaseFair()->getAllData()) {
        for (unsigned dish : fair.getFoodIDs()) {
            EXPECT_TRUE(SaveFood()->isVisible(dish))
                << "fair " << fair.getID() << " names dish " << dish << ", which is never developed";
        }
        const unsigned town = homeOf(fair);
        const auto out = dishesHolding(fair, town);
        ASSERT_FALSE(out.empty()) << "fair " << fair.getID() << " " << fair.getName() << " is never held (needs "
                                  << fair.getFoodCount() << " of its dishes, the shop has " << SaveShop()->getDishMax()
                                  << " slots)";
        EXPECT_TRUE(Savedata()->isFairReady(fair.getID(), out)) << "fair " << fair.getID();
    }
}

TEST_F(ReachabilityTest, EveryTalkCanOpen) {
    playTalks();
    for (const CTalkData& talk : DatabaseTalk()->getAllData()) {
        EXPECT_TRUE(SaveTalk()->getPlayed(talk.getID())) << "talk " << talk.getID() << " " << talk.getTitle()
                                                         << " of character " << talk.getCharacter() << " never opens";
    }
}

TEST_F(ReachabilityTest, EveryMissionCanBeCleared) {
    for (const CMissionData& mission : DatabaseMission()->getAllData()) {
        EXPECT_TRUE(Savedata()->isMissionAbleToClear(mission.getID()))
            << "mission " << mission.getID() << " (type " << mission.getType() << ", " << mission.getValue1()
            << ") asks " << mission.getValue2() << " and the game reaches " << Savedata()->getMissionValue(mission);
    }
}

TEST_F(ReachabilityTest, EveryAchievementCanBeCleared) {
    playTalks();
    for (const CFairData& fair : DatabaseFair()->getAllData()) SaveFair()->setVisible(fair.getID(), true);
    // The situations a few conditions ask for, each arranged the first way the rules allow.
    const auto arrange = [](const CAchievementData& achievement) {
        switch (achievement.getType()) {
            case CAchievementData::TypeFairsAtOnce: {
                const auto dishes = developedDishes();
                std::vector<unsigned> shuffled = dishes;
                std::mt19937 draw(achievement.getID());
                for (int attempt = 0; attempt < kFairDraws; ++attempt) {
                    std::shuffle(shuffled.begin(), shuffled.end(), draw);
                    const std::vector<unsigned> out(
                        shuffled.begin(),
                        shuffled.begin() + std::min<std::size_t>(shuffled.size(), SaveShop()->getDishMax()));
                    if (Savedata()->getFairIDs(out, SaveUser()->getTown()).size() >= achievement.getValue1()) {
                        putOut(out);
                        return;
                    }
                }
                return;
            }
            case CAchievementData::TypeBonusFair:
                for (const CTownData& town : DatabaseTown()->getAllData()) {
                    for (unsigned id : town.getBonusFairIDs()) {
                        if (id == 0) continue;
                        const auto out = dishesHolding(DatabaseFair()->getDataWithID(id), town.getID());
                        if (out.empty()) continue;
                        SaveUser()->setTown(town.getID());
                        putOut(out);
                        return;
                    }
                }
                return;
            case CAchievementData::TypeEquipmentSet:
                for (unsigned id = CAchievementManager::kFirstCountedSet; id <= CAchievementManager::kLastCountedSet;
                     ++id) {
                    if (place(DatabaseEquipmentSet()->getDataWithID(id))) return;
                }
                return;
            default:
                return;
        }
    };
    for (const CAchievementData& achievement : DatabaseAchievement()->getAllData()) {
        arrange(achievement);
        CAchievementManager::checkAchievement(achievement);
        EXPECT_TRUE(SaveAchievement()->getCleared(achievement.getID()))
            << "achievement " << achievement.getID() << " " << achievement.getTitle() << " (type "
            << achievement.getType() << ", " << achievement.getValue1() << ", " << achievement.getValue2()
            << ") is never cleared";
    }
}

}  // namespace
