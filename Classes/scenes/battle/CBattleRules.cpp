/*
 * Holds the rules of a sales battle apart from its drawing: what a visitor pays, when the skills
 * come, how balloons burst and what the outcome changes. CBattleBalance is worked out once from
 * the save data, and the clock then reads and moves its phase, on which the payments depend. The
 * balloon and the spawn curve set how many visitors come and when. CBattleResult::apply writes the
 * outcome back to the save data and names the screen that follows.
 */
#include "Classes/scenes/battle/CBattleRules.h"

#include <algorithm>
#include <cmath>

#include "Classes/database/CStoryData.h"
#include "Classes/savedata/CSavedataListener.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CRandom.h"

namespace {
// The first battles of the first town and of its first village are set up to be won.
constexpr unsigned kRiggedTowns[] = {1, 8};
constexpr unsigned kRiggedLead = 1000;
constexpr unsigned kHardFinalGoal = 5000000;
constexpr unsigned kHardFinalSalesFactor = 2;
constexpr unsigned kFinalLengthFactor = 2;
constexpr float kRivalSpread = 0.01f;
constexpr unsigned kMoneyStep = 10;
constexpr float kCalledShareOrdinary = 0.002f;
constexpr float kCalledShareFinal = 0.001f;
constexpr unsigned kPlayerSkillFactor = 4;
constexpr unsigned kRivalSkillFactor = 3;
constexpr unsigned kRivalCrushFactor = 5;
constexpr float kRivalTrailFactor = 1.5f;
constexpr float kRivalTurnSecondsLeft = 30;
constexpr float kPlayerTurnSecondsLeft = 15;
// The player who can reach this share of the rival's target is worth the rival's skill.
constexpr float kRivalTurnPotentialShare = 0.8f;
constexpr float kGaugeLowest = 0.1f;
constexpr float kGaugeHighest = 0.9f;
constexpr float kSpawnLeadSeconds = 4;
constexpr float kPlayerSpawnExponent = 1.5f;
constexpr unsigned kHardFinalPenaltySeconds = 7200;

// Extra visitors for bursting a balloon, indexed by its level; level 0 is not a balloon and gives
// none.
constexpr unsigned visitorCounts[CBattleBalloon::kLevels] = {0, 15, 20, 25, 30, 35, 40, 45, 50};
// Taps needed, with the top level as row and the balloon's level as column. Cells left out or
// beyond the row's top level are 0.
constexpr unsigned maxCountsPerMaxCount[CBattleBalloon::kLevels][CBattleBalloon::kLevels] = {
    {},
    {},
    {},
    {},
    {},
    {0, 10, 20, 30, 35, 40, 0, 0, 0},
    {0, 10, 15, 20, 20, 30, 40, 0, 0},
    {0, 10, 15, 20, 20, 25, 30, 40, 0},
    {0, 5, 10, 15, 20, 25, 25, 30, 40},
};

// Drops the last digit, so 1234 becomes 1230.
unsigned roundedDown(unsigned money) { return money / kMoneyStep * kMoneyStep; }
// What one visitor pays so that all of a side's visitors together bring about its sales, but never
// less than the minimum.
unsigned take(unsigned sales, unsigned length, unsigned visitors) {
    return std::max(roundedDown(sales * length / visitors), CBattleBalance::kMinimumTake);
}
}  // namespace

// ---- balance

CBattleBalance CBattleBalance::compute(const Inputs& in) {
    CBattleBalance balance;
    const bool final = in.townID == kFinalTown;
    unsigned goal = in.rivalGoal;
    unsigned sales = in.salesPerHour;
    if (final && in.hard) {
        // Replaces the town's goal altogether, and the player's sales are doubled against it.
        goal = kHardFinalGoal;
        sales *= kHardFinalSalesFactor;
    }
    // Shifts the goal by one percent times the random value: a goal of 100000 with a random value
    // of 0.5 gives 100500.
    const float rival = float(goal) + float(goal) * kRivalSpread * in.random;
    balance.rivalSales = roundedDown(unsigned(rival));
    const bool rigged = std::ranges::find(kRiggedTowns, in.townID) != std::end(kRiggedTowns) && in.fanRank == 0;
    // Needs the rival's final figure, so it comes after the spread: rival sales of 5000 lift a
    // player with 3000 to 6000. Better sales are left as they are.
    if (rigged) sales = std::max(sales, balance.rivalSales + kRiggedLead);

    // The normal final battle is twice as long. Time, visitors and totals all double, so the take
    // per visitor stays the same.
    const unsigned length = final && !in.hard ? kFinalLengthFactor : 1;
    balance.lengthFactor = length;
    balance.timeLimit = float(kBaseSeconds * length);
    balance.visitorsPerSide = kBaseVisitorsPerSide * length;
    balance.playerTake = take(sales, length, balance.visitorsPerSide);
    balance.rivalTake = take(balance.rivalSales, length, balance.visitorsPerSide);
    balance.playerPotential = sales * length;
    balance.rivalTarget = balance.rivalSales * length;
    balance.topLevel = std::min(in.additionalCalls + kBaseTopLevel, kHighestTopLevel);
    // Only the normal final battle has skill turns; all others stay in the ordinary phase.
    balance.phase = final && !in.hard ? PhaseRivalSkillPending : PhaseOrdinary;
    return balance;
}

