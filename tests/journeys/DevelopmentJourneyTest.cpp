#include <string>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "journeys/JourneyFixture.h"

namespace {

// Where the rows of the pickers stand on the screen: the base picker's second row and the special picker's first.
constexpr const char* kBasicRow1 = "tap 320 440\n";
constexpr const char* kNeoRow0 = "tap 320 610\n";
// The first tile of the food picker.
constexpr const char* kFirstTile = "tap 140 720\n";

// A new player at the first stall, the recipes of the first chapter in hand.
class DevelopmentJourney : public Journey {
protected:
    void SetUp() override {
        Journey::SetUp();
        Savedata()->onStartGame();
    }

    bool has(const std::string& text) const { return lastOutput.find(text) != std::string::npos; }
    bool inScene(const std::string& scene) const { return has("\"scene\":\"" + scene + "\""); }
    bool finished(unsigned tutorial) const { return SaveUser()->getTutorialFinished(tutorial); }
};

TEST_F(DevelopmentJourney, TheShopTutorialDevelopsTheFirstDishAndReturnsToTheStall) {
    // Tutorial 2 points at the development button, 3 at the first recipe of the picker.
    play(
        std::string("wait 2\ndebug shop\nwait 1\nread\nwait 0.5\npress mpDevelopmentButton\nwait 1\nread\nwait 0.5\n") +
        kFirstTile + "wait 1.5\nread\nwait 0.5\nstate\n");
    ASSERT_TRUE(inScene("CDevelopmentScene")) << lastOutput;
    EXPECT_TRUE(finished(4));
    EXPECT_TRUE(has("\"enabled\":false,\"handler\":\"onBackButtonPushed\"")) << "only the base slot is open";

    // 4 and 5 lead to the base dish, 6 and 7 to the ingredient, 8 to make.
    play(std::string("press mpBasicStuffButton\nwait 0.5\nread\nwait 0.3\n") + kBasicRow1 +
         "wait 0.5\nread\nwait 0.3\npress mpNeoStuffButton\nwait 0.5\nread\nwait 0.3\n" + kNeoRow0 +
         "wait 0.5\nread\nwait 0.3\nstate\n");
    for (unsigned tutorial : {5u, 6u, 7u, 8u}) EXPECT_TRUE(finished(tutorial)) << tutorial;
    ASSERT_TRUE(has("\"enabled\":true,\"handler\":\"onMakeButtonPushed\"")) << lastOutput;

    // Cooking hands over to the verdict, whose tasting talk records the dish and returns to the stall.
    play("press mpMakeButton\nwait 3\nstate\n");
    ASSERT_TRUE(inScene("CCookingResultScene")) << lastOutput;
    EXPECT_FALSE(SaveFood()->isVisible(101)) << "nothing is recorded before the tasting";
    play("wait 3.5\npress mpNextButton\nwait 1.5\nread\nwait 2\nstate\n");
    ASSERT_TRUE(inScene("CShopScene")) << lastOutput;
    EXPECT_TRUE(SaveFood()->isVisible(101));

    // Back in the picker, 9 points at its close button; closing it leads on to the first dish on the table.
    play("read\nwait 0.5\npress mpCloseButton\nwait 1\nread\nwait 0.5\nstate\n");
    EXPECT_TRUE(finished(9));
    EXPECT_TRUE(finished(10));
    EXPECT_TRUE(has("\"windows\":[]")) << lastOutput;
}

}  // namespace
