#pragma once

#include "Classes/savedata/CSavedataCatalog.h"
#include "Classes/savedata/CSavedataFields.h"

// The game's clock: the day the game began, the day count, the moment of the last time step, and the
// countdowns of outings, fan battles and the rewarded video.
class CSavedataTime : public CSavedataBase {
public:
    explicit CSavedataTime(const CSavedataCatalog& catalog)
        : mCreatedDay(catalog.createdDay), mCreatedSecond(catalog.createdSecond) {}
    std::string getFilename() const override { return "time.dat"; }

private:
    unsigned mCreatedDay;
    unsigned mCreatedSecond;

public:
    SAVED_NUMBER(StartDay, "stt", mCreatedDay, kNoLimit)
    SAVED_NUMBER(PlayDay, "ply", 0, 99999999)
    SAVED_NUMBER(LastUpdateTime, "upd", mCreatedSecond, kNoLimit)
    SAVED_COUNTER(PicnicTime, "pcn", 10800, 10800)
    SAVED_COUNTER(BattlePenaltyTime, "pnl", 0, 43200)
    SAVED_COUNTER(BattleLoseTime, "lst", 0, 43200)
    SAVED_COUNTER(VideoAdTime, "vdo", 0, 86400)

    // Written and never read back: a restart always finds it at 0.
    unsigned getScoreSendTime() const { return mScoreSendTime; }
    void setScoreSendTime(unsigned seconds) {
        mScoreSendTime = std::min(seconds, kScoreSendTimeMaximum);
        markChanged();
    }
    void subScoreSendTime(unsigned seconds) { setScoreSendTime(CSavedataLess(mScoreSendTime, seconds)); }

    void _doSave(picojson::object* object) const override {
        CSavedataBase::_doSave(object);
        saveUint(object, mScoreSendTime, "scr");
    }

private:
    static constexpr unsigned kScoreSendTimeMaximum = 3600;
    unsigned mScoreSendTime = 0;
};

// The player's settings and the values brought by the remote parameters.
class CSavedataConfig : public CSavedataBase {
public:
    // The "new" badges.
    enum NewFlag : unsigned { Job = 0, Store = 1, Gallery = 2, Picnic = 3, Battle = 4, NewFlagCount = 5 };

    static const char* const kDefaultShareMessage;

    CSavedataConfig() = default;
    std::string getFilename() const override { return "config.dat"; }

    SAVED_FLAG(BgmEnable, "bgm", true)
    SAVED_FLAG(SeEnable, "se", true)
    SAVED_FLAG(AutoSellsNotificationEnable, "sel", true)
    SAVED_FLAG(JobFinishEnable, "job", true)
    SAVED_FLAG(RewardAdEnable, "rad", true)
    SAVED_FLOAT(BgmVolume, "bgmv", 0.2f, 1.0f)
    SAVED_FLOAT(SeVolume, "sev", 0.4f, 1.0f)
    SAVED_FLOAT(MapScale, "mpr", 0.75f, 1.0f)
    SAVED_FLOAT(MapPositionRateX, "mpx", 0.5f, 1.0f)
    SAVED_FLOAT(MapPositionRateY, "mpy", 0.6f, 1.0f)
    SAVED_FLAG(RankingEnable, "rnk", true)
    SAVED_FLAG(HardModeEnable, "hdm", false)
    SAVED_COUNTER(VideoAdFrequency, "vdo", 600, 99999999)
    SAVED_TEXT(ShareMessage, "sha", kDefaultShareMessage)
    SAVED_NUMBER(ShownInformationNo, "inf", 0, kNoLimit)
    SAVED_COUNTER(EndingPartner, "edp", 0, 99)
    SAVED_FLAG_LIST(NewFlag, "new", NewFlagCount, 0)
};
