#pragma once

#include <functional>
#include <string>

#include "Classes/common/CCCBLayer.h"
#include "Classes/common/window/CWindowList.h"
#include "engine/ui/TableView.h"

// A row of a store tab: its pressed look `mpCover`, and whether it can be chosen at all.
class CStoreRowNode : public CBaseNode {
public:
    virtual bool isEnabled() const { return true; }
    void setSelected(bool selected) {
        if (mpCover) mpCover->setVisible(selected);
    }
    engine::Node* getCover() const { return mpCover; }

protected:
    engine::Node* mpCover = nullptr;
};

// One tab of the store: a screen-sized layer that slides in from the right, with a vertical table under the
// store's board, of which it is the data source and delegate. By itself it has no rows.
class CStoreBaseLayer : public engine::LayerColor,
                        public engine::TableViewDataSource,
                        public engine::TableViewDelegate {
public:
    static constexpr float kTableBottom = 110;
    static constexpr float kTableExtraHeight = 510;
    static constexpr float kSlideSeconds = 0.2f;

    bool init() override;

    // Slides in from the right edge, or is put in place at once for no duration.
    void show(float seconds);
    // Slides out to the right, runs `then` and removes itself.
    void dismiss(float seconds, std::function<void()> then);
    // Leaving the tab by the back button: each tab clears its new marks.
    virtual void onDismiss() {}
    // Golden eggs too few: offers the egg shop.
    static void onShortEgg();
    // Asks "確認" with `text`; `yes` runs on the second button, titled `button`.
    static void confirm(const std::string& text, const std::string& button, std::function<void()> yes);
    // The status bar's counters brought up to the saved money and eggs.
    static void refreshMoney();
    static void refreshEgg();

    engine::TableView* getTableView() const { return mTableView; }

    engine::TableViewCell* tableCellAtIndex(engine::TableView&, std::size_t) override { return nullptr; }
    std::size_t numberOfCellsInTableView(engine::TableView&) override { return 0; }

protected:
    // The tab's own set-up, once the table is in place.
    virtual void setup() {}
    // Reloads the table and puts the offset back, no lower than the table allows.
    void reloadKeepingOffset();
    // Puts an information header at `top` over the table, which gives up `height` of its view to it, and reloads
    // the table.
    void placeHeader(engine::Node* header, float top, float height);

private:
    engine::TableView* mTableView = nullptr;
};

// A tab whose rows are `Row` nodes read from one cell layout, all of one height: cells are reused, a pressed or
// released row shows or hides its pressed look and a touched row is reported, only when the row is enabled.
template <class Row>
class CStoreTabOf : public CStoreBaseLayer {
public:
    using Cell = CCCBTableCell<Row>;

    engine::TableViewCell* tableCellAtIndex(engine::TableView& table, std::size_t index) override {
        auto* cell = table.dequeueCell<Cell>();
        if (!cell) cell = engine::create<Cell>(std::string(cellLayout()));
        if (!cell) return engine::create<engine::TableViewCell>();
        cell->row()->setSelected(false);
        fill(*cell->row(), index);
        return cell;
    }
    glm::vec2 cellSizeForTable(engine::TableView& table) override { return {table.viewSize().x, rowHeight()}; }
    void tableCellHighlight(engine::TableView&, engine::TableViewCell* cell) override { select(cell, true); }
    void tableCellUnhighlight(engine::TableView&, engine::TableViewCell* cell) override { select(cell, false); }
    void tableCellTouched(engine::TableView&, engine::TableViewCell* cell) override {
        if (auto* row = enabledRow(cell)) onRowTouched(*row, cell->index());
    }

    // The row shown for an index, or null when it is out of view.
    Row* rowAt(std::size_t index) const {
        auto* cell = getTableView() ? dynamic_cast<Cell*>(getTableView()->cellAtIndex(index)) : nullptr;
        return cell ? cell->row() : nullptr;
    }

protected:
    virtual const char* cellLayout() const = 0;
    virtual float rowHeight() const = 0;
    virtual void fill(Row& row, std::size_t index) = 0;
    virtual void onRowTouched(Row& row, std::size_t index) {}

private:
    static Row* enabledRow(engine::TableViewCell* cell) {
        auto* ours = dynamic_cast<Cell*>(cell);
        return ours && ours->row()->isEnabled() ? ours->row() : nullptr;
    }
    static void select(engine::TableViewCell* cell, bool selected) {
        if (auto* row = enabledRow(cell)) row->setSelected(selected);
    }
};
