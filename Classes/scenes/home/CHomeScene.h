#pragma once

#include <functional>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/database/CEquipmentData.h"
#include "Classes/database/CTalkData.h"
#include "Classes/scenes/CBaseScene.h"

class CHomeLayer;

// The hub of the game: the town square that every other scene returns to. On entering it builds the square and
// runs a chain of checks that picks at most one thing to show once the entering transition has ended.
//
// The first entering of a town only shows the town: the camera pans and the town board comes; the scene
// remembers that it entered so, since the town's arrived flag is already set once the transition has ended.
class CHomeScene : public CBaseScene, public CCockpitHost {
public:
    static constexpr int kBgmWorldTree = 5;
    static constexpr unsigned kUrawazaArmed = 1;
    static constexpr unsigned kUrawazaGranted = 2;
    static constexpr unsigned kUrawazaEggs = 20;
    static constexpr float kPanSeconds = 6;
    static constexpr float kReviewFanRate = 0.4f;
    static constexpr const char* kLeaderboard = "lunafixowl.vendra3.lb.01";
    static constexpr float kBoardDelay = 1;
    static constexpr float kArrivalFade = 1;
    static constexpr float kStoryFade = 1;
    static constexpr float kMusicFade = 1;
    static constexpr float kBattleFade = 0.5f;
    static constexpr float kPicnicFade = 0.5f;
    static constexpr unsigned kLuckyCapsule = 55;
    static constexpr float kLuckyCapsuleSeconds = 2.5f;
    static constexpr unsigned kWorldTreeStory = 20;
    static constexpr unsigned kPicnicScriptBase = 3000;

    static CHomeScene* create() { return engine::create<CHomeScene>(); }

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onEnterBackground() override;
    void onResumeFromBackground() override;

    bool checkLastBattleSales();
    bool checkStory();
    bool checkNewPartner();
    bool checkTutorial();
    bool checkNotification(bool now);
    bool checkReview();
    void checkTalkOpen(CTalkData::TalkOpenCheckSituation situation);
    void checkTalkOpen(unsigned chef, CTalkData::TalkOpenCheckSituation situation);
    bool checkLastDaySales();
    bool checkUrawaza(bool now);
    bool checkInformation() { return false; }
    bool isOmakeStoryEnabled() const { return false; }
    void checkJobFinish();
    void onJobChanged(unsigned chef, unsigned job);

    void onShopButtonPushed();
    void onMenuButtonPushed();
    void onStoreButtonPushed();
    void onMapButtonPushed();
    void onPicnicButtonPushed();
    void onJobButtonPushed();
    void onPlayerButtonPushed();
    void onChefTapped(unsigned chef);
    void onTreeCollected(unsigned amount);
    void onEquipmentButtonPushed(unsigned slot);
    void showEquipmentWindow(unsigned slot);
    // Places, moves or removes a decoration chosen in the picker opened for `slot`.
    void onEquipmentSelected(unsigned slot, const CEquipmentData& decoration);
    void onBonusButtonPushed();
    void showBonusWindow();
    void onViewButtonPushed() override;
    void onBattleButtonPushed() override;
    void showLuckyCapsuleMessage();
    // The talk of the player's list: the square is left for the talk scene, which comes back to a new square.
    void playTalk(const CTalkData& talk);
    // The chosen chef's invitation at home, then the outing.
    void startPicnic(unsigned characterID);
    // The first arrival: the camera pans across the square while the town's board comes and goes.
    void showTownName();

    CHomeLayer* getLayer() const { return mLayer; }
    bool isFirstArrival() const { return mFirstArrival; }
    void setLeaving(bool leaving) { mLeaving = leaving; }

private:
    void runChecks();
    void store(std::function<void()> action) { mPendingAction = std::move(action); }
    // Runs what a check stored, at once, and forgets it.
    void runStored();
    engine::Node* windowNode();
    void refreshEquipments();

    // The job window, a chef's job list and the player's talk list, each on the status bar's window node.
    void openJobWindow();
    void openJobList(unsigned chef);
    void openTalkList();

    CHomeLayer* mLayer = nullptr;
    bool mLeaving = false;
    bool mFirstArrival = false;
    std::function<void()> mPendingAction;
};
