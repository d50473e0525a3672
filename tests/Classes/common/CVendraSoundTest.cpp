/*
 * Checks the sound player through an output that only records calls, so no audio is played. The
 * player sends its requests to the current CSoundOutput, while the switches and volumes in the
 * saved configuration decide which of them get through. Time passes only when run() steps the
 * Director, which moves the fades and the delay between effects. The fixture installs the output
 * before it creates the player and destroys the player before it takes the output away.
 */
#include "Classes/common/CVendraSound.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/savedata/SavedataFixture.h"
#include "engine/scene/Director.h"

namespace {

// Records what the player asks of the audio engine.
struct RecordingOutput : CSoundOutput {
    std::vector<std::string> music;  // files started
    std::vector<Handle> stopped;
    std::vector<std::string> effects;
    // -1 lies outside the volume range, so it shows that no volume has been set yet.
    float musicVolume = -1;
    float effectsVolume = -1;
    bool musicPlaying = false;
    // Grows with each effect, so every started effect has a handle of its own and the tests can
    // tell which one was stopped.
    Handle nextHandle = 1;

    void playMusic(const std::string& file, bool) override {
        music.push_back(file);
        musicPlaying = true;
    }
    void stopMusic() override { musicPlaying = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return musicPlaying; }
    void setMusicVolume(float volume) override { musicVolume = volume; }
    void setEffectsVolume(float volume) override { effectsVolume = volume; }
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    Handle playEffect(const std::string& file, bool, float, float) override {
        effects.push_back(file);
        return nextHandle++;
    }
    void stopEffect(Handle handle) override { stopped.push_back(handle); }
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
};

class SoundTest : public SavedataFixture {
protected:
    void SetUp() override {
        SavedataFixture::SetUp();
        // The Director is one shared instance, hence the reset both before and after each test.
        engine::Director::instance().reset();
        CSoundOutput::setCurrent(&output);
        Savedata()->initialize();
        sound = std::make_unique<CVendraSound>();
    }
    void TearDown() override {
        sound.reset();
        CSoundOutput::setCurrent(nullptr);
        engine::Director::instance().reset();
        SavedataFixture::TearDown();
    }
    void run(float seconds) {
        constexpr float kFrame = 1.0f / 100;
        // The small margin absorbs the rounding of the summed floats: run(0.03f) makes three
        // steps, at 0, 0.01 and 0.02, and never a fourth.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine::Director::instance().step(kFrame);
    }

