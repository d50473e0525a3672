#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <thread>

#include "engine/storage/FileUtils.h"
#include "engine/storage/ScopedEnvironment.h"
#include "engine/storage/TemporaryFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ScopedEnvironment;
using testing::TemporaryFolder;

// One second of tone has 22050 frames here against 44100 on the device, so an engine that skipped
// the conversion would play at the wrong speed.
constexpr int kToneRate = 22050;  // not the device's rate, so the mixer converts
constexpr int kDeviceRate = 44100;
// A whole number of frames fits each cycle at both rates: 50 at 22050 Hz and 100 at 44100 Hz.
constexpr double kToneFrequency = 441.0;
// Well beyond the 0.2 to 1.0 second sounds the tests wait for, so a slow machine does not fail
// them; a hung sound still ends the wait.
constexpr auto kFinishDeadline = 3s;

// Returns interleaved samples with the same value in each channel of a frame. The amplitude is a
// fraction of full scale and must stay within 0 to 1, or the cast to 16 bits overflows; 0.4 peaks
// at about 13106.
std::vector<std::int16_t> sine(double seconds, double amplitude, int rate, int channels) {
    std::vector<std::int16_t> samples;
    // A fraction of a frame is dropped. For 0.2 seconds at 22050 Hz this gives 4410 frames, and a
    // zero duration gives an empty vector.
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const double value = amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * kToneFrequency * frame / rate);
        for (int channel = 0; channel < channels; ++channel) samples.push_back(static_cast<std::int16_t>(value));
    }
    return samples;
}

// A mono 16-bit WAV file of a sine tone.
std::string writeTone(const std::string& path, double seconds, double amplitude = 0.4) {
    const auto samples = sine(seconds, amplitude, kToneRate, 1);
    // The header needs the size in bytes, not samples: 4410 mono samples make 8820 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
    std::string file;
    // Appends exactly as many bytes as the argument's type has, which is why each field below
    // spells out a fixed-width type; a plain int in a two-byte field would shift the rest of the
    // header. Bytes go out in host order, which matches WAV on a little-endian machine.
    const auto put = [&](auto value) { file.append(reinterpret_cast<const char*>(&value), sizeof value); };
    file += "RIFF";
    // The RIFF size leaves out its own tag and size field: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data chunk header make 36. With 8820 bytes of samples the field holds
    // 8856.
    put(std::uint32_t{36 + dataBytes});
    file += "WAVEfmt ";
    // Length of the format chunk's body, the six fields that follow up to the data tag.
    put(std::uint32_t{16});
    put(std::uint16_t{1});  // integer samples
    put(std::uint16_t{1});  // mono
    put(std::uint32_t{kToneRate});
    // Bytes per second, 22050 x 2 = 44100, then the size of one frame and the bits per sample.
    // These three must agree with the rate and channel count above.
    put(std::uint32_t{kToneRate * sizeof(std::int16_t)});
    put(std::uint16_t{sizeof(std::int16_t)});
    put(std::uint16_t{16});
    file += "data";
    put(dataBytes);
    file.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // be used in a function that returns a string.
    EXPECT_TRUE(FileUtils::writeFileAtomically(path, file));
    return path;
}

