/*
 * Taps the icons of the home ad view through the real touch dispatcher and checks which store page
 * the host is asked to open.
 */
#include "Classes/common/CHomeAdView.h"

#include <gtest/gtest.h>

#include "Classes/utility/CPlatformHost.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Keeps the addresses in order, so the test can tell which icon was tapped and how often.
struct OpeningHost : CPlatformHost {
    std::vector<std::string> opened;
    void openUrl(const std::string& url) override { opened.push_back(url); }
};

TEST(HomeAdViewTest, TapOnAnIconOpensItsStorePage) {
    auto& director = engine::Director::instance();
    // The director is shared by the whole run, so it is reset before and after this test.
    director.reset();
    OpeningHost host;
    SetPlatformHost(&host);
    auto* scene = engine::create<engine::Scene>();
    auto* view = engine::create<CHomeAdView>(std::vector<std::string>{"https://a.invalid", "https://b.invalid"});
    scene->addChild(view);
    // Gives each icon a known touch area, which makes 50, 50 its middle.
    for (auto* icon : view->getIcons()) icon->setContentSize({100, 100});
    director.runWithScene(scene);
    director.step(1.0f / 60);

    const glm::vec2 second = view->getIcons()[1]->convertToWorldSpace({50, 50});
    director.eventDispatcher().touchBegan(1, second);
    director.eventDispatcher().touchEnded(1, second);
    director.eventDispatcher().touchBegan(2, second);
    director.eventDispatcher().touchEnded(2, {600, 1000});  // slid off: nothing opens
    // Two touches began on the icon, but only the one that also ended there counts.
    EXPECT_EQ(host.opened, std::vector<std::string>{"https://b.invalid"});

    EXPECT_TRUE(engine::create<CHomeAdView>()->getIcons().empty()) << "the build promotes no app";
    SetPlatformHost(nullptr);
    director.reset();
}

}  // namespace
