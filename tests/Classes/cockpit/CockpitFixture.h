#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/WindowPicture.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/utility/CDate.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/storage/UserDefaults.h"

namespace cockpit_testing {

// A scene of the game that asks for the status bar, as the home and shop scenes do.
class BarScene : public CBaseScene {
public:
    bool init() override {
        if (!CBaseScene::init()) return false;
        setCockpitEnable(true);
        return true;
    }
};

// Fresh save data in a folder of the test's own, a set clock, and the game's layouts, pictures and pixel fonts.
class FreshSaveTest : public window_testing::WindowPictureTest {
protected:
    static constexpr std::int64_t kNow = 1767000000;

    void SetUp() override {
        WindowPictureTest::SetUp();
        CDate::setNow(kNow);
        std::string pattern = (std::filesystem::temp_directory_path() / "saves-XXXXXX").string();
        mSaves = ::mkdtemp(pattern.data());
        engine::FileUtils::instance().setWritablePath(mSaves);
        engine::UserDefaults::instance().setFilePath(mSaves + "/user-defaults.store");
        Savedata()->initialize();
        ASSERT_TRUE(Savedata()->doLoad());
        linkBitmapFonts();
    }
    void TearDown() override {
        WindowPictureTest::TearDown();
        CDate::useSystemClock();
        engine::testing::removeSaveFolder(mSaves);
    }
    void seconds(float length) { frames(int(length * 60 + 0.5f)); }

private:
    std::string mSaves;
};

// Fresh save data and a running scene that carries the bar.
class CockpitTest : public FreshSaveTest {
protected:
    void SetUp() override {
        FreshSaveTest::SetUp();
        if (HasFatalFailure()) return;
        engine::SpriteFrameCache::instance().addAtlas("cockpitAtlas");
        barScene = engine::create<BarScene>();
        director.replaceScene(barScene);
        frames(2);
        scene = barScene;
        bar = barScene->getCockpit();
        ASSERT_NE(bar, nullptr);
        layer = bar->getLayer();
        ASSERT_NE(layer, nullptr);
    }
    // Opens a window of the bar fully.
    template <class Window>
    Window* openWindow() {
        auto* window = engine::create<Window>();
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        bar->getWindowNode()->addChild(window);
        window->show(true);
        frames(kWindowOpenFrames);
        return window;
    }

    BarScene* barScene = nullptr;
    CCockpit* bar = nullptr;
    CCockpitLayer* layer = nullptr;

private:
    static constexpr int kWindowOpenFrames = 12;
};

}  // namespace cockpit_testing
