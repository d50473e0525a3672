/*
 * Gives rendering tests a hidden GL context, a small framebuffer and a renderer, plus helpers that
 * make pictures and compare colours. A test draws between begin() and end(); end() copies the
 * pixels out, and pixel() then reads that copy. The context is shared by the suites of a process,
 * while the target, renderer and scratch folder are made anew for each test.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/support/SceneTesting.h"

namespace engine::testing {

// Draws into an off-screen framebuffer whose pixels equal design units, and reads colours back.
class RenderFixture : public ::testing::Test {
public:
    static constexpr int kSize = 64;

protected:
    static void SetUpTestSuite() {
        // A suite that ran earlier in the same process may have made the context already; it is
        // then reused.
        if (!context()) {
            std::string error;
            context() = GLContext::createHidden(&error);
            ASSERT_TRUE(context()) << error;
        }
    }

    void SetUp() override {
        // The context must be current before the target and renderer below create their GL
        // objects.
        context()->makeCurrent();
        mTarget = std::make_unique<RenderTarget>(glm::ivec2(kSize, kSize));
        ASSERT_TRUE(mTarget->complete());
        mRenderer = std::make_unique<GLRenderer>();
        mFolder = engine::testing::testFolder("render");
        std::filesystem::create_directories(mFolder);
    }

    void TearDown() override {
        // Both go while the shared context still exists, the renderer before the target it drew
        // into.
        mRenderer.reset();
        mTarget.reset();
        std::filesystem::remove_all(mFolder);
    }

    void begin(glm::ivec2 designSize = {kSize, kSize}) {
        mTarget->bind();
        mRenderer->beginFrame(Viewport::letterbox({kSize, kSize}, designSize));
    }
    void end() {
        mRenderer->endFrame();
        // Replaces the pixels of the frame before. Until the first end() the buffer is empty, so
        // pixel() must not be called earlier.
        mPixels = mRenderer->readArea();
    }

    // Colour at a framebuffer pixel, counted from the bottom-left of the design area.
    Color4B pixel(int x, int y) const {
        const int width = int(mRenderer->viewport().area.width), height = int(mRenderer->viewport().area.height);
        // Rows are stored top first while y counts upwards, hence the flip. In a 64 x 64 area
        // pixel(8, 8) is in row 55, at byte (55 * 64 + 8) * 4 = 14112.
        const std::size_t at = (std::size_t(height - 1 - y) * width + x) * 4;
        return {mPixels[at], mPixels[at + 1], mPixels[at + 2], mPixels[at + 3]};
    }

    // Returned by reference so that SetUpTestSuite can fill it in.
    static std::unique_ptr<GLContext>& context() {
        static std::unique_ptr<GLContext> shared;
        return shared;
    }

    std::unique_ptr<RenderTarget> mTarget;
    std::unique_ptr<GLRenderer> mRenderer;
    std::vector<std::uint8_t> mPixels;
    std::filesystem::path mFolder;
};

// A quad over a rectangle with one colour, texture spanning it whole.
inline std::array<Vertex, 4> quad(Rect rect, Color4B color = {}) {
    // The order is bottom-left, bottom-right, top-left, top-right. The v coordinate is 1 at the
    // bottom, so the first row of a picture appears at the top.
    return {Vertex{{rect.x, rect.y}, {0, 1}, color}, Vertex{{rect.x + rect.width, rect.y}, {1, 1}, color},
            Vertex{{rect.x, rect.y + rect.height}, {0, 0}, color},
            Vertex{{rect.x + rect.width, rect.y + rect.height}, {1, 0}, color}};
}

// Writes a PNG whose straight colour at (x, y), y down, is paint(x, y).
inline void writePng(const std::filesystem::path& path, int width, int height,
                     const std::function<Color4B(int, int)>& paint) {
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B color = paint(x, y);
            // Steps by pitch, not width * 4, because SDL may pad the rows.
            auto* pixel = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            pixel[0] = color.r, pixel[1] = color.g, pixel[2] = color.b, pixel[3] = color.a;
        }
    }
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
}

inline void writePng(const std::filesystem::path& path, int width, int height, Color4B color) {
    writePng(path, width, height, [color](int, int) { return color; });
}

// The casts make the byte channels print as numbers, not characters.
inline void PrintTo(const Color4B& color, std::ostream* out) {
    *out << "(" << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", " << int(color.a) << ")";
}

// Channels within a tolerance, for blending results that drivers may round either way.
MATCHER_P2(NearColor, expected, tolerance, "") {
    // Alpha is not compared. With a tolerance of 2, 126 matches 128 and 125 does not.
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    return close(arg.r, expected.r) && close(arg.g, expected.g) && close(arg.b, expected.b);
}

}  // namespace engine::testing
