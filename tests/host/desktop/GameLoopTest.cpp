/*
 * Checks that closing the window settles an open purchase and writes the save. The fixture starts
 * the application with a real window and a LocalStore as purchase service, and connectWindow ties
 * the two to the quit request.
 */
#include "host/desktop/GameLoop.h"

#include <gtest/gtest.h>

#include "Classes/CGameApplication.h"
#include "Classes/common/CPurchaseManager.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/savedata/SavedataFixture.h"
#include "Classes/scenes/CBaseScene.h"
#include "engine/scene/Director.h"
#include "host/desktop/LocalStore.h"
#include "host/window/DesktopWindow.h"

namespace host {
namespace {

class GameLoopTest : public SavedataFixture {
protected:
    void SetUp() override {
        SavedataFixture::SetUp();
        engine::Director::instance().reset();
        Savedata()->initialize();
        ASSERT_TRUE(Savedata()->doLoad());
        SaveUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
        SetPurchaseService(&store);
        std::string error;
        window = DesktopWindow::open({}, &error);
        ASSERT_TRUE(window) << error;
        connectWindow(*window, store);
        // Set before launching, so that the application opens a bare scene.
        CGameApplication::setFirstSceneFactory([] { return engine::create<CBaseScene>(); });
        CGameApplication::instance().applicationDidFinishLaunching();
        for (int i = 0; i < 3; ++i) CGameApplication::instance().step(CGameApplication::kFrameInterval);
    }
    void TearDown() override {
        // The window is connected to the store, so it goes while the store still exists. The
        // service pointer is cleared before the fixture, which owns the store, is destroyed.
        window.reset();
        CGameApplication::setFirstSceneFactory(nullptr);
        SetPurchaseService(nullptr);
        engine::Director::instance().reset();
        SavedataFixture::TearDown();
    }

    LocalStore store;
    std::unique_ptr<DesktopWindow> window;
};

TEST_F(GameLoopTest, ClosingDuringAPurchaseCancelsItAndSaves) {
    CPurchaseManager::getInstance()->startPurchase("egg_1");
    ASSERT_TRUE(store.isAsking());
    // Leaves an unsaved change, so that isChanged turning false proves a write.
    SaveUser()->setName("まだ保存していない");
    window->requestQuit();
    // False tells the loop to end.
    EXPECT_FALSE(window->processEvents());
    EXPECT_FALSE(CPurchaseManager::getInstance()->isInProcess());
    EXPECT_FALSE(Savedata()->getUser()->isChanged()) << "the save was written on the way out";
}

TEST_F(GameLoopTest, ClosingWithoutAPurchaseSavesOnce) {
    SaveUser()->setName("保存する");
    // No processEvents follows: the request itself has to write the save.
    window->requestQuit();
    EXPECT_FALSE(Savedata()->getUser()->isChanged());
}

}  // namespace
}  // namespace host
