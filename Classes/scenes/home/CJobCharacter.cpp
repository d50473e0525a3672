/*
 * Animates a job's chef and partner, and lets them speak in bubbles timed to the pictures. A
 * figure gathers picture names in setup, which has to come before play, and a timer then steps
 * through the chosen act. At the end of an act the figure finishes any attached script first and
 * then runs its loop callback, through which the pair decides the next act. The pair lets one
 * figure at a time own a script, and can open a new talk once a certain script has been played to
 * its end.
 */
#include "Classes/scenes/home/CJobCharacter.h"

#include <fmt/format.h>

#include <array>
#include <utility>

#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CTalkData.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

// These counts size the bubble table and bound the check in getMessagePopPoint, so they have to
// change together with the table's rows.
constexpr unsigned kChefs = 6;
constexpr unsigned kJobsPerChef = 6;
constexpr unsigned kSpeakerSlots = 3;
constexpr float kTalkNoticeSeconds = 2;

using Point = std::array<short, 2>;
// Where a bubble stands over the figure, in the sprite's own pixels: by chef, job number, then the normal action's
// three speaker slots followed by the special action's.
constexpr Point JobMessagePopPointTable[kChefs][kJobsPerChef][2 * kSpeakerSlots] = {
    {{{22, 45}, {48, 45}, {0, 0}, {22, 45}, {48, 45}, {0, 0}},
     {{22, 45}, {48, 45}, {0, 0}, {22, 45}, {48, 45}, {35, 30}},
     {{11, 36}, {59, 30}, {0, 0}, {11, 36}, {59, 30}, {0, 0}},
     {{20, 45}, {58, 45}, {0, 0}, {20, 45}, {58, 45}, {0, 0}},
     {{17, 45}, {58, 45}, {0, 0}, {17, 45}, {58, 45}, {0, 0}},
     {{9, 45}, {58, 45}, {0, 0}, {9, 45}, {58, 45}, {0, 0}}},
    {{{22, 45}, {48, 45}, {0, 0}, {22, 45}, {48, 45}, {0, 0}},
     {{22, 45}, {48, 45}, {0, 0}, {22, 45}, {48, 45}, {0, 0}},
     {{34, 52}, {59, 52}, {0, 0}, {34, 52}, {59, 52}, {0, 0}},
     {{20, 45}, {48, 45}, {0, 0}, {20, 45}, {48, 45}, {0, 0}},
     {{20, 45}, {55, 45}, {0, 0}, {20, 45}, {55, 45}, {0, 0}},
     {{32, 60}, {15, 45}, {0, 0}, {32, 60}, {22, 45}, {0, 0}}},
    {{{20, 45}, {48, 45}, {0, 0}, {20, 45}, {48, 45}, {0, 0}},
     {{20, 45}, {48, 45}, {0, 0}, {20, 45}, {48, 45}, {0, 0}},
     {{15, 48}, {47, 35}, {0, 0}, {15, 48}, {47, 35}, {0, 0}},
     {{10, 38}, {59, 38}, {0, 0}, {10, 38}, {59, 38}, {0, 0}},
     {{20, 45}, {48, 45}, {0, 0}, {27, 45}, {41, 45}, {0, 0}},
     {{10, 48}, {59, 48}, {0, 0}, {10, 48}, {59, 48}, {0, 0}}},
    {{{20, 45}, {48, 45}, {0, 0}, {20, 45}, {62, 45}, {0, 0}},
     {{20, 45}, {52, 45}, {0, 0}, {20, 45}, {52, 45}, {0, 0}},
     {{14, 48}, {37, 48}, {54, 50}, {14, 48}, {37, 48}, {54, 50}},
     {{20, 45}, {34, 45}, {54, 30}, {20, 45}, {34, 45}, {54, 30}},
     {{34, 50}, {57, 45}, {0, 0}, {34, 50}, {57, 45}, {0, 0}},
     {{20, 55}, {58, 46}, {34, 42}, {14, 60}, {58, 46}, {34, 48}}},
    {{{20, 45}, {48, 45}, {0, 0}, {20, 45}, {48, 45}, {0, 0}},
     {{15, 45}, {48, 45}, {0, 0}, {15, 45}, {58, 45}, {0, 0}},
     {{27, 46}, {60, 38}, {0, 0}, {27, 46}, {60, 38}, {0, 0}},
     {{17, 34}, {57, 35}, {0, 0}, {17, 34}, {57, 35}, {0, 0}},
     {{30, 35}, {54, 35}, {0, 0}, {30, 35}, {54, 35}, {0, 0}},
     {{25, 42}, {44, 42}, {0, 0}, {25, 42}, {44, 42}, {0, 0}}},
    {{{20, 45}, {60, 45}, {0, 0}, {20, 45}, {60, 45}, {0, 0}},
     {{14, 45}, {60, 45}, {0, 0}, {14, 45}, {60, 45}, {0, 0}},
     {{20, 45}, {48, 45}, {0, 0}, {20, 45}, {48, 45}, {0, 0}},
     {{20, 45}, {60, 45}, {0, 0}, {20, 45}, {60, 45}, {0, 0}},
     {{20, 45}, {60, 45}, {0, 0}, {20, 45}, {60, 45}, {0, 0}},
     {{20, 45}, {48, 45}, {0, 0}, {20, 45}, {48, 45}, {0, 0}}},
};

