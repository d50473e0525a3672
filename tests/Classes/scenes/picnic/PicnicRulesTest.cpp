/*
 * Checks the picnic rules straight against save data and database, without a scene or window. Each
 * test writes the state it needs through the save sections, calls a rule, and compares the result
 * or what the rule left in the save data. The rolls are passed in as arguments, so chance plays no
 * part and the expected values are exact. Resetting the save data on both sides keeps the tests
 * apart.
 */
#include <gtest/gtest.h>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/picnic/CPicnicRules.h"

namespace {

using PicnicRules::TreasureUnit;

class PicnicRulesTest : public ::testing::Test {
protected:
    void SetUp() override { Savedata()->initialize(); }
    void TearDown() override { Savedata()->initialize(); }
    static CCharacterData partner(unsigned id) { return DatabaseCharacter()->getDataWithID(id); }
    // Fans and outings enough for the next friendship rank of this character.
    static void earnNextRank(unsigned id) {
        const unsigned rank = SaveCharacter()->getFriendshipRank(id);
        // The fan requirement is met on town number 1 of the character's own shop category; the
        // thresholds are those for the rank held now, so the rank has to be set before this helper
        // runs.
        const CTownData home = DatabaseTown()->getDataWithCategoryNo(partner(id).getShopID(), 1);
        SaveTown()->setFanRank(home.getID(), DatabaseGameParameter()->getTownRankToNextFriendshipRank(rank));
        // Overwrites the count instead of adding to it. A test that compares counts must read its
        // starting value after this call.
        SaveCharacter()->setPicnicCount(id, DatabaseGameParameter()->getPicnicCountToNextFriendshipRank(rank));
    }
};

TEST_F(PicnicRulesTest, TreasureIsEggsOnceInTenElseAShareOfTheChefsNextLevelInTens) {
    struct Case {
        unsigned level;
        float kindRoll, shareRoll;
        TreasureUnit::Kind kind;
        unsigned amount;
    };
    // Level 1 needs 100: a half is 50, a third 33 -> 30. At the top nothing is needed: 100.
    const Case cases[] = {
        {1, 0.05f, 0.0f, TreasureUnit::Eggs, 3},      {1, 0.5f, 0.1f, TreasureUnit::SkillExp, 50},
        {1, 0.5f, 0.3f, TreasureUnit::SkillExp, 30},  {50, 0.5f, 0.1f, TreasureUnit::SkillExp, 100},
        {10, 0.1f, 0.9f, TreasureUnit::SkillExp, 70},  // 235 / 3 = 78
    };
    // In the last case the kind roll of 0.1 sits on the border and no longer gives eggs, and 78 is
    // cut down to 70, not rounded to 80. Share roll 0.1 takes the half, 0.3 and 0.9 the third.
    for (const Case& c : cases) {
        SaveChef()->setLevel(ShopCategoryBread, c.level);
        const TreasureUnit treasure = PicnicRules::treasure(ShopCategoryBread, c.kindRoll, c.shareRoll);
        EXPECT_EQ(treasure.kind, c.kind) << c.level << " " << c.kindRoll;
        EXPECT_EQ(treasure.amount, c.amount) << c.level << " " << c.kindRoll << " " << c.shareRoll;
    }
}

TEST_F(PicnicRulesTest, TheHintIsTheFirstVisibleBaseWhoseHintForThisPartnerIsClosed) {
    const CCharacterData main = partner(1);
    const CCharacterData sub = partner(7);
    ASSERT_TRUE(main.isMain());
    ASSERT_FALSE(sub.isMain());
    const auto bases = DatabaseTown()->getDataWithCategory(main.getShopID());
    ASSERT_GE(bases.size(), 2u);
    EXPECT_EQ(PicnicRules::hintTown(main), 0u);  // nothing of the category is known yet

    // A fan rank of 1 is enough to make these two bases visible, which gives the rule two
    // candidates to choose between in list order.
    for (unsigned index : {0u, 1u}) SaveTown()->setFanRank(bases[index].getID(), 1);
    ASSERT_TRUE(Savedata()->isTownVisible(bases[1].getID()));
    EXPECT_EQ(PicnicRules::hintTown(main), bases[0].getID());
    // With the first base's hint open, the search has to move on to the second.
    SaveTown()->setHintOpenFlagMain(bases[0].getID(), true);
    EXPECT_EQ(PicnicRules::hintTown(main), bases[1].getID());
    // The partner's hints are the other flag.
    EXPECT_EQ(PicnicRules::hintTown(sub), bases[0].getID());
    // The flag is set on the whole category, visible or not, so no candidate remains and the
    // answer falls back to 0, the value for no hint.
    for (const CTownData& town : bases) SaveTown()->setHintOpenFlagMain(town.getID(), true);
    EXPECT_EQ(PicnicRules::hintTown(main), 0u);
}

TEST_F(PicnicRulesTest, ClosingTalkByFriendshipBand) {
    const struct {
        unsigned rank, roll, talk;
    } cases[] = {{0, 0, 3421}, {2, 1, 3422}, {3, 0, 3423}, {4, 1, 3424}, {5, 0, 3425}, {6, 1, 3426}};
    // Ranks 0 to 2, 3 to 4 and 5 to 6 form three bands of two talks each, and the roll picks
    // within the band: rank 4 with roll 1 gives 3421 + 2 + 1 = 3424.
    for (const auto& c : cases) {
        SaveCharacter()->setFriendshipRank(2, c.rank);
        EXPECT_EQ(PicnicRules::closingTalk(partner(2), c.roll), c.talk) << c.rank;
    }
}

TEST_F(PicnicRulesTest, EveryOutingCountsAndTakesItsHourAndRaisesFriendshipOnlyWhenDue) {
    const unsigned id = 1;
    // Two outings and 5 spare seconds: the first finish() leaves 3600 + 5 and the second leaves 5,
    // which shows that time is subtracted and not reset.
    SaveTime()->setPicnicTime(2 * PicnicRules::kOutingSeconds + 5);
    SaveCharacter()->setFriendshipRank(id, 1);
    const unsigned rank = SaveCharacter()->getFriendshipRank(id);
    ASSERT_NE(Savedata()->getFriendshipState(id), PicnicRules::kRankUpDue);
    // An empty result means that friendship did not rise. The count and the time still have to
    // change.
    EXPECT_FALSE(PicnicRules::finish(partner(id)).has_value());
    EXPECT_EQ(SaveCharacter()->getFriendshipRank(id), rank);
    EXPECT_EQ(SaveCharacter()->getPicnicCount(id), 1u);
    EXPECT_EQ(SaveTime()->getPicnicTime(), PicnicRules::kOutingSeconds + 5);

    earnNextRank(id);
    ASSERT_EQ(Savedata()->getFriendshipState(id), PicnicRules::kRankUpDue);
    const unsigned count = SaveCharacter()->getPicnicCount(id);
    const auto rise = PicnicRules::finish(partner(id));
    ASSERT_TRUE(rise.has_value());
    EXPECT_EQ(SaveCharacter()->getFriendshipRank(id), rank + 1);
    EXPECT_GT(rise->after, rise->before);
    // The rise carries food levels, not friendship ranks: its end value equals the shop's highest
    // food level as the save data reports it after finish().
    EXPECT_EQ(rise->after, Savedata()->getMaxFoodLevel(partner(id).getShopID()));
    EXPECT_EQ(SaveCharacter()->getPicnicCount(id), count + 1);
    EXPECT_EQ(SaveTime()->getPicnicTime(), 5u);
}

}  // namespace
