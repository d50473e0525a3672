/*
 * Checks the limits that the user, config and time sections put on their values, and which values
 * reach the stored data. Each test works on sections of its own; the time test also saves and
 * loads through the temporary folder of the fixture.
 */
#include <cmath>
#include <limits>

#include "Classes/savedata/CSavedataTime.h"
#include "Classes/savedata/CSavedataUser.h"
#include "SavedataFixture.h"

namespace {

CSavedataCatalog catalogWithTowns() {
    CSavedataCatalog catalog;
    catalog.towns = {1, 2, 3, 8};
    return catalog;
}

class SectionUserConfigTest : public SavedataFixture {};

TEST_F(SectionUserConfigTest, SettersClampAddsSaturateAndSubsStopAtZero) {
    CSavedataUser user(catalogWithTowns());
    EXPECT_EQ(user.getMoney(), 5000u);
    EXPECT_FALSE(user.isChanged());
    user.setMoney(100000000);
    EXPECT_EQ(user.getMoney(), 99999999u);
    EXPECT_TRUE(user.isChanged());
    user.setMoney(5000);
    // In 32 bits 5000 + 4294967295 wraps to 4999, so a limit applied to the plain sum would miss
    // the overflow.
    user.addMoney(4294967295u);
    EXPECT_EQ(user.getMoney(), 99999999u);
    user.setEgg(99998);
    user.addEgg(5);
    EXPECT_EQ(user.getEgg(), 99999u);
    user.setFoodExpRate(3);
    EXPECT_EQ(user.getFoodExpRate(), 2u);
    user.setTutorialRank(100);
    EXPECT_EQ(user.getTutorialRank(), 99u);
    user.setHappy(1000000);
    EXPECT_EQ(user.getHappy(), 999999u);
    user.setMoney(200);
    user.subMoney(300);
    EXPECT_EQ(user.getMoney(), 0u);
}

TEST_F(SectionUserConfigTest, TutorialBitsAreNumberedFromOne) {
    CSavedataUser user(catalogWithTowns());
    // Tutorial n is stored under trl_(n - 1), so 15 goes to trl_14. The numbers 0 and 54 are
    // outside the range and have to be ignored; otherwise 54 would leave a trl_53 entry.
    user.setTutorialFinished(15, true);
    EXPECT_TRUE(user.getTutorialFinished(15));
    EXPECT_FALSE(user.getTutorialFinished(14));
    user.setTutorialFinished(0, true);
    user.setTutorialFinished(54, true);
    EXPECT_FALSE(user.getTutorialFinished(0));
    EXPECT_FALSE(user.getTutorialFinished(54));

    picojson::object stored;
    user._doSave(&stored);
    ASSERT_TRUE(stored.count("trl_14"));
    EXPECT_TRUE(stored["trl_14"].get<bool>());
    EXPECT_FALSE(stored.count("trl_53"));
}

TEST_F(SectionUserConfigTest, FloatSettersIgnoreValuesThatAreNotFinite) {
    CSavedataConfig config;
    config.setBgmVolume(1.5f);
    EXPECT_EQ(config.getBgmVolume(), 1.0f);
    config.subSeVolume(1.0f);
    EXPECT_EQ(config.getSeVolume(), 0.0f);
    config.setMapPositionRateY(0.25f);
    // NaN fails every ordered comparison, so a clamp may let it through, while an infinity would
    // be clamped to a limit. Both have to leave the 0.25 in place.
    config.setMapPositionRateY(std::nanf(""));
    config.setMapPositionRateY(std::numeric_limits<float>::infinity());
    config.setMapPositionRateY(-std::numeric_limits<float>::infinity());
    EXPECT_EQ(config.getMapPositionRateY(), 0.25f);
    config.setEndingPartner(100);
    EXPECT_EQ(config.getEndingPartner(), 99u);
    // JSON has no number for NaN or infinity, so one that got in would have no valid stored form.
    EXPECT_TRUE(config.doSave(true));
}

TEST_F(SectionUserConfigTest, TimeClampsAndForgetsScoreSendTime) {
    CSavedataCatalog catalog;
    catalog.createdSecond = 1700000000;
    catalog.createdDay = 45000;
    // A new section takes its start day and last update time from the catalog.
    CSavedataTime time(catalog);
    EXPECT_EQ(time.getStartDay(), 45000u);
    EXPECT_EQ(time.getLastUpdateTime(), 1700000000u);
    EXPECT_EQ(time.getPicnicTime(), 10800u);
    time.setPicnicTime(20000);
    time.setBattlePenaltyTime(50000);
    time.setVideoAdTime(90000);
    EXPECT_EQ(time.getPicnicTime(), 10800u);
    EXPECT_EQ(time.getBattlePenaltyTime(), 43200u);
    EXPECT_EQ(time.getVideoAdTime(), 86400u);
    time.setScoreSendTime(100);
    ASSERT_TRUE(time.doSave(false));

    // A second object on the same folder plays the restart: the score send time of 100 is gone,
    // while the video ad time comes back with its clamped value.
    CSavedataTime restarted(catalog);
    ASSERT_TRUE(restarted.doLoad());
    EXPECT_EQ(restarted.getScoreSendTime(), 0u);
    EXPECT_EQ(restarted.getVideoAdTime(), 86400u);
}

}  // namespace
