/*
 * Checks the helpers that swap a sprite's picture by frame name, the search for a partner's outing
 * frames, and the screenshot call when nothing can be drawn. The tests fill the shared frame cache
 * with frames of chosen names, and the helpers look those names up.
 */
#include "Classes/utility/CSpriteHelpers.h"
#include "engine/render/GLRenderer.h"

#include <gtest/gtest.h>

#include "../database/TableFixture.h"
#include "Classes/database/CCharacterData.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace {
class CSpriteHelpersTest : public testing::Test {
protected:
    // The frame cache outlives a test, and leftover frames would change which names the next test
    // finds. Draining the pool then lets go of what the test created.
    void TearDown() override {
        engine::SpriteFrameCache::instance().removeAll();
        engine::AutoreleasePool::drain();
    }

    // A frame of a page that is never drawn, so no texture is needed.
    static void addFrame(const std::string& name, float width, float height) {
        auto* frame = engine::create<engine::SpriteFrame>("page.png", engine::Rect{0, 0, width, height},
                                                          glm::vec2(0, 0), glm::vec2(width, height), 1.0f);
        engine::SpriteFrameCache::instance().addFrame(name, frame);
    }
};
}  // namespace

TEST_F(CSpriteHelpersTest, FramesChangeByNameAndNineSlicesKeepTheirSize) {
    addFrame("icon_a.png", 16, 24);
    addFrame("icon_b.png", 32, 32);
    engine::Ref<engine::Sprite> sprite(engine::create<engine::Sprite>());
    changeTextureFrame(sprite.get(), "icon_b.png");
    EXPECT_EQ(sprite->spriteFrame(), engine::SpriteFrameCache::instance().frame("icon_b.png"));

    engine::Ref<engine::Scale9Sprite> panel(engine::create<engine::Scale9Sprite>());
    // The centre leaves a border of 4 on every side of the 16 by 24 frame.
    panel->setSpriteFrame("icon_a.png", engine::Rect{4, 4, 8, 16});
    panel->setContentSize({100, 50});
    changeScale9TextureFrame(panel.get(), "icon_b.png");
    EXPECT_EQ(panel->spriteFrame(), engine::SpriteFrameCache::instance().frame("icon_b.png"));
    // The new frame is 32 by 32, yet the panel keeps the size it was given.
    EXPECT_EQ(panel->contentSize(), glm::vec2(100, 50));
    EXPECT_EQ(panel->insets().width, 0);  // sliced by default again
}

TEST_F(CSpriteHelpersTest, OutingFramesRunUpToTheFirstMissingOne) {
    // Number 002 is left out on purpose, so 003 must not be found.
    for (const char* name : {"chara11_picnic1_000.png", "chara11_picnic1_001.png", "chara11_picnic1_003.png",
                             "chara11_picnicbg_top_000.png"}) {
        addFrame(name, 8, 8);
    }
    const CDatabaseCharacter characters(
        tableText({"ID,No.,名前,種類,,スキル名,キーストーリー,メインサブ", "7,11,ネリネ,パン,1,x,3,0"}));
    // The lookup uses the ID 7, but the frame names are built from the No. column, 11.
    const CCharacterData partner = characters.getDataWithID(7);
    EXPECT_EQ(partner.getPicnicAnimationFrameNamesCharacter(1),
              (std::vector<std::string>{"chara11_picnic1_000.png", "chara11_picnic1_001.png"}));
    // Without a frame 000 the list is empty.
    EXPECT_TRUE(partner.getPicnicAnimationFrameNamesCharacter(2).empty());
    EXPECT_EQ(partner.getPicnicAnimationFrameNamesFront(), std::vector<std::string>{"chara11_picnicbg_top_000.png"});
    EXPECT_TRUE(partner.getPicnicAnimationFrameNamesBack().empty());
}

TEST_F(CSpriteHelpersTest, ScreenShotWithoutRendererFails) {
    ASSERT_EQ(engine::GLRenderer::current(), nullptr);
    // Both flags start opposite to the expected result, so the checks pass only if the callback
    // has run.
    bool called = false, succeeded = true;
    std::string path;
    saveScreenShot([&](bool ok, const std::string& file) {
        called = true;
        succeeded = ok;
        path = file;
    });
    // The callback runs before saveScreenShot returns; the test does not wait for it.
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
    // The path is reported even when the shot fails.
    EXPECT_EQ(path, engine::FileUtils::instance().writablePath() + "screenshot.jpg");
}
