/*
 * Draws textured quads with OpenGL ES 2, repainting only the pixels that changed since the last
 * frame. Between beginFrame() and endFrame() quads gather in batches; flush() trims those hidden
 * under later opaque quads and records the rest as steps of mFrame. endFrame() compares these
 * steps with mLast, redraws the differing areas on a canvas kept between frames and copies it to
 * the caller's framebuffer. Clips and stencil masks are stacks that apply to whatever is drawn
 * while they are pushed. A GL context must be current throughout.
 */
#include "engine/render/GLRenderer.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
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
// Where more of the design area than this changed, it is drawn whole in one pass.
constexpr double kMostRedrawnShare = 0.6;
constexpr std::uint64_t kKeySeed = 0x9E3779B97F4A7C15ull;

// buildProgram() binds these numbers to the shader inputs by name, so one set of attribute
// pointers serves both programs.
enum Attribute : unsigned { kPosition, kUv, kColor };

// Maps design units to GL's range of -1 to 1: in a design 640 wide, x = 320 gives 320 * 2 / 640 -
// 1 = 0. The colour is multiplied by its alpha here because the blend factors in applyState()
// expect premultiplied colour.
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

// The product is premultiplied only if the texture's own pixels are.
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
    // Rectangles that lie apart give a size of zero instead of a negative one: x from 0 to 10
    // against 20 to 25 gives left 20, right 10 and width 0.
    const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

Rect boxOf(const Vertex* quad) {
    // The corners may be rotated, so the extremes are searched among all four rather than read
    // from fixed corners.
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
    // Corners 0 and 1 share one horizontal edge and 2 and 3 the other; 0 and 2 share one vertical
    // edge and 1 and 3 the other. Mirrored quads pass too. The comparison is exact, so a quad
    // turned by the slightest angle fails and is then neither used as a cover nor cut back.
    return quad[0].position.y == quad[1].position.y && quad[2].position.y == quad[3].position.y &&
           quad[0].position.x == quad[2].position.x && quad[1].position.x == quad[3].position.x &&
           quad[0].uv.y == quad[1].uv.y && quad[2].uv.y == quad[3].uv.y && quad[0].uv.x == quad[2].uv.x &&
           quad[1].uv.x == quad[3].uv.x && quad[0].color == quad[1].color && quad[0].color == quad[2].color &&
           quad[0].color == quad[3].color;
}

// The span from `from` to `to` less a cover span that reaches past one of its ends; false when the cover lies
// within it, which would leave two pieces.
bool cutSpan(float& from, float& to, float coverFrom, float coverTo) {
    // A span of 0 to 10 less a cover of 0 to 4 becomes 4 to 10, and less 6 to 12 it becomes 0 to
    // 6; a cover of 3 to 5 fails. The cover must not span both ends, since the result would then
    // be turned round; hideUnder() deals with that case first.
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
    // The loop overwrites the corners while it still needs the old positions and texture
    // coordinates, hence the copy. The quad must have some width and height, as both are divided
    // by below.
    const Vertex was[kVerticesPerQuad] = {quad[0], quad[1], quad[2], quad[3]};
    const float fromX = was[0].position.x, toX = was[1].position.x;
    const float fromY = was[0].position.y, toY = was[2].position.y;
    for (std::size_t i = 0; i < kVerticesPerQuad; ++i) {
        // A mirrored quad has its first corner on the right, so the sides are found by position
        // and not by corner number.
        const bool leftmost = was[i].position.x == std::min(fromX, toX);
        const bool lowest = was[i].position.y == std::min(fromY, toY);
        const float x = leftmost ? rect.x : rect.x + rect.width, y = lowest ? rect.y : rect.y + rect.height;
        quad[i].position = {x, y};
        // Interpolates along the old edge: a quad from x = 0 to 100 showing u from 0 to 1, cut to
        // start at 40, gets u = 0.4 there.
        quad[i].uv.x = was[0].uv.x + (x - fromX) / (toX - fromX) * (was[1].uv.x - was[0].uv.x);
        quad[i].uv.y = was[0].uv.y + (y - fromY) / (toY - fromY) * (was[2].uv.y - was[0].uv.y);
    }
}

bool transparent(const Vertex* quad) {
    return quad[0].color.a == 0 && quad[1].color.a == 0 && quad[2].color.a == 0 && quad[3].color.a == 0;
}

