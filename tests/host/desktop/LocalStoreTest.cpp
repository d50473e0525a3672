/*
 * Follows purchases in the desktop store from the request to the listener's answer. Heard turns
 * listener calls into short texts in the order they come, and each test compares that list with
 * what it expects. The fixture gives the director an empty scene, and frame() moves time on,
 * because the answer to a confirmed or cancelled sheet comes on a later frame. Only
 * cancelOpenPurchase answers inside the call itself.
 */
#include "host/desktop/LocalStore.h"

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace host {
namespace {

struct Heard : CPurchaseListener {
    std::vector<std::string> outcomes;
    void onInitialized(bool ok) override { outcomes.push_back(ok ? "ready" : "no store"); }
    void onSuccess(const CPurchaseProduct& product) override { outcomes.push_back("bought " + product.name); }
    void onFailure(const CPurchaseProduct& product, const std::string&) override {
        outcomes.push_back("failed " + product.name);
    }
    void onCanceled(const CPurchaseProduct& product) override { outcomes.push_back("cancelled " + product.name); }
    void onRestored(const CPurchaseProduct&) override {}
    void onProductRequestSuccess(const std::vector<CPurchaseProduct>& products) override {
        for (const auto& product : products) outcomes.push_back(product.name + " " + product.price);
    }
    void onProductRequestFailure(const std::string&) override { outcomes.push_back("no prices"); }
    void onRestoreComplete(bool, const std::string&) override {}
};

class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::Director::instance().runWithScene(engine::create<engine::Scene>());
        frame();
        store = std::make_unique<LocalStore>();
        store->setListener(&heard);
    }
    void TearDown() override {
        // The store goes while the director still has its scene; the listener, a member of the
        // fixture, outlives it.
        store.reset();
        engine::Director::instance().reset();
    }
    static void frame() { engine::Director::instance().step(1.0f / 60); }

    Heard heard;
    std::unique_ptr<LocalStore> store;
};

TEST_F(LocalStoreTest, FourFreePacksArriveOnALaterFrame) {
    store->initialize(&heard);
    store->refreshProducts();
    // An answer given from inside initialize or refreshProducts would already show here.
    EXPECT_TRUE(heard.outcomes.empty());
    frame();
    frame();
    EXPECT_EQ(heard.outcomes,
              (std::vector<std::string>{"ready", "egg_1 無料", "egg_2 無料", "egg_3 無料", "egg_4 無料"}));
}

TEST_F(LocalStoreTest, PurchaseIsAskedOnASheetAndAnsweredLater) {
    store->purchase("egg_2");
    EXPECT_TRUE(store->isAsking());
    store->confirm();
    EXPECT_TRUE(heard.outcomes.empty());
    frame();
    frame();
    EXPECT_EQ(heard.outcomes, std::vector<std::string>{"bought egg_2"});

    store->purchase("egg_3");
    store->cancel();
    // The second cancel finds no open question and adds nothing, so two purchases leave two
    // entries.
    store->cancel();  // a double tap
    frame();
    frame();
    EXPECT_EQ(heard.outcomes.back(), "cancelled egg_3");
    EXPECT_EQ(heard.outcomes.size(), 2u);
}

TEST_F(LocalStoreTest, ClosingTheGameCancelsAnOpenPurchaseAtOnce) {
    store->purchase("egg_1");
    EXPECT_TRUE(store->cancelOpenPurchase());
    EXPECT_EQ(heard.outcomes, std::vector<std::string>{"cancelled egg_1"});
    EXPECT_FALSE(store->cancelOpenPurchase());
    // Two more frames would bring out a late second answer.
    frame();
    frame();
    EXPECT_EQ(heard.outcomes.size(), 1u);
}

TEST_F(LocalStoreTest, SceneChangeThatTakesTheSheetCancelsThePurchase) {
    store->purchase("egg_4");
    // The sheet goes with the old scene, without confirm or cancel being called; the store must
    // still answer, once, and stop asking.
    engine::Director::instance().replaceScene(engine::create<engine::Scene>());
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_FALSE(store->isAsking());
    EXPECT_EQ(heard.outcomes, std::vector<std::string>{"cancelled egg_4"});
}

}  // namespace
}  // namespace host