    RecordingOutput output;
    std::unique_ptr<CVendraSound> sound;
};

TEST_F(SoundTest, MusicOfTheTableStartsOnceUntilStopped) {
    sound->playLumpoBgm(CVendraSound::BgmFever, true);
    sound->playLumpoBgm(CVendraSound::BgmFever, true);
    EXPECT_EQ(output.music, std::vector<std::string>{"bgm_fever.ogg"});
    sound->stopBgm();
    EXPECT_EQ(sound->getCurrentBgm(), CVendraSound::BgmNone);
    sound->playLumpoBgm(CVendraSound::BgmFever, true);
    // After the stop the same music counts as new, so the list of starts grows from one to two.
    EXPECT_EQ(output.music.size(), 2u);
}

TEST_F(SoundTest, MusicSwitchedOffStopsAndForgets) {
    sound->playLumpoBgm(CVendraSound::BgmTown1, true);
    SaveConfig()->setBgmEnable(false);
    // Asking for other music while the switch is off does not start it, but does stop what is
    // playing and clears the remembered track.
    sound->playLumpoBgm(CVendraSound::BgmTown2, true);
    EXPECT_FALSE(output.musicPlaying);
    EXPECT_EQ(sound->getCurrentBgm(), CVendraSound::BgmNone);
    SaveConfig()->setBgmEnable(true);
    // Gives a delayed restart the time to show itself; the only start on record must remain that
    // of the first track.
    run(0.1f);
    EXPECT_EQ(output.music.size(), 1u);
}

TEST_F(SoundTest, ResumeRestartsTheRememberedMusicWhenItHadStopped) {
    sound->playLumpoBgm(CVendraSound::JingleWin, false);
    output.musicPlaying = false;  // the jingle ended
    sound->resumeBgm();
    EXPECT_EQ(output.music, (std::vector<std::string>{"jingle_win.ogg", "jingle_win.ogg"}));
    EXPECT_EQ(sound->getCurrentBgm(), CVendraSound::JingleWin);
}

TEST_F(SoundTest, RefusedEffectsAnswerNoHandle) {
    // Zero volume and the switch are tested apart, since either one alone must refuse the effect
    // before it reaches the output.
    SaveConfig()->setSeVolume(0);
    EXPECT_EQ(sound->playLumpoSe(CVendraSound::SeClick, 1, 1), CVendraSound::kNoHandle);
    SaveConfig()->setSeVolume(0.5f);
    SaveConfig()->setSeEnable(false);
    EXPECT_EQ(sound->playLumpoSe(CVendraSound::SeClick, 1, 1), CVendraSound::kNoHandle);
    EXPECT_TRUE(output.effects.empty());
    SaveConfig()->setSeEnable(true);
    EXPECT_NE(sound->playLumpoSe(CVendraSound::SeClick, 1, 1), CVendraSound::kNoHandle);
}

TEST_F(SoundTest, BubblePlaysAtMostOncePerDelay) {
    EXPECT_NE(sound->playLumpoSe(CVendraSound::SeBubble, 1, 1), CVendraSound::kNoHandle);
    run(0.03f);
    // The refused call does not restart the delay: the next one comes only 0.03 s later and plays,
    // being 0.06 s after the first.
    EXPECT_EQ(sound->playLumpoSe(CVendraSound::SeBubble, 1, 1), CVendraSound::kNoHandle);
    run(0.03f);
    EXPECT_NE(sound->playLumpoSe(CVendraSound::SeBubble, 1, 1), CVendraSound::kNoHandle);
    EXPECT_EQ(output.effects.size(), 2u);
}

TEST_F(SoundTest, SixthEffectStopsTheOldest) {
    std::vector<CSoundPlayer::Handle> handles;
    for (int i = 0; i < 6; ++i) handles.push_back(sound->playLumpoSe(CVendraSound::SeClick, 1, 1));
    // The sixth start pushes out the first handle, which leaves five tracked.
    EXPECT_EQ(output.stopped, std::vector<CSoundPlayer::Handle>{handles[0]});
    EXPECT_EQ(sound->getTrackedEffectCount(), 5u);
}

TEST_F(SoundTest, VolumesAreClamped) {
    sound->setBgmVolume(1.5f);
    sound->setSeVolume(-0.2f);
    EXPECT_EQ(sound->getBgmVolume(), 1.0f);
    EXPECT_EQ(sound->getSeVolume(), 0.0f);
    // NaN compares false with everything, so a clamp made of plain comparisons could let it
    // through. It has to come out as 0.
    sound->setMasterVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(sound->getMasterVolume(), 0.0f);
}

TEST_F(SoundTest, FadeOutHalvesThenSilencesAndCallsOnce) {
    sound->setBgmVolume(0.8f);
    int calls = 0;
    sound->fadeOut(1.0f, [&] { ++calls; });
    run(0.5f);
    // Halfway through the fade the volume is 0.8 * 0.5 = 0.4; one frame changes it by 0.008, which
    // the tolerance covers.
    EXPECT_NEAR(output.musicVolume, 0.4f, 0.02f);
    // Runs 0.1 s past the end of the fade, so a callback repeated on later frames would be
    // counted.
    run(0.6f);
    EXPECT_EQ(output.musicVolume, 0.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundTest, FadeInOfZeroRunsAtOnce) {
    int calls = 0;
    // No frame is stepped here, so the callback must run before fadeIn() returns.
    sound->fadeIn(0, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sound->getFadeFactor(), 1.0f);
}

// The music command of an event script starts the next fade from inside the callback of the last.
TEST_F(SoundTest, FadeStartedFromTheFinishedCallbackKeepsItsOwnCallback) {
    int second = 0;
    // The inner fade sets its callback while the outer one is still being called. If the player
    // cleared its stored callback after the call instead of before, the inner one would be lost
    // and second would stay 0.
    sound->fadeOut(0.1f, [&] { sound->fadeIn(0.1f, [&] { ++second; }); });
    // The first fade ends after 0.1 s, which leaves the second one about halfway at this point.
    run(0.15f);
    EXPECT_EQ(sound->getFadeMode(), CSoundPlayer::FadeIn);
    run(0.15f);
    EXPECT_EQ(second, 1);
}

}  // namespace
