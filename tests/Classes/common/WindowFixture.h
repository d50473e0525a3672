#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Classes/common/CCustomLoaders.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/support/SceneTesting.h"
#include "engine/text/Font.h"

namespace window_testing {

// A button as small as the reader needs: the handler its layout names, run by press().
class TestButton : public engine::Node {
public:
    void press() {
        if (handler) handler(*this);
    }
    engine::LayoutBindings::Handler handler;
};

class TestButtonLoader : public engine::NodeLoader {
public:
    engine::Node* createNode(engine::LayoutContext&) override { return engine::create<TestButton>(); }
    bool setProperty(engine::Node& node, const engine::LayoutValue& value, engine::LayoutContext& context) override {
        if (value.name() != "handler") return NodeLoader::setProperty(node, value, context);
        static_cast<TestButton&>(node).handler = context.resolveHandler(value.text());
        return true;
    }
};

// A running scene and a folder of layout files written by the test.
class WindowTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        mFolder = engine::testing::testFolder("window");
        std::filesystem::create_directories(mFolder);
        mPreviousRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(mFolder.string() + "/");
        linkAssets();
        registerCustomLoaders();
        engine::LayoutReader::instance().registerLoader("testButton", engine::create<TestButtonLoader>());
        engine::SpriteFrameCache::instance().addAtlas("uiAtlas");
        engine::Diagnostics::clear();
        scene = runScene();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::SpriteFrameCache::instance().removeAll();
        engine::TextureCache::instance().removeAll();
        engine::Font::purge();
        engine::FileUtils::instance().setAssetRoot(mPreviousRoot);
        std::filesystem::remove_all(mFolder);
    }
    // A layout of the test's own, found before the game's.
    void writeLayout(const std::string& name, const std::string& xml) {
        std::ofstream(mFolder / (name + ".xml")) << xml;
    }
    void removeLayout(const std::string& name) { std::filesystem::remove(mFolder / (name + ".xml")); }
    void tap(glm::vec2 at) {
        auto& input = director.eventDispatcher();
        input.touchBegan(1, at);
        input.touchEnded(1, at);
    }
    // Every mismatch between a layout read in the test and its class: none is expected.
    static std::string layoutFaults() {
        std::string faults;
        for (const auto& missing : engine::Diagnostics::missing())
            if (missing.kind == engine::MissingKind::LayoutMismatch || missing.kind == engine::MissingKind::Layout)
                faults += missing.name + "\n";
        return faults;
    }

    // The pixel digits are baked, not installed: a test of a window that draws them links them from beside the
    // baked pictures.
    static void linkBitmapFonts() {
        const std::filesystem::path root = engine::FileUtils::instance().assetRoot();
        const std::filesystem::path baked = std::string(VENDRA_ASSET_DIR) + "/fonts";
        for (const char* name : {"zunoscii8x8.fnt", "zunoscii8x8.png", "zunoscii8x8r.fnt", "zunoscii8x8r.png"})
            if (std::filesystem::exists(baked / name) && !std::filesystem::exists(root / "fonts" / name))
                std::filesystem::create_symlink(baked / name, root / "fonts" / name);
    }

    engine::Scene* scene = nullptr;

private:
    // The game's layouts, the baked pictures and particles where they exist, and the outline fonts under their asset
    // names as the font table maps them.
    void linkAssets() {
        for (const char* folder : {"layouts", "help"})
            std::filesystem::create_symlink(std::string(VENDRA_SOURCE_DIR) + "/assets/" + folder, mFolder / folder);
        for (const char* folder : {"atlases", "images", "particles"}) {
            const std::filesystem::path baked = std::string(VENDRA_ASSET_DIR) + "/" + folder;
            if (std::filesystem::exists(baked)) std::filesystem::create_symlink(baked, mFolder / folder);
        }
        std::filesystem::create_directories(mFolder / "fonts");
        std::ifstream table(std::string(VENDRA_SOURCE_DIR) + "/assets/fonts/fonts.txt");
        std::string name, installed;
        for (std::string line; std::getline(table, line);) {
            std::istringstream words(line);
            if (!(words >> name >> installed) || name.ends_with(".fnt") || name.front() == '#') continue;
            std::filesystem::create_symlink(installed, mFolder / "fonts" / name);
        }
    }

    std::filesystem::path mFolder;
    std::string mPreviousRoot;
};

}  // namespace window_testing
