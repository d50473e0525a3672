#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/database/CCharacterData.h"
#include "Classes/database/CJobData.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// One full-screen animation of the heroine and a partner on an outing: frames every 0.2 s, scenery loops behind
// and in front, and the outing lines of one group shown in talk windows at their frames. A line that waits holds
// the frames until its window has closed. Placed at the screen's centre.
class CPicnicEventAnimation : public engine::Node {
public:
    static constexpr float kFrameSeconds = 0.2f;
    static constexpr int kTalkTag = 100;
    static constexpr const char* kUpdateKey = "updateAnimation";

    static CPicnicEventAnimation* create() { return engine::create<CPicnicEventAnimation>(); }

    // Loads the partner's outing atlases. Group 0 draws one of the animation's groups at random when it plays.
    void setup(const CCharacterData& partner, bool scripted, unsigned group);
    void preload(unsigned animation);
    // Plays from frame 1; `done` runs once, at the last frame after the last talk window has closed.
    void play(std::function<void()> done);
    void setFrame(unsigned frame);
    void nextFrame();
    void prevFrame();
    void pause() { mPaused = true; }
    void resume() { mPaused = false; }
    bool isStopped() const { return mPaused; }
    void releaseTextures();

    unsigned getCurrentFrame() const { return mCurrentFrame; }
    unsigned getLastFrame() const { return mLastFrame; }
    unsigned getAnimation() const { return mAnimation; }
    const std::vector<CPicnicEventData>& lines() const { return mLines; }
    // How many lines of this play have been shown.
    std::size_t shownLines() const { return mNextLine; }

private:
    // The partner whose second animation drops its back scenery part-way through.
    static constexpr unsigned kBacklessPartner = 12;
    static constexpr unsigned kBacklessFrom = 30;

    void update();
    void showLine(const CPicnicEventData& line);
    engine::Sprite* loop(const std::vector<std::string>& names);

    CCharacterData mPartner;
    bool mScripted = false;
    unsigned mFixedGroup = 0;
    std::vector<std::string> mAtlases;
    std::vector<std::string> mBackNames, mCharacterNames, mFrontNames;
    unsigned mAnimation = 0;
    engine::Sprite* mBack = nullptr;
    engine::Sprite* mCharacter = nullptr;
    engine::Sprite* mFront = nullptr;
    unsigned mCurrentFrame = 0;
    unsigned mLastFrame = 0;
    std::vector<CPicnicEventData> mLines;
    std::size_t mNextLine = 0;
    bool mPaused = false;
    std::function<void()> mDone;
};
