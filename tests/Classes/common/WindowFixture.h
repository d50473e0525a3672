#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/storage/FileUtils.h"
#include "engine/support/SceneTesting.h"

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
        mFolder =
            std::filesystem::temp_directory_path() / ("vendra-window-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder / "layouts");
        mPreviousRoot = engine::FileUtils::instance().assetRoot();
        engine::FileUtils::instance().setAssetRoot(mFolder.string() + "/");
        engine::LayoutReader::instance().registerLoader("testButton", engine::create<TestButtonLoader>());
        engine::Diagnostics::clear();
        scene = runScene();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::FileUtils::instance().setAssetRoot(mPreviousRoot);
        std::filesystem::remove_all(mFolder);
    }
    void writeLayout(const std::string& name, const std::string& xml) {
        std::ofstream(mFolder / "layouts" / (name + ".xml")) << xml;
    }
    void removeLayout(const std::string& name) { std::filesystem::remove(mFolder / "layouts" / (name + ".xml")); }
    void tap(glm::vec2 at) {
        auto& input = director.eventDispatcher();
        input.touchBegan(1, at);
        input.touchEnded(1, at);
    }
    // Every fault of a layout read in the test: none is expected.
    static std::string layoutFaults() {
        std::string faults;
        for (const auto& missing : engine::Diagnostics::missing()) faults += missing.name + "\n";
        return faults;
    }

    engine::Scene* scene = nullptr;

private:
    std::filesystem::path mFolder;
    std::string mPreviousRoot;
};

}  // namespace window_testing
