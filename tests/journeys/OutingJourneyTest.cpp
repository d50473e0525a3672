#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "Classes/database/CStoryData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/debug/CDebugMenuScene.h"
#include "Classes/scenes/debug/CDebugPicnicScene.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/picnic/CPicnicEventAnimation.h"
#include "Classes/scenes/picnic/CPicnicScene.h"
#include "Classes/scenes/picnic/CPicnicWindow.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

constexpr unsigned kPartner = 1;
constexpr unsigned kHour = 3600;
constexpr unsigned kFirstTutorial = 1;
// The first row of the outing list, on the screen.
constexpr glm::vec2 kFirstRow{320, 713};
constexpr glm::vec2 kSkip{590, 1072};

template <class T>
T* running() {
    return dynamic_cast<T*>(engine::Director::instance().runningScene());
}

// A square whose outings are open; the list opens as the home's outing button opens it, and the partner chosen there
// goes out, as the home does after its farewell talk.
class OutingJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        for (unsigned tutorial = kFirstTutorial; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
        SaveTown()->setArrivedFlag(SaveUser()->getTown(), true);
        SaveUser()->setNotifyConfirmed(true);
        // No story of the town is due, which the square would show at once.
        for (const auto& story : DatabaseStory()->getDataWithTown(SaveUser()->getTown()))
            SaveStory()->setPlayed(story.getID(), true);
        play("wait 0.5\ndebug home\nwait 2\nread\nwait 1\nread\n");
    }

    void openList() {
        ASSERT_NE(running<CHomeScene>(), nullptr);
        auto* list = engine::create<CPicnicWindow>();
        ASSERT_NE(list, nullptr);
        PicnicWindowParent()->addChild(list);
        list->show(CPicnicWindow::Picked([](const CCharacterData& partner) {
            auto* outing = CPicnicScene::create();
            outing->setup(partner);
            CBaseScene::getCurrentScene()->changeScene(outing);
        }));
        play("wait 0.5\n");
    }
    // One outing with the first partner of the list, from the list through the treasure back to the square.
    void goOut(bool skipWalk) {
        openList();
        play(fmt::format("tap {} {}\nwait 1.5\npress onOKButtonPushed\nwait 1.5\n", kFirstRow.x, kFirstRow.y));
        ASSERT_NE(running<CPicnicScene>(), nullptr);
        if (skipWalk) play(fmt::format("wait 1\ntap {} {}\n", kSkip.x, kSkip.y));
        CPicnicLayer* layer = running<CPicnicScene>()->layer();
        for (int second = 0; second < 60 && layer->step() != CPicnicLayer::StepTreasure; ++second)
            play("wait 1\nread\n");
        ASSERT_EQ(layer->step(), CPicnicLayer::StepTreasure);
        engine::Node* pad = layer->mpTreasureNode->childByTag(2);
        for (int second = 0; second < 10 && !pad->isVisible(); ++second) play("wait 1\n");
        play("wait 0.5\npress onTreasureButtonPushed 2\n");
        for (int second = 0; second < 60 && !running<CHomeScene>(); ++second) play("wait 1\nread\n");
        ASSERT_NE(running<CHomeScene>(), nullptr);
        play("wait 1\n");
    }
};

// The first outing earns the first rank; three more, one of them after an hour away, the second.
TEST_F(OutingJourney, OutingsRaiseTheFriendshipRankAndSpendTheirHours) {
    EXPECT_EQ(SaveTime()->getPicnicTime(), 3 * kHour);
    ASSERT_EQ(SaveCharacter()->getFriendshipRank(kPartner), 0u);
    goOut(true);
    EXPECT_EQ(SaveCharacter()->getFriendshipRank(kPartner), 1u);
    EXPECT_EQ(SaveCharacter()->getPicnicCount(kPartner), 1u);
    goOut(false);
    goOut(true);
    EXPECT_LT(SaveTime()->getPicnicTime(), kHour);
    EXPECT_EQ(SaveCharacter()->getFriendshipRank(kPartner), 1u);

    // With no outing ready the rows are covered and a tap on one asks nothing.
    openList();
    play(fmt::format("tap {} {}\nwait 0.5\nstate\n", kFirstRow.x, kFirstRow.y));
    EXPECT_EQ(lastOutput.find("onAddedButtonPushed"), std::string::npos);
    play("press onCloseButtonPushed\nwait 0.5\naway 3600\nwait 1\n");
    goOut(true);
    EXPECT_EQ(SaveCharacter()->getPicnicCount(kPartner), 4u);
    EXPECT_EQ(SaveCharacter()->getFriendshipRank(kPartner), 2u);
}

// The treasure pays once, golden eggs or skill experience, whichever the pick drew.
TEST_F(OutingJourney, TheTreasurePaysOnce) {
    const unsigned eggs = SaveUser()->getEgg();
    const unsigned exp = SaveChef()->getExp(1) + 100 * SaveChef()->getLevel(1);
    goOut(true);
    const unsigned expAfter = SaveChef()->getExp(1) + 100 * SaveChef()->getLevel(1);
    const bool eggsPaid = SaveUser()->getEgg() == eggs + 3;
    const bool expPaid = expAfter > exp;
    EXPECT_NE(eggsPaid, expPaid);
}

// Each developer scene opens from the driver and one button of each does its work.
TEST_F(OutingJourney, TheDeveloperScenesOpenAndTheirButtonsWork) {
    const unsigned money = SaveUser()->getMoney();
    play("debug menu\nwait 1\npress onButtonPushed 101\nwait 0.5\nread\n");
    ASSERT_NE(running<CDebugMenuScene>(), nullptr);
    EXPECT_EQ(SaveUser()->getMoney(), money + 1000000);

    play("debug outings\nwait 1\npress onButtonPushed 3\nwait 0.5\npress onScriptButtonPushed\nwait 0.5\n");
    auto* previewer = running<CDebugPicnicScene>();
    ASSERT_NE(previewer, nullptr);
    EXPECT_EQ(previewer->layer()->characterId(), 3u);
    EXPECT_EQ(previewer->layer()->dialogueNo(), 1u);
    play("press onChangeStateButtonPushed\nwait 0.2\n");
    EXPECT_TRUE(previewer->layer()->animation()->isStopped());
}

}  // namespace
