/*
 * Shows the lines of an event as a scrolling table. The window passes the lines to its layer,
 * which is also the table's data source: it owns the lines, gives the row count and size, and
 * fills recycled cells on request. The table itself is created in loaded(), once the layout's
 * panel is known.
 */
#include "Classes/scenes/story/CMessageLogWindow.h"

#include "Classes/common/CColorLabel.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr int kTableZOrder = 1;
}

void CMessageLogNode::bind(CLayoutBindings& layout) {
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
}

bool CMessageLogCell::init() {
    if (!TableViewCell::init()) return false;
    mNode = CMessageLogNode::createFromCCB("CMessageLogCell");
    // A cell without its layout is still a valid, empty row; show() checks for this.
    if (!mNode) return true;
    addChild(mNode);
    // A line reads as it did in the talk window, its highlighted words in colour rather than their marks.
    if (mNode->mpTextLabel) {
        // The replacement takes over the member, so show() writes to the coloured label. If none
        // is made, the plain label stays in use.
        if (auto* label = CColorLabel::replacing(*mNode->mpTextLabel, mNode->mpTextLabel->fontSize()))
            mNode->mpTextLabel = label;
    }
    return true;
}

void CMessageLogCell::show(const CEventLogUnit& line) {
    if (!mNode) return;
    if (mNode->mpNameLabel) mNode->mpNameLabel->setString(line.name + "：");
    if (mNode->mpTextLabel) mNode->mpTextLabel->setString(line.text);
}

void CMessageLogWindowLayer::bind(CLayoutBindings& layout) { bindCloseButton(layout); }

void CMessageLogWindowLayer::loaded() {
    if (!mpWindowLayer) return;
    glm::vec2 size = mpWindowLayer->contentSize();
    // The layout is drawn for a height of 960 and the panel takes up the difference: on a screen
    // 1136 high it grows by 176.
    size.y += ScreenHeight() - kLayoutHeight;
    mpWindowLayer->setContentSize(size);
    mTable = engine::create<TableView>(this, size);
    mTable->setAnchorPoint({0, 0});
    mTable->setVerticalFillOrder(FillOrder::TopDown);
    mpWindowLayer->addChild(mTable, kTableZOrder);
}

void CMessageLogWindowLayer::setLines(std::vector<CEventLogUnit> lines) {
    mLines = std::move(lines);
    // Without a table the lines are merely kept.
    if (!mTable) return;
    mTable->reloadData();
    // Has to follow the reload, because the furthest offset depends on the height of the new rows:
    // ten lines take 1400.
    mTable->setContentOffset(mTable->maxContainerOffset(), false);
}

glm::vec2 CMessageLogWindowLayer::cellSizeForTable(TableView&) {
    return {mpWindowLayer ? mpWindowLayer->contentSize().x : ScreenWidth(), CMessageLogCell::kHeight};
}

TableViewCell* CMessageLogWindowLayer::tableCellAtIndex(TableView& table, std::size_t index) {
    auto* cell = table.dequeueCell<CMessageLogCell>();
    // Both labels are rewritten for each line, so a recycled row shows nothing of its former one.
    if (!cell) cell = engine::create<CMessageLogCell>();
    if (index < mLines.size()) cell->show(mLines[index]);
    return cell;
}

bool CMessageLogWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CMessageLogWindowLayer>("CMessageLogWindow", Beside::Swallowed);
    return mLayer != nullptr;
}

void CMessageLogWindow::setup(std::vector<LogUnit> lines) { mLayer->setLines(std::move(lines)); }

// The list is at full size at once; only its close button slides in.
Ref<Action> CMessageLogWindow::openingMotion() { return scaleTo(0, 1.0f); }
