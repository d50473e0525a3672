#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/common/CCCBLayer.h"
#include "engine/ui/TableView.h"

// A row of a list: the table cell holding one row node, read from the layout named after the cell ("CMySetCell"
// holds a CMySetNode).
template <class RowNode>
class CCCBTableCell : public engine::TableViewCell {
public:
    bool init(const std::string& layout) {
        mRow = RowNode::createFromCCB(layout);
        if (!mRow) return false;
        mRow->setAnchorPoint({0, 0});
        mRow->setPosition(0, 0);
        addChild(mRow);
        return true;
    }
    RowNode* row() const { return mRow; }

private:
    RowNode* mRow = nullptr;
};

// The items of a list shown in a table view of a window, one row node for each, with the cells reused as the
// list scrolls. The window says how a row shows its item; rows and taps act only while the window is fully open.
//     mList.attach(mpTableView, activeGate());
//     mList.setItems(foods);
template <class Item, class RowNode>
class CWindowList : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    using Fill = std::function<void(RowNode& row, const Item& item, std::size_t index)>;
    using Touched = std::function<void(const Item& item, std::size_t index)>;
    // A finger came down on a row (true) or left it (false).
    using Pressed = std::function<void(RowNode& row, const Item& item, bool pressed)>;

    // `cellLayout` is the cell's name; every row is as large as that layout's root.
    CWindowList(std::string cellLayout, Fill fill) : mLayout(std::move(cellLayout)), mFill(std::move(fill)) {}

    void attach(engine::TableView* table, CLayoutBindings::Gate gate) {
        mTable = table;
        mGate = std::move(gate);
        if (!mTable) return;
        if (auto* prototype = RowNode::createFromCCB(mLayout)) mCellSize = prototype->contentSize();
        mTable->setDataSource(this);
        mTable->setTableDelegate(this);
    }
    // Shows these items: from the top, or keeping the place in the list.
    void setItems(std::vector<Item> items, bool keepOffset = false) {
        mItems = std::move(items);
        if (mTable) mTable->reloadData(keepOffset);
    }
    void setTouched(Touched touched) { mTouched = std::move(touched); }
    void setPressed(Pressed pressed) { mPressed = std::move(pressed); }
    const std::vector<Item>& items() const { return mItems; }
    // The row shown for an item, or null when it is out of view.
    RowNode* rowAt(std::size_t index) const {
        auto* cell = mTable ? dynamic_cast<CCCBTableCell<RowNode>*>(mTable->cellAtIndex(index)) : nullptr;
        return cell ? cell->row() : nullptr;
    }

    glm::vec2 cellSizeForTable(engine::TableView&) override { return mCellSize; }
    std::size_t numberOfCellsInTableView(engine::TableView&) override { return mItems.size(); }
    engine::TableViewCell* tableCellAtIndex(engine::TableView& table, std::size_t index) override {
        auto* cell = dynamic_cast<CCCBTableCell<RowNode>*>(table.dequeueCell());
        if (!cell) cell = engine::create<CCCBTableCell<RowNode>>(mLayout);
        if (!cell) return engine::create<engine::TableViewCell>();
        cell->row()->setGate(mGate);
        if (mFill && index < mItems.size()) mFill(*cell->row(), mItems[index], index);
        return cell;
    }
    void tableCellTouched(engine::TableView&, engine::TableViewCell* cell) override {
        if (!cell || (mGate && !mGate()) || cell->index() >= mItems.size()) return;
        // A copy: the handler may replace the items.
        const Item item = mItems[cell->index()];
        if (mTouched) mTouched(item, cell->index());
    }
    void tableCellHighlight(engine::TableView&, engine::TableViewCell* cell) override { press(cell, true); }
    void tableCellUnhighlight(engine::TableView&, engine::TableViewCell* cell) override { press(cell, false); }

private:
    void press(engine::TableViewCell* cell, bool pressed) {
        auto* row = dynamic_cast<CCCBTableCell<RowNode>*>(cell);
        if (!row || !mPressed || row->index() >= mItems.size()) return;
        mPressed(*row->row(), mItems[row->index()], pressed);
    }

    std::string mLayout;
    Fill mFill;
    Touched mTouched;
    Pressed mPressed;
    CLayoutBindings::Gate mGate;
    engine::TableView* mTable = nullptr;
    glm::vec2 mCellSize{0, 0};
    std::vector<Item> mItems;
};
