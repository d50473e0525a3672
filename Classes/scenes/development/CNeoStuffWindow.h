#pragma once

#include <functional>
#include <vector>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CStuffData.h"
#include "Classes/scenes/development/CStuffList.h"

class CNeoStuffWindow;
namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
class TableView;
}  // namespace engine

// One special ingredient in the picker or the book: its picture, name and description, or "？？？" while its
// town's fan rank is too low; greyed by its cover when it may not be chosen.
class CNeoStuffNode : public CCCBNode<CNeoStuffNode> {
public:
    void setup(const CNeoStuffData& stuff, bool selectable);
    void setEnabled(const CNeoStuffData& stuff, bool enabled);
    void setSelected(bool selected);
    bool isEnabled() const { return mEnabled; }
    bool isLocked() const { return mLocked; }

    engine::Scale9Sprite* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Node* mpCover = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    bool mSelectable = false;
    bool mEnabled = false;
    bool mLocked = false;
};
using CNeoStuffCell = CCCBTableCell<CNeoStuffNode>;

class CNeoStuffWindowLayer;

// The picker of a development scene's special slot (kind Choose: the usable ingredients, one of them chosen) and
// the ingredient book (kind Book: every ingredient, read only). It reports a choice through `selectCallback` and
// closes; closing it otherwise reports nothing.
class CNeoStuffWindow : public CWindowBase {
public:
    enum Kind : unsigned { KindChoose = 1, KindBook = 2 };
    static constexpr unsigned kTutorial = 7;

    bool init() override;
    // Before setup: the ingredients shown but not choosable (those held by the other slots).
    void setDisabledStuffs(std::vector<unsigned> ids);
    void setup(Kind kind);
    void onNeoStuffSelected(const CNeoStuffData& stuff);
    CNeoStuffWindowLayer* layer() const { return mLayer; }

    std::function<void(const CNeoStuffData&)> selectCallback;

protected:
    void onTouchBeside() override;
    void onWindowShown() override;

private:
    CNeoStuffWindowLayer* mLayer = nullptr;
};

// The special picker's panel, read from "CNeoStuffWindow": the ingredients of one kind (vegetables, fruit, animal
// products, other) under four tabs.
class CNeoStuffWindowLayer : public CWindowLayerOf<CNeoStuffWindowLayer, CNeoStuffWindow> {
public:
    static constexpr int kFirstTab = 1, kLastTab = 4;

    CNeoStuffWindowLayer();
    void setup(CNeoStuffWindow::Kind kind, CNeoStuffData::Category category);
    void setDisabledStuffs(std::vector<unsigned> ids) { disabledStuffIds = std::move(ids); }
    CNeoStuffData::Category getCategory() const { return category; }
    bool isChoosable(const CNeoStuffData& stuff) const;
    CNeoStuffNode* row(std::size_t index) const { return mList.rowAt(index); }
    const std::vector<CNeoStuffData>& stuffs() const { return mList.items(); }
    void tutorialControl();

    engine::Node* mpCategoryNode = nullptr;
    engine::TableView* mpTableView = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    CStuffList<CNeoStuffData, CNeoStuffNode> mList;
    std::vector<unsigned> disabledStuffIds;
    CNeoStuffWindow::Kind kind = CNeoStuffWindow::KindChoose;
    CNeoStuffData::Category category = CNeoStuffData::CategoryVegetable;
};
