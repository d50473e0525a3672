#include <gtest/gtest.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CVendraServerSystem.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/scenes/congrats/CCongratsScene.h"
#include "Classes/scenes/congrats/COmakeScene.h"
#include "Classes/scenes/congrats/CReplayScene.h"
#include "Classes/scenes/story/CStoryHandover.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "Classes/utility/CPlatformHost.h"
#include "Classes/utility/CPlatformSettings.h"
#include "EventFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"

namespace {

using namespace engine;

// What the screens tell the host: analytics, the store page and the share sheet.
struct RecordingHost : CPlatformHost {
    // One string per event in the form category/action/label/value. An empty label leaves two
    // slashes together, as in "レビュー/クリア時 書く//0".
    std::vector<std::string> events;
    std::vector<std::string> screens;
    int reviews = 0;
    std::vector<std::string> sharedPictures;
    void reportScreen(const std::string& name) override { screens.push_back(name); }
    void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                     int value) override {
        events.push_back(category + "/" + action + "/" + label + "/" + std::to_string(value));
    }
    // Counts the calls and ignores the address, since tests compare only how often a page was
    // opened.
    void openUrl(const std::string&) override { ++reviews; }
    void shareMessageSimple(const std::string& message, const std::string& picture) override {
        // The message is checked here because the call arrives from inside the scene, some frames
        // after the share button.
        EXPECT_EQ(message, CCongratsScene::shareText());
        sharedPictures.push_back(picture);
    }
};

class CongratsSceneTest : public story_testing::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        SetPlatformHost(&host);
        // The story code gets its home scene from this factory. The plain scene made here is
        // remembered in home, so a test can tell whether and when the way home was taken.
        StoryHandover::setHomeSceneFactory([this] { return home = create<CBaseScene>(); });
    }
    void TearDown() override {
        // The factory captures this fixture and the host is one of its members, so both global
        // hooks must be cleared before the fixture is destroyed; a later call would reach a dead
        // object.
        StoryHandover::setHomeSceneFactory(nullptr);
        SetPlatformHost(nullptr);
        EventTest::TearDown();
    }
    template <class T>
    T* running() {
        // Null when another kind of scene is running, which lets a test check the type and get the
        // scene in one step.
        return dynamic_cast<T*>(director.runningScene());
    }
    // Turns seconds into frames at 60 a second and adds two for the scene change itself: 0.5 gives
    // 30 + 2 = 32 frames.
    void settle(float seconds) { frames(int(seconds * 60) + 2); }
    CCongratsScene* enterCongrats(unsigned partner) {
        auto* congrats = CCongratsScene::create();
        // The partner has to be known before the scene is entered, because picture, music and the
        // reported event depend on it.
        congrats->setup(partner);
        director.replaceScene(congrats);
        settle(0.1f);
        return congrats;
    }

    RecordingHost host;
    // Stays null until the factory has been called; a test that goes home more than once resets it
    // itself.
    Scene* home = nullptr;
};

int countFigures(Node& node) {
    // Counts the node itself and everything below it, so figures nested under other nodes are
    // found too.
    int count = dynamic_cast<CCharacter*>(&node) ? 1 : 0;
    for (const auto& child : node.children()) count += countFigures(*child);
    return count;
}

TEST_F(CongratsSceneTest, AnEpilogueResetsTheSquareAndOpensTheClearForTheEndingPartner) {
    const CTownData square = DatabaseTown()->getDataWithCategoryNo(ShopCategoryNone, 1);
    // A rank above zero, so the reset by the epilogue can be seen.
    SaveTown()->setFanRank(square.getID(), 5);
    SaveConfig()->setEndingPartner(4);
    auto* epilogue = CStoryScene::create();
    epilogue->setup(DatabaseStory()->getDataWithID(43), 4, nullptr);
    director.replaceScene(epilogue);
    frames(2);
    epilogue->endEvent();
    // Checked before more frames run: the reset belongs to endEvent() itself, not to the scene
    // that follows.
    EXPECT_EQ(SaveTown()->getFanRank(square.getID()), 0u);
    settle(0.6f);
    auto* congrats = running<CCongratsScene>();
    ASSERT_NE(congrats, nullptr);
    EXPECT_EQ(congrats->getPartner(), 4u);
    ASSERT_NE(congrats->getLayer(), nullptr);
    EXPECT_NE(congrats->getLayer()->getHeroine(), nullptr);
    EXPECT_NE(congrats->getLayer()->getCompanion(), nullptr);
    EXPECT_EQ(countFigures(*congrats->getLayer()->mpCharacterNode), 2);
    EXPECT_EQ(host.screens.back(), "おめでとう画面");
    // Searched for in the whole list, as other events may be reported around it. The value 0 says
    // that no eggs were bought.
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "アプリ内課金/購入せずクリア//0"), host.events.end());
}