// The tone as Ogg Vorbis when the encoder is installed, else the WAV itself.
std::string writeMusic(const std::string& folder, double seconds) {
    // The folder is joined without a separator, so it must already end with one for the files to
    // land inside it.
    const std::string wav = writeTone(folder + "music.wav", seconds);
    const std::string ogg = folder + "music.ogg";
    const pid_t child = ::fork();
    // The child replaces itself with the encoder. If that fails it leaves through _exit, which
    // skips the exit handlers and buffered output it inherited from the test process; returning
    // instead would run the rest of the tests twice.
    if (child == 0) {
        ::execlp("oggenc", "oggenc", "-Q", "-o", ogg.c_str(), wav.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Waiting keeps the caller from opening a half-written Ogg file and leaves no zombie process
    // behind.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A missing encoder shows up as exit status 127, and an encoder that fails or dies by a signal
    // is treated the same way: the caller gets the WAV.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ogg : wav;
}

// Polls about every 5 ms. The condition is tested before the clock, so one that already holds
// succeeds even with a zero limit.
bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kFinishDeadline) {
    // The steady clock does not jump when the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Counts sign changes in the first channel, with zero counted as positive. A sine crosses twice
// per cycle, so one second at 441 Hz gives about 882; fewer than two frames give 0.
std::size_t zeroCrossings(const std::vector<std::int16_t>& samples, int channels) {
    std::size_t crossings = 0;
    for (std::size_t index = channels; index < samples.size(); index += channels)
        crossings += (samples[index - channels] < 0) != (samples[index] < 0);
    return crossings;
}

// The stereo second holds 88200 samples. Pitch 2 should leave about 44100, pitch 1.5 about 58800
// and pitch 0.5 about 176400, while the number of zero crossings stays the same in all three.
TEST(AudioEngineResampling, PitchShortensTheSoundAndRaisesItsFrequency) {
    const SoundFormat format{AUDIO_S16SYS, 2, kDeviceRate};
    const auto original = sine(1.0, 0.5, kDeviceRate, 2);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(original.data());
    for (const float pitch : {0.5f, 1.5f, 2.0f}) {
        SCOPED_TRACE(pitch);
        // The length is passed in bytes, two for each 16-bit sample.
        const auto resampled = AudioEngine::resampleForPitch(bytes, original.size() * 2, format, pitch);
        // A stereo 16-bit frame takes 4 bytes; a partial frame at the end would swap or cut off a
        // channel.
        ASSERT_EQ(resampled.size() % 4, 0u);
        std::vector<std::int16_t> samples(resampled.size() / 2);
        // Copying avoids reading the byte buffer through a pointer of another type.
        std::memcpy(samples.data(), resampled.data(), resampled.size());
        // Two samples of tolerance is one stereo frame, enough for rounding the length.
        EXPECT_NEAR(static_cast<double>(samples.size()), original.size() / pitch, 2.0);
        // Every cycle is kept, in less (or more) time.
        EXPECT_NEAR(static_cast<double>(zeroCrossings(samples, 2)), zeroCrossings(original, 2), 2.0);
    }
}

// 30000 x 1.5 is 45000, beyond 16 bits, so it must stop at 32767; a plain cast would wrap to a
// negative value and be heard as a crack. The negative side stops one step lower, at -32768.
TEST(AudioEngineGain, AmplifiesAndClipsAtFullScale) {
    struct Case {
        std::int16_t sample;
        float gain;
        std::int16_t expected;
    };
    const Case cases[] = {
        {20000, 1.5f, 30000}, {30000, 1.5f, 32767}, {-30000, 1.5f, -32768}, {-2, 2.0f, -4}, {1234, 1.0f, 1234},
    };
    for (const auto& [sample, gain, expected] : cases) {
        // A copy, since amplify works in place and the failure message still needs the input.
        std::int16_t value = sample;
        AudioEngine::amplify(&value, 1, gain);
        EXPECT_EQ(value, expected) << sample << " x " << gain;
    }
}

// The tone is a real file, so the refusals below come from the device that failed to open and not
// from a missing sound.
TEST(AudioEngineWithoutDevice, EveryCallIsASilentNoOp) {
    TemporaryFolder folder;
    const std::string tone = writeTone(folder / "tone.wav", 0.2);
    // Must be set before open(), which is where the unknown driver name makes SDL fail.
    ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-device");
    AudioEngine audio;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.isOpen());
    audio.preloadMusic(tone);
    EXPECT_FALSE(audio.playMusic(tone));
    audio.pauseMusic();
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.stopMusic();
    audio.setMusicVolume(0.5f);
    audio.preloadEffect(tone);
    // Looping, pitch and gain all differ from neutral, so the call would need resampling and
    // amplifying if it got past the check for a device.
    const auto handle = audio.playEffect(tone, true, 2.0f, 1.5f);
    EXPECT_EQ(handle, AudioEngine::kNoEffect);
    EXPECT_FALSE(audio.isEffectPlaying(handle));
    // The calls that take a handle must accept kNoEffect, as callers can pass on what playEffect
    // returned without checking it.
    audio.pauseEffect(handle);
    audio.resumeEffect(handle);
    audio.stopEffect(handle);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.unloadEffect(tone);
    // Closing an engine that failed to open must be harmless too.
    audio.close();
}

// Opens the engine on SDL's dummy driver, which discards the sound but consumes it at roughly
// playing speed, so durations can be tested.
class AudioEngineTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a closed engine.
    void SetUp() override { ASSERT_TRUE(mAudio.open()); }

    // Declaration order matters: the driver is chosen before the engine exists, and the engine,
    // declared last, is destroyed first, while its files are still in place.
    ScopedEnvironment mDriver{"SDL_AUDIODRIVER", "dummy"};
    TemporaryFolder mFolder;
    AudioEngine mAudio;
};

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
    const std::string music = writeMusic(mFolder.path(), 0.5);
    // Looping, so the checks on pausing cannot be confused with the half-second music running out.
    ASSERT_TRUE(mAudio.playMusic(music, true));
    EXPECT_TRUE(mAudio.isMusicPlaying());
    mAudio.pauseMusic();
    EXPECT_FALSE(mAudio.isMusicPlaying());
    mAudio.resumeMusic();
    EXPECT_TRUE(mAudio.isMusicPlaying());
    // Longer than the 0.5 second file, so the music is into its second pass when it is checked.
    std::this_thread::sleep_for(800ms);
    EXPECT_TRUE(mAudio.isMusicPlaying()) << "a looping music ended";
    mAudio.stopMusic();
    EXPECT_FALSE(mAudio.isMusicPlaying());
    mAudio.resumeMusic();
    EXPECT_FALSE(mAudio.isMusicPlaying()) << "resuming brought back a stopped music";
    ASSERT_TRUE(mAudio.playMusic(music));
    mAudio.pauseMusic();
    ASSERT_TRUE(mAudio.playMusic(music));
    EXPECT_TRUE(mAudio.isMusicPlaying()) << "a music started while another was paused stayed silent";

    // Takes over from the music still playing and turns looping off, so this one must end by
    // itself within the deadline.
    ASSERT_TRUE(mAudio.playMusic(music, false));
    EXPECT_TRUE(waitUntil([&] { return !mAudio.isMusicPlaying(); })) << "a music played once never ended";
}

