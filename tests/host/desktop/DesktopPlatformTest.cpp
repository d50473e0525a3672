/*
 * Tests the desktop side of the game: links, mail, notifications, scores, sharing, the back key
 * and the video card. The fixture swaps program launch, clock, clipboard and player name for its
 * own members, so most tests read what the platform asked for instead of its effect on the
 * desktop. Sheets and the video card are looked up on the running scene, which is why those tests
 * call runScene first. Scores go through a folder that is private to the process and removed after
 * each test.
 */
#include "host/desktop/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "Classes/common/CVideoAdManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"
#include "host/desktop/Launcher.h"

namespace host {
namespace {

using Arguments = std::vector<std::string>;

// The text is encoded byte by byte as UTF-8, three bytes for each of the two characters here. A
// raw & or = would be read as part of the link's own syntax, and a space becomes %20, not a plus
// sign.
TEST(LauncherTest, MailLinkIsPercentEncoded) {
    EXPECT_EQ(mailtoLink("help@example.invalid", "件名 & more", "a=b\nc"),
              "mailto:help@example.invalid?subject=%E4%BB%B6%E5%90%8D%20%26%20more&body=a%3Db%0Ac");
}

// Shell syntax in an argument arrives as plain text: the program gets it as one argument.
TEST(LauncherTest, ArgumentsReachTheProgramWhole) {
    const auto folder = std::filesystem::temp_directory_path() / ("launch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A shell would split this name at the space, end the command at the semicolon and run what
    // follows.
    const auto odd = (folder / "a b;touch gone $(id)").string();
    ASSERT_TRUE(launchDetached({"touch", odd}));
    // launchDetached may return before the program has done its work, so the file is polled for,
    // with five seconds as the limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(odd) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(std::filesystem::exists(odd));
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
    engine::testing::removeSaveFolder(folder);
}

class DesktopPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        folder = std::filesystem::temp_directory_path() / ("desktop-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // The path has to be set before the platform is made, so that its files land in the test's
        // folder and not in the player's.
        engine::FileUtils::instance().setWritablePath(folder.string());
        CVideoAdManager::getInstance()->dispatchEvents();
        platform = std::make_unique<DesktopPlatform>(options());
    }
    void TearDown() override {
        // The platform goes first, while the director and the folder it works with are still
        // there.
        platform.reset();
        engine::Director::instance().reset();
        engine::testing::removeSaveFolder(folder);
    }
    // Builds a fresh set on each call, so a test can change one entry or make a second platform on
    // the same folder. The lambdas go through `this`, so a platform that already exists sees a
    // later change to `clock`.
    DesktopPlatform::Options options() {
        DesktopPlatform::Options made;
        made.launch = [this](const Arguments& arguments) {
            launched.push_back(arguments);
            return true;
        };
        made.clock = [this] { return clock; };
        made.copyText = [this](const std::string& text) { copied = text; };
        made.playerName = [] { return std::string("ランチ"); };
        return made;
    }
    void runScene() {
        engine::Director::instance().runWithScene(engine::create<engine::Scene>());
        run(0.1f);
    }
    // Advances scene time only, in steps of a sixtieth. `clock`, which dates scores and
    // notifications, stands still meanwhile and is moved by hand.
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) engine::Director::instance().step(1.0f / 60);
    }

    std::filesystem::path folder;
    std::vector<Arguments> launched;
    std::string copied;
    double clock = 1000;
    std::unique_ptr<DesktopPlatform> platform;
};

TEST_F(DesktopPlatformTest, LinksAndMailGoToTheOpenerAsOneArgument) {
    platform->openUrl("https://example.invalid/a?b=1&c=$(x)");
    platform->sendMail("a@example.invalid", "件名", "本文");
    platform->openUrl("--help");
    platform->openUrl("");
    // Two launches for four calls: the empty link and "--help" start nothing. The opener would
    // take a leading dash for an option, not for a link.
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[0], (Arguments{"xdg-open", "https://example.invalid/a?b=1&c=$(x)"}));
    EXPECT_EQ(launched[1], (Arguments{"xdg-open", mailtoLink("a@example.invalid", "件名", "本文")}));
}

TEST_F(DesktopPlatformTest, NotificationsShowWhenDueWhileInTheBackground) {
    platform->setNotification("売り切れ", 60, "", 1);
    platform->setNotification("三日", 3 * 86400, "", 5);
    platform->setNotification("売り切れです", 120, "", 1);  // replaces the first
    // Now at 1200: the replacement set for 1000 + 120 is due, the one three days ahead is not.
    clock += 200;
    platform->update(false);
    EXPECT_TRUE(launched.empty()) << "nothing is shown while the game is on screen";
    // The check on screen did not use the notification up; it is shown at the first update in the
    // background, and only once.
    platform->update(true);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].front(), "notify-send");
    EXPECT_EQ(launched[0].back(), "売り切れです");
    platform->update(true);
    EXPECT_EQ(launched.size(), 1u);
    platform->removeAllNotifications();
    // By now the three-day notification would have been due, so the unchanged count shows that it
    // was removed.
    clock += 4 * 86400;
    platform->update(true);
    EXPECT_EQ(launched.size(), 1u);
}

std::vector<std::int64_t> scoresOf(const std::vector<Leaderboard::Row>& rows) {
    std::vector<std::int64_t> scores;
    for (const auto& row : rows) scores.push_back(row.score);
    return scores;
}

TEST_F(DesktopPlatformTest, LeaderboardKeepsTheBestScoresWithNameAndDayAcrossRuns) {
    // Sends 100 to 1200, one a day. Ten rows are kept, so 100 and 200 drop out and 300 is the
    // last. The best was sent after eleven steps of the clock, hence its time.
    for (std::int64_t score = 1; score <= 12; ++score) {
        platform->sendRankingScore("sales", score * 100);
        clock += 86400;
    }
    platform->sendRankingScore("bad board", 5);
    // A second platform on the same folder stands in for the next run: its rows have to come from
    // what the first one saved.
    platform = std::make_unique<DesktopPlatform>(options());
    const auto& best = platform->leaderboard().rows("sales");
    ASSERT_EQ(best.size(), Leaderboard::kBestScores);
    EXPECT_EQ(best.front().score, 1200);
    EXPECT_EQ(best.back().score, 300);
    EXPECT_EQ(best.front().name, "ランチ");
    EXPECT_EQ(best.front().time, 1000 + 11 * 86400);
    EXPECT_TRUE(best.front().latest);
    // Each score was the latest when it was sent, so the mark has to be taken off the row before.
    EXPECT_EQ(std::count_if(best.begin(), best.end(), [](const auto& row) { return row.latest; }), 1);
    EXPECT_TRUE(platform->leaderboard().rows("bad board").empty());
}

// A score sent again (the same day's best, the ranking entry opened twice) is the row it was, now the latest.
TEST_F(DesktopPlatformTest, AScoreSentAgainMakesNoSecondRow) {
    platform->sendRankingScore("sales", 1600);
    clock += 60;
    platform->sendRankingScore("sales", 900);
    clock += 60;
    platform->sendRankingScore("sales", 1600);
    const auto& rows = platform->leaderboard().rows("sales");
    EXPECT_EQ(scoresOf(rows), (std::vector<std::int64_t>{1600, 900}));
    EXPECT_TRUE(rows[0].latest);
    EXPECT_FALSE(rows[1].latest);
    // The score came again at 1120, but the row keeps the time it was first sent.
    EXPECT_EQ(rows[0].time, 1000);
}

TEST(LeaderboardTest, ReadsTheFirstFilesAndLeavesDamagedLinesOut) {
    // The short form has just a board and a score, and its repeated line becomes one row. The line
    // with x in place of the score and the control character are skipped without losing the good
    // lines.
    const auto board = Leaderboard::read("sales 1600\nsales 1600\nsales 800\nsales\tx\t0\t0\tname\n\x01\n");
    EXPECT_EQ(scoresOf(board.rows("sales")), (std::vector<std::int64_t>{1600, 800}));
    // Writing the board out and reading it back must give equal rows, so a file in the short form
    // survives being saved again.
    const auto again = Leaderboard::read(board.text());
    EXPECT_EQ(again.rows("sales"), board.rows("sales"));
}

