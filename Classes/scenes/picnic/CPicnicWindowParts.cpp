// The outing list's reach to the confirmation and the golden-egg shop, which live elsewhere.
#include <fmt/format.h>

#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/scenes/picnic/CPicnicWindow.h"

// Until the outing confirmation is built, the common dialog asks the same question.
void CPicnicWindow::confirm(const CCharacterData& partner, std::function<void()> ok) {
    auto* message = MessageWindowOnRunningScene();
    if (!message) return;
    message->setup("確認", fmt::format("{}と一緒に\nおでかけしますか？", partner.getName()), "やめとく", nullptr);
    message->addButton("OK", std::move(ok));
    message->show(true);
}

void CPicnicWindow::openEggShop() {
    auto* shop = engine::create<CSpShopWindow>();
    if (!shop) return;
    PicnicWindowParent()->addChild(shop);
    shop->show(true);
}
