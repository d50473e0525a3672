#include "engine/render/GLRenderer.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>

namespace engine {

namespace {
constexpr std::size_t kVerticesPerQuad = 4;
constexpr std::size_t kIndicesPerQuad = 6;
// Vertex indices are 16 bits wide.
constexpr std::size_t kMaxBatchQuads = 65536 / kVerticesPerQuad;
constexpr int kRgbaBytes = 4;
constexpr int kJpegQuality = 90;
constexpr std::uint8_t kOpaque = 255;
constexpr std::size_t kStencilBits = 8;
// How many waiting batches a quad looks back through for one of its own texture.
constexpr std::size_t kLookBack = 16;
// The least share of the screen that an opaque quad must paint over for the quads under it to be cut.
constexpr float kLeastCoverShare = 1.0f / 32;

enum Attribute : unsigned { kPosition, kUv, kColor };

const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScale;
uniform vec2 uOffset;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vUv) * vColor; }
)";

// Writes the stencil only where the mask is opaque enough.
const char* const kMaskFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform float uThreshold;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 color = texture2D(uTexture, vUv) * vColor;
    if (color.a <= uThreshold) discard;
    gl_FragColor = color;
}
)";

unsigned compile(GLenum kind, const char* source) {
    const unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader does not compile: %s\n", log);
    }
    return shader;
}

Rect intersect(const Rect& a, const Rect& b) {
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

Rect boxOf(const Vertex* quad) {
    float left = quad[0].position.x, right = left, bottom = quad[0].position.y, top = bottom;
    for (std::size_t i = 1; i < kVerticesPerQuad; ++i) {
        left = std::min(left, quad[i].position.x);
        right = std::max(right, quad[i].position.x);
        bottom = std::min(bottom, quad[i].position.y);
        top = std::max(top, quad[i].position.y);
    }
    return {left, bottom, right - left, top - bottom};
}

// Boxes that only touch share no pixel: a pixel whose centre lies on an edge belongs to one side alone.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// Edges along the screen's axes, and the picture's axes along them, with one colour.
bool upright(const Vertex* quad) {
    return quad[0].position.y == quad[1].position.y && quad[2].position.y == quad[3].position.y &&
           quad[0].position.x == quad[2].position.x && quad[1].position.x == quad[3].position.x &&
           quad[0].uv.y == quad[1].uv.y && quad[2].uv.y == quad[3].uv.y && quad[0].uv.x == quad[2].uv.x &&
           quad[1].uv.x == quad[3].uv.x && quad[0].color == quad[1].color && quad[0].color == quad[2].color &&
           quad[0].color == quad[3].color;
}

// The span from `from` to `to` less a cover span that reaches past one of its ends; false when the cover lies
// within it, which would leave two pieces.
bool cutSpan(float& from, float& to, float coverFrom, float coverTo) {
    if (coverFrom <= from) {
        from = coverTo;
        return true;
    }
    if (coverTo >= to) {
        to = coverFrom;
        return true;
    }
    return false;
}

// An upright quad cut down to a rectangle inside it, its picture staying where it was.
void cutTo(Vertex* quad, const Rect& rect) {
    const Vertex was[kVerticesPerQuad] = {quad[0], quad[1], quad[2], quad[3]};
    const float fromX = was[0].position.x, toX = was[1].position.x;
    const float fromY = was[0].position.y, toY = was[2].position.y;
    for (std::size_t i = 0; i < kVerticesPerQuad; ++i) {
        const bool leftmost = was[i].position.x == std::min(fromX, toX);
        const bool lowest = was[i].position.y == std::min(fromY, toY);
        const float x = leftmost ? rect.x : rect.x + rect.width, y = lowest ? rect.y : rect.y + rect.height;
        quad[i].position = {x, y};
        quad[i].uv.x = was[0].uv.x + (x - fromX) / (toX - fromX) * (was[1].uv.x - was[0].uv.x);
        quad[i].uv.y = was[0].uv.y + (y - fromY) / (toY - fromY) * (was[2].uv.y - was[0].uv.y);
    }
}

bool transparent(const Vertex* quad) {
    return quad[0].color.a == 0 && quad[1].color.a == 0 && quad[2].color.a == 0 && quad[3].color.a == 0;
}

GLRenderer*& currentRenderer() {
    static GLRenderer* renderer = nullptr;
    return renderer;
}

bool isJpeg(const std::string& path) {
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos) return false;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension == "jpg" || extension == "jpeg";
}
}  // namespace

