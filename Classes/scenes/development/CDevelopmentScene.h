#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CFoodData.h"
#include "Classes/database/DatabaseTypes.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/development/CComboUnit.h"

class CDevelopmentLayer;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// The workbench where a new dish is developed: one base dish and one or two special ingredients go into the slots,
// and "make" cooks them. It is pushed over the stall, for a chosen recipe (targeted) or for any combination (free,
// with target id 0); cooking replaces it, the back button pops it.
class CDevelopmentScene : public CBaseScene {
public:
    static constexpr unsigned kTutorialBasicSlot = 4;
    static constexpr unsigned kTutorialNeoSlot = 6;
    static constexpr unsigned kTutorialMake = 8;

    static CDevelopmentScene* create() { return engine::create<CDevelopmentScene>(); }
    bool init() override;
    void onEnterTransitionDidFinish() override;

    void setup(const CFoodData& target);
    void onMakeButtonPushed(const CComboUnit& combo);
    void onBackButtonPushed();
    bool checkTutorial();
    void checkDevelopNothing();

    CDevelopmentLayer* getLayer() const { return mpLayer; }

private:
    void cook(const CComboUnit& combo);

    CDevelopmentLayer* mpLayer = nullptr;
    CFoodData targetFood;
};

// The workbench itself, read from "CDevelopmentLayer": the hint card of a targeted recipe, the three slots, and the
// make and back buttons.
class CDevelopmentLayer : public CCCBLayer<CDevelopmentLayer> {
public:
    enum SlotTag { SlotBasic = 1, SlotNeo1 = 2, SlotNeo2 = 3 };
    enum SlotChildTag { TagPicture = 2, TagName = 3, TagPrice = 4 };
    static constexpr float kHintLineHeight = 35;

    void setScene(CDevelopmentScene* scene) { mpScene = scene; }
    CDevelopmentScene* getScene() const { return mpScene; }
    void onEnter() override;

    void setup(const CFoodData& target);
    void setupButtons();
    void tutorialControl(unsigned step);
    void onStuffButtonPushed(engine::Node& sender);
    const CComboUnit& getComboUnit() const { return comboUnit; }
    ShopCategory getCategory() const { return category; }

    engine::Sprite* mpBackground = nullptr;
    engine::Node* mpHintWindow = nullptr;
    engine::Label* mpHintLabel = nullptr;
    engine::Label* mpNoLabel = nullptr;
    engine::Node* mpStuffNode = nullptr;
    engine::ControlButton* mpBasicStuffButton = nullptr;
    engine::ControlButton* mpNeoStuffButton = nullptr;
    engine::ControlButton* mpMakeButton = nullptr;
    engine::ControlButton* mpBackButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    // The pickers open on the status bar node, beside its window node.
    engine::Node* windowHost() const;
    void openBasicStuffWindow();
    void openNeoStuffWindow(unsigned slot);
    void onStuffChosen();

    CDevelopmentScene* mpScene = nullptr;
    CFoodData targetFood;
    CComboUnit comboUnit;
    ShopCategory category = ShopCategory(1);
};
