#pragma once

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CStoryData.h"

class CAchievementWindow;
namespace engine {
class Label;
class Sprite;
class TableView;
}  // namespace engine

// One achievement of the list: rank icon, title and description once cleared; hidden, or with the progress
// towards its goal, before.
class CAchievementNode : public CCCBNode<CAchievementNode> {
public:
    void setup(const CAchievementData& achievement);
    // The player's progress towards an uncleared achievement's goal; empty for conditions without one.
    static std::string progressText(const CAchievementData& achievement);

    engine::Node* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Label* mpProgressLabel = nullptr;
    engine::Node* mpCover = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// The achievement panel, read from "CAchievementWindow": three tabs (all, cleared, not cleared), the total
// and the list.
class CAchievementWindowLayer : public CWindowLayerOf<CAchievementWindowLayer, CAchievementWindow> {
public:
    enum Kind { All = 1, Cleared = 2, NotCleared = 3 };

    CAchievementWindowLayer();
    void setup(int kind);
    const std::vector<CAchievementData>& rows() const { return mList.items(); }

    engine::Node* mpTabNode = nullptr;
    engine::Label* mpProgressLabel = nullptr;
    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void setupButtons(int kind);

    CWindowList<CAchievementData, CAchievementNode> mList;
};

// The achievements of the main menu; secret ones are listed only once cleared.
class CAchievementWindow : public CWindowBase {
public:
    bool init() override;
    void setup() { mLayer->setup(CAchievementWindowLayer::All); }
    CAchievementWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowShown() override;

private:
    CAchievementWindowLayer* mLayer = nullptr;
};