// The speaker slot of each speaker's name: the six chefs 0, their partners 1, the two others 2.
const std::map<std::string, unsigned>& speakerName() {
    static const std::map<std::string, unsigned> slots{
        {"ユーカリ", 0}, {"フェンネル", 0}, {"マジョラム", 0},     {"ブーケガルニ", 0}, {"ミツバ", 0},
        {"リンドウ", 0}, {"ネリネ", 1},     {"バジル", 1},         {"オレガノ", 1},     {"ディル", 1},
        {"シオン", 1},   {"キキョウ", 1},   {"チューベローズ", 2}, {"ロボット", 2}};
    return slots;
}

}  // namespace

// ---- figure

bool CJobCharacter::init() {
    // Without the placeholder (reported as missing) the figure still acts once its frames come.
    mSprite = engine::create<Sprite>();
    mSprite->setSpriteFrame(kPlaceholder);
    mSprite->setScale(kPixelScale);
    // The anchor is the middle of the bottom edge, so the figure stands on the node's position
    // whatever the height of its picture.
    mSprite->setAnchorPoint({0.5f, 0});
    addChild(mSprite);
    return true;
}

// Probes the frame cache from index 0 until a name is absent, so a gap in the numbering ends the
// act there. For chef 1, second 1, third 0, job 2 and act 1 the first name tried is
// chara1/chara1_1_0_demo2_act1_0.png.
std::vector<std::string> CJobCharacter::actFrames(unsigned chef, unsigned second, unsigned third, unsigned jobNo,
                                                  unsigned act) {
    std::vector<std::string> frames;
    auto& cache = SpriteFrameCache::instance();
    for (unsigned index = 0;; ++index) {
        std::string name =
            fmt::format("chara{}/chara{}_{}_demo{}_act{}_{}.png", chef, second, third, jobNo, act, index);
        if (!cache.contains(name)) {
            // An act without a single picture shows the empty placeholder, and says which picture it lacks.
            if (index == 0) Diagnostics::reportMissing(MissingKind::Frame, name);
            break;
        }
        frames.push_back(std::move(name));
    }
    return frames;
}

