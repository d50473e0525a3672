#pragma once

#include <functional>
#include <set>
#include <vector>

#include "Classes/cockpit/food/CCookMenuKind.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/database/CTownData.h"
#include "Classes/database/DatabaseTypes.h"

class CBaseScene;
class CCookMenu;
class CFoodButton;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Scene;
}  // namespace engine

// The picker's panel, read from "CCookMenuLayer": target tabs, sort buttons, the grid of food tiles in a scroll
// list, and the fair panel of the fair kind.
class CCookMenuLayer : public CWindowLayerOf<CCookMenuLayer, CCookMenu> {
public:
    enum Sort : unsigned { SortNone = 0, SortNo = 1, SortRank = 2, SortPrice = 3, SortLowLevel = 4 };
    static constexpr unsigned kColumns = 3;
    static constexpr float kCellWidth = 180;
    static constexpr float kCellHeight = 280;

    // The tab and sort shown, for the whole run and every picker.
    static VisitorCategory mCurrentTarget;
    static Sort mCurrentSort;

    CCookMenu* getMenu() const { return window(); }

    void setup(CookMenuKind kind, Sort sort, unsigned excludedFoodID, const CFairData& fair);
    void updateContent(VisitorCategory target, bool keepOffset, const std::set<unsigned>& selected);
    void updateContent(VisitorCategory target, bool keepOffset);
    std::vector<CFoodData> getFoodData(CookMenuKind kind, VisitorCategory target, Sort sort) const;
    void setupButtons(VisitorCategory target, Sort sort);
    static std::string getSortButtonText(unsigned sort, CookMenuKind kind);
    // The fair counters bounce as a dish is ticked or unticked.
    void onFairFoodSelected();
    void tutorialControl(unsigned step, CBaseScene* scene);

    std::vector<CFoodButton*> tiles() const;
    CFoodButton* tile(unsigned index) const;
    bool isFairSlotShortage() const { return fairSlotShortage; }

    engine::Node* mpWindow = nullptr;
    engine::Node* mpCategoryNode = nullptr;
    engine::Node* mpSortNode = nullptr;
    engine::Node* mpCpNode = nullptr;
    engine::Node* mpFairNode = nullptr;
    engine::Node* mpFairCostNode = nullptr;
    engine::Node* mpConvertNode = nullptr;
    engine::Label* mpNoFoodLabel = nullptr;
    engine::Label* mpLongTouchLabel = nullptr;
    engine::ControlButton* mpActionButton = nullptr;
    engine::ControlButton* mpDevelopButton = nullptr;
    engine::ControlButton* mpConvertButton = nullptr;
    engine::ScrollView* mpScrollView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    engine::ControlButton* closeButton() const;

    CookMenuKind kind = CookMenuKind::Develop;
    unsigned excludedFoodID = 0;
    CFairData fairData;
    unsigned sellingFairFoodCount = 0;
    bool fairSlotShortage = false;
};

// The food picker: a panel that slides in over the scene and lists dishes as tiles, opened to develop a recipe,
// to fill a dish slot, to choose a fair's dishes or to read the book. It reports its result to its opener through
// the callbacks; the only save data it changes are dishes' new flags and, through the conversion, cooking points.
class CCookMenu : public CWindowBase {
public:
    using Kind = CookMenuKind;
    static constexpr float kSlideSeconds = 0.2f;

    bool init() override;
    void onEnter() override;
    CBaseScene* getParentScene() const { return mParentScene; }
    void setParentScene(CBaseScene* scene) { mParentScene = scene; }

    void setup(Kind kind, unsigned excludedFoodID = 0, const CFairData& fair = CFairData());
    void show(bool animated = true) override;
    void dismiss(bool animated = true) override;

    void onFoodSelected(const CFoodData& food);
    void onLockedFoodSelected(const CFoodData& food);
    void onOpenedFoodSelected(const CFoodData& food);
    void onFoodActionSelected(const CFoodData& food);
    void onFairFoodSelected(const CFoodData& food, bool tap);
    void onActionButtonPushed();
    void onDevelopButtonPushed();
    void onConvertButtonPushed();
    void onCloseButtonPushed() override;
    void onTileTouched(bool longTouch, const CFoodData& food);
    static void pointArrow(CBaseScene* scene, glm::vec2 point);
    // The picker's tutorials, once it has opened and again when a scene it pushed has returned.
    void checkTutorial();

    Kind getKind() const { return mKind; }
    CCookMenuLayer* layer() const { return mpLayer; }
    const std::set<unsigned>& getSelectedFoodIDs() const { return selectedFoodIDs; }

    std::function<void(const CFoodData&, unsigned)> foodDecideCallback;
    std::function<void(std::set<unsigned>)> fairDecideCallback;
    std::function<void(bool)> dismissStartCallback;
    std::function<void()> dismissCallback;

protected:
    void onTouchBeside() override;
    // Once in place the panel hides the scene below the status bar.
    void onWindowShown() override;
    void onWindowDismissed() override;

private:
    void dismissArrow();
    void pushDevelopment(const CFoodData& food);
    // Reaching up (CCookMenuParts.cpp): the development scene for a dish, or for free development with dish 0, and
    // the parent scene's pushing and tutorial hand.
    static engine::Scene* createDevelopmentScene(const CFoodData& food);
    static void pushScene(CBaseScene* parent, engine::Scene* scene);
    // The experience window over the picker, which gives a chef the experience as it opens; false when it cannot
    // be made.
    bool showExperience(unsigned chef, unsigned exp, std::function<void()> closed);
    // Tells the scene under the picker whether the panel hides it (CCookMenuParts.cpp).
    void coverParentScene(bool covered);
    // The detail window of a dish, added to the picker; `decide` is given a count in the kinds that choose.
    void openFoodDetail(const CFoodData& food, Kind kind, std::function<void(unsigned)> decide);

    CBaseScene* mParentScene = nullptr;
    CCookMenuLayer* mpLayer = nullptr;
    Kind mKind = Kind::Develop;
    bool refreshOnEnter = false;
    std::set<unsigned> selectedFoodIDs;
};
