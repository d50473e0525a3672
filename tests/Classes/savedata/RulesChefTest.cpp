/*
 * Checks the chef rules: skill experience and use, jobs that run while time passes, friendship
 * ranks with the dish levels they open, character selection and the unlocking of talks. Each test
 * prepares the sections behind the rules object, triggers a rule and reads the result back from
 * the rules or the sections, because one rule often changes several of them.
 */
#include "RulesFixture.h"

namespace {

class RulesChefTest : public RulesFixture {};

// One award of experience to a chef who starts the given level with none, and the level, remainder
// and answer expected from it.
struct ExpCase {
    unsigned level;
    unsigned exp;
    unsigned levelAfter;
    unsigned expAfter;
    unsigned gained;
};

TEST_F(RulesChefTest, SkillExperienceRaisesLevels) {
    // Level 1 takes 100 and level 2 takes 115, so 215 reaches level 3 with nothing left. At level
    // 50 the surplus is dropped, and the answer is 1 although the level no longer moves.
    const ExpCase cases[] = {
        {1, 100, 2, 0, 1},   {1, 99, 1, 99, 0},    {1, 215, 3, 0, 2},
        {49, 820, 50, 0, 1}, {49, 5000, 50, 0, 1}, {50, 1, 50, 0, 1},
    };
    for (const ExpCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " + " + std::to_string(c.exp));
        rules->getChef()->setLevel(1, c.level);
        // The case before may have left a remainder, such as 99, that would count towards this
        // one.
        rules->getChef()->setExp(1, 0);
        EXPECT_EQ(rules->onGetExp(1, c.exp), c.gained);
        EXPECT_EQ(rules->getChef()->getLevel(1), c.levelAfter);
        EXPECT_EQ(rules->getChef()->getExp(1), c.expAfter);
    }
}

TEST_F(RulesChefTest, SkillServesLevelPlusFourteenVisitors) {
    rules->getChef()->setLevel(2, 10);
    rules->getChef()->setSkillPoint(2, 5000);
    EXPECT_EQ(rules->getSkillPointRate(2), 1.0f);
    rules->onStartSkill(2);
    EXPECT_EQ(rules->getChef()->getSkillPoint(2), 0u);
    unsigned served = 0;
    // The bound of 100 ends the loop if the effect never runs out. Level 10 should serve 10 + 14 =
    // 24.
    while (rules->getChef()->isSkillEffecting(2) && served < 100) {
        rules->onEffectSkill(2);
        ++served;
    }
    EXPECT_EQ(served, 24u);
    EXPECT_TRUE(rules->getChef()->isSkillExpWaiting(2));
    EXPECT_EQ(rules->getSkillEggCost(2), 0u);
    rules->getLog()->addSpecialSkillCount(1);
    EXPECT_EQ(rules->getSkillEggCost(2), 8u);
}

TEST_F(RulesChefTest, JobsRunOutDuringAnAbsenceAndCountOnlyTheirTime) {
    passTime(0);
    const CJobData job = DatabaseJob()->getDataWithID(1);
    rules->onJobSelected(1, job.getID());
    EXPECT_EQ(rules->getChef()->getJobTime(1), job.getTime());
    EXPECT_EQ(rules->getJobBonusVisitor(), job.getEffect());
    // The absence outlasts the job by 50000, yet only the job's own time is added to its use time.
    passTime(job.getTime() + 50000);
    EXPECT_EQ(rules->getChef()->getCurrentJob(1), 0u);
    EXPECT_EQ(rules->getChef()->getJobCount(1), 1u);
    EXPECT_EQ(rules->getJob()->getUseTime(job.getID()), job.getTime());
    EXPECT_EQ(reports.achievementChecks, std::vector<unsigned>{12});
    EXPECT_EQ(rules->getJobBonusVisitor(), 0u);

    rules->getShop()->setChef(1);
    // Selecting job 0 puts the chef in the shop, so chef 3 takes the place of chef 1.
    rules->onJobSelected(3, 0);
    EXPECT_EQ(rules->getShop()->getChef(), 3u);
}

TEST_F(RulesChefTest, FriendshipRanksOpenDishLevels) {
    const CCharacterData main = DatabaseCharacter()->getDataWithCategory(ShopCategoryBread, true);
    const CCharacterData partner = DatabaseCharacter()->getDataWithCategory(ShopCategoryBread, false);
    EXPECT_EQ(rules->getMaxFoodLevel(ShopCategoryBread), 3u);
    rules->getCharacter()->setFriendshipRank(main.getID(), 6);
    rules->getCharacter()->setFriendshipRank(partner.getID(), 6);
    // Without a key story for the partner, the step from 15 to 30 below could not be tested.
    ASSERT_NE(partner.getKeyStory(), 0u);
    EXPECT_FALSE(rules->isChefPartnerEnabled(main.getID()));
    // The partner's rank adds nothing while the key story is unplayed; playing it lifts the limit
    // from 15 to 30.
    EXPECT_EQ(rules->getMaxFoodLevel(ShopCategoryBread), 15u);
    rules->getStory()->setPlayed(partner.getKeyStory(), true);
    EXPECT_TRUE(rules->isChefPartnerEnabled(main.getID()));
    EXPECT_EQ(rules->getMaxFoodLevel(ShopCategoryBread), 30u);
    EXPECT_EQ(rules->getFriendshipState(main.getID()), 4u);
}

TEST_F(RulesChefTest, CharacterArrowsSkipLockedCharacters) {
    const auto chefs = DatabaseCharacter()->getUsableData();
    const auto count = static_cast<unsigned>(chefs.size());
    // With six characters or fewer, going back from 1 would reach 6 even if locked ones were not
    // skipped.
    ASSERT_GT(count, 6u);
    EXPECT_EQ(rules->getPreviousCharacterID(1), 6u);  // partners are still locked
    EXPECT_EQ(rules->getNextCharacterID(6), 1u);
    EXPECT_EQ(rules->getNextCharacterID(1), 2u);
}

TEST_F(RulesChefTest, TalksUnlockWhenTheirFriendshipRankIsReached) {
    for (const CTalkData& talk : DatabaseTalk()->getAllData()) {
        // Looks for a talk that depends on friendship rank alone, since any other condition could
        // keep it locked. Rank 0 is left out because the test needs a rank one below.
        if (talk.getFriendshipRank() == 0 || !talk.getRequiredTalkIDs().empty() || talk.getJobID() != 0 ||
            talk.getEquipmentSetID() != 0 || !talk.getRequiredCharacterIDs().empty() ||
            !rules->isCharacterUnlocked(talk.getCharacter())) {
            continue;
        }
        rules->getCharacter()->setFriendshipRank(talk.getCharacter(), talk.getFriendshipRank() - 1);
        rules->updateTalk(CTalkData::SituationEnterHome);
        EXPECT_FALSE(rules->getTalk()->getEnabled(talk.getID()));
        rules->getCharacter()->setFriendshipRank(talk.getCharacter(), talk.getFriendshipRank());
        EXPECT_TRUE(rules->updateTalk(talk.getCharacter(), CTalkData::SituationEnterHome));
        EXPECT_TRUE(rules->getTalk()->getEnabled(talk.getID()));
        EXPECT_TRUE(rules->isTalkPlayable());
        // One suitable talk is enough; the skip below is reached only if there is none.
        return;
    }
    GTEST_SKIP() << "no talk gated by friendship alone";
}

}  // namespace
