#pragma once

#include "Classes/common/window/CWindowBase.h"

class CBookWindow;

// The book panel, read from "CBookWindow": the share of dishes developed in each of the six shop categories, and
// the ways to the dish and ingredient lists.
class CBookWindowLayer : public CWindowLayerOf<CBookWindowLayer, CBookWindow> {
public:
    static constexpr int kCategoryLabelTag = 2;

    void setup();

    engine::Node* mpFoodNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// The collection book of the main menu.
class CBookWindow : public CWindowBase {
public:
    bool init() override;
    void setup() { mLayer->setup(); }
    void onFoodButtonPushed();
    void onStuffButtonPushed();
    void onPomchiButtonPushed() {}
    CBookWindowLayer* layer() const { return mLayer; }

private:
    // The dish list is the food picker of the running scene, and the ingredient book is built with the development
    // scene's pickers (CBookWindowParts.cpp).
    void openDishBook();
    void openStuffBook();

    CBookWindowLayer* mLayer = nullptr;
};
