#pragma once

#include <functional>
#include <string>

#include "Classes/database/CCharacterData.h"
#include "Classes/database/DatabaseTypes.h"
#include "engine/scene/Node.h"

class CMovableCharacter;
namespace engine {
class ClippingRectangleNode;
class Label;
class Sprite;
}  // namespace engine

// One visitor of the cut-in's crowd: a figure of the fever's visitor kind that hurries across the band, raising
// dust as it goes, and leaves.
class CSkillEffectVisitor : public engine::Node {
public:
    static constexpr float kBaseSpeed = 1.5f;
    static constexpr float kSpeedSpread = 0.5f;
    static constexpr float kAnimationSpeed = 2.0f;
    static constexpr float kSmokeSeconds = 0.2f;
    static constexpr const char* kSmokeKey = "smoke";
    static constexpr const char* kSmokeFrame = "effect_smoke.png";
    static constexpr float kSmokeScale = 3.0f;
    static constexpr float kSmokeGrowth = 2.0f;
    static constexpr float kSmokeFadeSeconds = 0.5f;
    static constexpr float kSmokeDrop = 24;
    static constexpr int kSmokeZ = 128;

    bool init() override { return Node::init(); }
    void setup(VisitorCategory kind);
    void show();
    void showSmoke();
    CMovableCharacter* character() const { return mCharacter; }

private:
    CMovableCharacter* mCharacter = nullptr;
};

// The cut-in's band: the shop's own background between two trims, the chef rising out of it with her skill line
// in a balloon, then the crowd of visitors she calls.
class CSkillEffectFrame : public engine::Node {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kSlideDistance = 150;
    static constexpr float kBalloonSeconds = 0.3f;
    static constexpr float kLetterStep = 0.07f;
    static constexpr float kLetterFadeSeconds = 0.2f;
    static constexpr float kLetterScaleSeconds = 0.25f;
    static constexpr float kLetterStartScale = 2.5f;
    static constexpr float kReadSeconds = 0.5f;
    static constexpr float kLeaveSeconds = 0.4f;
    static constexpr float kLeaveDistance = 480;
    static constexpr float kCrowdSeconds = 1.5f;
    static constexpr float kCloseSeconds = 0.4f;
    static constexpr float kTrimFactor = 0.45f;
    static constexpr glm::vec2 kPicturePoint{150, -450};
    static constexpr glm::vec2 kBalloonPoint{100, 0};
    static constexpr unsigned kMaxVisitors = 30;
    static constexpr unsigned kVisitorsPerColumn = 5;
    static constexpr float kColumnWidth = 128;
    static constexpr float kRowHeight = 33.333332f;
    static constexpr float kCrowdTop = 120;
    static constexpr int kVisitorZ = 1024;
    static constexpr unsigned kCheerEvery = 3;
    static constexpr float kCheerStep = 0.3f;
    static constexpr float kCheerDelay = 0.1f;
    static constexpr float kCheerSeconds = 1.5f;
    static constexpr float kCheerHeight = 64;
    static constexpr float kMessageSize = 36;
    static constexpr float kLongMessageSize = 24;
    static constexpr unsigned kLongMessageCharacter = 5;
    static constexpr float kOutline = 4;
    static constexpr float kLineHeight = 50;
    static constexpr unsigned kRaisedCharacter = 9;
    static constexpr unsigned kRaisedExpression = 3;
    static constexpr float kRaise = 50;
    static constexpr const char* kKiraParticles = "particles/skill_kirakira.xml";
    static constexpr const char* kMotifParticles = "particles/skill_motif.xml";

    static CSkillEffectFrame* create() { return engine::create<CSkillEffectFrame>(); }
    bool init() override { return Node::init(); }
    void setup(unsigned characterID, unsigned level, glm::vec2 position, std::function<void()> then);
    void show();
    void popCharacter();
    void popBalloon();
    void popMessage();
    void showVisitors();

private:
    engine::Sprite* mBackground = nullptr;
    engine::Sprite* mFrontTop = nullptr;
    engine::Sprite* mPicture = nullptr;
    engine::Sprite* mFrontBottom = nullptr;
    engine::ClippingRectangleNode* mClip = nullptr;
    engine::Sprite* mBalloon = nullptr;
    engine::Label* mMessageLabel = nullptr;
    CCharacterData mChef;
    std::function<void()> mCallback;
    float mHeight = 0;
};

// The fever's cut-in over the whole screen. It swallows every touch while it exists, stops the music, and removes
// itself once the band has closed.
class CSkillEffect : public engine::Node {
public:
    bool init() override { return Node::init(); }
    void show(unsigned characterID, unsigned level, std::function<void()> then);
    void showFrames(unsigned characterID, unsigned level, std::function<void()> then);
};
