/*
 * Fills the save data with a level, a friendship rank, jobs or a played story, opens the chef's
 * status window and reads back what its labels, gauge, hearts and job icons show. Nodes are
 * reached through the layer's members and the tags it gives their children. A window is opened
 * anew after each change to the save data, and the old one is taken off the scene first. The last
 * test does the same for the history window and also counts how often it reports closing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/common/WindowFixture.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/window/CChefHistoryWindow.h"
#include "Classes/scenes/home/window/CChefStatusWindow.h"
#include "engine/text/Label.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr unsigned kChef = 1;
constexpr unsigned kPartner = 7;
constexpr unsigned kPartnerStory = 3;

using Layer = CChefStatusWindowLayer;

class ChefStatusWindowTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Savedata()->initialize();
    }
    // Builds a new window on each call and runs half a second of frames, so that the layout is
    // checked once it has opened. The layer belongs to the window, so it must not be used after
    // the window is removed.
    Layer* open(unsigned chef = kChef) {
        auto* window = CChefStatusWindow::create();
        EXPECT_NE(window, nullptr);
        window->setup(chef);
        scene->addChild(window);
        window->show();
        frames(kFramesPerSecond / 2);
        EXPECT_EQ(layoutFaults(), "");
        return window->layer();
    }
    static std::string text(engine::Node* parent, int tag) {
        auto* label = parent ? parent->childByTag<engine::Label>(tag) : nullptr;
        return label ? label->string() : "<none>";
    }
    static engine::Node* panel(Layer& layer, int tag) { return layer.mpFriendshipNode->childByTag(tag); }
    // For each heart: hidden, lit or dark.
    static std::string hearts(engine::Node* panel) {
        std::string shown;
        auto* row = panel->childByTag(Layer::PanelHearts);
        for (int heart = 0; heart < 6; ++heart) {
            auto* node = row->childByTag(heart);
            // Visibility is tested first, so a hidden heart gives '-' whatever its opacity. A
            // visible one is lit only at full opacity, 255.
            shown += !node->isVisible() ? '-' : node->opacity() == 255 ? 'o' : '.';
        }
        return shown;
    }
};

TEST_F(ChefStatusWindowTest, TheSkillShowsLevelExperienceAndVisitors) {
    struct Case {
        unsigned level, exp;
        const char* numbers;
        float bar;
        const char* visitors;
    };
    // At level 1, 50 of 100 points fill half the bar. Level 50 is the top: the numbers give way to
    // MAX and the bar is full although the experience is 0.
    const Case cases[] = {
        {1, 50, "50/100", 0.5f, "15人"},
        {50, 0, "MAX", 1.0f, "64人"},
    };
    for (const auto& test : cases) {
        SaveChef()->setLevel(kChef, test.level);
        SaveChef()->setExp(kChef, test.exp);
        auto* layer = open();
        auto* gauge = layer->mpSkillNode->childByTag(Layer::SkillGauge);
        EXPECT_EQ(text(gauge, Layer::GaugeExp), test.numbers);
        EXPECT_FLOAT_EQ(gauge->childByTag(Layer::GaugeBar)->scaleX(), test.bar);
        EXPECT_EQ(text(layer->mpSkillNode, Layer::SkillLevel), " Lv." + std::to_string(test.level));
        const std::string sentence = text(layer->mpSkillNode, Layer::SkillEffect);
        EXPECT_NE(sentence.find(test.visitors), std::string::npos) << sentence;
        // The markup in the skill sentence must have been taken out, not shown to the player as
        // text.
        EXPECT_EQ(sentence.find("<c>"), std::string::npos) << sentence;
        layer->getWindow()->removeFromParent();
    }
}

TEST_F(ChefStatusWindowTest, BeforeThePartnerJoinsOnlyTheChefShows) {
    auto* layer = open();
    const auto chef = DatabaseMainCharacter()->getDataWithID(kChef);
    EXPECT_EQ(layer->mpNameLabel->string(), chef.getName());
    // The partner's label is there from the start but empty until she joins.
    EXPECT_EQ(text(layer->mpSkillNode, Layer::SkillPartnerName), "");
    EXPECT_TRUE(panel(*layer, Layer::FriendshipChef)->isVisible());
    EXPECT_FALSE(panel(*layer, Layer::FriendshipPartner)->isVisible());
    layer->getWindow()->removeFromParent();

    // Playing this story is what brings the partner in. The window is opened again so that it is
    // set up from the changed save data.
    SaveStory()->setPlayed(kPartnerStory, true);
    layer = open();
    const auto partner = DatabaseCharacter()->getDataWithID(kPartner);
    EXPECT_EQ(layer->mpNameLabel->string(), chef.getName() + "と" + partner.getName());
    EXPECT_EQ(text(layer->mpSkillNode, Layer::SkillPartnerName), partner.getSkillName());
    EXPECT_TRUE(panel(*layer, Layer::FriendshipPartner)->isVisible());
}

TEST_F(ChefStatusWindowTest, HeartsShowTheRankAndOnlyTheRanksReachableNow) {
    const unsigned reachable = Savedata()->getMaxFriendshipRank(kChef);
    ASSERT_LT(reachable, 6u);
    // One below the reachable rank leaves exactly one visible heart dark. The condition keeps the
    // unsigned subtraction from wrapping when no rank is reachable.
    SaveCharacter()->setFriendshipRank(kChef, reachable > 0 ? reachable - 1 : 0);
    auto* layer = open();
    std::string expected;
    // With 3 ranks reachable the chef has rank 2, which gives "oo.---": two lit, one dark and
    // three hidden.
    for (unsigned heart = 0; heart < 6; ++heart)
        expected += heart >= reachable ? '-' : heart + 1 < reachable ? 'o' : '.';
    EXPECT_EQ(hearts(panel(*layer, Layer::FriendshipChef)), expected);
    layer->getWindow()->removeFromParent();

    // Rank 6 is the top and is set directly, past what the story has made reachable; the label
    // must then read MAX.
    SaveCharacter()->setFriendshipRank(kChef, 6);
    layer = open();
    EXPECT_EQ(text(panel(*layer, Layer::FriendshipChef), Layer::PanelRank), "MAX");
}

TEST_F(ChefStatusWindowTest, OwnedJobsAreLitAndTheRestDark) {
    const auto jobs = DatabaseJob()->getDataWithCategory(ShopCategory(kChef));
    ASSERT_EQ(jobs.size(), 6u);
    // The icons are tagged in the order of the job table, so owning jobs[2] lights the third one
    // alone. This also relies on a fresh save owning none of the chef's other jobs.
    SaveJob()->setEnabled(jobs[2].getID(), true);
    auto* layer = open();
    std::string lit;
    for (int tag = 0; tag < 6; ++tag) lit += layer->mpJobNode->childByTag(tag)->opacity() == 255 ? 'o' : '.';
    EXPECT_EQ(lit, "..o...");
}

TEST_F(ChefStatusWindowTest, TheHistoryShowsTheChefsStoryAndStaysOpenForItsLinks) {
    auto* window = CChefHistoryWindow::create();
    ASSERT_NE(window, nullptr);
    window->setup(kChef);
    scene->addChild(window);
    int closings = 0;
    // The callback counts closings, so the test can tell that the links cause none and the close
    // button exactly one.
    window->show([&closings] { ++closings; });
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(layoutFaults(), "");
    EXPECT_EQ(window->layer()->mpNameLabel->string(), DatabaseMainCharacter()->getDataWithID(kChef).getName());
    EXPECT_EQ(window->layer()->mpTextLabel->string(), DatabaseGameParameter()->getHistoryText(kChef));
    window->onAppButtonPushed(0);
    window->onAppButtonPushed(1);
    // Gives a window that was wrongly told to close the time to do so before it is checked.
    frames(kFramesPerSecond / 2);
    EXPECT_TRUE(window->isActive());
    EXPECT_EQ(closings, 0);
    window->onCloseButtonPushed();
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(closings, 1);
}

}  // namespace
