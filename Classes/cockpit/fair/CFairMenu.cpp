/*
 * Lists the fairs, sorts them and leads from a chosen one to the dish picker. The layer builds its
 * rows from the save data and the database, and passes touches on to the window, which owns the
 * sliding, the picker and the callbacks to its owner. Whether a fair is discovered decides what
 * its row shows, where it sorts and whether it reacts to a finger. The lists are rebuilt only by
 * updateContent(), so it has to run after anything that changes the dishes on sale.
 */
#include "Classes/cockpit/fair/CFairMenu.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

using namespace engine;

// Static, so the chosen order outlives the menu and is used again the next time one is opened.
CFairMenuLayer::Sort CFairMenuLayer::mCurrentSort = CFairMenuLayer::FairSortID;

namespace {
constexpr unsigned kFairTutorial = 43;
constexpr Color3B kDim{180, 180, 180};
constexpr Color3B kBright{255, 255, 255};
constexpr Color3B kRed{220, 40, 30};
constexpr Color3B kInk{0, 0, 0};
// One beat of the badge takes 0.8 s: 0.4 s at rest, 0.2 s growing from 1.5 to 1.75 and 0.2 s
// shrinking back.
constexpr float kBadgeRest = 1.5f, kBadgePulse = 1.75f, kBadgeWait = 0.4f, kBadgeStep = 0.2f;
constexpr float kMessageSeconds = 2;
constexpr int kCostLabelTag = 1;

bool discovered(const CFairData& fair) { return SaveFair()->isVisible(fair.getID()); }
// A label the layout does not provide is passed over, so callers need no test of their own.
void setText(Label* label, const std::string& text) {
    if (label) label->setString(text);
}
}  // namespace

// ---- row

void CFairListNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpRankLabel", mpRankLabel);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpRequireLabel", mpRequireLabel);
    layout.member("mpBonusLabel", mpBonusLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpStateLabel", mpStateLabel);
    layout.member("mpCover", mpCover);
    layout.member("mpDisableCover", mpDisableCover);
    layout.member("mpNew", mpNew);
}

void CFairListNode::setSelected(bool selected) {
    if (mpCover) mpCover->setVisible(selected);
}

void CFairListNode::showCover(std::uint8_t opacity) {
    if (!mpDisableCover) return;
    mpDisableCover->setVisible(true);
    mpDisableCover->setOpacity(opacity);
}

// An empty state hides the plate. If the label sits directly on the row, only the label is
// switched, since hiding its parent would hide the whole row.
void CFairListNode::showState(const std::string& state) {
    if (!mpStateLabel) return;
    mpStateLabel->setString(state);
    // The state stands on its own plate, which goes with it.
    Node* plate = mpStateLabel->parent();
    (plate && plate != this ? plate : static_cast<Node*>(mpStateLabel))->setVisible(!state.empty());
}

unsigned CFairListNode::bonusPercent(const CFairData& fair, bool* doubled) {
    const bool here = DatabaseTown()->getDataWithID(SaveUser()->getTown()).containsBonusFair(fair.getID());
    if (doubled) *doubled = here;
    return fair.getBonusPercent(here);
}

