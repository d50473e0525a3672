#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): the mixer's own name

namespace engine {

// The sample layout of a block of sound: an SDL audio format, channel count and samples per second.
struct SoundFormat {
    std::uint16_t format = 0;
    int channels = 0;
    int rate = 0;
};

// The game's sound: one music stream and many short effects. Files are asset names or paths; a file that
// is empty, missing or unreadable plays nothing. Without a sound device (open() failed or was never
// called) every call is a silent no-op. Used from the main thread only.
class AudioEngine {
public:
    using EffectHandle = std::uint32_t;
    static constexpr EffectHandle kNoEffect = 0;  // stopping, pausing or asking about it is harmless

    static AudioEngine& instance();

    AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;
    ~AudioEngine();

    // Opens the sound device; false, leaving the engine silent, when there is none.
    bool open();
    void close();
    bool isOpen() const { return mOpen; }

    void preloadMusic(const std::string& file);
    // Replaces the current music; false (and silence) when the file cannot be played.
    bool playMusic(const std::string& file, bool loop = true);
    void stopMusic();  // the music stays loaded
    void pauseMusic();
    void resumeMusic();                 // only music that was paused, not music that was stopped or had ended
    bool isMusicPlaying() const;        // false while paused
    void setMusicVolume(float volume);  // 0 to 1
    float musicVolume() const { return mMusicVolume; }

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);  // stops it where it plays
    // Plays an effect at a gain (above 1 amplifies, clipping at full scale) and a pitch (2 is an octave up
    // and twice as fast). Answers a handle that no later effect shares, or kNoEffect when nothing plays.
    EffectHandle playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float gain = 1.0f);
    void stopEffect(EffectHandle handle);
    void pauseEffect(EffectHandle handle);
    void resumeEffect(EffectHandle handle);
    bool isEffectPlaying(EffectHandle handle) const;  // false once finished, stopped or while paused
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);  // 0 to 1, also for effects already playing
    float effectsVolume() const { return mEffectsVolume; }

    // The same sound played pitch times faster, through SDL's resampler.
    static std::vector<std::uint8_t> resampleForPitch(const std::uint8_t* samples, std::size_t bytes,
                                                      const SoundFormat& format, float pitch);
    // Multiplies signed 16-bit samples by gain, clipping at full scale.
    static void amplify(std::int16_t* samples, std::size_t count, float gain);

private:
    struct Channel {
        EffectHandle handle = kNoEffect;
        float gain = 1.0f;
        std::atomic<float> boost{1.0f};  // the part of the gain above 1, read by the mixing thread
    };
    using PitchKey = std::pair<std::string, long>;

    std::optional<std::string> resolve(const std::string& file) const;
    Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path, float pitch);
    int channelOf(EffectHandle handle) const;
    int freeChannel();
    void applyVolume(int channel);

    bool mOpen = false;
    SoundFormat mFormat;
    std::map<std::string, Mix_Music*> mMusic;
    std::map<PitchKey, Mix_Chunk*> mEffects;
    std::unique_ptr<Channel[]> mChannels;  // fixed in place: the mixing thread holds pointers into it
    int mChannelCount = 0;
    EffectHandle mLastHandle = kNoEffect;
    float mMusicVolume = 1.0f;
    float mEffectsVolume = 1.0f;
};

}  // namespace engine
