/*
 * Shows one dish in a window with four overlapping cards: recipe, description, matching targets,
 * and price with level. The window receives the dish, passes it to its layer, and opens a first
 * card; after that the tabs drive the layer's changePage, which fills a card the first time it is
 * wanted and then raises it. Layer setup has to come before changePage, because it stores the dish
 * and forgets the cards filled earlier. Choosing the dish goes back from the layer through the
 * window to `decideCallback`. Showing the window also clears the dish's new flag in the save.
 */
#include "Classes/cockpit/food/CFoodDetailWindow.h"

#include <vector>

#include <fmt/format.h>

#include "Classes/cockpit/food/CCookMenu.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
// The star nodes carry tags 0 to 4.
constexpr int kStars = 5;
constexpr float kStuffScale = 3.0f;
// Placeholder in the configured share message, replaced with the dish's name.
constexpr const char* kFoodName = "<foodname>";
// Each card's tab: raised when its card is the one chosen, at rest otherwise.
constexpr int kTabTag = 100;
constexpr int kTabRaisedTag = 1;
constexpr int kTabRestingTag = 2;
constexpr int kTabNameTag = 3;
constexpr Color3B kChosenTabColor{255, 248, 231};
constexpr Color3B kRestingTabColor{138, 85, 51};

// A missing node or label gives null, and setText then does nothing, so callers can pass the
// result of a lookup unchecked.
Label* labelOf(Node* node, int tag) { return node ? node->childByTag<Label>(tag) : nullptr; }
void setText(Node* node, int tag, const std::string& text) {
    if (auto* label = labelOf(node, tag)) label->setString(text);
}
}  // namespace

// ---- layer

void CFoodDetailWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpNoLabel", mpNoLabel);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpRareNode", mpRareNode);
    layout.member("mpCategoryIcon", mpCategoryIcon);
    layout.member("mpImage", mpImage);
    layout.member("mpPageNode", mpPageNode);
    layout.member("mpPageButtonNode", mpPageButtonNode);
    layout.member("mpSellButtonNode", mpSellButtonNode);
    layout.member("mpTwitterButton", mpTwitterButton);
    layout.member("mpStockLabel", mpStockLabel);
    layout.member("mpDevelopButtonNode", mpDevelopButtonNode);
    layout.member("mpDevelopButton", mpDevelopButton);
    layout.member("mpPlusButton", mpPlusButton);
    layout.member("mpMinusButton", mpMinusButton);
    // The piece counter's buttons have nothing to count: the dish is always put out at the shop's stock size.
    layout.quietButtonWhileActive("onPlusButtonPushed", [](Node&) {});
    layout.quietButtonWhileActive("onMinusButtonPushed", [](Node&) {});
    // The tab's tag is used directly as the page number, so the tags in the layout have to agree
    // with the Page values. setupPage finds tabs and cards by the same numbers.
    layout.quietButtonWhileActive("onPageButtonPushed", [this](Node& tab) {
        changePage(mFood, Page(tab.tag()));
        PlaySe(CVendraSound::SePage);
    });
    // The stock size is reported in the two choosing kinds; the tutorial hand is dismissed in
    // every kind. That last call is static and needs nothing from the window, which the decision
    // may have started to close.
    layout.quietButtonWhileActive("onActionButtonPushed", [this](Node&) {
        if (mKind == CookMenuKind::Dish || mKind == CookMenuKind::Fair)
            window()->onSellButtonPushed(SaveShop()->getStockMax());
        CFoodDetailWindow::dismissRunningArrow();
    });
    layout.quietButtonWhileActive("onTwitterButtonPushed", [this](Node&) { window()->onTwitterButtonPushed(); });
}

void CFoodDetailWindowLayer::loaded() {
    if (mpDevelopButtonNode) mpDevelopButtonNode->setVisible(false);
    if (mpTwitterButton) mpTwitterButton->setVisible(Savedata()->isStoryTutorialFinished());
}

// Fills the parts that stay the same on every card. Clearing `mBuilt` makes changePage fill each
// card afresh for the new dish.
void CFoodDetailWindowLayer::setup(const CFoodData& food, CookMenuKind kind) {
    mFood = food;
    mKind = kind;
    mBuilt.clear();
    if (mpNoLabel) mpNoLabel->setString(food.getNoString());
    if (mpNameLabel) mpNameLabel->setString(food.getName());
    if (mpCategoryIcon)
        mpCategoryIcon->setSpriteFrame(fmt::format("icon_category_{}_2.png", unsigned(food.getCategory())));
    if (mpImage) mpImage->initWithFile(food.getImageName());
    // Rarity 3 shows the stars tagged 0, 1 and 2 and hides 3 and 4.
    for (int star = 0; star < kStars; ++star)
        if (Node* shown = mpRareNode ? mpRareNode->childByTag(star) : nullptr)
            shown->setVisible(unsigned(star) < food.getRarity());
    // The sell button needs a choosing kind and a dish that is not already on sale.
    const bool chooses = kind == CookMenuKind::Dish || kind == CookMenuKind::Fair;
    if (mpSellButtonNode) mpSellButtonNode->setVisible(chooses && !SaveShop()->isFoodAlreadySelling(food.getID()));
}

