/*
 * Plays music and effects through a replaceable output and fades the music over time. A player's
 * calls go to the current output, whose base version hands them to the audio engine. The player
 * keeps the volumes and the fade factor itself and sends their products when one changes. A fade
 * with a positive length only sets up state; the per-frame update then moves the factor and runs
 * the callback at the end.
 */
#include "Classes/utility/CSoundPlayer.h"

#include <cmath>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }

CSoundOutput gEngineOutput;
CSoundOutput* gOutput = &gEngineOutput;

// Volumes are fractions; anything that is not above 0 (a NaN included) is silence.
float clampVolume(float volume) {
    // Written as a negation because every comparison with NaN is false, so testing for volume <= 0
    // would let a NaN through.
    if (!(volume > 0.0f)) return 0.0f;
    return volume > 1.0f ? 1.0f : volume;
}

}  // namespace

void CSoundOutput::preloadMusic(const std::string& file) { audio().preloadMusic(file); }
void CSoundOutput::playMusic(const std::string& file, bool loop) { audio().playMusic(file, loop); }
void CSoundOutput::stopMusic() { audio().stopMusic(); }
void CSoundOutput::pauseMusic() { audio().pauseMusic(); }
void CSoundOutput::resumeMusic() { audio().resumeMusic(); }
bool CSoundOutput::isMusicPlaying() const { return audio().isMusicPlaying(); }
void CSoundOutput::setMusicVolume(float volume) { audio().setMusicVolume(volume); }
void CSoundOutput::preloadEffect(const std::string& file) { audio().preloadEffect(file); }
void CSoundOutput::unloadEffect(const std::string& file) { audio().unloadEffect(file); }
CSoundOutput::Handle CSoundOutput::playEffect(const std::string& file, bool loop, float pitch, float gain) {
    return audio().playEffect(file, loop, pitch, gain);
}
void CSoundOutput::stopEffect(Handle handle) { audio().stopEffect(handle); }
void CSoundOutput::pauseEffect(Handle handle) { audio().pauseEffect(handle); }
void CSoundOutput::resumeEffect(Handle handle) { audio().resumeEffect(handle); }
void CSoundOutput::stopAllEffects() { audio().stopAllEffects(); }
void CSoundOutput::pauseAllEffects() { audio().pauseAllEffects(); }
void CSoundOutput::resumeAllEffects() { audio().resumeAllEffects(); }
void CSoundOutput::setEffectsVolume(float volume) { audio().setEffectsVolume(volume); }

CSoundOutput& CSoundOutput::current() { return *gOutput; }
// Players look the output up on each call, so a change works at once, but their volumes reach the
// new output only when a player next applies them.
void CSoundOutput::setCurrent(CSoundOutput* output) { gOutput = output ? output : &gEngineOutput; }

CSoundPlayer::CSoundPlayer() { ensureUpdating(); }

// The scheduled function holds this pointer, so it must be gone from the scheduler before the
// player is.
CSoundPlayer::~CSoundPlayer() { engine::Director::instance().scheduler().unscheduleAll(this); }

void CSoundPlayer::ensureUpdating() {
    auto& scheduler = engine::Director::instance().scheduler();
    if (!scheduler.isUpdateScheduled(this)) {
        scheduler.scheduleUpdate(this, kUpdatePriority, [this](float dt) { update(dt); });
    }
}

void CSoundPlayer::preLoadBgm(const std::string& file) { output().preloadMusic(file); }
void CSoundPlayer::playBgm(const std::string& file) { playBgm(file, true); }

void CSoundPlayer::playBgm(const std::string& file, bool loop) {
    // New music starts at full fade volume, even after a fade out that left the factor at 0. A
    // fade still running is dropped and its callback does not run, because update() returns early
    // on FadeNone.
    mFadeFactor = 1.0f;
    applyVolumes();
    mFadeMode = FadeNone;
    output().playMusic(file, loop);
}

