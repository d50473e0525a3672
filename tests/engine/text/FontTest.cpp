/*
 * Checks outline fonts and bitmap fonts through the glyphs they hand out: the advance and box in
 * design units, the place on a texture page, and what is reported when a character is lacking.
 * Fonts come from static find functions that share them between callers, and Diagnostics collects
 * missing characters for the whole process. The fixture therefore empties the caches after each
 * test, and tests that count reports clear Diagnostics before and after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphPages.h"

namespace engine::testing {
namespace {

// The tests need this font to have あ and 字 but neither ♥ nor U+E000; the display font has ♥ but
// not U+E000.
constexpr const char* kTextFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
constexpr const char* kDisplayFont = "/usr/share/fonts/truetype/rocknroll/RocknRollOne-Regular.ttf";

// The uv corners are fractions of a page, so their difference times the page size gives the width
// in pixels.
float pixelWidth(const GlyphImage& image) { return (image.uv.z - image.uv.x) * GlyphPages::kPageSize; }

class FontTest : public RenderFixture {
protected:
    // The shared fonts and textures would outlive the test, so they are dropped before the base
    // fixture is torn down.
    void TearDown() override {
        Font::purge();
        BitmapFont::purge();
        TextureCache::instance().removeAll();
        RenderFixture::TearDown();
    }
};

TEST_F(FontTest, RasterisesAtThePixelScaleButMeasuresInDesignUnits) {
    Font* normal = Font::find(kTextFont, 24, 0, 1);
    Font* dense = Font::find(kTextFont, 24, 0, 2);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(dense, nullptr);
    const Glyph& a = normal->glyph(U'あ');
    const Glyph& b = dense->glyph(U'あ');
    ASSERT_NE(a.fill.texture, nullptr);
    // あ is a full-width character, so it advances by about the font size. At scale 2 it is drawn
    // with twice the pixels, but advance and box are still given in units of size 24.
    EXPECT_NEAR(a.advance, 24, 1);
    EXPECT_NEAR(b.advance, a.advance, 0.5);
    EXPECT_NEAR(b.fill.box.width, a.fill.box.width, 1);
    EXPECT_NEAR(pixelWidth(b.fill), 2 * pixelWidth(a.fill), 2) << "twice the pixels: sharp on a dense screen";
    EXPECT_EQ(normal, Font::find(kTextFont, 24, 0, 1)) << "shared";
}

TEST_F(FontTest, RasterScaleRoundsUpToAQuarter) {
    // 0.6 is 2.4 quarters, which rounds up to 3 and gives 0.75; 1.3 is 5.2 quarters, which gives 6
    // and so 1.5.
    const std::pair<float, float> cases[] = {{1, 1}, {2, 2}, {0.6f, 0.75f}, {0.81f, 1}, {1.3f, 1.5f}, {0.1f, 0.25f}};
    for (auto [display, raster] : cases) EXPECT_EQ(Font::rasterScale(display), raster) << display;
    // Both 0.6 and 0.7 round up to 0.75, so they must share one font.
    EXPECT_EQ(Font::find(kTextFont, 24, 0, 0.6f), Font::find(kTextFont, 24, 0, 0.7f));
}

TEST_F(FontTest, OutlineSurroundsTheFill) {
    Font* font = Font::find(kTextFont, 24, 2, 1);
    const Glyph& glyph = font->glyph(U'字');
    ASSERT_NE(glyph.outline.texture, nullptr);
    // An outline of 2 adds 2 on each side: the box starts 2 further left and is 4 wider. The
    // tolerances leave room for rounding to whole pixels.
    EXPECT_NEAR(glyph.outline.box.x, glyph.fill.box.x - 2, 1);
    EXPECT_NEAR(glyph.outline.box.width, glyph.fill.box.width + 4, 1.5);
    EXPECT_EQ(Font::find(kTextFont, 24, 0, 1)->glyph(U'字').outline.texture, nullptr);
}

TEST_F(FontTest, BlanksAdvanceWithoutAPictureAndMissingFontsAreNull) {
    Font* font = Font::find(kTextFont, 24, 0, 1);
    EXPECT_EQ(font->glyph(U' ').fill.texture, nullptr);
    EXPECT_GT(font->glyph(U' ').advance, 0);
    EXPECT_EQ(Font::find("NoSuchFont.otf", 24), nullptr);
    // Size 0 is refused even though the font file exists.
    EXPECT_EQ(Font::find(kTextFont, 0), nullptr);
}

constexpr const char* kBitmapFont = R"(info face="pixel" size=8
common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1
page id=0 file="pixel.png"
chars count=2
char id=65 x=8 y=0 width=6 height=7 xoffset=1 yoffset=1 xadvance=8 page=0
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0
)";

TEST_F(FontTest, BitmapFontPlacesCharactersFromItsFile) {
    // find is given the bare name "pixel.fnt", while the file and its page picture lie in the
    // fonts folder below the asset root.
    FileUtils::instance().setAssetRoot(mFolder.string());
    std::filesystem::create_directories(mFolder / "fonts");
    std::ofstream(mFolder / "fonts" / "pixel.fnt") << kBitmapFont;
    // The page stays blank: the test checks places and sizes, not pixels. Its 32 by 16 pixels
    // match scaleW and scaleH, which the uv values depend on.
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(page, (mFolder / "fonts" / "pixel.png").c_str());
    SDL_FreeSurface(page);

    BitmapFont* font = BitmapFont::find("pixel.fnt");
    ASSERT_NE(font, nullptr);
    const Glyph& a = font->glyph(U'A');
    ASSERT_NE(a.fill.texture, nullptr);
    EXPECT_EQ(a.advance, 8);
    // A starts at x 8 and is 6 wide and 7 high on the 32 by 16 page, so uv runs from 8/32 to 14/32
    // across and from 0 to 7/16 down.
    EXPECT_EQ(a.fill.uv, glm::vec4(0.25f, 0, 14 / 32.0f, 7 / 16.0f));
    EXPECT_EQ(a.fill.box.x, 1);
    EXPECT_EQ(a.fill.box.y, 0);  // base 8 - yoffset 1 - height 7
    EXPECT_EQ(static_cast<GLTexture*>(a.fill.texture)->filter(), TextureFilter::Nearest);
    EXPECT_EQ(font->glyph(U'Z').advance, 0) << "a character the font lacks";
    EXPECT_EQ(font->metrics().lineHeight, 10);
}

// What a text asks of a font that lacks it is reported, once for each font file and character whatever the size
// or outline, and the report names both; line breaks and the characters a font has are not reported.
TEST_F(FontTest, ACharacterTheFontLacksIsReportedOncePerFontAndCharacter) {
    Diagnostics::clear();
    // The Ref holds its own reference, so release gives back the one from new and leaves the Ref
    // as the only owner.
    Ref<BitmapFont> pixel = new BitmapFont();
    pixel->release();
    ASSERT_TRUE(pixel->init("pixel.fnt", kBitmapFont, nullptr));
    ::testing::internal::CaptureStderr();
    // Two sizes and two outlines make four fonts, each asked twice for U+E000: eight requests that
    // must end in one report.
    for (float size : {24.0f, 30.0f}) {
        for (float outline : {0.0f, 2.0f}) {
            Font* font = Font::find(kTextFont, size, outline, 1);
            ASSERT_NE(font, nullptr);
            for (char32_t codepoint : {U'あ', U'\n', U'\uE000', U'字', U'\uE000'}) font->glyph(codepoint);
        }
    }
    for (char32_t codepoint : {U' ', U'Z', U'\n', U'Z', U'é'}) pixel->glyph(codepoint);
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::vector<std::string> glyphs;
    for (const auto& entry : Diagnostics::missing())
        if (entry.kind == MissingKind::Glyph) glyphs.push_back(entry.name);
    // Reports come in the order of the first request and name the file without its folder.
    EXPECT_THAT(glyphs,
                ::testing::ElementsAre("MTLmr3m.ttf: U+E000 \uE000", "pixel.fnt: U+005A Z", "pixel.fnt: U+00E9 é"));
    EXPECT_THAT(log, ::testing::HasSubstr("missing glyph: pixel.fnt: U+005A Z"));
    Diagnostics::clear();
}

// The text font has no ♥; the fallback draws it at the text's size and outline, and only what the fallback lacks
// as well is reported.
TEST_F(FontTest, WhatAFontLacksIsDrawnByTheFallback) {
    Diagnostics::clear();
    Font::setFallback(kDisplayFont);
    ::testing::internal::CaptureStderr();
    Font* text = Font::find(kTextFont, 24, 2, 1);
    // Both references are read only after more glyphs have been requested, so a glyph must stay
    // where it is once handed out.
    const Glyph& heart = text->glyph(U'♥');
    const Glyph& unknown = text->glyph(U'\uE000');
    ::testing::internal::GetCapturedStderr();
    Font::setFallback("");
    const Glyph& drawn = Font::find(kDisplayFont, 24, 2, 1)->glyph(U'♥');
    ASSERT_NE(heart.fill.texture, nullptr);
    ASSERT_NE(heart.outline.texture, nullptr);
    EXPECT_EQ(heart.advance, drawn.advance);
    // Equal uv values mean both fonts point at the same picture on the page, not at a second copy
    // drawn for the text font.
    EXPECT_EQ(heart.fill.uv, drawn.fill.uv) << "the fallback's own glyph at the same size";
    EXPECT_EQ(unknown.fill.texture, nullptr);
    // The heart is not reported because the fallback had it. The other character is reported once,
    // under the text font's name and not the fallback's.
    ASSERT_EQ(Diagnostics::missing().size(), 1u);
    EXPECT_EQ(Diagnostics::missing()[0].name, "MTLmr3m.ttf: U+E000 \uE000");
    Diagnostics::clear();
}

TEST_F(FontTest, MalformedBitmapFontNamesFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"common lineHeight=10\n", "f.fnt:1: common needs lineHeight and base"},
        {"common lineHeight=10 base=8\npage id=0 file=\"p.png\"\nchar id=65 x=0\n",
         "f.fnt:3: char needs id, x, y, width, height, xoffset, yoffset and xadvance"},
        {"common lineHeight=10 base=8\npage id=0 file=\"p.png\"\n\nchar id=65 x=0 y=0 width=1 height=1 xoffset=0 "
         "yoffset=0 xadvance=1 page=3\n",
         "f.fnt:4: char refers to page 3, which is not declared"},
        {"info face=\"x\"\n", "f.fnt:1: no common line"},
        {"common lineHeight=10 base=8\n", "f.fnt:1: no page line"},
    };
    for (const auto& testCase : cases) {
        Ref<BitmapFont> font = new BitmapFont();
        font->release();
        std::string error;
        EXPECT_FALSE(font->init("f.fnt", testCase.text, &error));
        EXPECT_EQ(error, testCase.error);
    }
    std::string error;
    ::testing::internal::CaptureStderr();
    // A file that does not exist has no line to point at, so this error gives only the name.
    EXPECT_EQ(BitmapFont::find("missing.fnt", &error), nullptr);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "missing.fnt: no such bitmap font");
}

}  // namespace
}  // namespace engine::testing
