/*
 * Lists the saved dish sets and lets the player apply, rename, delete or add one. Taps, presses
 * and button pushes go up from row to cell to layer to window; the window changes the save section
 * and then has the layer reload, so the rows follow the save. Renaming is the exception: the row
 * writes the name itself and passes it up only so that the copies in the cell and the list stay
 * equal, without a reload. A row's editing flag blocks its taps until the keyboard is done.
 */
#include "Classes/scenes/shop/CMySetWindow.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CFoodData.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr Color3B kNameColour{90, 52, 38};
}

// ---- row

void CMySetNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpBonusLabel", mpBonusLabel);
    layout.member("mpCover", mpCover);
    layout.member("mpFoodNode", mpFoodNode);
    layout.member("mpEditBoxNode", mpEditBoxNode);
    layout.member("mpDeleteButton", mpDeleteButton);
    // The delete sound is the window's.
    layout.quietButtonWhileActive("onDeleteButtonPushed", [this](Node&) {
        if (mCell) mCell->onDeleteButtonPushed();
    });
}

void CMySetNode::onNodeLoaded() {
    if (mpCover) mpCover->setVisible(false);
    if (!mpEditBoxNode) return;
    // The box takes over the layout node's size, anchor and place and joins its parent, so the
    // node serves only as a template. Without the frame the box is made with no background.
    auto* background = engine::create<Scale9Sprite>();
    if (!background->initWithFrameName(kBoxFrame)) background = nullptr;
    mEditBox = engine::create<EditBox>(mpEditBoxNode->contentSize(), background);
    mEditBox->setAnchorPoint(mpEditBoxNode->anchorPoint());
    mEditBox->setPosition(mpEditBoxNode->position());
    mEditBox->setMaxLength(kNameBoxLength);
    // The plate's ends are round: the name and the caret start where the straight part does.
    mEditBox->setPadding(mpEditBoxNode->contentSize().y / 2);
    mEditBox->setFont(kNameFont, kNameFontSize);
    mEditBox->setFontColor(kNameColour);
    mEditBox->setPlaceholderFontColor(kNameColour);
    mEditBox->setDelegate(this);
    mEditBox->setText("");
    // Only the phone opens the box with a tap; here the long press on the row does.
    mEditBox->setTouchEnabled(kPhoneBuild);
    if (Node* parent = mpEditBoxNode->parent()) parent->addChild(mEditBox);
}

// Table cells are reused, so each part is set for both cases: a row that showed a set and now
// shows the free slot must lose its box, icons and delete button.
void CMySetNode::setup(const CSavedataMySet::Unit& unit) {
    mUnit = unit;
    const bool registered = unit.isValid();
    if (mpNameLabel) mpNameLabel->setVisible(false);
    if (mEditBox) mEditBox->setVisible(registered);
    if (mpBonusLabel) mpBonusLabel->setVisible(registered);
    if (mpFoodNode) mpFoodNode->setVisible(registered);
    if (mpDeleteButton) mpDeleteButton->setVisible(registered);
    const char* frame = registered ? kRegisteredFrame : kFreeFrame;
    for (Sprite* sprite : {mpBackground, mpCover})
        if (sprite) changeTextureFrame(sprite, frame);
    if (!registered) return;
    if (mEditBox) mEditBox->setText(unit.name);
    for (unsigned k = 0; k < CSavedataMySet::kDishCount && mpFoodNode; ++k) {
        auto* icon = dynamic_cast<Sprite*>(mpFoodNode->childByTag(int(k)));
        if (!icon) continue;
        // A set with fewer than six entries counts the rest as empty, and id 0 hides the icon
        // instead of looking up a food.
        const unsigned id = k < unit.foods.size() ? unit.foods[k] : 0;
        icon->setVisible(id != 0);
        if (id != 0) changeTextureFrame(icon, DatabaseFood()->getDataWithID(id).getSmallImageName());
    }
    if (mpBonusLabel) {
        const unsigned town = SaveUser()->getTown();
        // The bonus is worked out for the player's present town; a rate of 0.25 reads +25%.
        const float rate = Savedata()->getFairBonusRate(Savedata()->getFairIDs(unit.foods, town), town);
        mpBonusLabel->setString(fmt::format("+{:.0f}%", rate * 100));
    }
}

void CMySetNode::setSelected(bool selected) {
    if (mpCover) mpCover->setVisible(selected);
}