void CFairListNode::setup(const CFairData& fair) {
    // A row can be filled again with another fair, so what an earlier setup left behind is undone
    // first: the badge's endless pulse, which would otherwise run twice over, and the red of a
    // raised bonus.
    if (mpNew) mpNew->stopAllActions();
    if (mpBonusLabel) mpBonusLabel->setColor(kInk);
    if (!discovered(fair)) {
        // An open hint reveals the name and the number of dishes, while rank, bonus and
        // description stay hidden. The early return keeps the selling state off such rows.
        const bool hint = SaveFair()->isHintOpen(fair.getID());
        setText(mpTitleLabel, hint ? fair.getName() : "？？？？？");
        setText(mpRequireLabel, hint ? std::to_string(fair.getFoodCount()) : "？");
        if (mpNew) mpNew->setVisible(false);
        setText(mpRankLabel, "");
        setText(mpBonusLabel, "？");
        setText(mpTextLabel, "？？？？？");
        showState("");
        showCover(kUndiscoveredCoverOpacity);
        return;
    }
    bool doubled = false;
    const unsigned bonus = bonusPercent(fair, &doubled);
    setText(mpRankLabel, std::to_string(fair.getRank()));
    setText(mpTitleLabel, fair.getName());
    setText(mpRequireLabel, std::to_string(fair.getFoodCount()));
    setText(mpBonusLabel, fmt::format("+{}", bonus));
    if (doubled && mpBonusLabel) mpBonusLabel->setColor(kRed);
    setText(mpTextLabel, fair.getDescription());
    if (mpNew) {
        mpNew->setVisible(SaveFair()->isNew(fair.getID()));
        mpNew->setScale(kBadgeRest);
        mpNew->runAction(repeatForever(
            sequence(delay(kBadgeWait), scaleTo(kBadgeStep, kBadgePulse), scaleTo(kBadgeStep, kBadgeRest))));
    }
    if (mpDisableCover) mpDisableCover->setVisible(false);
    // Dishes of this fair that are already on sale hold their slots, so they count towards the
    // room it needs. A fair of 5 dishes with 2 on sale lacks room when 2 slots are free (2 + 2 <
    // 5) and fits when 3 are. The lighter cover is only a notice: the row can still be chosen,
    // because touches test discovery alone.
    unsigned selling = 0;
    for (unsigned id : fair.getFoodIDs())
        if (SaveShop()->isFoodAlreadySelling(id)) ++selling;
    std::string state;
    if (selling >= fair.getFoodCount()) {
        state = "開催中";
    } else if (SaveShop()->getFreeDishCount() + selling < fair.getFoodCount()) {
        state = "枠不足";
        showCover(kNoRoomCoverOpacity);
    }
    showState(state);
}

// ---- layer

CFairMenuLayer::CFairMenuLayer()
    : mList("CFairListCell", [](CFairListNode& row, const CFairData& fair, std::size_t) { row.setup(fair); }) {}

void CFairMenuLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpSortNode", mpSortNode);
    layout.member("mpFairCostNode", mpFairCostNode);
    layout.member("mpTopUINode", mpTopUINode);
    layout.member("mpBottomUINode", mpBottomUINode);
    layout.member("mpProgressLabel", mpProgressLabel);
    layout.member("mpNoFairLabel", mpNoFairLabel);
    layout.member("mpTableView", mpTableView);
    layout.member("mpAllRemoveButton", mpAllRemoveButton);
    layout.member("mpWindow", mpWindow);
    layout.quietButtonWhileActive("onSortButtonPushed", [this](Node& sort) {
        // The pushed button's tag is taken as the order itself, so the tags in the layout have to
        // match the values of Sort.
        mCurrentSort = Sort(sort.tag());
        updateContent();
    });
    // The stall's withdrawal clicks for it.
    layout.quietButtonWhileActive("onAllRemoveButtonPushed", [this](Node&) { window()->onAllRemoveButtonPushed(); });
}

void CFairMenuLayer::loaded() {
    // The extra screen height goes to the list: the panels and the table grow by it and the top
    // row moves up by the same amount, while the bottom row stays where it is.
    const float grow = ScreenHeightDifference();
    for (Node* panel : {mpWindowLayer, mpWindow})
        if (panel) panel->setContentSize(panel->contentSize() + glm::vec2(0, grow));
    if (mpTopUINode) mpTopUINode->setPosition(mpTopUINode->position() + glm::vec2(0, grow));
    if (mpTableView) mpTableView->setViewSize(mpTableView->viewSize() + glm::vec2(0, grow));
    mList.attach(mpTableView, activeGate());
    // Undiscovered fairs neither open the picker nor show the pressed look, so both handlers make
    // the same test.
    mList.setTouched([this](const CFairData& fair, std::size_t) {
        if (discovered(fair)) window()->onFairSelected(fair);
    });
    mList.setPressed([](CFairListNode& row, const CFairData& fair, bool pressed) {
        if (discovered(fair)) row.setSelected(pressed);
    });
    if (mpNoFairLabel) mpNoFairLabel->setVisible(false);
}

