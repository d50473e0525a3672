/*
 * Plays short scripts through the event screen and checks the rows reached, the message log and
 * the nodes left behind. Each script is a list of rows built by the fixture, and finished counts
 * its completions. Rows that need no time run inside play() itself, so many checks come right
 * after it, before a frame has passed. Rows that wait are driven by frames() or by playThrough(),
 * which also taps finished lines away. The screen removes itself at its end, so tests hold it in a
 * Ref if they read it afterwards. The last fixture times the staff roll with and without a held
 * finger.
 */
#include <gtest/gtest.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/event/CEventActors.h"
#include "Classes/common/event/CEventStage.h"
#include "Classes/common/event/CMemorialItemPopWindow.h"
#include "Classes/common/event/CStaffRoll.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "EventFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using C = CEventScreen;

class EventScreenTest : public story_testing::EventTest {};

// Every command code once, in the order a chapter might use them; the waiting ones complete on their own or by a
// tap on the line.
TEST_F(EventScreenTest, EveryCommandCodePlaysAndTheScriptReachesItsEnd) {
    Ref<CEventScreen> screen = play({
        row(C::CodeFadeOut, "0.1", "白"),
        row(C::CodeChangeBg, "ユーカリ", "夜"),
        row(C::CodeMoveBg, "0", "-100", "0", "a note for the writers"),
        row(C::CodeFadeIn, "0.1"),
        row(C::CodePlaceCharacter, "主人公", "200", "220", "右"),
        row(C::CodeCharacterSpeed, "主人公", "4"),
        row(C::CodeMoveCharacter, "主人公", "260", "220", "下"),
        row(C::CodeCharacterAction, "主人公", "ジャンプ", "1"),
        row(C::CodeCharacterEmotion, "主人公", "気付く", "ウェイト"),
        row(C::CodeAttachment, "ユーカリ", "2"),
        row(C::CodePlaceSprite, "小鳥", "100", "500", "2"),
        row(C::CodeMoveSprite, "小鳥", "140", "520", "ジャンプ"),
        row(C::CodeShowMessage, "ユーカリ", "右", "通常", "いらっしゃい！"),
        row(C::CodeHideMessage),
        row(C::CodeWait, "0.2"),
        row(C::CodePlayBgm, "ストーリー", "0", "0"),
        row(C::CodePlaySe, "0"),
        row(C::CodeSpecial, "画面揺れ"),
        row(C::CodeMoveCharacterAsync, "主人公", "300", "220", "左"),
        row(C::CodeLegendStuff, "伝説の実", "配置"),
    });
    playThrough(screen);
    EXPECT_EQ(finished, 1);
    // The index has moved past the last of the 20 rows, so none of them left the script stuck.
    EXPECT_EQ(screen->getNextRow(), 20u);
    ASSERT_EQ(screen->getMessageLog().size(), 1u);
    EXPECT_EQ(screen->getMessageLog()[0].name, "ユーカリ");
    // The screen has taken itself out of the scene; the Ref above is what keeps it readable here.
    EXPECT_EQ(screen->parent(), nullptr);
}

TEST_F(EventScreenTest, RowsThatGoOnRunWithinOneFrameAndUnknownCodesAreSkipped) {
    Ref<CEventScreen> screen = play({row(C::CodeChangeBg, "フェンネル"), row(C::CodeCharacterSpeed, "主人公", "2"),
                                     row(99), row(C::CodePlaySe, "3"), row(C::CodeAttachment, "誰でもない", "1")});
    // No frame has run yet: all five rows, with the unknown code 99 and the unknown name among
    // them, were passed inside play().
    EXPECT_EQ(screen->getNextRow(), 5u);
    EXPECT_TRUE(screen->hasBackground());
    // The background ending: 1.0 s to black, 0.5 s back, then the completion.
    frames(60);
    // The ending takes 1.5 seconds, or 90 frames: 60 frames fall short of it and 100 are past it.
    EXPECT_EQ(finished, 0);
    frames(40);
    EXPECT_EQ(finished, 1);
}

