/*
 * Shows speech bubbles on a test scene and checks their width, their answer to taps and the single
 * callback at their end. Half a second is already spent when the helper returns a bubble, and the
 * times in the tests build on that. The last test needs no scene and checks how many hearts a tree
 * shows for a charge.
 */
#include <gtest/gtest.h>

#include "Classes/common/WindowFixture.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/scenes/home/CHomeBackground.h"
#include "engine/render/Scale9Sprite.h"

namespace {

constexpr int kFramesPerSecond = 60;

class SpeechBubbleTest : public window_testing::WindowTest {
protected:
    CCharacterMessagePop* bubbleAt(glm::vec2 point, const std::string& text, float seconds) {
        auto* bubble = CCharacterMessagePop::create();
        EXPECT_NE(bubble->node(), nullptr);
        EXPECT_EQ(layoutFaults(), "");
        bubble->setPosition(point);
        scene->addChild(bubble);
        bubble->setup(text);
        bubble->show(seconds, [this] { ++dismissals; });
        frames(kFramesPerSecond / 2);
        return bubble;
    }
    int dismissals = 0;
};

TEST_F(SpeechBubbleTest, TheBackgroundWidensByCharactersNotBytes) {
    struct Case {
        const char* text;
        float width;
    };
    // The width is 40 plus 24 a character: ten characters give 280, two give 88 and none 40.
    // Counting the 30 UTF-8 bytes of the first text would give 760.
    const Case cases[] = {{"いいにおい〜♪ほんと", 280}, {"OK", 88}, {"", 40}};
    for (const auto& test : cases) {
        auto* bubble = bubbleAt({320, 500}, test.text, 1);
        EXPECT_FLOAT_EQ(bubble->node()->background()->contentSize().x, test.width) << test.text;
        EXPECT_EQ(bubble->node()->label()->fontName(), CCharacterMessagePop::kFont);
    }
}

TEST_F(SpeechBubbleTest, ATapOnTheBubbleEndsItOnceAndATapBesideItPassesThrough) {
    auto* bubble = bubbleAt({320, 500}, "いいにおい", 1.5f);
    tap({320, 100});
    frames(2);
    EXPECT_EQ(dismissals, 0);
    EXPECT_TRUE(bubble->isShowing());
    // 30 above the bubble's position, so on it. Little more than 1 s of its 1.5 s has passed at
    // the next check, so the callback counted there comes from the tap and not from the timer.
    tap({320, 530});
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(dismissals, 1);
    // The time it was shown for runs out later without a second call.
    frames(2 * kFramesPerSecond);
    EXPECT_EQ(dismissals, 1);
    EXPECT_FALSE(bubble->isShowing());
}

TEST_F(SpeechBubbleTest, AnUntouchedBubbleEndsWhenItsTimeIsUp) {
    bubbleAt({320, 500}, "おいしそう", 1);
    // 0.75 s after showing, short of the 1 s asked for; the next wait reaches 1.25 s.
    frames(kFramesPerSecond / 4);
    EXPECT_EQ(dismissals, 0);
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(dismissals, 1);
}

TEST(HomeTree, OneHeartForEveryWholeCubeRootOfTheCharge) {
    struct Case {
        unsigned charge, icons;
    };
    // The pairs 7 and 8, and 26 and 27, stand on both sides of a cube. 1000 matters because a
    // floating-point cube root can come out just under 10 and be cut to 9.
    const Case cases[] = {{1, 1}, {7, 1}, {8, 2}, {26, 2}, {27, 3}, {1000, 10}};
    for (const auto& test : cases) EXPECT_EQ(CHomeTree::iconCount(test.charge), test.icons) << test.charge;
}

}  // namespace