// Makes the figure ready for another job but starts nothing: the sprite keeps its last picture
// until play. The pictures must be in the frame cache by now, since the names are gathered here
// and not looked up again later.
void CJobCharacter::setup(unsigned jobId, CharacterKind kind) {
    stop();
    mJob = DatabaseJob()->getDataWithID(jobId);
    const unsigned chef = mJob.getCategory();
    const unsigned partner = DatabaseMainCharacter()->getDataWithCategory(ShopCategory(chef)).getPartnerNo();
    const bool joint = mJob.getJobType() == CJobData::JobTypeJoint;
    // In a solo job a figure's names carry its own number and then 0; in a joint job the chef's
    // carry both numbers. With chef 2 and partner 8, the chef's names hold 2_0 when solo and 2_8
    // when joint.
    const unsigned first = kind == CharacterSub ? partner : chef;
    const unsigned other = joint ? (kind == CharacterSub ? chef : partner) : 0;
    mActs.clear();
    // In a joint job the chef's pictures show both; the partner's figure stays hidden and has no acts to look for.
    const bool hidden = joint && kind == CharacterSub;
    // Acts count from 1 but are stored from index 0, so act 1 has to be pushed first.
    for (unsigned act = 1; act <= 2; ++act)
        mActs.push_back({hidden ? std::vector<std::string>{} : actFrames(chef, first, other, mJob.getNo(), act)});
    mCurrentAct = 0;
    mKind = kind;
    mCurrentFrame = 0;
    mFrameCount = 0;
    mFrames.clear();
    mPaused = false;
    // A callback left from the previous job would go on choosing acts for this figure.
    loopCallback = nullptr;
    detachScript();
}

// Without force, asking for the act already running leaves it undisturbed; with force it restarts
// from its first picture. An act outside the stored range gets no pictures, and then the loop
// point is never reached.
void CJobCharacter::play(unsigned act, bool force) {
    if (!force && act == mCurrentAct) return;
    stop();
    mCurrentAct = act;
    mFrames = act >= 1 && act <= mActs.size() ? mActs[act - 1].frames : std::vector<std::string>{};
    mFrameCount = unsigned(mFrames.size());
    // Frames count from 1 here; 0 means that no picture of this act has been set yet.
    mCurrentFrame = 0;
    mPaused = false;
    setFrame(1);
    schedule([this](float dt) { updateAnimation(dt); }, kFrameKey, kFrameSeconds);
}

void CJobCharacter::stop() {
    if (isScheduled(kFrameKey)) unschedule(kFrameKey);
}

// Besides changing the picture, this moves the script on, so a row can show its bubble as soon as
// its frame appears. A number out of range is ignored.
void CJobCharacter::setFrame(unsigned frame) {
    if (frame < 1 || frame > mFrameCount) return;
    mSprite->setSpriteFrame(mFrames[frame - 1]);
    mCurrentFrame = frame;
    progressScript(frame);
}

void CJobCharacter::nextFrame() {
    if (mCurrentFrame < mFrameCount) setFrame(mCurrentFrame + 1);
}

void CJobCharacter::prevFrame() {
    if (mCurrentFrame > 1) setFrame(mCurrentFrame - 1);
}

// Shows one still picture; act counts from 1 but index from 0, unlike in setFrame. The frame timer
// is not touched, so an animation still running replaces the picture at its next step unless stop
// is called.
void CJobCharacter::pausedAction(unsigned act, unsigned index) {
    mSprite->stopAllActions();
    if (act < 1 || act > mActs.size() || index >= mActs[act - 1].frames.size()) return;
    mSprite->setSpriteFrame(mActs[act - 1].frames[index]);
}

void CJobCharacter::updateAnimation(float) {
    if (mFrameCount == 0 || mPaused) return;
    // The last picture also gets its full time before the loop point. With 4 pictures, play shows
    // the first, ticks 1 to 3 show the others, and tick 4 loops.
    if (mCurrentFrame < mFrameCount)
        nextFrame();
    else
        onActionLoopPoint();
}