std::uint64_t mixKey(std::uint64_t key, std::uint64_t value) {
    // The order of the values matters to the result. Equal keys only propose a match between two
    // marks; sameMark() compares the data itself before it counts.
    key = (key ^ value) * 0xFF51AFD7ED558CCDull;
    return key ^ (key >> 33);
}

// The vertex buffer bound holds whole vertices, one after the other.
void pointAttributesAtVertices() {
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

GLRenderer*& currentRenderer() {
    static GLRenderer* renderer = nullptr;
    return renderer;
}

bool isJpeg(const std::string& path) {
    // Decides the format of a capture: "shot.JPG" is saved as JPEG, while any other ending, or
    // none, is saved as PNG.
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
    // The smaller ratio makes the whole design fit. A 640 x 1136 design in 1080 x 1920 pixels has
    // ratios of 1.6875 and about 1.690, so it takes 1080 x 1917 pixels, with one spare row below
    // and two above. The area is rounded to whole pixels because it is later cast to integers for
    // the viewport and for reading back.
    const float scale = std::min(framebufferSize.x / designSize.x, framebufferSize.y / designSize.y);
    const float width = std::round(designSize.x * scale), height = std::round(designSize.y * scale);
    viewport.area = {std::floor((framebufferSize.x - width) / 2), std::floor((framebufferSize.y - height) / 2), width,
                     height};
    return viewport;
}

GLRenderer* GLRenderer::current() { return currentRenderer(); }

GLRenderer::GLRenderer() {
    // Renderers form a stack: the newest one is current, and its destructor gives the role back to
    // the one before. They are therefore to be destroyed in the reverse order of their creation.
    mPrevious = std::exchange(currentRenderer(), this);
    mDraw = buildProgram(false);
    mMask = buildProgram(true);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    // One index list serves every batch, as each step's vertices are uploaded to the start of the
    // vertex buffer. Quad 0 uses 0, 1, 2 and 2, 1, 3; quad 1 uses 4, 5, 6 and 6, 5, 7. The last of
    // the 16384 quads ends at vertex 65535, the highest that 16 bits can name.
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
    // Quads without a texture are drawn with this single white pixel: multiplying by one leaves
    // their vertex colour alone, so they need no shader of their own.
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
    // Attribute numbers take effect only when the program is linked, so they must be bound before
    // that.
    glBindAttribLocation(program.id, kPosition, "aPosition");
    glBindAttribLocation(program.id, kUv, "aUv");
    glBindAttribLocation(program.id, kColor, "aColor");
    glLinkProgram(program.id);
    // Deleting only marks the shaders; GL keeps them while they are attached to the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    program.scale = glGetUniformLocation(program.id, "uScale");
    program.offset = glGetUniformLocation(program.id, "uOffset");
    program.sampler = glGetUniformLocation(program.id, "uTexture");
    // Only the mask shader has this uniform. The plain program gets -1 here, and applyState() sets
    // a threshold for mask steps alone.
    program.threshold = glGetUniformLocation(program.id, "uThreshold");
    return program;
}

void GLRenderer::useProgram(const Program& program) {
    glUseProgram(program.id);
    // The uniforms are loaded at every switch, since the viewport can differ from frame to frame
    // and present() leaves another scale in the plain program.
    glUniform2f(program.scale, 2 / mViewport.designSize.x, 2 / mViewport.designSize.y);
    glUniform2f(program.offset, -1, -1);
    glUniform1i(program.sampler, 0);
    mProgram = &program;
}

void GLRenderer::beginFrame(const Viewport& viewport, Color4B clear) {
    mViewport = viewport;
    mClear = clear;
    mCovers.clear();
    mStats = {};
    mClips.clear();
    mStencils.clear();
    mWritingMask = false;
    mFrame.clear();
    display().designSize = viewport.designSize;
    display().pixelScale = viewport.pixelsPerUnit();
    GLint caller = 0;
    // redraw() binds the canvas later on, so the framebuffer that present() must copy to is
    // remembered now.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &caller);
    mCallerFramebuffer = caller;
}

void GLRenderer::endFrame() {
    flush();
    for (auto& batch : mBatches) batch.texture = nullptr;  // so that the texture cache can free it
    markFrame();
    // Needs the marks of this frame and the untouched steps of the last one, so it runs after
    // markFrame() and before the swap below.
    const bool kept = findDamage();
    redraw(mDamage.rects());
    // redraw() was given rects(), which joined the overlapping rectangles, so no pixel is counted
    // twice here.
    mStats.pixelsRedrawn = mDamage.area();
    present();
    std::swap(mFrame, mLast);
    // The kept frame is only compared, not drawn again. Its vertices and content numbers are
    // enough for that, so it need not hold on to the textures.
    for (Step& step : mLast.steps) step.texture = nullptr;
    mFrame.clear();
    // Without a canvas nothing survives to build on, and an empty viewport makes the next
    // findDamage() ask for a full redraw.
    mLastViewport = kept ? std::optional(mViewport) : std::nullopt;
    mLastClear = mClear;
    SpriteFrameCache::instance().frameEnded();
    TextureCache::instance().frameEnded();
    if (mCaptures.empty()) return;
    // Moved out first, so that a callback that asks for another capture adds it to a later frame
    // and not to the list being walked.
    auto captures = std::move(mCaptures);
    mCaptures.clear();
    // The caller's framebuffer is bound at this point, either by present() or, without a canvas,
    // by redraw().
    auto pixels = readArea();
    const int width = int(mViewport.area.width), height = int(mViewport.area.height);
    // Visits bytes 3, 7, 11 and so on, the alpha of each pixel, so that saved pictures come out
    // opaque whatever alpha the framebuffer holds.
    for (std::size_t i = kRgbaBytes - 1; i < pixels.size(); i += kRgbaBytes) pixels[i] = kOpaque;
    // The surface borrows the pixel memory, so pixels must outlive it. If it cannot be made, each
    // callback still runs and is told that nothing was saved.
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
    // Served at the end of the next endFrame() call, so a request made while a frame is being
    // drawn captures that same frame.
    mCaptures.push_back({path, std::move(done)});
}

std::vector<std::uint8_t> GLRenderer::readArea() const {
    const int x = int(mViewport.area.x), y = int(mViewport.area.y);
    const int width = int(mViewport.area.width), height = int(mViewport.area.height);
    std::vector<std::uint8_t> bottomUp(std::size_t(width) * height * kRgbaBytes);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL hands rows over from the bottom up and pictures start at the top: of three rows, row 0 is
    // copied to row 2.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const std::size_t rowBytes = std::size_t(width) * kRgbaBytes;
    for (int row = 0; row < height; ++row)
        std::copy_n(bottomUp.data() + row * rowBytes, rowBytes, topDown.data() + (height - 1 - row) * rowBytes);
    return topDown;
}

Rect GLRenderer::visibleArea() const {
    // With clips pushed the top one is enough, because each was intersected with those below it
    // when it was pushed.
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
    // The common bounds rule out most distant boxes cheaply; only if they overlap is each quad's
    // box tested.
    if (!overlap(bounds, box)) return false;
    return std::any_of(boxes.begin(), boxes.end(), [&](const Rect& other) { return overlap(other, box); });
}

void GLRenderer::Batch::add(const Vertex* corners, const Rect& box) {
    if (boxes.empty()) {
        bounds = box;
    } else {
        // The right and top edges are worked out before x and y change, since they depend on the
        // old origin.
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
        // Noted before the quad is added, when the batch's size is exactly the index that the quad
        // is about to get. hideCovered() relies on it to tell which quads of the batch come before
        // the cover.
        if (const auto cover = coverOf(texture, blend, corners, box))
            mCovers.push_back({index, mBatches[index].boxes.size(), *cover});
        mBatches[index].add(corners, box);
    };
    const std::size_t oldest = mPendingCount > kLookBack ? mPendingCount - kLookBack : 0;
    // Goes from the newest batch backwards: with 20 waiting, it tries 19 down to 4.
    for (std::size_t index = mPendingCount; index-- > oldest;) {
        Batch& batch = mBatches[index];
        // The clip must match too, because a whole batch is recorded with one scissor rectangle.
        if (batch.texture.get() == texture && batch.blend == blend && sameRect(batch.clip, clip) &&
            batch.boxes.size() < kMaxBatchQuads) {
            joined(index);
            return;
        }
        // Joining a batch further back would draw this quad beneath the one it overlaps here, so
        // the search must stop. The test comes after the match above, since a quad added to the
        // end of the same batch is still drawn on top.
        if (batch.overlaps(box)) break;
    }
    // Only the first mPendingCount batches are in use. Those beyond are left from earlier flushes
    // and are filled again, which saves allocating their vectors anew.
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
    // Any other blending lets the pixels beneath show through, and under a stencil mask the quad
    // may not reach every pixel of its box.
    if (blend != BlendMode::Normal || mWritingMask || !mStencils.empty()) return std::nullopt;
    if (texture != mWhite.get() && !texture->opaque()) return std::nullopt;
    for (std::size_t i = 0; i < kVerticesPerQuad; ++i)
        if (corners[i].color.a != kOpaque) return std::nullopt;
    if (!upright(corners)) return std::nullopt;
    // The scissor is rounded to whole pixels, so the clip is taken from there and turned back into
    // design units. At 1.5 pixels per unit with no bars, a clip starting at x = 1 starts at pixel
    // 2, which is x = 1.33; a cover reckoned from 1 would promise pixels that are not painted.
    const Rect scissor = scissorOf(visibleArea());
    const float scale = mViewport.pixelsPerUnit();
    const Rect clip{(scissor.x - mViewport.area.x) / scale, (scissor.y - mViewport.area.y) / scale,
                    scissor.width / scale, scissor.height / scale};
    const Rect cover = intersect(box, clip);
    // For a design of 640 x 1136 this comes to 22720 square units.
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
            // Batches ahead of the cover's are hidden under it whole, but in its own batch only
            // the quads added before it are. Going further would let the cover hide itself.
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
    // Already hidden by another cover; going on would count it in hidden twice.
    if (box.width <= 0 || box.height <= 0) return;
    // Only the part inside the clip is ever seen, so a cover that hides that part hides the quad.
    const Rect shown = intersect(box, batch.clip);
    if (!overlap(shown, cover)) return;
    Vertex* corners = batch.vertices.data() + quad * kVerticesPerQuad;
    if (contains(cover, shown)) {
        // The quad is collapsed and not erased, because the remaining covers refer to quads by
        // their index in the batch.
        for (std::size_t i = 1; i < kVerticesPerQuad; ++i) corners[i].position = corners[0].position;
        box = {};
        ++batch.hidden;
        ++mStats.quadsSkipped;
        return;
    }
    if (!upright(corners)) return;
    float left = shown.x, bottom = shown.y, right = shown.x + shown.width, top = shown.y + shown.height;
    const float coverRight = cover.x + cover.width, coverTop = cover.y + cover.height;
    // A cover across the full width can shorten the quad from below or above: one shown from (0,
    // 0) to (100, 100) under a cover with x from -10 to 110 and y from 60 to 120 keeps y from 0 to
    // 60. The other branch does the same sideways. A cover over one corner would leave an L shape,
    // so the quad then stays whole.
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
        // A batch whose quads are all hidden leaves no step and so costs no draw call.
        if (batch.hidden < batch.boxes.size()) record(batch);
        batch.vertices.clear();
        batch.boxes.clear();
        batch.hidden = 0;
    }
    mPendingCount = 0;
}

