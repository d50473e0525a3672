#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/support/SceneTesting.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Font.h"

namespace engine::testing {

constexpr const char* kTextFont = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";

// A running scene with a GL context for the widgets' labels, touches through the real dispatcher, and a
// 16 x 16 white atlas page whose frames ("white", "grey") stand in for the interface kit.
class UiFixture : public RenderFixture {
protected:
    Director& director = Director::instance();
    Scene* scene = nullptr;

    void SetUp() override {
        RenderFixture::SetUp();
        director.reset();
        FileUtils::instance().setAssetRoot(mFolder.string());
        writePng(mFolder / "atlases" / "kit.png", 16, 16, Color4B{255, 255, 255, 255});
        SpriteFrameCache::instance().addAtlasText("kit.atlas", R"(<atlas image="kit.png">
  <frame name="white" x="0" y="0" width="16" height="16"/>
  <frame name="grey" x="0" y="0" width="8" height="8"/>
</atlas>)");
        scene = create<Scene>();
        director.runWithScene(scene);
        director.step(kFrame);
    }
    void TearDown() override {
        director.reset();
        AutoreleasePool::drain();
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        Font::purge();
        BitmapFont::purge();
        RenderFixture::TearDown();
    }

    void frames(int count = 1) {
        for (int frame = 0; frame < count; ++frame) director.step(kFrame);
    }
    EventDispatcher& input() { return director.eventDispatcher(); }
    void tap(glm::vec2 at) {
        input().touchBegan(0, at);
        input().touchEnded(0, at);
    }
    // Down at `from`, moves in `steps` equal steps to `to`, then up there.
    void drag(glm::vec2 from, glm::vec2 to, int steps = 5) {
        input().touchBegan(0, from);
        for (int step = 1; step <= steps; ++step) input().touchMoved(0, from + (to - from) * (float(step) / steps));
        input().touchEnded(0, to);
    }
    void drawScene(glm::ivec2 designSize = {kSize, kSize}) {
        begin(designSize);
        scene->visit(*mRenderer, Transform(1));
        end();
    }
};

}  // namespace engine::testing
