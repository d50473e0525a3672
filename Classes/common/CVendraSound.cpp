/*
 * Turns the sound numbers into file names and plays them through CSoundPlayer when the settings
 * allow it. mCurrentBgm is the memory behind the music: playLumpoBgm() compares against it,
 * stopBgm() clears it and resumeBgm() starts from it. Effects are tracked apart, in mSeHandles, in
 * the order they started. The free functions at the end forward to the single instance.
 */
#include "Classes/common/CVendraSound.h"

#include <array>

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/scene/Director.h"

namespace {

// The position is the Bgm number, so both lists must keep the same order. A file too few still
// compiles and leaves a null pointer at the end, which bgmFile() would return.
constexpr std::array<const char*, CVendraSound::BgmCount> kBgmFiles = {
    "",
    "bgm_main_1.ogg",
    "bgm_main_2.ogg",
    "bgm_story.ogg",
    "bgm_comedy.ogg",
    "bgm_serious.ogg",
    "bgm_kindness.ogg",
    "bgm_vendra.ogg",
    "bgm_kingdom.ogg",
    "bgm_fever.ogg",
    "bgm_dungeon.ogg",
    "bgm_town_1.ogg",
    "bgm_town_2.ogg",
    "bgm_town_3.ogg",
    "bgm_town_4.ogg",
    "bgm_town_5.ogg",
    "bgm_town_6.ogg",
    "bgm_battle.ogg",
    "bgm_love.ogg",
    "bgm_thunderstorm.ogg",
    "jingle_cooking.ogg",
    "jingle_win.ogg",
    "jingle_lose.ogg",
};

constexpr std::array<const char*, CVendraSound::SeCount> kSeFiles = {
    "se_click.ogg",
    "se_pick.ogg",
    "se_step.ogg",
    "se_bubble.ogg",
    "se_eat.ogg",
    "se_register.ogg",
    "se_toaster.ogg",
    "se_smoke.ogg",
    "se_gong.ogg",
    "se_kira.ogg",
    "se_kime.ogg",
    "se_jump.ogg",
    "se_cooking_success.ogg",
    "se_cooking_failure.ogg",
    "se_bell.ogg",
    "se_dragon.ogg",
    "se_page.ogg",
    "se_heart.ogg",
    "se_fever.ogg",
    "se_castle_bell.ogg",
    "se_sea.ogg",
    "se_stamp.ogg",
    "se_cracker.ogg",
    "se_call.ogg",
    "se_get.ogg",
    "se_charge.ogg",
    "se_write.ogg",
    "se_paper_tear.ogg",
    "se_explosion.ogg",
    "se_car_crash.ogg",
    "se_drum.ogg",
    "se_whistle.ogg",
    "se_goman_skill.ogg",
    "se_car_close.ogg",
    "se_car_idle.ogg",
    "se_car_start.ogg",
    "se_gacha.ogg",
};

constexpr const char* kBubbleDelayKey = "delay";

}  // namespace

const char* CVendraSound::bgmFile(unsigned id) { return id < kBgmFiles.size() ? kBgmFiles[id] : ""; }
const char* CVendraSound::seFile(unsigned id) { return id < kSeFiles.size() ? kSeFiles[id] : ""; }

CVendraSound::CVendraSound() { setMasterVolume(1.0f); }

void CVendraSound::playLumpoBgm(unsigned id, bool loop) {
    const auto* config = SaveConfig();
    if (config->getBgmEnable() && config->getBgmVolume() > 0) {
        if (id == mCurrentBgm) return;
        playBgm(bgmFile(id), loop);
        mCurrentBgm = id;
        mCurrentLoop = loop;
        return;
    }
    // Forgetting the number lets the same music start again once the settings allow it; otherwise
    // the test above would turn it away.
    mCurrentBgm = BgmNone;
    CSoundPlayer::stopBgm();
}

void CVendraSound::stopBgm() {
    CSoundPlayer::stopBgm();
    mCurrentBgm = BgmNone;
}

void CVendraSound::resumeBgm() {
    CSoundPlayer::resumeBgm();
    if (isPlayingBgm() || mCurrentBgm == BgmNone) return;
    // The base class had nothing to resume, so the music starts afresh. The number has to be
    // cleared first: with 11 still current, playLumpoBgm(11) would return at once.
    const unsigned former = std::exchange(mCurrentBgm, BgmNone);
    playLumpoBgm(former, mCurrentLoop);
}

CSoundPlayer::Handle CVendraSound::playLumpoSe(unsigned id, float pitch, float gain) {
    const auto* config = SaveConfig();
    if (!config->getSeEnable() || !(config->getSeVolume() > 0)) return kNoHandle;
    if (id == SeBubble) {
        if (!mBubbleReady) return kNoHandle;
        mBubbleReady = false;
        engine::Director::instance().scheduler().schedule(
            this, kBubbleDelayKey, [this](float) { mBubbleReady = true; }, kBubbleDelay, 0);
    }
    // Handles leave the queue only here, so a finished effect keeps its place. With five entries
    // the front one is stopped and removed, and the new one makes five again.
    if (mSeHandles.size() >= kTrackedEffects) {
        stopSe(mSeHandles.front());
        mSeHandles.pop_front();
    }
    const Handle handle = playSe(seFile(id), false, pitch, gain);
    mSeHandles.push_back(handle);
    return handle;
}

void CVendraSound::preLoadSe() {
    for (const char* file : kSeFiles) unLoadSe(file);
    for (const char* file : kSeFiles) CSoundPlayer::preLoadSe(file);
}

CSoundPlayer::Handle PlaySe(unsigned id, float gain) {
    return CVendraSound::getInstance()->playLumpoSe(id, 1.0f, gain);
}

CSoundPlayer::Handle PlaySePitch(unsigned id, float pitch, float gain) {
    return CVendraSound::getInstance()->playLumpoSe(id, pitch, gain);
}

void PlayBgm(unsigned id, bool loop) { CVendraSound::getInstance()->playLumpoBgm(id, loop); }

void StopBgm() { CVendraSound::getInstance()->stopBgm(); }
