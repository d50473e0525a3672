#include <gtest/gtest.h>

#include <fmt/format.h>

#include <tuple>
#include <vector>

#include "Classes/common/WindowFixture.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/debug/CDebugJobScene.h"
#include "Classes/scenes/home/CJobCharacter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr unsigned kChef = 1;
constexpr unsigned kStandInFrames = 4;
constexpr unsigned kMainSide = 1;

// The previewer on a running scene, with stand-in acts for chef 1 where none were baked.
class DebugJobTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
        auto& cache = engine::SpriteFrameCache::instance();
        cache.addAtlas("characterAtlas");
        const unsigned partner = DatabaseMainCharacter()->getDataWithCategory(ShopCategory(kChef)).getPartnerNo();
        for (const CJobData& job : DatabaseJob()->getDataWithCategory(ShopCategory(kChef)))
            for (unsigned act = 1; act <= 2; ++act)
                for (const auto& [first, other] : {std::pair{kChef, 0u}, std::pair{partner, 0u},
                                                   std::pair{kChef, partner}, std::pair{partner, kChef}})
                    for (unsigned index = 0; index < kStandInFrames; ++index) {
                        // The name is made of the chef, the figure, its companion (0 for none),
                        // the job number, the act and the frame, as in
                        // "chara1/chara1_0_demo1_act1_0.png".
                        const std::string name = fmt::format("chara{}/chara{}_{}_demo{}_act{}_{}.png", kChef, first,
                                                             other, job.getNo(), act, index);
                        if (cache.contains(name)) break;
                        cache.addFrame(name,
                                       engine::create<engine::SpriteFrame>("page.png", engine::Rect{0, 0, 70, 64},
                                                                           glm::vec2(0, 0), glm::vec2(70, 64), 1.0f));
                    }
        // Comes after the frames above, since creating the layer already opens a job and needs its
        // pictures.
        layer = CDebugJobLayer::createFromCCB("CDebugJobLayer");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // layer without checking it again.
        ASSERT_NE(layer, nullptr);
        scene->addChild(layer);
    }
    void TearDown() override {
        Savedata()->initialize();
        WindowTest::TearDown();
    }
    // Each figure on show is a child of this node, so the number of children is the number of
    // figures.
    unsigned figures() const { return unsigned(layer->mpCharacterNode->children().size()); }
    CDebugJobLayer* layer = nullptr;
};

TEST_F(DebugJobTest, OpensOnTheFirstChefsFirstJobWithItsLayoutWhole) {
    EXPECT_EQ(layoutFaults(), "");
    ASSERT_NE(layer->figure(), nullptr);
    const CJobData job = DatabaseJob()->getDataWithID(1);
    const std::string chef = DatabaseMainCharacter()->getDataWithCategory(ShopCategory(kChef)).getName();
    EXPECT_EQ(layer->mpTitleLabel->string(), fmt::format("No.{} {} ({})\nアニメ1", job.getNo(), job.getName(), chef));
    EXPECT_EQ(figures(), 2u);  // a solo job: the chef and the partner
    EXPECT_EQ(layer->figure()->getKind(), CJobCharacter::CharacterMain);
    for (int tag = 1; tag <= 6; ++tag) EXPECT_NE(layer->mpButtonNode->childByTag(tag), nullptr) << tag;
    // A few frames let the progress label catch up. It is compared with the figure's live values,
    // not with fixed numbers.
    frames(3);
    EXPECT_EQ(layer->mpProgressLabel->string(),
              fmt::format("{} / {}", layer->figure()->getCurrentFrame(), layer->figure()->getFrameCount()));
}

// The two job buttons walk jobs 1 and 2 through four views each and the joint jobs through two, round and back.
TEST_F(DebugJobTest, TheJobButtonsWalkEveryViewOfEveryJobAndBack) {
    using View = std::tuple<unsigned, unsigned, bool>;  // job No., act, partner view
    std::vector<View> walk;
    for (unsigned jobNo = 1; jobNo <= 6; ++jobNo)
        for (bool partner : jobNo <= 2 ? std::vector{false, true} : std::vector{false})
            for (unsigned act = 1; act <= 2; ++act) walk.emplace_back(jobNo, act, partner);
    ASSERT_EQ(walk.size(), 16u);
    const auto now = [&] { return View{layer->jobNo(), layer->act(), layer->isPartnerView()}; };
    // The bound is inclusive: step 16 expects entry 0 again and so tests the wrap. The loop pushes
    // 17 times in total and leaves the layer on entry 1.
    for (std::size_t step = 0; step <= walk.size(); ++step) {
        EXPECT_EQ(now(), walk[step % walk.size()]) << "forward " << step;
        layer->onNextJobButtonPushed();
    }
    // Takes back the extra push, so the layer stands on entry 0 again, which is step 16 below.
    layer->onPrevJobButtonPushed();
    // The test compares before it decrements, so the body sees 16 down to 0 and the unsigned
    // counter does not wrap inside it. Going back from step 16 to 15 crosses from the first view
    // to the last.
    for (std::size_t step = walk.size() + 1; step-- > 0;) {
        EXPECT_EQ(now(), walk[step % walk.size()]) << "back " << step;
        layer->onPrevJobButtonPushed();
    }
}

