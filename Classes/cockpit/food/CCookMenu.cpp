/*
 * Lists dishes as a scrolling grid of tiles for developing, selling, choosing for a fair or
 * browsing the book, and turns touches on them into choices. The window passes kind, sort and fair
 * to the layer's setup(), then has updateContent() build the tiles, whose touches come back
 * through onTileTouched(). The window owns the set of dishes picked for a fair and the callbacks
 * to its user; the layer draws from that set, so a change to it needs a redraw. The window's
 * setup() has to come before show(), because both the contents and the direction of the slide
 * depend on the kind.
 */
#include "Classes/cockpit/food/CCookMenu.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

// Both are static, so the tab and the order last used outlive a menu and are shared by every
// instance. The Dish kind opens with them as they were left; the other kinds overwrite the tab,
// and Develop and Book the order too.
VisitorCategory CCookMenuLayer::mCurrentTarget = VisitorCategoryAny;
CCookMenuLayer::Sort CCookMenuLayer::mCurrentSort = CCookMenuLayer::SortNo;

namespace {

using State = CSavedataFood::Unit::State;

constexpr float kListBottom = 174;
constexpr float kListHeight = 500;
constexpr float kSortRowHeight = 70;
constexpr float kGridMargin = 60;
constexpr float kGridTop = 120 + 10;
constexpr int kListZOrder = 4;
constexpr int kHeaderZOrder = 5;
constexpr int kMarkerTag = 0;
// Tab tags are compared with VisitorCategory values and sort tags with Sort values, so the tags in
// the layout and the two enums have to agree.
constexpr int kFirstTab = 1, kLastTab = 6;
constexpr int kFirstSort = 1, kLastSort = 4;
constexpr int kFairRankTag = 1, kFairNameTag = 2, kFairStateTag = 3;
constexpr int kCostLabelTag = 1, kCostFigureTag = 2;
constexpr Color3B kDim{180, 180, 180};
constexpr Color3B kBright{255, 255, 255};
constexpr Color3B kRed{220, 40, 30};
constexpr Color3B kInk{0, 0, 0};
constexpr float kBounceSeconds = 0.075f;
constexpr float kWithdrawTitleSize = 30;
constexpr unsigned kConvertCost = 1000;
constexpr unsigned kConvertExp = 500;
constexpr float kFullMessageSeconds = 2;
constexpr unsigned kFanTown = 1;

// Tutorials of the picker, in the order they are tried.
constexpr unsigned kTutorialFirstDevelop = 3, kTutorialSecondDevelop = 9, kTutorialFirstDish = 11;
constexpr unsigned kTutorialFreeDevelop = 36, kTutorialDishSlot = 42;

State stateOf(unsigned id) { return State(SaveFood()->getState(id)); }

// Rank and price run from high to low, level from low to high. Equal values fall back to the dish
// number: two dishes of rarity 3 with numbers 12 and 7 come out as 7, 12. The comparison has to
// stay strict, as std::stable_sort demands, so equal dishes must give false both ways.
bool before(CCookMenuLayer::Sort sort, const CFoodData& a, const CFoodData& b) {
    auto byNo = [&] { return a.getNo() < b.getNo(); };
    switch (sort) {
        case CCookMenuLayer::SortRank:
            return a.getRarity() != b.getRarity() ? a.getRarity() > b.getRarity() : byNo();
        case CCookMenuLayer::SortPrice:
            return a.getCurrentPrice() != b.getCurrentPrice() ? a.getCurrentPrice() > b.getCurrentPrice() : byNo();
        case CCookMenuLayer::SortLowLevel: {
            const unsigned levelA = SaveFood()->getLevel(a.getID()), levelB = SaveFood()->getLevel(b.getID());
            return levelA != levelB ? levelA < levelB : byNo();
        }
        default:
            return byNo();
    }
}

void bounce(Node* node, float rest, float high) {
    if (!node) return;
    // Stopping the old bounce and returning to the rest scale first keeps quick repeated picks
    // from starting at a half-grown size or running two scalings at once.
    node->stopAllActions();
    node->setScale(rest);
    node->runAction(sequence(scaleTo(kBounceSeconds, high), scaleTo(kBounceSeconds, rest)));
}

void tintButton(ControlButton* button, Color3B normal, Color3B highlighted) {
    if (auto* sprite = button->backgroundSprite(ControlState::Normal)) sprite->setColor(normal);
    if (auto* sprite = button->backgroundSprite(ControlState::Highlighted)) sprite->setColor(highlighted);
}

}  // namespace