// Fills a card on its first opening and merely raises it later. A card already filled is not
// redrawn for a different `food`, so a change of dish must go through setup first.
void CFoodDetailWindowLayer::changePage(const CFoodData& food, Page page) {
    if (!mBuilt.contains(page)) {
        switch (page) {
            case PageRecipe:
                setupRecipe(food);
                break;
            case PageDescription:
                setText(mpPageNode ? mpPageNode->childByTag(PageDescription) : nullptr, 1, food.getText());
                break;
            case PageTarget:
                setupTarget(food);
                break;
            case PageInfo:
                setupInfo(food);
                break;
        }
    }
    // The test above looks for the key and not the count, so this entry is what marks the card as
    // filled.
    ++mBuilt[page];
    setupPage(page);
}

// Brings one card to the front and matches the tabs to it. The other cards stay visible behind it,
// because their own tab pictures must still show.
void CFoodDetailWindowLayer::setupPage(Page page) {
    mPage = page;
    for (int tag = PageRecipe; tag <= PageInfo; ++tag) {
        if (auto* tab = mpPageButtonNode ? mpPageButtonNode->childByTag<ControlButton>(tag) : nullptr) {
            // The real buttons are fully transparent touch areas over the tabs drawn by the cards.
            // The current page's button is disabled, so it cannot be pressed again.
            tab->setOpacity(0);
            tab->setEnabled(tag != page);
        }
        Node* card = mpPageNode ? mpPageNode->childByTag(tag) : nullptr;
        if (!card) continue;
        card->setVisible(true);
        if (Node* tab = card->childByTag(kTabTag)) {
            const bool chosen = tag == page;
            if (Node* raised = tab->childByTag(kTabRaisedTag)) raised->setVisible(chosen);
            if (Node* resting = tab->childByTag(kTabRestingTag)) resting->setVisible(!chosen);
            if (Node* name = tab->childByTag(kTabNameTag)) name->setColor(chosen ? kChosenTabColor : kRestingTabColor);
        }
        // The current card is drawn over the others; every card is opaque and draws its own tab.
        card->setZOrder(tag == page ? 1 : 0);
    }
}

// Row 1 is the basic ingredient and rows 2 and 3 are the two further ones. Within a row, child 2
// is the picture and child 3 the name.
void CFoodDetailWindowLayer::setupRecipe(const CFoodData& food) {
    Node* card = mpPageNode ? mpPageNode->childByTag(PageRecipe) : nullptr;
    if (!card) return;
    auto row = [&](int tag, unsigned id, const std::string& picture, const std::string& name) {
        Node* line = card->childByTag(tag);
        if (!line) return;
        // ID 0 means the recipe has no ingredient here: the row is hidden and the picture and name
        // passed in go unused. Setting visibility both ways also brings back a row hidden for an
        // earlier dish.
        line->setVisible(id != 0);
        if (id == 0) return;
        if (auto* image = line->childByTag<Sprite>(2)) {
            image->setSpriteFrame(picture);
            image->setScale(kStuffScale);
        }
        setText(line, 3, name);
    };
    const auto base = DatabaseBasicStuff()->getDataWithID(food.getBasicStuffID());
    row(1, food.getBasicStuffID(), base.getImageName(), base.getName());
    for (int index = 0; index < 2; ++index) {
        const unsigned id = food.getNeoStuffIDs()[index];
        const auto stuff = DatabaseNeoStuff()->getDataWithID(id);
        row(2 + index, id, stuff.getImageName(), stuff.getName());
    }
}