void GLRenderer::Frame::clear() {
    steps.clear();
    vertices.clear();
    boxes.clear();
    marks.clear();
}

GLRenderer::DrawState GLRenderer::currentState(BlendMode blend) const {
    DrawState state;
    state.blend = blend;
    if (mWritingMask) {
        state.mask = true;
        state.threshold = mStencils.back().threshold;
        // The first mask on the stack owns bit 0, the second bit 1. While it is being drawn a mask
        // tests no other bits; the nesting takes effect when content tests all of them together.
        state.maskBit = 1u << (mStencils.size() - 1);
        return state;
    }
    // With a normal mask and an inverted one inside it, used is binary 11 and expected is 01:
    // content shows where the first bit is set and the second is clear.
    for (std::size_t level = 0; level < std::min(mStencils.size(), kStencilBits); ++level) {
        const std::uint32_t bit = 1u << level;
        state.used |= bit;
        if (!mStencils[level].inverted) state.expected |= bit;
    }
    return state;
}

// The framebuffer pixels a rectangle in design units may touch, a pixel to spare all round.
PixelBox GLRenderer::pixelsOf(const Rect& design) const {
    // Rounded outwards on purpose: at 2 pixels per unit with no bars, x from 10 to 20 becomes 19
    // to 41. A box too large only redraws a little more, while one too small would leave old
    // pixels on the canvas.
    const float scale = mViewport.pixelsPerUnit();
    return {int(std::floor(mViewport.area.x + design.x * scale)) - 1,
            int(std::floor(mViewport.area.y + design.y * scale)) - 1,
            int(std::ceil(mViewport.area.x + (design.x + design.width) * scale)) + 1,
            int(std::ceil(mViewport.area.y + (design.y + design.height) * scale)) + 1};
}

