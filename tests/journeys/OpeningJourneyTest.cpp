#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/scene/Director.h"
#include "journeys/JourneyFixture.h"

namespace {

class OpeningJourney : public Journey {};

// A new player reads the first chapter and its letter, signs it and arrives at the first town's square, all by
// touches; `read` stops at the name and at the question that asks whether the name is right.
TEST_F(OpeningJourney, ReadsTheFirstChapterSignsTheLetterAndArrivesHome) {
    play("wait 5\npress onStartButtonPushed\nwait 3\nread\nstate\n");
    EXPECT_NE(lastOutput.find("CNameEntryWindow"), std::string::npos) << lastOutput;
    EXPECT_NE(lastOutput.find("\"scene\":\"CStoryScene\""), std::string::npos) << lastOutput;

    play("type ミナト\npress onCloseButtonPushed\nwait 1\nread\nstate\n");
    EXPECT_NE(lastOutput.find("『ミナト』"), std::string::npos) << "the question names the name: " << lastOutput;

    play("press onAddedButtonPushed\nread\nwait 3\nstate\n");
    EXPECT_NE(lastOutput.find("\"scene\":\"CHomeScene\""), std::string::npos) << lastOutput;
    EXPECT_EQ(SaveUser()->getName(), "ミナト");
    EXPECT_TRUE(SaveStory()->getPlayed(1));
}

}  // namespace
