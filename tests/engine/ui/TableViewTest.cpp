/*
 * Runs a TableView against a data source that counts the cells it makes and logs touches,
 * highlights and button presses in one list, so the order of calls can be checked. Rows are
 * numbered from the top while y grows upwards, so vertical content shows row 0 at its minimum
 * offset and the last row at offset 0. With ten rows that range is 200 - 500 = -300 up to 0. The
 * tests fill the table with reloadData after they have set up the rows.
 */
#include "engine/ui/TableView.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ControlButton.h"

namespace engine::testing {
namespace {

constexpr float kRow = 50;
constexpr glm::vec2 kView{200, 200};  // at (100, 100): four rows in view
constexpr glm::vec2 kViewOrigin{100, 100};

// Rows of kRow with a log of the calls; each cell holds a button when asked.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    std::size_t count = 10;
    int made = 0;
    bool withButtons = false;
    std::function<void(TableViewCell&)> onButton;
    std::vector<std::string> log;

    glm::vec2 cellSizeForTable(TableView&) override { return {kView.x, kRow}; }
    std::size_t numberOfCellsInTableView(TableView&) override { return count; }
    // Takes a spare cell from the table before making one, so `made` counts allocations and not
    // rows shown. The button is added once, at creation, which is why withButtons has to be set
    // before the first filled reload. The tag is written on every call because a reused cell still
    // carries that of its former row.
    TableViewCell* tableCellAtIndex(TableView& table, std::size_t index) override {
        auto* cell = table.dequeueCell();
        if (!cell) {
            cell = create<TableViewCell>();
            cell->setContentSize({kView.x, kRow});
            ++made;
            if (withButtons) {
                auto* button = create<ControlButton>();
                button->setContentSize({40, 40});
                button->setPosition({180, 25});
                // The cell may serve another row by the time of the press, so the handler asks it
                // for its index then. An index captured here would go stale on reuse.
                button->setHandler([this, cell](ControlButton&) {
                    log.push_back("button " + std::to_string(cell->index()));
                    if (onButton) onButton(*cell);
                });
                cell->addChild(button);
            }
        }
        cell->setTag(static_cast<int>(index));
        return cell;
    }
    // The log entry comes first because onTouched may reload the table, after which the cell's
    // index need not be the touched one.
    void tableCellTouched(TableView&, TableViewCell* cell) override {
        note("touched", cell);
        if (onTouched) onTouched();
    }
    std::function<void()> onTouched;
    void tableCellHighlight(TableView&, TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(TableView&, TableViewCell* cell) override { note("unhighlight", cell); }
    void note(const char* what, TableViewCell* cell) {
        log.push_back(std::string(what) + " " + std::to_string(cell->index()));
    }
};

class TableViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        table = create<TableView>(&rows, kView);
        table->setTableDelegate(&rows);
        table->setPosition(kViewOrigin);
        scene->addChild(table);
    }
    // The screen y of a row's top edge.
    float rowTop(std::size_t index) {
        auto* cell = table->cellAtIndex(index);
        // The top edge is at kRow in the cell's own space. A row without a cell gives -1, which no
        // visible row can have, as the view starts at 100.
        return cell ? cell->convertToWorldSpace({0, kRow}).y : -1;
    }
    // A screen point in the middle of the row that is `slot` rows below the view's top.
    static glm::vec2 rowPoint(int slot) { return {150, kViewOrigin.y + kView.y - kRow * (slot + 0.5f)}; }

    // The table holds a pointer to this member, which lives until after TearDown has reset the
    // director and its scene.
    Rows rows;
    TableView* table = nullptr;
};

TEST_F(TableViewTest, FirstReloadShowsRowZeroAtTheTop) {
    struct Case {
        std::size_t count;
        float viewHeight;
        std::size_t shown;
    };
    // Many rows, fewer than fit, none before the first filled reload, and a view made taller after creation.
    for (const Case each : {Case{10, 200, 4}, Case{2, 200, 2}, Case{1, 200, 1}, Case{10, 320, 7}}) {
        SCOPED_TRACE(each.count);
        // Reloading with no rows first makes each case start from an empty table instead of the
        // previous case's cells and offset.
        rows.count = 0;
        table->reloadData();
        rows.count = each.count;
        table->setViewSize({kView.x, each.viewHeight});
        table->reloadData();
        // Short content hangs from the top too: two rows fill 100 of 200, and row 0's top is at
        // 300, not 200. In the tallest case 320 / 50 is 6.4, so a seventh row is partly in view.
        EXPECT_FLOAT_EQ(rowTop(0), kViewOrigin.y + each.viewHeight);
        EXPECT_NE(table->cellAtIndex(each.shown - 1), nullptr);
        EXPECT_EQ(table->cellAtIndex(each.shown), nullptr);
    }
}