// ---- layer

void CCookMenuLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpWindow", mpWindow);
    layout.member("mpCategoryNode", mpCategoryNode);
    layout.member("mpSortNode", mpSortNode);
    layout.member("mpCpNode", mpCpNode);
    layout.member("mpFairNode", mpFairNode);
    layout.member("mpFairCostNode", mpFairCostNode);
    layout.member("mpConvertNode", mpConvertNode);
    layout.member("mpNoFoodLabel", mpNoFoodLabel);
    layout.member("mpLongTouchLabel", mpLongTouchLabel);
    layout.member("mpActionButton", mpActionButton);
    layout.member("mpDevelopButton", mpDevelopButton);
    layout.member("mpConvertButton", mpConvertButton);
    // Pushing the tab that is already current switches the filter off again, going back to dishes
    // of any category.
    layout.quietButtonWhileActive("onCategoryButtonPushed", [this](Node& tab) {
        const auto target = VisitorCategory(tab.tag());
        updateContent(target == mCurrentTarget ? VisitorCategoryAny : target, false);
    });
    layout.quietButtonWhileActive("onSortButtonPushed", [this](Node& sort) {
        mCurrentSort = Sort(sort.tag());
        updateContent(mCurrentTarget, false);
    });
    layout.quietButtonWhileActive("onActionButtonPushed", [this](Node&) { window()->onActionButtonPushed(); });
    layout.quietButtonWhileActive("onDevelopButtonPushed", [this](Node&) { window()->onDevelopButtonPushed(); });
    layout.quietButtonWhileActive("onConvertButtonPushed", [this](Node&) { window()->onConvertButtonPushed(); });
}

void CCookMenuLayer::loaded() {
    // On a taller screen the window and the list grow by the extra height and the headers move up
    // by the same amount, while the bottom edge of the list stays where it is.
    const float grow = ScreenHeightDifference();
    if (mpWindowLayer) mpWindowLayer->setContentSize(mpWindowLayer->contentSize() + glm::vec2(0, grow));
    if (mpWindow) mpWindow->setContentSize(mpWindow->contentSize() + glm::vec2(0, grow));
    for (Node* header : {mpCategoryNode, mpCpNode, mpFairNode})
        if (header) header->setPosition(header->position() + glm::vec2(0, grow));
    const float width = mpWindowLayer ? mpWindowLayer->contentSize().x : ScreenWidth();
    mpScrollView = engine::create<ScrollView>(glm::vec2(width, kListHeight + grow));
    mpScrollView->setAnchorPoint({0, 0});
    mpScrollView->setDirection(ScrollDirection::Vertical);
    mpScrollView->setPosition(0, kListBottom);
    if (mpWindowLayer) mpWindowLayer->addChild(mpScrollView, kListZOrder);
    // The headers are placed above the list's z-order so that scrolling tiles pass behind them and
    // not over them.
    for (Node* header : {mpSortNode, mpCategoryNode})
        if (header && header->parent()) header->setZOrder(kHeaderZOrder);
    for (Node* hidden : {static_cast<Node*>(mpNoFoodLabel), static_cast<Node*>(mpLongTouchLabel), mpCpNode})
        if (hidden) hidden->setVisible(false);
}

ControlButton* CCookMenuLayer::closeButton() const { return dynamic_cast<ControlButton*>(mpCloseButton); }

