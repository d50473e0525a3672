#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::testing {

// A folder of the running test's own under the system's temporary folder, named by the process and the test, so
// that tests run side by side or repeated never share one. Not created.
inline std::filesystem::path testFolder(const std::string& kind) {
    return std::filesystem::temp_directory_path() / ("vendra-" + kind + "-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Keeps every quad it is asked to draw.
class RecordingRenderer : public Renderer {
public:
    struct Quad {
        Texture* texture;
        Vertex corners[4];
        BlendMode blend;
    };
    std::vector<Quad> quads;
    std::vector<std::string> calls;

    void drawQuads(Texture* texture, const Vertex* vertices, std::size_t quadCount, BlendMode blend) override {
        for (std::size_t quad = 0; quad < quadCount; ++quad) {
            Quad recorded{texture, {}, blend};
            for (int corner = 0; corner < 4; ++corner) recorded.corners[corner] = vertices[quad * 4 + corner];
            quads.push_back(recorded);
        }
        calls.push_back("quads");
    }
    void pushClipRect(const Rect&) override { calls.push_back("pushClip"); }
    void popClipRect() override { calls.push_back("popClip"); }
    void beginStencilMask(float) override { calls.push_back("beginStencil"); }
    void endStencilMask(bool) override { calls.push_back("endStencil"); }
    void popStencil() override { calls.push_back("popStencil"); }
};

// A node that writes its life-cycle hooks into a shared log as "name:hook".
class ProbeNode : public Node {
public:
    bool init(std::vector<std::string>* log, std::string name) {
        mLog = log;
        setName(name);
        return true;
    }
    void onEnter() override {
        Node::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Node::onExit();
        note("exit");
    }
    void note(const std::string& what) { mLog->push_back(name() + ":" + what); }

private:
    std::vector<std::string>* mLog = nullptr;
};

// The same for scenes.
class ProbeScene : public Scene {
public:
    bool init(std::vector<std::string>* log, std::string name) {
        mLog = log;
        setName(name);
        return Scene::init();
    }
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    ~ProbeScene() override { note("freed"); }
    void note(const std::string& what) { mLog->push_back(name() + ":" + what); }

private:
    std::vector<std::string>* mLog = nullptr;
};

constexpr float kFrame = 1.0f / 60;

// Every test starts from an empty director and leaves one behind.
class EngineTest : public ::testing::Test {
protected:
    Director& director = Director::instance();

    void SetUp() override { director.reset(); }
    void TearDown() override { director.reset(); }

    // A plain running scene, entered and finished.
    Scene* runScene() {
        auto* scene = create<Scene>();
        director.runWithScene(scene);
        director.step(kFrame);
        return scene;
    }
    void frames(int count, float dt = kFrame) {
        for (int frame = 0; frame < count; ++frame) director.step(dt);
    }
};

}  // namespace engine::testing
