/*
 * Opens the information window in the cockpit bar's window node and checks its labels, links,
 * layout and the rights window that stacks over it. A recording host stands in for the platform,
 * so a link that opens shows up as an entry in a list. Buttons are pressed straight on the
 * window's layer, and the opening and closing animations move on as the tests run frames.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/information/CInformationWindow.h"
#include "Classes/utility/CPlatformHost.h"
#include "Classes/utility/CPlatformSettings.h"
#include "CockpitFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

namespace {

// The wait after each show or close. Before it has passed, a window may still be inactive or still
// be in the tree.
constexpr int kOpenFrames = 12;

// Links and mails go into one list, told apart by their first word, so a single check for an empty
// list covers both.
struct RecordingHost : CPlatformHost {
    std::vector<std::string> asked;
    void openUrl(const std::string& url) override { asked.push_back("url " + url); }
    void sendMail(const std::string& to, const std::string& subject, const std::string& body) override {
        asked.push_back("mail " + to + " " + subject + " " + body);
    }
    std::string getAppVersion() override { return "3.0.1"; }
};

class InformationWindowTest : public cockpit_testing::CockpitTest {
protected:
    // The host and the user ID are set before a window is made, because the label checks read its
    // text without running a frame.
    void SetUp() override {
        CockpitTest::SetUp();
        SetPlatformHost(&host);
        SaveUser()->setUserID("A1B2C3");
    }
    // The host is a member of the fixture, so the global pointer to it is cleared before the test
    // object goes away.
    void TearDown() override {
        SetPlatformHost(nullptr);
        CockpitTest::TearDown();
    }
    // Pass false to get the window back still opening, with no frame run since show. The layout is
    // checked before the window joins the tree.
    CInformationWindow* openInformation(bool wait = true) {
        auto* window = engine::create<CInformationWindow>();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        bar->getWindowNode()->addChild(window);
        window->show(true);
        if (wait) frames(kOpenFrames);
        return window;
    }
    // Looks at direct children only and gives null when there is no rights window, which is how
    // the test below proves that it has closed.
    CRightsWindow* rightsWindow() const {
        for (const auto& child : bar->getWindowNode()->children())
            if (auto* rights = dynamic_cast<CRightsWindow*>(child.get())) return rights;
        return nullptr;
    }
    RecordingHost host;
};

TEST_F(InformationWindowTest, ShowsVersionAndUserIDAndOpensNoLinkTheBuildDidNotSet) {
    auto* window = openInformation(false);
    auto* layer = window->layer();
    EXPECT_EQ(layer->mpVersionLabel->string(), "v3.0.1");
    EXPECT_EQ(layer->mpSupportLabel->string(), "ユーザID: A1B2C3");
    ASSERT_FALSE(window->isActive());
    // The buttons act even while the window opens; with the build's addresses empty they open nothing and stand
    // disabled. The rights need no address.
    ASSERT_TRUE(PlatformSettings::supportMail().empty());
    layer->mpMailButton->press();
    layer->mpPrivacyButton->press();
    EXPECT_TRUE(host.asked.empty());
    for (auto* link : {layer->mpBlogButton, layer->mpMailButton, layer->mpReviewButton, layer->mpPrivacyButton})
        EXPECT_FALSE(link->isEnabled()) << link->title(engine::ControlState::Normal);
    EXPECT_TRUE(layer->mpRightsButton->isEnabled());
    // Nor does it promote any app, so the line that would introduce them is not shown.
    ASSERT_TRUE(PlatformSettings::promotedApps().empty());
    EXPECT_FALSE(window->layer()->mpPromotionCaption->isVisible());
    // And its panel ends a margin below the last link, with the close button still at the ribbon's end.
    auto* panel = window->layer()->getPanel();
    // y grows upwards, so this is the gap between the panel's foot and the privacy button's lower
    // edge.
    const float lowest = window->layer()->mpPrivacyButton->boundingBox().y;
    EXPECT_GT(lowest, 40.0f);
    EXPECT_LT(lowest, 90.0f);
    // Height less y gives the distance down from the panel's top edge.
    EXPECT_LT(panel->contentSize().y - window->layer()->getCloseButtonPosition().y, 40.0f);
}

TEST_F(InformationWindowTest, AUserIDThatNoServerGaveReadsAsADash) {
    // SetUp stored an ID, so it is emptied again before the window is made.
    SaveUser()->setUserID("");
    EXPECT_EQ(openInformation(false)->layer()->mpSupportLabel->string(), "ユーザID: -");
}

TEST_F(InformationWindowTest, TheRightsWindowStacksOverItAndClosesAlone) {
    auto* window = openInformation();
    window->layer()->mpRightsButton->press();
    frames(kOpenFrames);
    auto* rights = rightsWindow();
    ASSERT_NE(rights, nullptr);
    auto* scroll = rights->layer()->mpScroll;
    // With y growing upwards, the smallest offset is the one that shows the top of the text.
    EXPECT_EQ(scroll->contentOffset(), scroll->minContainerOffset());
    // It opens on the first line and scrolls no further than the last: no empty paper below the notices.
    auto* text = rights->layer()->mpTextLabel;
    // Counts the lines as laid out, wrapped ones included. The text must be taller than the view,
    // or the scroll checks would prove nothing.
    const float lines = float(text->layout().lineWidths.size()) * text->lineHeight();
    EXPECT_GT(lines, scroll->viewSize().y);
    EXPECT_GE(scroll->containerSize().y, lines);
    // At most one margin above the text and one below it.
    EXPECT_LE(scroll->containerSize().y, lines + 2 * CRightsWindowLayer::kTextMargin);
    EXPECT_FLOAT_EQ(text->y(), scroll->containerSize().y - CRightsWindowLayer::kTextMargin);
    // Closing the upper window must leave the lower one active and in the same parent.
    rights->onCloseButtonPushed();
    frames(kOpenFrames);
    EXPECT_EQ(rightsWindow(), nullptr);
    EXPECT_TRUE(window->isActive());
    EXPECT_EQ(window->parent(), bar->getWindowNode());
}

TEST_F(InformationWindowTest, ShotsOfTheInformationAndRights) {
    furnishScene();
    auto* window = openInformation();
    shoot("information");
    EXPECT_EQ(textFaults(*window->layer()->getPanel(), *window->layer()->getPanel()), "");
    window->layer()->mpRightsButton->press();
    frames(kOpenFrames);
    shoot("rights");
}

}  // namespace
