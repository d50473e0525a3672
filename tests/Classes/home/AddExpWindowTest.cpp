/*
 * Plays the experience window on a test scene by counted frames and compares three things: the
 * chef's saved level, the text and letters on show, and how often the closing callback ran. The
 * tests share one timeline, with filling done at about 4.3 s and closing 1.7 s later, so the
 * moment at which a test looks decides what it may expect. Save data is initialised before a
 * window opens, because the gain is applied to the stored chef. A second fixture draws the window
 * with real pixels and checks its text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Classes/common/CVendraSound.h"
#include "Classes/common/WindowPicture.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/window/CAddExpWindow.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Label.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr unsigned kChef = 1;
// Pop-in, close button, the gain's pop and the bar; then the hold and the pop-out.
constexpr float kFilledSeconds = 0.1f + 0.1f + 1.1f + 2.7f + 0.3f;
constexpr float kClosedSeconds = 1.5f + 0.2f;
// 4.3 s to fill and 1.7 s to hold and close, so about 6 s or 360 frames for a window that nobody
// touches.
constexpr float kWholeRunSeconds = kFilledSeconds + kClosedSeconds;

class AddExpWindowTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        linkBitmapFonts();  // the numbers are drawn in the baked bitmap font
        Savedata()->initialize();
    }
    // Sets the window up before it joins the scene, and shows it with a callback that adds to
    // closings. The pointer returned does not keep the window alive, so read its parts before the
    // frames in which it closes.
    CAddExpWindow* open(unsigned exp) {
        auto* window = CAddExpWindow::create();
        EXPECT_NE(window, nullptr);
        window->setup(kChef, exp);
        scene->addChild(window);
        window->show([this] { ++closings; });
        EXPECT_EQ(layoutFaults(), "");
        return window;
    }
    // A missing label gives an empty text, so the comparison fails with a message instead of
    // following a null pointer.
    static std::string text(engine::Node* gauge, int tag) {
        auto* label = gauge->childByTag<engine::Label>(tag);
        return label ? label->string() : "";
    }
    // A count and not a flag, so that a second callback for the same window shows up as 2.
    int closings = 0;
};

TEST_F(AddExpWindowTest, TheGainIsSavedAtOnceAndShownLevelByLevel) {
    // Traced for 215 from level 1: 100 and then 115 are used up, which makes two level-ups and
    // leaves 0 of the 130 that level 3 needs. Visitors grow by one a level, from 15 at level 1 to
    // 64 at level 50.
    struct Case {
        unsigned startLevel, exp;
        unsigned endLevel, levelUps;
        const char* numbers;
        const char* visitors;
    };
    // Level 1 needs 100 and level 2 needs 115; level 50 is the cap.
    const Case cases[] = {
        {1, 0, 1, 0, "0/100", "15"},
        {1, 50, 1, 0, "50/100", "15"},
        {1, 215, 3, 2, "0/130", "15 → 17"},
        {50, 500, 50, 0, "MAX", "64"},
    };
    for (const auto& test : cases) {
        // Starts each case from initialised data, so the level reached in the case before does not
        // carry over.
        Savedata()->initialize();
        SaveChef()->setLevel(kChef, test.startLevel);
        closings = 0;
        auto* window = open(test.exp);
        // No frame has run yet, so the level must come from setting up and showing the window, not
        // from the end of the animation.
        EXPECT_EQ(SaveChef()->getLevel(kChef), test.endLevel) << test.exp;
        auto* layer = window->layer();
        // Stops inside the hold: the bar has finished, but the window must not have called back
        // yet.
        frames(int(kFilledSeconds * kFramesPerSecond));
        EXPECT_EQ(closings, 0) << test.exp;
        EXPECT_EQ(layer->getLevelUps(), test.levelUps) << test.exp;
        EXPECT_EQ(text(layer->mpGaugeNode, CAddExpWindowLayer::kExpTag), test.numbers) << test.exp;
        EXPECT_EQ(layer->mpSkillEffectLabel->string(), test.visitors) << test.exp;
        frames(int(kClosedSeconds * kFramesPerSecond));
        EXPECT_EQ(closings, 1) << test.exp;
    }
}

// Counts the clicks played.
struct ClickCounter : CSoundOutput {
    Handle playEffect(const std::string& file, bool, float, float) override {
        if (file == CVendraSound::seFile(CVendraSound::SeClick)) ++clicks;
        return 1;
    }
    int clicks = 0;
};

TEST_F(AddExpWindowTest, ClosingEarlyKeepsTheWholeGainAndStillCallsBack) {
    open(215);
    frames(kFramesPerSecond / 2);
    ClickCounter counter;
    // The counter lives on this test's stack, so the output is set back to null right after the
    // tap, before the pointer can dangle.
    CSoundOutput::setCurrent(&counter);
    tap({320, 900});
    CSoundOutput::setCurrent(nullptr);
    EXPECT_EQ(counter.clicks, 1) << "a tap beside the frame clicks once";
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(SaveChef()->getLevel(kChef), 3u);
    // Runs past the time at which the untouched animation would have ended. If the early close
    // left it running, closings would become 2 here.
    frames(int(kWholeRunSeconds * kFramesPerSecond));
    EXPECT_EQ(closings, 1);
}

TEST_F(AddExpWindowTest, ATapOnThePanelDoesNothing) {
    open(10);
    frames(kFramesPerSecond / 2);
    tap({320, 600});
    // Only 1 s has passed by the check, far less than the full run, so a callback could come from
    // nothing but the tap.
    frames(kFramesPerSecond / 2);
    EXPECT_EQ(closings, 0);
}

// The gain pops 48 above the figure; each level-up's letters come in one after another, 0.05 s apart.
TEST_F(AddExpWindowTest, TheGainStandsOverTheFigureAndLevelUpLettersComeInTurn) {
    auto* window = open(215);
    auto* panel = window->layer()->getPanel();
    // Looks through the panel's direct children for a visible label with exactly this text.
    auto find = [panel](const std::string& text) -> engine::Label* {
        for (const auto& child : panel->children()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            if (label && label->isVisible() && label->string() == text) return label;
        }
        return nullptr;
    };
    // 15 frames are 0.25 s, just after the 0.2 s of pop-in and close button, when the gain has
    // begun to show.
    frames(kFramesPerSecond / 4);
    auto* gain = find("EXP +215");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->position(), window->layer()->mpCharacterNode->position() + glm::vec2(0, 48));

    const std::string levelUp = window->layer()->mpLevelUpLabel->string();
    engine::Label* popped = nullptr;
    // Steps one frame at a time to catch the very frame in which the label appears, since the
    // letter timing below is counted from it.
    for (int frame = 0; frame < 5 * kFramesPerSecond && !popped; ++frame) {
        frames(1);
        popped = find(levelUp);
    }
    ASSERT_NE(popped, nullptr);
    std::vector<engine::Sprite*> letters;
    // A character without a picture has no letter and is left out. The loop below reads up to
    // letters[2], hence the demand for three.
    for (std::size_t index = 0; index < popped->characterCount(); ++index)
        if (auto* letter = popped->letter(index)) letters.push_back(letter);
    ASSERT_GE(letters.size(), 3u);
    constexpr int kStepFrames = 3;  // 0.05 s
    for (std::size_t shown = 1; shown < 3; ++shown) {
        // One frame brings in the first letter, and three more (0.05 s) the second, while the
        // letter after it is still fully transparent.
        frames(shown == 1 ? 1 : kStepFrames);
        EXPECT_EQ(letters[shown - 1]->opacity(), 255) << shown;
        EXPECT_EQ(letters[shown]->opacity(), 0) << shown;
    }
}

class AddExpWindowPicture : public window_testing::WindowPictureTest {
protected:
    void SetUp() override {
        WindowPictureTest::SetUp();
        // A bitmap font read by a test without a drawing context has no pixels.
        engine::BitmapFont::purge();
        linkBitmapFonts();  // the numbers are drawn in the baked bitmap font
    }
};

TEST_F(AddExpWindowPicture, TheBarHalfwayWithItsTextInPlace) {
    Savedata()->initialize();
    furnishScene();
    engine::SpriteFrameCache::instance().addAtlas("characterAtlas");
    auto* window = CAddExpWindow::create();
    ASSERT_NE(window, nullptr);
    window->setup(kChef, 150);
    scene->addChild(window);
    window->show(nullptr);
    // 3 s lies before the 4.3 s at which filling ends, so the picture catches the bar on its way.
    frames(3 * kFramesPerSecond);
    shoot("CAddExpWindow");
    EXPECT_EQ(textFaults(*window, *window->getLayer()->getPanel()), "");
    EXPECT_EQ(layoutFaults(), "");
}

}  // namespace
