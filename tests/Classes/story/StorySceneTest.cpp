#include <gtest/gtest.h>

#include "Classes/common/CColorLabel.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/scenes/cooking/CCookingScene.h"
#include "Classes/scenes/story/CMessageLogWindow.h"
#include "Classes/scenes/story/CPartnerSelectWindow.h"
#include "Classes/scenes/story/CStoryHandover.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "EventFixture.h"
#include "engine/scene/Director.h"

namespace {

using namespace engine;

constexpr unsigned kEventWithoutRows = 99999;

class StorySceneTest : public story_testing::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        StoryHandover::setHomeSceneFactory([this] { return home = create<CBaseScene>(); });
    }
    void TearDown() override {
        StoryHandover::setHomeSceneFactory(nullptr);
        EventTest::TearDown();
    }
    // A chapter's scene, entered.
    CStoryScene* enter(unsigned chapter, std::function<void()> onFinished = nullptr, bool replay = false) {
        auto* story = CStoryScene::create();
        story->setReplay(replay);
        story->setup(DatabaseStory()->getDataWithID(chapter), 0, std::move(onFinished));
        director.replaceScene(story);
        frames(2);
        return story;
    }
    void settle(float seconds) { frames(int(seconds * 60) + 2); }
    Scene* home = nullptr;
};

TEST_F(StorySceneTest, AChapterWithACompletionIsRecordedAndHandsOverOnceEvenAfterASkip) {
    int handed = 0;
    auto* story = enter(1, [&] { ++handed; });
    story->endEvent();  // the skip
    story->endEvent();  // the script's own ending, later
    EXPECT_EQ(handed, 1);
    EXPECT_TRUE(SaveStory()->getPlayed(1));
    EXPECT_TRUE(SaveStory()->getSkipEnabled(1));
    settle(1);
    EXPECT_EQ(home, nullptr);
}

TEST_F(StorySceneTest, AKeyStoryMarksItsPartnerAndEveryOtherChapterBelow22GoesHome) {
    CCharacterData partner;
    for (const CCharacterData& candidate : DatabaseCharacter()->getPartnerData())
        if (candidate.getKeyStory() > 1 && candidate.getKeyStory() < 22) partner = candidate;
    ASSERT_NE(partner.getID(), 0u);
    enter(partner.getKeyStory())->endEvent();
    EXPECT_TRUE(SaveCharacter()->getNewPartnerWindowFlag(partner.getID()));
    settle(1.2f);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(director.runningScene(), home);
}

TEST_F(StorySceneTest, TheFinalBattleChaptersFollowEachOtherAndAReplayRecordsNothing) {
    enter(22)->endEvent();
    settle(2.2f);
    auto* next = dynamic_cast<CStoryScene*>(director.runningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getStory().getID(), 23u);

    int back = 0;
    enter(
        24, [&] { ++back; }, true)
        ->endEvent();
    EXPECT_EQ(back, 1);
    EXPECT_FALSE(SaveStory()->getPlayed(24));
}

template <class T>
T* findIn(Node& node) {
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (const auto& child : node.children())
        if (auto* found = findIn<T>(*child)) return found;
    return nullptr;
}

TEST_F(StorySceneTest, ThePartnerChoicesStartTheChosenChapterAndTheSecondKeepsTheEndingPartner) {
    struct Case {
        unsigned chapter;
        unsigned button;
        unsigned next;
        unsigned endingPartner;
    };
    // Without friendship only the prince can be called to; ミツバ needs rank 6 to be the one calling.
    SaveCharacter()->setFriendshipRank(5, 6);
    for (const Case& test : {Case{24, 7, 31, 0}, Case{32, 5, 37, 5}}) {
        auto* story = enter(test.chapter);
        story->endEvent();
        auto* window = findIn<CPartnerSelectWindow>(*story);
        ASSERT_NE(window, nullptr);
        window->onButtonPushed(test.button);  // during the opening: ignored
        EXPECT_EQ(findIn<CMessageWindow>(*story), nullptr);
        frames(12);
        if (test.chapter == 24) {
            window->onButtonPushed(1);  // a silhouette
            EXPECT_EQ(findIn<CMessageWindow>(*story), nullptr);
        }
        window->onButtonPushed(test.button);
        auto* confirm = findIn<CMessageWindow>(*story);
        ASSERT_NE(confirm, nullptr);
        frames(12);
        confirm->onAddedButtonPushed();
        frames(15);  // the default fade, before the chosen chapter could end
        auto* next = dynamic_cast<CStoryScene*>(director.runningScene());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->getStory().getID(), test.next);
        EXPECT_EQ(SaveConfig()->getEndingPartner(), test.endingPartner);
    }
}