void CJobCharacter::onActionLoopPoint() {
    // The script comes before the callback, so the pair cannot choose another act while rows are
    // left. A script without frame numbers keeps the act looping, and the restart's setFrame(1)
    // brings up its next row.
    if (mScriptAttached) {
        // A script with frame numbers holds the last frame until its rows are done.
        if (!mFramesIgnored)
            progressScript(mCurrentFrame);
        else
            play(mCurrentAct, true);
        // Even if the script has just ended, the callback waits for a later loop point.
        return;
    }
    if (loopCallback) {
        // The callback usually sets a new loop callback; the running one must outlive that.
        auto callback = loopCallback;
        callback();
        return;
    }
    play(mCurrentAct, true);
}

void CJobCharacter::attachScript(std::vector<CJobEventData> rows) {
    mScript = std::move(rows);
    mScriptAttached = true;
    mNextRow = 0;
    // A single row with a frame number makes the whole script follow the frames.
    mFramesIgnored = true;
    for (const auto& row : mScript)
        if (row.getFrame() != 0) mFramesIgnored = false;
}

void CJobCharacter::detachScript() {
    mScriptAttached = false;
    // Left set, this flag would keep progressScript from showing any row of the next script.
    mWaitingBubble = false;
    mScript.clear();
    mNextRow = 0;
    if (mBubble) mBubble->removeFromParent();
    mBubble = nullptr;
}

// Shows at most one row per call, and none while a bubble is up. The end of the script is noticed
// on the call after the last bubble has closed.
void CJobCharacter::progressScript(unsigned frame) {
    if (!mScriptAttached || mWaitingBubble) return;
    if (mNextRow >= mScript.size()) {
        mScriptAttached = false;
        return;
    }
    const CJobEventData row = mScript[mNextRow];
    // A row is due at its frame or any later one. If the bubble of frame 3 is still up at frame 5,
    // a row for frame 5 is not lost but appears at a later step.
    if (frame < row.getFrame()) return;
    ++mNextRow;
    // Rows with the same frame follow one another as soon as the bubble closes. For frames 3, 3, 5
    // the first row is chained to the second, but the second is not chained to the third.
    const bool chained = mNextRow < mScript.size() && mScript[mNextRow].getFrame() == row.getFrame();
    auto* bubble = CCharacterMessagePop::create();
    if (!bubble) return;
    bubble->setup(row.getMessage());
    const glm::vec2 point = getMessagePopPoint(mJob.getCategory(), mJob.getNo(), row.getAction(), row.getSpeaker());
    bubble->setPosition(point);
    // Cancels the sprite's own scale for its child: a sprite at scale 2 gives the bubble 0.5.
    bubble->setScale(1 / mSprite->scale());
    mSprite->addChild(bubble);
    mBubble = bubble;
    if (row.isWait()) pauseAnimation();
    mWaitingBubble = true;
    bubble->show(row.getSeconds(), [this, bubble, chained] {
        // By now another bubble may have taken this one's place, and its pointer must be kept.
        if (mBubble == bubble) mBubble = nullptr;
        resumeAnimation();
        // This has to be cleared before the chained call, which would otherwise return at once.
        mWaitingBubble = false;
        if (chained) progressScript(mCurrentFrame);
    });
}

glm::vec2 CJobCharacter::getMessagePopPoint(unsigned chef, unsigned jobNo, unsigned action,
                                            const std::string& speaker) {
    if (chef < 1 || chef > kChefs || jobNo < 1 || jobNo > kJobsPerChef || action < 1 || action > 2) return {0, 0};
    const auto& slots = speakerName();
    const auto found = slots.find(speaker);
    // A speaker outside the map speaks from the chef's place.
    const unsigned slot = found == slots.end() ? 0 : found->second;
    // Chef 1, job 2, action 2 and slot 2 give index (2 - 1) * 3 + 2 = 5, the point {35, 30}.
    const Point point = JobMessagePopPointTable[chef - 1][jobNo - 1][(action - 1) * kSpeakerSlots + slot];
    return {float(point[0]), float(point[1])};
}

