#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CTownData.h"

class CBaseScene;
class CFairMenu;
class CNewFairWindow;
namespace engine {
class Label;
class Sprite;
class TableView;
}  // namespace engine

// One fair of the fair menu: rank, name, dishes needed, bonus and description once discovered; question marks
// (or the name, once its hint is open) and a grey cover before, and a lighter one while the free slots cannot
// hold it.
class CFairListNode : public CCCBNode<CFairListNode> {
public:
    static constexpr std::uint8_t kUndiscoveredCoverOpacity = 127;
    static constexpr std::uint8_t kNoRoomCoverOpacity = 64;

    void setup(const CFairData& fair);
    // The pressed look, while a finger rests on a fair that can be chosen.
    void setSelected(bool selected);
    // The bonus the fair gives in the player's current town, which may double it.
    static unsigned bonusPercent(const CFairData& fair, bool* doubled = nullptr);

    engine::Node* mpBackground = nullptr;
    engine::Label* mpRankLabel = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpRequireLabel = nullptr;
    engine::Label* mpBonusLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Label* mpStateLabel = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Node* mpDisableCover = nullptr;
    engine::Node* mpNew = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    void showCover(std::uint8_t opacity);
    void showState(const std::string& state);
};

// The fair menu's panel, read from "CFairMenuLayer": the fairs found and those the developed dishes could hold,
// sorted by one of five orders, with the slot counter and the withdraw-all button.
class CFairMenuLayer : public CWindowLayerOf<CFairMenuLayer, CFairMenu> {
public:
    enum Sort : unsigned {
        FairSortNone = 0,
        FairSortID = 1,
        FairSortEffect = 2,
        FairSortDishCount = 3,
        FairSortRank = 4,
        FairSortUndiscovered = 5,
    };
    static Sort mCurrentSort;

    CFairMenuLayer();
    void updateContent();
    void setupButtons(Sort sort);
    static std::string getSortButtonText(unsigned sort);
    static bool before(Sort sort, const CFairData& a, const CFairData& b);
    const std::vector<CFairData>& fairs() const { return mList.items(); }
    void slideList(float by);
    // Moves the list and its top and bottom rows off to the left, for the picker that slides in.
    void dismissUI();

    engine::Node* mpSortNode = nullptr;
    engine::Node* mpFairCostNode = nullptr;
    engine::Node* mpTopUINode = nullptr;
    engine::Node* mpBottomUINode = nullptr;
    engine::Label* mpProgressLabel = nullptr;
    engine::Label* mpNoFairLabel = nullptr;
    engine::TableView* mpTableView = nullptr;
    engine::Node* mpAllRemoveButton = nullptr;
    engine::Node* mpWindow = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    CWindowList<CFairData, CFairListNode> mList;
};

// The shop's fair menu: choosing a found fair opens the food picker in its fair kind, whose "決定" reports the
// ticked dishes and closes both.
class CFairMenu : public CWindowBase {
public:
    static constexpr float kSlideSeconds = 0.2f;

    bool init() override;
    void setup() { mpLayer->updateContent(); }
    CBaseScene* getParentScene() const { return mParentScene; }
    void setParentScene(CBaseScene* scene) { mParentScene = scene; }
    void show(bool animated = true) override;
    void dismiss(bool animated = true) override;
    void onFairSelected(const CFairData& fair);
    void onCloseButtonPushed() override;
    void onAllRemoveButtonPushed();
    CFairMenuLayer* layer() const { return mpLayer; }

    std::function<void(std::set<unsigned>)> fairDecideCallback;
    std::function<void()> dismissCallback;

protected:
    void onTouchBeside() override;
    void onWindowShown() override;
    void onWindowDismissed() override;

private:
    // Reaching up (CFairMenuParts.cpp): touches blocked on the parent scene, its hand, and the shop's withdrawal.
    void blockParentTouches();
    void dismissArrow();
    bool withdrawAllDishes();

    CBaseScene* mParentScene = nullptr;
    CFairMenuLayer* mpLayer = nullptr;
};