void GLRenderer::record(const Batch& batch) {
    // A mask nested deeper than the stencil has bits writes nothing.
    if (mWritingMask && mStencils.size() > kStencilBits) return;
    Step step;
    step.texture = batch.texture;
    step.state = currentState(batch.blend);
    const Rect scissor = scissorOf(batch.clip);
    step.clip = {int(scissor.x), int(scissor.y), int(scissor.x + scissor.width), int(scissor.y + scissor.height)};
    // Quads are numbered across the whole frame: box n belongs to the four vertices from 4 * n on.
    // The two lists must therefore grow together, as they do below.
    step.firstQuad = mFrame.boxes.size();
    for (std::size_t quad = 0; quad < batch.boxes.size(); ++quad) {
        const Rect& box = batch.boxes[quad];
        if (box.width <= 0 || box.height <= 0) continue;
        const PixelBox pixels = pixelsOf(box).intersection(step.clip);
        if (pixels.empty()) continue;
        const Vertex* corners = batch.vertices.data() + quad * kVerticesPerQuad;
        mFrame.vertices.insert(mFrame.vertices.end(), corners, corners + kVerticesPerQuad);
        mFrame.boxes.push_back(pixels);
        step.bounds = step.bounds.unionWith(pixels);
    }
    step.quadCount = mFrame.boxes.size() - step.firstQuad;
    // Nothing was appended to the frame in this case, so dropping the step leaves no gap in the
    // numbering.
    if (step.quadCount == 0) return;
    mFrame.steps.push_back(std::move(step));
    ++mStats.drawCalls;
    mStats.quadsDrawn += mFrame.steps.back().quadCount;
}