// The partner's figure and name come only with a solo job; in the partner view the chef's own figure keeps to
// act 1, on a joint job too, and the script button looks for the partner's lines, which joint jobs have none of.
TEST_F(DebugJobTest, InThePartnerViewTheChefsFigurePlaysActOne) {
    layer->onPartnerButtonPushed();
    // Selects act 2. The partner's figure follows, while the chef's figure beside it stays on act
    // 1.
    layer->onChangeActionButtonPushed();
    ASSERT_EQ(figures(), 2u);
    EXPECT_EQ(layer->figure()->getKind(), CJobCharacter::CharacterSub);
    EXPECT_EQ(layer->figure()->getCurrentAct(), 2u);
    // The chef's figure is the first child of the node; figure() returns the partner's in this
    // view.
    auto* main = dynamic_cast<CJobCharacter*>(layer->mpCharacterNode->children().front().get());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->getCurrentAct(), 1u);
    const std::string partner =
        DatabaseCharacter()
            ->getDataWithNo(DatabaseMainCharacter()->getDataWithCategory(ShopCategory(kChef)).getPartnerNo())
            .getName();
    EXPECT_NE(layer->mpTitleLabel->string().find("(" + partner + ")"), std::string::npos);

    const unsigned joint = 3;
    // Asks for act 2 of a joint job without leaving the partner view. The layer keeps act 2 as its
    // selection and shows it in the title, although the single figure plays act 1.
    layer->setupJob(kChef, joint, 2, 0);
    ASSERT_TRUE(layer->isPartnerView());
    EXPECT_EQ(figures(), 1u);
    EXPECT_EQ(layer->figure()->getKind(), CJobCharacter::CharacterMain);
    EXPECT_EQ(layer->figure()->getCurrentAct(), 1u);
    EXPECT_EQ(layer->act(), 2u);
    EXPECT_NE(layer->mpTitleLabel->string().find("アニメ2"), std::string::npos);
    // A joint job's title names no character, so it has no bracket at all.
    EXPECT_EQ(layer->mpTitleLabel->string().find('('), std::string::npos);
    layer->onScriptButtonPushed();
    EXPECT_EQ(layer->group(), 0u);
    // Back in the chef's view the figure takes up the selected act 2, and the next script push
    // finds a group.
    layer->onPartnerButtonPushed();
    EXPECT_EQ(layer->figure()->getCurrentAct(), 2u);
    layer->onScriptButtonPushed();
    EXPECT_EQ(layer->group(), 1u);
    EXPECT_TRUE(layer->figure()->isScriptAttached());
}

TEST_F(DebugJobTest, TheScriptButtonRunsThroughTheGroupsAndBackToNone) {
    // Counts the script groups of job 1, act 1, upwards from 1 until a number has no script, so
    // the test follows the database instead of a fixed count.
    unsigned groups = 0;
    while (DatabaseJobEvent()->hasScriptWithParameter(kChef, 1, kMainSide, 1, groups + 1)) ++groups;
    ASSERT_GT(groups, 0u);
    for (unsigned group = 1; group <= groups; ++group) {
        layer->onScriptButtonPushed();
        EXPECT_EQ(layer->group(), group);
        EXPECT_TRUE(layer->figure()->isScriptAttached()) << group;
        EXPECT_NE(layer->mpTitleLabel->string().find(fmt::format("グループ{}", group)), std::string::npos);
    }
    layer->onScriptButtonPushed();
    EXPECT_EQ(layer->group(), 0u);
    EXPECT_FALSE(layer->figure()->isScriptAttached());
    // Attaches group 1 once more, so that the change to chef 2 has something to reset.
    layer->onScriptButtonPushed();
    layer->onButtonPushed(2);
    EXPECT_EQ(layer->chef(), 2u);
    EXPECT_EQ(layer->group(), 0u);
}

// Stepping pauses a playing figure first; the step buttons are usable only while it is paused.
TEST_F(DebugJobTest, FrameStepsPauseTheFigureAndOnlyWorkWhilePaused) {
    auto* previous = layer->mpControlNode->childByTag<engine::ControlButton>(1);
    ASSERT_NE(previous, nullptr);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_FALSE(layer->mpPausedLabel->isVisible());
    ASSERT_EQ(layer->figure()->getCurrentFrame(), 1u);
    // A forward step pauses the figure and moves it from frame 1 to frame 2 in the same call.
    layer->onStepButtonPushed(true);
    EXPECT_TRUE(layer->figure()->isPaused());
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_TRUE(layer->mpPausedLabel->isVisible());
    EXPECT_EQ(layer->figure()->getCurrentFrame(), 2u);
    // A full second passes without the frame moving, which proves that the pause holds.
    frames(60);
    EXPECT_EQ(layer->figure()->getCurrentFrame(), 2u);
    // Stepping back returns to frame 1 and leaves the figure paused; only changeState() lets it
    // play again.
    layer->onStepButtonPushed(false);
    EXPECT_EQ(layer->figure()->getCurrentFrame(), 1u);
    layer->changeState();
    EXPECT_FALSE(layer->figure()->isPaused());
    // While the figure plays, the button carries the pause sign: it shows what a push would do.
    EXPECT_EQ(layer->mpChangeStateButton->title(engine::ControlState::Normal), "| |");
    EXPECT_FALSE(previous->isEnabled());
}

}  // namespace
