// Drawing through the scene graph against the same triangles sent by hand in one GL call.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {

constexpr glm::ivec2 kScreen{640, 1136};
constexpr int kPictures = 3;
constexpr int kSprites = 300;
constexpr int kSpriteSize = 48;
constexpr int kColumns = 12;
constexpr int kPageRows = 20;          // sprite pictures are cut from this many rows of the page
constexpr glm::vec2 kSpacing{52, 44};  // between sprite centres on screen
constexpr glm::vec2 kMargin{30, 30};
constexpr std::uint8_t kPictureAlpha = 160;

// One GL context, target and page shared by both measurements, so that they differ only in the path.
struct Stage {
    std::unique_ptr<engine::GLContext> context;
    std::unique_ptr<engine::RenderTarget> target;
    std::unique_ptr<engine::GLRenderer> renderer;
    engine::Ref<engine::GLTexture> page;
    engine::Ref<engine::Node> root;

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
        target = std::make_unique<engine::RenderTarget>(kScreen);
        renderer = std::make_unique<engine::GLRenderer>();
        engine::Director::instance().setDesignSize(glm::vec2(kScreen));

        std::vector<std::uint8_t> pixels(std::size_t(kScreen.x) * kScreen.y * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            const auto x = std::uint8_t(i / 4 % kScreen.x), y = std::uint8_t(i / 4 / kScreen.x);
            pixels[i] = x, pixels[i + 1] = y, pixels[i + 2] = std::uint8_t(x ^ y), pixels[i + 3] = kPictureAlpha;
        }
        engine::premultiplyAlpha(pixels.data(), pixels.size() / 4);
        page = new engine::GLTexture();
        page->release();
        page->init(kScreen.x, kScreen.y, pixels.data());

        root = engine::create<engine::Node>();
        for (int picture = 0; picture < kPictures; ++picture) {
            auto* sprite = engine::Sprite::createWithTexture(page.get());
            sprite->setAnchorPoint({0, 0});
            root->addChild(sprite);
        }
        for (int index = 0; index < kSprites; ++index) {
            auto* frame = engine::create<engine::SpriteFrame>();
            frame->initWithTexture(
                page.get(), {float(index % kColumns * kSpriteSize), float(index / kColumns % kPageRows * kSpriteSize),
                             float(kSpriteSize), float(kSpriteSize)});
            auto* sprite = engine::Sprite::createWithFrame(frame);
            sprite->setPosition(kMargin + kSpacing * glm::vec2(index % kColumns, index / kColumns));
            root->addChild(sprite);
        }
        engine::AutoreleasePool::drain();
    }
};

// The quads the scene draws, captured once, for the bare path.
class Capture : public engine::Renderer {
public:
    std::vector<engine::Vertex> vertices;
    void drawQuads(engine::Texture*, const engine::Vertex* corners, std::size_t count, engine::BlendMode) override {
        vertices.insert(vertices.end(), corners, corners + count * 4);
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void beginStencilMask(float) override {}
    void endStencilMask(bool) override {}
    void popStencil() override {}
};

void sceneFrame(Stage& stage);

void SceneGraph(benchmark::State& state) {
    auto& stage = Stage::get();
    for (auto _ : state) sceneFrame(stage);
    state.counters["drawCalls"] = double(stage.renderer->stats().drawCalls);
    state.counters["quads"] = double(stage.renderer->stats().quadsDrawn);
}
BENCHMARK(SceneGraph)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();

const char* const kVertexShader = R"(
attribute vec2 aPosition; attribute vec2 aUv; attribute vec4 aColor;
varying vec2 vUv; varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * vec2(2.0 / 640.0, 2.0 / 1136.0) - 1.0, 0.0, 1.0);
    vUv = aUv; vColor = vec4(aColor.rgb * aColor.a, aColor.a);
})";
const char* const kFragmentShader = R"(
precision mediump float; uniform sampler2D uTexture; varying vec2 vUv; varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; })";

// The same quads as the scene draws, sent by hand: one buffer upload and one draw call.
class BareDraw {
public:
    explicit BareDraw(Stage& stage) : mStage(stage) {
        Capture capture;
        stage.root->visit(capture, engine::Transform(1));
        mVertices = std::move(capture.vertices);
        for (std::size_t quad = 0; quad < quads(); ++quad) {
            const auto first = std::uint16_t(quad * 4);
            for (int corner : {0, 1, 2, 2, 1, 3}) mIndices.push_back(std::uint16_t(first + corner));
        }
        mProgram = glCreateProgram();
        for (auto [kind, source] :
             {std::pair{GL_VERTEX_SHADER, kVertexShader}, std::pair{GL_FRAGMENT_SHADER, kFragmentShader}}) {
            const unsigned shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(mProgram, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(mProgram, 0, "aPosition");
        glBindAttribLocation(mProgram, 1, "aUv");
        glBindAttribLocation(mProgram, 2, "aColor");
        glLinkProgram(mProgram);
        glGenBuffers(2, mBuffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mIndices.size() * 2), mIndices.data(), GL_STATIC_DRAW);
    }
    ~BareDraw() {
        glDeleteBuffers(2, mBuffers);
        glDeleteProgram(mProgram);
    }
    std::size_t quads() const { return mVertices.size() / 4; }

    void frame() {
        mStage.target->bind();
        glViewport(0, 0, kScreen.x, kScreen.y);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glUseProgram(mProgram);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, mStage.page->name());
        glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(engine::Vertex)), mVertices.data(),
                     GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, uv)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, color)));
        for (unsigned attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
        glDrawElements(GL_TRIANGLES, GLsizei(mIndices.size()), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }

private:
    Stage& mStage;
    std::vector<engine::Vertex> mVertices;
    std::vector<std::uint16_t> mIndices;
    unsigned mProgram = 0;
    unsigned mBuffers[2] = {};
};

void sceneFrame(Stage& stage) {
    static const auto viewport = engine::Viewport::letterbox(kScreen, glm::vec2(kScreen));
    stage.target->bind();
    stage.renderer->beginFrame(viewport);
    stage.root->visit(*stage.renderer, engine::Transform(1));
    stage.renderer->endFrame();
    glFinish();
}

void BareGL(benchmark::State& state) {
    BareDraw bare(Stage::get());
    for (auto _ : state) bare.frame();
    state.counters["quads"] = double(bare.quads());
}
BENCHMARK(BareGL)->Unit(benchmark::kMillisecond)->MinTime(1)->UseRealTime();

// Both paths in turns within each iteration, so that load from elsewhere falls on both alike; the counter
// "ratio" is scene-graph time over bare time.
void SceneGraphOverBareGL(benchmark::State& state) {
    auto& stage = Stage::get();
    BareDraw bare(stage);
    using Clock = std::chrono::steady_clock;
    Clock::duration scene{}, direct{};
    for (auto _ : state) {
        const auto start = Clock::now();
        sceneFrame(stage);
        const auto middle = Clock::now();
        bare.frame();
        const auto end = Clock::now();
        scene += middle - start;
        direct += end - middle;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(scene).count() / std::chrono::duration<double>(direct).count();
}
BENCHMARK(SceneGraphOverBareGL)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

}  // namespace