TEST_F(EventScreenTest, RowsWithAnIdRunOnlyUnderTheirFilter) {
    auto* screen = CEventScreen::create();
    Ref<CEventScreen> keep(screen);
    // The filter must be set before play(), so the screen is put together here by hand instead of
    // with the fixture's helper. Under filter 2 the row with id 1 is dropped, while the row with
    // id 0 belongs to every filter.
    screen->setup({row(C::CodeShowMessage, "A", "", "", "one", 1), row(C::CodeShowMessage, "B", "", "", "two", 2),
                   row(C::CodeShowMessage, "C", "", "", "all")});
    screen->lineFilter = 2;
    scene->addChild(screen);
    screen->play([this] { ++finished; });
    playThrough(keep);
    ASSERT_EQ(screen->getMessageLog().size(), 2u);
    EXPECT_EQ(screen->getMessageLog()[0].text, "two");
    EXPECT_EQ(screen->getMessageLog()[1].text, "all");
}

TEST_F(EventScreenTest, ConsecutiveLinesShareTheWindowAndABackgroundChangeLeavesItOpen) {
    Ref<CEventScreen> screen =
        play({row(C::CodeShowMessage, "主人公", "", "", "<username>です"), row(C::CodeChangeBg, "ミツバ"),
              row(C::CodeShowMessage, "キキョウ？", "左", "喜", "だれ？"), row(C::CodeHideMessage)});
    frames(30);
    // Holding the window keeps its address from being reused, so the pointer comparison below
    // really proves that it is the same window.
    Ref<CTalkWindow> first = screen->getTalkWindow();
    ASSERT_TRUE(first);
    static_cast<ControlButton*>(first->layer()->mpNextButton)->press();  // completes the typing
    static_cast<ControlButton*>(first->layer()->mpNextButton)->press();  // taps the line away
    frames(30);
    EXPECT_EQ(screen->getTalkWindow(), first.get());
    EXPECT_TRUE(screen->hasBackground());
    const auto& log = screen->getMessageLog();
    ASSERT_EQ(log.size(), 2u);
    // The log keeps what the player saw: the hero's name and the <username> mark both become the
    // saved name.
    EXPECT_EQ(log[0].name, SaveUser()->getName());
    EXPECT_EQ(log[0].text, SaveUser()->getName() + "です");
    // A speaker name ending in a question mark is logged as unknown, yet the picture beside the
    // line is still that of the real character, number 16.
    EXPECT_EQ(log[1].name, "？？？");
    EXPECT_EQ(screen->getPictureLayer()->getCharacterID(0), DatabaseCharacter()->getDataWithNo(16).getID());
    playThrough(screen);
    EXPECT_EQ(finished, 1);
}

// The line's guard runs the next row, which closes the very window whose guard is running.
TEST_F(EventScreenTest, ALineTappedAwayIntoAClosingRowClosesTheWindowSafely) {
    // The wait row closes the window opened by the first line, so the second line has to open a
    // new one. Both lines in the log show that the script survived this.
    Ref<CEventScreen> screen = play({row(C::CodeShowMessage, "ユーカリ", "右", "", "ね"), row(C::CodeWait, "0.1"),
                                     row(C::CodeShowMessage, "ユーカリ", "右", "", "また")});
    playThrough(screen);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(screen->getMessageLog().size(), 2u);
}

// A background change takes the pixel figures standing on the old one away: the screen forgets them, rows that
// need them are skipped, and the next place command makes a new layer.
TEST_F(EventScreenTest, FiguresLostWithTheirBackgroundAreForgottenAndMadeAgain) {
    Ref<CEventScreen> screen = play({
        row(C::CodeChangeBg, "ユーカリ"),
        row(C::CodePlaceCharacter, "主人公", "100", "200", "右"),
        row(C::CodeChangeBg, "ユーカリ"),
        row(C::CodeWait, "0.1"),
        row(C::CodeMoveCharacter, "主人公", "200", "200", ""),
        row(C::CodeCharacterAction, "主人公", "決めポーズ", "2"),
        row(C::CodeCharacterEmotion, "主人公", "楽しい", "ウェイト"),
        row(C::CodeCharacterSpeed, "主人公", "2"),
        row(C::CodeMoveCharacterAsync, "主人公", "20", "20", ""),
        row(C::CodeSpecial, "ジュリィ退場"),
        row(C::CodeLegendStuff, "伝説の実", "返す"),
        row(C::CodeWait, "0.1"),
        row(C::CodePlaceCharacter, "ジュリィ", "50", "50", "下"),
        row(C::CodeWait, "0.1"),
    });
    // The rows up to the first wait have run: the hero was placed, and the second background
    // change has already taken the figure layer away.
    EXPECT_EQ(screen->getDotCharacter(), nullptr);
    // The first two waits take 12 frames and the third would end at 18, so frame 16 falls within
    // the last wait. Had a move or emotion row without its figure waited for anything, the script
    // would not be this far yet.
    frames(16);
    EXPECT_EQ(screen->getNextRow(), 14u);
    ASSERT_NE(screen->getDotCharacter(), nullptr);
    // The new layer holds the figure placed last and not the hero from the old background.
    EXPECT_NE(screen->getDotCharacter()->findCharacter(9), nullptr);
    EXPECT_EQ(screen->getDotCharacter()->findCharacter(7), nullptr);
    playThrough(screen);
    EXPECT_EQ(finished, 1);
}

