/*
 * Opens windows from the town square and the stall and checks which node each one is added to, and
 * whether the bar's mission and egg buttons are disabled meanwhile. A table pairs a script that
 * opens a window with a function that finds it and the expected host. The other test follows a
 * fever cut-in from its start to its end. Both first set a mid-game progress, then enter a place
 * with a debug command, since the windows and the bar are looked up in the running scene.
 */
#include <fmt/format.h>

#include <functional>
#include <string>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/development/CBasicStuffWindow.h"
#include "Classes/scenes/map/CTownFairWindow.h"
#include "Classes/scenes/mission/CPrinceMissionWindow.h"
#include "Classes/scenes/shop/CSkillEffect.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "journeys/JourneyFixture.h"
#include "tools/drive/Scan.h"

namespace {

// Searches the visible nodes of the running scene and gives null when there is no scene or no
// match. It returns the base type, so instances for different windows fit the same find field of
// Opener.
template <class T>
engine::Node* findNode() {
    auto* scene = engine::Director::instance().runningScene();
    return scene ? drive::firstVisibleNode<T>(*scene) : nullptr;
}

// Where a window of the running scene stands: the node it is added to decides what it locks.
std::string hostOf(const engine::Node& window) {
    auto* scene = CBaseScene::getCurrentScene();
    CCockpit* bar = scene ? scene->getCockpit() : nullptr;
    const engine::Node* parent = window.parent();
    // Compares the direct parent only. A window nested deeper, even inside the window node, is
    // reported as elsewhere.
    if (bar && parent == bar->getLayer()->mpWindowNode) return "the window node";
    if (bar && parent == bar->getLayer()) return "the bar's layer";
    if (bar && parent == bar) return "the bar";
    if (parent == scene) return "the scene";
    return "elsewhere";
}

// A player some way into the game, on the square or at the stall.
class WindowPlaces : public Journey {
protected:
    // Null without a scene or without a cockpit, so the table test asserts it before reading the
    // buttons.
    static CCockpitLayer* bar() {
        auto* scene = CBaseScene::getCurrentScene();
        return scene && scene->getCockpit() ? scene->getCockpit()->getLayer() : nullptr;
    }
};

struct Opener {
    const char* name;
    std::string script;
    // Called after the script has run, because the window does not exist before.
    std::function<engine::Node*()> find;
    const char* host;
    bool locks;  // the mission and egg buttons are disabled while it is open
};

TEST_F(WindowPlaces, EachOpenerPutsItsWindowWhereItLocksWhatItShould) {
    const std::string square = "debug home\nwait 1.5\n", stall = "debug shop\nwait 1.5\n";
    // In this table locks is true for exactly the rows hosted by the window node. Each script
    // begins by entering its place anew, so nothing has to close the window of the row before.
    const Opener openers[] = {
        {"the bar's mission button", square + "press onPrinceButtonPushed\nwait 0.5\n", findNode<CPrinceMissionWindow>,
         "the bar's layer", false},
        {"the bar's egg button", square + "press onEggButtonPushed\nwait 0.5\n", findNode<CSpShopWindow>,
         "the bar's layer", false},
        {"the square's menu button", square + "press onMenuButtonPushed\nwait 0.5\n", findNode<CMainMenuWindow>,
         "the window node", true},
        {"the book's dish list",
         square +
             fmt::format("press onMenuButtonPushed\nwait 0.5\npress onButtonPushed {}\nwait 0.5\n",
                         int(CMainMenuWindow::Book)) +
             "press onFoodButtonPushed\nwait 0.5\n",
         findNode<CCookMenu>, "the window node", true},
        {"the stall's fair hints", stall + "press onFairInfoButtonPushed\nwait 0.5\n", findNode<CTownFairWindow>,
         "the window node", true},
        {"the workbench's base slot",
         stall + "press mpDevelopmentButton\nwait 1\npress mpDevelopButton\nwait 1\npress mpBasicStuffButton\n"
                 "wait 0.5\n",
         findNode<CBasicStuffWindow>, "the bar", false},
    };
    play("wait 0.5\nprogress mid\n");
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        play(opener.script);
        engine::Node* window = opener.find();
        // Stops the whole test, as the checks below need the window; a failed EXPECT lets the
        // remaining rows run.
        ASSERT_NE(window, nullptr) << lastOutput;
        EXPECT_EQ(hostOf(*window), opener.host);
        ASSERT_NE(bar(), nullptr);
        EXPECT_EQ(bar()->mpPrinceButton->isEnabled(), !opener.locks);
        EXPECT_EQ(bar()->mpEggButton->isEnabled(), !opener.locks);
        // The cast succeeds only for the book's row and is null for the other windows, which skip
        // this check.
        if (auto* picker = dynamic_cast<CCookMenu*>(window)) {
            // The book's picker works for the running scene: its tutorial hand and its covering go there.
            EXPECT_EQ(picker->getParentScene(), CBaseScene::getCurrentScene());
        }
    }
}

// The cut-in of a fever stands in the window node, so the bar's buttons wait until it has ended.
TEST_F(WindowPlaces, TheFeverCutInLocksTheBarUntilItEnds) {
    play("wait 0.5\nprogress mid\n");
    const auto category = ShopCategory(SaveShop()->getChef());
    // Fills the points of the current chef's category before the stall is entered, so that the
    // skill button can start the fever.
    SaveChef()->setSkillPoint(category, Savedata()->getSkillPointMax(category));
    play("debug shop\nwait 1.5\npress onSkillButtonPushed\nwait 0.5\n");
    engine::Node* cutIn = findNode<CSkillEffect>();
    ASSERT_NE(cutIn, nullptr) << lastOutput;
    EXPECT_EQ(hostOf(*cutIn), "the window node");
    EXPECT_FALSE(bar()->mpPrinceButton->isEnabled());
    play("wait 8\n");
    // Searches again instead of using cutIn, which may point to a node that is already gone.
    EXPECT_EQ(findNode<CSkillEffect>(), nullptr);
    EXPECT_TRUE(bar()->mpPrinceButton->isEnabled());
    // The cut-in is over but the skill itself must still be running: the bar is locked for the
    // picture, not for the whole effect.
    EXPECT_TRUE(SaveChef()->isSkillEffecting(category));
}

}  // namespace