// Each quad and clear of the frame, keyed by all that decides its pixels.
void GLRenderer::markFrame() {
    for (std::uint32_t index = 0; index < mFrame.steps.size(); ++index) {
        Step& step = mFrame.steps[index];
        std::uint64_t key = kKeySeed;
        key = mixKey(key, step.clearsStencil);
        key = mixKey(key, std::uint64_t(step.state.blend) | std::uint64_t(step.state.mask) << 8);
        key = mixKey(key, std::bit_cast<std::uint32_t>(step.state.threshold));
        // Puts the three stencil values side by side, eight bits each, so that they do not run
        // into one another.
        key = mixKey(
            key, step.state.maskBit | std::uint64_t(step.state.expected) << 8 | std::uint64_t(step.state.used) << 16);
        key = mixKey(key, std::uint64_t(std::uint32_t(step.clip.left)) << 32 | std::uint32_t(step.clip.bottom));
        key = mixKey(key, std::uint64_t(std::uint32_t(step.clip.right)) << 32 | std::uint32_t(step.clip.top));
        if (step.clearsStencil) {
            // A clear has no quad; the zero is a filler that is not read for such steps.
            mFrame.marks.push_back({key, index, 0});
            continue;
        }
        // Stored in the step because endFrame() lets go of the texture, and the next frame still
        // has to compare against it.
        step.content = step.texture->content();
        key = mixKey(key, step.content);
        for (std::size_t quad = step.firstQuad; quad < step.firstQuad + step.quadCount; ++quad) {
            // Each quad starts from the key of its step, so the shared state is mixed in only once
            // for each step.
            std::uint64_t quadKey = key;
            const Vertex* corners = mFrame.vertices.data() + quad * kVerticesPerQuad;
            for (std::size_t corner = 0; corner < kVerticesPerQuad; ++corner) {
                const Vertex& vertex = corners[corner];
                quadKey = mixKey(quadKey, std::uint64_t(std::bit_cast<std::uint32_t>(vertex.position.x)) << 32 |
                                              std::bit_cast<std::uint32_t>(vertex.position.y));
                quadKey = mixKey(quadKey, std::uint64_t(std::bit_cast<std::uint32_t>(vertex.uv.x)) << 32 |
                                              std::bit_cast<std::uint32_t>(vertex.uv.y));
                quadKey = mixKey(quadKey, std::bit_cast<std::uint32_t>(vertex.color));
            }
            mFrame.marks.push_back({quadKey, index, std::uint32_t(quad)});
        }
    }
}

