#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CStuffData.h"
#include "Classes/database/DatabaseTypes.h"
#include "Classes/scenes/development/CStuffList.h"

class CBasicStuffWindow;
namespace engine {
class Label;
class LabelBMFont;
class Scale9Sprite;
class Sprite;
class TableView;
}  // namespace engine

// One base dish in the picker: its picture, name, description and price, with the cover of a pressed row.
class CBasicStuffNode : public CCCBNode<CBasicStuffNode> {
public:
    void setup(const CBasicStuffData& stuff, bool enabled);
    void setSelected(bool selected);
    bool isEnabled() const { return mEnabled; }

    engine::Scale9Sprite* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::LabelBMFont* mpPriceLabel = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Node* mpLockNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    bool mEnabled = false;
};
using CBasicStuffCell = CCCBTableCell<CBasicStuffNode>;

// The base picker's panel, read from "CBasicStuffWindow": the base dishes of one shop category, under six tabs.
class CBasicStuffWindowLayer : public CWindowLayerOf<CBasicStuffWindowLayer, CBasicStuffWindow> {
public:
    static constexpr int kFirstTab = 1, kLastTab = 6;

    CBasicStuffWindowLayer();
    void setup(ShopCategory category, bool allCategories);
    void setupButtons(ShopCategory category);
    ShopCategory getCategory() const { return category; }
    // Whether a row may be chosen: during the story tutorial only the base dish it asks for.
    static bool isChoosable(const CBasicStuffData& stuff);
    CBasicStuffNode* row(std::size_t index) const { return mList.rowAt(index); }
    const std::vector<CBasicStuffData>& stuffs() const { return mList.items(); }
    void tutorialControl();

    engine::Label* mpNameLabel = nullptr;
    engine::Sprite* mpBackground = nullptr;
    engine::Node* mpFriendshipNode = nullptr;
    engine::Node* mpCategoryNode = nullptr;
    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    CStuffList<CBasicStuffData, CBasicStuffNode> mList;
    ShopCategory category = ShopCategory(1);
    bool allCategories = false;
};

// The picker of the development scene's base slot. It reports the chosen base dish through `selectCallback` and
// closes; closing it otherwise reports nothing.
class CBasicStuffWindow : public CWindowBase {
public:
    static constexpr unsigned kTutorial = 5;

    bool init() override;
    void setup(ShopCategory category, bool allCategories);
    void onBasicStuffSelected(const CBasicStuffData& stuff);
    CBasicStuffWindowLayer* layer() const { return mLayer; }

    std::function<void(const CBasicStuffData&)> selectCallback;

protected:
    void onTouchBeside() override;
    void onWindowShown() override;

private:
    CBasicStuffWindowLayer* mLayer = nullptr;
};
