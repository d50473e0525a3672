#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../common/WindowFixture.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CEventData.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CDate.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/storage/UserDefaults.h"
#include "engine/ui/ControlButton.h"

namespace story_testing {

// A running scene with the game's layouts, and fresh save data in a folder of its own.
class EventTest : public window_testing::WindowTest {
protected:
    static constexpr std::int64_t kNow = 1767000000;

    void SetUp() override {
        WindowTest::SetUp();
        CDate::setNow(kNow);
        std::string pattern = (std::filesystem::temp_directory_path() / "story-XXXXXX").string();
        mSaves = ::mkdtemp(pattern.data());
        engine::FileUtils::instance().setWritablePath(mSaves);
        engine::UserDefaults::instance().setFilePath(mSaves + "/defaults.xml");
        Savedata()->initialize();
        ASSERT_TRUE(Savedata()->doLoad());
    }
    void TearDown() override {
        WindowTest::TearDown();
        CDate::useSystemClock();
        engine::testing::removeSaveFolder(mSaves);
    }

    // One row: filter id, code and up to four parameters.
    static CEventData row(unsigned code, std::string p1 = "", std::string p2 = "", std::string p3 = "",
                          std::string p4 = "", unsigned id = 0) {
        return CEventData(std::vector<std::string>{std::to_string(id), "1", "", std::to_string(code), p1, p2, p3, p4});
    }

    // A screen on the running scene, playing `rows`; finished counts its completions.
    CEventScreen* play(std::vector<CEventData> rows, bool dim = false) {
        auto* screen = CEventScreen::create();
        screen->setup(std::move(rows));
        screen->dimOnStart = dim;
        scene->addChild(screen);
        screen->play([this] { ++finished; });
        return screen;
    }

    // Runs frames, tapping each finished line away, until the screen has ended or the time is up.
    void playThrough(engine::Ref<CEventScreen> screen, float seconds = 30) {
        for (float time = 0; time < seconds && finished == 0; time += engine::testing::kFrame) {
            frames(1);
            if (auto* talk = screen->getTalkWindow(); talk && talk->getState() == CTalkWindow::TalkStateWaiting)
                static_cast<engine::ControlButton*>(talk->layer()->mpNextButton)->press();
        }
    }

    int finished = 0;

private:
    std::string mSaves;
};

}  // namespace story_testing
