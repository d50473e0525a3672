#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/character/CCharacter.h"
#include "WindowFixture.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/GlyphPages.h"
#include "engine/text/Label.h"

namespace window_testing {

// Draws the running scene at design size into an off-screen target. With VENDRA_SHOT_DIR set, the picture is
// saved there as NAME.png for a person to look at. Also finds text that leaves its box or its panel, or lies over
// other text.
class WindowPictureTest : public WindowTest {
protected:
    static constexpr glm::ivec2 kScreen{640, 1136};

    void SetUp() override {
        static std::unique_ptr<engine::GLContext> context;
        if (!context) {
            std::string error;
            context = engine::GLContext::createHidden(&error);
            ASSERT_TRUE(context) << error;
        }
        context->makeCurrent();
        // Glyphs and pictures that tests without a drawing context left behind have no pixels.
        engine::Font::purge();
        engine::GlyphPages::instance().clear();
        engine::TextureCache::instance().removeAll();
        WindowTest::SetUp();
        engine::SpriteFrameCache::instance().addAtlas("characterAtlas");
        mTarget = std::make_unique<engine::RenderTarget>(kScreen);
        mRenderer = std::make_unique<engine::GLRenderer>();
    }
    void TearDown() override {
        WindowTest::TearDown();
        mRenderer.reset();
        mTarget.reset();
    }

    // A square in daylight: sky, a chef's portrait and a few walking figures, for the windows to stand on.
    void furnishScene() {
        auto* sky = engine::create<engine::LayerColor>(engine::Color4B{110, 193, 234, 255});
        scene->addChild(sky, -10);
        auto* ground = engine::create<engine::LayerColor>(engine::Color4B{201, 138, 75, 255}, 640.0f, 360.0f);
        scene->addChild(ground, -9);
        if (auto* chef = engine::Sprite::createWithFile("chara_pic_1_1.png")) {
            chef->setAnchorPoint({0.5f, 0});
            chef->setPosition(420, 200);
            scene->addChild(chef, -8);
        }
        for (int index = 0; index < 3; ++index) {
            auto* figure = CCharacter::createWithID(1, false);
            figure->setPosition(90.0f + 110.0f * float(index), 300.0f - 40.0f * float(index));
            scene->addChild(figure, -7);
        }
    }

    void shoot(const std::string& name) {
        mTarget->bind();
        mRenderer->beginFrame(engine::Viewport::letterbox(kScreen, kScreen));
        scene->visit(*mRenderer, engine::Transform(1));
        mRenderer->endFrame();
        const char* folder = std::getenv("VENDRA_SHOT_DIR");
        if (!folder) return;
        auto pixels = mRenderer->readArea();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kScreen.x, kScreen.y, 32,
                                                                  kScreen.x * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(IMG_SavePNG(surface, (std::string(folder) + "/" + name + ".png").c_str()), 0);
        SDL_FreeSurface(surface);
    }

    // Text of every visible label under `root`, as screen rectangles around its lines.
    struct Text {
        std::string content;
        engine::Rect box;
        engine::Rect labelBox;  // the label's own box, where it has dimensions
        bool boxed = false;
        engine::Rect plate;  // the picture it stands on, when that is not the panel
        bool onPlate = false;
    };
    static void collectText(engine::Node& node, const engine::Node& panel, std::vector<Text>& found) {
        if (!node.isVisible()) return;
        if (auto* label = dynamic_cast<engine::Label*>(&node); label && !label->string().empty()) {
            const auto& layout = label->layout();
            const float size = label->fontSize();
            glm::vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
            for (const auto& character : layout.characters) {
                if (!character.drawn) continue;
                low = glm::min(low, character.pen + glm::vec2(0, -0.2f * size));
                high = glm::max(high, character.pen + glm::vec2(0.9f * size, 0.8f * size));
            }
            const glm::vec2 origin = label->convertToWorldSpace(low), end = label->convertToWorldSpace(high);
            const glm::vec2 boxEnd = label->convertToWorldSpace(label->contentSize());
            const glm::vec2 boxOrigin = label->convertToWorldSpace({0, 0});
            found.push_back({label->string(),
                             {origin.x, origin.y, end.x - origin.x, end.y - origin.y},
                             {boxOrigin.x, boxOrigin.y, boxEnd.x - boxOrigin.x, boxEnd.y - boxOrigin.y},
                             label->dimensions().y > 0,
                             {},
                             false});
            if (auto* plate = label->parent(); plate && dynamic_cast<engine::Scale9Sprite*>(plate) && plate != &panel) {
                found.back().plate = screenBox(*plate);
                found.back().onPlate = true;
            }
        }
        for (const auto& child : node.children()) collectText(*child, panel, found);
    }
    static engine::Rect screenBox(const engine::Node& node) {
        const glm::vec2 origin = node.convertToWorldSpace({0, 0}), end = node.convertToWorldSpace(node.contentSize());
        return {origin.x, origin.y, end.x - origin.x, end.y - origin.y};
    }
    static bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 1) {
        return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
               inner.x + inner.width <= outer.x + outer.width + slack &&
               inner.y + inner.height <= outer.y + outer.height + slack;
    }
    static bool overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    // Faults of the text of `root` against its panel: text out of its label's box or of the panel, or over other
    // text. Empty when all is well.
    static std::string textFaults(engine::Node& root, engine::Node& panel) {
        std::vector<Text> texts;
        collectText(root, panel, texts);
        const glm::vec2 panelOrigin = panel.convertToWorldSpace({0, 0});
        const glm::vec2 panelEnd = panel.convertToWorldSpace(panel.contentSize());
        const engine::Rect panelBox{panelOrigin.x, panelOrigin.y, panelEnd.x - panelOrigin.x,
                                    panelEnd.y - panelOrigin.y};
        std::string faults;
        for (std::size_t index = 0; index < texts.size(); ++index) {
            const Text& text = texts[index];
            if (text.boxed && !inside(text.box, text.labelBox, 4)) faults += "leaves its box: " + text.content + "\n";
            if (!inside(text.box, text.onPlate ? text.plate : panelBox))
                faults += (text.onPlate ? "leaves its plate: " : "leaves the panel: ") + text.content + "\n";
            for (std::size_t other = index + 1; other < texts.size(); ++other)
                if (overlap(text.box, texts[other].box))
                    faults += "lies over other text: " + text.content + " / " + texts[other].content + "\n";
        }
        return faults;
    }

private:
    std::unique_ptr<engine::RenderTarget> mTarget;
    std::unique_ptr<engine::GLRenderer> mRenderer;
};

}  // namespace window_testing
