#pragma once

#include <cstddef>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

// A row of a table view. Cells are reused: one that scrolls out of view or is left over by a reload waits to
// be dequeued for another row, so whoever fills it must reset everything it may have changed.
class TableViewCell : public Node {
public:
    bool init() override { return true; }
    std::size_t index() const { return mIndex; }
    void setIndex(std::size_t index) { mIndex = index; }
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);

private:
    std::size_t mIndex = kNoIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of every row, unless tableCellSizeForIndex is given.
    virtual glm::vec2 cellSizeForTable(TableView& table) { return {0, 0}; }
    virtual glm::vec2 tableCellSizeForIndex(TableView& table, std::size_t index) { return cellSizeForTable(table); }
    // A cell for the row: table.dequeueCell() or a new one, set up for that row.
    virtual TableViewCell* tableCellAtIndex(TableView& table, std::size_t index) = 0;
    virtual std::size_t numberOfCellsInTableView(TableView& table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A release on a row with no drag between press and release.
    virtual void tableCellTouched(TableView& table, TableViewCell* cell) {}
    // On the finger going down on a row; the unhighlight comes when a drag starts or the finger lifts.
    virtual void tableCellHighlight(TableView& table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView& table, TableViewCell* cell) {}
};

enum class FillOrder { TopDown, BottomUp };

// A scroll view whose container holds a column (or, horizontal, a row) of cells made by the data source, only
// for the rows in view. Vertical tables fill from the top down by default. The data source and delegate are
// not owned; they are usually the layer the table sits in.
class TableView : public ScrollView {
public:
    bool init() override { return init(nullptr, {0, 0}); }
    bool init(TableViewDataSource* dataSource, glm::vec2 viewSize);

    void setDataSource(TableViewDataSource* dataSource) { mDataSource = dataSource; }
    TableViewDataSource* dataSource() const { return mDataSource; }
    // Also the scroll view's delegate.
    void setTableDelegate(TableViewDelegate* delegate);
    TableViewDelegate* tableDelegate() const { return mTableDelegate; }
    void setVerticalFillOrder(FillOrder order) { mFillOrder = order; }
    FillOrder verticalFillOrder() const { return mFillOrder; }

    // Asks the data source again. Without keepOffset the first row comes to the start of the view (the top);
    // with it the offset stays, moved inside the new bounds when the content got shorter. Safe to call from a
    // cell's own handlers: the cells it puts aside stay alive.
    void reloadData(bool keepOffset = false);
    // A cell put aside for reuse, or null.
    TableViewCell* dequeueCell();
    // A cell put aside that is a T, or null; one of another type is dropped.
    template <class T>
    T* dequeueCell() {
        return dynamic_cast<T*>(dequeueCell());
    }
    // The cell shown for a row, or null when the row is out of view.
    TableViewCell* cellAtIndex(std::size_t index) const;
    std::size_t numberOfCells() const { return mOffsets.empty() ? 0 : mOffsets.size() - 1; }
    // The row's rectangle in the container.
    Rect rowRect(std::size_t index) const;

protected:
    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void offsetChanged() override;

private:
    bool vertical() const { return direction() != ScrollDirection::Horizontal; }
    void updateContainerSize();
    void showVisibleCells();
    void putAside(TableViewCell* cell);
    // The row under a point of the container, if any.
    std::ptrdiff_t rowAt(glm::vec2 local) const;
    void unhighlight();

    TableViewDataSource* mDataSource = nullptr;
    TableViewDelegate* mTableDelegate = nullptr;
    FillOrder mFillOrder = FillOrder::TopDown;
    std::vector<float> mOffsets;  // where each row starts along the axis, plus the total
    std::vector<Ref<TableViewCell>> mUsed;
    std::vector<Ref<TableViewCell>> mFree;
    Ref<TableViewCell> mTouchedCell;
};

}  // namespace engine