void CCookMenuLayer::setup(CookMenuKind kind, Sort sort, unsigned excludedFood, const CFairData& fair) {
    this->kind = kind;
    // SortNone means that the caller has no wish, so the order used last stays in force.
    if (sort != SortNone) mCurrentSort = sort;
    excludedFoodID = excludedFood;
    fairData = fair;
    const bool fairKind = kind == CookMenuKind::Fair;
    if (mpCategoryNode) mpCategoryNode->setVisible(kind != CookMenuKind::Develop && !fairKind);
    if (mpFairNode) mpFairNode->setVisible(fairKind);
    if (mpFairCostNode) mpFairCostNode->setVisible(fairKind);
    if (mpDevelopButton)
        mpDevelopButton->setVisible(kind == CookMenuKind::Develop && Savedata()->isStoryTutorialFinished());
    // In the Dish kind a nonzero excluded dish is what brings up the action button, which then
    // serves to withdraw a dish; with 0 there is nothing to withdraw and the button stays hidden.
    if (mpActionButton) mpActionButton->setVisible(fairKind || (kind == CookMenuKind::Dish && excludedFoodID != 0));
    // These kinds show no sort buttons, so the list takes over their row: its bottom drops from
    // 174 to 104 and its height grows from 500 to 570 plus any extra screen height, leaving the
    // top edge in place. The change is relative to the current position and size, so each call
    // adds to the last.
    if (kind == CookMenuKind::Develop || kind == CookMenuKind::Book) {
        mpScrollView->setPosition(mpScrollView->position() - glm::vec2(0, kSortRowHeight));
        mpScrollView->setViewSize(mpScrollView->viewSize() + glm::vec2(0, kSortRowHeight));
    }
    if (fairKind) {
        if (auto* close = closeButton()) close->setTitle(ControlState::Normal, "戻る");
        if (mpWindow) mpWindow->setVisible(false);
        sellingFairFoodCount = 0;
        for (unsigned id : fairData.getFoodIDs())
            if (SaveShop()->isFoodAlreadySelling(id)) ++sellingFairFoodCount;
        // Dishes of the fair already on sale need no new slot. With 2 free slots, 1 such dish and
        // 4 required, 2 + 1 < 4 is a shortage. Both figures are taken here once and
        // updateContent() reuses them without counting again.
        fairSlotShortage = SaveShop()->getFreeDishCount() + sellingFairFoodCount < fairData.getFoodCount();
        if (mpActionButton) mpActionButton->setTitle(ControlState::Normal, "決定");
    }
    if (kind == CookMenuKind::Dish && excludedFoodID != 0 && mpActionButton) {
        mpActionButton->setTitle(ControlState::Normal, "取り下げる");
        mpActionButton->setTitleFontSize(kWithdrawTitleSize);
    }
}

std::vector<CFoodData> CCookMenuLayer::getFoodData(CookMenuKind kind, VisitorCategory target, Sort sort) const {
    // Only Develop fills the second list: dishes ready to open go first, those with a recipe but
    // not yet ready go last. Each list is sorted by itself before they are joined, so no order
    // chosen by the player can put an unready dish ahead of a ready one.
    std::vector<CFoodData> first, last;
    for (const CFoodData& food : DatabaseFood()->getDataWithParameters(ShopCategoryNone, target)) {
        const unsigned id = food.getID();
        const State state = stateOf(id);
        switch (kind) {
            case CookMenuKind::Develop:
                if (Savedata()->isFoodReadyToOpen(id)) {
                    first.push_back(food);
                } else if (state == State::RecipeAvailable) {
                    last.push_back(food);
                }
                break;
            case CookMenuKind::Dish:
                if (state == State::Developed) first.push_back(food);
                break;
            case CookMenuKind::Fair:
                if (state == State::Developed && fairData.containsFood(id)) first.push_back(food);
                break;
            case CookMenuKind::Book:
                first.push_back(food);
                break;
        }
    }
    if (sort != SortNone) {
        auto order = [sort](const CFoodData& a, const CFoodData& b) { return before(sort, a, b); };
        std::stable_sort(first.begin(), first.end(), order);
        std::stable_sort(last.begin(), last.end(), order);
    }
    first.insert(first.end(), last.begin(), last.end());
    return first;
}

void CCookMenuLayer::updateContent(VisitorCategory target, bool keepOffset) {
    // Takes the window's present selection, so a change of tab or order keeps the dishes picked
    // for a fair marked.
    updateContent(target, keepOffset, window()->getSelectedFoodIDs());
}