TEST_F(TableViewTest, ScrollingReusesCellsAndTheLastOffsetShowsTheLastRow) {
    table->reloadData();
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(table->cellAtIndex(4), nullptr);
    // Starts at -300 and moves by 7, which is no divisor of 50, so the view often cuts rows at
    // both ends and needs five cells at once. That is where the limit of five below comes from.
    for (float offset = table->minContainerOffset().y; offset <= 0; offset += 7) table->setContentOffset({0, offset});
    table->setContentOffset(table->maxContainerOffset());
    EXPECT_LE(rows.made, 5);
    EXPECT_FLOAT_EQ(table->cellAtIndex(9)->convertToWorldSpace({0, 0}).y, kViewOrigin.y);
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(9)->tag(), 9);
    // At the end the view fits rows 6 to 9 exactly, so a fifth cell, if made, is no longer a child
    // of the container.
    EXPECT_EQ(table->container()->childCount(), 4u);
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetInsideTheNewBounds) {
    table->reloadData();
    table->setContentOffset({0, -100});
    table->reloadData(true);
    EXPECT_EQ(table->contentOffset(), glm::vec2(0, -100));
    // At -100 the view covers 100 to 300 of the content's 500, which is rows 4 to 7.
    EXPECT_NE(table->cellAtIndex(5), nullptr);
    table->setContentOffset({0, -300});
    rows.count = 5;  // the content got shorter: the offset ends inside
    table->reloadData(true);
    // Five rows are 250 high, so the lowest offset is 200 - 250 = -50 and the old -300 is pulled
    // up to it.
    EXPECT_EQ(table->contentOffset(), glm::vec2(0, -50));
    table->setContentOffset({0, 80});  // and so does one set from code
    EXPECT_EQ(table->contentOffset(), glm::vec2(0, 0));
    table->reloadData(false);
    // Without keeping the offset, the reload goes back to the first row. Had it stayed at 0, row
    // 0's top would be at 350, above the view.
    EXPECT_FLOAT_EQ(rowTop(0), kViewOrigin.y + kView.y);
}

TEST_F(TableViewTest, TapHighlightsThenTouchesAndADragOnlyUnhighlights) {
    table->reloadData();
    input().touchBegan(0, rowPoint(1));
    EXPECT_EQ(rows.log, std::vector<std::string>{"highlight 1"});
    input().touchEnded(0, rowPoint(1));
    EXPECT_EQ(rows.log, (std::vector<std::string>{"highlight 1", "unhighlight 1", "touched 1"}));

    rows.log.clear();
    input().touchBegan(0, rowPoint(2));
    input().touchMoved(0, rowPoint(2) + glm::vec2(0, 3));  // a tremble is no drag
    EXPECT_EQ(rows.log, std::vector<std::string>{"highlight 2"});
    input().touchMoved(0, rowPoint(2) + glm::vec2(0, 40));
    EXPECT_EQ(rows.log, (std::vector<std::string>{"highlight 2", "unhighlight 2"}));
    input().touchMoved(0, rowPoint(2));
    // Once the touch has become a drag it stays one: coming back to the starting point neither
    // highlights the row again nor touches it.
    input().touchEnded(0, rowPoint(2));
    EXPECT_EQ(rows.log, (std::vector<std::string>{"highlight 2", "unhighlight 2"}));
}

TEST_F(TableViewTest, AButtonInACellWinsExceptWhereTheRowIsScrolledOut) {
    rows.withButtons = true;
    table->reloadData();
    // The offset is -275, so row 0 covers 275 to 325 on screen and the view ends at 300. Its
    // button covers 280 to 320, which leaves one half to tap inside the view and one outside.
    table->setContentOffset({0, table->minContainerOffset().y + 25});  // row 0 is half out at the top
    const float top = kViewOrigin.y + kView.y;
    tap({280, top - 50});  // row 1's button
    tap({280, top - 10});  // the part of row 0's button in view
    EXPECT_EQ(rows.log, (std::vector<std::string>{"button 1", "button 0"}));

    rows.log.clear();
    tap({280, top + 10});  // the part of row 0's button above the view
    EXPECT_EQ(rows.log, std::vector<std::string>{});
}

TEST_F(TableViewTest, ReloadFromInsideTouchedIsSafe) {
    rows.onTouched = [this] {
        rows.count = 1;
        table->reloadData();
    };
    table->reloadData();
    // The reload happens while the table is still handling the touch, and row 2, whose cell it is
    // reporting, no longer exists afterwards.
    tap(rowPoint(2));
    EXPECT_EQ(rows.log.back(), "touched 2");
    EXPECT_EQ(table->numberOfCells(), 1u);
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    frames(2);
}

TEST_F(TableViewTest, HorizontalTablesFillFromTheLeft) {
    struct Wide : Rows {
        glm::vec2 cellSizeForTable(TableView&) override { return {80, kView.y}; }
    } wide;
    auto* row = create<TableView>(&wide, kView);
    row->setDirection(ScrollDirection::Horizontal);
    scene->addChild(row);
    wide.count = 2;  // shorter than the view: it still starts at the left
    row->reloadData();
    EXPECT_EQ(row->cellAtIndex(0)->position(), glm::vec2(0, 0));
    EXPECT_EQ(row->cellAtIndex(1)->position(), glm::vec2(80, 0));
    EXPECT_EQ(row->contentOffset(), glm::vec2(0, 0));
}

TEST_F(TableViewTest, ReloadFromInsideACellsOwnButtonIsSafe) {
    rows.withButtons = true;
    rows.onButton = [this](TableViewCell&) {
        rows.count = 3;
        table->reloadData();
    };
    table->reloadData();
    const glm::vec2 button{280, kViewOrigin.y + kView.y - 25};
    // The reload runs inside the button's own handler, while the cell that owns the button is
    // being handed back or replaced. The second tap below shows that row 0 has a working button
    // again.
    tap(button);
    frames(2);
    EXPECT_EQ(table->numberOfCells(), 3u);
    ASSERT_NE(table->cellAtIndex(0), nullptr);
    tap(button);
    EXPECT_EQ(rows.log, (std::vector<std::string>{"button 0", "button 0"}));
    rows.onButton = [this](TableViewCell&) { table->removeFromParent(); };
    // The scene lets go of the table during this press, so nothing after it may use `table`.
    tap(button);
    frames(2);
}

}  // namespace
}  // namespace engine::testing
