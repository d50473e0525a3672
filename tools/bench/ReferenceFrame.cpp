/*
 * Builds a texture page and a node tree over it, then lets the tree draw once into a recorder to
 * learn its quads. The recorded vertices, with indices generated to match, are what the bare path
 * sends to GL, so both paths cover the same geometry. All building happens in the constructor; a
 * bare frame afterwards only sets state, uploads the vertices and draws. The GL context has to be
 * current for construction, drawing and destruction alike.
 */
#include "tools/bench/ReferenceFrame.h"

#include <GLES2/gl2.h>

#include <cstddef>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace bench {

namespace {

constexpr int kPictures = 3;
constexpr int kSprites = 300;
constexpr int kSpriteSize = 48;
// The cuts stay inside the 640 by 1136 page: 12 columns of 48 reach 576 and 20 rows reach 960.
constexpr int kColumns = 12;
constexpr int kPageRows = 20;          // sprite pictures are cut from this many rows of the page
constexpr glm::vec2 kSpacing{52, 44};  // between sprite centres on screen
constexpr glm::vec2 kMargin{30, 30};
constexpr std::uint8_t kPictureAlpha = 160;

// Maps screen units to clip space: x = 0 gives -1, 320 gives 0 and 640 gives 1. The two sizes are
// written out here and have to agree with kScreen. The colour is multiplied by its alpha to suit
// the premultiplied page and the blend function in drawBare.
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

// The quads a scene draws, captured once, for the bare path.
class Capture : public engine::Renderer {
public:
    std::vector<engine::Vertex> vertices;
    // Texture and blend mode are dropped, which works only because every sprite of the scene uses
    // the one page and the bare path sets a single blend mode. Each quad brings four corners.
    void drawQuads(engine::Texture*, const engine::Vertex* corners, std::size_t count, engine::BlendMode) override {
        vertices.insert(vertices.end(), corners, corners + count * 4);
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void beginStencilMask(float) override {}
    void endStencilMask(bool) override {}
    void popStencil() override {}
};

}  // namespace

ReferenceFrame::ReferenceFrame() : mTarget(std::make_unique<engine::RenderTarget>(kScreen)) {
    std::vector<std::uint8_t> pixels(std::size_t(kScreen.x) * kScreen.y * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        // The casts keep the low eight bits, so the pattern repeats every 256 pixels: column 300
        // is stored as 44.
        const auto x = std::uint8_t(i / 4 % kScreen.x), y = std::uint8_t(i / 4 / kScreen.x);
        pixels[i] = x, pixels[i + 1] = y, pixels[i + 2] = std::uint8_t(x ^ y), pixels[i + 3] = kPictureAlpha;
    }
    // Colours are scaled by alpha before the upload, because the bare path blends with a source
    // factor of GL_ONE.
    engine::premultiplyAlpha(pixels.data(), pixels.size() / 4);
    mPage = new engine::GLTexture();
    mPage->release();  // the Ref holds the only reference
    mPage->init(kScreen.x, kScreen.y, pixels.data());

    mScene = engine::create<engine::Node>();
    for (int picture = 0; picture < kPictures; ++picture) {
        auto* sprite = engine::Sprite::createWithTexture(mPage.get());
        sprite->setAnchorPoint({0, 0});
        mScene->addChild(sprite);
    }
    for (int index = 0; index < kSprites; ++index) {
        auto* frame = engine::create<engine::SpriteFrame>();
        // Sprite 13 is cut from column 1, row 1, at (48, 48). Sprite 240 would be in row 20 and
        // wraps back to row 0.
        frame->initWithTexture(
            mPage.get(), {float(index % kColumns * kSpriteSize), float(index / kColumns % kPageRows * kSpriteSize),
                          float(kSpriteSize), float(kSpriteSize)});
        auto* sprite = engine::Sprite::createWithFrame(frame);
        // The integer division gives the row: 300 sprites in 12 columns fill 25 rows, the last
        // centred at y = 30 + 24 * 44 = 1086, still on the screen.
        sprite->setPosition(kMargin + kSpacing * glm::vec2(index % kColumns, index / kColumns));
        mScene->addChild(sprite);
    }
    // Drained only now that the tree is linked: mScene holds the root, and the root its children.
    engine::AutoreleasePool::drain();

    Capture capture;
    mScene->visit(capture, engine::Transform(1));
    mVertices = std::move(capture.vertices);
    // Two triangles for each quad, sharing corners 1 and 2: quad 2 starts at vertex 8 and gives 8,
    // 9, 10, 10, 9, 11. Indices are 16 bits wide, so the scene may not exceed 16384 quads.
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
        // An attached shader is only marked here; GL frees it when the program goes.
        glDeleteShader(shader);
    }
    // Attribute locations take effect at the next link, so they are bound before it. The numbers
    // are the ones drawBare passes to glVertexAttribPointer.
    glBindAttribLocation(mProgram, 0, "aPosition");
    glBindAttribLocation(mProgram, 1, "aUv");
    glBindAttribLocation(mProgram, 2, "aColor");
    glLinkProgram(mProgram);
    glGenBuffers(2, mBuffers);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
    // The indices never change and are uploaded once, unlike the vertices, which drawBare uploads
    // for each frame.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mIndices.size() * 2), mIndices.data(), GL_STATIC_DRAW);
}

ReferenceFrame::~ReferenceFrame() {
    glDeleteBuffers(2, mBuffers);
    glDeleteProgram(mProgram);
}

// Sets the state it relies on itself, since the engine's renderer works in the same context and
// may have left other values. The scissor test goes off before the clear because it would limit
// the clear too.
void ReferenceFrame::drawBare() {
    mTarget->bind();
    glViewport(0, 0, kScreen.x, kScreen.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glUseProgram(mProgram);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    // The sampler uniform is never set and so keeps its initial value 0, which is texture unit 0.
    glBindTexture(GL_TEXTURE_2D, mPage->name());
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers[1]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mVertices.size() * sizeof(engine::Vertex)), mVertices.data(),
                 GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, uv)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0. With a buffer bound, the
    // pointer arguments are offsets into it.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, color)));
    for (unsigned attribute = 0; attribute < 3; ++attribute) glEnableVertexAttribArray(attribute);
    glDrawElements(GL_TRIANGLES, GLsizei(mIndices.size()), GL_UNSIGNED_SHORT, nullptr);
    // Waits until GL has finished, so that a caller's timing covers the drawing and not just the
    // issuing of commands.
    glFinish();
}

}  // namespace bench