void CCookMenuLayer::updateContent(VisitorCategory target, bool keepOffset, const std::set<unsigned>& selected) {
    mCurrentTarget = target;
    Node* container = mpScrollView->container();
    // Tiles whose touch is still being handled stay alive through their own references until it returns.
    container->removeAllChildren();
    const std::vector<CFoodData> foods = getFoodData(kind, target, mCurrentSort);
    // Rounds up so that a partly filled last row gets its full height: if there were 3 columns, 7
    // dishes would take 3 rows. An empty list gives 0 rows and leaves just the margin.
    const auto rows = unsigned(std::ceil(float(foods.size()) / float(kColumns)));
    const float width = mpScrollView->viewSize().x;
    const float height = float(rows) * kCellHeight + kGridMargin;
    // Read before the container gets its new size, so that the offset kept is the one the player
    // was looking at; it is clamped below because the new list may be shorter.
    const glm::vec2 previousOffset = mpScrollView->contentOffset();
    mpScrollView->setContainerSize({width, height});
    const float left = (width - kColumns * kCellWidth) / 2;
    const float top = height - kGridTop;
    const auto gate = activeGate();
    for (std::size_t index = 0; index < foods.size(); ++index) {
        const CFoodData& food = foods[index];
        auto* tile = engine::create<CFoodButton>();
        if (!tile) continue;
        // Dish and Fair list developed dishes only, so their tiles are all enabled. Book also
        // shows undeveloped dishes and Develop unready ones, and those tiles are disabled.
        bool enabled = true;
        if (kind == CookMenuKind::Book) enabled = stateOf(food.getID()) == State::Developed;
        if (kind == CookMenuKind::Develop) enabled = Savedata()->isFoodReadyToOpen(food.getID());
        tile->setEnabled(enabled);
        if (kind == CookMenuKind::Dish) tile->setExcludeFoodIDForFair(excludedFoodID);
        if (kind == CookMenuKind::Fair) tile->setFairSelected(selected.contains(food.getID()));
        tile->setup(food, kind);
        // Fills row by row from the top left. Container y grows upwards, so later rows subtract
        // from top; with 3 columns, index 4 would land in row 1, column 1.
        const std::size_t row = index / kColumns, column = index % kColumns;
        tile->setPosition(left + float(column) * kCellWidth + kCellWidth / 2, top - float(row) * kCellHeight);
        // The tag is the place in the list, and tile() looks tiles up by it; the tutorial relies
        // on this to find the first few.
        tile->setTag(int(index));
        // The tile holds the menu weakly, so its callback does not keep the menu alive. A touch
        // goes no further once the menu is gone or the gate refuses it.
        WeakRef<CCookMenu> menu(window());
        tile->touchCallback = [menu, gate](CFoodButton::TouchResult result, CFoodButton* touched) {
            auto* owner = menu.get();
            if (!owner || !gate()) return;
            owner->onTileTouched(result == CFoodButton::TouchResultLongTouch, touched->getFood());
        };
        container->addChild(tile);
    }
    mpScrollView->setContentOffset(keepOffset ? mpScrollView->clampedOffset(previousOffset)
                                              : mpScrollView->minContainerOffset());

    if (kind == CookMenuKind::Fair && mpFairNode && mpFairNode->isVisible()) {
        if (auto* rank = mpFairNode->childByTag<Label>(kFairRankTag))
            rank->setString(std::to_string(fairData.getRank()));
        if (auto* name = mpFairNode->childByTag<Label>(kFairNameTag)) name->setString(fairData.getName());
        auto* state = mpFairNode->childByTag<Label>(kFairStateTag);
        const unsigned required = fairData.getFoodCount();
        // Sets text, colour and the state of the action button together, so that the button is
        // enabled exactly when the message says the fair can go ahead.
        auto line = [&](const std::string& text, Color3B colour, bool decide) {
            if (state) {
                state->setString(text);
                state->setColor(colour);
            }
            if (mpActionButton) mpActionButton->setEnabled(decide);
        };
        // The shortage is tested first because no selection can make up for it. Next comes the
        // case where the dishes on sale already meet the requirement, which needs no selection at
        // all.
        if (fairSlotShortage) {
            line("空きスペース(枠)不足で\n開催できません", kRed, false);
        } else if (sellingFairFoodCount >= required) {
            line("ただいま開催中！", kInk, true);
        } else {
            // With 1 dish on sale, 3 required and 1 picked, the line reads 2/3 in red and the
            // button is disabled; a second pick gives 3/3 in ink colour and enables it.
            const unsigned total = sellingFairFoodCount + unsigned(selected.size());
            line(fmt::format("{} {}/{}品", total < required ? "選択中" : "開催可能！", total, required),
                 total < required ? kRed : kInk, total >= required);
        }
    } else if (mpActionButton) {
        mpActionButton->setEnabled(true);
    }
    if (kind == CookMenuKind::Fair && mpFairCostNode && mpFairCostNode->isVisible()) {
        if (auto* cost = mpFairCostNode->childByTag<Label>(kCostLabelTag))
            cost->setString(fmt::format("{}/{}", SaveShop()->getSellingFoods(false).size() + selected.size(),
                                        SaveShop()->getDishMax()));
    }

    // Hidden again on each rebuild, and shown only when the Develop list is empty and the book is
    // complete, the state in which cooking points can be turned into experience. An incomplete
    // book gets a hint on how to find new ingredients instead.
    if (mpConvertNode) mpConvertNode->setVisible(false);
    if (foods.empty()) {
        std::string text;
        if (kind == CookMenuKind::Develop) {
            if (Savedata()->getBookProgressRate() >= 1.0f) {
                if (mpConvertNode) mpConvertNode->setVisible(true);
            } else {
                text = "開発できる料理がありません。\nファン争奪バトルに勝利して\n新しい食材を手に入れよう！";
            }
        } else if (kind == CookMenuKind::Dish) {
            text = "選べる料理がありません。\n新しい料理を【開発】しよう！";
        }
        if (mpNoFoodLabel) {
            mpNoFoodLabel->setString(text);
            mpNoFoodLabel->setVisible(true);
        }
        if (mpLongTouchLabel) mpLongTouchLabel->setVisible(false);
    } else {
        if (mpNoFoodLabel) mpNoFoodLabel->setVisible(false);
        if (mpLongTouchLabel)
            mpLongTouchLabel->setVisible(kind == CookMenuKind::Dish && Savedata()->isStoryTutorialFinished());
    }
    setupButtons(mCurrentTarget, mCurrentSort);
}