TEST_F(StorySceneTest, ATalkWithoutACompletionReturnsToTheSceneBelowWithTheKingdomMusic) {
    auto* below = create<CBaseScene>();
    director.replaceScene(below);
    frames(2);
    // Held here: the talk scene is popped and freed before it is asked whether it finished.
    engine::Ref<CTalkScene> talk = create<CTalkScene>();
    talk->setup(kEventWithoutRows, "はじめまして", nullptr);
    below->pushScene(talk);
    settle(1.0f);  // in, the empty script's ending, and back through black
    EXPECT_TRUE(talk->isFinished());
    EXPECT_NE(talk->getSkipButton(), nullptr);
    settle(0.6f);
    EXPECT_EQ(director.runningScene(), below);
    EXPECT_EQ(CVendraSound::getInstance()->getCurrentBgm(), CVendraSound::BgmKingdom);
}

// A dish's talk hands over, with no fade, to the cooking of that dish from its own ingredients.
TEST_F(StorySceneTest, ACookingTalkGoesOnToCookTheDishFromItsOwnIngredients) {
    CFoodData dish;
    for (const auto& food : DatabaseFood()->getAllData())
        if (food.getNeoStuffIDs()[1] != 0 && DatabaseEvent()->getDataWithNo(food.getNo() + 100).empty()) dish = food;
    ASSERT_NE(dish.getID(), 0u);
    auto* talk = create<CCookingTalkScene>();
    talk->setup(dish);
    EXPECT_TRUE(talk->isSkipEnabled());
    director.replaceScene(talk);
    settle(1.0f);
    auto* cooking = dynamic_cast<CCookingScene*>(director.runningScene());
    ASSERT_NE(cooking, nullptr);
    EXPECT_EQ(cooking->getComboUnit().basicStuff.getID(), dish.getBasicStuffID());
    EXPECT_EQ(cooking->getComboUnit().neoStuffIDs(), dish.getNeoStuffIDs());
}

// SKIP and LOG stand on keys of their own with a gap between them, and the whole key takes the touch: a tap on
// the end of LOG's key, beside its word, opens the log once.
TEST_F(StorySceneTest, SkipAndLogAreKeysApartAndTheWholeKeyTakesATap) {
    auto* talk = create<CTalkScene>();
    talk->setup(kEventWithoutRows, "はじめまして", [] {});
    director.replaceScene(talk);
    settle(0.6f);
    auto* skip = talk->getSkipButton();
    auto* log = talk->getLogButton();
    ASSERT_TRUE(skip && log);
    for (auto* key : {skip, log}) {
        EXPECT_NE(key->backgroundSprite(ControlState::Normal), nullptr);
        EXPECT_NE(key->backgroundSprite(ControlState::Highlighted), nullptr);
        EXPECT_GT(key->contentSize().x, key->titleLabel()->contentSize().x);
    }
    const Rect skipKey = skip->boundingBox(), logKey = log->boundingBox();
    EXPECT_LT(skipKey.x + skipKey.width, logKey.x);
    tap({logKey.x + 2, logKey.y + logKey.height / 2});
    frames(12);
    std::size_t logs = 0;
    for (const auto& child : talk->children()) logs += dynamic_cast<CMessageLogWindow*>(child.get()) ? 1 : 0;
    EXPECT_EQ(logs, 1u);
}

// The screen removes itself at its ending while the scene and its LOG button stay.
TEST_F(StorySceneTest, LogStillOpensAfterTheScreenHasGone) {
    auto* scene = create<CEventScene>();
    scene->setup(kEventWithoutRows, 0, nullptr);
    director.replaceScene(scene);
    settle(0.6f);
    ASSERT_NE(scene->getScreen(), nullptr);
    EXPECT_EQ(scene->getScreen()->parent(), nullptr);
    EXPECT_TRUE(scene->isFinished());
    ASSERT_NE(scene->getLogButton(), nullptr);
    scene->getLogButton()->press();
    frames(12);
    auto* log = findIn<CMessageLogWindow>(*scene);
    ASSERT_NE(log, nullptr);
    ASSERT_NE(log->layer()->getTable(), nullptr);
    EXPECT_EQ(log->layer()->getTable()->numberOfCells(), 0u);
    EXPECT_TRUE(log->isActive());
    log->onCloseButtonPushed();
    frames(12);
    EXPECT_EQ(findIn<CMessageLogWindow>(*scene), nullptr);
    EXPECT_EQ(scene->getSkipButton(), nullptr);
}

// A line of the log shows its highlighted words in colour, as the talk window did, and never their marks.
TEST_F(StorySceneTest, TheLogShowsHighlightedWordsWithoutTheirMarks) {
    auto* cell = create<CMessageLogCell>();
    ASSERT_NE(cell->node(), nullptr);
    cell->show({"おばあちゃん", "明日はいよいよ最初の街\n<c>工房の街オルナイ<c>だよ。"});
    auto* text = dynamic_cast<CColorLabel*>(cell->node()->mpTextLabel);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->plainText(), U"明日はいよいよ最初の街\n工房の街オルナイだよ。");
    ASSERT_EQ(text->ranges().size(), 1u);
    EXPECT_EQ(text->ranges()[0], (std::pair<unsigned, unsigned>{12, 20}));
    EXPECT_EQ(cell->node()->mpNameLabel->string(), "おばあちゃん：");
}

}  // namespace
