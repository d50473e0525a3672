#pragma once

#include <functional>
#include <vector>

#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/battle/CBattleScreen.h"

class CHomeBackground;

// The scene of one fan battle in the current town: the town's background, the talk before, the battle window, the
// talk after a win, and the result written to the save data. Every path ends in a scene change: home, the ending
// story after the normal final battle, or after the hard final battle.
class CBattleScene : public CBaseScene, public CBattleStage {
public:
    static constexpr float kStartDelay = 0.5f;
    static constexpr float kHomeFade = 0.5f;
    static constexpr float kFinalFade = 1;
    static constexpr unsigned kEndingStory = 22;

    static CBattleScene* create() { return engine::create<CBattleScene>(); }
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void onBattleStartTalk(std::function<void()> done) override;
    void onBattleWinTalk(std::function<void()> done) override;
    void onBattleLoseTalk(std::function<void()> done) override;
    void showTreeGrowEffect(std::function<void()> done) override;

    void startBattle();
    // Applies the result the battle window reported and goes on to the next scene.
    void onBattleResult(const CTownData& town, unsigned playerSales, unsigned rivalSales);
    void showCallCountUpWindowIfNeeded();
    bool checkTutorial() const { return false; }

    CHomeBackground* getBackground() const { return mBackground; }

private:
    void playTalk(unsigned eventNo, bool dim, std::function<void()> done);
    void goHome();

    CHomeBackground* mBackground = nullptr;
};
