/*
 * Drives the settings window by touch and button presses and compares three things: what the
 * controls show, what SaveConfig() holds and what the sound object uses. Sliders are moved with a
 * simulated drag through the event dispatcher, so their own touch handling is exercised, while
 * switches are pressed directly. The volume test also sends the values through a save and load and
 * opens a second window on the result.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/config/CConfigWindow.h"
#include "Classes/common/CVendraSound.h"
#include "CockpitFixture.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Slider.h"

namespace {

constexpr int kOpenFrames = 12;

class ConfigWindowTest : public cockpit_testing::CockpitTest {
protected:
    CConfigWindow* openSettings() { return openWindow<CConfigWindow>(); }
    // Drags a slider's thumb to a fraction of its track.
    void drag(engine::Slider& slider, float fraction) {
        // The drag begins at the thumb's middle so that the touch lands on it, and ends at half
        // the track's height. A fraction of 0.75 on a track 400 wide, for instance, ends at x =
        // 300 in the slider's own coordinates.
        const glm::vec2 start = slider.thumbSprite()->convertToWorldSpace(slider.thumbSprite()->contentSize() * 0.5f);
        const glm::vec2 end =
            slider.convertToWorldSpace({slider.contentSize().x * fraction, slider.contentSize().y / 2});
        auto& input = director.eventDispatcher();
        // One touch ID runs through all four calls, which makes them a single gesture with a move
        // halfway.
        input.touchBegan(1, start);
        input.touchMoved(1, (start + end) * 0.5f);
        input.touchMoved(1, end);
        input.touchEnded(1, end);
    }
};

TEST_F(ConfigWindowTest, AVolumeDraggedIsSavedHeardAndFoundAgainAfterARestart) {
    auto* window = openSettings();
    auto* music = window->layer()->mpBgmSlider;
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->value(), SaveConfig()->getBgmVolume());
    drag(*music, 0);
    EXPECT_FLOAT_EQ(SaveConfig()->getBgmVolume(), 0.0f);
    EXPECT_FLOAT_EQ(CVendraSound::getInstance()->getBgmVolume(), 0.0f);
    drag(*window->layer()->mpSeSlider, 0.75f);
    const float effects = SaveConfig()->getSeVolume();
    // The thumb need not land exactly on 0.75, so a small tolerance applies here. Later checks
    // compare with the value read back, not with 0.75.
    EXPECT_NEAR(effects, 0.75f, 0.02f);
    EXPECT_FLOAT_EQ(CVendraSound::getInstance()->getSeVolume(), effects);

    // Saving, initialising and loading in this order takes the place of a restart, so the volumes
    // below have to come through the stored data.
    ASSERT_TRUE(Savedata()->doSave(false));
    Savedata()->initialize();
    ASSERT_TRUE(Savedata()->doLoad());
    EXPECT_FLOAT_EQ(SaveConfig()->getBgmVolume(), 0.0f);
    EXPECT_FLOAT_EQ(SaveConfig()->getSeVolume(), effects);
    auto* again = openSettings();
    EXPECT_FLOAT_EQ(again->layer()->mpSeSlider->value(), effects);
}

TEST_F(ConfigWindowTest, SwitchesFlipTheirSavedFlagAndShowIt) {
    auto* window = openSettings();
    auto* layer = window->layer();
    // The pill a switch shows, at rest and while pressed: an off switch must not look like an on one.
    auto pill = [](engine::ControlButton* button, engine::ControlState state) {
        return button->backgroundSprite(state)->spriteFrame();
    };
    // The starting value is read, not assumed, so the test holds for either default. If it is
    // true, the first press must save false and show "OFF", and the second must restore both flag
    // and pill.
    const bool sells = SaveConfig()->getAutoSellsNotificationEnable();
    auto* before = pill(layer->mpSellButton, engine::ControlState::Normal);
    layer->mpSellButton->press();
    EXPECT_EQ(SaveConfig()->getAutoSellsNotificationEnable(), !sells);
    EXPECT_EQ(layer->mpSellButton->title(engine::ControlState::Normal), sells ? "OFF" : "ON");
    EXPECT_NE(pill(layer->mpSellButton, engine::ControlState::Normal), before);
    // Sprite frames are compared by pointer: pressed and resting states have to share the same
    // frame once the switch has flipped.
    EXPECT_EQ(pill(layer->mpSellButton, engine::ControlState::Highlighted),
              pill(layer->mpSellButton, engine::ControlState::Normal));
    layer->mpSellButton->press();
    EXPECT_EQ(SaveConfig()->getAutoSellsNotificationEnable(), sells);
    EXPECT_EQ(pill(layer->mpSellButton, engine::ControlState::Normal), before);
    const bool reward = SaveConfig()->getRewardAdEnable();
    layer->mpRewardAdButton->press();
    EXPECT_EQ(SaveConfig()->getRewardAdEnable(), !reward);
    const bool jobs = SaveConfig()->getJobFinishEnable();
    layer->mpJobButton->press();
    EXPECT_EQ(layer->mpJobButton->title(engine::ControlState::Normal), jobs ? "OFF" : "ON");
    // A tap beside the panel closes the window.
    tap({320, 60});
    // The closing window needs these frames to leave the node before the node is checked for being
    // empty.
    frames(kOpenFrames);
    EXPECT_TRUE(bar->getWindowNode()->children().empty());
}

TEST_F(ConfigWindowTest, ShotOfTheSettings) {
    furnishScene();
    auto* window = openSettings();
    shoot("config");
    EXPECT_EQ(textFaults(*window->layer()->getPanel(), *window->layer()->getPanel()), "");
}

}  // namespace