// Serves as the comparison for a sort, so it must return false for equal fairs and never put two
// fairs each before the other. Every order falls back on the fair's number, lowest first, to
// settle ties.
bool CFairMenuLayer::before(Sort sort, const CFairData& a, const CFairData& b) {
    const bool foundA = discovered(a), foundB = discovered(b);
    // This order turns the usual grouping round: undiscovered fairs come first, led by those with
    // an open hint. In the other orders discovered fairs lead.
    if (sort == FairSortUndiscovered) {
        if (foundA != foundB) return !foundA;
        if (!foundA) {
            const bool hintA = SaveFair()->isHintOpen(a.getID()), hintB = SaveFair()->isHintOpen(b.getID());
            if (hintA != hintB) return hintA;
        }
        return a.getNo() < b.getNo();
    }
    if (foundA != foundB) return foundA;
    // Higher ranks come first. The orders by effect and by dish count use this for their ties, so
    // two fairs with the same bonus are placed by rank and then by number.
    auto byRank = [&] { return a.getRank() != b.getRank() ? a.getRank() > b.getRank() : a.getNo() < b.getNo(); };
    switch (sort) {
        case FairSortEffect: {
            const unsigned bonusA = CFairListNode::bonusPercent(a), bonusB = CFairListNode::bonusPercent(b);
            return bonusA != bonusB ? bonusA > bonusB : byRank();
        }
        case FairSortDishCount:
            return a.getFoodCount() != b.getFoodCount() ? a.getFoodCount() > b.getFoodCount() : byRank();
        case FairSortRank:
            return byRank();
        default:
            return a.getNo() < b.getNo();
    }
}

void CFairMenuLayer::updateContent() {
    const std::vector<unsigned> developed = SaveFood()->getVisibleIDs();
    std::vector<CFairData> rows;
    // An undiscovered fair is listed only when the dishes developed so far make it ready, so the
    // list can be shorter than the total in the progress label, which counts the whole database.
    for (const CFairData& fair : DatabaseFair()->getAllData())
        if (discovered(fair) || Savedata()->isFairReady(fair.getID(), developed)) rows.push_back(fair);
    const Sort sort = mCurrentSort;
    std::stable_sort(rows.begin(), rows.end(),
                     [sort](const CFairData& a, const CFairData& b) { return before(sort, a, b); });
    // Read before the rows are moved into the list, because the vector's content can't be relied
    // on afterwards.
    const bool empty = rows.empty();
    mList.setItems(std::move(rows));
    setupButtons(mCurrentSort);
    if (mpNoFairLabel) mpNoFairLabel->setVisible(empty);
    setText(mpProgressLabel, fmt::format("{}/{}", SaveFair()->getVisibleCount(), DatabaseFair()->getNumData()));
    if (mpFairCostNode)
        setText(mpFairCostNode->childByTag<Label>(kCostLabelTag),
                fmt::format("{}/{}", SaveShop()->getSellingFoods(false).size(), SaveShop()->getDishMax()));
}

void CFairMenuLayer::setupButtons(Sort sort) {
    if (!mpSortNode) return;
    for (int tag = FairSortID; tag <= int(FairSortUndiscovered); ++tag) {
        auto* button = mpSortNode->childByTag<ControlButton>(tag);
        if (!button) continue;
        // The current order's button is disabled, which both marks it and keeps it from being
        // pushed again. With order 2 chosen, button 2 shows its bright disabled look and the other
        // four the dimmed normal one, brightening while pressed.
        button->setEnabled(unsigned(tag) != unsigned(sort));
        for (auto state : {ControlState::Normal, ControlState::Disabled, ControlState::Highlighted})
            button->setTitle(state, getSortButtonText(unsigned(tag)));
        if (auto* sprite = button->backgroundSprite(ControlState::Normal)) sprite->setColor(kDim);
        for (auto state : {ControlState::Disabled, ControlState::Highlighted})
            if (auto* sprite = button->backgroundSprite(state)) sprite->setColor(kBright);
    }
}

std::string CFairMenuLayer::getSortButtonText(unsigned sort) {
    static const char* const kTitles[] = {"", "ID順", "効果順", "料理数順", "ランク順", "未発見順"};
    // The titles are indexed by the values of Sort; the empty first entry stands for FairSortNone,
    // and a value past the end gives an empty string.
    return sort < std::size(kTitles) ? kTitles[sort] : "";
}

