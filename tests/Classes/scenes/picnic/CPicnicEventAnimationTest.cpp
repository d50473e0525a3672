#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "../../common/WindowFixture.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/picnic/CPicnicEventAnimation.h"
#include "engine/render/Sprite.h"

namespace {

constexpr unsigned kPartners = 12;
constexpr unsigned kAnimations = 3;
constexpr float kStep = 0.05f;

// A frame of a page that is never drawn.
void addFrame(const std::string& name) {
    auto* frame = engine::create<engine::SpriteFrame>("page.png", engine::Rect{0, 0, 64, 64}, glm::vec2(0, 0),
                                                      glm::vec2(64, 64), 1.0f);
    engine::SpriteFrameCache::instance().addFrame(name, frame);
}

class PicnicAnimationTest : public window_testing::WindowTest {
protected:
    void TearDown() override {
        Savedata()->initialize();
        WindowTest::TearDown();
    }
    // An animation of `count` frames for the partner with that No., when the baked ones are not there.
    static void ensureFrames(unsigned number, unsigned animation, unsigned count) {
        if (engine::SpriteFrameCache::instance().contains(fmt::format("chara{}_picnic{}_000.png", number, animation)))
            return;
        for (unsigned index = 0; index < count; ++index)
            addFrame(fmt::format("chara{}_picnic{}_{:03}.png", number, animation, index));
    }
    CPicnicEventAnimation* start(const CCharacterData& partner, unsigned animation, unsigned group) {
        animationNode = CPicnicEventAnimation::create();
        animationNode->setPosition(320, 568);
        scene->addChild(animationNode.get());
        animationNode->setup(partner, group != 0, group);
        animationNode->preload(animation);
        animationNode->play([this] { ++finished; });
        return animationNode.get();
    }
    // Steps until the animation has finished, at most `seconds`.
    void runToEnd(float seconds) {
        for (float time = 0; time < seconds && finished == 0; time += kStep) director.step(kStep);
    }

    engine::Ref<CPicnicEventAnimation> animationNode;
    int finished = 0;
};

// Every group of outing lines plays to its end in the real player, each line shown in its own window.
TEST_F(PicnicAnimationTest, EveryGroupOfLinesPlaysToItsEndWithEveryLineShown) {
    const CDatabasePicnicEvent* table = DatabasePicnicEvent();
    unsigned groups = 0;
    for (unsigned id = 1; id <= kPartners; ++id) {
        const CCharacterData partner = DatabaseCharacter()->getDataWithID(id);
        for (unsigned animation = 1; animation <= kAnimations; ++animation) {
            for (unsigned group = 1; table->hasScriptWithParameter(id, animation, group); ++group) {
                const auto lines = table->getScriptWithParameter(id, animation, group);
                unsigned lastLine = 1;
                for (const auto& line : lines) lastLine = std::max(lastLine, line.getFrame());
                // Lines due at the last frame are lost, so a stand-in animation runs one frame beyond.
                ensureFrames(partner.getNo(), animation, lastLine + 1);
                finished = 0;
                CPicnicEventAnimation* node = start(partner, animation, group);
                ASSERT_EQ(node->lines().size(), lines.size());
                std::size_t windows = 0;
                // Held, so that a new window is never taken for the old one at its address.
                engine::Ref<engine::Node> shown;
                for (float time = 0; time < 120 && finished == 0; time += kStep) {
                    auto* window = node->childByTag(CPicnicEventAnimation::kTalkTag);
                    if (window && window != shown.get()) ++windows;
                    shown = window;
                    director.step(kStep);
                }
                const std::string where = fmt::format("partner {} animation {} group {}", id, animation, group);
                EXPECT_EQ(finished, 1) << where;
                EXPECT_EQ(node->shownLines(), lines.size()) << where;
                EXPECT_EQ(windows, lines.size()) << where;
                EXPECT_EQ(node->childByTag(CPicnicEventAnimation::kTalkTag), nullptr) << where;
                node->releaseTextures();
                node->removeFromParent();
                ++groups;
            }
            EXPECT_TRUE(table->hasScriptWithParameter(id, animation, 1)) << id << " " << animation;
        }
    }
    EXPECT_GE(groups, kPartners * kAnimations);
}

// The player's lines carry the player's name; a partner without lines plays silently, and an animation without
// frames finishes at once instead of reading a frame that is not there.
TEST_F(PicnicAnimationTest, ThePlayerSpeaksByNameAndMissingLinesOrFramesStillFinish) {
    SaveUser()->setName("ミント");
    const CDatabasePicnicEvent* table = DatabasePicnicEvent();
    for (const CPicnicEventData& line : table->getAllData()) {
        if (line.getSpeaker() != "主人公") continue;
        const CCharacterData partner = DatabaseCharacter()->getDataWithID(line.getCharacter());
        ensureFrames(partner.getNo(), line.getAnimation(), line.getFrame() + 1);
        CPicnicEventAnimation* node = start(partner, line.getAnimation(), line.getGroup());
        CTalkWindow* window = nullptr;
        for (float time = 0; time < 60 && !window; time += kStep) {
            auto* shown = node->childByTag<CTalkWindow>(CPicnicEventAnimation::kTalkTag);
            if (node->shownLines() == line.getID() && shown) window = shown;
            director.step(kStep);
        }
        ASSERT_NE(window, nullptr);
        engine::Ref<CTalkWindow> held(window);
        for (int step = 0; step < 4; ++step) director.step(kStep);  // the window opens, then writes its line
        ASSERT_NE(window->layer()->mpNameLabel, nullptr);
        EXPECT_EQ(window->layer()->mpNameLabel->string(), "ミント");
        break;
    }

    const CCharacterData stranger = DatabaseCharacter()->getDataWithID(1);
    ensureFrames(stranger.getNo(), 9, 3);
    finished = 0;
    CPicnicEventAnimation* silent = start(stranger, 9, 0);
    EXPECT_TRUE(silent->lines().empty());
    runToEnd(5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(silent->getCurrentFrame(), 3u);

    finished = 0;
    CPicnicEventAnimation* empty = start(stranger, 8, 1);
    EXPECT_EQ(empty->getLastFrame(), 0u);
    runToEnd(1);
    EXPECT_EQ(finished, 1);
}

}  // namespace
