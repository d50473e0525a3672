#pragma once

#include <deque>

#include "Classes/utility/CSoundPlayer.h"
#include "Classes/utility/TSingleton.h"

// The game's sound: music and effects by number from fixed file tables, silent where the settings switch
// them off, the current music never restarted by asking for it again, the bubble at most once per 0.05 s,
// and at most five effects tracked, the oldest stopped when a sixth starts.
class CVendraSound : public CSoundPlayer, public TSingleton<CVendraSound> {
public:
    enum Bgm : unsigned {
        BgmNone = 0,
        BgmMain1 = 1,
        BgmMain2 = 2,
        BgmStory = 3,
        BgmComedy = 4,
        BgmSerious = 5,
        BgmKindness = 6,
        BgmVendra = 7,
        BgmKingdom = 8,
        BgmFever = 9,
        BgmDungeon = 10,
        BgmTown1 = 11,
        BgmTown2 = 12,
        BgmTown3 = 13,
        BgmTown4 = 14,
        BgmTown5 = 15,
        BgmTown6 = 16,
        BgmBattle = 17,
        BgmLove = 18,
        BgmThunderstorm = 19,
        JingleCooking = 20,
        JingleWin = 21,
        JingleLose = 22,
        BgmCount = 23,
    };
    enum Se : unsigned {
        SeClick = 0,
        SePick = 1,
        SeStep = 2,
        SeBubble = 3,
        SeEat = 4,
        SeRegister = 5,
        SeToaster = 6,
        SeSmoke = 7,
        SeGong = 8,
        SeKira = 9,
        SeKime = 10,
        SeJump = 11,
        SeCookingSuccess = 12,
        SeCookingFailure = 13,
        SeBell = 14,
        SeDragon = 15,
        SePage = 16,
        SeHeart = 17,
        SeFever = 18,
        SeCastleBell = 19,
        SeSea = 20,
        SeStamp = 21,
        SeCracker = 22,
        SeCall = 23,
        SeGet = 24,
        SeCharge = 25,
        SeWrite = 26,
        SePaperTear = 27,
        SeExplosion = 28,
        SeCarCrash = 29,
        SeDrum = 30,
        SeWhistle = 31,
        SeGomanSkill = 32,
        SeCarClose = 33,
        SeCarIdle = 34,
        SeCarStart = 35,
        SeGacha = 36,
        SeCount = 37,
    };
    // Never a handle of a playing effect: what a refused effect answers.
    static constexpr Handle kNoHandle = 0;
    static constexpr std::size_t kTrackedEffects = 5;
    static constexpr float kBubbleDelay = 0.05f;

    static const char* bgmFile(unsigned id);
    static const char* seFile(unsigned id);

    CVendraSound();

    void playLumpoBgm(unsigned id, bool loop);
    Handle playLumpoSe(unsigned id, float pitch, float gain);
    // Unloads, then loads again, every effect of the table.
    void preLoadSe();

    void stopBgm() override;
    void resumeBgm() override;

    unsigned getCurrentBgm() const { return mCurrentBgm; }
    std::size_t getTrackedEffectCount() const { return mSeHandles.size(); }

private:
    using CSoundPlayer::preLoadSe;

    unsigned mCurrentBgm = BgmNone;
    bool mCurrentLoop = true;  // of the last music started, so that a resumed jingle does not loop
    std::deque<Handle> mSeHandles;
    bool mBubbleReady = true;
};

CSoundPlayer::Handle PlaySe(unsigned id, float gain = 1.0f);
CSoundPlayer::Handle PlaySePitch(unsigned id, float pitch, float gain = 1.0f);
void PlayBgm(unsigned id, bool loop = true);
void StopBgm();
