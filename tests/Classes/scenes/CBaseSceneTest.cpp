/*
 * Drives CBaseScene through the real director, frame by frame, and checks scene changes, the
 * return from a pushed scene, the status bar schedule, the frame, touch blocking, shaking, the
 * tutorial hand and the home music. TestScene supplies a minimal scene that counts its entries,
 * and BaseSceneTest prepares the save data and steps the director. The director, the save data and
 * the sound output are shared between tests, so each test has to start from a reset and leave no
 * pointer to its locals behind.
 */
#include "Classes/scenes/CBaseScene.h"

#include <gtest/gtest.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/common/tutorial/CTutorialArrow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/savedata/SavedataFixture.h"
#include "Classes/utility/CScreen.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// The base init runs first and its failure ends the setup. The cockpit is on in each of these
// scenes; the arguments choose the time display and the frame.
class TestScene : public CBaseScene {
public:
    bool init(bool time, FrameType frame) {
        if (!CBaseScene::init()) return false;
        setCockpitEnable(true);
        setTimeEnable(time);
        setFrameType(frame);
        return true;
    }
    void onEnter() override {
        CBaseScene::onEnter();
        ++enters;
        // Asks for the change while onEnter is still running, the moment at which the base scene
        // has to refuse it.
        if (leaveOnEnter) changeSceneImmediately(engine::create<TestScene>(false, FrameTypeNone));
    }
    int enters = 0;
    bool leaveOnEnter = false;
};

// The parent's SetUp runs first because the save data loads from the folder it makes. TearDown
// goes the other way round, so that scenes are dropped while the folder and the listener still
// exist. A failed load in SetUp keeps the test body from running.
class BaseSceneTest : public SavedataFixture {
protected:
    void SetUp() override {
        SavedataFixture::SetUp();
        director().reset();
        Savedata()->initialize();
        ASSERT_TRUE(Savedata()->doLoad());
    }
    void TearDown() override {
        director().reset();
        SavedataFixture::TearDown();
    }
    static engine::Director& director() { return engine::Director::instance(); }
    // Steps whole frames until the time is reached, so run(kFrame * 2) makes two steps. Summing
    // floats can add a step to longer runs, so tests leave a margin.
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) director().step(kFrame);
    }
    // Counts direct children alone; a frame built a second time would show up as 2.
    static int framesOf(engine::Node* scene) {
        int frames = 0;
        for (const auto& child : scene->children()) frames += dynamic_cast<engine::Scale9Sprite*>(child.get()) ? 1 : 0;
        return frames;
    }
};

TEST_F(BaseSceneTest, SceneChangesAreRefusedUntilEnteringHasFinished) {
    auto* first = engine::create<TestScene>(false, CBaseScene::FrameTypeNone);
    const engine::Ref<TestScene> keepFirst(first);  // still asked after it has been replaced
    // Has to be set before the scene runs, as onEnter reads it.
    first->leaveOnEnter = true;
    director().runWithScene(first);
    run(0.1f);
    EXPECT_EQ(director().runningScene(), first) << "a change asked for in onEnter is dropped";

    auto* second = engine::create<TestScene>(false, CBaseScene::FrameTypeNone);
    first->changeScene(second, 0.4f);
    // Two frames are about 0.03 s into a fade of 0.4 s, so `second` has not finished entering when
    // it is asked to change. The 0.6 s that follow are enough for the fade to end and for a
    // wrongly accepted change to show.
    run(kFrame * 2);
    auto* third = engine::create<TestScene>(false, CBaseScene::FrameTypeNone);
    second->changeScene(third);  // second is still fading in
    run(0.6f);
    EXPECT_EQ(director().runningScene(), second);
    EXPECT_TRUE(second->isEntered());
    EXPECT_FALSE(first->isEntered());
}

TEST_F(BaseSceneTest, ReturningFromAPushedSceneBuildsNothingTwiceAndDoesNotSave) {
    SaveUser()->setGameInitialized(true);
    Savedata()->getUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true);
    auto* home = engine::create<TestScene>(true, CBaseScene::FrameTypeScreen);
    director().runWithScene(home);
    run(0.1f);
    ASSERT_TRUE(home->isScheduled(CBaseScene::kCockpitUpdateKey));
    EXPECT_EQ(framesOf(home), 1);
    EXPECT_FALSE(Savedata()->getUser()->isChanged()) << "the first entry saves";

    // Moves the fixed clock while `home` is covered, so the update time read after the return
    // shows whether game time was advanced.
    CDate::setNow(kNow + 100);
    home->pushScene(engine::create<TestScene>(false, CBaseScene::FrameTypeNone));
    run(0.5f);
    SaveUser()->setName("changed");  // a save on return would write this
    director().runningScene()->setName("top");
    // The director hands out a general scene, so the cast is needed to reach popScene.
    dynamic_cast<CBaseScene*>(director().runningScene())->popScene();
    run(0.1f);
    EXPECT_EQ(director().runningScene(), home);
    EXPECT_EQ(home->enters, 2);
    EXPECT_EQ(framesOf(home), 1);
    EXPECT_EQ(SaveTime()->getLastUpdateTime(), kNow + 100) << "game time advances on the return";
    EXPECT_TRUE(Savedata()->getUser()->isChanged()) << "the return saves nothing";
}