// Gathers all that compute needs, the random value included, so compute itself gives the same
// balance for the same inputs.
CBattleBalance CBattleBalance::fromSavedata(const CSavedataUtility& rules, const CTownData& town) {
    Inputs in;
    in.townID = town.getID();
    in.fanRank = rules.getTown()->getFanRank(town.getID());
    in.salesPerHour = rules.getSalesPerHour();
    in.rivalGoal = town.getGomanSalesWithFanRank(in.fanRank);
    in.additionalCalls = rules.getAdditionalBattleCallCount(town.getID());
    in.hard = rules.getConfig()->getHardModeEnable();
    in.random = CRandom::makeRandom();
    return compute(in);
}

unsigned CBattleBalance::playerPayment(bool called) const {
    unsigned amount = 0;
    if (called) {
        if (phase == PhasePlayerSkill) {
            amount = playerTake;
        } else {
            // The smaller share makes up for the doubled potential of the final: sales of 600000
            // give 1200 from 0.002 of 600000 as from 0.001 of 1200000.
            const float share = phase == PhaseOrdinary ? kCalledShareOrdinary : kCalledShareFinal;
            amount = std::max(unsigned(float(playerPotential) * share), kMinimumTake);
        }
    } else {
        // Only visitors who were not called pay four times the take during the player's skill;
        // called ones pay the plain take.
        amount = phase == PhasePlayerSkill ? kPlayerSkillFactor * playerTake : playerTake;
    }
    return roundedDown(amount);
}

unsigned CBattleBalance::rivalPayment(unsigned playerSales, unsigned rivalSalesSoFar) const {
    // Three times the player's take, not the rival's, so the skill keeps pace with a strong
    // player.
    if (phase == PhaseRivalSkill) return kRivalSkillFactor * playerTake;
    if (phase == PhaseRivalSkillSkipped) {
        // A rival who skipped the skill makes up for it: with a take of 100, visitors pay 500
        // while the rival is behind and 150 when level or ahead.
        const unsigned amount = playerSales > rivalSalesSoFar ? kRivalCrushFactor * rivalTake
                                                              : unsigned(kRivalTrailFactor * float(rivalTake));
        return roundedDown(amount);
    }
    return rivalTake;
}

float BattleGaugeShare(unsigned playerSales, unsigned rivalSales) {
    // Until both sides have sold something the gauge stays in the middle, which also avoids
    // dividing zero by zero.
    if (playerSales == 0 || rivalSales == 0) return 0.5f;
    const float share = float(playerSales) / float(playerSales + rivalSales);
    // Neither side vanishes from the gauge: 9500 against 500 is 0.95 but shows as 0.9.
    return std::clamp(share, kGaugeLowest, kGaugeHighest);
}

// ---- clock

CBattleClock::Event CBattleClock::advance(float dt, unsigned playerSales, unsigned rivalSales) {
    if (mPaused) return Event::None;
    mElapsed += dt;
    const float left = mBalance.timeLimit - mElapsed;
    // Checked before the skill turns, so a long frame that crosses the end reports the end.
    // Further calls report it again.
    if (left <= 0) return Event::TimeUp;
    if (mBalance.phase == CBattleBalance::PhaseRivalSkillPending && left <= kRivalTurnSecondsLeft && !mRivalTurnTaken) {
        mRivalTurnTaken = true;
        // The rival uses the skill when behind, or when the player's potential reaches 80 percent
        // of the rival's target.
        const bool worthIt = rivalSales < playerSales ||
                             float(mBalance.playerPotential) >= kRivalTurnPotentialShare * float(mBalance.rivalTarget);
        // The phase is not changed here. The caller has to set PhaseRivalSkill, or the player's
        // turn at 15 seconds never comes; the taken flag keeps this event from repeating
        // meanwhile.
        if (worthIt) return Event::RivalSkill;
        mBalance.phase = CBattleBalance::PhaseRivalSkillSkipped;
    } else if (mBalance.phase == CBattleBalance::PhaseRivalSkill && left <= kPlayerTurnSecondsLeft &&
               !mPlayerTurnTaken) {
        mPlayerTurnTaken = true;
        return Event::PlayerSkill;
    }
    return Event::None;
}

unsigned CBattleClock::shownSeconds() const {
    const float left = mBalance.timeLimit - mElapsed;
    // Fractions are cut off, so the last second already shows 0.
    return left > 0 ? unsigned(left) : 0;
}

// ---- balloon

unsigned CBattleBalloon::tapsNeeded(unsigned topLevel, unsigned level) {
    if (topLevel >= kLevels || level >= kLevels) return 0;
    return maxCountsPerMaxCount[topLevel][level];
}

unsigned CBattleBalloon::getBonusVisitors(unsigned level) { return level < kLevels ? visitorCounts[level] : 0; }