void CCookMenuLayer::setupButtons(VisitorCategory target, Sort sort) {
    if (mpCategoryNode) {
        Node* marker = mpCategoryNode->childByTag(kMarkerTag);
        // Hidden first, so that no marker is left on an old tab when the target matches none of
        // the tabs, as after the filter is switched off.
        if (marker) marker->setVisible(false);
        if (mpCategoryNode->isVisible()) {
            for (int tag = kFirstTab; tag <= kLastTab; ++tag) {
                auto* tab = mpCategoryNode->childByTag<ControlButton>(tag);
                if (!tab) continue;
                const bool current = unsigned(tag) == unsigned(target);
                // The current tab is bright and dims when pressed; the others do the opposite, so
                // pressing one previews its chosen look.
                tintButton(tab, current ? kBright : kDim, current ? kDim : kBright);
                if (current && marker) {
                    marker->setPosition(tab->position());
                    marker->setVisible(true);
                }
            }
        }
    }
    if (!mpSortNode) return;
    const bool sorts = kind == CookMenuKind::Dish || kind == CookMenuKind::Fair;
    for (int tag = kFirstSort; tag <= kLastSort; ++tag) {
        auto* button = mpSortNode->childByTag<ControlButton>(tag);
        if (!button) continue;
        button->setVisible(sorts);
        if (!sorts) continue;
        // The order in use has its button disabled, so it cannot be picked twice. The disabled
        // background is bright and the normal one dim, which makes the disabled button read as the
        // chosen one.
        button->setEnabled(unsigned(tag) != unsigned(sort));
        if (auto* sprite = button->backgroundSprite(ControlState::Normal)) sprite->setColor(kDim);
        for (auto state : {ControlState::Disabled, ControlState::Highlighted})
            if (auto* sprite = button->backgroundSprite(state)) sprite->setColor(kBright);
        const std::string title = getSortButtonText(unsigned(tag), kind);
        for (auto state : {ControlState::Normal, ControlState::Disabled, ControlState::Highlighted})
            button->setTitle(state, title);
    }
}

std::string CCookMenuLayer::getSortButtonText(unsigned sort, CookMenuKind) {
    static const char* const kTitles[] = {"", "No.順", "ランク順", "価格順", "低レベル順"};
    // Tags start at 1, so entry 0 is an empty filler; a tag beyond the table gives an empty title
    // and no read past its end.
    return sort < std::size(kTitles) ? kTitles[sort] : "";
}

// Draws the eye to the figures a pick has just changed. The rest scales 1, 3 and 2 are set
// outright, so they need to match the sizes at which these labels are meant to stand.
void CCookMenuLayer::onFairFoodSelected() {
    if (mpFairNode) bounce(mpFairNode->childByTag(kFairStateTag), 1.0f, 1.1f);
    if (mpFairCostNode) {
        bounce(mpFairCostNode->childByTag(kCostLabelTag), 3.0f, 4.0f);
        bounce(mpFairCostNode->childByTag(kCostFigureTag), 2.0f, 2.5f);
    }
}

std::vector<CFoodButton*> CCookMenuLayer::tiles() const {
    std::vector<CFoodButton*> found;
    for (const auto& child : mpScrollView->container()->children())
        if (auto* tile = dynamic_cast<CFoodButton*>(child.get())) found.push_back(tile);
    return found;
}

CFoodButton* CCookMenuLayer::tile(unsigned index) const {
    return dynamic_cast<CFoodButton*>(mpScrollView->container()->childByTag(int(index)));
}

// ---- window

