/*
 * Checks which saved states clear which achievements, using the real achievement table and a fresh
 * save for each test. A test writes progress into the save sections and then either asks about one
 * achievement or runs a check that marks, announces and reports the newly cleared ones.
 * Announcements are caught by a banner hook and reports by a recording host, so both can be
 * compared by content and order.
 */
#include "Classes/common/CAchievementManager.h"

#include <gtest/gtest.h>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/savedata/SavedataFixture.h"
#include "Classes/utility/CPlatformHost.h"

namespace {

// Joins the four parts of an event with slashes, so that a whole report can be compared as one
// string.
struct AnalyticsHost : CPlatformHost {
    std::vector<std::string> events;
    void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                     int value) override {
        events.push_back(category + "/" + action + "/" + label + "/" + std::to_string(value));
    }
};

class AchievementTest : public SavedataFixture {
protected:
    // The save is initialized first, so every test starts with nothing reached. The hook replaces
    // the banner on screen with a note of the achievement's ID.
    void SetUp() override {
        SavedataFixture::SetUp();
        Savedata()->initialize();
        SetPlatformHost(&host);
        CAchievementManager::setBannerHook([this](const CAchievementData& a) { banners.push_back(a.getID()); });
    }
    // The hook captures this fixture and the host is a member of it, so both are taken out before
    // the test object goes away.
    void TearDown() override {
        CAchievementManager::setBannerHook(nullptr);
        SetPlatformHost(nullptr);
        SavedataFixture::TearDown();
    }
    // Finds the row whose two values both match exactly. If there is none it records a failure and
    // returns an empty record, so the test goes on and is still reported as failed.
    static CAchievementData withCondition(CAchievementData::Type type, std::uint64_t v1, std::uint64_t v2 = 0) {
        for (const auto& a : DatabaseAchievement()->getDataWithType(type)) {
            if (a.getValue1() == v1 && a.getValue2() == v2) return a;
        }
        ADD_FAILURE() << "no achievement of type " << type << " with " << v1;
        return {};
    }

    AnalyticsHost host;
    // IDs in the order in which they were announced.
    std::vector<unsigned> banners;
};

TEST_F(AchievementTest, OneCheckClearsEveryReachedAchievementInTableOrderOnce) {
    SaveShop()->setTotalSales(3000000);
    // The play day is sent as the event's value, the 12 at the end of the report below.
    SaveTime()->setPlayDay(12);
    CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeTotalSales);
    // Sales of 3000000 reach two rows at once but not 59, and a single check has to clear both.
    EXPECT_EQ(banners, (std::vector<unsigned>{57, 58}));
    EXPECT_TRUE(SaveAchievement()->getCleared(57));
    EXPECT_FALSE(SaveAchievement()->getCleared(59));
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[0], "称号/獲得/" + DatabaseAchievement()->getDataWithID(57).getTitle() + "/12");

    // The sales still meet both conditions, so only the saved cleared marks keep them from being
    // announced again.
    CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeTotalSales);
    EXPECT_EQ(banners.size(), 2u) << "a cleared achievement is never announced again";
    EXPECT_EQ(host.events.size(), 2u);
}

TEST_F(AchievementTest, TalkCompletionOfZeroNeedsEveryTalkPlayedOrRemembered) {
    const auto every = withCondition(CAchievementData::TypeTalkComplete, 0);
    const auto talks = DatabaseTalk()->getAllData();
    ASSERT_GT(talks.size(), 1u);
    // Leaves out the last talk. Even positions are marked as remembered and odd ones as played, so
    // either mark has to count for the check to pass.
    for (std::size_t i = 0; i + 1 < talks.size(); ++i) {
        if (i % 2) {
            SaveTalk()->setPlayed(talks[i].getID(), true);
        } else {
            SaveTalk()->setMemorial(talks[i].getID(), true);
        }
    }
    // One missing talk is enough to fail; the next line supplies it.
    EXPECT_FALSE(CAchievementManager::checkAchievementClear(every));
    SaveTalk()->setMemorial(talks.back().getID(), true);
    EXPECT_TRUE(CAchievementManager::checkAchievementClear(every));
}

