/*
 * Lets the player change two volumes and three switches, with the saved configuration as the
 * single source of truth. Sliders start from the saved values and write each change both to the
 * save and to the sound player. A switch flips its saved value first and is then redrawn from it,
 * so the buttons hold no state of their own. Two of the switches also pass through the window,
 * which asks for notification permission.
 */
#include "Classes/cockpit/config/CConfigWindow.h"

#include "Classes/common/CCustomLoaders.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {
constexpr const char* kTrack = "gauge_config_frame.png";
constexpr const char* kFill = "gauge_config_bar.png";
constexpr const char* kThumb = "icon_dish_1.png";

// A switch that is on is a honey pill with a light title; one that is off is a muted pill with a dark title, so
// that the two read apart at a glance.
constexpr const char* kOnPill = "ui_button_yellow.png";
constexpr const char* kOffPill = "ui_button_grey.png";
constexpr Color3B kOnTitle{255, 248, 231};
constexpr Color3B kOffTitle{90, 52, 38};
// The dark title of an off switch is edged in cream, as the ink edge would blur it.
constexpr Color4B kOnEdge{90, 52, 38, 200};
constexpr Color4B kOffEdge{255, 248, 231, 160};

// Restyles one button completely for the given state, so it can be called any number of times and
// in either direction.
void showState(ControlButton* button, bool on) {
    if (!button) return;
    button->setTitle(ControlState::Normal, on ? "ON" : "OFF");
    button->setTitleColor(ControlState::Normal, on ? kOnTitle : kOffTitle);
    if (auto* title = button->titleLabel()) title->setOutlineColor(on ? kOnEdge : kOffEdge);
    for (auto state : {ControlState::Normal, ControlState::Highlighted, ControlState::Disabled}) {
        auto* background = button->backgroundSprite(state);
        // A button state without a background sprite is skipped, as there are no insets to carry
        // over.
        if (!background) continue;
        // Both pills share one size, so the nine-slice insets of the layout still hold.
        const Rect insets = background->insets();
        button->setBackgroundFrame(state, on ? kOnPill : kOffPill, insets);
        // The highlighted and disabled looks use the same image as the normal one and differ only
        // by this tint, applied after the frame is set.
        if (state != ControlState::Normal) background->setColor(CCustomControlButtonLoader::kPressedTint);
    }
}
}  // namespace

// ---- layer

void CConfigWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpBgmNode", mpBgmNode);
    layout.member("mpSeNode", mpSeNode);
    layout.member("mpSellButton", mpSellButton);
    layout.member("mpJobButton", mpJobButton);
    layout.member("mpRewardAdButton", mpRewardAdButton);
}

void CConfigWindowLayer::loaded() {
    const CSavedataConfig* config = SaveConfig();
    // The slider replaces a marker node from the layout; the result is null when the marker is
    // missing, and the rest of the panel still works.
    mpBgmSlider = placeSlider(mpBgmNode, config->getBgmVolume(), &CConfigWindowLayer::onBgmValueChanged);
    mpSeSlider = placeSlider(mpSeNode, config->getSeVolume(), &CConfigWindowLayer::onSeValueChanged);
    // The switches act whenever they are seen, not only once the window has fully opened.
    if (mpSellButton) mpSellButton->setHandler([this](ControlButton&) { onSellButtonPushed(); });
    if (mpJobButton) mpJobButton->setHandler([this](ControlButton&) { onJobButtonPushed(); });
    if (mpRewardAdButton) mpRewardAdButton->setHandler([this](ControlButton&) { onRewardAdButtonPushed(); });
    setupButtons();
}

// Uses `mark` as a placeholder: the new slider copies its anchor and position, and the marker is
// then hidden. The member pointer lets both volumes share this code while each reports to its own
// method.
Slider* CConfigWindowLayer::placeSlider(Node* mark, float value, void (CConfigWindowLayer::*changed)(float)) {
    if (!mark || !mpWindowLayer) return nullptr;
    auto* slider = engine::create<Slider>(kTrack, kFill, kThumb);
    if (!slider) return nullptr;
    slider->setAnchorPoint(mark->anchorPoint());
    slider->setPosition(mark->position());
    slider->setRange(0, 1.0f);
    // The value is set after the range it belongs to and before the handler is attached, so
    // placing the slider does not write the volume back to the save or the sound player.
    slider->setValue(value);
    slider->setValueChangedHandler([this, changed](Slider& moved) { (this->*changed)(moved.value()); });
    // Joining the marker's own parent keeps the copied position in the same coordinate space.
    mark->parent()->addChild(slider);
    mark->setVisible(false);
    return slider;
}

// Redraws all three switches from the save, whichever of them changed; call it after the new value
// is stored, or the old state is shown again.
void CConfigWindowLayer::setupButtons() {
    const CSavedataConfig* config = SaveConfig();
    showState(mpSellButton, config->getAutoSellsNotificationEnable());
    showState(mpJobButton, config->getJobFinishEnable());
    showState(mpRewardAdButton, config->getRewardAdEnable());
}

void CConfigWindowLayer::onBgmValueChanged(float value) {
    // Storing alone would leave the current sound unchanged, and setting the player alone would
    // lose the choice, so both are done on each movement.
    SaveConfig()->setBgmVolume(value);
    CVendraSound::getInstance()->setBgmVolume(value);
}

void CConfigWindowLayer::onSeValueChanged(float value) {
    SaveConfig()->setSeVolume(value);
    CVendraSound::getInstance()->setSeVolume(value);
}

void CConfigWindowLayer::onSellButtonPushed() {
    CSavedataConfig* config = SaveConfig();
    config->setAutoSellsNotificationEnable(!config->getAutoSellsNotificationEnable());
    setupButtons();
    // Called after the switch is redrawn, and for turning off as well as on.
    window()->onNotificationButtonPushed();
}

void CConfigWindowLayer::onJobButtonPushed() {
    CSavedataConfig* config = SaveConfig();
    config->setJobFinishEnable(!config->getJobFinishEnable());
    setupButtons();
    window()->onNotificationButtonPushed();
}

// Unlike the other two switches, this one has nothing to do with notifications, so it stops at the
// redraw and never reaches the window's handler with its click and permission request.
void CConfigWindowLayer::onRewardAdButtonPushed() {
    CSavedataConfig* config = SaveConfig();
    config->setRewardAdEnable(!config->getRewardAdEnable());
    setupButtons();
}

// ---- window

bool CConfigWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CConfigWindowLayer>("CConfigWindow", Beside::Closes);
    return mLayer != nullptr;
}

// Shared by the sale and job switches; it is not told which one was pushed or its new state.
void CConfigWindow::onNotificationButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    CPlatformUtility::registerNotificationPermission();
}
