#pragma once

#include <string>
#include <vector>

#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/utility/TSingleton.h"

// What the golden-egg shop hears of the purchase service. Every operation does nothing by default. A
// delegate that goes away while it is still the manager's stops being it.
class CPurchaseDelegate {
public:
    virtual ~CPurchaseDelegate();
    virtual void onSetupSuccess() {}
    virtual void onSetupFail() {}
    virtual void onPurchaseSuccess(const std::string& productName) {}
    virtual void onPurchaseFail(const std::string& productName) {}
    virtual void onProductPricesLoadSuccess(const std::vector<std::string>& prices) {}
    virtual void onProductPricesLoadFail() {}
    virtual void onRestoreSuccess(const std::string& productName) {}
    virtual void onRestoreFail() {}
    virtual void onProcessStart() {}
    virtual void onProcessFinish() {}
};

// One product of the purchase service.
struct CPurchaseProduct {
    std::string name;
    std::string price;
};

// The outcomes the purchase service reports, on the main thread.
class CPurchaseListener {
public:
    virtual ~CPurchaseListener() = default;
    virtual void onInitialized(bool ok) = 0;
    virtual void onSuccess(const CPurchaseProduct& product) = 0;
    virtual void onFailure(const CPurchaseProduct& product, const std::string& message) = 0;
    virtual void onCanceled(const CPurchaseProduct& product) = 0;
    virtual void onRestored(const CPurchaseProduct& product) = 0;
    virtual void onProductRequestSuccess(const std::vector<CPurchaseProduct>& products) = 0;
    virtual void onProductRequestFailure(const std::string& message) = 0;
    virtual void onRestoreComplete(bool ok, const std::string& message) = 0;
};

// The platform's in-app purchase service. This base is a platform without one: every operation fails at
// once. The host installs its own at start-up.
class CPurchaseService {
public:
    virtual ~CPurchaseService() = default;
    virtual void initialize(CPurchaseListener* listener);
    virtual void refreshProducts();
    virtual void purchase(const std::string& productName);
    // Where outcomes go; initialize sets it too.
    void setListener(CPurchaseListener* listener) { mListener = listener; }

protected:
    CPurchaseListener* listener() const { return mListener; }

private:
    CPurchaseListener* mListener = nullptr;
};

CPurchaseService& PurchaseService();
void SetPurchaseService(CPurchaseService* service);

// The game's one listener of the purchase service: starts its operations, knows while one is in process
// (going to the background then neither pauses nor saves), and hands every outcome to the shop window; a
// purchase that completes with no shop open is credited directly.
class CPurchaseManager : public CPurchaseListener, public TSingleton<CPurchaseManager> {
public:
    static constexpr const char* kProductNames[] = {"egg_1", "egg_2", "egg_3", "egg_4"};

    // The pack a product name stands for; ShopEggKindNone for an unknown one.
    static ShopEggKind getEggKind(const std::string& productName);

    void setDelegate(CPurchaseDelegate* delegate) { mDelegate = delegate; }
    // Clears the delegate only when it is still that one.
    void releaseDelegate(CPurchaseDelegate* delegate);
    CPurchaseDelegate* getDelegate() const { return mDelegate; }
    bool isInProcess() const { return mInProcess; }

    void setup();
    void loadProductPrices();
    void startPurchase(const std::string& productName);

    void onInitialized(bool ok) override;
    void onSuccess(const CPurchaseProduct& product) override;
    void onFailure(const CPurchaseProduct& product, const std::string& message) override;
    void onCanceled(const CPurchaseProduct& product) override;
    void onRestored(const CPurchaseProduct& product) override;
    void onProductRequestSuccess(const std::vector<CPurchaseProduct>& products) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool ok, const std::string& message) override;

private:
    void processStart();
    void processFinish();

    CPurchaseDelegate* mDelegate = nullptr;
    bool mInProcess = false;
};
