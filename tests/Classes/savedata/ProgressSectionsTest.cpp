/*
 * Checks the rules of the sections that track progress: job mastery, the badges for new jobs and
 * equipment, the time-limited mission, dish sets and the state of a new game. The tests change
 * sections through the rules object of the fixture and then ask either the section or the rules
 * for the derived answer. Badge answers are cached, so a test that changes their inputs has to
 * drop the cache before it asks again.
 */
#include "RulesFixture.h"

namespace {

class ProgressSectionsTest : public RulesFixture {};

TEST_F(ProgressSectionsTest, MasteryIsTenMinutesAStepUpToAHundred) {
    CSavedataJob* jobs = rules->getJob();
    // Mastery is the use time divided by 600, rounded down and capped: 599 gives 0, 600 gives 1,
    // and 900000 would give 1500 but stays at 100.
    const std::pair<unsigned, unsigned> cases[] = {{599, 0}, {600, 1}, {60000, 100}, {900000, 100}};
    for (auto [seconds, mastery] : cases) {
        jobs->setUseTime(1, seconds);
        EXPECT_EQ(jobs->getMastery(1), mastery) << seconds;
    }
    const auto count = static_cast<unsigned>(jobs->getUnitIDs().size());
    // Only job 1 has been used and it ends at 100, so the average over all jobs is 100 divided by
    // their number, rounded down.
    EXPECT_EQ(jobs->getAverageMastery(), 100 / count);
}

TEST_F(ProgressSectionsTest, BadgeAnswersAreCachedUntilDropped) {
    CSavedataJob* jobs = rules->getJob();
    // This first question fills the cache, which is why raising every fan rank below does not
    // alter the answer yet.
    const bool first = rules->hasNewJob();
    for (const CTownData& town : DatabaseTown()->getAllData()) rules->getTown()->setFanRank(town.getID(), 9);
    EXPECT_EQ(rules->hasNewJob(), first);
    jobs->resetNewCache();
    EXPECT_TRUE(rules->hasNewJob());

    EXPECT_FALSE(jobs->hasSale());
    jobs->setSaleTime(1, 100);
    EXPECT_TRUE(jobs->hasSale());
}

TEST_F(ProgressSectionsTest, GoldenEggDecorationsWaitForEveryPartner) {
    CSavedataEquipment* decorations = rules->getEquipment();
    for (unsigned id : decorations->getUnitIDs()) {
        // With the ordinary decorations no longer new, only the special ones can still light the
        // badge.
        if (!DatabaseEquipment()->getDataWithID(id).isSpecial()) decorations->setNew(id, false);
    }
    for (const CTownData& town : DatabaseTown()->getAllData()) rules->getTown()->setFanRank(town.getID(), 9);
    EXPECT_FALSE(rules->hasNewEquipment());
    for (unsigned chef = 1; chef <= 6; ++chef) {
        // The partner of chef 1 is character 7 and that of chef 6 is character 12. The badge needs
        // the key stories of all six.
        rules->getStory()->setPlayed(DatabaseCharacter()->getDataWithID(chef + 6).getKeyStory(), true);
    }
    // The question asked before the stories were played may have left its false answer in the
    // cache.
    decorations->resetNewCache();
    EXPECT_TRUE(rules->hasNewEquipment());
}

TEST_F(ProgressSectionsTest, TimeLimitedMissionStatesAndText) {
    CSavedataPrinceMission* missions = rules->getPrinceMission();
    EXPECT_FALSE(missions->getFailed());
    EXPECT_TRUE(missions->isNew(false));
    EXPECT_FALSE(missions->isNew(true));
    CSavedataPrinceMission::Unit unit;
    unit.type = CSavedataPrinceMission::TargetVisitor;
    // The first value picks the kind of visitor named in the text, the second is the number of
    // dishes to sell.
    unit.value1 = 3;
    unit.value2 = 20;
    EXPECT_EQ(CSavedataPrinceMission::getText(unit), "<c>大人男性<c>のお客さんに\n料理を<c>20コ<c>販売する");
    unit.type = CSavedataPrinceMission::None;
    EXPECT_EQ(CSavedataPrinceMission::getText(unit), "");
}

TEST_F(ProgressSectionsTest, DishSetsPackToTheFront) {
    CSavedataMySet* sets = rules->getMySet();
    EXPECT_EQ(sets->getFreeUnit().id, 1u);
    EXPECT_EQ(sets->getName(4), "MySet");
    for (unsigned id : {1u, 3u, 7u}) {
        // Set 7 gets a second dish so that its contents can be recognised after it has moved.
        sets->setFoods(id, {101, id == 7 ? 202u : 0u});
        sets->setName(id, "set " + std::to_string(id));
    }
    sets->reorderUnits();
    const auto valid = sets->getValidUnits();
    ASSERT_EQ(valid.size(), 3u);
    EXPECT_EQ(valid[0].name, "set 1");
    EXPECT_EQ(valid[1].name, "set 3");
    // Sets 1, 3 and 7 close up to ids 1, 2 and 3 in their old order, names and dishes moving
    // along. The dish list is filled up with zeros to six places.
    EXPECT_EQ(valid[2].id, 3u);
    EXPECT_EQ(valid[2].foods, (std::vector<unsigned>{101, 202, 0, 0, 0, 0}));
    EXPECT_EQ(sets->getFreeUnit().id, 4u);
    for (unsigned id = 1; id <= 10; ++id) sets->setFoods(id, {101});
    // Id 0 means that no set is free, here because all ten hold a dish.
    EXPECT_EQ(sets->getFreeUnit().id, 0u);
}

TEST_F(ProgressSectionsTest, FreshSectionsOfTheMasterData) {
    EXPECT_EQ(rules->getChef()->getUnitIDs().size(), 6u);
    EXPECT_EQ(rules->getCharacter()->getUnitIDs().size(), DatabaseCharacter()->getNumData());
    EXPECT_EQ(rules->getFood()->getUnitIDs().size(), DatabaseFood()->getNumData());
    EXPECT_EQ(rules->getFood()->getVisibleCount(), 0u);
    EXPECT_TRUE(rules->getShop()->isSoldOut());
    EXPECT_TRUE(rules->getShop()->isDailyMissionNormCleared());
    EXPECT_FALSE(rules->getShop()->isMissionReady());
    for (unsigned chef = 1; chef <= 6; ++chef) EXPECT_EQ(rules->getChef()->getPresentTime(chef), 86400u);
    EXPECT_FALSE(rules->getTalk()->hasPlayable());
    EXPECT_EQ(rules->getAchievement()->getClearedUnitCount(), 0u);
    EXPECT_EQ(rules->getMission()->getUnClearedUnits().size(), DatabaseMission()->getNumData());
}

}  // namespace