void CFoodDetailWindowLayer::setupTarget(const CFoodData& food) {
    Node* card = mpPageNode ? mpPageNode->childByTag(PageTarget) : nullptr;
    if (!card) return;
    // The targets that match stand together in the middle of the column the layout draws, in their order.
    std::vector<Node*> shown;
    // Measured from the rows before any is moved: `step` is the gap between the first two and
    // `middle` the average height of all. With rows at 200, 160 and 120, `step` is 40 and `middle`
    // 160.
    float top = 0, step = 0, middle = 0;
    for (unsigned target = 1; target <= kVisitorCategoryCount; ++target) {
        Node* line = card->childByTag(int(target));
        if (!line) continue;
        if (target == 1) top = line->y();
        if (target == 2) step = top - line->y();
        middle += line->y() / float(kVisitorCategoryCount);
        setText(line, 1, DatabaseGameParameter()->getTargetName(VisitorCategory(target)));
        line->setVisible(food.isMatchTarget(VisitorCategory(target)));
        if (line->isVisible()) shown.push_back(line);
    }
    // Centres the block on `middle`. Continuing those numbers, two matches start at 160 + 40 * 1 /
    // 2 = 180 and stand at 180 and 140; a single match stands at 160. With no match the loop below
    // places nothing.
    const float first = middle + step * float(shown.size() - 1) / 2;
    for (std::size_t index = 0; index < shown.size(); ++index)
        shown[index]->setPosition(shown[index]->x(), first - step * float(index));
}

void CFoodDetailWindowLayer::setupInfo(const CFoodData& food) {
    Node* card = mpPageNode ? mpPageNode->childByTag(PageInfo) : nullptr;
    if (!card) return;
    setText(card, 1, food.getPriceString());
    setText(card, 2, fmt::format("{}/{}", food.getCurrentLevel(), food.getMaxLevel()));
    setText(card, 5, food.getPopularityString());
    const unsigned bonus = food.getNextLevelUpBonusPrice();
    // A bonus of 0 leaves the line empty; 1500 is written with a thousands separator between the
    // "+" and the "G".
    setText(card, 3, bonus != 0 ? "売値 +" + commaSeparatedStringWithValue(bonus) + "G" : "");
    Node* gauge = card->childByTag(4);
    if (!gauge) return;
    Node* bar = gauge->childByTag(1);
    if (food.getCurrentLevel() < food.getMaxLevel()) {
        // At least 1, so the division below cannot be by zero.
        const unsigned next = std::max(food.getNextExp(), 1u);
        // Held one below the goal, so the bar is not full before the highest level. With 120
        // experience towards 100 the gauge reads 99/100 and the bar is scaled to 0.99; a goal of 0
        // gives 0/1.
        const unsigned exp = std::min(food.getCurrentExp(), next - 1);
        if (bar) bar->setScaleX(float(exp) / float(next));
        setText(gauge, 2, fmt::format("{}/{}", exp, next));
    } else {
        if (bar) bar->setScaleX(1.0f);
        setText(gauge, 2, "MAX");
    }
}

// ---- window

bool CFoodDetailWindow::init() {
    if (!CWindowBase::init()) return false;
    // If the layer cannot be attached, init fails; setup and the share button use `mLayer` without
    // a check and depend on that.
    mLayer = attachLayer<CFoodDetailWindowLayer>("CFoodDetailWindow", Beside::Closes);
    return mLayer != nullptr;
}

// The layer is set up before a page is opened, since its setup discards the record of filled
// cards. The book starts on the recipe, the other kinds on price and level.
void CFoodDetailWindow::setup(const CFoodData& food, Kind kind) {
    mFood = food;
    mLayer->setup(food, kind);
    mLayer->changePage(food,
                       kind == Kind::Book ? CFoodDetailWindowLayer::PageRecipe : CFoodDetailWindowLayer::PageInfo);
}

// Until the story tutorial is finished, a touch outside the window is ignored, so it cannot close
// the window in the middle of a guided step.
void CFoodDetailWindow::onTouchBeside() {
    if (Savedata()->isStoryTutorialFinished()) CWindowBase::onTouchBeside();
}

// The saved flag is cleared once the window has appeared, not when it is set up. ID 0 stands for
// no dish and is skipped.
void CFoodDetailWindow::onWindowShown() {
    if (mFood.getID() != 0) SaveFood()->setNew(mFood.getID(), false);
}

// The callback installed by the picker dismisses this window after deciding, so a reference is
// held until it returns.
void CFoodDetailWindow::onSellButtonPushed(unsigned count) {
    Ref<CFoodDetailWindow> keep(this);
    PlaySe(CVendraSound::SeClick);
    if (decideCallback) decideCallback(count);
}

// The button is hidden before the screenshot is requested and shown again once the request
// returns.
void CFoodDetailWindow::onTwitterButtonPushed() {
    auto* share = mLayer->mpTwitterButton;
    if (share) share->setVisible(false);
    PlaySe(CVendraSound::SeClick);
    const std::string text = replaceString(SaveConfig()->getShareMessage(), kFoodName, mFood.getName());
    // The lambda holds its own copy of the text and nothing of the window, so it does not matter
    // to it whether the window is still open. If the screenshot fails, the message is shared with
    // an empty picture path.
    saveScreenShot([text](bool succeeded, const std::string& path) {
        CPlatformUtility::shareMessageSimple(text, succeeded ? path : "");
    });
    if (share) share->setVisible(true);
}
