#pragma once

#include <string>

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/CBaseScene.h"

class CCharacter;
class CCongratsScene;
namespace engine {
class Sprite;
}

// The game-clear view: the ending partner's picture, the heroine and Julie standing on their marks, and the three
// buttons.
class CCongratsLayer : public CCCBLayer<CCongratsLayer> {
public:
    static constexpr unsigned kHeroine = 7;
    static constexpr unsigned kCompanion = 9;
    static constexpr int kHeroineMark = 1;
    static constexpr int kCompanionMark = 2;

    CCongratsScene* getScene() const { return mScene; }
    void setScene(CCongratsScene* scene) { mScene = scene; }
    CCharacter* getHeroine() const { return mHeroine; }
    CCharacter* getCompanion() const { return mCompanion; }

    engine::Node* mpCharacterNode = nullptr;
    engine::Sprite* mpImage = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CCongratsScene* mScene = nullptr;
    CCharacter* mHeroine = nullptr;
    CCharacter* mCompanion = nullptr;
};

// The game-clear screen after the chosen partner's epilogue: it reports the clear, re-checks the story
// achievements and leads on to the cast.
class CCongratsScene : public CBaseScene {
public:
    static constexpr unsigned kPartnerCount = 6;
    static constexpr unsigned kOtherPicture = 205;
    static constexpr unsigned kLoveSongPartner = 2;
    static constexpr float kPoseInterval = 2.0f;
    static constexpr float kPoseSpeed = 1.5f;
    static constexpr unsigned kPoseAction = 0;

    static CCongratsScene* create();
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void setup(unsigned partner);
    void onNextButtonPushed();
    void onReviewButtonPushed();
    void onShareButtonPushed();

    // "clear_chara%u.png" for partners 1 to 6, with 205 for any other.
    static std::string pictureFor(unsigned partner);
    // The text shared with the screenshot.
    static const std::string& shareText();

    CCongratsLayer* getLayer() const { return mLayer; }
    unsigned getPartner() const { return mPartner; }
    bool isReviewOpened() const { return mReviewOpened; }

private:
    CCongratsLayer* mLayer = nullptr;
    unsigned mPartner = 0;
    bool mReviewOpened = false;
};