// A town's name builds that town's own square; a picture hides it; the far view follows a move at its own rate.
TEST_F(EventScreenTest, ATownNameShowsItsSquareAndAMoveScrollsTheFarViewWithIt) {
    auto stage = Ref<CEventStage>(engine::create<CEventStage>());
    stage->change("ユーカリ", true);
    CHomeBackground* square = stage->getTownBackground();
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(stage->backdrop(), square);
    EXPECT_TRUE(stage->getContainer()->isVisible());
    ASSERT_NE(square->getFarNode(), nullptr);
    EXPECT_EQ(square->getFarNode()->childCount(), CHomeBackground::kFarPictures);
    EXPECT_EQ(square->childCount(), CHomeBackground::kGroundPictures);

    // A duration of 0 puts everything in place at once, so the positions can be read without
    // running frames.
    stage->moveTo({-1200, 0}, 0);
    // The far view rests at half its range and 1,200 points of ground shift it by 0.46875 of that
    // range: 0.5 + 0.46875 = 0.96875 one way and 0.5 - 0.46875 = 0.03125 the other.
    EXPECT_FLOAT_EQ(square->getFarNode()->x(), -0.96875f * 2 * CHomeBackground::kScreenWidth);
    EXPECT_FLOAT_EQ(square->x(), -1200);
    stage->moveTo({1200, 0}, 0);
    EXPECT_FLOAT_EQ(square->getFarNode()->x(), -0.03125f * 2 * CHomeBackground::kScreenWidth);

    stage->change("vendra_bg_night.png");
    // A plain picture takes over as the backdrop: the town is dropped and its container hidden, so
    // the two are not shown together.
    EXPECT_EQ(stage->getTownBackground(), nullptr);
    EXPECT_FALSE(stage->getContainer()->isVisible());
    EXPECT_EQ(stage->backdrop(), stage->getPicture());

    stage->change("home_bg.png");
    ASSERT_NE(stage->getTownBackground(), nullptr);
    EXPECT_NE(stage->getTownBackground(), square);
    // The new square starts in the middle again; the move made on the earlier one is not carried
    // over.
    EXPECT_FLOAT_EQ(stage->getTownBackground()->getFarNode()->x(), -0.5f * 2 * CHomeBackground::kScreenWidth);
}

TEST_F(EventScreenTest, EpilogueStepsAndOverlaysWithoutTheirNodeGoOn) {
    Ref<CEventScreen> screen = play({
        row(C::CodeSpecial, "後日談スチル", "次のコマ"),
        row(C::CodeSpecial, "後日談スチル", "待機"),
        row(C::CodeSpecial, "後日談スチル", "終了"),
        row(C::CodeSpecial, "紙吹雪", "停止"),
        row(C::CodeSpecial, "バッジ", "非表示"),
        row(C::CodeSpecial, "まだない演出"),
        row(C::CodeLegendStuff, "伝説の実", "まだない手順"),
    });
    // Steps that find nothing to act on, and names the screen does not know, must not wait: the
    // seven rows are done before the first frame.
    EXPECT_EQ(screen->getNextRow(), 7u);
}

