/*
 * Opens the fever window on the bar and compares its price, button and callback with the eggs in
 * the save data. The tests write the eggs and the count of earlier fevers first, then call open(),
 * which sets the window up, shows it and waits out the opening. The callback counts into fevers,
 * so a push can be checked for firing exactly once.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/CockpitFixture.h"
#include "Classes/scenes/shop/CFeverWindow.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr unsigned kCategory = 1;
constexpr int kOpenFrames = 20;

class FeverWindowTest : public cockpit_testing::CockpitTest {
protected:
    CFeverWindow* open() {
        auto* window = engine::create<CFeverWindow>();
        EXPECT_NE(window, nullptr);
        window->setup(kCategory, true);
        window->setFeverCallback([this] { ++fevers; });
        bar->addChild(window);
        window->show(true);
        frames(kOpenFrames);
        EXPECT_EQ(layoutFaults(), "");
        return window;
    }
    int fevers = 0;
};

TEST_F(FeverWindowTest, ThePriceFollowsTheEggsHeldAndTheFirstFeverIsFree) {
    SaveUser()->setTutorialFinished(CFeverWindow::kTutorialFeverWindow, true);
    struct Case {
        unsigned feversBefore, eggs;
        bool affordable;
    };
    // The count is set to 1 before the price is read, so that cost is what a later fever takes and
    // not the free first one.
    const unsigned cost = [] {
        SaveLog()->setSpecialSkillCount(1);
        return Savedata()->getSkillEggCost(kCategory);
    }();
    ASSERT_GT(cost, 0u);
    // The cases sit on both sides of the limit: one egg short, then exactly enough. As cost is
    // above 0, cost - 1 cannot wrap round.
    const Case cases[] = {{0, 0, true}, {1, cost - 1, false}, {1, cost, true}};
    for (const auto& test : cases) {
        SaveLog()->setSpecialSkillCount(test.feversBefore);
        SaveUser()->setEgg(test.eggs);
        auto* window = open();
        auto& layer = *window->layer();
        const unsigned price = test.feversBefore == 0 ? 0 : cost;
        EXPECT_EQ(layer.mpCostLabel->string(), "-" + std::to_string(price));
        EXPECT_EQ(layer.mpCostLabel->fontName(), test.affordable ? "zunoscii8x8.fnt" : "zunoscii8x8r.fnt");
        EXPECT_EQ(layer.mpFeverButton->isEnabled(), test.affordable);
        if (test.affordable) {
            window->onFeverButtonPushed();
            EXPECT_EQ(fevers, 1);
            EXPECT_EQ(SaveUser()->getEgg(), test.eggs - price);
            // Back to 0, because the next case expects 1 again.
            fevers = 0;
        }
        window->dismiss(false);
    }
}

TEST_F(FeverWindowTest, EggsBoughtWhileOpenEnableTheButtonWithinASecond) {
    SaveUser()->setTutorialFinished(CFeverWindow::kTutorialFeverWindow, true);
    SaveLog()->setSpecialSkillCount(1);
    SaveUser()->setEgg(0);
    auto* window = open();
    EXPECT_FALSE(window->layer()->mpFeverButton->isEnabled());
    SaveUser()->setEgg(Savedata()->getSkillEggCost(kCategory));
    // The eggs changed without a call to the window, so the button follows when the window next
    // looks at them. The extra 0.1 second puts the wait past one refresh.
    seconds(CFeverWindow::kRefreshSeconds + 0.1f);
    EXPECT_TRUE(window->layer()->mpFeverButton->isEnabled());
}

}  // namespace
