#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class ClippingRectangleNode;
class Label;
class Sprite;
}  // namespace engine

// A full-screen cut-in of the final battle: it swallows every touch while its frame plays, then runs its completion
// and removes itself. The frame does the drawing; the two cut-ins differ only in their frames.
class CSkillCutIn : public engine::Node {
public:
    void show(std::function<void()> onFinished);

protected:
    // Builds and starts the frame, which calls `done` when it has closed.
    virtual void showFrames(std::function<void()> done) = 0;
};

// The rival's skill: its portrait slides into a band and says its line in a balloon, letter by letter.
class CGomanSkillEffectFrame : public engine::Node {
public:
    static constexpr const char* kLine = "私に勝つことなど\n不可能なのだ……！";
    static constexpr float kLetterSeconds = 0.07f;
    static constexpr float kLineHoldSeconds = 1.5f;

    void setup(glm::vec2 centre, std::function<void()> onFinished);
    void show();
    engine::Label* line() const { return mLine; }

private:
    void popCharacter();
    void popBalloon();
    void popMessage();
    void dismissFrame();

    engine::Sprite* mBackground = nullptr;
    engine::Sprite* mPortrait = nullptr;
    engine::ClippingRectangleNode* mClip = nullptr;
    engine::Sprite* mBalloon = nullptr;
    engine::Label* mLine = nullptr;
    glm::vec2 mPortraitPosition{0, 0};
    std::function<void()> mOnFinished;
};

// The player's special skill: a tall picture scrolls up through a band between two borders, with sparkles.
class CVendraSkillEffectFrame : public engine::Node {
public:
    void setup(glm::vec2 centre, std::function<void()> onFinished);
    void show();

private:
    void scrollImage();

    engine::Sprite* mPicture = nullptr;
    float mHeight = 0;
    std::function<void()> mOnFinished;
};

class CGomanSkillEffect : public CSkillCutIn {
protected:
    void showFrames(std::function<void()> done) override;
};

class CVendraSkillEffect : public CSkillCutIn {
protected:
    void showFrames(std::function<void()> done) override;
};
