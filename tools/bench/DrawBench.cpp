// Drawing through the scene graph against the same triangles sent by hand in one GL call.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/scene/Director.h"
#include "tools/bench/ReferenceFrame.h"

namespace {

// One GL context, target and page shared by both measurements, so that they differ only in the path.
struct Stage {
    std::unique_ptr<engine::GLContext> context;
    std::unique_ptr<engine::GLRenderer> renderer;
    std::unique_ptr<bench::ReferenceFrame> reference;

    static Stage& get() {
        static Stage stage;
        return stage;
    }

private:
    Stage() {
        std::string error;
        context = engine::GLContext::createHidden(&error);
        if (!context) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        renderer = std::make_unique<engine::GLRenderer>();
        // The same frame again and again would otherwise cost only the copy to the screen.
        renderer->setRedrawEverything(true);
        engine::Director::instance().setDesignSize(glm::vec2(bench::ReferenceFrame::kScreen));
        reference = std::make_unique<bench::ReferenceFrame>();
    }
};

void sceneFrame(Stage& stage) {
    static const auto viewport =
        engine::Viewport::letterbox(bench::ReferenceFrame::kScreen, glm::vec2(bench::ReferenceFrame::kScreen));
    stage.reference->target().bind();
    stage.renderer->beginFrame(viewport);
    stage.reference->scene().visit(*stage.renderer, engine::Transform(1));
    stage.renderer->endFrame();
    glFinish();
}

void SceneGraph(benchmark::State& state) {
    auto& stage = Stage::get();
    for (auto _ : state) sceneFrame(stage);
    state.counters["drawCalls"] = double(stage.renderer->stats().drawCalls);
    state.counters["quads"] = double(stage.renderer->stats().quadsDrawn);
}
BENCHMARK(SceneGraph)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();

void BareGL(benchmark::State& state) {
    auto& stage = Stage::get();
    for (auto _ : state) stage.reference->drawBare();
    state.counters["quads"] = double(stage.reference->quads());
}
BENCHMARK(BareGL)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();

// Both paths in turns within each iteration, so that load from elsewhere falls on both alike; the counter
// "ratio" is scene-graph time over bare time.
void SceneGraphOverBareGL(benchmark::State& state) {
    auto& stage = Stage::get();
    using Clock = std::chrono::steady_clock;
    Clock::duration scene{}, direct{};
    for (auto _ : state) {
        const auto start = Clock::now();
        sceneFrame(stage);
        const auto middle = Clock::now();
        stage.reference->drawBare();
        const auto end = Clock::now();
        scene += middle - start;
        direct += end - middle;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(scene).count() / std::chrono::duration<double>(direct).count();
}
BENCHMARK(SceneGraphOverBareGL)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace
