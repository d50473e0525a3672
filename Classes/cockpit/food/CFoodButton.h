#pragma once

#include <functional>

#include "Classes/cockpit/food/CCookMenuKind.h"
#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CFoodData.h"

class CFoodButton;
namespace engine {
class Label;
class Sprite;
struct Touch;
}  // namespace engine

// The drawing of a food tile, read from "CFoodButton": frame, picture, name, price or hint, level, badges and note,
// by the dish's saved state and the picker's kind.
class CFoodButtonNode : public CCCBNode<CFoodButtonNode> {
public:
    // The top of the picker's list: touches above it land on the header, where tiles scroll out of sight.
    static constexpr float kListTop = 850;
    static constexpr float kLowListBottom = 104;
    static constexpr float kListBottom = 174;

    CFoodButton* getCell() const { return mpCell; }
    void setCell(CFoodButton* cell) { mpCell = cell; }

    void setup(const CFoodData& food, CookMenuKind kind);
    void setupFairIcon(const CFoodData& food);
    void setupNewFairIcon(const CFoodData& food);
    bool hitTest(const engine::Touch& touch) const;
    void onTouchEnded();

    engine::Sprite* mpBackground = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Sprite* mpFood = nullptr;
    engine::Sprite* mpDevelopIcon = nullptr;
    engine::Label* mpPriceLabel = nullptr;
    engine::Label* mpLevelLabel = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpNewNode = nullptr;
    engine::Node* mpProgressNode = nullptr;
    engine::Node* mpUnMakableNode = nullptr;
    engine::Label* mpUnMakableLabel = nullptr;
    engine::Label* mpCheckNode = nullptr;
    engine::Sprite* mpFairIcon = nullptr;

    unsigned excludedFoodID = 0;
    bool fairSelected = false;
    bool enabled = false;
    bool pressed = false;
    float bottomY = kListBottom;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CFoodButton* mpCell = nullptr;
};

// One cell of the food picker's grid. It tells a tap from a long touch (0.5 s) and reports either through
// `touchCallback`; it never changes save data.
class CFoodButton : public engine::Node {
public:
    enum TouchResult { TouchResultTap = 1, TouchResultLongTouch = 2 };
    static constexpr float kLongTouchSeconds = 0.5f;
    static constexpr const char* kLongKey = "long";

    bool init() override;
    void setEnabled(bool enabled);
    void setExcludeFoodIDForFair(unsigned foodID);
    void setFairSelected(bool selected);
    void setup(const CFoodData& food, CookMenuKind kind);

    void onTouched();
    void onLongTouched();
    void dismissNew();

    const CFoodData& getFood() const { return mFood; }
    CookMenuKind getKind() const { return mKind; }
    CFoodButtonNode* getNode() const { return mpNode; }

    std::function<void(TouchResult, CFoodButton*)> touchCallback;

private:
    void report(TouchResult result);

    CFoodButtonNode* mpNode = nullptr;
    CFoodData mFood;
    CookMenuKind mKind = CookMenuKind::Develop;
};