TEST_F(DesktopPlatformTest, SharingCopiesTheTextAndSaysWhereThePictureIsOrThatItWasNotSaved) {
    runScene();
    auto* scene = engine::Director::instance().runningScene();
    // Takes the last Sheet among the children, so the second share is judged by its own sheet even
    // if the first is still open.
    auto lastSheet = [&] {
        Sheet* sheet = nullptr;
        for (const auto& child : scene->children())
            if (auto* found = dynamic_cast<Sheet*>(child.get())) sheet = found;
        return sheet;
    };
    platform->shareMessageSimple("おいしい", "/tmp/shot.jpg");
    EXPECT_EQ(copied, "おいしい");
    ASSERT_NE(lastSheet(), nullptr);
    EXPECT_NE(lastSheet()->text().find("/tmp/shot.jpg"), std::string::npos);

    // An empty path means there is no picture; the text is copied all the same.
    platform->shareMessageSimple("もう一度", "");
    EXPECT_EQ(copied, "もう一度");
    ASSERT_NE(lastSheet(), nullptr);
    EXPECT_NE(lastSheet()->text().find("画像は保存できませんでした。"), std::string::npos) << lastSheet()->text();
}

TEST_F(DesktopPlatformTest, BackKeyAsksOnceAndASecondPressTakesTheQuestionBack) {
    bool quit = false;
    auto made = options();
    made.quit = [&] { quit = true; };
    platform = std::make_unique<DesktopPlatform>(made);
    runScene();
    auto* scene = engine::Director::instance().runningScene();
    // Searches the scene afresh on each call, because pressing the key or a button removes sheets
    // and a stored pointer would go stale.
    auto sheets = [&] {
        std::vector<Sheet*> found;
        for (const auto& child : scene->children())
            if (auto* sheet = dynamic_cast<Sheet*>(child.get())) found.push_back(sheet);
        return found;
    };
    platform->onBackKeyPushed();
    ASSERT_EQ(sheets().size(), 1u);
    EXPECT_EQ(sheets().front()->text(), "ゲームを終了しますか？");
    platform->onBackKeyPushed();
    EXPECT_TRUE(sheets().empty());
    EXPECT_FALSE(quit);
    // Asked again, the question is there to answer.
    platform->onBackKeyPushed();
    ASSERT_EQ(sheets().size(), 1u);
    sheets().front()->press(1);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(sheets().empty());
}

// One list for all four callbacks, so a test checks their order along with which ones came.
struct Recorder : CVideoAdDelegate {
    std::vector<std::string> heard;
    void onWillShow() override { heard.push_back("will show"); }
    void onPlayFailed() override { heard.push_back("failed"); }
    void onCompleted() override { heard.push_back("completed"); }
    void onDidHide() override { heard.push_back("did hide"); }
};

TEST_F(DesktopPlatformTest, VideoCardWatchedOutReportsCompletionThenHiding) {
    runScene();
    Recorder recorder;
    CVideoAdManager::getInstance()->setDelegate(&recorder);
    platform->showVideo();
    EXPECT_FALSE(platform->canShowVideoAds());
    ASSERT_NE(platform->videoCard(), nullptr);
    EXPECT_EQ(platform->videoCard()->text(), "途中で閉じると、ごほうびはもらえません。");
    // Half a second past the end the card is still there with a new text: it waits for the player
    // to close it.
    run(DesktopPlatform::kVideoSeconds + 0.5f);
    ASSERT_NE(platform->videoCard(), nullptr);
    EXPECT_EQ(platform->videoCard()->text(), "見終わりました。閉じるとごほうびがもらえます。");
    platform->videoCard()->press(0);
    // Events reach the delegate through dispatchEvents, so the list is compared only after it.
    CVideoAdManager::getInstance()->dispatchEvents();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"will show", "completed", "did hide"}));
    EXPECT_TRUE(platform->canShowVideoAds());
}

TEST_F(DesktopPlatformTest, VideoCardClosedEarlyGivesNoCompletion) {
    runScene();
    Recorder recorder;
    CVideoAdManager::getInstance()->setDelegate(&recorder);
    platform->showVideo();
    run(1.5f);
    platform->videoCard()->press(0);
    // Runs past the full length after closing, to show that no completion arrives late from a card
    // that is gone.
    run(DesktopPlatform::kVideoSeconds);
    CVideoAdManager::getInstance()->dispatchEvents();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"will show", "did hide"}));
}

TEST_F(DesktopPlatformTest, VideoWithoutASceneFails) {
    Recorder recorder;
    CVideoAdManager::getInstance()->setDelegate(&recorder);
    platform->showVideo();
    CVideoAdManager::getInstance()->dispatchEvents();
    // SetUp reset the director and no scene was started, so there is nothing to put the card on.
    // The failure comes alone, with no "will show" before it.
    EXPECT_EQ(recorder.heard, std::vector<std::string>{"failed"});
}

}  // namespace
}  // namespace host
