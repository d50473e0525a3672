#include "Classes/CGameApplication.h"

#include <gtest/gtest.h>

#include "Classes/common/CPurchaseManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/savedata/SavedataFixture.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/utility/CPlatformHost.h"
#include "engine/scene/Director.h"

namespace {

// Only one call is counted for each direction: music for pausing, effects for resuming.
struct CountingOutput : CSoundOutput {
    int pauses = 0, resumes = 0;
    void pauseMusic() override { ++pauses; }
    void resumeMusic() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override { ++resumes; }
    bool isMusicPlaying() const override { return true; }
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
};

// Keeps the ids, so a test can tell whether notifications were scheduled or removed without any
// being shown.
struct NotificationHost : CPlatformHost {
    std::vector<int> scheduled, removed;
    int removedAll = 0;
    void setNotification(const std::string&, int, const std::string&, int id) override { scheduled.push_back(id); }
    void removeNotification(int id) override { removed.push_back(id); }
    void removeAllNotifications() override { ++removedAll; }
};

class ToldScene : public CBaseScene {
public:
    bool init(bool story) {
        mStory = story;
        return CBaseScene::init();
    }
    void onEnterBackground() override { ++backgrounds; }
    void onResumeFromBackground() override { ++resumes; }
    // A story scene refuses saving; this is how the tests choose between the two kinds.
    bool savesInBackground() const override { return !mStory; }
    int backgrounds = 0, resumes = 0;

private:
    bool mStory = false;
};

// The purchase service never answers while the test looks.
struct SilentStore : CPurchaseService {
    // The purchase therefore stays open until the test ends it.
    void purchase(const std::string&) override {}
};

class ApplicationTest : public SavedataFixture {
protected:
    void SetUp() override {
        SavedataFixture::SetUp();
        engine::Director::instance().reset();
        Savedata()->initialize();
        ASSERT_TRUE(Savedata()->doLoad());
        CSoundOutput::setCurrent(&output);
        SetPlatformHost(&host);
        // The factory reads story when the scene is made, so a test sets it before launch. It also
        // notes the scene, whose pointer is good only until the director is reset.
        CGameApplication::setFirstSceneFactory([this] { return scene = engine::create<ToldScene>(story); });
    }
    void TearDown() override {
        // The factory captures this fixture, so it must not outlast it. The other global pointers
        // are cleared for the same reason.
        CGameApplication::setFirstSceneFactory(nullptr);
        SetPurchaseService(nullptr);
        SetPlatformHost(nullptr);
        CSoundOutput::setCurrent(nullptr);
        engine::Director::instance().reset();
        SavedataFixture::TearDown();
    }
    void launch() {
        ASSERT_TRUE(application.applicationDidFinishLaunching());
        // A few frames let the director bring the first scene up before a test looks at it.
        for (int i = 0; i < 5; ++i) application.step(CGameApplication::kFrameInterval);
        // Marks the user data as changed, so that saved turns true only if something writes it
        // afterwards.
        SaveUser()->setName("unsaved");
    }
    void finishStoryTutorial() { SaveUser()->setTutorialFinished(CSavedataUtility::TutorialStory, true); }
    bool saved() const { return !Savedata()->getUser()->isChanged(); }

    CGameApplication application;  // a fresh one: the process's own is the host's
    CountingOutput output;
    NotificationHost host;
    ToldScene* scene = nullptr;
    bool story = false;
};

TEST_F(ApplicationTest, LaunchRunsTheFirstSceneAtTheDesignSize) {
    launch();
    EXPECT_EQ(engine::Director::instance().runningScene(), scene);
    EXPECT_EQ(engine::Director::instance().designSize(), glm::vec2(640, 1136));
    EXPECT_EQ(host.removedAll, 1);
}

TEST_F(ApplicationTest, ForegroundBeforeAnyBackgroundOnlyRestartsTheLoop) {
    launch();
    // Stopped by hand, so that a running loop afterwards can only come from the foreground call.
    engine::Director::instance().stopAnimation();
    application.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    EXPECT_EQ(output.resumes, 0);
    EXPECT_EQ(scene->resumes, 0);
    EXPECT_TRUE(host.removed.empty());
}

TEST_F(ApplicationTest, BackgroundSavesAndSchedulesOnceTheStoryTutorialIsDone) {
    launch();
    // Has to follow launch and precede the background call, which looks at the tutorial.
    finishStoryTutorial();
    application.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_EQ(output.pauses, 1);
    EXPECT_EQ(scene->backgrounds, 1);
    EXPECT_TRUE(saved());
    EXPECT_FALSE(host.scheduled.empty());
    application.applicationWillEnterForeground();
    EXPECT_EQ(output.resumes, 1);
    EXPECT_EQ(scene->resumes, 1);
    EXPECT_FALSE(host.removed.empty());
}

TEST_F(ApplicationTest, BackgroundInTheStoryOrBeforeItsTutorialPausesButWritesNothing) {
    // Either reason alone is enough: the first round has a plain scene with the tutorial open, the
    // second a story scene with it finished.
    for (const bool inStory : {false, true}) {
        SCOPED_TRACE(inStory ? "story scene" : "tutorial not finished");
        story = inStory;
        // The second round needs a new scene with its counters at 0 and a save without the first
        // round's state.
        engine::Director::instance().reset();
        Savedata()->initialize();
        launch();
        if (inStory) finishStoryTutorial();
        application.applicationDidEnterBackground();
        EXPECT_EQ(scene->backgrounds, 1);
        EXPECT_FALSE(saved());
        EXPECT_TRUE(host.scheduled.empty());
        EXPECT_TRUE(application.hasEnteredBackground());
    }
}

TEST_F(ApplicationTest, BackgroundDuringAPurchaseOnlyStopsTheLoop) {
    SilentStore store;
    SetPurchaseService(&store);
    launch();
    finishStoryTutorial();
    CPurchaseManager::getInstance()->startPurchase("egg_1");
    application.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_EQ(output.pauses, 0);
    EXPECT_EQ(scene->backgrounds, 0);
    EXPECT_FALSE(saved());
    // The application does not count as having been in the background, which matches the paused
    // music and the scene notice being left out.
    EXPECT_FALSE(application.hasEnteredBackground());
    // The purchase manager is shared by the whole process, so the purchase is closed here, before
    // the local store goes away and other tests run.
    CPurchaseManager::getInstance()->onCanceled({"egg_1", ""});
}

}  // namespace
