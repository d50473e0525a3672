#pragma once

#include <glm/glm.hpp>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CStoryData.h"
#include "Classes/scenes/mission/CNormalMissionCell.h"

class CHomeScene;
class CPrinceMissionWindow;
namespace engine {
class ControlButton;
class Label;
class TableView;
}  // namespace engine

// The mission window's panel, read from "CPrinceMissionWindow": two tabs, the time-limited set of three sales tasks
// against a clock, and the list of long-term goals that each pay a golden egg.
class CPrinceMissionWindowLayer : public CWindowLayerOf<CPrinceMissionWindowLayer, CPrinceMissionWindow> {
public:
    enum Kind : int { TimeLimited = 0, Normal = 1 };
    static constexpr int kStampTag = 1, kUnitTextTag = 2, kUnitProgressTag = 3;
    static constexpr int kStampActionTag = 100;
    static constexpr const char* kTimeKey = "time";

    CPrinceMissionWindowLayer();
    void setup(int kind);
    void setupNormal();
    void setupMissions();
    void setupTimeLimited();
    void updateTime();
    void updateNew();
    void onTimeActionButtonPushed();
    void onGiveUpButtonPushed();

    // The tab shown last during this run; the next window opens on it.
    static int lastKind() { return mKind; }
    static void setLastKind(int kind) { mKind = kind; }
    const std::vector<CMissionData>& missions() const { return mList.items(); }
    CNormalMissionCellNode* rowAt(std::size_t index) const { return mList.rowAt(index); }
    engine::Node* unitNode(unsigned unit) const;

    engine::Node* mpNormalNew = nullptr;
    engine::Node* mpTimeNew = nullptr;
    engine::Node* mpMissionCompleteNode = nullptr;
    engine::Label* mpTimeTextLabel = nullptr;
    engine::Label* mpTimeLabel = nullptr;
    engine::Label* mpRewardLabel = nullptr;
    engine::Node* mpTimeMissionNode = nullptr;
    engine::Node* mpTimeMissionListNode = nullptr;
    engine::Node* mpNormalMissionNode = nullptr;
    engine::Node* mpTimeLockNode = nullptr;
    engine::ControlButton* mpTimeButton = nullptr;
    engine::ControlButton* mpNormalButton = nullptr;
    engine::ControlButton* mpTimeActionButton = nullptr;
    engine::ControlButton* mpGiveUpButton = nullptr;
    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    // The badges pulse for as long as they show.
    static void setupNewAnimation(engine::Node& badge);
    // Lands the stamp of a unit cleared since it was last seen; `order` counts the stamps landing in this call.
    void landStamp(unsigned unit, engine::Node& stamp, unsigned order);
    void refreshTimeLimited();

    static int mKind;
    CWindowList<CMissionData, CNormalMissionCellNode> mList;
};

// The missions: the status bar's mission button opens it on every scene that shows the bar. It checks first for a
// time-limited set whose clock has run out, and asks for its tutorial once open.
class CPrinceMissionWindow : public CWindowBase {
public:
    bool init() override;
    void setup();
    // A normal mission's claim: one golden egg flying up from `worldPoint`.
    void onBonusButtonPushed(const CMissionData& mission, glm::vec2 worldPoint);
    // Opens the choice of chef for the time-limited set's reward.
    void onRewardButtonPushed();
    void onEndingButtonPushed();

    CHomeScene* getHomeScene() const { return mHomeScene; }
    void setHomeScene(CHomeScene* scene) { mHomeScene = scene; }
    CPrinceMissionWindowLayer* layer() const { return mLayer; }

    // What the status bar's mission button does: a window set up, on `parent`, shown.
    static CPrinceMissionWindow* open(engine::Node* parent);

protected:
    void onWindowShown() override;

private:
    CPrinceMissionWindowLayer* mLayer = nullptr;
    CHomeScene* mHomeScene = nullptr;
};