TEST_F(EventScreenTest, TheBadgePopsUpWhereTheScriptSaysAndGoesAgain) {
    // The frames of this atlas must be loaded before the row that shows the badge runs, which
    // happens inside play().
    SpriteFrameCache::instance().addAtlas("storyAtlas");
    Ref<CEventScreen> screen = play({row(C::CodeSpecial, "バッジ", "表示", "左"), row(C::CodeWait, "0.5"),
                                     row(C::CodeSpecial, "バッジ", "非表示"), row(C::CodeWait, "0.5")});
    EXPECT_EQ(layoutFaults(), "");
    auto* badge = dynamic_cast<CMemorialItemPopWindow*>(screen->childByTag(C::kBadgeTag));
    ASSERT_NE(badge, nullptr);
    EXPECT_FLOAT_EQ(badge->layer()->getPanel()->x(), CMemorialItemPopWindow::kSideInset);
    // 45 frames are 0.75 seconds: the badge is told to go after 0.5, which leaves a quarter of a
    // second for it to disappear while the second wait keeps the screen running.
    frames(45);
    EXPECT_EQ(screen->childByTag(C::kBadgeTag), nullptr);
    playThrough(screen);
    EXPECT_EQ(finished, 1);
}

TEST_F(EventScreenTest, AnOverlayDimsAtTheStartAndEndsFromClearTo0Point2Seconds) {
    Ref<CEventScreen> screen = play({}, true);
    auto* fader = screen->getStage()->getFader();
    std::uint8_t darkest = 0;
    int clearFrame = -1, finishFrame = -1;
    for (int frame = 0; frame < 60 && finished == 0; ++frame) {
        frames(1);
        darkest = std::max(darkest, fader->opacity());
        // The fader is also clear before the dimming starts, so a clear frame counts only once
        // some darkness has been seen, and only the first one is kept.
        if (darkest > 0 && fader->opacity() == 0 && clearFrame < 0) clearFrame = frame;
        if (finished) finishFrame = frame;
    }
    EXPECT_EQ(darkest, C::kDimOpacity);
    // The empty script's ending: 0.1 s to clear, then the completion 0.2 s later.
    ASSERT_GE(clearFrame, 0);
    // 0.2 seconds are 12 frames, with one frame of tolerance for rounding. If the script did not
    // finish within 60 frames, finishFrame is still -1 and this fails.
    EXPECT_NEAR(finishFrame - clearFrame, 12, 1);
    EXPECT_EQ(screen->parent(), nullptr);
}

TEST_F(EventScreenTest, AMusicNameOutsideTheTableStopsTheMusic) {
    // Some music has to be playing first, or there would be nothing for the unknown name to stop.
    PlayBgm(CVendraSound::BgmMain1);
    Ref<CEventScreen> screen = play({row(C::CodePlayBgm, "ないうた", "0", "0"), row(C::CodeWait, "0.5")});
    // Ten frames are well inside the half-second wait, so the silence comes from the music row and
    // not from the script's ending.
    frames(10);
    EXPECT_EQ(CVendraSound::getInstance()->getCurrentBgm(), CVendraSound::BgmNone);
}

// The friendship rank in use rises by one, and the chef's points start again, only once the points reach the
// next rank's need; the last rank does not rise.
TEST_F(EventScreenTest, FriendshipRisesOnceThePointsReachTheNextRank) {
    constexpr unsigned kChef = 2;
    struct Case {
        unsigned rank;
        int pointsOverNeed;
        unsigned rankAfter;
    };
    // Exactly the need lifts rank 2 to 3 and one point less leaves it. A surplus of 40 at rank 5
    // gives rank 6 with the points back at 0, so the surplus is not carried over. At rank 6 even
    // 2,000 extra points change nothing and are kept.
    for (const Case& c : {Case{2, 0, 3}, Case{2, -1, 2}, Case{5, 40, 6}, Case{6, 2000, 6}}) {
        const unsigned need = DatabaseGameParameter()->getPointToNextFriendship(c.rank);
        // The sum is made with signed numbers so that -1 can stand for one point short of the
        // need.
        const unsigned points = unsigned(int(need) + c.pointsOverNeed);
        SaveCharacter()->setFriendshipRank(kChef, c.rank);
        SaveChef()->setFriendshipPoint(kChef, points);
        CEventScreen::checkFriendshipUp(kChef);
        EXPECT_EQ(SaveCharacter()->getFriendshipRank(kChef), c.rankAfter) << c.rank << " " << points;
        EXPECT_EQ(SaveChef()->getFriendshipPoint(kChef), c.rankAfter == c.rank ? points : 0u) << c.rank;
    }
}

