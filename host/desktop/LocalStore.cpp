/*
 * Runs one purchase at a time, with mAsking as the guard. The sheet's buttons, its dismissal and
 * the public confirm and cancel all meet in answer, which closes the sheet and queues the
 * listener's call through later. Only cancelOpenPurchase tells the listener directly.
 */
#include "host/desktop/LocalStore.h"

#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "engine/scene/Director.h"
#include "host/desktop/Sheet.h"

namespace host {

// Queued outcomes capture this store, so none may be left to run after it.
LocalStore::~LocalStore() { engine::Director::instance().scheduler().unscheduleAll(this); }

void LocalStore::later(std::function<void()> outcome) {
    // Each outcome under its own key, run once on the next frame.
    engine::Director::instance().scheduler().schedule(
        this, fmt::format("outcome{}", ++mOutcomes), [outcome = std::move(outcome)](float) { outcome(); }, 0, 0);
}

void LocalStore::initialize(CPurchaseListener* listener) {
    setListener(listener);
    later([this] {
        // The listener is looked up when the outcome runs, not when it is queued, so one replaced
        // or removed in between is respected.
        if (auto* heard = this->listener()) heard->onInitialized(true);
    });
}

void LocalStore::refreshProducts() {
    later([this] {
        std::vector<CPurchaseProduct> products;
        for (const char* name : CPurchaseManager::kProductNames) products.push_back({name, kPrice});
        if (auto* heard = listener()) heard->onProductRequestSuccess(products);
    });
}

void LocalStore::purchase(const std::string& productName) {
    if (mAsking) {
        // One sheet at a time: a second request fails at once.
        later([this, productName] {
            if (auto* heard = listener()) heard->onFailure({productName, kPrice}, "busy");
        });
        return;
    }
    mAsked = productName;
    // Set before the sheet is shown, because cancel does nothing unless a purchase is open.
    mAsking = true;
    const ShopEggKind kind = CPurchaseManager::getEggKind(productName);
    const std::string pack = kind == ShopEggKindNone
                                 ? productName
                                 : fmt::format("金のタマゴ{}コ", DatabaseGameParameter()->getShopEggValue(kind));
    mSheet = Sheet::show("金のタマゴ", fmt::format("{}を{}で購入しますか？\nお金はかかりません。", pack, kPrice),
                         {{"やめる", [this] { cancel(); }}, {"購入する", [this] { confirm(); }}}, [this] { cancel(); });
    if (!mSheet) cancel();  // nothing on screen to ask on
}

void LocalStore::answer(bool bought) {
    if (!mAsking) return;
    // Cleared before the press below: the button's action calls answer again, and that call must
    // return at once.
    mAsking = false;
    // A copy, since a new purchase may overwrite mAsked before the outcome runs.
    const std::string name = mAsked;
    if (Sheet* sheet = mSheet.get()) {
        mSheet = nullptr;
        // The indexes follow the button order given in purchase: 0 steps back, 1 buys.
        sheet->press(bought ? 1 : 0);
    }
    later([this, name, bought] {
        auto* heard = listener();
        if (!heard) return;
        if (bought) {
            heard->onSuccess({name, kPrice});
        } else {
            heard->onCanceled({name, kPrice});
        }
    });
}

void LocalStore::confirm() { answer(true); }
void LocalStore::cancel() { answer(false); }

bool LocalStore::cancelOpenPurchase() {
    if (!mAsking) return false;
    mAsking = false;
    const std::string name = mAsked;
    if (Sheet* sheet = mSheet.get()) {
        mSheet = nullptr;
        // Takes the sheet down; the cancel its button runs finds mAsking cleared and queues no
        // second outcome.
        sheet->press(0);
    }
    if (auto* heard = listener()) heard->onCanceled({name, kPrice});
    return true;
}

}  // namespace host