TEST_F(CongratsSceneTest, ThePictureIsThePartnersOwnAndEveryOtherEndingSharesOne) {
    struct Case {
        unsigned partner;
        const char* picture;
    };
    for (const Case& test : {Case{1, "clear_chara1.png"}, Case{6, "clear_chara6.png"}, Case{0, "clear_chara205.png"},
                             Case{7, "clear_chara205.png"}, Case{205, "clear_chara205.png"}})
        EXPECT_EQ(CCongratsScene::pictureFor(test.partner), test.picture) << test.partner;
}

TEST_F(CongratsSceneTest, OnlyTheSecondPartnerChangesTheMusic) {
    for (unsigned partner : {1u, 2u, 7u}) {
        // The story music is started afresh for each partner; otherwise the love theme from
        // partner 2 would still be playing when partner 7 is checked.
        PlayBgm(CVendraSound::BgmStory);
        enterCongrats(partner);
        const unsigned expected = partner == 2 ? CVendraSound::BgmLove : CVendraSound::BgmStory;
        EXPECT_EQ(CVendraSound::getInstance()->getCurrentBgm(), expected) << partner;
    }
}

TEST_F(CongratsSceneTest, PurchasedEggsAreReportedWithTheClear) {
    // The count must be stored before the scene is entered, since the clear is reported on entry;
    // it comes back as the event's value.
    UserDefaults::instance().setInteger(CVendraServerSystem::kPurchasedEggsKey, 3);
    enterCongrats(1);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), "アプリ内課金/購入してクリア//3"), host.events.end());
}

ControlButton* reviewButton(Node& node) {
    for (const auto& child : node.children()) {
        // The button is recognised by the handler it is bound to, so the search does not depend on
        // its place in the layout.
        if (auto* button = dynamic_cast<ControlButton*>(child.get());
            button && button->handlerName() == "onReviewButtonPushed")
            return button;
        if (auto* found = reviewButton(*child)) return found;
    }
    return nullptr;
}

TEST_F(CongratsSceneTest, ReviewSharingAndNextLeadToTheCastAndRecordTheReview) {
    auto* congrats = enterCongrats(3);
    // A build without a store page shows the review button disabled: it would lead nowhere.
    auto* review = reviewButton(*congrats->getLayer());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->isEnabled(), !PlatformSettings::storeUrl().empty());
    congrats->onReviewButtonPushed();
    congrats->onReviewButtonPushed();
    EXPECT_TRUE(congrats->isReviewOpened());
    // The store page opens each time, where the build names one.
    EXPECT_EQ(host.reviews, PlatformSettings::storeUrl().empty() ? 0 : 2);
    congrats->onShareButtonPushed();
    settle(0.2f);
    ASSERT_EQ(host.sharedPictures.size(), 1u);  // with or without a picture, the sheet opens
    congrats->onNextButtonPushed();
    // Read before the next scene is entered, while the review event is still the last one
    // reported.
    EXPECT_EQ(host.events.back(), "レビュー/クリア時 書く//0");
    settle(0.5f);
    auto* cast = running<CReplayScene>();
    ASSERT_NE(cast, nullptr);

    // Two guests and six chefs stand where their marks were.
    CReplayLayer* layer = cast->getLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->mpCharacterNode1->isVisible());
    EXPECT_FALSE(layer->mpCharacterNode2->isVisible());
    EXPECT_EQ(countFigures(*layer), 8);
    EXPECT_EQ(host.screens.back(), "リプレイ画面");
    cast->onNextButtonPushed();
    settle(0.5f);
    EXPECT_NE(running<CTitleScene>(), nullptr);
}

TEST_F(CongratsSceneTest, NextWithoutAReviewSaysSo) {
    enterCongrats(5)->onNextButtonPushed();
    EXPECT_EQ(host.events.back(), "レビュー/クリア時 書かない//0");
}

TEST_F(CongratsSceneTest, TheBonusPictureTakesTapsOnlyOnceItHasEnteredOrPausedForTheStory) {
    for (bool fromStory : {false, true}) {
        // Cleared so that the second pass cannot take the first pass's home scene for its own.
        home = nullptr;
        auto* bonus = COmakeScene::create();
        bonus->setFromStory(fromStory);
        director.replaceScene(bonus);
        EXPECT_FALSE(bonus->isTapEnabled());
        settle(0.1f);
        // A tenth of a second is enough for the plain entry, while coming from the story adds a
        // pause of about a second. The early tap falls in that pause and must be dropped.
        EXPECT_EQ(bonus->isTapEnabled(), !fromStory);
        if (fromStory) {
            tap({320, 568});  // too early: nothing
            settle(0.5f);
            EXPECT_EQ(home, nullptr);
            settle(0.6f);
            EXPECT_TRUE(bonus->isTapEnabled());
        }
        tap({320, 568});
        settle(0.5f);
        ASSERT_NE(home, nullptr) << fromStory;
        EXPECT_EQ(director.runningScene(), home);
    }
}

}  // namespace