bool CCookMenu::init() {
    if (!CWindowBase::init()) return false;
    // dismiss() slides the layer out by itself, so the base window is told to add no closing
    // motion.
    closeMotion = CloseMotion::Stay;
    mpLayer = attachLayer<CCookMenuLayer>("CCookMenuLayer", Beside::Closes);
    return mpLayer != nullptr;
}

void CCookMenu::onEnter() {
    CWindowBase::onEnter();
    // pushDevelopment() sets the flag, so the list is rebuilt when the player returns from the
    // development scene and a dish developed there changes its place or state. Clearing it first
    // limits this to one rebuild per visit.
    if (!refreshOnEnter) return;
    refreshOnEnter = false;
    mpLayer->updateContent(CCookMenuLayer::mCurrentTarget, false, selectedFoodIDs);
}

void CCookMenu::setup(Kind kind, unsigned excludedFoodID, const CFairData& fair) {
    const bool resetsSort = kind == Kind::Develop || kind == Kind::Book;
    // The layer has to know kind, fair and slot counts before updateContent() reads them. Develop
    // and Book go back to number order, since they offer no buttons to change it; SortNone leaves
    // the order alone for Dish and Fair.
    mpLayer->setup(kind, resetsSort ? CCookMenuLayer::SortNo : CCookMenuLayer::SortNone, excludedFoodID, fair);
    mKind = kind;
    if (kind == Kind::Dish) {
        mpLayer->updateContent(CCookMenuLayer::mCurrentTarget, false, selectedFoodIDs);
    } else {
        mpLayer->updateContent(VisitorCategoryAny, false, selectedFoodIDs);
    }
}

void CCookMenu::show(bool) {
    if (mpLayer->isActive()) return;
    // A fair's picker comes in from the right, the others from below; dismiss() uses the same
    // choice to send the layer back the way it came.
    mpLayer->setPosition(mKind == Kind::Fair ? glm::vec2(ScreenWidth(), 0) : glm::vec2(0, -ScreenHeight()));
    mpLayer->setVisible(true);
    Ref<CCookMenu> keep(this);
    mpLayer->runAction(sequence(moveTo(kSlideSeconds, {0, 0}), call([this] { onWindowOpened(); })));
}

void CCookMenu::onWindowShown() {
    coverParentScene(true);
    checkTutorial();
}

void CCookMenu::dismiss(bool animated) {
    // Runs before the check for an active layer, so it is called even when the rest of the method
    // has nothing to do.
    if (dismissStartCallback) dismissStartCallback(animated);
    if (!mpLayer->isActive()) return;
    coverParentScene(false);
    // Made inactive before the slide begins, so a second call during the slide stops at the check
    // above and onWindowDismissed() is not queued twice.
    mpLayer->setActive(false);
    if (!animated) {
        mpLayer->setVisible(false);
        onWindowDismissed();
        return;
    }
    const glm::vec2 away = mKind == Kind::Fair ? glm::vec2(ScreenWidth(), 0) : glm::vec2(0, -ScreenHeight());
    mpLayer->runAction(sequence(moveTo(kSlideSeconds, away), engine::hide(), call([this] { onWindowDismissed(); })));
}

void CCookMenu::onWindowDismissed() {
    // The callback may release the menu, and the base call after it still needs the object.
    Ref<CCookMenu> keep(this);
    if (dismissCallback) dismissCallback();
    CWindowBase::onWindowDismissed();
}

void CCookMenu::onTouchBeside() {
    // A tutorial step that has locked the close button keeps the picker open against a touch beside it too.
    auto* close = dynamic_cast<ControlButton*>(mpLayer->getCloseButton());
    if (close && !close->isEnabled()) return;
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    onCloseButtonPushed();
}

void CCookMenu::onCloseButtonPushed() {
    if (!isActive()) return;
    dismissArrow();
    dismiss(true);
}

// Decides between looking and acting. A long touch, the Develop and Book kinds and a dish already
// on sale go to onFoodSelected(); a plain tap on any other dish in Dish or Fair acts at once
// through onFoodActionSelected().
void CCookMenu::onTileTouched(bool longTouch, const CFoodData& food) {
    if (longTouch || mKind == Kind::Develop || mKind == Kind::Book || SaveShop()->isFoodAlreadySelling(food.getID())) {
        onFoodSelected(food);
    } else {
        onFoodActionSelected(food);
    }
}

void CCookMenu::onFoodSelected(const CFoodData& food) {
    PlaySe(CVendraSound::SeClick);
    dismissArrow();
    if (stateOf(food.getID()) == State::Developed) {
        onOpenedFoodSelected(food);
    } else {
        onLockedFoodSelected(food);
    }
}

