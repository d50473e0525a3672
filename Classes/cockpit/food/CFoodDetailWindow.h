#pragma once

#include <functional>
#include <map>

#include "Classes/cockpit/food/CCookMenuKind.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CFoodData.h"

class CFoodDetailWindow;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// The detail panel, read from "CFoodDetailWindow": the dish's number, name, stars and picture over four pages
// (recipe, description, targets, sales), each an opaque card with its own tab; the current one is drawn on top.
class CFoodDetailWindowLayer : public CWindowLayerOf<CFoodDetailWindowLayer, CFoodDetailWindow> {
public:
    enum Page { PageRecipe = 1, PageDescription = 2, PageTarget = 3, PageInfo = 4 };

    void setup(const CFoodData& food, CookMenuKind kind);
    void changePage(const CFoodData& food, Page page);
    Page currentPage() const { return mPage; }
    int buildCount(Page page) const { return mBuilt.contains(page) ? mBuilt.at(page) : 0; }

    engine::Label* mpNoLabel = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpRareNode = nullptr;
    engine::Sprite* mpCategoryIcon = nullptr;
    engine::Sprite* mpImage = nullptr;
    engine::Node* mpPageNode = nullptr;
    engine::Node* mpPageButtonNode = nullptr;
    engine::Node* mpSellButtonNode = nullptr;
    engine::ControlButton* mpTwitterButton = nullptr;
    engine::Label* mpStockLabel = nullptr;
    engine::Node* mpDevelopButtonNode = nullptr;
    engine::ControlButton* mpDevelopButton = nullptr;
    engine::ControlButton* mpPlusButton = nullptr;
    engine::ControlButton* mpMinusButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void setupPage(Page page);
    void setupRecipe(const CFoodData& food);
    void setupTarget(const CFoodData& food);
    void setupInfo(const CFoodData& food);

    CFoodData mFood;
    CookMenuKind mKind = CookMenuKind::Book;
    Page mPage = PageRecipe;
    std::map<Page, int> mBuilt;
};

// One dish on four pages, opened by the food picker. In the dish-slot and fair kinds its action button chooses
// the dish with the shop's stock size; in the book kind it is for reading. Opening it clears the dish's new flag.
class CFoodDetailWindow : public CWindowBase {
public:
    using Kind = CookMenuKind;

    bool init() override;
    void setup(const CFoodData& food, Kind kind);
    void onSellButtonPushed(unsigned count);
    // The action button, in every kind: the running scene's tutorial hand goes (CFoodDetailParts.cpp).
    static void dismissRunningArrow();
    void onTwitterButtonPushed();
    CFoodDetailWindowLayer* layer() const { return mLayer; }

    std::function<void(unsigned)> decideCallback;

protected:
    void onTouchBeside() override;
    void onWindowShown() override;

private:
    CFoodDetailWindowLayer* mLayer = nullptr;
    CFoodData mFood;
};