TEST_F(BaseSceneTest, StatusBarWithoutTimeHasNoSchedule) {
    // The cockpit is on but its time display is off, so there is nothing to update regularly.
    auto* scene = engine::create<TestScene>(false, CBaseScene::FrameTypeNone);
    director().runWithScene(scene);
    run(0.1f);
    EXPECT_FALSE(scene->isScheduled(CBaseScene::kCockpitUpdateKey));
}

TEST_F(BaseSceneTest, WideFrameSpansTwoScreensEachSide) {
    auto* scene = engine::create<TestScene>(false, CBaseScene::FrameTypeWide);
    director().runWithScene(scene);
    run(0.1f);
    auto* frame = scene->getFrame();
    ASSERT_NE(frame, nullptr);
    // The left edge at -2 and the right edge at 3 screen widths make the frame five wide, with the
    // visible screen in the middle.
    EXPECT_EQ(frame->x(), -2 * ScreenWidth());
    EXPECT_EQ(frame->x() + frame->contentSize().x, 3 * ScreenWidth());
    EXPECT_EQ(frame->zOrder(), CBaseScene::kFrameZOrder);
    scene->dismissArrow();  // never showed a hand
}

TEST_F(BaseSceneTest, TouchBlockSwallowsForItsTimeThenRunsAndGoes) {
    auto* scene = engine::create<TestScene>(false, CBaseScene::FrameTypeNone);
    director().runWithScene(scene);
    run(0.1f);
    int heard = 0;
    auto* listener = engine::create<engine::TouchListener>();
    // The comma expression counts the touch and then returns true to claim it.
    listener->began = [&](const engine::Touch&) { return ++heard, true; };
    scene->addListener(listener);
    int ran = 0;
    scene->blockTouch(0.3f, [&] { ++ran; });
    run(kFrame);
    // Falls within the 0.3 s block, so the listener must not hear it. The touch is also ended, and
    // the later one uses another id, so the two stay separate.
    director().eventDispatcher().touchBegan(1, {100, 100});
    director().eventDispatcher().touchEnded(1, {100, 100});
    EXPECT_EQ(heard, 0);
    run(0.4f);
    EXPECT_EQ(ran, 1);
    director().eventDispatcher().touchBegan(2, {100, 100});
    EXPECT_EQ(heard, 1);
}

TEST_F(BaseSceneTest, ShakeEndsAtTheOrigin) {
    auto* scene = engine::create<TestScene>(false, CBaseScene::FrameTypeNone);
    director().runWithScene(scene);
    run(0.1f);
    scene->shake(30);
    // The first offset is applied at once, before any frame has run.
    EXPECT_EQ(scene->y(), 30);
    run(0.1f);
    EXPECT_NE(scene->y(), 0);
    run(0.2f);
    // An exact comparison: the shake has to finish on the origin, not merely near it.
    EXPECT_EQ(scene->position(), glm::vec2(0, 0));
}

TEST_F(BaseSceneTest, TutorialHandIsMadeOnceAndKeptOnTop) {
    auto* scene = engine::create<TestScene>(false, CBaseScene::FrameTypeNone);
    director().runWithScene(scene);
    run(0.1f);
    scene->showPointArrow({100, 200});
    // Added after the hand at the top order, this node lies above it until the second
    // showPointArrow moves the hand to the end of the children.
    scene->addChild(engine::create<engine::Node>(), CBaseScene::kTopZOrder);
    scene->showPointArrow({300, 400});
    int hands = 0;
    for (const auto& child : scene->children()) hands += dynamic_cast<CTutorialArrow*>(child.get()) ? 1 : 0;
    EXPECT_EQ(hands, 1);
    EXPECT_NE(dynamic_cast<CTutorialArrow*>(scene->children().back().get()), nullptr)
        << "the hand moves above the rest";
    scene->dismissArrow();
}

// Keeps the file names in the order they are played and ignores the volumes.
struct RecordingOutput : CSoundOutput {
    std::vector<std::string> music;
    void playMusic(const std::string& file, bool) override { music.push_back(file); }
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};

TEST_F(BaseSceneTest, HomeMusicFollowsTheSkillThenTheTown) {
    RecordingOutput output;
    CSoundOutput::setCurrent(&output);
    // Ends whatever played before, so that the first home music counts as a new start.
    CVendraSound::getInstance()->stopBgm();
    SaveChef()->setSkillEffecting(SaveShop()->getChef(), true);
    CBaseScene::playHomeBgm();
    // The second call must not start the same file again, so the list still has one entry.
    CBaseScene::playHomeBgm();
    EXPECT_EQ(output.music, std::vector<std::string>{"bgm_fever.ogg"});

    SaveChef()->setSkillEffecting(SaveShop()->getChef(), false);
    const auto town = DatabaseTown()->getDataWithID(SaveUser()->getTown());
    CBaseScene::playHomeBgm();
    // Category 0 has its own file; a category of 2 would give "bgm_town_2.ogg".
    EXPECT_EQ(output.music.back(),
              town.getCategory() == 0 ? "bgm_vendra.ogg" : "bgm_town_" + std::to_string(town.getCategory()) + ".ogg");
    CVendraSound::getInstance()->stopBgm();
    // `output` is a local, so the global pointer has to be cleared before it goes out of scope.
    // The checks above use EXPECT, so a failure still reaches this line.
    CSoundOutput::setCurrent(nullptr);
}

}  // namespace