void CCookMenu::onLockedFoodSelected(const CFoodData& food) {
    const unsigned id = food.getID();
    if (Savedata()->isFoodReadyToOpen(id)) {
        // A dish that is ready and has its recipe goes to development. One that is ready without
        // that state gets a hint naming the town tied to its recipe, and a town ID of 0 means
        // there is none to name. A dish that is not ready only loses its new mark.
        if (stateOf(id) == State::RecipeAvailable) {
            pushDevelopment(food);
        } else {
            const CTownData town = DatabaseTown()->getDataWithRecipeID(id);
            if (town.getID() != 0) {
                if (auto* talk = TalkWindowOnRunningScene()) {
                    talk->setup(0,
                                CTalkWindow::MessageUnit{SaveUser()->getName(),
                                                         fmt::format("「{}」で、\n何かひらめくかも！", town.getName()),
                                                         nullptr},
                                nullptr);
                    talk->show(true);
                }
            }
        }
    }
    SaveFood()->setNew(id, false);
}

void CCookMenu::onOpenedFoodSelected(const CFoodData& food) {
    switch (mKind) {
        case Kind::Fair:
            onFairFoodSelected(food, false);
            break;
        case Kind::Book:
            openFoodDetail(food, Kind::Book, nullptr);
            break;
        case Kind::Dish:
            // During the story tutorial a long touch acts like a tap, so the detail window does
            // not interrupt the guided steps.
            if (!Savedata()->isStoryTutorialFinished()) {
                onFoodActionSelected(food);
                break;
            }
            // The detail window supplies the number to cook, whereas a plain tap takes the largest
            // number that can be made.
            openFoodDetail(food, Kind::Dish, [this, food](unsigned count) {
                if (!foodDecideCallback) return;
                foodDecideCallback(food, count);
                dismiss(true);
            });
            break;
        case Kind::Develop:
            break;
    }
}

void CCookMenu::onFoodActionSelected(const CFoodData& food) {
    PlaySe(CVendraSound::SeClick);
    dismissArrow();
    if (stateOf(food.getID()) != State::Developed) return;
    if (mKind == Kind::Dish) {
        // The decide callback and dismiss() may release the menu, while the code after them still
        // runs in it.
        Ref<CCookMenu> keep(this);
        if (foodDecideCallback) {
            foodDecideCallback(food, Savedata()->getMakableFoodCount(food.getID()));
            dismiss(true);
        }
        SaveFood()->setNew(food.getID(), false);
    } else if (mKind == Kind::Fair) {
        onFairFoodSelected(food, true);
    }
}

// Takes a picked dish out again, whether tapped or long touched. Otherwise a tap adds it or says
// that the slots are full, and a long touch opens its detail, from which it can be added while
// there is room. With 2 free slots and 2 picks, a tap on a third dish brings the message and a
// long touch the plain detail. Under a slot shortage there is never room, so a tap shows the plain
// detail as well.
void CCookMenu::onFairFoodSelected(const CFoodData& food, bool tap) {
    const unsigned id = food.getID();
    auto redraw = [this] {
        // Keeps the scroll offset, so the grid does not jump under the player's finger after a
        // pick.
        mpLayer->updateContent(CCookMenuLayer::mCurrentTarget, true, selectedFoodIDs);
        mpLayer->onFairFoodSelected();
    };
    const bool room = !mpLayer->isFairSlotShortage() && selectedFoodIDs.size() < SaveShop()->getFreeDishCount();
    if (selectedFoodIDs.contains(id)) {
        selectedFoodIDs.erase(id);
        redraw();
    } else if (tap && !mpLayer->isFairSlotShortage()) {
        if (room) {
            selectedFoodIDs.insert(id);
            redraw();
        } else {
            ShowInstantMessage("料理枠がいっぱいです！", 0, kFullMessageSeconds);
        }
    } else if (room) {
        openFoodDetail(food, Kind::Fair, [this, id, redraw](unsigned) {
            selectedFoodIDs.insert(id);
            redraw();
        });
    } else {
        openFoodDetail(food, Kind::Book, nullptr);
    }
}

void CCookMenu::onActionButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    if (mKind == Kind::Fair) {
        // Hands over the picks and leaves the menu open; closing it is up to the receiver.
        if (fairDecideCallback) fairDecideCallback(selectedFoodIDs);
    } else if (mKind == Kind::Dish && foodDecideCallback) {
        Ref<CCookMenu> keep(this);
        // An empty dish with a count of 0 is how the callback is told to withdraw the dish now on
        // sale.
        foodDecideCallback(CFoodData(), 0);
        dismiss(true);
    }
}

