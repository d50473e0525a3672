#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/story/CStoryScene.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"
#include "tools/drive/tour/Tour.h"

namespace {

class StoryJourney : public Journey {};

// After the final battle the player reads the last chapters, calls the prince, is called by ミツバ, reads her
// epilogue and the credits, and passes the clear and the cast back to the title, all by touches.
TEST_F(StoryJourney, AnEndingRouteLeadsThroughTheClearAndTheCastBackToTheTitle) {
    play("wait 5\n");
    drive::tour::useProgress(drive::tour::Progress::Late);
    SaveCharacter()->setFriendshipRank(5, 6);
    auto* finale = CStoryScene::create();
    finale->setup(DatabaseStory()->getDataWithID(22), 0, nullptr);
    engine::Director::instance().replaceScene(finale);

    play("wait 1\nread\nwait 3\nstate\n");
    EXPECT_NE(lastOutput.find("CPartnerSelectWindow"), std::string::npos) << lastOutput;
    EXPECT_TRUE(SaveStory()->getPlayed(24));

    play("press onButtonPushed 7\nwait 1\n");
    play("press onAddedButtonPushed\nwait 1\nread\nwait 3\nstate\n");
    EXPECT_TRUE(SaveStory()->getPlayed(31));
    EXPECT_NE(lastOutput.find("CPartnerSelectWindow"), std::string::npos) << lastOutput;

    play("press onButtonPushed 5\nwait 1\npress onAddedButtonPushed\nwait 1\nread\nwait 6\nread\nstate\n");
    // The cast is watched to its end, not read past.
    EXPECT_NE(lastOutput.find("CStaffRoll"), std::string::npos) << lastOutput;
    for (int second = 0; second < 600 && lastOutput.find("CStaffRoll") != std::string::npos; second += 5)
        play("wait 5\nstate\n");
    play("read\nwait 3\nstate\n");
    EXPECT_EQ(SaveConfig()->getEndingPartner(), 5u);
    EXPECT_TRUE(SaveStory()->getPlayed(44));
    EXPECT_NE(lastOutput.find("\"scene\":\"CCongratsScene\""), std::string::npos) << lastOutput;

    play("wait 2\npress onNextButtonPushed\nwait 1\nstate\n");
    EXPECT_NE(lastOutput.find("\"scene\":\"CReplayScene\""), std::string::npos) << lastOutput;
    play("press onNextButtonPushed\nwait 2\nstate\n");
    EXPECT_NE(lastOutput.find("\"scene\":\"CTitleScene\""), std::string::npos) << lastOutput;
}

}  // namespace
