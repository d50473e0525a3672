#pragma once

#include "Classes/common/window/CWindowList.h"

// The list of an ingredient picker: a window list whose rows show their cover while an enabled row is pressed.
// The row node answers isEnabled() and setSelected(bool).
template <class Item, class RowNode>
class CStuffList : public CWindowList<Item, RowNode> {
public:
    using CWindowList<Item, RowNode>::CWindowList;

    void tableCellHighlight(engine::TableView&, engine::TableViewCell* cell) override { press(cell, true); }
    void tableCellUnhighlight(engine::TableView&, engine::TableViewCell* cell) override { press(cell, false); }

private:
    static void press(engine::TableViewCell* cell, bool pressed) {
        auto* row = dynamic_cast<CCCBTableCell<RowNode>*>(cell);
        if (row && row->row()->isEnabled()) row->row()->setSelected(pressed);
    }
};