TEST_F(AchievementTest, LastAchievementNeedsEveryOpenOneAndOnlyTheFullCheckFindsIt) {
    // Writing the marks directly runs no check, so no banner has been announced yet.
    for (const auto& a : DatabaseAchievement()->getOpenData()) SaveAchievement()->setCleared(a.getID(), true);
    const auto last = DatabaseAchievement()->getDataWithType(CAchievementData::TypeAchievementComplete).at(0);
    EXPECT_FALSE(SaveAchievement()->getCleared(last.getID()));
    // A check for one type must not look at the completion row, even though its condition is now
    // met.
    CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeTotalSales);
    EXPECT_TRUE(banners.empty());
    CAchievementManager::checkAchievementAll();
    // Searches the list instead of comparing it whole, because the full check may announce other
    // rows too.
    EXPECT_NE(std::find(banners.begin(), banners.end(), last.getID()), banners.end());
}

// One row per condition: the state that reaches it, checked against the row of the real table.
TEST_F(AchievementTest, ConditionsHoldExactlyWhenTheirStateIsReached) {
    // Each reach function receives the two values of the row under test, so the cases follow the
    // table if its numbers change.
    struct Case {
        CAchievementData::Type type;
        std::function<void(std::uint64_t v1, std::uint64_t v2)> reach;
    };
    const std::vector<Case> cases = {
        {CAchievementData::TypeStory, [](auto v1, auto) { SaveStory()->setPlayed(unsigned(v1), true); }},
        {CAchievementData::TypeSkillLevel, [](auto v1, auto v2) { SaveChef()->setLevel(unsigned(v1), unsigned(v2)); }},
        {CAchievementData::TypeTotalSales, [](auto v1, auto) { SaveShop()->setTotalSales(unsigned(v1)); }},
        {CAchievementData::TypeBattleVisitors,
         [](auto v1, auto) { SaveLog()->setBattleCallVisitorCountMax(unsigned(v1)); }},
        {CAchievementData::TypeTalk, [](auto v1, auto) { SaveTalk()->setPlayed(unsigned(v1), true); }},
        {CAchievementData::TypeHardModeClear, [](auto, auto) { SaveLog()->setHardClearCount(1); }},
        {CAchievementData::TypeEventComplete,
         [](auto, auto) {
             // The event counts as complete with stories 40 to 46 all played, seven in all.
             for (unsigned story = 40; story <= 46; ++story) SaveStory()->setPlayed(story, true);
         }},
        {CAchievementData::TypeBattleWins,
         [](auto v1, auto) { SaveTown()->setFanRank(SaveTown()->getUnitIDs().front(), unsigned(v1)); }},
        {CAchievementData::TypePicnicCount,
         [](auto v1, auto) {
             SaveCharacter()->setPicnicCount(DatabaseCharacter()->getUsableData().front().getID(), unsigned(v1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Wipes what the case before it reached, so that a row cannot pass on someone else's
        // progress.
        Savedata()->initialize();
        const auto rows = DatabaseAchievement()->getDataWithType(c.type);
        ASSERT_FALSE(rows.empty());
        const auto& row = rows.front();
        // Must fail before and hold after, which shows that the state set in between is what
        // decides.
        EXPECT_FALSE(CAchievementManager::checkAchievementClear(row));
        c.reach(row.getValue1(), row.getValue2());
        EXPECT_TRUE(CAchievementManager::checkAchievementClear(row));
    }
}

TEST_F(AchievementTest, DecorationSetCountsOnlyWhenEveryMemberIsPlaced) {
    // Taken while the town is still empty, to show that an empty town is not mistaken for a full
    // set.
    const auto row = DatabaseAchievement()->getDataWithType(CAchievementData::TypeEquipmentSet).at(0);
    EXPECT_FALSE(CAchievementManager::checkAchievementClear(row)) << "an empty town completes no set";
    const auto set = DatabaseEquipmentSet()->getDataWithID(CAchievementManager::kFirstCountedSet);
    ASSERT_FALSE(set.getEquipmentIDs().empty());
    // Each member needs a slot of its own, and the test places no more than six.
    ASSERT_LE(set.getEquipmentIDs().size(), 6u);
    unsigned slot = 1;
    // Slots are numbered from 1.
    for (const unsigned member : set.getEquipmentIDs()) SaveTown()->setEquipment(slot++, member);
    EXPECT_TRUE(CAchievementManager::checkAchievementClear(row));
}

TEST_F(AchievementTest, UnknownTypeNeverClears) {
    // A default record has a type with no condition behind it, and the answer has to be no rather
    // than yes.
    EXPECT_FALSE(CAchievementManager::checkAchievementClear(CAchievementData()));
}

}  // namespace
