#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/utility/CTimer.h"
#include "engine/core/Ref.h"

// Where a sound player's calls end up: the engine's audio engine by default; tests put a recorder in
// its place.
class CSoundOutput {
public:
    using Handle = std::uint32_t;
    virtual ~CSoundOutput() = default;

    virtual void preloadMusic(const std::string& file);
    virtual void playMusic(const std::string& file, bool loop);
    virtual void stopMusic();
    virtual void pauseMusic();
    virtual void resumeMusic();
    virtual bool isMusicPlaying() const;
    virtual void setMusicVolume(float volume);

    virtual void preloadEffect(const std::string& file);
    virtual void unloadEffect(const std::string& file);
    virtual Handle playEffect(const std::string& file, bool loop, float pitch, float gain);
    virtual void stopEffect(Handle handle);
    virtual void pauseEffect(Handle handle);
    virtual void resumeEffect(Handle handle);
    virtual void stopAllEffects();
    virtual void pauseAllEffects();
    virtual void resumeAllEffects();
    virtual void setEffectsVolume(float volume);

    // The output every player uses; setting null restores the audio engine.
    static CSoundOutput& current();
    static void setCurrent(CSoundOutput* output);
};

// A general sound player over one music stream and many effects, with master, music and effect volumes
// and fades of the music that end in a callback. Its per-frame update runs for the life of the process.
class CSoundPlayer : public engine::Object {
public:
    using Handle = CSoundOutput::Handle;
    enum FadeMode { FadeNone = 0, FadeIn = 1, FadeOut = 2 };
    static constexpr int kUpdatePriority = 1;

    CSoundPlayer();
    ~CSoundPlayer() override;

    virtual void preLoadBgm(const std::string& file);
    virtual void playBgm(const std::string& file);
    virtual void playBgm(const std::string& file, bool loop);
    virtual void stopBgm();
    virtual void pauseBgm();
    virtual void resumeBgm();
    virtual bool isPlayingBgm() const;
    virtual void preLoadSe(const std::string& file);
    virtual void unLoadSe(const std::string& file);
    virtual Handle playSe(const std::string& file, float gain);
    virtual Handle playSe(const std::string& file, bool loop, float pitch, float gain);
    virtual void stopSe(Handle handle);
    virtual void pauseSe(Handle handle);
    virtual void resumeSe(Handle handle);
    virtual void stopAllSe();
    virtual void pauseAllSe();
    virtual void resumeAllSe();
    virtual void setMasterVolume(float volume);
    virtual float getMasterVolume() const { return mMasterVolume; }
    virtual void setBgmVolume(float volume);
    virtual float getBgmVolume() const { return mBgmVolume; }
    virtual void setSeVolume(float volume);
    virtual float getSeVolume() const { return mSeVolume; }
    virtual void update(float dt);

    void fadeIn(float seconds, std::function<void()> callback);
    void fadeOut(float seconds, std::function<void()> callback);
    float getFadeFactor() const { return mFadeFactor; }
    int getFadeMode() const { return mFadeMode; }

    // Schedules the per-frame update again where the scheduler was emptied (a test's reset).
    void ensureUpdating();

protected:
    CSoundOutput& output() const { return CSoundOutput::current(); }

private:
    void applyVolumes();

    float mMasterVolume = 1.0f;
    float mBgmVolume = 1.0f;
    float mSeVolume = 1.0f;
    float mFadeFactor = 1.0f;
    CTimer mFadeTimer;
    int mFadeMode = FadeNone;
    std::function<void()> mFadeCallback;
};
