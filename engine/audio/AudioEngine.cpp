/*
 * Plays one music stream and many overlapping effects through SDL_mixer. A file name is resolved
 * to a path, which keys the caches of loaded music and of effects per pitch; the caches own what
 * they hold until it is unloaded or the engine closes. An effect then takes a free mixer channel
 * and gets a handle, which later calls translate back to the channel. Loudness is split between
 * the mixer's volume, which ends at full scale, and a boost factor that the mixing thread reads
 * from an atomic. Volumes may be set before open(), which applies them.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 1024;
// Channels double from here as effects overlap: 16, 32, then 64, where further effects are
// refused.
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;
constexpr float kPitchSteps = 1000.0f;  // pitches closer than this share one resampled copy
constexpr std::size_t kResamplerTailFrames = 8192;
constexpr int kLoopForever = -1;
constexpr int kPlayOnce = 1;

float unitRange(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }  // NaN gives 0

int mixerVolume(float unit) { return static_cast<int>(std::lround(unit * MIX_MAX_VOLUME)); }

// Runs on the mixing thread over one channel's samples before its volume is applied.
void boostChannel(int, void* stream, int bytes, void* boost) {
    // Relaxed order is enough: the factor is a lone value and no other data is published through
    // it.
    const float factor = static_cast<std::atomic<float>*>(boost)->load(std::memory_order_relaxed);
    if (factor > 1.0f)
        AudioEngine::amplify(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(std::int16_t),
                             factor);
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

// All slots exist from the start, so adding mixer channels later never moves a boost factor the
// mixing thread points to.
AudioEngine::AudioEngine() : mChannels(std::make_unique<Channel[]>(kMaxChannels)) {}

AudioEngine::~AudioEngine() {
    // A host that shut SDL down first has closed the device with it.
    if (SDL_WasInit(SDL_INIT_AUDIO)) close();
}

bool AudioEngine::open() {
    if (mOpen) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        fmt::print(stderr, "No sound device ({}); the game runs silent.\n", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    // No changes allowed: the mixer converts to this layout, which the gain boost relies on.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kStereo, kBufferSamples, nullptr, 0) != 0) {
        fmt::print(stderr, "No sound device ({}); the game runs silent.\n", Mix_GetError());
        // Undoes the steps above, so that a later open() starts afresh.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mFormat = {AUDIO_S16SYS, kStereo, kRate};
    mChannelCount = Mix_AllocateChannels(kInitialChannels);
    // Handles from before an earlier close() must not match. The handle counter itself is not
    // reset, so old numbers are not dealt out again either.
    for (int channel = 0; channel < kMaxChannels; ++channel) mChannels[channel].handle = kNoEffect;
    // Set before the volume calls below, which reach the mixer only when the engine is open.
    mOpen = true;
    setMusicVolume(mMusicVolume);
    setEffectsVolume(mEffectsVolume);
    return true;
}

void AudioEngine::close() {
    if (!mOpen) return;
    // Playback ends first, then the sounds are freed, and only then does the device close: the
    // mixer must not be reading a chunk that is being released.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [key, chunk] : mEffects) Mix_FreeChunk(chunk);
    for (auto& [path, music] : mMusic) Mix_FreeMusic(music);
    mEffects.clear();
    mMusic.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mOpen = false;
}

std::optional<std::string> AudioEngine::resolve(const std::string& file) const {
    if (file.empty()) return std::nullopt;
    // A path that exists as given wins over an asset of the same name. The result is also the
    // cache key, so names that resolve to one path share one loaded copy.
    if (FileUtils::fileExists(file)) return file;
    return FileUtils::instance().findAsset(file);
}

Mix_Music* AudioEngine::loadMusic(const std::string& path) {
    if (const auto found = mMusic.find(path); found != mMusic.end()) return found->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    // A failed load is not remembered, so the next request tries the file again.
    if (music) mMusic.emplace(path, music);
    return music;
}

void AudioEngine::preloadMusic(const std::string& file) {
    if (!mOpen) return;
    if (const auto path = resolve(file)) loadMusic(*path);
}

bool AudioEngine::playMusic(const std::string& file, bool loop) {
    if (!mOpen) return false;
    const auto path = resolve(file);
    if (!path) Diagnostics::reportMissing(MissingKind::Sound, file);
    Mix_Music* music = path ? loadMusic(*path) : nullptr;
    if (!music) {
        // The previous track stops here too; otherwise it would play on under a scene that asked
        // for another.
        Mix_HaltMusic();
        return false;
    }
    // The mixer counts plays for music but extra repeats for channels, which is why one play is 1
    // here and 0 in playEffect().
    return Mix_PlayMusic(music, loop ? kLoopForever : kPlayOnce) == 0;
}

void AudioEngine::stopMusic() {
    if (mOpen) Mix_HaltMusic();
}

void AudioEngine::pauseMusic() {
    if (mOpen) Mix_PauseMusic();
}

void AudioEngine::resumeMusic() {
    if (mOpen) Mix_ResumeMusic();
}

// The mixer reports paused music as playing, hence the second question.
bool AudioEngine::isMusicPlaying() const { return mOpen && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void AudioEngine::setMusicVolume(float volume) {
    mMusicVolume = unitRange(volume);
    if (mOpen) Mix_VolumeMusic(mixerVolume(mMusicVolume));
}

Mix_Chunk* AudioEngine::loadEffect(const std::string& path, float pitch) {
    // Pitch is rounded to thousandths so that it can be compared exactly: 1.5 gives 1500, and
    // 1.0004 gives 1000, which is the unaltered file.
    const PitchKey key{path, std::lround(pitch * kPitchSteps)};
    if (const auto found = mEffects.find(key); found != mEffects.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    if (key.second == std::lround(kPitchSteps)) {
        // The mixer converts the file to the opened device's layout while loading, so the
        // resampling below can rely on mFormat.
        chunk = Mix_LoadWAV(path.c_str());
    } else if (Mix_Chunk* original = loadEffect(path, 1.0f)) {
        // The recursion is one level deep, since pitch 1 takes the branch above. It also leaves
        // the original in the cache, ready for other pitches.
        const auto samples = resampleForPitch(original->abuf, original->alen, mFormat, pitch);
        if (samples.empty()) return nullptr;
        // Allocated as the mixer does, so that Mix_FreeChunk releases it.
        chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        chunk->allocated = 1;
        chunk->abuf = static_cast<Uint8*>(SDL_malloc(samples.size()));
        std::memcpy(chunk->abuf, samples.data(), samples.size());
        chunk->alen = static_cast<Uint32>(samples.size());
        chunk->volume = MIX_MAX_VOLUME;
    }
    if (chunk) mEffects.emplace(key, chunk);
    return chunk;
}

void AudioEngine::preloadEffect(const std::string& file) {
    if (!mOpen) return;
    if (const auto path = resolve(file)) loadEffect(*path, 1.0f);
}

void AudioEngine::unloadEffect(const std::string& file) {
    if (!mOpen) return;
    const auto path = resolve(file);
    if (!path) return;
    // Keys sort by path and then by pitch, so all copies of one file lie side by side. Starting
    // from the lowest possible pitch finds the first of them.
    for (auto entry = mEffects.lower_bound({*path, std::numeric_limits<long>::min()});
         entry != mEffects.end() && entry->first.first == *path;) {
        Mix_FreeChunk(entry->second);  // halts the channels that play it
        entry = mEffects.erase(entry);
    }
}

AudioEngine::EffectHandle AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float gain) {
    if (!mOpen) return kNoEffect;
    // NaN and infinity become normal pitch. The clamp also bounds the size of a copy: at 0.25 it
    // is four times as long as the original.
    pitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    const auto path = resolve(file);
    if (!path) Diagnostics::reportMissing(MissingKind::Sound, file);
    // Loading comes before the search for a channel, so a file that cannot be played does not make
    // the channel pool grow.
    Mix_Chunk* chunk = path ? loadEffect(*path, pitch) : nullptr;
    if (!chunk) return kNoEffect;
    const int channel = freeChannel();
    if (channel < 0) return kNoEffect;

    Channel& slot = mChannels[channel];
    slot.gain = gain > 0.0f ? gain : 0.0f;
    // Set before playback starts, so that the first samples are already at the right loudness and
    // not at that of the channel's last effect.
    applyVolume(channel);
    // The channel is idle, so the mixing thread does not touch it until it plays; its effects end with it.
    Mix_UnregisterAllEffects(channel);
    Mix_RegisterEffect(channel, boostChannel, nullptr, &slot.boost);
    if (Mix_PlayChannel(channel, chunk, loop ? kLoopForever : 0) < 0) {
        Mix_UnregisterAllEffects(channel);
        return kNoEffect;
    }
    // Overwrites the handle of the effect that had this channel before, which from now on finds
    // nothing.
    slot.handle = ++mLastHandle;
    return slot.handle;
}

int AudioEngine::freeChannel() {
    for (int channel = 0; channel < mChannelCount; ++channel)
        if (!Mix_Playing(channel)) return channel;  // a paused channel counts as playing
    if (mChannelCount >= kMaxChannels) return -1;
    // Channels are numbered from 0, so the old count is the index of the first new one. If the
    // mixer granted no more, there is none to return.
    const int first = mChannelCount;
    mChannelCount = Mix_AllocateChannels(std::min(2 * mChannelCount, kMaxChannels));
    return first < mChannelCount ? first : -1;
}

int AudioEngine::channelOf(EffectHandle handle) const {
    if (!mOpen || handle == kNoEffect) return -1;
    // A slot keeps its handle after its effect ends, so a match counts only while the channel
    // plays. Paused channels still match, which lets resumeEffect() find them.
    for (int channel = 0; channel < mChannelCount; ++channel)
        if (mChannels[channel].handle == handle && Mix_Playing(channel)) return channel;
    return -1;
}

void AudioEngine::applyVolume(int channel) {
    Channel& slot = mChannels[channel];
    // The mixer cannot go above full volume, so the excess becomes boost. Gain 3 at effects volume
    // 0.5 is level 1.5: mixer volume 128 and boost 1.5. Gain 1.5 at the same volume is 0.75: mixer
    // volume 96 and boost 1, which boostChannel() skips.
    const float level = slot.gain * mEffectsVolume;
    Mix_Volume(channel, mixerVolume(std::min(level, 1.0f)));
    slot.boost.store(std::max(level, 1.0f), std::memory_order_relaxed);
}

void AudioEngine::stopEffect(EffectHandle handle) {
    if (const int channel = channelOf(handle); channel >= 0) Mix_HaltChannel(channel);
}

void AudioEngine::pauseEffect(EffectHandle handle) {
    if (const int channel = channelOf(handle); channel >= 0) Mix_Pause(channel);
}

void AudioEngine::resumeEffect(EffectHandle handle) {
    if (const int channel = channelOf(handle); channel >= 0) Mix_Resume(channel);
}

bool AudioEngine::isEffectPlaying(EffectHandle handle) const {
    const int channel = channelOf(handle);
    return channel >= 0 && !Mix_Paused(channel);
}

void AudioEngine::stopAllEffects() {
    // Channel -1 addresses all channels at once; music is separate and plays on.
    if (mOpen) Mix_HaltChannel(-1);
}

void AudioEngine::pauseAllEffects() {
    if (mOpen) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
    // This also resumes effects that were paused one by one through their handles.
    if (mOpen) Mix_Resume(-1);
}

void AudioEngine::setEffectsVolume(float volume) {
    mEffectsVolume = unitRange(volume);
    if (!mOpen) return;
    // Each slot keeps its own gain, so the new level is worked out afresh and repeated changes do
    // not add up.
    for (int channel = 0; channel < mChannelCount; ++channel) applyVolume(channel);
}

std::vector<std::uint8_t> AudioEngine::resampleForPitch(const std::uint8_t* samples, std::size_t bytes,
                                                        const SoundFormat& format, float pitch) {
    // Read as if recorded at pitch times the rate, the same samples last 1 / pitch as long.
    const int sourceRate = static_cast<int>(std::lround(format.rate * pitch));
    SDL_AudioStream* stream = SDL_NewAudioStream(format.format, static_cast<Uint8>(format.channels), sourceRate,
                                                 format.format, static_cast<Uint8>(format.channels), format.rate);
    if (!stream) return {};
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes.
    const std::size_t frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * static_cast<std::size_t>(format.channels);
    const std::size_t frames = bytes / frameBytes;
    // The length without the added silence. One second of 44100 frames at pitch 2 gives 22050
    // frames, or 88200 bytes in 16-bit stereo.
    const std::size_t wanted = static_cast<std::size_t>(std::lround(static_cast<float>(frames) / pitch)) * frameBytes;
    // The resampler holds back the frames at the end for its filter even when flushed: silence pushes them out.
    const std::vector<std::uint8_t> silence(kResamplerTailFrames * frameBytes, format.format == AUDIO_U8 ? 0x80 : 0);
    std::vector<std::uint8_t> resampled;
    if (SDL_AudioStreamPut(stream, samples, static_cast<int>(bytes)) == 0 &&
        SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        resampled.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, resampled.data(), static_cast<int>(resampled.size()));
        // Cuts off the silence that was pushed in after the sound. A failed read gives an empty
        // result, which loadEffect() treats as a failed load.
        resampled.resize(std::min(wanted, got > 0 ? static_cast<std::size_t>(got) : 0));
    }
    SDL_FreeAudioStream(stream);
    return resampled;
}

void AudioEngine::amplify(std::int16_t* samples, std::size_t count, float gain) {
    constexpr long kLowest = std::numeric_limits<std::int16_t>::min();
    constexpr long kHighest = std::numeric_limits<std::int16_t>::max();
    // Clamped while still a long, because narrowing first would wrap: 30000 at gain 1.5 is 45000
    // and becomes 32767, not a negative sample.
    for (std::size_t index = 0; index < count; ++index)
        samples[index] = static_cast<std::int16_t>(std::clamp(std::lround(samples[index] * gain), kLowest, kHighest));
}

}  // namespace engine
