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
    // The steps after a won battle: the rank's rewards one window at a time, the call-count message, and home; or
    // the ending story, or the bonus picture after the hard final battle.
    void onWinBattle(const CTownData& town, unsigned rankBefore, CBattleResult::Next next);
    void onLoseBattle(unsigned playerSales, unsigned rivalSales);
    // The new ingredients from `index` on, one window each, then `done`.
    void showNewStuffWindow(std::vector<unsigned> ingredientIds, std::size_t index, std::function<void()> done);
    void showCallCountUpWindowIfNeeded();
    bool checkTutorial() const { return false; }

    CHomeBackground* getBackground() const { return mBackground; }

private:
    // The reward windows and the bonus picture scene are built elsewhere; these reach them (CBattleSceneParts.cpp).
    void showStuffGetWindow(unsigned ingredientID, std::function<void()> closed);
    void showRecipeGetWindow(const std::vector<unsigned>& recipeIDs, std::function<void()> closed);
    engine::Scene* createBonusPictureScene();

    void playTalk(unsigned eventNo, bool dim, std::function<void()> done);
    void goHome();

    CHomeBackground* mBackground = nullptr;
};