void CMySetNode::startEdit() {
    // The free row's box is hidden, so a long press there ends here.
    if (!mEditBox || !mEditBox->isVisible()) return;
    // Typing replaces the name; a box left empty keeps it.
    mEditBox->setPlaceholder(mUnit.name);
    mEditBox->setText("");
    mEditBox->openKeyboard();
}

void CMySetNode::editBoxEditingDidBegin(EditBox&) { mEditing = true; }

void CMySetNode::editBoxReturn(EditBox& box) {
    std::string text = box.text();
    // The length is counted in characters, not bytes, so a Japanese name is not cut inside a
    // character: a name of twelve keeps its first eleven.
    if (CPlatformUtility::getUTFTextLength(text) > kNameLength)
        text = CPlatformUtility::getSubUTFText(text, 0, kNameLength);
    // startEdit has emptied the box, so an empty return means that no new name was given; the old
    // one is saved again unchanged.
    if (text.empty()) text = mUnit.name;
    SaveMySet()->setName(mUnit.id, text);
    mUnit.name = text;
    if (mCell) mCell->onRenamed(text);
}

void CMySetNode::editBoxEditingDidEnd(EditBox&) {
    // mEditing stays set until the same deferred call, so a touch handled in the meantime is not
    // taken as a tap on the row. The weak reference covers a row that is gone by then.
    WeakRef<CMySetNode> self(this);
    // The box shows its own text until the end of this frame.
    runAction(call([self] {
        auto* node = self.get();
        if (!node) return;
        if (node->mEditBox) node->mEditBox->setText(node->mUnit.name);
        node->mEditing = false;
    }));
}

// ---- cell

bool CMySetCell::init() {
    mNode = CMySetNode::createFromCCB("CMySetCell");
    if (!mNode) return false;
    mNode->setCell(this);
    mNode->setAnchorPoint({0, 0});
    mNode->setPosition(0, 0);
    addChild(mNode);
    return true;
}

void CMySetCell::setup(const CSavedataMySet::Unit& unit) {
    mUnit = unit;
    mNode->setup(unit);
    mNode->setSelected(false);
}

void CMySetCell::onDeleteButtonPushed() {
    if (mDeleteCallback) mDeleteCallback(mUnit.id);
}

void CMySetCell::onRenamed(const std::string& name) {
    mUnit.name = name;
    if (mRenameCallback) mRenameCallback(mUnit.id, name);
}

// ---- layer

void CMySetWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpLongTouchLabel", mpLongTouchLabel);
    bindCloseButton(layout);
}

void CMySetWindowLayer::loaded() {
    if (mpLongTouchLabel && kPhoneBuild) mpLongTouchLabel->setString(kTapText);
    if (!mpWindowLayer) return;
    mTableView = engine::create<TableView>(this, glm::vec2{mpWindowLayer->contentSize().x, kTableHeight});
    mTableView->setDirection(ScrollDirection::Vertical);
    mTableView->setVerticalFillOrder(FillOrder::TopDown);
    mTableView->setTableDelegate(this);
    mTableView->setAnchorPoint({0, 0});
    mTableView->setPosition(0, kTableY);
    mpWindowLayer->addChild(mTableView);
}

void CMySetWindowLayer::reloadData(bool keepOffset) {
    // The units must be fresh before the table reloads, since it takes its cell count and contents
    // from them.
    mUnits = SaveMySet()->getValidUnits();
    if (mUnits.size() < CSavedataMySet::kSetCount) mUnits.push_back(SaveMySet()->getFreeUnit());
    if (!mTableView) return;
    const float before = mTableView->containerSize().y;
    const glm::vec2 offset = mTableView->contentOffset();
    mTableView->reloadData(keepOffset);
    // The rows hang from the top while the offset counts from the bottom, so growth has to be
    // taken off it. With a view of 530, a list growing from 600 to 750 moves the offset of its top
    // from -70 to -220.
    if (keepOffset) mTableView->setContentOffset(offset - glm::vec2{0, mTableView->containerSize().y - before});
}

CMySetCell* CMySetWindowLayer::cellAt(std::size_t index) const {
    return mTableView ? dynamic_cast<CMySetCell*>(mTableView->cellAtIndex(index)) : nullptr;
}

glm::vec2 CMySetWindowLayer::cellSizeForTable(TableView&) {
    return {mpWindowLayer ? mpWindowLayer->contentSize().x : 0, kCellHeight};
}

