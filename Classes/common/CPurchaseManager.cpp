/*
 * Runs shop operations through a replaceable purchase service and passes their outcomes to the
 * current delegate. An operation opens with processStart, which registers the manager as listener,
 * and the service's answer closes it with processFinish before the outcome is handed on. The
 * service may answer inside the starting call, as the base one does, so the state must be ready
 * before the service is called.
 */
#include "Classes/common/CPurchaseManager.h"

#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"

namespace {
constexpr const char* kNoStore = "no store on this platform";
CPurchaseService gNoService;
CPurchaseService* gService = &gNoService;
}  // namespace

// Releasing here keeps the manager from calling a delegate that no longer exists.
CPurchaseDelegate::~CPurchaseDelegate() { CPurchaseManager::getInstance()->releaseDelegate(this); }

void CPurchaseService::initialize(CPurchaseListener* listener) {
    mListener = listener;
    if (mListener) mListener->onInitialized(false);
}

void CPurchaseService::refreshProducts() {
    if (mListener) mListener->onProductRequestFailure(kNoStore);
}

void CPurchaseService::purchase(const std::string& productName) {
    if (mListener) mListener->onFailure({productName, ""}, kNoStore);
}

CPurchaseService& PurchaseService() { return *gService; }
// The service is not owned here, so it must outlive its use; null brings back the storeless
// default.
void SetPurchaseService(CPurchaseService* service) { gService = service ? service : &gNoService; }

ShopEggKind CPurchaseManager::getEggKind(const std::string& productName) {
    for (unsigned kind = 0; kind < std::size(kProductNames); ++kind) {
        // The index in kProductNames becomes the enum value, so both must keep the same order:
        // "egg_3" gives the kind with value 2.
        if (productName == kProductNames[kind]) return static_cast<ShopEggKind>(kind);
    }
    return ShopEggKindNone;
}

void CPurchaseManager::releaseDelegate(CPurchaseDelegate* delegate) {
    if (mDelegate == delegate) mDelegate = nullptr;
}

void CPurchaseManager::processStart() {
    if (mDelegate) mDelegate->onProcessStart();
    mInProcess = true;
    // Set for each operation because purchase and refreshProducts take no listener, and the
    // service may have been replaced since setup.
    PurchaseService().setListener(this);
}

void CPurchaseManager::processFinish() {
    if (mDelegate) mDelegate->onProcessFinish();
    mInProcess = false;
}

void CPurchaseManager::setup() {
    processStart();
    // With the base service, onInitialized(false), onProcessFinish and onSetupFail have all run
    // before this call returns.
    PurchaseService().initialize(this);
}

void CPurchaseManager::loadProductPrices() {
    processStart();
    PurchaseService().refreshProducts();
}

void CPurchaseManager::startPurchase(const std::string& productName) {
    processStart();
    PurchaseService().purchase(productName);
}

void CPurchaseManager::onInitialized(bool ok) {
    processFinish();
    // Checked after processFinish because the delegate may detach itself in onProcessFinish.
    if (!mDelegate) return;
    if (ok) {
        mDelegate->onSetupSuccess();
    } else {
        mDelegate->onSetupFail();
    }
}

void CPurchaseManager::onSuccess(const CPurchaseProduct& product) {
    processFinish();
    if (mDelegate) {
        // With a delegate present, crediting the eggs is left to it; doing both would count the
        // purchase twice.
        mDelegate->onPurchaseSuccess(product.name);
        return;
    }
    const ShopEggKind kind = getEggKind(product.name);
    if (kind != ShopEggKindNone) Savedata()->onEggPurchased(kind);
}

void CPurchaseManager::onFailure(const CPurchaseProduct& product, const std::string& message) {
    processFinish();
    if (mDelegate) mDelegate->onPurchaseFail(product.name);
}

void CPurchaseManager::onCanceled(const CPurchaseProduct& product) {
    processFinish();
    if (mDelegate) mDelegate->onPurchaseFail(product.name);
}

void CPurchaseManager::onRestored(const CPurchaseProduct& product) {
    // The process stays open here, since several products may be restored before onRestoreComplete
    // closes it.
    if (mDelegate) mDelegate->onRestoreSuccess(product.name);
}

void CPurchaseManager::onProductRequestSuccess(const std::vector<CPurchaseProduct>& products) {
    processFinish();
    std::vector<std::string> prices;
    prices.reserve(products.size());
    // The full-width yen sign is replaced by the ordinary one, so "￥120" becomes "¥120"; the order
    // of the products is kept.
    for (const auto& product : products) prices.push_back(replaceString(product.price, "￥", "¥"));
    if (mDelegate) mDelegate->onProductPricesLoadSuccess(prices);
}

void CPurchaseManager::onProductRequestFailure(const std::string& message) {
    processFinish();
    if (mDelegate) mDelegate->onProductPricesLoadFail();
}

void CPurchaseManager::onRestoreComplete(bool ok, const std::string& message) {
    processFinish();
    // A successful end needs no call of its own: the restored products were reported one by one.
    if (!ok && mDelegate) mDelegate->onRestoreFail();
}
