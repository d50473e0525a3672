#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/database/CJobData.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The frame names of one act of a job animation, in order.
struct CJobAnimationActionFrameUnit {
    std::vector<std::string> frames;
};

// One figure acting out a chef's job frame by frame: act 1 is the normal action, act 2 the special one. A script of
// job lines can be attached; its bubbles come at the frames the rows name and may hold the animation until they go.
// A frame missing from the atlas ends its act there, so a job without pictures shows the empty placeholder.
class CJobCharacter : public engine::Node {
public:
    enum CharacterKind : unsigned { CharacterBoth = 0, CharacterMain = 1, CharacterSub = 2 };
    static constexpr float kFrameSeconds = 0.25f;
    static constexpr float kPixelScale = 4;
    static constexpr const char* kFrameKey = "updateAnimation";
    static constexpr const char* kPlaceholder = "button_dummy.png";

    static CJobCharacter* create() { return engine::create<CJobCharacter>(); }
    bool init() override;
    void setup(unsigned jobId, CharacterKind kind);
    void play() { play(1, false); }
    void play(unsigned act, bool force);
    void stop();
    void pauseAnimation() { mPaused = true; }
    void resumeAnimation() { mPaused = false; }
    void setFrame(unsigned frame);
    void nextFrame();
    void prevFrame();
    void pausedAction(unsigned act, unsigned index);
    void attachScript(std::vector<CJobEventData> rows);
    // Drops the attached script and any bubble still showing.
    void detachScript();
    void progressScript(unsigned frame);
    void onActionLoopPoint();
    void updateAnimation(float dt);

    static glm::vec2 getMessagePopPoint(unsigned chef, unsigned jobNo, unsigned action, const std::string& speaker);
    // The frames of one act for a chef, the second and third numbers of the name, a job number and an act. When
    // `drawn` is set, an act without a single frame is reported missing; the partner of a joint job has none, since
    // both act in the chef's frames.
    static std::vector<std::string> actFrames(unsigned chef, unsigned second, unsigned third, unsigned jobNo,
                                              unsigned act, bool drawn = true);

    // Run at the end of each loop of the act while no script is attached.
    std::function<void()> loopCallback;

    const CJobData& getJob() const { return mJob; }
    CharacterKind getKind() const { return mKind; }
    unsigned getCurrentAct() const { return mCurrentAct; }
    unsigned getCurrentFrame() const { return mCurrentFrame; }
    unsigned getFrameCount() const { return mFrameCount; }
    bool isPaused() const { return mPaused; }
    bool isScriptAttached() const { return mScriptAttached; }
    bool isWaitingForBubble() const { return mWaitingBubble; }
    bool isAnimating() const { return isScheduled(kFrameKey); }
    engine::Sprite* getSprite() const { return mSprite; }
    const std::vector<CJobAnimationActionFrameUnit>& getActs() const { return mActs; }

private:
    engine::Sprite* mSprite = nullptr;
    std::vector<CJobAnimationActionFrameUnit> mActs;
    CJobData mJob;
    unsigned mCurrentAct = 0;
    CharacterKind mKind = CharacterMain;
    std::vector<std::string> mFrames;
    unsigned mCurrentFrame = 0;
    unsigned mFrameCount = 0;
    bool mPaused = false;
    std::vector<CJobEventData> mScript;
    std::size_t mNextRow = 0;
    bool mScriptAttached = false;
    bool mWaitingBubble = false;
    bool mFramesIgnored = false;
    engine::Node* mBubble = nullptr;
};

// The chef's figure and the partner's, acting one job together. At the end of each loop the pair decides the next
// act and now and then attaches a script of lines, while the pair is on screen.
class CJobCharacterPair : public engine::Node {
public:
    static constexpr float kScreenMargin = 140;
    static constexpr float kSpecialScriptChance = 0.4f;
    static constexpr float kNormalScriptChance = 0.2f;
    static constexpr float kJointFactor = 2;

    static CJobCharacterPair* create() { return engine::create<CJobCharacterPair>(); }
    bool init() override;
    void setup(unsigned jobId);
    void play() { play(CJobCharacter::CharacterBoth); }
    void play(CJobCharacter::CharacterKind kind, unsigned act = 1, bool force = false);
    void stop();
    // Stops both figures and drops their scripts and bubbles: the pair stands idle.
    void reset();
    void startJobRoutine();
    void decideNextJobAction(CJobCharacter* figure, bool first);
    void playNormalAction(CJobCharacter* figure);
    void playSpecialAction(CJobCharacter* figure);
    bool playJobTalkEventForOpenTalkIfNeeded(CJobCharacter* figure);
    bool isCharactersInScreen() const;

    CJobCharacter* figure(CJobCharacter::CharacterKind kind) const;

private:
    std::map<CJobCharacter::CharacterKind, CJobCharacter*> mFigures;
    CJobData mJob;
    bool mPartnerPresent = false;
    bool mSpecialRunning = false;
    bool mEventsArmed = true;
    bool mTalkOpening = false;
    CJobCharacter* mScriptOwner = nullptr;
};
