/*
 * Shows the EXP on offer with a panel for each usable chef, and hands the EXP to the chef whose
 * button is tapped. The layer only draws from the save and reports the chef's ID; the window
 * carries out the choice. A choice opens the experience window, closes this one, settles the set
 * in the save, and finally runs the completion through which the mission window closes too.
 */
#include "Classes/scenes/mission/CPrinceMissionRewardWindow.h"

#include <fmt/format.h>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/window/CAddExpWindow.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
// The last level that still shows saved EXP against a need: level 49 has a partly filled bar,
// level 50 reads MAX.
constexpr unsigned kMaxLevelBelow = 49;
}

// ---- layer

void CPrinceMissionRewardWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpExpLabel", mpExpLabel);
    layout.member("mpChefNode", mpChefNode);
    // The panel that holds the button names the chef.
    layout.quietButtonWhileActive("onGetButtonPushed", [this](Node& button) {
        // The tag read here is the one setup() finds the panel by, so a button must stay a direct
        // child of its chef's panel.
        if (button.parent()) window()->onGetButtonPushed(unsigned(button.parent()->tag()));
    });
}

void CPrinceMissionRewardWindowLayer::setup() {
    if (mpExpLabel) mpExpLabel->setString(fmt::format("+{}EXP", SavePrinceMission()->getRewardExp()));
    if (!mpChefNode) return;
    for (unsigned chef = 1; chef <= CSavedataUtility::kChefCount; ++chef) {
        Node* panel = mpChefNode->childByTag(int(chef));
        if (!panel) continue;
        // Chefs become usable in ID order: with a count of 2, panels 1 and 2 show and the rest are
        // hidden and left unfilled.
        const bool usable = chef <= Savedata()->getUsableChefCount();
        panel->setVisible(usable);
        if (usable) fillChef(*panel, chef);
    }
}

void CPrinceMissionRewardWindowLayer::fillChef(Node& panel, unsigned chefID) {
    const CCharacterData chef = DatabaseCharacter()->getDataWithID(chefID);
    const unsigned level = SaveChef()->getLevel(chefID);
    if (auto* icon = panel.childByTag<Sprite>(kIconTag)) icon->setSpriteFrame(chef.getIconImageName());
    if (auto* label = panel.childByTag<Label>(kLevelTag))
        label->setString(fmt::format("{} Lv.{}", chef.getSkillName(), level));
    auto* bar = panel.childByTag(kBarTag);
    auto* exp = panel.childByTag<Label>(kExpTag);
    // These defaults stand for a chef at the top level, who has no next need to look up.
    float fill = 1;
    std::string text = "MAX";
    if (level <= kMaxLevelBelow) {
        const unsigned need = DatabaseGameParameter()->getNeedExpForSkillLevelUp(level);
        const unsigned saved = SaveChef()->getExp(chefID);
        text = fmt::format("{}/{}", saved, need);
        // 30 of 120 fills a quarter of the bar. Saved EXP above the need is capped at a full bar,
        // and a need of 0 counts as full instead of dividing by it.
        fill = need > 0 ? std::min(1.0f, float(saved) / float(need)) : 1.0f;
    }
    if (bar) bar->setScaleX(fill);
    if (exp) exp->setString(text);
}

// ---- window

bool CPrinceMissionRewardWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CPrinceMissionRewardWindowLayer>("CPrinceMissionRewardWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CPrinceMissionRewardWindow::onGetButtonPushed(unsigned chefID) {
    if (!isActive()) return;
    // Holds the window until the end of this method, since mCompletion is still read after
    // dismiss().
    Ref<CPrinceMissionRewardWindow> keep(this);
    PlaySe(CVendraSound::SeClick, 1.0f);
    // Read before the set is settled below, so the amount belongs to the set just finished.
    const unsigned exp = SavePrinceMission()->getRewardExp();
    auto* bar = dynamic_cast<CCockpit*>(StatusBarOrRunningScene());
    Node* windows = bar ? bar->getWindowNode() : parent();
    if (auto* gain = CAddExpWindow::create(); gain && windows) {
        windows->addChild(gain);
        gain->setup(chefID, exp);
        // The status bar is looked up again when the callback runs, because the pointer found
        // above may be stale by then.
        gain->show([] {
            if (auto* again = dynamic_cast<CCockpit*>(StatusBarOrRunningScene())) again->showPrinceMissionWindow();
        });
    }
    dismiss(true);
    Savedata()->onPrinceMissionCleared();
    if (bar) bar->updatePrinceNew();
    if (mCompletion) mCompletion();
}
