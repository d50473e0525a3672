#pragma once

#include "Classes/savedata/CSavedataCatalog.h"
#include "Classes/savedata/CSavedataFields.h"

// One record for each of the six main chefs: skill level and experience, the skill gauge and the running
// skill, the current job, and counters.
class CSavedataChef : public CSavedataBase {
public:
    explicit CSavedataChef(const CSavedataCatalog& catalog) : CSavedataBase(catalog.chefs), mJobIDs(catalog.jobs) {}
    std::string getFilename() const override { return "chef.dat"; }

private:
    CSavedataIDs mJobIDs;

public:
    UNIT_COUNTER(Exp, "xp", 0, 99999999)
    UNIT_COUNTER(Level, "lv", 1, 50)
    UNIT_NUMBER(FriendshipRank, "fr", 1, 6)
    UNIT_COUNTER(FriendshipPoint, "fp", 0, 9999)
    UNIT_COUNTER(SkillPoint, "sp", 0, 99999999)
    UNIT_COUNTER(SkillEffectCount, "sec", 0, 99999999)
    UNIT_FLAG(is, SkillEffecting, "sen", false)
    UNIT_FLAG(is, SkillExpWaiting, "sex", false)
    UNIT_NUMBER(SkillUseCount, "suc", 0, 99999999)
    UNIT_NUMBER(CurrentJob, "jcr", 0, kNoLimit, KnownIDOnLoad(mJobIDs))
    UNIT_COUNTER(JobTime, "jt", 0, 99999999)
    UNIT_COUNTER(JobCount, "jct", 0, 99999999)
    UNIT_NUMBER(WagonLevel, "wgl", 0, 99)
    UNIT_FLAG(get, WagonNew, "wgnw", false)
    UNIT_NUMBER(PresentTime, "pst", 86400, 86400)
    UNIT_NUMBER(PresentCount, "psc", 0, 99999999)
    UNIT_NUMBER(StoryTalkCount, "stc", 0, 99999999)
    UNIT_FLAG(get, SpecialPresentBuyableFlag, "spbf", true)
};

// One record for every character: the friendship rank in use, the outings made together, and the
// pending new-partner window.
class CSavedataCharacter : public CSavedataBase {
public:
    explicit CSavedataCharacter(const CSavedataCatalog& catalog) : CSavedataBase(catalog.characters) {}
    std::string getFilename() const override { return "character.dat"; }

    UNIT_COUNTER(FriendshipRank, "fr", 0, 6)
    UNIT_COUNTER(PicnicCount, "pcc", 0, 99999)
    UNIT_FLAG(get, NewPartnerWindowFlag, "npw", false)
};
