#include "Classes/scenes/home/window/CJobSwapWindow.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
// The chef already keeping the shop cannot take it over from herself. Her disabled face is greyed deeper than a
// pressed button's light tint, which does not show on a coloured portrait.
constexpr Color3B kKeeperShade{127, 127, 127};
}  // namespace

void CJobSwapWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpButtonNode", mpButtonNode);
    // The choice's click is the window's own.
    layout.quietButtonWhileActive("onChefButtonPushed",
                                  [this](Node& sender) { window()->onChefSelected(sender.tag()); });
}

void CJobSwapWindowLayer::setup() {
    if (!mpButtonNode) return;
    const unsigned shopChef = SaveShop()->getChef();
    for (unsigned chef = 1; chef <= CSavedataUtility::kChefCount; ++chef) {
        auto* button = mpButtonNode->childByTag<ControlButton>(int(chef));
        if (!button) continue;
        const bool usable = chef <= Savedata()->getUsableChefCount();
        button->setVisible(usable);
        button->setEnabled(usable && chef != shopChef);
        if (auto* face = button->backgroundSprite(ControlState::Disabled)) face->setColor(kKeeperShade);
    }
}

bool CJobSwapWindow::init() {
    if (!CWindowBase::init()) return false;
    mpLayer = attachLayer<CJobSwapWindowLayer>("CJobSwapWindow", Beside::Closes);
    return mpLayer != nullptr;
}

void CJobSwapWindow::onChefSelected(unsigned chef) {
    PlaySe(CVendraSound::SeClick);
    Ref<CJobSwapWindow> keep(this);
    if (chefSelectedCallback) chefSelectedCallback(chef);
}