Display& display() {
    static Display current;
    return current;
}

Viewport Viewport::letterbox(glm::ivec2 framebufferSize, glm::vec2 designSize) {
    Viewport viewport;
    viewport.framebufferSize = framebufferSize;
    viewport.designSize = designSize;
    const float scale = std::min(framebufferSize.x / designSize.x, framebufferSize.y / designSize.y);
    const float width = std::round(designSize.x * scale), height = std::round(designSize.y * scale);
    viewport.area = {std::floor((framebufferSize.x - width) / 2), std::floor((framebufferSize.y - height) / 2), width,
                     height};
    return viewport;
}

GLRenderer* GLRenderer::current() { return currentRenderer(); }

GLRenderer::GLRenderer() {
    mPrevious = std::exchange(currentRenderer(), this);
    mDraw = buildProgram(false);
    mMask = buildProgram(true);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    std::vector<std::uint16_t> indices(kMaxBatchQuads * kIndicesPerQuad);
    for (std::size_t quad = 0; quad < kMaxBatchQuads; ++quad) {
        const auto first = std::uint16_t(quad * kVerticesPerQuad);
        const std::uint16_t corners[kIndicesPerQuad] = {first,
                                                        std::uint16_t(first + 1),
                                                        std::uint16_t(first + 2),
                                                        std::uint16_t(first + 2),
                                                        std::uint16_t(first + 1),
                                                        std::uint16_t(first + 3)};
        std::copy_n(corners, kIndicesPerQuad, indices.begin() + quad * kIndicesPerQuad);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(), GL_STATIC_DRAW);
    const std::uint8_t white[kRgbaBytes] = {kOpaque, kOpaque, kOpaque, kOpaque};
    mWhite = new GLTexture();
    mWhite->release();  // the Ref holds the only reference
    mWhite->init(1, 1, white);
}

GLRenderer::~GLRenderer() {
    if (currentRenderer() == this) currentRenderer() = mPrevious;
    glDeleteBuffers(1, &mVertexBuffer);
    glDeleteBuffers(1, &mIndexBuffer);
    glDeleteProgram(mDraw.id);
    glDeleteProgram(mMask.id);
}

GLRenderer::Program GLRenderer::buildProgram(bool alphaTest) {
    Program program;
    program.id = glCreateProgram();
    const unsigned vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fragment = compile(GL_FRAGMENT_SHADER, alphaTest ? kMaskFragmentShader : kFragmentShader);
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    glBindAttribLocation(program.id, kPosition, "aPosition");
    glBindAttribLocation(program.id, kUv, "aUv");
    glBindAttribLocation(program.id, kColor, "aColor");
    glLinkProgram(program.id);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    program.scale = glGetUniformLocation(program.id, "uScale");
    program.offset = glGetUniformLocation(program.id, "uOffset");
    program.sampler = glGetUniformLocation(program.id, "uTexture");
    program.threshold = glGetUniformLocation(program.id, "uThreshold");
    return program;
}

void GLRenderer::useProgram(const Program& program) {
    glUseProgram(program.id);
    glUniform2f(program.scale, 2 / mViewport.designSize.x, 2 / mViewport.designSize.y);
    glUniform2f(program.offset, -1, -1);
    glUniform1i(program.sampler, 0);
    if (program.threshold >= 0 && !mStencils.empty()) glUniform1f(program.threshold, mStencils.back().threshold);
    mProgram = &program;
}

