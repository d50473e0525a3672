/*
 * Checks the figures that act out a chef's job on the home square, from single frames up to the
 * chef who owns them. A figure looks up its act frames by name in the sprite frame cache, steps
 * through them in time and, when a script is attached, shows its rows as speech bubbles that may
 * hold the animation. The fixture supplies small frames for one job of chef 1, so other jobs can
 * be used to see what happens without pictures. The chef tests write the current job to the saved
 * data and then call setupPosition, which starts or ends the acting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/WindowFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CTableRow.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/scenes/home/CHomeChef.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

constexpr unsigned kChef = 1;
constexpr int kTick = 15;  // frames in one 0.25 s step of the animation

// A figure of chef 1's first job, whose act 1 has three frames and act 2 two.
class JobCharacterTest : public window_testing::WindowTest {
protected:
    // The cache must hold the frames before a figure is set up and played, since acts are found by
    // frame name. Act 1 gets 4 - 1 = 3 frames and act 2 gets 4 - 2 = 2. The names count from 0,
    // whereas getCurrentFrame counts from 1.
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
        job = DatabaseJob()->getDataWithCategory(ShopCategory(kChef)).front();
        addFrame(CJobCharacter::kPlaceholder);
        for (unsigned act = 1; act <= 2; ++act)
            for (unsigned frame = 0; frame < 4 - act; ++frame)
                addFrame(fmt::format("chara{}/chara{}_0_demo{}_act{}_{}.png", kChef, kChef, job.getNo(), act, frame));
    }
    static void addFrame(const std::string& name) {
        auto* frame = engine::create<engine::SpriteFrame>("page.png", engine::Rect{0, 0, 16, 16}, glm::vec2(0, 0),
                                                          glm::vec2(16, 16), 1.0f);
        engine::SpriteFrameCache::instance().addFrame(name, frame);
    }
    CJobCharacter* figure() {
        auto* made = CJobCharacter::create();
        made->setup(job.getID(), CJobCharacter::CharacterMain);
        scene->addChild(made);
        made->setPosition({320, 300});
        return made;
    }
    // One line of chef 1's normal act, read as the table's rows are.
    static CJobEventData row(unsigned frame, float seconds, bool wait) {
        static const CTableColumns columns({"ID", "シェフ", "営業番号", "メインサブ", "アクション番号", "グループ番号",
                                            "コマ", "話者", "メッセージ", "表示時間(秒)", "アニメ待機"});
        return CJobEventData(CTableRow(columns, {"1", "1", "1", "1", "1", "1", std::to_string(frame), "ユーカリ",
                                                 "ふむふむ", fmt::format("{}", seconds), wait ? "1" : "0"}));
    }
    // Bubbles hang on the figure's sprite, not on the figure itself. One that is still a child but
    // no longer showing is not counted.
    static unsigned bubbles(CJobCharacter* figure) {
        unsigned count = 0;
        for (const auto& child : figure->getSprite()->children())
            if (auto* bubble = dynamic_cast<CCharacterMessagePop*>(child.get()); bubble && bubble->isShowing()) ++count;
        return count;
    }
    CJobData job;
};

TEST_F(JobCharacterTest, ActsPlayFrameByFrameAndOnlyAForcedPlayRestarts) {
    auto* actor = figure();
    ASSERT_EQ(actor->getActs().size(), 2u);
    EXPECT_EQ(actor->getActs()[0].frames.size(), 3u);
    EXPECT_EQ(actor->getActs()[1].frames.size(), 2u);
    actor->play();
    EXPECT_EQ(actor->getCurrentFrame(), 1u);
    // One frame more than a tick, so the step at 0.25 s has surely happened.
    frames(kTick + 1);
    EXPECT_EQ(actor->getCurrentFrame(), 2u);
    // Without force, playing the act that is already running leaves it on frame 2. With force it
    // starts again from frame 1.
    actor->play(1, false);
    EXPECT_EQ(actor->getCurrentFrame(), 2u);
    actor->play(1, true);
    EXPECT_EQ(actor->getCurrentFrame(), 1u);
    // Past the last frame the act comes round again.
    frames(3 * kTick + 2);
    EXPECT_EQ(actor->getCurrentFrame(), 1u);
    actor->stop();
    frames(2 * kTick);
    EXPECT_EQ(actor->getCurrentFrame(), 1u);
}

TEST_F(JobCharacterTest, ALoopCallbackMayReplaceItselfWhileItRuns) {
    auto* actor = figure();
    int loops = 0;
    // Each loop sets a new callback with new captures, as the pair's decisions do.
    std::function<void()> next = [&] {
        ++loops;
        // Long enough that common string implementations keep it on the heap, so reading it after
        // its owner has been destroyed is more likely to show.
        std::string captured(64, 'x');
        actor->loopCallback = [&, captured] {
            ++loops;
            // Assigning here replaces the very function that is running. The figure must keep that
            // function alive until it returns, because the next line still reads its captured
            // string.
            actor->loopCallback = next;
            EXPECT_EQ(captured.size(), 64u);
        };
        actor->play(1, true);
    };
    actor->loopCallback = next;
    actor->play();
    // 300 frames hold six full rounds of 45, so at least five loops leaves one round to spare for
    // timing.
    frames(20 * kTick);
    EXPECT_GE(loops, 5);
}

TEST_F(JobCharacterTest, AnActWithoutPicturesIsNamedInTheLogAndTheFigureStaysStill) {
    std::vector<std::string> lines;
    // The sink writes into a local list, so it has to be removed before the test ends. It is set
    // before the figure is set up so that no report is missed.
    engine::Log::setSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto* actor = CJobCharacter::create();
    // The fixture adds frames for chef 1 only, so this chef's job finds none.
    const CJobData other = DatabaseJob()->getDataWithCategory(ShopCategory(2)).front();
    actor->setup(other.getID(), CJobCharacter::CharacterMain);
    scene->addChild(actor);
    actor->play();
    frames(4 * kTick);
    engine::Log::setSink(nullptr);
    EXPECT_EQ(actor->getFrameCount(), 0u);
    // Frame numbers start at 1, so 0 means that the figure has no frame at all.
    EXPECT_EQ(actor->getCurrentFrame(), 0u);
    bool named = false;
    for (const auto& line : lines) named = named || line.find("chara2/chara2_0_demo") != std::string::npos;
    EXPECT_TRUE(named);
}

TEST_F(JobCharacterTest, AJointJobsPartnerLooksForNoPicturesOfItsOwn) {
    const auto jobs = DatabaseJob()->getDataWithCategory(ShopCategory(kChef));
    const auto joint = std::find_if(jobs.begin(), jobs.end(),
                                    [](const CJobData& each) { return each.getJobType() == CJobData::JobTypeJoint; });
    // Stops the test when the table has no joint job for this chef, as the iterator is
    // dereferenced below.
    ASSERT_NE(joint, jobs.end());
    std::vector<std::string> lines;
    engine::Log::setSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    auto* pair = CJobCharacterPair::create();
    scene->addChild(pair);
    pair->setup(joint->getID());
    pair->play();
    frames(2 * kTick);
    engine::Log::setSink(nullptr);
    // The chef's pictures (chara1_11_...) are the only ones asked for, and they are missing here.
    bool chefNamed = false, partnerNamed = false;
    for (const auto& line : lines) {
        // The name carries the acting character first and the other one second, so 1_11 is the
        // chef's picture and 11_1 would be the partner's.
        chefNamed = chefNamed || line.find(fmt::format("chara1/chara1_11_demo{}", joint->getNo())) != std::string::npos;
        partnerNamed = partnerNamed || line.find("chara1/chara11_1_demo") != std::string::npos;
    }
    EXPECT_TRUE(chefNamed);
    EXPECT_FALSE(partnerNamed);
    EXPECT_EQ(pair->figure(CJobCharacter::CharacterSub)->getFrameCount(), 0u);
}

TEST_F(JobCharacterTest, ScriptRowsOfOneFrameFollowEachOtherAndAWaitingRowHoldsTheAnimation) {
    auto* actor = figure();
    actor->play();
    // Two rows at frame 0, the first holding the animation; a third at frame 3.
    actor->attachScript({row(0, 0.5f, true), row(0, 0.5f, false), row(3, 0.5f, false)});
    actor->progressScript(actor->getCurrentFrame());
    EXPECT_EQ(bubbles(actor), 1u);
    EXPECT_TRUE(actor->isPaused());
    // Unheld, the figure would have left frame 1 after 15 frames. After 30 it is still there
    // because the first row asks the animation to wait.
    frames(2 * kTick);
    EXPECT_EQ(actor->getCurrentFrame(), 1u);  // held while the first bubble shows
    // 55 frames have now passed since the first bubble appeared. Its half second is over, so the
    // animation runs again while the second bubble shows.
    frames(kTick + 10);
    EXPECT_FALSE(actor->isPaused());
    EXPECT_EQ(bubbles(actor), 1u);  // the second, at once
    frames(4 * kTick);
    // The frame numbers hold the figure on its last frame until the rows are done; then the script goes.
    frames(8 * kTick);
    EXPECT_FALSE(actor->isScriptAttached());
    EXPECT_EQ(bubbles(actor), 0u);
}

TEST_F(JobCharacterTest, AChefWhoseJobEndsStandsAgainWithNothingLeftRunning) {
    auto* markers = engine::create<engine::Node>();
    // The chef finds its spot among the markers by a child tagged with its ID.
    markers->addChild(engine::create<engine::Node>(), 0, int(kChef));
    scene->addChild(markers);
    auto* chef = engine::create<CHomeChef>();
    chef->setup(DatabaseMainCharacter()->getDataWithID(kChef), markers);
    markers->addChild(chef);
    SaveShop()->setChef(2);
    // The job has to be saved before setupPosition, which reads it to decide between acting and
    // standing.
    SaveChef()->setCurrentJob(kChef, job.getID());
    chef->setupPosition(false);
    ASSERT_TRUE(chef->isDoingJob());
    auto* pair = chef->getJobPair();
    auto* actor = pair->figure(CJobCharacter::CharacterMain);
    // A row of 5 s that holds the animation, so the job ends with a bubble still up and the figure
    // paused. That leaves the most to clear away.
    actor->attachScript({row(0, 5, true)});
    actor->progressScript(0);
    ASSERT_EQ(bubbles(actor), 1u);

    // Job 0 stands for no job.
    SaveChef()->setCurrentJob(kChef, 0);
    chef->setupPosition(false);
    EXPECT_FALSE(chef->isDoingJob());
    // The pair is hidden and not destroyed, which is why the pointers taken during the job can
    // still be asked about their state.
    EXPECT_FALSE(pair->isVisible());
    for (auto kind : {CJobCharacter::CharacterMain, CJobCharacter::CharacterSub}) {
        EXPECT_FALSE(pair->figure(kind)->isAnimating()) << kind;
        EXPECT_FALSE(pair->figure(kind)->isScriptAttached()) << kind;
        EXPECT_FALSE(pair->figure(kind)->isWaitingForBubble()) << kind;
    }
    EXPECT_EQ(bubbles(actor), 0u);
}

// フェンネル's fan service: a joint job, acted in her own frames only, with three fans and their heart bubble.
TEST_F(JobCharacterTest, TheFanServiceCheersWithThreeFansWhoseHeartBubblePopsAndGoes) {
    constexpr unsigned kFanChef = 2;
    constexpr unsigned kFanService = 9;
    engine::SpriteFrameCache::instance().addAtlas("characterAtlas");
    auto* markers = engine::create<engine::Node>();
    auto* spot = engine::create<engine::Node>();
    spot->setPosition({300, 400});
    markers->addChild(spot, 0, int(kFanChef));
    scene->addChild(markers);
    auto* chef = engine::create<CHomeChef>();
    chef->setup(DatabaseMainCharacter()->getDataWithID(kFanChef), markers);
    markers->addChild(chef);
    SaveShop()->setChef(1);
    SaveChef()->setCurrentJob(kFanChef, kFanService);
    // Clears reports left by loading and setup, so that those read below come from setupPosition.
    engine::Diagnostics::clear();
    chef->setupPosition(false);

    ASSERT_NE(chef->getFanGirls(), nullptr);
    const auto& fans = chef->getFanGirls()->fans();
    ASSERT_EQ(fans.size(), 3u);
    for (std::size_t index = 0; index < fans.size(); ++index) {
        // The fans are children of the markers and not of the chef. Their positions are therefore
        // the spot's (300, 400) plus an offset for each.
        EXPECT_EQ(fans[index]->parent(), markers) << index;
        EXPECT_EQ(fans[index]->position(), glm::vec2(300, 400) + CFanGirls::kOffsets[index]) << index;
    }
    // The partner has no frames of its own in a joint job; only a lacking picture of the chef would be reported.
    for (const auto& missing : engine::Diagnostics::missing()) ADD_FAILURE() << "reported missing: " << missing.name;

    CCharacter* fan = fans.front().get();
    // The child count is kept as a baseline, because the fan already has children of its own. The
    // bubble must raise it by one and later bring it back.
    const std::size_t before = fan->children().size();
    chef->getFanGirls()->popBubble(fan);
    ASSERT_EQ(fan->children().size(), before + 1);
    // The bubble is the child added last. The assert above makes sure there is one before back()
    // is called.
    auto* bubble = dynamic_cast<engine::Sprite*>(fan->children().back().get());
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->spriteFrame(), engine::SpriteFrameCache::instance().frame(CFanGirls::kBubbleFrame));
    EXPECT_NE(bubble->spriteFrame(), nullptr) << "the bubble is baked with the chefs' frames";
    // 30 frames are half a second, when the bubble stands at its full scale. 40 more bring the
    // total to 70, by which time it has removed itself.
    frames(30);  // grown, resting
    EXPECT_FLOAT_EQ(bubble->scale(), CFanGirls::kBubbleScale);
    frames(40);  // shrunk and gone
    EXPECT_EQ(fan->children().size(), before);

    // Back to standing: the fans leave the square with the job.
    SaveChef()->setCurrentJob(kFanChef, 0);
    // The fans are released here, so the list reference and the fan pointer taken above must not
    // be used after this call.
    chef->setupPosition(false);
    EXPECT_EQ(chef->getFanGirls(), nullptr);
    for (const auto& child : markers->children()) EXPECT_EQ(dynamic_cast<CCharacter*>(child.get()), nullptr);
}

// The point depends on chef, job number, action and speaker together, and it can be asked for
// without creating a figure.
TEST_F(JobCharacterTest, BubblesStandWhereTheTableSaysForEachSpeaker) {
    struct Case {
        unsigned chef, jobNo, action;
        const char* speaker;
        glm::vec2 point;
    };
    const Case cases[] = {
        {1, 2, 2, "ロボット", {35, 30}}, {4, 6, 2, "ディル", {58, 46}},     {2, 6, 1, "フェンネル", {32, 60}},
        {6, 1, 1, "キキョウ", {60, 45}}, {3, 5, 2, "マジョラム", {27, 45}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CJobCharacter::getMessagePopPoint(test.chef, test.jobNo, test.action, test.speaker), test.point)
            << test.chef << "/" << test.jobNo << " " << test.speaker;
}

}  // namespace