void CFairMenuLayer::slideList(float by) {
    // The move is relative, so a slide by minus the screen width is undone by one of plus the same
    // width. That is how the list leaves for the picker and returns.
    for (Node* part : {static_cast<Node*>(mpTableView), mpTopUINode, mpBottomUINode})
        if (part) part->runAction(moveBy(CFairMenu::kSlideSeconds, {by, 0}));
}

void CFairMenuLayer::dismissUI() { slideList(-ScreenWidth()); }

// ---- window

bool CFairMenu::init() {
    if (!CWindowBase::init()) return false;
    // dismiss() runs the closing slide itself.
    closeMotion = CloseMotion::Stay;
    mpLayer = attachLayer<CFairMenuLayer>("CFairMenuLayer", Beside::Closes);
    return mpLayer != nullptr;
}

void CFairMenu::show(bool) {
    if (mpLayer->isActive()) return;
    // The layer starts a full screen height below its place and slides up in 0.2 s. The window
    // counts as opened only once it has arrived.
    mpLayer->setPosition(0, -ScreenHeight());
    mpLayer->setVisible(true);
    mpLayer->runAction(sequence(moveTo(kSlideSeconds, {0, 0}), call([this] { onWindowOpened(); })));
}

void CFairMenu::onWindowShown() { Savedata()->showTutorialIfNeeded(kFairTutorial); }

void CFairMenu::dismiss(bool animated) {
    blockParentTouches();
    if (!mpLayer->isActive()) return;
    // Switched off before the slide starts, so a second call during it returns above and the
    // window is dismissed only once. Both branches end in onWindowDismissed, with or without the
    // slide.
    mpLayer->setActive(false);
    if (!animated) {
        mpLayer->setVisible(false);
        onWindowDismissed();
        return;
    }
    mpLayer->runAction(
        sequence(moveTo(kSlideSeconds, {0, -ScreenHeight()}), engine::hide(), call([this] { onWindowDismissed(); })));
}

void CFairMenu::onWindowDismissed() {
    // The callback may release the menu, so it holds itself until the base class has finished.
    Ref<CFairMenu> keep(this);
    if (dismissCallback) dismissCallback();
    CWindowBase::onWindowDismissed();
}

void CFairMenu::onTouchBeside() {
    // Beside the panel counts as the close button, whose own test of the open state decides.
    PlaySe(CVendraSound::SeClick);
    // The click and the block on the parent's touches come even while the menu is not open; only
    // the closing depends on that.
    blockParentTouches();
    if (isActive()) {
        dismissArrow();
        dismiss(true);
    }
}

void CFairMenu::onCloseButtonPushed() {
    if (!isActive()) return;
    dismissArrow();
    dismiss(true);
}

void CFairMenu::onFairSelected(const CFairData& fair) {
    PlaySe(CVendraSound::SeClick);
    auto* picker = engine::create<CCookMenu>();
    if (!picker) return;
    picker->setup(CookMenuKind::Fair, 0, fair);
    mpLayer->addChild(picker);
    // The picker's callbacks hold the menu weakly, so they do nothing once it is gone.
    WeakRef<CFairMenu> self(this);
    picker->dismissStartCallback = [self](bool) {
        if (auto* menu = self.get()) {
            menu->blockParentTouches();
            // The list comes back as soon as the picker starts to leave, so the two slides run
            // side by side.
            menu->mpLayer->slideList(ScreenWidth());
        }
    };
    picker->fairDecideCallback = [self](std::set<unsigned> dishes) {
        // A full reference this time: the owner's callback may let go of the menu, which still has
        // to be dismissed afterwards.
        auto menu = self.lock();
        if (!menu) return;
        if (menu->fairDecideCallback) menu->fairDecideCallback(std::move(dishes));
        menu->dismiss(true);
    };
    blockParentTouches();
    picker->show();
    // Moves only the table and its two rows. The picker is a child of mpLayer, so moving the layer
    // itself would carry the picker away as well.
    mpLayer->dismissUI();
}

void CFairMenu::onAllRemoveButtonPushed() {
    // If nothing was withdrawn, the list and the player's view stay as they are. Otherwise the
    // rows' states and the slot counter are out of date and are rebuilt before the message
    // appears.
    if (!withdrawAllDishes()) return;
    mpLayer->updateContent();
    ShowInstantMessage("販売中の料理を取り下げました。", 0, kMessageSeconds);
}
