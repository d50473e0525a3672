#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DamageRegion.h"
#include "engine/render/Display.h"
#include "engine/render/GLTexture.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace engine {

// The part of a framebuffer the design area is drawn into, letter-boxed to keep its aspect ratio.
struct Viewport {
    glm::ivec2 framebufferSize{0, 0};
    Rect area;  // in framebuffer pixels, y up
    glm::vec2 designSize{0, 0};

    static Viewport letterbox(glm::ivec2 framebufferSize, glm::vec2 designSize);
    float pixelsPerUnit() const { return designSize.x > 0 ? area.width / designSize.x : 1; }
};

// The OpenGL ES 2 renderer. Needs a current context. Between beginFrame and endFrame, nodes call the
// Renderer methods; quads that share texture, blend mode, clip and stencil state go out in one draw call.
// A quad may join an earlier batch of its texture when it overlaps nothing drawn since, so that a label on each
// of a row of panels costs two draw calls and not two a panel, and every pixel comes out as in drawing order.
// A rectangle clip does not end the batches waiting: each keeps its own. What a large quad of wholly opaque colour
// or picture covers of the rectangles queued before it is not drawn, so that a backdrop mostly hidden behind
// others costs only the part that shows.
// A frame is drawn at its end into a canvas of the renderer's own that keeps it, and the canvas is then copied to
// the caller's framebuffer. Only the pixels where the frame differs from the one before are drawn again: a quad
// that is not in the last frame, or is no longer in this one, or has changed its place in the drawing order among
// those that stay, marks its box; so does a texture whose pixels changed. Where the driver gives no framebuffer
// to draw into, every frame is drawn whole into the caller's.
// Texture and vertex colours are combined with premultiplied alpha.
class GLRenderer : public Renderer {
public:
    // Of the frame as batched; the draw calls over pixels that did not change are not sent.
    struct Stats {
        std::size_t drawCalls = 0;
        std::size_t quadsDrawn = 0;
        std::size_t quadsSkipped = 0;
        long long pixelsRedrawn = 0;  // of the canvas, as the changes since the last frame asked
    };
    using CaptureDone = std::function<void(bool saved, const std::string& path)>;

    GLRenderer();
    ~GLRenderer() override;
    // The renderer made last that still lives: the one the screen capture of the game goes through.
    static GLRenderer* current();
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // Binds the framebuffer currently bound by the caller, clears it to black (letter-box bars included).
    void beginFrame(const Viewport& viewport, Color4B clear = {0, 0, 0, 255});
    // Draws what changed, copies the frame to the framebuffer bound at beginFrame and takes any requested screen
    // capture.
    void endFrame();
    // Ends the batches waiting, so that no later quad joins them.
    void flush();
    // Every frame drawn whole, as where nothing is kept between frames: for measuring a frame's full cost.
    void setRedrawEverything(bool everything) { mRedrawEverything = everything; }

    void drawQuads(Texture* texture, const Vertex* vertices, std::size_t quadCount,
                   BlendMode blend = BlendMode::Normal) override;
    void pushClipRect(const Rect& rect) override;
    void popClipRect() override;
    void beginStencilMask(float alphaThreshold) override;
    void endStencilMask(bool inverted) override;
    void popStencil() override;

    // Saves the next frame to end (PNG, or JPEG for .jpg/.jpeg) and then calls done on this thread as that
    // frame ends, never inside this call. Asked during the frame's updates, it shows what they changed.
    void captureNextFrame(const std::string& path, CaptureDone done);
    bool hasPendingCapture() const { return !mCaptures.empty(); }

    // RGBA of the design area as drawn, top row first, at framebuffer resolution.
    std::vector<std::uint8_t> readArea() const;