void CSoundPlayer::stopBgm() { output().stopMusic(); }
void CSoundPlayer::pauseBgm() { output().pauseMusic(); }
void CSoundPlayer::resumeBgm() { output().resumeMusic(); }
bool CSoundPlayer::isPlayingBgm() const { return output().isMusicPlaying(); }
void CSoundPlayer::preLoadSe(const std::string& file) { output().preloadEffect(file); }
void CSoundPlayer::unLoadSe(const std::string& file) { output().unloadEffect(file); }
CSoundPlayer::Handle CSoundPlayer::playSe(const std::string& file, float gain) {
    return playSe(file, false, 1.0f, gain);
}
CSoundPlayer::Handle CSoundPlayer::playSe(const std::string& file, bool loop, float pitch, float gain) {
    return output().playEffect(file, loop, pitch, gain);
}
void CSoundPlayer::stopSe(Handle handle) { output().stopEffect(handle); }
void CSoundPlayer::pauseSe(Handle handle) { output().pauseEffect(handle); }
void CSoundPlayer::resumeSe(Handle handle) { output().resumeEffect(handle); }
void CSoundPlayer::stopAllSe() { output().stopAllEffects(); }
void CSoundPlayer::pauseAllSe() { output().pauseAllEffects(); }
void CSoundPlayer::resumeAllSe() { output().resumeAllEffects(); }

void CSoundPlayer::setMasterVolume(float volume) {
    mMasterVolume = clampVolume(volume);
    applyVolumes();
}

void CSoundPlayer::setBgmVolume(float volume) {
    mBgmVolume = clampVolume(volume);
    applyVolumes();
}

void CSoundPlayer::setSeVolume(float volume) {
    mSeVolume = clampVolume(volume);
    applyVolumes();
}

void CSoundPlayer::applyVolumes() {
    // With music at 0.8, master at 0.5 and a fade factor of 0.75 the output gets 0.3. Effects
    // leave the factor out, so a fade does not touch them.
    output().setMusicVolume(mBgmVolume * mMasterVolume * mFadeFactor);
    output().setEffectsVolume(mSeVolume * mMasterVolume);
}

void CSoundPlayer::fadeIn(float seconds, std::function<void()> callback) {
    ensureUpdating();
    mFadeTimer = CTimer{};
    // A length of zero or less takes the end state at once and calls back before returning, which
    // also keeps a zero interval out of the division in update().
    if (seconds > 0) {
        mFadeTimer.interval = seconds;
        mFadeFactor = 0.0f;
        applyVolumes();
        mFadeMode = FadeIn;
        mFadeCallback = std::move(callback);
        return;
    }
    mFadeFactor = 1.0f;
    applyVolumes();
    mFadeMode = FadeNone;
    if (callback) callback();
}

void CSoundPlayer::fadeOut(float seconds, std::function<void()> callback) {
    ensureUpdating();
    mFadeTimer = CTimer{};
    if (seconds > 0) {
        mFadeFactor = 1.0f;
        mFadeTimer.interval = seconds;
        applyVolumes();
        mFadeMode = FadeOut;
        mFadeCallback = std::move(callback);
        return;
    }
    mFadeFactor = 0.0f;
    applyVolumes();
    mFadeMode = FadeNone;
    // Cleared before the callback runs, so that a fade started by the callback keeps the one it
    // stores.
    mFadeCallback = nullptr;
    if (callback) callback();
}

void CSoundPlayer::update(float dt) {
    if (mFadeMode == FadeNone) return;
    mFadeTimer.elapsed += dt;
    // A two-second fade out has progress 0.25 after half a second, so its factor is 0.75.
    const float progress = mFadeTimer.elapsed / mFadeTimer.interval;
    if (progress < 1.0f) {
        mFadeFactor = mFadeMode == FadeIn ? progress : 1.0f - progress;
        applyVolumes();
        return;
    }
    // The end value is set outright, as the last frame may overshoot the interval. After a fade
    // out the music is silent but not stopped.
    mFadeFactor = mFadeMode == FadeIn ? 1.0f : 0.0f;
    // Reset before the callback runs; done after it, this would cancel a fade that the callback
    // started.
    mFadeMode = FadeNone;
    applyVolumes();
    // Taken out before it runs: the callback may start the next fade, which stores a callback of its own.
    auto finished = std::exchange(mFadeCallback, nullptr);
    if (finished) finished();
}
