/*
 * Opens the platform's sheets in a real window and works them by touches or by pressing a button
 * by its index. The fixture starts the window, then a scene, then the platform, whose quit action
 * only counts. Tests find a sheet among the running scene's children, read its labels or button
 * boxes, and draw it into a picture to prove that it can be rendered.
 */
#include "host/desktop/Sheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/TemporaryFolder.h"
#include "engine/text/Label.h"
#include "host/desktop/DesktopPlatform.h"
#include "host/window/DesktopWindow.h"

namespace host {
namespace {

class SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::instance().setAssetRoot(VENDRA_ASSET_DIR);
        engine::Director::instance().reset();
        std::string error;
        window = DesktopWindow::open({}, &error);
        ASSERT_TRUE(window) << error;
        engine::Director::instance().runWithScene(engine::create<engine::Scene>());
        engine::Director::instance().step(1.0f / 60);
        DesktopPlatform::Options options;
        options.quit = [this] { ++quits; };
        platform = std::make_unique<DesktopPlatform>(options);
    }
    void TearDown() override {
        // The reverse of the setup: the platform goes before the scene its sheets are children of,
        // and the window they are drawn in goes last.
        platform.reset();
        engine::Director::instance().reset();
        window.reset();
    }
    // Looks only at the scene's direct children and gives the first sheet, or null when none is
    // open.
    Sheet* openSheet() const {
        for (const auto& child : engine::Director::instance().runningScene()->children()) {
            if (auto* sheet = dynamic_cast<Sheet*>(child.get())) return sheet;
        }
        return nullptr;
    }
    // Both halves of the touch go straight to the dispatcher with the same id and place, so no
    // frame is needed between them.
    void tap(glm::vec2 at) {
        auto& input = engine::Director::instance().eventDispatcher();
        input.touchBegan(1, at);
        input.touchEnded(1, at);
    }
    // Draws the next frame into `name` in the test's temporary folder.
    bool shoot(const std::string& name) {
        const std::string picture = (std::filesystem::path(::testing::TempDir()) / name).string();
        bool captured = false;
        engine::Director::instance().step(1.0f / 60);
        auto& renderer = window->beginFrame();
        // The callback writes to a local by reference, so it has to run before this function
        // returns; if it has not run, the result is false.
        renderer.captureNextFrame(picture, [&](bool ok, const std::string&) { captured = ok; });
        engine::Director::instance().drawScene(renderer);
        window->endFrame();
        return captured && std::filesystem::exists(picture);
    }
    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<DesktopPlatform> platform;
    int quits = 0;
};

TEST_F(SheetTest, BackKeyAsksAndOnlyTheQuitButtonQuits) {
    platform->onBackKeyPushed();
    Sheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->buttons().size(), 2u);

    EXPECT_TRUE(shoot("back-key-sheet.png"));

    tap({20, 20});  // outside the panel: swallowed, nothing happens
    EXPECT_EQ(openSheet(), sheet);
    // The box is copied out before the tap, since the tap closes the sheet and its pointer must
    // not be used afterwards.
    const engine::Rect no = sheet->buttonBox(0);
    tap({no.x + no.width / 2, no.y + no.height / 2});
    EXPECT_EQ(openSheet(), nullptr);
    EXPECT_EQ(quits, 0);

    platform->onBackKeyPushed();
    // The second push makes a new sheet, so it is looked up again; button 0 stays, button 1 quits.
    const engine::Rect yes = openSheet()->buttonBox(1);
    tap({yes.x + yes.width / 2, yes.y + yes.height / 2});
    EXPECT_EQ(quits, 1);
}

// The ranking: ranked rows with name, score and day; of seven scores the best four and, in place of the fifth, the
// latest, marked.
TEST_F(SheetTest, TheRankingShowsRankedRowsWithTheLatestMarked) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("ranking-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::FileUtils::instance().setWritablePath(folder.string());
    DesktopPlatform::Options options;
    ::setenv("TZ", "UTC", 1);  // the day as this computer's clock reads it
    ::tzset();
    options.clock = [] { return 1735700000.0; };  // 2025-01-01 02:53
    options.playerName = [] { return std::string("ゆうきりんご"); };
    // The writable path is already set when this platform is made. The one from SetUp is destroyed
    // only after the new one is complete.
    platform = std::make_unique<DesktopPlatform>(options);
    platform->showRankingUI();
    ASSERT_NE(platform->rankingSheet(), nullptr);
    EXPECT_EQ(platform->rankingSheet()->text(), "まだ記録がありません。");
    // Closes the empty list, so that the next showRankingUI builds one with the scores.
    platform->rankingSheet()->press(0);

    // In order they are 24000, 1600, 900, 700, 500, 300, 100. The first four take ranks 1 to 4,
    // and the latest, 100, is seventh: the last row reads 7位, while 500 at rank 5 is left out.
    for (std::int64_t score : {500, 24000, 1600, 900, 700, 300, 100}) platform->sendRankingScore("sales", score);
    platform->showRankingUI();
    platform->showRankingUI();  // a second press opens no second list
    Sheet* sheet = platform->rankingSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(openSheet(), sheet);
    std::vector<std::string> texts;
    // A std::function rather than a plain lambda, because it calls itself for the children. Hidden
    // labels are skipped, so the texts are those a player could see.
    std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::Label*>(&node); label && label->isVisibleInTree())
            texts.push_back(label->string());
        for (auto& child : node.children()) collect(*child);
    };
    collect(*sheet);
    using ::testing::Contains;
    using ::testing::Not;
    for (const char* shown : {"1位", "24,000G", "ゆうきりんご", "2025/01/01", "4位", "7位", "100G"})
        EXPECT_THAT(texts, Contains(shown));
    EXPECT_THAT(texts, Not(Contains("5位")));
    EXPECT_THAT(texts, Not(Contains("まだ記録がありません。")));
    EXPECT_TRUE(shoot("ranking-sheet.png"));
    // The platform goes before the folder is deleted; TearDown's reset then finds an empty pointer
    // and does nothing.
    platform.reset();
    engine::testing::removeSaveFolder(folder);
}

}  // namespace
}  // namespace host