void CBattleBalloon::pop(unsigned level) {
    // Going past the top level ends the series and hides the balloon; taps are then ignored until
    // another pop.
    if (level > mTopLevel) {
        mShown = false;
        return;
    }
    mShown = true;
    mTaps = 0;
    mLevel = level;
    mInflation = 0;
}

CBattleBalloon::Tap CBattleBalloon::tap() {
    if (!mShown) return Tap::Ignored;
    ++mTaps;
    const unsigned needed = mEndless ? kEndlessTaps : tapsNeeded(mTopLevel, mLevel);
    // With a top level of 6, the balloon of level 3 needs 20 taps: the fifth inflates it to 0.25
    // and the twentieth bursts it for 25 visitors. A need of 0 bursts at once, so the division
    // below never meets it.
    if (mTaps >= needed) {
        // Read before pop, which moves mLevel on. In endless mode the top level comes back again
        // and again.
        mBurstVisitors = getBonusVisitors(mLevel);
        pop(mEndless ? mTopLevel : mLevel + 1);
        return Tap::Burst;
    }
    mInflation = float(mTaps) / float(needed);
    return Tap::Inflated;
}

std::string CBattleBalloon::text() const {
    if (mEndless) return "あと∞回";
    // Counts the balloons left, including the current one: level 3 of 6 shows 4.
    return "あと" + std::to_string(mTopLevel - mLevel + 1) + "回";
}

// ---- spawn curve

unsigned CBattleSpawnCurve::playerDue(unsigned total, float progress) {
    // The exponent holds the player's visitors back at first and lets them catch up by the end: a
    // quarter of the way through, 10 of 80 are due, against 20 for the rival.
    return unsigned(float(total) * std::pow(progress, kPlayerSpawnExponent));
}

unsigned CBattleSpawnCurve::rivalDue(unsigned total, float progress) { return unsigned(float(total) * progress); }

// Ends 4 seconds before the time limit, so the last visitors appear while there is still time
// left.
float CBattleSpawnCurve::window(float timeLimit) { return timeLimit - kSpawnLeadSeconds; }

// ---- result

unsigned CBattleResult::lossPenalty(unsigned totalFanPercentage) {
    // Rises with the total fan percentage from the base up to a fixed maximum.
    return std::min(kPenaltySecondsPerPercent * totalFanPercentage + kPenaltyBaseSeconds, kPenaltyMaxSeconds);
}

CBattleResult::Next CBattleResult::apply(CSavedataUtility& rules, const CTownData& town, unsigned playerSales,
                                         unsigned rivalSales, unsigned* rankBefore) {
    auto* user = rules.getUser();
    auto* towns = rules.getTown();
    auto* time = rules.getTime();
    const unsigned id = town.getID();
    // A tie counts as a loss.
    const bool won = playerSales > rivalSales;
    const bool square = town.getCategory() == ShopCategoryNone;
    const bool hard = rules.getConfig()->getHardModeEnable();
    // Read before onFanRankUpped below, so the caller gets the rank the battle was fought at.
    if (rankBefore) *rankBefore = towns->getFanRank(id);

    // The normal final battle can be replayed for the ending, so its sales are never paid.
    if (!(square && !hard && won)) user->setLastBattleMoneyAddFlag(true);

    Next next = Next::Home;
    if (won) {
        if (!square) {
            rules.onFanRankUpped(id);
            for (unsigned type : {CAchievementData::TypeFanRate, CAchievementData::TypeBattleWins,
                                  CAchievementData::TypeBattleVisitors, CAchievementData::TypeNeoStuffBook})
                SavedataListener().checkAchievement(type);
            time->setBattlePenaltyTime(0);
            next = Next::Rewards;
        } else if (hard) {
            rules.getLog()->addHardClearCount(1);
            SavedataListener().checkAchievement(CAchievementData::TypeHardModeClear);
            // Unlike the other wins, which clear the penalty, this one sets a wait of 7200
            // seconds.
            time->setBattlePenaltyTime(kHardFinalPenaltySeconds);
            next = Next::BonusPicture;
        } else {
            time->setBattlePenaltyTime(0);
            next = Next::EndingStory;
        }
        user->setTownAdviceFlag(false);
        time->setBattleLoseTime(0);
        towns->setLastBattlePlayerResult(id, 0);
        towns->setLastBattleEnemyResult(id, 0);
    } else {
        time->setBattlePenaltyTime(lossPenalty(rules.getTotalFanPercentage()));
        towns->setLastBattlePlayerResult(id, playerSales);
        towns->setLastBattleEnemyResult(id, rivalSales);
        // Only the first loss raises the advice flag and resets the lose time; further losses
        // leave both alone until a win lowers the flag.
        if (!user->getTownAdviceFlag() && !square) {
            user->setTownAdviceFlag(true);
            time->setBattleLoseTime(0);
        }
    }
    // Recorded after wins and losses alike, as is the battle count.
    user->setLastBattleSales(playerSales);
    user->setLastBattleTown(id);
    rules.getLog()->addBattleCount(1);
    return next;
}
