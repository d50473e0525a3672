#pragma once

#include <glm/glm.hpp>

#include <cstdint>

#include "Classes/common/CCCBLayer.h"

class CBaseScene;
class CCockpit;
namespace engine {
class ControlButton;
class Label;
class TouchListener;
}  // namespace engine

// What the scene that shows the bar's own buttons (the home scene) does with them; other scenes never show them.
class CCockpitHost {
public:
    virtual ~CCockpitHost() = default;
    virtual void onBattleButtonPushed() {}
    // The bar has entered or left view mode; the scene hides or shows its own interface.
    virtual void onViewButtonPushed() {}
};

// The strip of counters and buttons over a scene, read from "CCockpitLayer": the counters count up towards the
// saved amounts and never past them, and the windows added through the window node lock the main buttons until
// the node is empty again.
class CCockpitLayer : public CCCBLayer<CCockpitLayer> {
public:
    enum Counter { Money = 0, Happy, Visitor, Sales, CounterCount };

    static constexpr float kTweenSeconds = 1.0f;
    static constexpr int kChangeLabelTag = 200;
    static constexpr const char* kUnlockKey = "buttonUpdate";

    CCockpit* getCockpit() const { return mCockpit; }
    void setCockpit(CCockpit* cockpit) { mCockpit = cockpit; }

    void setCounterAtOnce(Counter counter, unsigned value);
    void setEggAtOnce(unsigned value);
    // Counts the counter from the present target to `target` over a second.
    void startTween(Counter counter, unsigned target);
    void setPerHour(Counter counter, unsigned value, bool animate);
    void onMoneyArrived(unsigned value);
    void onHappyArrived(unsigned value);
    // An egg icon stands for one egg, or for all the rest when a large count flies as fewer icons.
    void onEggArrived(unsigned count);

    void onPrinceButtonPushed();
    void onEggButtonPushed();
    void onBattleButtonPushed();
    void onViewButtonPushed();
    void onTwitterButtonPushed();

    void update(float seconds) override;

    bool isViewMode() const { return mViewListener != nullptr; }

    engine::Node* mpStatusBarNode = nullptr;
    engine::Node* mpCpEffectNode = nullptr;
    engine::Node* mpEffectNode = nullptr;
    engine::Node* mpWindowNode = nullptr;
    engine::ControlButton* mpPrinceButton = nullptr;
    engine::ControlButton* mpEggButton = nullptr;
    engine::ControlButton* mpBattleButton = nullptr;
    engine::ControlButton* mpViewButton = nullptr;
    engine::ControlButton* mpTwitterButton = nullptr;
    engine::Label* mpVisitorLabel = nullptr;
    engine::Label* mpVisitorChangeLabel = nullptr;
    engine::Label* mpSalesLabel = nullptr;
    engine::Label* mpSalesChangeLabel = nullptr;
    engine::Label* mpMoneyLabel = nullptr;
    engine::Label* mpHappyLabel = nullptr;
    engine::Label* mpEggLabel = nullptr;
    engine::Node* mpPrinceNewNode = nullptr;
    engine::Node* mpBattleNewNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    struct Tween {
        unsigned start = 0;
        unsigned target = 0;
        float elapsed = 0;
        bool running = false;
    };

    void showCounter(Counter counter, unsigned value);
    void popChangeLabel(engine::Label* label, std::int64_t difference, bool grouped);
    void keepTweening();
    // The windows the bar opens itself (CCockpitParts.cpp).
    void openPrinceMissionWindow();
    void openSpShopWindow();

    CCockpit* mCockpit = nullptr;
    Tween mTweens[CounterCount];
    unsigned mShownEgg = 0;
    engine::TouchListener* mViewListener = nullptr;
    bool mUpdating = false;
};

// The status bar node each scene with the cockpit flag owns; its one child is the layer.
class CCockpit : public engine::Node {
public:
    bool init() override;
    // Called by the scene base after init; the bar needs nothing more.
    void setup() {}

    CBaseScene* getParentScene() const { return mParentScene; }
    void setParentScene(CBaseScene* scene) { mParentScene = scene; }
    CCockpitLayer* getLayer() const { return mLayer; }

    void updateAll();
    void updateMoney();
    void updateHappy();
    void updateEgg();
    void updateVisitor(bool animate);
    void updateSales(bool animate);
    void updatePrinceNew();
    void updateBattleNew();

    // Icons fly from a screen point to their counter, which counts up as each one lands.
    void popMoneyIcon(unsigned amount, glm::vec2 worldPoint, float spread = 1.0f);
    void popHappyIcon(unsigned amount, glm::vec2 worldPoint);
    // `onTop` puts the eggs above every window.
    void popEggIcon(unsigned count, glm::vec2 worldPoint, bool onTop = false);

    // Where windows go; the mission, egg and battle buttons stay locked until it is empty again.
    engine::Node* getWindowNode();
    engine::Node* getCpEffectNode() const;

    void enableViewButton();
    void enableTwitterButton();
    // A fan battle is on offer: the battle button shows, and comes back whenever the bar unlocks.
    void enableBattleButton();
    void showPrinceMissionWindow();
    // Locks every button for a tutorial step, keeping their normal look.
    void disableAllButtons();

    // The scene that shows the bar's home buttons, if the running one does (CCockpitParts.cpp).
    static CCockpitHost* runningHost();

private:
    void unlockWhenEmpty();

    CBaseScene* mParentScene = nullptr;
    CCockpitLayer* mLayer = nullptr;
    bool mBattleOffered = false;
};
