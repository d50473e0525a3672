// The outing list's reach to the confirmation and the golden-egg shop, which live with the square's windows.
#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/scenes/home/window/CPicnicConfirmWindow.h"
#include "Classes/scenes/picnic/CPicnicWindow.h"

void CPicnicWindow::confirm(const CCharacterData& partner, std::function<void()> ok) {
    auto* question = engine::create<CPicnicConfirmWindow>();
    if (!question) return;
    question->setup(partner.getID());
    PicnicWindowParent()->addChild(question);
    question->show(std::move(ok));
}

void CPicnicWindow::openEggShop() {
    auto* shop = engine::create<CSpShopWindow>();
    if (!shop) return;
    PicnicWindowParent()->addChild(shop);
    shop->show(true);
}
