/*
 * Shows the day's sales targets with their progress and pays out the bonus for meeting them. The
 * layer holds no mission state of its own: each setup() reads the save data again and rewrites the
 * rows and the reward button. The window runs that setup() on a repeating timer while it is up,
 * and takes the button press the layer forwards to it, claiming the bonus and then dismissing
 * itself.
 */
#include "Classes/scenes/shop/CShopMissionWindow.h"

#include <fmt/format.h>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

// ---- layer

void CShopMissionWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpMissionNode", mpMissionNode);
    layout.member("mpGetLabel", mpGetLabel);
    layout.member("mpBonusIcon", mpBonusIcon);
    layout.member("mpBonusLabel", mpBonusLabel);
    layout.member("mpGetButton", mpGetButton);
    bindCloseButton(layout);
    layout.buttonWhileActive("onGetButtonPushed", [this](Node&) { window()->onMissionBonusGet(); });
}

void CShopMissionWindowLayer::setup() {
    bool all = true;
    // Row nodes are tagged from 1, so mission 0 fills the child with tag 1. A row without a dish
    // is passed over and keeps what it already shows.
    for (unsigned index = 0; index < CSavedataShop::kMissionCount; ++index) {
        const auto mission = SaveShop()->getMissionSet(index);
        Node* row = mpMissionNode ? mpMissionNode->childByTag(int(index) + 1) : nullptr;
        if (!row || mission.foodID == 0) continue;
        const CFoodData food = DatabaseFood()->getDataWithID(mission.foodID);
        if (auto* icon = dynamic_cast<Sprite*>(row->childByTag(TagIcon)))
            changeTextureFrame(icon, food.getSmallImageName());
        if (auto* name = dynamic_cast<Label*>(row->childByTag(TagName))) name->setString(food.getName());
        // Reaching the norm exactly counts: 4 sold of 5 shows "4/5" and holds the bonus back, 5 of
        // 5 shows the cleared text.
        const bool cleared = mission.sold >= mission.norm;
        if (!cleared) all = false;
        if (auto* progress = dynamic_cast<Label*>(row->childByTag(TagProgress)))
            progress->setString(cleared ? std::string(kCleared) : fmt::format("{}/{}", mission.sold, mission.norm));
    }
    // A bonus already taken outranks the progress above. The early return matters, since with
    // every target met the code below would enable the button again.
    if (SaveShop()->getMissionBonusGotten()) {
        enableGetButton(false);
        if (mpGetLabel) {
            mpGetLabel->setString(kTomorrow);
            mpGetLabel->setPositionX(0);
        }
        if (mpBonusLabel) mpBonusLabel->setVisible(false);
        if (mpBonusIcon) mpBonusIcon->setVisible(false);
        return;
    }
    if (mpGetLabel) mpGetLabel->setString(kGet);
    enableGetButton(all);
    if (mpBonusLabel) mpBonusLabel->setString(fmt::format("+{}", SaveShop()->getMissionBonus()));
}

void CShopMissionWindowLayer::enableGetButton(bool enabled) {
    if (mpGetButton) {
        mpGetButton->setEnabled(enabled);
        mpGetButton->setOpacity(enabled ? 255 : kRestingOpacity);
    }
    // The reward's words and eggs stand over the button: they rest with it.
    if (Node* reward = mpGetLabel ? mpGetLabel->parent() : nullptr) reward->setOpacity(enabled ? 255 : kRestingOpacity);
}

// ---- window

bool CShopMissionWindow::init() {
    if (!CWindowBase::init()) return false;
    // Failing here when the layer is null is what lets the later methods use mLayer unchecked.
    mLayer = attachLayer<CShopMissionWindowLayer>("CShopMissionWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CShopMissionWindow::onWindowShown() {
    schedule([this](float) { mLayer->setup(); }, kRefreshKey, kRefreshSeconds);
    Savedata()->showTutorialIfNeeded(kTutorialMissions);
}

void CShopMissionWindow::onMissionBonusGet() {
    // The claim comes first because it yields the egg count for the icon. Without a cockpit or
    // button only that animation is skipped; the claim stands.
    const unsigned eggs = Savedata()->onShopMissionCleared();
    CBaseScene* scene = CBaseScene::getCurrentScene();
    if (auto* cockpit = scene ? scene->getCockpit() : nullptr; cockpit && mLayer->mpGetButton) {
        Node* button = mLayer->mpGetButton;
        // The button's anchor point is turned into world space because the cockpit does not share
        // the button's local coordinates.
        cockpit->popEggIcon(eggs, button->convertToWorldSpace(button->anchorPointInPoints()), false);
    }
    PlaySe(CVendraSound::SeHeart);
    ShowInstantMessage(kClearedMessage, 0, kMessageSeconds);
    mLayer->setup();
    dismiss(true);
}