bool GLRenderer::sameMark(const Mark& mark, const Mark& last) const {
    const Step& step = mFrame.steps[mark.step];
    const Step& lastStep = mLast.steps[last.step];
    if (step.clearsStencil != lastStep.clearsStencil || !(step.state == lastStep.state) ||
        !(step.clip == lastStep.clip))
        return false;
    if (step.clearsStencil) return true;
    if (step.content != lastStep.content) return false;
    // Compares the vertices byte for byte, so even the smallest change of position, texture
    // coordinate or colour counts as a difference.
    return std::memcmp(mFrame.vertices.data() + std::size_t(mark.quad) * kVerticesPerQuad,
                       mLast.vertices.data() + std::size_t(last.quad) * kVerticesPerQuad,
                       kVerticesPerQuad * sizeof(Vertex)) == 0;
}

// The pixels to draw again: every one, or where what this frame draws differs from what the canvas holds. A mark
// of this frame stays when the last frame has the same one later in its order than the one that stayed before;
// marks that do not stay, of either frame, mark their boxes. A pixel outside them then has the same quads over it,
// in the same order, in both frames. Answers whether the canvas will hold this frame whole.
bool GLRenderer::findDamage() {
    mDamage.clear();
    const glm::ivec2 size = mViewport.framebufferSize;
    const PixelBox whole{0, 0, size.x, size.y};
    if (!mCanvas || mCanvas->size() != size) {
        mCanvas.reset();
        // A new canvas holds nothing of the last frame, so the view is forgotten as well, which
        // leads to a full redraw below.
        mLastViewport.reset();
        // A size for which no complete canvas could be made is remembered, so that the attempt is
        // not repeated every frame; another size is tried afresh.
        if (mCanvasRefused != size) {
            mCanvas = std::make_unique<RenderTarget>(size);
            if (!mCanvas->complete()) {
                mCanvas.reset();
                mCanvasRefused = size;
            }
        }
    }
    const bool sameView = mLastViewport && mLastViewport->framebufferSize == size &&
                          sameRect(mLastViewport->area, mViewport.area) &&
                          mLastViewport->designSize == mViewport.designSize && mLastClear == mClear;
    if (!mCanvas || mRedrawEverything || !sameView) {
        mDamage.add(whole);
        return mCanvas != nullptr;
    }
    mLastOrder.clear();
    for (std::uint32_t index = 0; index < mLast.marks.size(); ++index)
        mLastOrder.emplace_back(mLast.marks[index].key, index);
    // Sorted by key and then by position, so that one binary search finds the first mark with a
    // given key after the last one kept.
    std::sort(mLastOrder.begin(), mLastOrder.end());
    mLastKept.assign(mLast.marks.size(), 0);
    const auto boxOf = [](const Frame& frame, const Mark& mark) {
        const Step& step = frame.steps[mark.step];
        return step.clearsStencil ? step.clip : frame.boxes[mark.quad];
    };
    // If the last frame drew A, B, C and this one draws B, A, C, then B matches position 1. A is
    // found only at 0, before it, so its box is damaged; C matches position 2. The loop after this
    // one then adds the old A, which was not kept. Matching A too would miss that A and B changed
    // places.
    std::int64_t lastKept = -1;
    for (const Mark& mark : mFrame.marks) {
        bool kept = false;
        auto candidate =
            std::lower_bound(mLastOrder.begin(), mLastOrder.end(), std::pair{mark.key, std::uint32_t(lastKept + 1)});
        for (; candidate != mLastOrder.end() && candidate->first == mark.key; ++candidate) {
            if (!sameMark(mark, mLast.marks[candidate->second])) continue;
            mLastKept[candidate->second] = 1;
            lastKept = candidate->second;
            kept = true;
            break;
        }
        if (!kept) mDamage.add(boxOf(mFrame, mark));
    }
    for (std::uint32_t index = 0; index < mLast.marks.size(); ++index)
        if (!mLastKept[index]) mDamage.add(boxOf(mLast, mLast.marks[index]));
    // Measured against the design area without the bars. The damage may still count overlapping
    // rectangles twice here, since they are joined only when rects() is called.
    const PixelBox area = pixelsOf(Rect{0, 0, mViewport.designSize.x, mViewport.designSize.y});
    if (double(mDamage.area()) > kMostRedrawnShare * double(area.area())) {
        mDamage.clear();
        mDamage.add(whole);
    }
    return true;
}

