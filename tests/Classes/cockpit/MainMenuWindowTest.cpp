/*
 * Opens the main menu in the bar's window node, presses its entries by tag and looks for the
 * window each one brings up. Most windows are found by their type among the window node's
 * children, while the help question hangs on the bar itself. Entries react only once the menu has
 * finished opening, so the tests run frames between a press and the next step.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/cockpit/achievement/CAchievementWindow.h"
#include "Classes/cockpit/book/CBookWindow.h"
#include "Classes/cockpit/config/CConfigWindow.h"
#include "Classes/cockpit/information/CInformationWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/utility/CPlatformHost.h"
#include "Classes/utility/CPlatformSettings.h"
#include "CockpitFixture.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ControlButton.h"

namespace {

// Frames allowed for a window to open or close before the next press or check.
constexpr int kOpenFrames = 12;

class MainMenuWindowTest : public cockpit_testing::CockpitTest {
protected:
    // The parent scene is handed over before the menu is shown. With wait set to false the menu
    // comes back still opening, the state in which its entries ignore presses.
    CMainMenuWindow* openMenu(bool wait = true) {
        auto* menu = engine::create<CMainMenuWindow>();
        EXPECT_NE(menu, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        menu->setParentScene(barScene);
        bar->getWindowNode()->addChild(menu);
        menu->show(true);
        if (wait) frames(kOpenFrames);
        return menu;
    }
    // The tags are the entry constants of CMainMenuWindow. A tag with no button gives null, and
    // the tests use the result unchecked.
    engine::ControlButton* entry(CMainMenuWindow& menu, int tag) const {
        return findTagged(*menu.layer()->getPanel(), tag);
    }
    // Searches depth first, testing a child before its own children. A node that has the tag but
    // is not a button does not match, yet its children are still searched.
    static engine::ControlButton* findTagged(engine::Node& node, int tag) {
        for (const auto& child : node.children()) {
            if (auto* button = dynamic_cast<engine::ControlButton*>(child.get()); button && button->tag() == tag)
                return button;
            if (auto* found = findTagged(*child, tag)) return found;
        }
        return nullptr;
    }
    // The first direct child of the asked type, or null. The menu sits in the same node, so the
    // type is what tells the windows apart.
    template <class Window>
    Window* opened() const {
        for (const auto& child : bar->getWindowNode()->children())
            if (auto* window = dynamic_cast<Window*>(child.get())) return window;
        return nullptr;
    }
};

TEST_F(MainMenuWindowTest, SettingsAndInformationOpenOverTheMenuAndCloseBackToIt) {
    auto* menu = openMenu();
    EXPECT_EQ(entry(*menu, CMainMenuWindow::Help)->title(engine::ControlState::Normal), "HELP");
    entry(*menu, CMainMenuWindow::Settings)->press();
    frames(kOpenFrames);
    auto* settings = opened<CConfigWindow>();
    ASSERT_NE(settings, nullptr);
    settings->onCloseButtonPushed();
    frames(kOpenFrames);
    // The closed window must have left the tree, not merely be hidden, before the menu counts as
    // active again.
    EXPECT_EQ(opened<CConfigWindow>(), nullptr);
    EXPECT_TRUE(menu->isActive());
    entry(*menu, CMainMenuWindow::Information)->press();
    frames(kOpenFrames);
    ASSERT_NE(opened<CInformationWindow>(), nullptr);
    opened<CInformationWindow>()->onCloseButtonPushed();
    frames(kOpenFrames);
    menu->onCloseButtonPushed();
    frames(kOpenFrames);
    // An empty node shows that the menu and both windows opened from it are gone.
    EXPECT_TRUE(bar->getWindowNode()->children().empty());
}

// The book opens beside the menu in the menu's own parent; the achievements over it in the window node.
TEST_F(MainMenuWindowTest, TheBookAndTheAchievementsOpenFromTheirEntries) {
    auto* menu = openMenu();
    entry(*menu, CMainMenuWindow::Achievements)->press();
    frames(kOpenFrames);
    auto* achievements = opened<CAchievementWindow>();
    ASSERT_NE(achievements, nullptr);
    // The achievements are closed before the next entry is pressed, so the book is opened from a
    // menu that is in front again.
    achievements->onCloseButtonPushed();
    frames(kOpenFrames);
    EXPECT_EQ(opened<CAchievementWindow>(), nullptr);
    entry(*menu, CMainMenuWindow::Book)->press();
    frames(kOpenFrames);
    EXPECT_NE(opened<CBookWindow>(), nullptr);
    EXPECT_TRUE(menu->isActive());
}

TEST_F(MainMenuWindowTest, EntriesDoNothingWhileTheMenuOpensAndTheStillsBadgeClearsForGood) {
    // The flag is saved before the menu is made, since the badge is checked with no frame run
    // after opening.
    SaveConfig()->setNewFlag(CSavedataConfig::Gallery, true);
    auto* menu = openMenu(false);
    EXPECT_TRUE(menu->layer()->mpStillNew->isVisible());
    // This press comes while the menu is opening. The frames after it show that it is dropped, not
    // kept until the menu is ready.
    entry(*menu, CMainMenuWindow::Settings)->press();
    frames(kOpenFrames);
    EXPECT_EQ(opened<CConfigWindow>(), nullptr);
    // The same menu now takes a press. It must clear both the badge on screen and the saved flag,
    // otherwise the badge would be back the next time the menu opens.
    entry(*menu, CMainMenuWindow::Stills)->press();
    EXPECT_FALSE(menu->layer()->mpStillNew->isVisible());
    EXPECT_FALSE(SaveConfig()->getNewFlag(CSavedataConfig::Gallery));
}

// With no help address in the build, the page installed with the game opens: a file of our own, in Japanese.
TEST_F(MainMenuWindowTest, HelpAsksFirstThenOpensTheInstalledPage) {
    struct RecordingHost : CPlatformHost {
        std::vector<std::string> opened;
        void openUrl(const std::string& url) override { opened.push_back(url); }
    } host;
    SetPlatformHost(&host);
    ASSERT_TRUE(PlatformSettings::helpUrl().empty());
    auto* menu = openMenu();
    entry(*menu, CMainMenuWindow::Help)->press();
    frames(kOpenFrames);
    CMessageWindow* message = nullptr;
    // The question is a child of the bar, not of the window node, so opened() would not find it.
    for (const auto& child : bar->children())
        if (auto* found = dynamic_cast<CMessageWindow*>(child.get())) message = found;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->layer()->mpAddedButton->title(engine::ControlState::Normal), "ヘルプを見る");
    // The press on the entry alone opens nothing; the page waits for the added button.
    EXPECT_TRUE(host.opened.empty());
    message->onAddedButtonPushed();
    SetPlatformHost(nullptr);
    ASSERT_EQ(host.opened.size(), 1u);
    // What the host receives is a plain file path, so it can be taken apart and read from disk.
    const std::filesystem::path page = host.opened[0];
    EXPECT_TRUE(page.is_absolute()) << page;
    EXPECT_EQ(page.filename(), "index.html");
    const auto text = engine::FileUtils::readFile(page.string());
    ASSERT_TRUE(text.has_value()) << page;
    // Finding the help title proves that the file is the real page and was read as UTF-8 text.
    EXPECT_NE(text->find("ほかほかヴェンドラ3 ヘルプ"), std::string::npos);
}

TEST_F(MainMenuWindowTest, ShotOfTheMenu) {
    furnishScene();
    // Set so that the badge is in the picture and its text is checked along with the rest.
    SaveConfig()->setNewFlag(CSavedataConfig::Gallery, true);
    auto* menu = openMenu();
    shoot("main_menu");
    EXPECT_EQ(textFaults(*menu->layer()->getPanel(), *menu->layer()->getPanel()), "");
}

}  // namespace