void GLRenderer::beginFrame(const Viewport& viewport, Color4B clear) {
    mViewport = viewport;
    mCovers.clear();
    mStats = {};
    mClips.clear();
    mStencils.clear();
    mWritingMask = false;
    display().designSize = viewport.designSize;
    display().pixelScale = viewport.pixelsPerUnit();

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClearStencil(0);
    glViewport(0, 0, viewport.framebufferSize.x, viewport.framebufferSize.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glViewport(GLint(viewport.area.x), GLint(viewport.area.y), GLsizei(viewport.area.width),
               GLsizei(viewport.area.height));
    // The bars stay black: nothing is drawn outside the design area.
    glEnable(GL_SCISSOR_TEST);
    applyScissor(visibleArea());
    glEnable(GL_BLEND);

    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glActiveTexture(GL_TEXTURE0);
    useProgram(mDraw);
}

void GLRenderer::endFrame() {
    flush();
    for (auto& batch : mBatches) batch.texture = nullptr;  // so that the texture cache can free it
    SpriteFrameCache::instance().frameEnded();
    TextureCache::instance().frameEnded();
    if (mCaptures.empty()) return;
    auto captures = std::move(mCaptures);
    mCaptures.clear();
    auto pixels = readArea();
    const int width = int(mViewport.area.width), height = int(mViewport.area.height);
    for (std::size_t i = kRgbaBytes - 1; i < pixels.size(); i += kRgbaBytes) pixels[i] = kOpaque;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * kRgbaBytes,
                                                              SDL_PIXELFORMAT_RGBA32);
    for (auto& capture : captures) {
        bool saved = false;
        if (surface) {
            saved = isJpeg(capture.path) ? IMG_SaveJPG(surface, capture.path.c_str(), kJpegQuality) == 0
                                         : IMG_SavePNG(surface, capture.path.c_str()) == 0;
        }
        if (capture.done) capture.done(saved, capture.path);
    }
    if (surface) SDL_FreeSurface(surface);
}

void GLRenderer::captureNextFrame(const std::string& path, CaptureDone done) {
    mCaptures.push_back({path, std::move(done)});
}

std::vector<std::uint8_t> GLRenderer::readArea() const {
    const int x = int(mViewport.area.x), y = int(mViewport.area.y);
    const int width = int(mViewport.area.width), height = int(mViewport.area.height);
    std::vector<std::uint8_t> bottomUp(std::size_t(width) * height * kRgbaBytes);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t rowBytes = std::size_t(width) * kRgbaBytes;
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.data() + row * rowBytes, rowBytes, topDown.data() + (height - 1 - row) * rowBytes);
    return topDown;
}

Rect GLRenderer::visibleArea() const {
    Rect screen{0, 0, mViewport.designSize.x, mViewport.designSize.y};
    return mClips.empty() ? screen : intersect(screen, mClips.back());
}

void GLRenderer::drawQuads(Texture* texture, const Vertex* vertices, std::size_t quadCount, BlendMode blend) {
    if (!texture) texture = mWhite.get();
    const Rect visible = visibleArea();
    for (std::size_t quad = 0; quad < quadCount; ++quad) {
        const Vertex* corners = vertices + quad * kVerticesPerQuad;
        const Rect box = boxOf(corners);
        if (transparent(corners) || !overlap(box, visible)) {
            ++mStats.quadsSkipped;
            continue;
        }
        queue(texture, blend, corners, box);
    }
}

bool GLRenderer::Batch::overlaps(const Rect& box) const {
    if (!overlap(bounds, box)) return false;
    return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& other) { return overlap(other, box); });
}

void GLRenderer::Batch::add(const Vertex* corners, const Rect& box) {
    if (boxes.empty()) {
        bounds = box;
    } else {
        const float right = std::max(bounds.x + bounds.width, box.x + box.width);
        const float top = std::max(bounds.y + bounds.height, box.y + box.height);
        bounds.x = std::min(bounds.x, box.x);
        bounds.y = std::min(bounds.y, box.y);
        bounds.width = right - bounds.x;
        bounds.height = top - bounds.y;
    }
    vertices.insert(vertices.end(), corners, corners + kVerticesPerQuad);
    boxes.push_back(box);
}