// Three ways to fail: a file with no content, a path with no file and an empty path. A failed
// start must also silence the music that was playing.
TEST_F(AudioEngineTest, AMissingOrEmptyMusicGivesSilence) {
    const std::string music = writeMusic(mFolder.path(), 0.5);
    ASSERT_TRUE(FileUtils::writeFileAtomically(mFolder / "empty.ogg", ""));
    for (const std::string& file : {mFolder / "empty.ogg", mFolder / "absent.ogg", std::string()}) {
        SCOPED_TRACE(file);
        // Restarted for each case, because the failure before it has stopped the music and the
        // silence checked below would otherwise prove nothing.
        ASSERT_TRUE(mAudio.playMusic(music));
        EXPECT_FALSE(mAudio.playMusic(file));
        EXPECT_FALSE(mAudio.isMusicPlaying());
    }
}

// A handle names one playback, not a mixer channel. If handles were channel numbers, a caller
// holding an old one could stop somebody else's sound.
TEST_F(AudioEngineTest, EffectHandlesAreNeverReused) {
    const std::string tone = writeTone(mFolder / "tone.wav", 0.3);
    const auto first = mAudio.playEffect(tone);
    const auto second = mAudio.playEffect(tone);
    ASSERT_NE(first, AudioEngine::kNoEffect);
    ASSERT_NE(second, AudioEngine::kNoEffect);
    EXPECT_NE(first, second);
    mAudio.stopEffect(first);
    EXPECT_FALSE(mAudio.isEffectPlaying(first));
    EXPECT_TRUE(mAudio.isEffectPlaying(second));

    // The second effect ends by itself, the first was stopped, so both ways of freeing a channel
    // come before the new effects start.
    ASSERT_TRUE(waitUntil([&] { return !mAudio.isEffectPlaying(second); }));
    mAudio.stopEffect(second);  // finished: harmless
    // The new effects take the channels the old ones had; old handles must not reach them.
    const auto third = mAudio.playEffect(tone, true);
    // Both new effects loop, so they are still playing when the old handles are used and only a
    // misdirected call could silence them.
    const auto fourth = mAudio.playEffect(tone, true);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_NE(fourth, third);
    mAudio.stopEffect(first);
    mAudio.stopEffect(second);
    // A paused effect reports that it is not playing, so a pause that reached a reused channel
    // would show in the next two checks.
    mAudio.pauseEffect(second);
    EXPECT_TRUE(mAudio.isEffectPlaying(third));
    EXPECT_TRUE(mAudio.isEffectPlaying(fourth));
    mAudio.stopAllEffects();
    EXPECT_FALSE(mAudio.isEffectPlaying(third));
    EXPECT_FALSE(mAudio.isEffectPlaying(fourth));
}

TEST_F(AudioEngineTest, PausesAndResumesEffectsOneByOneOrAll) {
    const std::string tone = writeTone(mFolder / "tone.wav", 0.3);
    // Looped, so a false answer below comes from the pause and not from the 0.3 second tone
    // ending.
    const auto first = mAudio.playEffect(tone, true);
    const auto second = mAudio.playEffect(tone, true);
    mAudio.pauseEffect(first);
    EXPECT_FALSE(mAudio.isEffectPlaying(first));
    EXPECT_TRUE(mAudio.isEffectPlaying(second));
    mAudio.resumeEffect(first);
    EXPECT_TRUE(mAudio.isEffectPlaying(first));
    mAudio.pauseAllEffects();
    EXPECT_FALSE(mAudio.isEffectPlaying(first));
    EXPECT_FALSE(mAudio.isEffectPlaying(second));
    mAudio.resumeAllEffects();
    EXPECT_TRUE(mAudio.isEffectPlaying(first));
    EXPECT_TRUE(mAudio.isEffectPlaying(second));
}

