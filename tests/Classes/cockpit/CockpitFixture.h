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

// Fresh save data, the game's layouts and pictures, and a running scene that carries the bar.
class CockpitTest : public window_testing::WindowPictureTest {
protected:
    static constexpr std::int64_t kNow = 1767000000;

    void SetUp() override {
        WindowPictureTest::SetUp();
        CDate::setNow(kNow);
        std::string pattern = (std::filesystem::temp_directory_path() / "cockpit-XXXXXX").string();
        mSaves = ::mkdtemp(pattern.data());
        engine::FileUtils::instance().setWritablePath(mSaves);
        engine::UserDefaults::instance().setFilePath(mSaves + "/user-defaults.store");
        Savedata()->initialize();
        ASSERT_TRUE(Savedata()->doLoad());
        linkBitmapFonts();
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
    void TearDown() override {
        WindowPictureTest::TearDown();
        CDate::useSystemClock();
        std::filesystem::remove_all(mSaves);
    }
    void seconds(float length) { frames(int(length * 60 + 0.5f)); }

    BarScene* barScene = nullptr;
    CCockpit* bar = nullptr;
    CCockpitLayer* layer = nullptr;

private:
    std::string mSaves;
};

}  // namespace cockpit_testing
