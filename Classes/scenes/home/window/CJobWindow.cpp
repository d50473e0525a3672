/*
 * Puts a button for each usable chef into the panel's tagged places and keeps those buttons up to
 * date while the window is shown. setup() creates the buttons; the timer started in
 * onWindowShown() only refreshes those it finds, so setup() has to run first. A tap or long press
 * goes from the button through the layer to the window, which opens the job list or the status
 * window. A chosen job comes back through onJobSelected() to the opener's callback.
 */
#include "Classes/scenes/home/window/CJobWindow.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/window/CChefStatusWindow.h"
#include "Classes/scenes/home/window/CJobChefButton.h"
#include "Classes/scenes/home/window/CJobListWindow.h"

using namespace engine;

// ---- layer

void CJobWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpButtonNode", mpButtonNode);
}

void CJobWindowLayer::setup() {
    if (!mpButtonNode) return;
    const unsigned chefs = unsigned(DatabaseMainCharacter()->getNumData());
    for (unsigned chef = 1; chef <= chefs; ++chef) {
        Node* place = mpButtonNode->childByTag(int(chef));
        if (!place) continue;
        place->setOpacity(0);
        // The button carries the same tag inside its place, so a second setup() finds it and adds
        // no duplicate. With three usable chefs, places 4 to 6 turn transparent but stay empty.
        if (chef > Savedata()->getUsableChefCount() || place->childByTag(int(chef))) continue;
        auto* button = CJobChefButton::create();
        if (!button) continue;
        button->setPosition(place->contentSize() * 0.5f);
        button->setup(DatabaseMainCharacter()->getDataWithID(chef));
        button->touchCallback = [this](unsigned id) { window()->onChefButtonPushed(id); };
        button->longTouchCallback = [this](unsigned id) { window()->onChefButtonLongPushed(id); };
        button->activeGate = activeGate();
        place->addChild(button, 0, int(chef));
    }
}

CJobChefButton* CJobWindowLayer::button(unsigned chef) const {
    Node* place = mpButtonNode ? mpButtonNode->childByTag(int(chef)) : nullptr;
    return place ? place->childByTag<CJobChefButton>(int(chef)) : nullptr;
}

// A chef who became usable after setup() has no button yet and is skipped here.
void CJobWindowLayer::updateParameters() {
    for (unsigned chef = 1; chef <= Savedata()->getUsableChefCount(); ++chef)
        if (auto* chefButton = button(chef)) chefButton->setup(DatabaseMainCharacter()->getDataWithID(chef));
}

// ---- window

bool CJobWindow::init() {
    if (!CWindowBase::init()) return false;
    mpLayer = attachLayer<CJobWindowLayer>("CJobWindow", Beside::Closes);
    return mpLayer != nullptr;
}

// Windows opened from here become siblings of this one rather than its children, unless it has no
// parent.
Node* CJobWindow::openerNode() { return parent() ? parent() : this; }

void CJobWindow::onWindowShown() {
    schedule([this](float) { updateParameters(); }, kRefreshKey, kRefreshSeconds);
    Savedata()->showTutorialIfNeeded(kTutorial, [weak = WeakRef<CJobWindow>(this)] {
        auto* window = weak.get();
        if (!window) return;
        auto* card = engine::create<CTutorialWindow>();
        if (!card) return;
        card->setup(kTutorialPage);
        window->openerNode()->addChild(card);
        card->show(nullptr);
    });
}

// The refresh stops before the closing starts, so it does not run on a window on its way out.
void CJobWindow::dismiss(bool animated) {
    unschedule(kRefreshKey);
    CWindowBase::dismiss(animated);
}

void CJobWindow::onChefButtonPushed(unsigned chef) {
    PlaySe(CVendraSound::SeClick);
    auto* list = CJobListWindow::create();
    if (!list) return;
    list->setup(chef, CJobListWindow::Kind::Chooser);
    // Both references are weak: the list owns this callback, and a strong reference to the list
    // inside it would keep the list alive for good.
    list->jobSelectedCallback = [weak = WeakRef<CJobWindow>(this), list = WeakRef<CJobListWindow>(list),
                                 chef](unsigned job) {
        if (auto* window = weak.get()) window->onJobSelected(chef, job);
        if (auto* shown = list.get()) shown->dismiss(true);
    };
    openerNode()->addChild(list);
    list->show();
}

void CJobWindow::onChefButtonLongPushed(unsigned chef) {
    PlaySe(CVendraSound::SeClick);
    auto* status = CChefStatusWindow::create();
    if (!status) return;
    status->setup(chef);
    openerNode()->addChild(status);
    status->show();
}

void CJobWindow::onJobSelected(unsigned chef, unsigned job) {
    if (jobSelectedCallback) jobSelectedCallback(chef, job);
}