void CCookMenu::pushDevelopment(const CFoodData& food) {
    if (!mParentScene) return;
    if (engine::Scene* scene = createDevelopmentScene(food)) {
        pushScene(mParentScene, scene);
        // Set only when a scene was really pushed, as otherwise there is no return to refresh for.
        refreshOnEnter = true;
    }
}

void CCookMenu::onDevelopButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    pushDevelopment(CFoodData());
}

void CCookMenu::onConvertButtonPushed() {
    PlaySe(CVendraSound::SeClick);
    // Checked before subtracting: 999 points are refused, while 1000 are accepted and leave 0.
    if (SaveShop()->getCookingPoint() < kConvertCost) {
        ShowMessage("確認", "CPが足りません！");
        return;
    }
    SaveShop()->subCookingPoint(kConvertCost);
    WeakRef<CCookMenu> self(this);
    // May run after the experience window closes, when the menu can already be gone, hence the
    // weak reference.
    auto redraw = [self] {
        if (auto* menu = self.get()) menu->mpLayer->updateContent(CCookMenuLayer::mCurrentTarget, true);
    };
    if (showExperience(SaveShop()->getChef(), kConvertExp, redraw)) return;
    // Without its window the experience bought is still given.
    Savedata()->onGetExp(SaveShop()->getChef(), kConvertExp);
    redraw();
}

// Tries the tutorials in order and stops at the first one shown, so that two never start together.
// The steps that point at something pass a callback leading to tutorialControl(); the last two
// pass none.
void CCookMenu::checkTutorial() {
    Ref<CCookMenu> keep(this);
    WeakRef<CCookMenu> self(this);
    auto control = [self](unsigned step) {
        return [self, step] {
            if (auto* menu = self.get()) menu->mpLayer->tutorialControl(step, menu->mParentScene);
        };
    };
    auto* rules = Savedata();
    if (mKind == Kind::Develop && rules->showTutorialIfNeeded(kTutorialFirstDevelop, control(kTutorialFirstDevelop)))
        return;
    if (mKind == Kind::Develop && rules->showTutorialIfNeeded(kTutorialSecondDevelop, control(kTutorialSecondDevelop)))
        return;
    if (mKind == Kind::Dish && rules->showTutorialIfNeeded(kTutorialFirstDish, control(kTutorialFirstDish))) return;
    if (mKind == Kind::Develop && SaveTown()->getFanRank(kFanTown) != 0 &&
        rules->showTutorialIfNeeded(kTutorialFreeDevelop))
        return;
    if (mKind == Kind::Dish) rules->showTutorialIfNeeded(kTutorialDishSlot);
}

void CCookMenuLayer::tutorialControl(unsigned step, CBaseScene* scene) {
    auto* close = closeButton();
    if (close) {
        // The disabled look is brightened so that the locked close button does not appear greyed
        // out. Locking it also makes onTouchBeside() ignore touches, which leaves the guided step
        // as the way on.
        if (auto* disabled = close->backgroundSprite(ControlState::Disabled)) disabled->setColor(kBright);
        close->setEnabled(false);
    }
    // With the tabs hidden the player cannot change the filter, which would rebuild the list and
    // replace the tiles disabled below.
    if (mpCategoryNode) mpCategoryNode->setVisible(false);
    auto disable = [this](unsigned index) {
        if (auto* found = tile(index)) found->setEnabled(false);
    };
    // A step points only at what exists: an empty list has no tile to point at.
    Node* target = nullptr;
    // This step leads out of the menu: the first two tiles are disabled, and the close button is
    // unlocked and pointed at. The other two steps point at the first tile, and the first
    // development also disables the two after it.
    if (step == kTutorialSecondDevelop) {
        disable(0);
        disable(1);
        if (close) close->setEnabled(true);
        target = close;
    } else if (step == kTutorialFirstDish) {
        target = tile(0);
    } else if (step == kTutorialFirstDevelop) {
        disable(1);
        disable(2);
        target = tile(0);
    }
    // Size times anchor gives the anchor point in the node's own space: a 100 by 80 node anchored
    // at (0.5, 0.5) yields (50, 40), its centre, which is then converted for the scene's arrow.
    if (target)
        CCookMenu::pointArrow(scene, target->convertToWorldSpace(target->contentSize() * target->anchorPoint()));
}
