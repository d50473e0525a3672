/*
 * Runs the egg shop against a store that stays silent until the test answers for it, so each stage
 * of set-up and purchase can be looked at in between. The shop is opened with the bar's egg
 * button; the test then reports the set-up and the prices, taps a buy button and sends back a
 * success or a cancel. The results are read from the saved egg count, the bar's counter and the
 * shop's own rows.
 */
#include <gtest/gtest.h>

#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "CockpitFixture.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

#include <fmt/format.h>

namespace {

constexpr int kOpenFrames = 12;

// A store that answers when the test says so.
struct HeldStore : CPurchaseService {
    // Name of the last product asked for. A test clears it to see whether a later tap gets
    // through.
    std::string asked;
    int initialized = 0;
    // Keeps the listener but does not report back, which leaves the shop waiting for answer().
    void initialize(CPurchaseListener* listener) override {
        setListener(listener);
        ++initialized;
    }
    void refreshProducts() override {}
    void purchase(const std::string& name) override { asked = name; }
    // Valid only after initialize has run, as there is no listener before that.
    CPurchaseListener& answer() const { return *listener(); }
};

class SpShopTest : public cockpit_testing::CockpitTest {
protected:
    // The store is in place before the egg button is pressed, and the tutorials are finished so
    // that they do not stand in the way.
    void SetUp() override {
        CockpitTest::SetUp();
        SetPurchaseService(&store);
        for (unsigned tutorial = 1; tutorial < CSavedataUser::kTutorialCount; ++tutorial)
            SaveUser()->setTutorialFinished(tutorial, true);
    }
    // The purchase manager is shared and outlives the test, so it must not keep a delegate or a
    // store that belongs to this one.
    void TearDown() override {
        CPurchaseManager::getInstance()->setDelegate(nullptr);
        SetPurchaseService(nullptr);
        CockpitTest::TearDown();
    }
    // Opened as the bar's egg button opens it, with the store set up and its prices in.
    CSpShopWindow* openShop(std::vector<std::string> prices = {"¥120", "¥610", "¥1,220", "¥2,440"}) {
        layer->mpEggButton->press();
        frames(kOpenFrames);
        auto* shop = findShop();
        EXPECT_NE(shop, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        // Opening the shop must set the store up exactly once.
        EXPECT_EQ(store.initialized, 1);
        store.answer().onInitialized(true);
        std::vector<CPurchaseProduct> products;
        // Products are paired with prices by position. Two prices give only the first two
        // products, and the list must not be longer than kProductNames.
        for (std::size_t index = 0; index < prices.size(); ++index)
            products.push_back({CPurchaseManager::kProductNames[index], prices[index]});
        store.answer().onProductRequestSuccess(products);
        frames(1);
        return shop;
    }
    // The shop hangs directly on the bar's layer, unlike the message windows, which are looked for
    // on the bar.
    CSpShopWindow* findShop() const {
        for (const auto& child : layer->children())
            if (auto* shop = dynamic_cast<CSpShopWindow*>(child.get())) return shop;
        return nullptr;
    }
    // The middle of the button in world coordinates, so that the tap goes through the normal touch
    // path and a covering node can stop it.
    glm::vec2 buyButtonOf(CSpShopWindow& shop, ShopEggKind kind) const {
        auto* button = shop.layer()->row(kind)->mpBuyButton;
        return button->convertToWorldSpace(button->contentSize() * 0.5f);
    }
    HeldStore store;
};

TEST_F(SpShopTest, APackBoughtCreditsItsEggsAndTheCounterShowsThem) {
    auto* shop = openShop();
    EXPECT_FALSE(shop->layer()->loading()->isVisible());
    auto* row = shop->layer()->row(ShopEggKind(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mpNameLabel->string(),
              fmt::format("金のタマゴ {}コ", DatabaseGameParameter()->getShopEggValue(ShopEggKind(1))));
    EXPECT_EQ(row->mpBuyButton->title(engine::ControlState::Normal), "¥610");
    EXPECT_EQ(shop->layer()->row(ShopEggKind(0))->mpTextLabel->string(), "(基本セット)");

    const unsigned before = SaveUser()->getEgg();
    tap(buyButtonOf(*shop, ShopEggKind(1)));
    // Kinds count from 0 and product names from 1, so kind 1 is egg_2 and kind 3 is egg_4.
    EXPECT_EQ(store.asked, "egg_2");
    // The shade holds the other buttons back while the purchase is under way.
    EXPECT_TRUE(shop->layer()->loading()->isVisible());
    store.asked.clear();
    tap(buyButtonOf(*shop, ShopEggKind(2)));
    EXPECT_TRUE(store.asked.empty());
    store.answer().onSuccess({"egg_2", "¥610"});
    const unsigned pack = DatabaseGameParameter()->getShopEggValue(ShopEggKind(1));
    // The credit comes with the store's success answer, and its size is the table's value for the
    // kind, not something the store sends.
    EXPECT_EQ(SaveUser()->getEgg(), before + pack);
    EXPECT_EQ(layer->mpEggLabel->string(), std::to_string(before + pack));
    // A purchase leaves the shop open.
    EXPECT_EQ(findShop(), shop);
}

TEST_F(SpShopTest, ACancelledPurchaseAndAnUnknownProductCreditNothing) {
    auto* shop = openShop();
    const unsigned before = SaveUser()->getEgg();
    tap(buyButtonOf(*shop, ShopEggKind(3)));
    store.answer().onCanceled({"egg_4", ""});
    EXPECT_EQ(SaveUser()->getEgg(), before);
    // The shop is still open here, so it is the one that has to ignore a name it does not know.
    store.answer().onSuccess({"egg_9", ""});
    EXPECT_EQ(SaveUser()->getEgg(), before);
    // With the shop gone the service credits known packs itself and still ignores unknown ones.
    shop->onCloseButtonPushed();
    frames(kOpenFrames);
    EXPECT_EQ(findShop(), nullptr);
    store.answer().onSuccess({"egg_9", ""});
    EXPECT_EQ(SaveUser()->getEgg(), before);
}

TEST_F(SpShopTest, TwoPricesLeaveTheLastRowsEmptyButBuyable) {
    auto* shop = openShop({"¥120", "¥610"});
    // Prices came for kinds 0 and 1 only, so kind 3 has no title, yet its button still asks for
    // egg_4.
    EXPECT_EQ(shop->layer()->row(ShopEggKind(3))->mpBuyButton->title(engine::ControlState::Normal), "");
    tap(buyButtonOf(*shop, ShopEggKind(3)));
    EXPECT_EQ(store.asked, "egg_4");
}

TEST_F(SpShopTest, AFailedSetUpSaysSoAndClosesTheShop) {
    layer->mpEggButton->press();
    frames(kOpenFrames);
    store.answer().onInitialized(false);
    frames(kOpenFrames);
    // The failure alone does not close the shop; it stays until the message is dismissed.
    ASSERT_NE(findShop(), nullptr);
    CMessageWindow* message = nullptr;
    for (const auto& child : bar->children())
        if (auto* found = dynamic_cast<CMessageWindow*>(child.get())) message = found;
    ASSERT_NE(message, nullptr);
    auto* button = message->layer()->mpCancelButton;
    tap(button->convertToWorldSpace(button->contentSize() * 0.5f));
    // Time for two windows to close, the message and then the shop behind it.
    frames(2 * kOpenFrames);
    EXPECT_EQ(findShop(), nullptr);
}

TEST_F(SpShopTest, ShotOfTheShop) {
    furnishScene();
    auto* shop = openShop();
    frames(kOpenFrames);
    shoot("sp_shop");
    EXPECT_EQ(textFaults(*shop->layer()->getPanel(), *shop->layer()->getPanel()), "");
}

}  // namespace