    const Stats& stats() const { return mStats; }
    const Viewport& viewport() const { return mViewport; }

private:
    struct Program {
        unsigned id = 0;
        int scale = -1, offset = -1, sampler = -1, threshold = -1;
    };
    struct StencilLayer {
        float threshold;
        bool inverted = false;
    };
    struct Capture {
        std::string path;
        CaptureDone done;
    };
    // Quads waiting to be drawn with one texture and blend mode, with the screen box of each and of all.
    struct Batch {
        Ref<Texture> texture;
        BlendMode blend = BlendMode::Normal;
        Rect clip;
        std::vector<Vertex> vertices;
        std::vector<Rect> boxes;
        Rect bounds;
        std::size_t hidden = 0;  // quads wholly covered by later ones, left with no area
        bool overlaps(const Rect& box) const;
        void add(const Vertex* corners, const Rect& box);
    };
    // A screen rectangle that a quad waiting in a batch paints over wholly.
    struct Cover {
        std::size_t batch, quad;
        Rect box;
    };
    // How a recorded draw goes out: into colour, or into one bit of the stencil, and against which stencil bits it
    // is tested.
    struct DrawState {
        BlendMode blend = BlendMode::Normal;
        bool mask = false;
        float threshold = 0;                   // of a mask
        std::uint32_t maskBit = 0;             // that a mask writes, or a stencil clear clears
        std::uint32_t expected = 0, used = 0;  // content shows where the used bits are the expected ones
        friend bool operator==(const DrawState&, const DrawState&) = default;
    };
    // One step of a frame as recorded: a batch of quads, or the clearing of a stencil bit inside the clip.
    struct Step {
        bool clearsStencil = false;
        Ref<Texture> texture;       // held until the frame is drawn
        std::uint64_t content = 0;  // of the texture, as the frame was drawn
        DrawState state;
        PixelBox clip;    // the scissor
        PixelBox bounds;  // of the pixels it may touch, inside the clip
        std::size_t firstQuad = 0, quadCount = 0;
    };
    // A quad of a step, or a stencil clear, with the pixels it may touch.
    struct Mark {
        std::uint64_t key;
        std::uint32_t step, quad;
    };
    struct Frame {
        std::vector<Step> steps;
        std::vector<Vertex> vertices;  // four a quad
        std::vector<PixelBox> boxes;   // one a quad
        std::vector<Mark> marks;
        void clear();
    };

    Program buildProgram(bool alphaTest);
    void useProgram(const Program& program);
    // The framebuffer pixels that a clip in design units lets through.
    Rect scissorOf(const Rect& visible) const;
    Rect visibleArea() const;
    void record(const Batch& batch);
    DrawState currentState(BlendMode blend) const;
    PixelBox pixelsOf(const Rect& design) const;
    void markFrame();
    bool sameMark(const Mark& mark, const Mark& last) const;
    bool findDamage();
    void redraw(const std::vector<PixelBox>& areas);
    void applyState(const DrawState& state, std::optional<DrawState>& applied);
    void present();
    void queue(Texture* texture, BlendMode blend, const Vertex* corners, const Rect& box);
    std::optional<Rect> coverOf(Texture* texture, BlendMode blend, const Vertex* corners, const Rect& box) const;
    void hideCovered();
    void hideUnder(Batch& batch, std::size_t quad, const Rect& cover);

    Program mDraw, mMask;
    const Program* mProgram = nullptr;
    unsigned mVertexBuffer = 0, mIndexBuffer = 0;
    Ref<GLTexture> mWhite;

    Viewport mViewport;
    // Drawn in this order at the next flush; the vectors of batches past mPendingCount are kept for reuse.
    std::vector<Batch> mBatches;
    std::size_t mPendingCount = 0;
    std::vector<Cover> mCovers;  // of the waiting batches
    std::vector<Rect> mClips;    // each already intersected with its parent
    std::vector<StencilLayer> mStencils;
    bool mWritingMask = false;
    std::vector<Capture> mCaptures;
    Stats mStats;

    Color4B mClear;
    Frame mFrame, mLast;
    std::optional<Viewport> mLastViewport;  // none: the canvas holds no frame to build on
    Color4B mLastClear;
    DamageRegion mDamage;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> mLastOrder;  // keys of the last frame's marks, sorted
    std::vector<char> mLastKept;
    std::vector<PixelBox> mScissors;  // of the step being drawn again, kept for its storage
    std::unique_ptr<RenderTarget> mCanvas;
    glm::ivec2 mCanvasRefused{0, 0};  // a size the driver gave no complete framebuffer for
    int mCallerFramebuffer = 0;
    bool mRedrawEverything = false;
    GLRenderer* mPrevious = nullptr;
};

}  // namespace engine
