#pragma once

#include <functional>
#include <set>
#include <vector>

#include "Classes/database/CCharacterData.h"
#include "Classes/database/CFoodData.h"
#include "Classes/database/DatabaseTypes.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/utility/CTimer.h"

class CShopLayer;

// The market stall of one chef: visitors arrive on a timer and buy the dishes set out on the table; every sale is
// settled at once into money, happiness and dish experience. Everything it shows lives in the save data.
class CShopScene : public CBaseScene {
public:
    static constexpr float kSoldOutInterval = 3.0f;
    static constexpr float kFeverVisitorInterval = 0.26666668f;
    // The stall receives half the hourly visitor rate.
    static constexpr float kVisitorIntervalFactor = 2.0f;
    static constexpr unsigned kPiecesPerHappy = 10;
    static constexpr unsigned kHappyPerLevelUp = 10;
    static constexpr unsigned kAchievementSales = 13;
    static constexpr unsigned kAchievementLevelUp = 8;
    static constexpr unsigned kTutorialFirstDish = 2;
    static constexpr unsigned kTutorialPlaceDish = 10;
    static constexpr unsigned kTutorialFever = 12;
    static constexpr unsigned kTutorialRefill = 13;
    static constexpr unsigned kTutorialLeave = 14;
    static constexpr unsigned kStoryTutorialSteps[] = {kTutorialFirstDish, kTutorialPlaceDish, kTutorialFever,
                                                       kTutorialRefill, kTutorialLeave};
    static constexpr float kMySetBlockSeconds = 0.5f;
    static constexpr unsigned kTutorialFair = 27;
    static constexpr unsigned kTutorialMySet = 28;
    static constexpr unsigned kTutorialMySetPages = 29;
    static constexpr unsigned kTutorialDevelopHint = 35;
    static constexpr unsigned kTutorialEggFever = 49;
    static constexpr unsigned kTutorialFairInfo = 50;
    static constexpr float kEggFeverTutorialDelay = 1.0f;
    static constexpr float kFairInfoTutorialDelay = 0.1f;
    static constexpr unsigned kSkillExpBase = 35;
    static constexpr unsigned kSkillExpPerLevel = 5;
    static constexpr unsigned kAchievementFairBonus = 20;
    static constexpr unsigned kAchievementFairBonusHigh = 21;
    // How long the touches wait for the dishes to land before the fairs are looked at again.
    static constexpr float kPickerFairDelay = 0.6f;
    static constexpr float kMySetFairDelay = 0.6f;
    static constexpr float kFairPlaceDelay = 0.3f;
    static constexpr float kFairPlaceStep = 0.1f;
    static constexpr float kFairRefreshDelay = 0.4f;
    static constexpr float kMySetPlaceDelay = 0.1f;
    static constexpr float kMySetPlaceStep = 0.05f;
    static constexpr const char* kUpdateKey = "shop_visitors";
    static constexpr int kDevelopmentPickerTag = 100;
    static constexpr int kConfettiTag = 256;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onEnterBackground() override;
    void setCoveredByWindow(bool covered) override;
    void onResumeFromBackground() override;

    void setup(ShopCategory category);
    void restartVisitorTimer();
    void stopVisitorTimer();
    bool isVisitorTimerRunning() const { return mVisitorsRunning; }
    void onVisitorArrived();
    void checkoutAutoSell();
    void checkFoodLevelUp(const std::function<void()>& then);
    bool checkTutorial();
    void showEnterMessage();
    void showSellMessage();
    void showSoldOutMessage();
    unsigned getCharacterNo() const { return mChef.getNo(); }
    const CCharacterData& getChef() const { return mChef; }
    CShopLayer* getLayer() const { return mLayer; }

    void setFood(unsigned slot, const CFoodData& food, unsigned stock, float delay, bool pop);
    void removeFood(unsigned slot);
    void onFoodAddButtonPushed(unsigned slot);
    void onFoodChangeButtonPushed(unsigned slot);
    void onAllRemoveButtonPushed();
    void onDevelopmentButtonPushed();
    void onSkillButtonPushed();
    void startSkill(bool egg);
    void finishEggFever(ShopCategory category, unsigned slots);
    bool checkSkillExp();

    // Blocks touches for `delay` seconds, then looks at the fairs the table holds now.
    void updateFairState(float delay);
    // Announces each fair in turn, then looks at the fairs again.
    void showNewFair(std::vector<unsigned> fairIDs);
    void checkFairHint();
    void onFairButtonPushed();
    void onFairInfoButtonPushed();
    // Sets out the dishes of a fair chosen in the fair menu on the empty slots.
    void placeFairFoods(const std::set<unsigned>& foodIDs);
    const std::vector<unsigned>& getFairIDs() const { return mFairIDs; }
    float getFairBonusRate() const { return mFairBonusRate; }

    void onMySetButtonPushed();
    void applyMySet(const CSavedataMySet::Unit& unit);
    void onMissionButtonPushed();
    void onPictureButtonPushed();
    void onBackButtonPushed();

private:
    void tick(float dt);
    void startShopSequence();
    bool inFever() const;
    void showLine(unsigned kind, unsigned value, bool force);
    void showMySetButton();
    void disableCockpitButtons();
    void refreshFairState();
    void openFeverWindow();
    // Reaching sideways (CShopSceneParts.cpp): the home square's confetti and the map's fair information.
    void showConfetti(unsigned favouredFairs);
    void openTownFairWindow();

    CShopLayer* mLayer = nullptr;
    CCharacterData mChef;
    float mFairBonusRate = 0;
    std::vector<unsigned> mFairIDs;
    CTimer mVisitorTimer;
    CTimer mSoldOutTimer;
    // The cut-in while it runs, in the status bar's window node.
    engine::WeakRef<engine::Node> mSkillEffect;
    // Whether today's sales targets stood open at the last tick.
    bool mMissionReady = false;
    bool mVisitorsRunning = false;
    bool mEnteredBefore = false;
};