// ---- pair

bool CJobCharacterPair::init() {
    for (auto kind : {CJobCharacter::CharacterMain, CJobCharacter::CharacterSub}) {
        auto* figure = CJobCharacter::create();
        if (!figure) return false;
        addChild(figure);
        mFigures[kind] = figure;
    }
    return true;
}

CJobCharacter* CJobCharacterPair::figure(CJobCharacter::CharacterKind kind) const {
    const auto found = mFigures.find(kind);
    return found == mFigures.end() ? nullptr : found->second;
}

void CJobCharacterPair::setup(unsigned jobId) {
    figure(CJobCharacter::CharacterMain)->setup(jobId, CJobCharacter::CharacterMain);
    figure(CJobCharacter::CharacterSub)->setup(jobId, CJobCharacter::CharacterSub);
    mJob = DatabaseJob()->getDataWithID(jobId);
    // Read once per setup, so a partner gained later joins at the next setup.
    mPartnerPresent = Savedata()->isChefPartnerEnabled(mJob.getCategory());
    mSpecialRunning = false;
    mEventsArmed = true;
    mTalkOpening = false;
    mScriptOwner = nullptr;
}

void CJobCharacterPair::play(CJobCharacter::CharacterKind kind, unsigned act, bool force) {
    if (kind != CJobCharacter::CharacterBoth) {
        figure(kind)->play(act, force);
        return;
    }
    figure(CJobCharacter::CharacterMain)->play(act, force);
    if (mPartnerPresent) figure(CJobCharacter::CharacterSub)->play(act, force);
}

// Halts the timers but keeps callbacks and scripts; reset drops those too.
void CJobCharacterPair::stop() {
    figure(CJobCharacter::CharacterMain)->stop();
    if (mPartnerPresent) figure(CJobCharacter::CharacterSub)->stop();
}

// The job and the gathered pictures stay, so startJobRoutine can follow without another setup.
void CJobCharacterPair::reset() {
    for (auto& [kind, figure] : mFigures) {
        figure->stop();
        figure->loopCallback = nullptr;
        figure->detachScript();
    }
    mScriptOwner = nullptr;
    mSpecialRunning = false;
    mTalkOpening = false;
}

void CJobCharacterPair::startJobRoutine() {
    auto* partner = figure(CJobCharacter::CharacterSub);
    partner->setVisible(false);
    // The chef decides first and so has the first claim on a script; the partner then finds it
    // owned.
    decideNextJobAction(figure(CJobCharacter::CharacterMain), true);
    // In a joint job the partner has no pictures of its own and stays hidden.
    if (mPartnerPresent && mJob.getJobType() == CJobData::JobTypeSolo) {
        partner->setVisible(true);
        decideNextJobAction(partner, true);
    }
}

void CJobCharacterPair::playNormalAction(CJobCharacter* figure) {
    // Force is needed because a normal action often follows another, and play would otherwise
    // ignore the same act.
    figure->play(1, true);
    figure->loopCallback = [this, figure] { decideNextJobAction(figure, false); };
}

void CJobCharacterPair::playSpecialAction(CJobCharacter* figure) {
    figure->play(2, true);
    // The flag is shared by the pair: while one figure performs its special action, the other one
    // cannot roll one.
    mSpecialRunning = true;
    figure->loopCallback = [this, figure] {
        mSpecialRunning = false;
        decideNextJobAction(figure, false);
    };
}