// One file is played at three speeds together. The one-second tone lasts about 0.5 seconds at
// pitch 2, 1 second at pitch 1 and 2 seconds at pitch 0.5.
TEST_F(AudioEngineTest, PitchChangesHowLongAnEffectPlays) {
    const std::string tone = writeTone(mFolder / "tone.wav", 1.0);
    mAudio.preloadEffect(tone);
    const auto normal = mAudio.playEffect(tone, false, 1.0f);
    const auto doubled = mAudio.playEffect(tone, false, 2.0f, 1.5f);
    const auto halved = mAudio.playEffect(tone, false, 0.5f);
    // Halfway between the ends of the doubled and the normal effect, leaving about a quarter of a
    // second either way for scheduling delays.
    std::this_thread::sleep_for(750ms);
    EXPECT_FALSE(mAudio.isEffectPlaying(doubled));
    EXPECT_TRUE(mAudio.isEffectPlaying(normal));
    EXPECT_TRUE(waitUntil([&] { return !mAudio.isEffectPlaying(normal); }));
    EXPECT_TRUE(mAudio.isEffectPlaying(halved));
    // The halved effect has about a second left here, so its silence comes from the unload, which
    // has to stop playbacks that use the sound.
    mAudio.unloadEffect(tone);
    EXPECT_FALSE(mAudio.isEffectPlaying(halved)) << "an unloaded effect kept playing";
}

// Gains measured on the mixed output, which the disk driver writes to a file.
TEST(AudioEngineOutput, EffectGainScalesTheMixedSound) {
    // The expected peak is this amplitude times gain times effects volume, capped at full scale:
    // 0.4 x 1.5 x 0.5 = 0.3, and 0.4 x 4 = 1.6 becomes 1.0.
    constexpr double kToneAmplitude = 0.4;
    struct Case {
        float gain;
        float effectsVolume;
        double expectedPeak;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.4}, {0.5f, 1.0f, 0.2}, {1.5f, 1.0f, 0.6}, {1.5f, 0.5f, 0.3}, {4.0f, 1.0f, 1.0}};
    TemporaryFolder folder;
    const std::string tone = writeTone(folder / "tone.wav", 0.2, kToneAmplitude);
    for (const auto& [gain, effectsVolume, expectedPeak] : cases) {
        SCOPED_TRACE(::testing::Message() << "gain " << gain << ", effects volume " << effectsVolume);
        const std::string output = folder / "output.raw";
        // Both variables must be in place before open(), and being declared before the engine they
        // outlast it in each round.
        ScopedEnvironment driver("SDL_AUDIODRIVER", "disk");
        ScopedEnvironment file("SDL_DISKAUDIOFILE", output.c_str());
        AudioEngine audio;
        ASSERT_TRUE(audio.open());
        audio.setEffectsVolume(effectsVolume);
        // Pitch 1 keeps the gain as the one change made to this effect.
        const auto handle = audio.playEffect(tone, false, 1.0f, gain);
        ASSERT_TRUE(waitUntil([&] { return !audio.isEffectPlaying(handle); }));
        // Closes the device and with it the output file, so that the read below sees all the
        // samples.
        audio.close();

        const auto bytes = FileUtils::readFile(output);
        ASSERT_TRUE(bytes);
        std::int16_t peak = 0;
        // Walks whole 16-bit samples; an odd byte at the end would be left out. Silence around the
        // tone does not affect a peak.
        for (std::size_t offset = 0; offset + 1 < bytes->size(); offset += 2) {
            std::int16_t sample = 0;
            std::memcpy(&sample, bytes->data() + offset, 2);
            // The magnitude of -32768 does not fit in 16 bits, so that sample is raised to -32767
            // before taking it.
            peak = std::max<std::int16_t>(peak, static_cast<std::int16_t>(std::abs(std::max<int>(sample, -32767))));
        }
        // The tolerance covers resampling from 22050 Hz, which can overshoot or miss the exact top
        // of the wave.
        EXPECT_NEAR(peak / 32767.0, expectedPeak, 0.03);
    }
}

}  // namespace
}  // namespace engine