// The quad goes into the latest waiting batch of its texture and blend mode that nothing drawn after it overlaps,
// or else into a new batch at the end.
void GLRenderer::queue(Texture* texture, BlendMode blend, const Vertex* corners, const Rect& box) {
    const Rect clip = visibleArea();
    const auto joined = [&](std::size_t index) {
        if (const auto cover = coverOf(texture, blend, corners, box))
            mCovers.push_back({index, mBatches[index].boxes.size(), *cover});
        mBatches[index].add(corners, box);
    };
    const std::size_t oldest = mPendingCount > kLookBack ? mPendingCount - kLookBack : 0;
    for (std::size_t index = mPendingCount; index-- > oldest;) {
        Batch& batch = mBatches[index];
        if (batch.texture.get() == texture && batch.blend == blend && sameRect(batch.clip, clip) &&
            batch.boxes.size() < kMaxBatchQuads) {
            joined(index);
            return;
        }
        if (batch.overlaps(box)) break;
    }
    if (mPendingCount == mBatches.size()) mBatches.emplace_back();
    Batch& batch = mBatches[mPendingCount];
    batch.texture = texture;
    batch.blend = blend;
    batch.clip = clip;
    joined(mPendingCount++);
}

// The screen rectangle that the quad, were it queued now, paints over wholly: opaque, upright and large enough to be
// worth it. It ends where the quad ends, since a quad cut along that edge takes exactly the pixels the cover leaves,
// and where the pixels of the clip end.
std::optional<Rect> GLRenderer::coverOf(Texture* texture, BlendMode blend, const Vertex* corners,
                                        const Rect& box) const {
    if (blend != BlendMode::Normal || mWritingMask || !mStencils.empty()) return std::nullopt;
    if (texture != mWhite.get() && !texture->opaque()) return std::nullopt;
    for (std::size_t i = 0; i < kVerticesPerQuad; ++i)
        if (corners[i].color.a != kOpaque) return std::nullopt;
    if (!upright(corners)) return std::nullopt;
    const Rect scissor = scissorOf(visibleArea());
    const float scale = mViewport.pixelsPerUnit();
    const Rect clip{(scissor.x - mViewport.area.x) / scale, (scissor.y - mViewport.area.y) / scale,
                    scissor.width / scale, scissor.height / scale};
    const Rect cover = intersect(box, clip);
    const float least = mViewport.designSize.x * mViewport.designSize.y * kLeastCoverShare;
    if (cover.width <= 0 || cover.height <= 0 || cover.width * cover.height < least) return std::nullopt;
    return cover;
}

// Each cover cuts the quads that are drawn before it.
void GLRenderer::hideCovered() {
    for (const Cover& cover : mCovers) {
        for (std::size_t index = 0; index <= cover.batch; ++index) {
            Batch& batch = mBatches[index];
            if (!overlap(batch.bounds, cover.box)) continue;
            const std::size_t before = index == cover.batch ? cover.quad : batch.boxes.size();
            for (std::size_t quad = 0; quad < before; ++quad) hideUnder(batch, quad, cover.box);
        }
    }
    mCovers.clear();
}

// A quad wholly under the cover is left with no area; an upright one that it covers across one side is cut back to
// the rest.
void GLRenderer::hideUnder(Batch& batch, std::size_t quad, const Rect& cover) {
    Rect& box = batch.boxes[quad];
    if (box.width <= 0 || box.height <= 0) return;
    const Rect shown = intersect(box, batch.clip);
    if (!overlap(shown, cover)) return;
    Vertex* corners = batch.vertices.data() + quad * kVerticesPerQuad;
    if (contains(cover, shown)) {
        for (std::size_t i = 1; i < kVerticesPerQuad; ++i) corners[i].position = corners[0].position;
        box = {};
        ++batch.hidden;
        ++mStats.quadsSkipped;
        return;
    }
    if (!upright(corners)) return;
    float left = shown.x, bottom = shown.y, right = shown.x + shown.width, top = shown.y + shown.height;
    const float coverRight = cover.x + cover.width, coverTop = cover.y + cover.height;
    if (cover.x <= left && coverRight >= right) {
        if (!cutSpan(bottom, top, cover.y, coverTop)) return;
    } else if (cover.y <= bottom && coverTop >= top) {
        if (!cutSpan(left, right, cover.x, coverRight)) return;
    } else {
        return;
    }
    box = {left, bottom, right - left, top - bottom};
    cutTo(corners, box);
}