void CJobCharacterPair::decideNextJobAction(CJobCharacter* figure, bool first) {
    // While the other figure speaks, this one repeats its normal action, without a special or a
    // script.
    if (mScriptOwner && mScriptOwner != figure) {
        figure->play(1, true);
        figure->loopCallback = [this, figure] { decideNextJobAction(figure, false); };
        return;
    }
    // The loop callback is held back while a script is attached, so an owner arriving here has
    // finished its lines.
    if (mScriptOwner == figure) {
        mScriptOwner = nullptr;
        // The talk is opened after its line has been played, through the home scene if that is the
        // current one, or else directly in the save data.
        if (mTalkOpening) {
            const unsigned chef = mJob.getCategory();
            if (auto* home = dynamic_cast<CHomeScene*>(CBaseScene::getCurrentScene()))
                home->checkTalkOpen(chef, CTalkData::SituationJobLinePlayed);
            else if (Savedata()->updateTalk(chef, CTalkData::SituationJobLinePlayed))
                ShowInstantMessage("新しい会話が増えた！", 0, kTalkNoticeSeconds);
            mTalkOpening = false;
        }
    }
    if (playJobTalkEventForOpenTalkIfNeeded(figure)) return;
    unsigned action = 1;
    // The first action is always the normal one.
    if (!first && !mSpecialRunning && CRandom::makeRandom() < mJob.getSpecialRate()) action = 2;
    if (action == 2)
        playSpecialAction(figure);
    else
        playNormalAction(figure);
    // After a script, no random one starts until a decision has found the pair off screen. That
    // decision merely arms it again, so the next script can come at a later decision at the
    // earliest.
    if (!mEventsArmed) {
        mEventsArmed = !isCharactersInScreen();
        return;
    }
    if (!isCharactersInScreen()) return;
    float chance = action == 2 ? kSpecialScriptChance : kNormalScriptChance;
    if (mJob.getJobType() == CJobData::JobTypeJoint) chance *= kJointFactor;
    if (CRandom::makeRandom() >= chance) return;
    auto* events = DatabaseJobEvent();
    if (!events->hasScriptWithParameter(mJob.getCategory(), mJob.getNo(), figure->getKind(), action)) return;
    // The act is already at frame 1 when the script is attached, so a row for frame 1 shows at the
    // next tick.
    figure->attachScript(
        events->getRandomScriptWithParameter(mJob.getCategory(), mJob.getNo(), figure->getKind(), action));
    mScriptOwner = figure;
    mEventsArmed = false;
}

// True means that an action has been started here and the caller must not choose another; false
// means nothing was changed. This ignores mEventsArmed, so a talk not yet opened can follow right
// after another script.
bool CJobCharacterPair::playJobTalkEventForOpenTalkIfNeeded(CJobCharacter* figure) {
    if (!isCharactersInScreen()) return false;
    const CTalkData talk = DatabaseTalk()->getJobTalkData(mJob.getID());
    if (talk.getID() == 0 || SaveTalk()->getEnabled(talk.getID())) return false;
    const CJobEventData row = DatabaseJobEvent()->getDataWithID(talk.getJobTalkEventID());
    if (row.getID() == 0) return false;
    const unsigned side = row.getMainSub();
    // A row marked for one side waits for that figure; with any other value, whichever figure
    // decides first takes it.
    if ((side == CJobCharacter::CharacterMain || side == CJobCharacter::CharacterSub) && side != figure->getKind())
        return false;
    if (row.getAction() == 1)
        playNormalAction(figure);
    else
        playSpecialAction(figure);
    auto* events = DatabaseJobEvent();
    if (!events->hasScriptWithParameter(row.getChef(), row.getJobNo(), row.getMainSub(), row.getAction())) return true;
    figure->attachScript(events->getScriptWithParameter(row.getChef(), row.getJobNo(), row.getMainSub(),
                                                        row.getAction(), row.getGroup()));
    mScriptOwner = figure;
    mEventsArmed = false;
    mTalkOpening = true;
    return true;
}

// Judges both figures by the pair's own origin, and horizontally only.
bool CJobCharacterPair::isCharactersInScreen() const {
    const float x = convertToWorldSpace({0, 0}).x;
    return x > kScreenMargin && x < ScreenWidth() - kScreenMargin;
}
