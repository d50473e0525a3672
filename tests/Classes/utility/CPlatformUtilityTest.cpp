/*
 * Checks what the platform calls pass on to the installed host, what they answer when there is
 * none, and how text is cut by characters. The host is a global pointer, which the fixture sets
 * before each test and clears afterwards.
 */
#include "Classes/utility/CPlatformUtility.h"

#include <gtest/gtest.h>

#include "Classes/utility/CPlatformHost.h"

namespace {

// Turns the calls it receives into lines of text in one list, so a test can compare content and
// order together.
struct RecordingHost : CPlatformHost {
    std::vector<std::string> calls;
    bool ranking = true;
    void reportScreen(const std::string& name) override { calls.push_back("screen " + name); }
    void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                     int value) override {
        calls.push_back("event " + category + "," + action + "," + label + "," + std::to_string(value));
    }
    void openUrl(const std::string& url) override { calls.push_back("open " + url); }
    void setNotification(const std::string& message, int delay, const std::string& text, int id) override {
        calls.push_back("notify " + std::to_string(id) + " " + message + " " + std::to_string(delay));
    }
    void removeNotification(int id) override { calls.push_back("remove " + std::to_string(id)); }
    bool isRankingAvailable() override { return ranking; }
};

class PlatformUtilityTest : public ::testing::Test {
protected:
    void SetUp() override { SetPlatformHost(&host); }
    // The host is a member of the fixture, so the global pointer must be cleared before it is
    // destroyed.
    void TearDown() override { SetPlatformHost(nullptr); }
    RecordingHost host;
};

TEST_F(PlatformUtilityTest, CallsReachTheHostAsTheGameMeansThem) {
    CAnalyticsUtility::reportEvent("時間巻き戻し");
    CAnalyticsUtility::setUserID("A12");
    CPlatformUtility::setNotification("売り切れ", 60, "", 1, 4);
    CPlatformUtility::openUrl("");
    // The one-argument event gets the category 共通, an empty label and 0. The user ID arrives as a
    // screen name. An old notification with id 4 is removed before the new one is set, and the
    // empty URL never reaches the host.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"event 共通,時間巻き戻し,,0", "screen A12", "remove 4",
                                                    "notify 4 売り切れ 60"}));
    EXPECT_TRUE(CRankingManager::isAvailable());
}

TEST_F(PlatformUtilityTest, HostWithoutTheServicesAnswersEmpty) {
    SetPlatformHost(nullptr);
    EXPECT_FALSE(CRankingManager::isAvailable());
    EXPECT_EQ(CPlatformUtility::createUUID(), "");
    EXPECT_EQ(CPlatformUtility::getAppVersion(), "");
    CPlatformUtility::openReviewPage();  // no store page is set: nothing opens
}

TEST_F(PlatformUtilityTest, SubTextCountsCharactersNotBytes) {
    // Four characters are taken although they fill 13 bytes: three for each kana and four for the
    // emoji.
    EXPECT_EQ(CPlatformUtility::getSubUTFText("ランチ🍞パン", 0, 4), "ランチ🍞");
    EXPECT_EQ(CPlatformUtility::getSubUTFText("ab", 0, 10), "ab");
    // A start past the end gives an empty text, while a count past the end is cut to what is
    // there.
    EXPECT_EQ(CPlatformUtility::getSubUTFText("ab", 5, 1), "");
    EXPECT_EQ(CPlatformUtility::getUTFTextLength("ランチ🍞"), 4u);
}

}  // namespace
