/*
 * Checks how purchase outcomes and video ad events reach their listeners. For purchases the test
 * itself plays the store: it starts a purchase through the manager, then calls the manager's
 * outcome methods and looks at the delegate or the saved egg count. Video events take a longer
 * way: the Java entry points queue them, and dispatchEvents hands them to the current delegate.
 * Both managers are shared singletons, so the fixtures reset their delegates before each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Classes/common/CPurchaseManager.h"
#include "Classes/common/CVideoAdManager.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/savedata/SavedataFixture.h"
#include "Classes/utility/CPlatformHost.h"
#include "engine/scene/Director.h"

namespace {

// Records what the shop window would hear.
struct ShopDelegate : CPurchaseDelegate {
    // One list for starts, finishes and outcomes, so a test can compare their order as well as
    // their number.
    std::vector<std::string> heard;
    std::vector<std::string> prices;
    void onPurchaseSuccess(const std::string& name) override { heard.push_back("success " + name); }
    void onPurchaseFail(const std::string& name) override { heard.push_back("fail " + name); }
    void onProductPricesLoadSuccess(const std::vector<std::string>& loaded) override { prices = loaded; }
    void onProcessStart() override { heard.push_back("start"); }
    void onProcessFinish() override { heard.push_back("finish"); }
};

// A store that keeps each outcome until the test delivers it.
struct HeldStore : CPurchaseService {
    std::string asked;
    void purchase(const std::string& name) override { asked = name; }
    CPurchaseListener* heldListener() const { return listener(); }
    void initialize(CPurchaseListener* listener) override { CPurchaseService::initialize(listener); }
};

class PurchaseTest : public SavedataFixture {
protected:
    void SetUp() override {
        SavedataFixture::SetUp();
        Savedata()->initialize();
        ASSERT_TRUE(Savedata()->doLoad());
        SetPurchaseService(&store);
        manager().setDelegate(nullptr);
    }
    void TearDown() override {
        // The manager outlives the test while the store is a member of the fixture, so both
        // pointers are cleared before the store is destroyed.
        manager().setDelegate(nullptr);
        SetPurchaseService(nullptr);
        SavedataFixture::TearDown();
    }
    static CPurchaseManager& manager() { return *CPurchaseManager::getInstance(); }
    HeldStore store;
};

TEST_F(PurchaseTest, OutcomesFinishTheProcessBeforeTheDelegateHearsThem) {
    ShopDelegate shop;
    manager().setDelegate(&shop);
    manager().startPurchase("egg_2");
    EXPECT_TRUE(manager().isInProcess());
    EXPECT_EQ(store.asked, "egg_2");
    // A cancelled purchase reaches the delegate as a failure, and after the finish, so the shop
    // can drop its waiting state first.
    manager().onCanceled({"egg_2", ""});
    EXPECT_FALSE(manager().isInProcess());
    EXPECT_EQ(shop.heard, (std::vector<std::string>{"start", "finish", "fail egg_2"}));
}

TEST_F(PurchaseTest, PricesHaveTheHalfWidthYenSign) {
    ShopDelegate shop;
    manager().setDelegate(&shop);
    // Just the sign is replaced; a price without one, such as 無料, passes through unchanged.
    manager().onProductRequestSuccess({{"egg_1", "￥120"}, {"egg_2", "無料"}});
    EXPECT_EQ(shop.prices, (std::vector<std::string>{"¥120", "無料"}));
}

TEST_F(PurchaseTest, PurchaseCompletedAfterTheShopClosedIsCreditedOnceAndUnknownProductsNever) {
    {
        ShopDelegate shop;
        manager().setDelegate(&shop);
        manager().startPurchase("egg_1");
    }  // the shop window goes away before the outcome
    // Nothing here resets the delegate: destroying it is enough to take it out of the manager, so
    // a late outcome does not call a dead object.
    EXPECT_EQ(manager().getDelegate(), nullptr);
    const unsigned before = SaveUser()->getEgg();
    manager().onSuccess({"egg_1", ""});
    EXPECT_EQ(SaveUser()->getEgg(), before + DatabaseGameParameter()->getShopEggValue(ShopEggKind1));
    EXPECT_FALSE(manager().isInProcess());
    // A known product is credited with its value from the game parameters; an unknown name leaves
    // the count as it was.
    manager().onSuccess({"egg_unknown", ""});
    EXPECT_EQ(SaveUser()->getEgg(), before + DatabaseGameParameter()->getShopEggValue(ShopEggKind1));
}

TEST_F(PurchaseTest, WithoutAStoreEveryOperationFailsAtOnce) {
    SetPurchaseService(nullptr);
    ShopDelegate shop;
    manager().setDelegate(&shop);
    // The failure comes inside this call, so the process is already over when it returns.
    manager().startPurchase("egg_3");
    EXPECT_FALSE(manager().isInProcess());
    EXPECT_EQ(shop.heard.back(), "fail egg_3");
}

struct VideoHost : CPlatformHost {
    int shown = 0;
    void showVideo() override { ++shown; }
    bool canShowVideoAds() override { return true; }
};

class VideoTest : public SavedataFixture {
protected:
    void SetUp() override {
        SavedataFixture::SetUp();
        engine::Director::instance().reset();
        Savedata()->initialize();
        SetPlatformHost(&host);
        // The delegate goes first, so that events left in the queue by an earlier test are drained
        // without reaching anyone.
        CVideoAdManager::getInstance()->setDelegate(nullptr);
        CVideoAdManager::getInstance()->dispatchEvents();
    }
    void TearDown() override {
        SetPlatformHost(nullptr);
        engine::Director::instance().reset();
        SavedataFixture::TearDown();
    }
    static void deliver() { CVideoAdManager::getInstance()->dispatchEvents(); }
    static void run(float seconds) {
        // Small steps let delayed actions fire near their own time. Rounding of the float sum can
        // add one step, so the tests keep well away from the exact delay.
        for (float t = 0; t < seconds; t += 0.01f) engine::Director::instance().step(0.01f);
    }
    // Watches a video to its end and closes it, as the host reports it.
    static void watchToTheEnd() {
        Java_lunafixowl_vendra3_vendra3_onVideoWillShow();
        Java_lunafixowl_vendra3_vendra3_onVideoCompleted();
        Java_lunafixowl_vendra3_vendra3_onVideoDidHide();
        deliver();
    }

    VideoHost host;
    int rewards = 0;
    int closes = 0;
};

TEST_F(VideoTest, EventsFromAnotherThreadReachTheDelegateOnlyAtDispatch) {
    struct Counting : CVideoAdDelegate {
        int events = 0;
        void onWillShow() override { ++events; }
    } delegate;
    CVideoAdManager::getInstance()->setDelegate(&delegate);
    // Joining first makes sure the event has been posted, so a count of 0 shows that it is waiting
    // for the dispatch and not merely late.
    std::thread([] { Java_lunafixowl_vendra3_vendra3_onVideoWillShow(); }).join();
    EXPECT_EQ(delegate.events, 0);
    deliver();
    EXPECT_EQ(delegate.events, 1);
}

TEST_F(VideoTest, LateEventsAfterTheOfferIsGoneAreIgnored) {
    {
        // The first callback pays the reward, the second closes. The offer becomes the delegate at
        // shown() and withdraws when destroyed.
        CVideoAdOffer offer([] {}, [] {});
        offer.shown();
        EXPECT_EQ(CVideoAdManager::getInstance()->getDelegate(), &offer);
    }
    EXPECT_EQ(CVideoAdManager::getInstance()->getDelegate(), nullptr);
    watchToTheEnd();  // nobody listens: nothing may be touched
}

TEST_F(VideoTest, ButtonsWaitWhileAVideoPlays) {
    CVideoAdOffer offer([&] { ++rewards; }, [&] { ++closes; });
    EXPECT_FALSE(offer.play()) << "not before the window has opened";
    offer.shown();
    EXPECT_TRUE(offer.play());
    Java_lunafixowl_vendra3_vendra3_onVideoWillShow();
    deliver();
    EXPECT_FALSE(offer.play());
    EXPECT_FALSE(offer.requestClose());
    EXPECT_EQ(host.shown, 1);
    Java_lunafixowl_vendra3_vendra3_onVideoDidHide();  // closed before its end: no reward, window stays
    deliver();
    // Longer than the reward delay, so a wrongly pending reward would have been paid by now.
    run(0.3f);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(offer.requestClose());
    EXPECT_EQ(closes, 1);
}

TEST_F(VideoTest, CompletedVideoRewardsAfterTheDelayAndCannotBeClosedBeforeIt) {
    CVideoAdOffer offer([&] { ++rewards; }, [&] { ++closes; });
    offer.shown();
    offer.play();
    watchToTheEnd();
    EXPECT_TRUE(offer.isRewardPending());
    EXPECT_FALSE(offer.requestClose());
    EXPECT_FALSE(offer.play());
    // The reward falls between 0.1 s and 0.25 s after the video: not paid yet here, paid after
    // another 0.15 s. The offer then closes by itself, so closes becomes 1 although the request
    // above was refused.
    run(0.1f);
    EXPECT_EQ(rewards, 0);
    run(0.15f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    offer.dismissed();
    EXPECT_EQ(CVideoAdManager::getInstance()->getDelegate(), nullptr);
}

}  // namespace
