#include "host/desktop/Sheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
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
        platform.reset();
        engine::Director::instance().reset();
        window.reset();
    }
    Sheet* openSheet() const {
        for (const auto& child : engine::Director::instance().runningScene()->children()) {
            if (auto* sheet = dynamic_cast<Sheet*>(child.get())) return sheet;
        }
        return nullptr;
    }
    void tap(glm::vec2 at) {
        auto& input = engine::Director::instance().eventDispatcher();
        input.touchBegan(1, at);
        input.touchEnded(1, at);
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

    const std::string picture = (std::filesystem::path(::testing::TempDir()) / "back-key-sheet.png").string();
    bool captured = false;
    engine::Director::instance().step(1.0f / 60);
    auto& renderer = window->beginFrame();
    renderer.captureNextFrame(picture, [&](bool ok, const std::string&) { captured = ok; });
    engine::Director::instance().drawScene(renderer);
    window->endFrame();
    EXPECT_TRUE(captured);
    EXPECT_TRUE(std::filesystem::exists(picture));

    tap({20, 20});  // outside the panel: swallowed, nothing happens
    EXPECT_EQ(openSheet(), sheet);
    const engine::Rect no = sheet->buttonBox(0);
    tap({no.x + no.width / 2, no.y + no.height / 2});
    EXPECT_EQ(openSheet(), nullptr);
    EXPECT_EQ(quits, 0);

    platform->onBackKeyPushed();
    const engine::Rect yes = openSheet()->buttonBox(1);
    tap({yes.x + yes.width / 2, yes.y + yes.height / 2});
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace host