void GLRenderer::applyState(const DrawState& state, std::optional<DrawState>& applied) {
    // Skips the GL calls when consecutive steps share a state. An empty applied means that the
    // state of GL is not known and must be set in full.
    if (applied && *applied == state) return;
    const Program& program = state.mask ? mMask : mDraw;
    if (mProgram != &program) useProgram(program);
    if (state.mask) glUniform1f(program.threshold, state.threshold);
    // The source factor is one because the shaders put out colour already multiplied by alpha.
    glBlendFunc(GL_ONE, state.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (state.mask) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glEnable(GL_STENCIL_TEST);
        // Lets the mask write its own bit alone, so the bits of the masks around it survive.
        // Pixels that the shader discards do not get this far and keep the bit clear.
        glStencilMask(state.maskBit);
        glStencilFunc(GL_ALWAYS, GLint(state.maskBit), state.maskBit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0);
        if (state.used) {
            glEnable(GL_STENCIL_TEST);
            // Passes where the stencil value, reduced to the used bits, equals expected: with used
            // 11 and expected 01 in binary, a pixel holding 01 is drawn and one holding 11 is not.
            glStencilFunc(GL_EQUAL, GLint(state.expected), state.used);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
    }
    applied = state;
}

// Draws the frame's steps again inside the given areas of the canvas, cleared first; without a canvas, into the
// caller's framebuffer, whole.
void GLRenderer::redraw(const std::vector<PixelBox>& areas) {
    // Nothing changed, so the canvas already shows this frame and present() has only to copy it.
    if (areas.empty()) return;
    if (mCanvas)
        mCanvas->bind();
    else
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(mCallerFramebuffer));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    // glClear() obeys the colour mask, the stencil mask and the scissor, so both masks are opened
    // before the clearing below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(mClear.r / 255.0f, mClear.g / 255.0f, mClear.b / 255.0f, mClear.a / 255.0f);
    glClearStencil(0);
    for (const PixelBox& area : areas) {
        glScissor(area.left, area.bottom, area.right - area.left, area.top - area.bottom);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    // Nothing is drawn outside the design area: the bars stay as cleared.
    glViewport(GLint(mViewport.area.x), GLint(mViewport.area.y), GLsizei(mViewport.area.width),
               GLsizei(mViewport.area.height));
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glActiveTexture(GL_TEXTURE0);
    // Makes the first applyState() load the program and its uniforms again, as the viewport may be
    // new.
    mProgram = nullptr;
    std::optional<DrawState> applied;
    std::vector<PixelBox>& scissors = mScissors;
    for (const Step& step : mFrame.steps) {
        scissors.clear();
        // Each step is drawn once for every area it touches. The areas must not overlap, or a
        // translucent quad would be blended twice where they do; rects() sees to that.
        for (const PixelBox& area : areas)
            if (area.overlaps(step.bounds)) scissors.push_back(area.intersection(step.bounds));
        if (scissors.empty()) continue;
        if (step.clearsStencil) {
            // The clear is limited to the popped mask's bit, which leaves the outer masks in
            // force.
            glStencilMask(step.state.maskBit);
            for (const PixelBox& box : scissors) {
                glScissor(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
                glClear(GL_STENCIL_BUFFER_BIT);
            }
            // The stencil write mask was changed without applyState(), so the next step must set
            // its state even if it equals the one before.
            applied.reset();
            continue;
        }
        applyState(step.state, applied);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLTexture*>(step.texture.get())->name());
        // Uploads just this step's vertices, which puts its first quad at index 0 as the shared
        // index list expects.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(step.quadCount * kVerticesPerQuad * sizeof(Vertex)),
                     mFrame.vertices.data() + step.firstQuad * kVerticesPerQuad, GL_STREAM_DRAW);
        pointAttributesAtVertices();
        for (const PixelBox& box : scissors) {
            glScissor(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
            glDrawElements(GL_TRIANGLES, GLsizei(step.quadCount * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
        }
    }
}

// Copies the canvas, bars and all, to the caller's framebuffer.
void GLRenderer::present() {
    // Without a canvas redraw() has drawn straight into the caller's framebuffer.
    if (!mCanvas) return;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(mCallerFramebuffer));
    const glm::vec2 size(mViewport.framebufferSize);
    glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // The canvas replaces what is there; blending would mix it with the old contents wherever its
    // alpha is below one.
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glUseProgram(mDraw.id);
    // The corners below are in framebuffer pixels and not in design units, so the scale differs
    // from the one useProgram() loads. Clearing mProgram afterwards makes sure that this one is
    // not taken for it.
    glUniform2f(mDraw.scale, 2 / size.x, 2 / size.y);
    glUniform2f(mDraw.offset, -1, -1);
    glUniform1i(mDraw.sampler, 0);
    mProgram = nullptr;
    glBindTexture(GL_TEXTURE_2D, mCanvas->colorTexture());
    // The canvas's rows go up as the framebuffer's do.
    const Color4B white{kOpaque, kOpaque, kOpaque, kOpaque};
    const Vertex corners[kVerticesPerQuad] = {{{0, 0}, {0, 0}, white},
                                              {{size.x, 0}, {1, 0}, white},
                                              {{0, size.y}, {0, 1}, white},
                                              {{size.x, size.y}, {1, 1}, white}};
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    pointAttributesAtVertices();
    glDrawElements(GL_TRIANGLES, GLsizei(kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
}

void GLRenderer::pushClipRect(const Rect& rect) {
    // Stored already cut to the clip around it, so an inner clip cannot show more than the outer
    // one does.
    mClips.push_back(mClips.empty() ? rect : intersect(mClips.back(), rect));
}

void GLRenderer::popClipRect() {
    if (!mClips.empty()) mClips.pop_back();
}

Rect GLRenderer::scissorOf(const Rect& visible) const {
    const float scale = mViewport.pixelsPerUnit();
    // The edges are rounded and not the sizes, so clips that share an edge meet without gap or
    // overlap: at 1.5 pixels per unit with no bars, x from 0 to 1 gives pixels 0 to 2, and 1 to 2
    // gives 2 to 3.
    const float left = std::round(mViewport.area.x + visible.x * scale);
    const float bottom = std::round(mViewport.area.y + visible.y * scale);
    const float right = std::round(mViewport.area.x + (visible.x + visible.width) * scale);
    const float top = std::round(mViewport.area.y + (visible.y + visible.height) * scale);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// Each mask owns one bit of the stencil, so masks nest up to its depth, inverted or not: content shows where every
// mask's bit is set, or clear for an inverted one. Popping clears the bit inside the clip the mask was drawn in.
void GLRenderer::beginStencilMask(float alphaThreshold) {
    // Quads waiting from before must be recorded with the old stencil state, since record() reads
    // the state at the time of the flush.
    flush();
    mStencils.push_back({alphaThreshold, false});
    mWritingMask = true;
    // The mask is still not shown, but it clips nothing.
    if (mStencils.size() > kStencilBits)
        std::fprintf(stderr, "stencil masks nest deeper than %zu; the innermost ones clip nothing\n", kStencilBits);
}

void GLRenderer::endStencilMask(bool inverted) {
    if (mStencils.empty()) return;
    // Flushed while mWritingMask is still set, so that the waiting quads are recorded as the mask
    // and not as content.
    flush();
    mStencils.back().inverted = inverted;
    mWritingMask = false;
}

void GLRenderer::popStencil() {
    if (mStencils.empty()) return;
    // The content still waiting is to be tested against this mask, so it is recorded before the
    // mask goes.
    flush();
    // A mask beyond the eighth owns no bit and so has nothing to clear.
    if (mStencils.size() <= kStencilBits) {
        Step clear;
        clear.clearsStencil = true;
        clear.state.maskBit = 1u << (mStencils.size() - 1);
        // Uses the clip in force now, so clips pushed after the mask began must have been popped
        // by this time.
        const Rect scissor = scissorOf(visibleArea());
        clear.clip = {int(scissor.x), int(scissor.y), int(scissor.x + scissor.width), int(scissor.y + scissor.height)};
        clear.bounds = clear.clip;
        if (!clear.clip.empty()) mFrame.steps.push_back(std::move(clear));
    }
    // Comes after the clear, whose bit is derived from the number of masks on the stack.
    mStencils.pop_back();
    mWritingMask = false;
}

}  // namespace engine
