/*
 * Lays out a table's rows along one axis and keeps cells for the rows in view. reloadData measures
 * the rows into mOffsets, running sums that the layout and hit tests work from, so a change in the
 * data source's rows counts only after a reload. Cells pass between mUsed, on screen, and mFree,
 * waiting for dequeueCell. mTouchedCell holds a pressed row's cell until a drag, release, cancel
 * or reload clears it.
 */
#include "engine/ui/TableView.h"

#include <algorithm>

namespace engine {

bool TableView::init(TableViewDataSource* dataSource, glm::vec2 viewSize) {
    if (!ScrollView::init(viewSize)) return false;
    mDataSource = dataSource;
    setDirection(ScrollDirection::Vertical);
    return true;
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
    mTableDelegate = delegate;
    setDelegate(delegate);
}

// Row heights 40, 60 and 50 make mOffsets 0, 40, 100, 150. Row 1 then starts at y = 40 bottom up,
// and at 150 - 40 - 60 = 50 top down, where the first row has the highest y.
Rect TableView::rowRect(std::size_t index) const {
    if (index >= numberOfCells()) return {};
    const float start = mOffsets[index], length = mOffsets[index + 1] - mOffsets[index];
    const glm::vec2 size = containerSize();
    if (!vertical()) return {start, 0, length, size.y};
    if (mFillOrder == FillOrder::BottomUp) return {0, start, size.x, length};
    return {0, size.y - start - length, size.x, length};
}

void TableView::updateContainerSize() {
    // The leading 0 gives every row both a start and an end, and a total of 0 when there is no
    // data source.
    mOffsets.assign(1, 0.0f);
    const std::size_t count = mDataSource ? mDataSource->numberOfCellsInTableView(*this) : 0;
    for (std::size_t index = 0; index < count; ++index) {
        const glm::vec2 size = mDataSource->tableCellSizeForIndex(*this, index);
        mOffsets.push_back(mOffsets.back() + (vertical() ? size.y : size.x));
    }
    const glm::vec2 view = viewSize();
    setContainerSize(vertical() ? glm::vec2(view.x, mOffsets.back()) : glm::vec2(mOffsets.back(), view.y));
}

void TableView::reloadData(bool keepOffset) {
    Ref<TableView> keepAlive(this);
    mTouchedCell = nullptr;
    // putAside erases from mUsed, so the loop walks a copy.
    const auto used = mUsed;
    for (auto& cell : used) putAside(cell);
    mUsed.clear();
    const glm::vec2 previous = contentOffset();
    // The offset's bounds depend on the container's size, so the rows are measured before the
    // offset is chosen.
    updateContainerSize();
    glm::vec2 offset{0, 0};
    if (keepOffset)
        offset = clampedOffset(previous);
    else if (vertical() && mFillOrder == FillOrder::TopDown)
        offset = {0, minContainerOffset().y};
    moveContainer(offset);
}

TableViewCell* TableView::dequeueCell() {
    if (mFree.empty()) return nullptr;
    Ref<TableViewCell> cell = mFree.front();
    mFree.erase(mFree.begin());
    // Nobody else may hold it yet: it lives to the end of the frame unless the caller keeps it.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(std::size_t index) const {
    for (auto& cell : mUsed)
        if (cell->index() == index) return cell.get();
    return nullptr;
}

// The local reference keeps the cell alive between leaving mUsed and its parent and entering
// mFree.
void TableView::putAside(TableViewCell* cell) {
    Ref<TableViewCell> keep(cell);
    std::erase_if(mUsed, [&](auto& each) { return each == cell; });
    cell->removeFromParent();
    cell->setIndex(TableViewCell::kNoIndex);
    mFree.emplace_back(cell);
}

void TableView::offsetChanged() { showVisibleCells(); }

void TableView::showVisibleCells() {
    const std::size_t count = numberOfCells();
    if (!mDataSource || !container()) return;
    // The part of the container in view.
    const glm::vec2 offset = contentOffset(), view = viewSize();
    // An offset of -100 with a view 200 high shows the container from y = 100 to 300.
    const Rect visible{-offset.x, -offset.y, view.x, view.y};
    auto inView = [&](std::size_t index) {
        if (index >= count) return false;
        const Rect row = rowRect(index);
        return vertical() ? row.y < visible.y + visible.height && row.y + row.height > visible.y
                          : row.x < visible.x + visible.width && row.x + row.width > visible.x;
    };
    // Cells leave first, so that the data source can dequeue them for the rows filled below.
    const auto used = mUsed;
    for (auto& cell : used)
        if (!inView(cell->index())) putAside(cell);

    for (std::size_t index = 0; index < count; ++index) {
        if (!inView(index) || cellAtIndex(index)) continue;
        Ref<TableViewCell> cell = mDataSource->tableCellAtIndex(*this, index);
        if (!cell) continue;
        // A cell still waiting in mFree must leave it, or a later dequeue would hand out one that
        // is on screen.
        std::erase_if(mFree, [&](auto& each) { return each == cell; });
        const Rect row = rowRect(index);
        cell->setIndex(index);
        cell->setAnchorPoint({0, 0});
        cell->setPosition({row.x, row.y});
        if (cell->parent() != container()) {
            cell->removeFromParent();
            container()->addChild(cell);
        }
        mUsed.push_back(cell);
    }
}

std::ptrdiff_t TableView::rowAt(glm::vec2 local) const {
    for (std::size_t index = 0; index < numberOfCells(); ++index)
        if (rowRect(index).contains(local)) return static_cast<std::ptrdiff_t>(index);
    return -1;
}

void TableView::unhighlight() {
    // The member is emptied before the delegate hears, so a call back into the table finds no
    // touched cell and cannot send a second unhighlight.
    Ref<TableViewCell> cell = std::move(mTouchedCell);
    mTouchedCell = nullptr;
    if (cell && mTableDelegate) mTableDelegate->tableCellUnhighlight(*this, cell);
}

bool TableView::touchBegan(const Touch& touch) {
    if (!ScrollView::touchBegan(touch)) return false;
    const auto row = rowAt(container()->convertToNodeSpace(touch.location));
    mTouchedCell = row >= 0 ? cellAtIndex(static_cast<std::size_t>(row)) : nullptr;
    if (mTouchedCell && mTableDelegate) mTableDelegate->tableCellHighlight(*this, mTouchedCell);
    return true;
}

void TableView::touchMoved(const Touch& touch) {
    ScrollView::touchMoved(touch);
    // With mTouchedCell cleared by the drag, touchEnded reports no tap, even when the finger lifts
    // on the same row.
    if (isDragging()) unhighlight();
}

void TableView::touchEnded(const Touch& touch) {
    Ref<TableViewCell> cell = mTouchedCell;
    ScrollView::touchEnded(touch);
    if (!cell) return;
    unhighlight();
    const auto row = rowAt(container()->convertToNodeSpace(touch.location));
    // The release must land on the pressed cell, in a part of it that the view shows.
    const bool onCell = viewContains(touch.location) && row >= 0 && cellAtIndex(static_cast<std::size_t>(row)) == cell;
    if (onCell && mTableDelegate) mTableDelegate->tableCellTouched(*this, cell);
}

void TableView::touchCancelled(const Touch& touch) {
    unhighlight();
    ScrollView::touchCancelled(touch);
}

}  // namespace engine
