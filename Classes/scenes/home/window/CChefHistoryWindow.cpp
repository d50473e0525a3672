/*
 * Shows a main chef's name and story and opens web pages from two buttons. The layer binds the
 * labels and passes a pressed button's tag to the window, which uses it as an index into the
 * promoted pages. The labels belong to the layer, so setup needs an init that succeeded.
 */
#include "Classes/scenes/home/window/CChefHistoryWindow.h"

#include "Classes/database/CDatabase.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/text/Label.h"

using namespace engine;

void CChefHistoryWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.buttonWhileActive("onAppButtonPushed", [this](Node& sender) { window()->onAppButtonPushed(sender.tag()); });
}

bool CChefHistoryWindow::init() {
    if (!CWindowBase::init()) return false;
    mpLayer = attachLayer<CChefHistoryWindowLayer>("CChefHistoryWindow", Beside::Closes);
    return mpLayer != nullptr;
}

void CChefHistoryWindow::setup(unsigned chefId) {
    if (mpLayer->mpNameLabel) mpLayer->mpNameLabel->setString(DatabaseMainCharacter()->getDataWithID(chefId).getName());
    if (mpLayer->mpTextLabel) mpLayer->mpTextLabel->setString(DatabaseGameParameter()->getHistoryText(chefId));
}

void CChefHistoryWindow::show(std::function<void()> callback) {
    CWindowBase::show(true);
    setDismissedCallback(std::move(callback));
}

void CChefHistoryWindow::onAppButtonPushed(unsigned index) {
    const auto pages = PlatformSettings::promotedApps();
    // Tags count from 0. With one page listed, button 1 does nothing. A negative tag turns into a
    // huge unsigned index and is refused too.
    if (index < pages.size() && index < kAppButtons) CPlatformUtility::openUrl(pages[index]);
}
