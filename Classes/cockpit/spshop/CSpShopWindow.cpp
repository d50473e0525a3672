/*
 * Runs the egg shop as a chain of purchase service callbacks. When the enter transition ends the
 * layer starts the service's setup, success there asks for the prices, and their arrival fills the
 * rows again with titled buttons. A press goes from the row to the window, which turns the kind
 * into a product name and starts the purchase; the result returns to the layer, which credits the
 * eggs and then refreshes the counter. A failed setup or price request leads to closing the shop,
 * while a failed purchase leaves it open.
 */
#include "Classes/cockpit/spshop/CSpShopWindow.h"

#include <fmt/format.h>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {

constexpr std::uint8_t kShade = 180;
constexpr float kLoadingScale = 4.0f;
constexpr float kPulseSeconds = 1.0f;
constexpr std::uint8_t kPulseLow = 127;
constexpr unsigned kShopTutorial = 31;
constexpr ShopEggKind kKinds[] = {ShopEggKind(0), ShopEggKind(1), ShopEggKind(2), ShopEggKind(3)};

// The counter of the bar on the running scene, brought up to the saved eggs.
void refreshEggCounter() {
    if (auto* bar = dynamic_cast<CCockpit*>(StatusBarOrRunningScene())) bar->updateEgg();
}

}  // namespace

// ---- loading shade

bool CLoadingLayer::init() {
    if (!LayerColor::init({0, 0, 0, kShade})) return false;
    auto* listener = engine::create<TouchListener>();
    listener->swallowTouches = true;
    // The listener stays registered while the shade is hidden, so visibility decides here: a touch
    // is claimed, and so swallowed, only while the shade shows. Calling setVisible() is therefore
    // enough to block or free the window below.
    listener->began = [this](const Touch&) { return isVisible(); };
    addListener(listener);
    auto* label = engine::create<Label>();
    if (label && label->initWithBitmapFont("Loading...", "zunoscii8x8.fnt")) {
        label->setScale(kLoadingScale);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(ScreenWidthHalf(), ScreenHeightHalf());
        // Fades from 255 to 127 and back, one second each way, so a pulse lasts two seconds.
        label->runAction(repeatForever(sequence(fadeTo(kPulseSeconds, kPulseLow), fadeTo(kPulseSeconds, 255))));
        addChild(label);
    }
    return true;
}

// ---- row

void CSpShopNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpBuyButton", mpBuyButton);
    // The quiet form is used because the window's onBuyButtonPushed() plays the click itself; the
    // other form would sound it twice. Until setMenu() has given the row its window, a press does
    // nothing.
    layout.quietButtonWhileActive("onBuyButtonPushed", [this](Node&) {
        if (mWindow) mWindow->onBuyButtonPushed(mKind);
    });
}

void CSpShopNode::setup(ShopEggKind kind) {
    mKind = kind;
    if (mpIcon) mpIcon->setSpriteFrame(fmt::format("icon_shop_{}.png", unsigned(kind)));
    auto* parameters = DatabaseGameParameter();
    if (mpNameLabel) mpNameLabel->setString(fmt::format("金のタマゴ {}コ", parameters->getShopEggValue(kind)));
    const unsigned extra = parameters->getShopEggExtraValue(kind);
    if (mpTextLabel) mpTextLabel->setString(extra != 0 ? fmt::format("({}コ おトク！)", extra) : "(基本セット)");
}

void CSpShopNode::setPrice(const std::string& price) {
    if (mpBuyButton) mpBuyButton->setTitle(ControlState::Normal, price);
}

// ---- layer

CSpShopWindowLayer::CSpShopWindowLayer()
    : mList("CSpShopCell", [this](CSpShopNode& row, const ShopEggKind& kind, std::size_t) {
          row.setup(kind);
          // Until the prices arrive the list is empty and the buttons get an empty title. With two
          // prices loaded, kinds 0 and 1 show theirs and kinds 2 and 3 stay blank.
          row.setPrice(unsigned(kind) < mPrices.size() ? mPrices[kind] : "");
          row.setMenu(window());
      }) {
    // Registered before onEnterTransitionDidFinish() starts the setup, so that the service's
    // answers reach this layer.
    CPurchaseManager::getInstance()->setDelegate(this);
}

void CSpShopWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpTableView", mpTableView);
}

void CSpShopWindowLayer::loaded() {
    // The buy buttons act whenever they are seen; the loading shade alone holds them back.
    mList.attach(mpTableView, nullptr);
    mList.setItems({std::begin(kKinds), std::end(kKinds)});
    // Added after the list so that it lies above it. It is visible from the start and stays so
    // until onProcessFinish() hides it.
    mpLoading = engine::create<CLoadingLayer>();
    addChild(mpLoading);
}

void CSpShopWindowLayer::onEnterTransitionDidFinish() {
    CWindowLayerOf::onEnterTransitionDidFinish();
    CPurchaseManager::getInstance()->setup();
}

void CSpShopWindowLayer::onSetupSuccess() { CPurchaseManager::getInstance()->loadProductPrices(); }

void CSpShopWindowLayer::onSetupFail() { failAndClose("初期化エラー", "アプリ内課金を開始できません。"); }

void CSpShopWindowLayer::onProductPricesLoadSuccess(const std::vector<std::string>& prices) {
    // Stored before the items are set, because the row callback reads its price from mPrices.
    mPrices = prices;
    mList.setItems({std::begin(kKinds), std::end(kKinds)}, true);
    Savedata()->showTutorialIfNeeded(kShopTutorial);
}

void CSpShopWindowLayer::onProductPricesLoadFail() { failAndClose("通信エラー", "価格情報の取得に失敗しました。"); }

void CSpShopWindowLayer::onPurchaseSuccess(const std::string& productId) {
    const ShopEggKind kind = CSpShopWindow::getEggKind(productId);
    // A product id that matches no pack credits nothing. Restored purchases come through here too.
    if (kind == ShopEggKindNone) return;
    Savedata()->onEggPurchased(kind);
    refreshEggCounter();
}

void CSpShopWindowLayer::onPurchaseFail(const std::string&) { ShowMessage("通信エラー", "購入処理に失敗しました。"); }

void CSpShopWindowLayer::onProcessStart() {
    if (mpLoading) mpLoading->setVisible(true);
}

void CSpShopWindowLayer::onProcessFinish() {
    if (mpLoading) mpLoading->setVisible(false);
}

void CSpShopWindowLayer::failAndClose(const std::string& title, const std::string& text) {
    auto* message = MessageWindowOnRunningScene();
    if (!message) return;
    // The message stands on the running scene and may outlive the shop. The weak reference then
    // yields null and the button has nothing left to close.
    WeakRef<CSpShopWindow> shop(window());
    message->setup(title, text, "オッケー", [shop] {
        if (auto* open = shop.get()) open->onProcessFailed();
    });
    message->show(true);
}

// ---- window

bool CSpShopWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CSpShopWindowLayer>("CSpShopWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CSpShopWindow::onBuyButtonPushed(ShopEggKind kind) {
    PlaySe(CVendraSound::SeClick);
    const std::string name = getProductName(kind);
    if (!name.empty()) CPurchaseManager::getInstance()->startPurchase(name);
}

std::string CSpShopWindow::getProductName(ShopEggKind kind) {
    // The cast turns a negative kind into a large number, so the one comparison covers both ends
    // of the table. The empty name returned for a kind outside it makes onBuyButtonPushed() start
    // no purchase.
    return unsigned(kind) < std::size(CPurchaseManager::kProductNames) ? CPurchaseManager::kProductNames[kind] : "";
}