// The confetti starts and stops as the script says and the ending takes it away; the eaten fruit sparkles on
// whichever of the two ate it, moving with them.
TEST_F(EventScreenTest, ConfettiAndTheFruitsSparkleComeAndGoAsTheScriptSays) {
    for (const char* atlas : {"characterAtlas", "homeAtlas"}) SpriteFrameCache::instance().addAtlas(atlas);
    Ref<CEventScreen> screen = play({
        row(C::CodeChangeBg, "ユーカリ"),
        row(C::CodePlaceCharacter, "主人公", "200", "100", "右"),
        row(C::CodePlaceCharacter, "ジュリィ", "300", "100", "左"),
        row(C::CodeSpecial, "紙吹雪", "開始"),
        row(C::CodeLegendStuff, "伝説の実", "ジュリィエフェクト"),
        row(C::CodeWait, "0.5"),
        row(C::CodeSpecial, "紙吹雪", "停止"),
        row(C::CodeWait, "0.5"),
    });
    // The rows before the first wait have run inside play(), so confetti and sparkle are already
    // there.
    auto* confetti = dynamic_cast<CHomeConfettiEffect*>(screen->childByTag(C::kConfettiTag));
    ASSERT_NE(confetti, nullptr);
    CMovableCharacter* fairy = screen->getDotCharacter()->findCharacter(9);
    ParticleSystem* glints = nullptr;
    // The sparkle is looked for among the figure's own children, because being attached there is
    // what makes it move along.
    for (const auto& child : fairy->children())
        if (auto* found = dynamic_cast<ParticleSystem*>(child.get())) glints = found;
    ASSERT_NE(glints, nullptr);
    EXPECT_EQ(glints->positionType(), ParticlePositionType::Grouped);
    // Frame 20 lies within the first half-second wait, so pieces are still being dropped. Frame 40
    // is past it and the stop row has run.
    frames(20);
    EXPECT_TRUE(confetti->isScheduled(CHomeConfettiEffect::kDropKey));
    EXPECT_GT(confetti->pieceCount(), 0u);
    frames(20);
    EXPECT_FALSE(confetti->isScheduled(CHomeConfettiEffect::kDropKey));
    EXPECT_EQ(screen->childByTag(C::kConfettiTag), confetti);  // stopped, still falling out
    playThrough(screen);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(screen->childByTag(C::kConfettiTag), nullptr);
}

}  // namespace

namespace {

using namespace engine;
using C = CEventScreen;

class StaffRollTest : public story_testing::EventTest {
protected:
    // Seconds from the command to the script's end, with a finger held down all the while or not.
    float rollSeconds(bool held) {
        // A test runs the roll twice, and a count left over from the first run would end the
        // second loop before its first frame.
        finished = 0;
        Ref<CEventScreen> screen = play({row(C::CodeSpecial, "スタッフロール")});
        // The row has just added the roll, so it is the newest child of the screen.
        auto* roll = dynamic_cast<CStaffRoll*>(screen->children().back().get());
        EXPECT_NE(roll, nullptr);
        // EXPECT_NE records the failure but does not leave the function, so the null must be
        // caught before the layer is used.
        if (!roll) return 0;
        EXPECT_EQ(layoutFaults(), "");
        EXPECT_EQ(roll->layer()->childByTag(0)->opacity(), 255);  // the first page at once
        // The finger goes down before the first counted frame, so the whole roll runs at the fast
        // rate.
        if (held) director.eventDispatcher().touchBegan(1, {320, 568});
        float time = 0;
        // The 300 second limit keeps a roll that does not end from hanging the test.
        for (; time < 300 && finished == 0; time += engine::testing::kFrame) frames(1);
        // Lifted again, so the touch does not stay held in the dispatcher after the measurement.
        if (held) director.eventDispatcher().touchEnded(1, {320, 568});
        return time;
    }
};

TEST_F(StaffRollTest, TheRollPlaysEveryPageAndAHeldFingerPlaysItTenTimesFaster) {
    const float normal = rollSeconds(false);
    const float fast = rollSeconds(true);
    // A roll that ended at once would make both times nearly equal and the comparison below
    // worthless, so a real length is required first.
    EXPECT_GT(normal, 30);
    // Everything but the roll's own last second and the overlay's ending runs ten times faster.
    EXPECT_NEAR(fast - 1.3f, (normal - 1.3f) / 10, 1.0f);
}

}  // namespace
