/*
 * Shows how complete each dish category is and passes taps on to the window, which opens the dish
 * or ingredient list. The percentages are read when setup() is called, not kept up to date
 * afterwards.
 */
#include "Classes/cockpit/book/CBookWindow.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/text/Label.h"

using namespace engine;

void CBookWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpFoodNode", mpFoodNode);
    layout.buttonWhileActive("onFoodButtonPushed", [this](Node&) { window()->onFoodButtonPushed(); });
    layout.buttonWhileActive("onStuffButtonPushed", [this](Node&) { window()->onStuffButtonPushed(); });
    layout.buttonWhileActive("onPomchiButtonPushed", [this](Node&) { window()->onPomchiButtonPushed(); });
}

void CBookWindowLayer::setup() {
    if (!mpFoodNode) return;
    for (unsigned category = 1; category <= kShopCategoryCount; ++category) {
        Node* panel = mpFoodNode->childByTag(int(category));
        if (!panel) continue;
        // Categories open in order with the number of usable chefs: with 2 chefs, panels 1 and 2
        // show and the rest are hidden.
        panel->setVisible(Savedata()->getUsableChefCount() >= category);
        // The cast drops the fraction, so a rate of 0.996 reads 99% rather than being rounded up
        // to 100%.
        const auto percent = unsigned(Savedata()->getBookProgressRate(ShopCategory(category)) * 100);
        if (auto* label = panel->childByTag<Label>(kCategoryLabelTag)) label->setString(fmt::format("{}%", percent));
    }
}

bool CBookWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CBookWindowLayer>("CBookWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CBookWindow::onFoodButtonPushed() { openDishBook(); }

void CBookWindow::onStuffButtonPushed() { openStuffBook(); }
