#pragma once

#include <functional>
#include <string>

#include "Classes/common/CPurchaseManager.h"
#include "engine/core/Ref.h"
#include "host/desktop/Sheet.h"

namespace host {

// The desktop's purchase service: a local store that takes no money. Its four packs cost "無料"; a purchase
// asks on a sheet whether to buy, and every outcome arrives on a later frame, as a real store's would.
class LocalStore : public CPurchaseService {
public:
    static constexpr const char* kPrice = "無料";

    ~LocalStore() override;

    void initialize(CPurchaseListener* listener) override;
    void refreshProducts() override;
    void purchase(const std::string& productName) override;

    bool isAsking() const { return mAsking; }
    // The open sheet's answers, as its buttons give them.
    void confirm();
    void cancel();
    // Cancels an open purchase at once, so that the game can save before it ends; false when none was open.
    bool cancelOpenPurchase();

private:
    void later(std::function<void()> outcome);
    void answer(bool bought);

    std::string mAsked;
    bool mAsking = false;
    engine::WeakRef<Sheet> mSheet;
    unsigned mOutcomes = 0;
};

}  // namespace host
