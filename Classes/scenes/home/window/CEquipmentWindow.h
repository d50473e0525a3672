#pragma once

#include <functional>

#include "Classes/common/CCCBLayer.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CEquipmentData.h"

class CEquipmentButton;
class CEquipmentWindow;
namespace engine {
class Label;
class ScrollView;
class Sprite;
struct Touch;
}  // namespace engine

// The face of one decoration of the picker, read from "CEquipmentButton": frame, thumbnail, name, and the "new" and
// "placed" marks; the cover shows while it is pressed.
class CEquipmentButtonNode : public CCCBNode<CEquipmentButtonNode> {
public:
    void setup(const CEquipmentData& decoration, bool placed);

    engine::Sprite* mpBackground = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Sprite* mpThumbnail = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpNewNode = nullptr;
    engine::Node* mpCheckNode = nullptr;

    CEquipmentButton* owner = nullptr;
    bool enabled = true;
    bool pressed = false;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;
};

// One decoration of the picker's grid. It tells a tap from a long press (0.5 s) and reports either through
// `touchCallback`. A touch counts only inside the grid's visible rectangle and while `mayTouch` answers yes, so a
// button scrolled out of sight, or a tap beside the panel, never selects.
class CEquipmentButton : public engine::Node {
public:
    enum TouchResult { TouchResultTap = 1, TouchResultLongTouch = 2 };
    static constexpr float kLongTouchSeconds = 0.5f;
    static constexpr float kMoveLimitSquared = 100;
    static constexpr const char* kLongKey = "long";

    bool init() override;
    void setup(const CEquipmentData& decoration, bool placed);
    void updateParameters() { setup(mEquipment, mPlaced); }
    void setEnabled(bool enabled);
    bool isEnabled() const { return mNode && mNode->enabled; }
    void dismissNew();
    void onTouched();
    void onLongTouched();
    // Whether the touch lies on this button as the player sees it.
    bool hitTest(const engine::Touch& touch) const;

    const CEquipmentData& getEquipment() const { return mEquipment; }
    CEquipmentButtonNode* node() const { return mNode; }

    std::function<void(TouchResult, CEquipmentButton*)> touchCallback;
    // The grid's visible rectangle lies here.
    engine::ScrollView* view = nullptr;
    std::function<bool()> mayTouch;

private:
    void cancelPress();

    CEquipmentButtonNode* mNode = nullptr;
    CEquipmentData mEquipment;
    bool mPlaced = false;
};

// The picker's panel, read from "CEquipmentWindow": nine group tabs over a scrolling grid of the owned decorations.
class CEquipmentWindowLayer : public CWindowLayerOf<CEquipmentWindowLayer, CEquipmentWindow> {
public:
    static constexpr unsigned kGroupTabs = 9;
    static constexpr unsigned kColumns = 3;
    static constexpr float kViewHeight = 500;
    static constexpr float kViewBottom = 20;
    static constexpr float kColumnWidth = 185;
    static constexpr float kRowHeight = 200;
    static constexpr float kGridSpan = 370;
    static constexpr float kContentPadding = 40;
    static constexpr float kTopInset = 90;
    static constexpr int kViewZOrder = 4;
    static constexpr int kTabsZOrder = 5;

    // The tab chosen last; the next picker opens on it.
    static unsigned mGroupID;

    void updateContent(unsigned group, bool keepOffset);
    void setupButtons(unsigned group);
    void onGroupButtonPushed(engine::Node& sender);

    engine::ScrollView* getScrollView() const { return mScrollView; }
    std::vector<CEquipmentButton*> buttons() const;

    engine::Node* mpGroupNode = nullptr;
    engine::Node* mpNoItemNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    engine::ScrollView* mScrollView = nullptr;
};

// The decoration picker for one place of the square. It only shows and reports: a tap on a decoration runs the
// selected callback with it and closes; what to do with the place is the opener's.
class CEquipmentWindow : public CWindowBase {
public:
    bool init() override;
    void setup(unsigned slot);
    void onEquipmentSelected(const CEquipmentData& decoration);
    CEquipmentWindowLayer* layer() const { return mLayer; }
    unsigned getSlot() const { return mSlot; }

    std::function<void(const CEquipmentData&)> selectedCallback;

private:
    CEquipmentWindowLayer* mLayer = nullptr;
    unsigned mSlot = 0;
};