TableViewCell* CMySetWindowLayer::tableCellAtIndex(TableView& table, std::size_t index) {
    // A dequeued cell still has the contents and callbacks of its last use; all are set again
    // below.
    auto* cell = table.dequeueCell<CMySetCell>();
    if (!cell) cell = engine::create<CMySetCell>();
    if (!cell) return engine::create<TableViewCell>();
    cell->node()->setGate(activeGate());
    if (index < mUnits.size()) cell->setup(mUnits[index]);
    cell->mDeleteCallback = [this](unsigned id) { window()->onDeleteButtonPushed(id); };
    cell->mRenameCallback = [this](unsigned id, const std::string& name) { onRenamed(id, name); };
    return cell;
}

void CMySetWindowLayer::onRenamed(unsigned id, const std::string& name) {
    // The list's own copy too: a row scrolled out and back is set up from it.
    for (auto& unit : mUnits)
        if (unit.id == id) unit.name = name;
}

void CMySetWindowLayer::tableCellTouched(TableView&, TableViewCell* cell) {
    auto* row = dynamic_cast<CMySetCell*>(cell);
    // Once a long press has opened the name box the row is disabled, so lifting the finger does
    // not apply the set as well.
    if (!row || !row->isEnabled() || !isActive()) return;
    // A copy: selecting may reload the list.
    const CSavedataMySet::Unit unit = row->unit();
    window()->onMySetSelected(unit);
}

void CMySetWindowLayer::tableCellHighlight(TableView&, TableViewCell* cell) {
    auto* row = dynamic_cast<CMySetCell*>(cell);
    if (!row || !row->isEnabled() || !isActive()) return;
    row->setSelected(true);
    WeakRef<CMySetCell> held(row);
    // At most one long-press timer runs on the layer; a press on another row replaces it.
    stopActionByTag(kLongTouchTag);
    runAction(sequence(delay(kLongTouchSeconds), call([held] {
                           auto* target = held.get();
                           if (!target) return;
                           PlaySe(CVendraSound::SeClick);
                           target->startEdit();
                           target->setSelected(false);
                       }))
                  ->setTag(kLongTouchTag));
}

void CMySetWindowLayer::tableCellUnhighlight(TableView&, TableViewCell* cell) {
    auto* row = dynamic_cast<CMySetCell*>(cell);
    if (!row || !row->isEnabled()) return;
    row->setSelected(false);
    // Ending the highlight within half a second cancels the timer, which is what tells a tap from
    // a long press.
    stopActionByTag(kLongTouchTag);
}

// ---- window

bool CMySetWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CMySetWindowLayer>("CMySetWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CMySetWindow::onMySetSelected(const CSavedataMySet::Unit& unit) {
    if (unit.isValid()) {
        PlaySe(CVendraSound::SeClick);
        // The callback may release this window; the reference keeps it alive for dismiss.
        Ref<CMySetWindow> keep(this);
        if (mApplyCallback) mApplyCallback(unit);
        dismiss(true);
        return;
    }
    // The stored set has a fixed length: four slots holding foods 12, 0, 7 and 0 are kept as 12,
    // 0, 7, 0, 0, 0, so each dish keeps its place, gaps included.
    std::vector<unsigned> foods(CSavedataMySet::kDishCount, 0);
    for (unsigned slot = 0; slot < SaveShop()->getDishMax() && slot < foods.size(); ++slot)
        foods[slot] = SaveShop()->getFoodSet(slot).foodID;
    // A table without a dish saves nothing and uses up no number.
    if (std::all_of(foods.begin(), foods.end(), [](unsigned id) { return id == 0; })) {
        PlaySe(CVendraSound::SeClick);
        ShowInstantMessage(kNoDishMessage, 0, kMessageSeconds);
        return;
    }
    PlaySe(CVendraSound::SeWrite);
    runAction(sequence(delay(kSecondSoundDelay), call([] { PlaySe(CVendraSound::SeToaster, kSecondSoundGain); })));
    SaveMySet()->setFoods(unit.id, foods);
    // The name takes the running number before it is raised: at 3 this set gets 3 and the next one
    // 4, whatever the unit's id.
    SaveMySet()->setName(unit.id, fmt::format(fmt::runtime(kNameFormat), SaveMySet()->getSequencialNo()));
    SaveMySet()->addSequencialNo(1);
    mLayer->reloadData(true);
}

void CMySetWindow::onDeleteButtonPushed(unsigned id) {
    PlaySe(CVendraSound::SePaperTear, kDeleteGain);
    // The reload comes last: rows hold copies of their units, ids included, and the two calls
    // before it change the save.
    SaveMySet()->resetFoods(id);
    SaveMySet()->reorderUnits();
    mLayer->reloadData(true);
}