void GLRenderer::flush() {
    hideCovered();
    for (std::size_t index = 0; index < mPendingCount; ++index) {
        Batch& batch = mBatches[index];
        if (batch.hidden < batch.boxes.size()) drawBatch(batch);
        batch.vertices.clear();
        batch.boxes.clear();
        batch.hidden = 0;
    }
    mPendingCount = 0;
}

void GLRenderer::drawBatch(const Batch& batch) {
    const Program& wanted = mWritingMask ? mMask : mDraw;
    if (mProgram != &wanted) useProgram(wanted);
    if (!mScissor || !sameRect(*mScissor, batch.clip)) applyScissor(batch.clip);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLTexture*>(batch.texture.get())->name());
    glBlendFunc(GL_ONE, batch.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    const auto& vertices = batch.vertices;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STREAM_DRAW);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    const std::size_t quads = vertices.size() / kVerticesPerQuad;
    glDrawElements(GL_TRIANGLES, GLsizei(quads * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
    ++mStats.drawCalls;
    mStats.quadsDrawn += quads - batch.hidden;
}

void GLRenderer::pushClipRect(const Rect& rect) {
    mClips.push_back(mClips.empty() ? rect : intersect(mClips.back(), rect));
}

void GLRenderer::popClipRect() {
    if (!mClips.empty()) mClips.pop_back();
}

Rect GLRenderer::scissorOf(const Rect& visible) const {
    const float scale = mViewport.pixelsPerUnit();
    const float left = std::round(mViewport.area.x + visible.x * scale);
    const float bottom = std::round(mViewport.area.y + visible.y * scale);
    const float right = std::round(mViewport.area.x + (visible.x + visible.width) * scale);
    const float top = std::round(mViewport.area.y + (visible.y + visible.height) * scale);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

void GLRenderer::applyScissor(const Rect& visible) {
    mScissor = visible;
    const Rect pixels = scissorOf(visible);
    glScissor(GLint(pixels.x), GLint(pixels.y), GLsizei(pixels.width), GLsizei(pixels.height));
}

// Each mask owns one bit of the stencil, so masks nest up to its depth, inverted or not: content shows where every
// mask's bit is set, or clear for an inverted one. Popping clears the bit inside the clip the mask was drawn in.
void GLRenderer::beginStencilMask(float alphaThreshold) {
    flush();
    mStencils.push_back({alphaThreshold, false});
    mWritingMask = true;
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    useProgram(mMask);
    if (mStencils.size() > kStencilBits) {
        // The mask is still not shown, but it clips nothing.
        std::fprintf(stderr, "stencil masks nest deeper than %zu; the innermost ones clip nothing\n", kStencilBits);
        glStencilMask(0);
        return;
    }
    const GLuint bit = 1u << (mStencils.size() - 1);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glStencilFunc(GL_ALWAYS, GLint(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void GLRenderer::endStencilMask(bool inverted) {
    if (mStencils.empty()) return;
    flush();
    mStencils.back().inverted = inverted;
    mWritingMask = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilTest();
}

void GLRenderer::applyStencilTest() {
    GLuint expected = 0, used = 0;
    for (std::size_t level = 0; level < std::min<std::size_t>(mStencils.size(), kStencilBits); ++level) {
        const GLuint bit = 1u << level;
        used |= bit;
        if (!mStencils[level].inverted) expected |= bit;
    }
    if (!used) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(expected), used);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLRenderer::popStencil() {
    if (mStencils.empty()) return;
    flush();
    if (mStencils.size() <= kStencilBits) {
        applyScissor(visibleArea());
        glStencilMask(1u << (mStencils.size() - 1));
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    mStencils.pop_back();
    mWritingMask = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencilTest();
}

}  // namespace engine
