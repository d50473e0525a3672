#pragma once

#include "Classes/database/CStoryData.h"
#include "Classes/scenes/story/CEventScene.h"

// One chapter of the story. The first play records it; unless its opener gave a completion, the chapter then moves
// the story on: the chapters around the partner choices and the endings follow a fixed chain, every other chapter
// returns home.
class CStoryScene : public CEventScene {
public:
    static constexpr unsigned kFirstEpilogue = 40;
    static constexpr unsigned kFirstChoice = 24;
    static constexpr unsigned kSecondChoice = 32;

    static CStoryScene* create();
    void setup(const CStoryData& story, unsigned lineFilter, std::function<void()> onFinished);
    bool isSkipEnabled() const override { return mStory.isSkippable(); }
    bool isTextSkipEnabled() const override { return mTextSkip; }
    void onFinish() override;
    // A chapter in progress is not written away: the save keeps the state before it.
    bool savesInBackground() const override { return false; }

    void setReplay(bool replay) { mReplay = replay; }
    const CStoryData& getStory() const { return mStory; }

private:
    void record();
    void goOn();
    void startChapter(unsigned id, unsigned lineFilter, float fade);
    void choosePartner(unsigned chapter);

    CStoryData mStory;
    bool mTextSkip = true;
    bool mReplay = false;
};
