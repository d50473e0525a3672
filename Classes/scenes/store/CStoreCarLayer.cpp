/*
 * Shows the wagon upgrades and carries out their purchase, two for money and one for golden eggs.
 * A row takes its value from currentValue() and its price from the database for that value, so
 * nothing about progress is kept in the tab itself. Touching an enabled row leads to a funds
 * check, then a confirmation, whose callback raises the saved value, takes the payment, reloads
 * the table and refreshes the cockpit counter. The upgrade kind serves as row index and as index
 * into the tables of steps and texts, so their orders must agree.
 */
#include "Classes/scenes/store/CStoreCarLayer.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataUnused.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kNoticeSeconds = 2.0f;
constexpr const char* kDash = "-";

// Each upgrade's step and the value past which it shows alone, without "→ next".
struct Step {
    // Added to the saved value by one purchase, and also used to work out the "next" value on the
    // row, so the display and the effect stay equal.
    unsigned raise;
    unsigned last;
    const char* format;
};
// Indexed by CarUpgrade: sales space, stock space, cookware. A new kind needs an entry here at its
// own position.
constexpr Step kSteps[] = {
    {1, 5, "{}種類"},
    {2, 199, "{}"},
    {1, 1, "{}倍"},
};

// What each money upgrade says and shows, and the rule it buys.
struct MoneyUpgrade {
    const char* question;
    const char* notice;
};
// Indexed by kind as well, but holds the money upgrades alone. The cookware kind has no entry and
// must not be used as an index here.
constexpr MoneyUpgrade kMoneyUpgrades[] = {
    {"<c>{}G<c>を使って、<c>販売スペース<c>を拡張しますか？", "料理置き場を拡張した！"},
    {"<c>{}G<c>を使って、<c>在庫置き場<c>を拡張しますか？", "食材置き場を拡張した！"},
};

// The price belongs to the step from the current saved value, so it changes as soon as an upgrade
// is applied. Zero is shown as complete by setPrice().
unsigned price(CarUpgrade kind) {
    return DatabaseGameParameter()->getCostForCarUpgrade(kind, CStoreCarLayer::currentValue(kind));
}

void setText(Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// ---- row

void CStoreCarNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpPriceLabel", mpPriceLabel);
    layout.member("mpCompleteLabel", mpCompleteLabel);
    layout.member("mpMoneyNode", mpMoneyNode);
    layout.member("mpEggNode", mpEggNode);
    layout.member("mpCover", mpCover);
}

// The completion text doubles as the row's state: setPrice() leaves it empty while there is
// something to buy. A layout without that label gives a row that can be chosen.
bool CStoreCarNode::isEnabled() const { return !mpCompleteLabel || mpCompleteLabel->string().empty(); }

void CStoreCarNode::setup(CarUpgrade kind) {
    setText(mpTitleLabel, DatabaseGameParameter()->getTitleForCarUpgrade(kind));
    // Both groups share the cell and cells are reused, so each setup sets the visibility of both.
    const bool eggs = kind == CDatabaseGameParameter::CarUpgradeCookware;
    if (mpMoneyNode) mpMoneyNode->setVisible(!eggs);
    if (mpEggNode) mpEggNode->setVisible(eggs);
    if (eggs) {
        setupEggUpgrade(kind);
    } else {
        setupMoneyUpgrade(kind);
    }
}

void CStoreCarNode::setValue(Node* group, CarUpgrade kind, const std::string& value) {
    if (!group) return;
    // Caption and value are found by tag inside the group, so the money and egg groups must use
    // the same two tags in the layout.
    setText(group->childByTag<Label>(kCaptionTag), DatabaseGameParameter()->getTextForCarUpgrade(kind));
    setText(group->childByTag<Label>(kValueTag), value);
}

void CStoreCarNode::setPrice(unsigned price, const std::string& unit, const std::string& complete) {
    // A price of 1500 gives "1,500G" and an empty completion text, while 0 gives "-" and the
    // completion text, which also disables the row.
    setText(mpPriceLabel, price != 0 ? commaSeparatedStringWithValue(price) + unit : kDash);
    setText(mpCompleteLabel, price != 0 ? "" : complete);
}

namespace {
// "3種類 → 4種類", or the value alone once past the last step.
std::string valueText(CarUpgrade kind, unsigned value) {
    const Step& step = kSteps[kind];
    std::string now = fmt::format(fmt::runtime(step.format), value);
    // The limit itself still shows a step: stock space at 199 reads "199 → 201", and at 201 just
    // "201". For sales space, 5 gives "5種類 → 6種類" and 6 gives "6種類".
    if (value > step.last) return now;
    return now + " → " + fmt::format(fmt::runtime(step.format), value + step.raise);
}
}  // namespace

void CStoreCarNode::setupMoneyUpgrade(CarUpgrade kind) {
    if (mpBackground) mpBackground->setSpriteFrame("button_store_buy_upgrade.png");
    setValue(mpMoneyNode, kind, valueText(kind, CStoreCarLayer::currentValue(kind)));
    setPrice(price(kind), "G", "強化完了！");
}

void CStoreCarNode::setupEggUpgrade(CarUpgrade kind) {
    if (mpBackground) mpBackground->setSpriteFrame("button_store_buy_upgrade_gold.png");
    setValue(mpEggNode, kind, valueText(kind, CStoreCarLayer::currentValue(kind)));
    setPrice(price(kind), "", "購入済み");
}

// ---- tab

void CStoreCarLayer::setup() {
    if (auto* table = getTableView()) {
        table->setBounceable(false);
        table->reloadData();
    }
}

unsigned CStoreCarLayer::currentValue(CarUpgrade kind) {
    switch (kind) {
        case CDatabaseGameParameter::CarUpgradeSalesSpace:
            return SaveShop()->getDishMax();
        case CDatabaseGameParameter::CarUpgradeStockSpace:
            return SaveShop()->getStockMax();
        // The cookware upgrade lands here; its value is the rate at which dishes gain experience.
        default:
            return SaveUser()->getFoodExpRate();
    }
}

void CStoreCarLayer::onDismiss() { SaveUpgrade()->setNew(false); }

void CStoreCarLayer::showMoneyShortMessage() { ShowMessage("資金不足", "お金が足りません！"); }

void CStoreCarLayer::onCellSelected(std::size_t index) {
    PlaySe(CVendraSound::SeClick);
    switch (index) {
        case CDatabaseGameParameter::CarUpgradeSalesSpace:
            onTableUpgradeSelected();
            break;
        case CDatabaseGameParameter::CarUpgradeStockSpace:
            onStockUpgradeSelected();
            break;
        case CDatabaseGameParameter::CarUpgradeCookware:
            onExpUpgradeSelected();
            break;
        default:
            break;
    }
}

void CStoreCarLayer::onMoneyUpgradeSelected(CarUpgrade kind) {
    // Fixed before the question is asked. The callback raises the saved value before it pays, so
    // calling price() there afterwards would give the cost of the following step.
    const unsigned cost = price(kind);
    // Having exactly the cost is enough. A completed upgrade costs 0 and would pass this test, so
    // it is the disabled row that stops a touch from getting this far.
    if (SaveUser()->getMoney() < cost) {
        showMoneyShortMessage();
        return;
    }
    const MoneyUpgrade& upgrade = kMoneyUpgrades[kind];
    // The tab may have been removed by the time the player answers. The purchase is then still
    // saved and only the table reload is skipped.
    WeakRef<CStoreCarLayer> tab(this);
    confirm(fmt::format(fmt::runtime(upgrade.question), commaSeparatedStringWithValue(cost)), "拡張する",
            [tab, kind, cost, notice = upgrade.notice] {
                ShowInstantMessage(notice, 0, kNoticeSeconds);
                PlaySe(CVendraSound::SeRegister);
                if (kind == CDatabaseGameParameter::CarUpgradeSalesSpace) {
                    SaveShop()->addDishMax(kSteps[kind].raise);
                } else {
                    SaveShop()->addStockMax(kSteps[kind].raise);
                }
                SaveUser()->subMoney(cost);
                // Reloaded after the save, since the rows read their values and prices back from
                // the saved data.
                if (auto* open = tab.get(); open && open->getTableView()) open->getTableView()->reloadData();
                refreshMoney();
            });
}

void CStoreCarLayer::onExpUpgradeSelected() {
    constexpr CarUpgrade kind = CDatabaseGameParameter::CarUpgradeCookware;
    const unsigned cost = price(kind);
    // Same course as a money upgrade, but paid in eggs, and a shortage offers the egg shop instead
    // of a plain message.
    if (SaveUser()->getEgg() < cost) {
        onShortEgg();
        return;
    }
    WeakRef<CStoreCarLayer> tab(this);
    confirm(fmt::format("<c>金のタマゴ{}コ<c>で、<c>{}<c>を購入しますか？", cost,
                        DatabaseGameParameter()->getTitleForCarUpgrade(kind)),
            "購入する", [tab, cost] {
                ShowInstantMessage("料理レベルアップ速度上昇！", 0, kNoticeSeconds);
                PlaySe(CVendraSound::SeRegister);
                // The rate goes up by the cookware step of 1, so a rate of 1 becomes 2, which is
                // past the step's limit and shows alone.
                SaveUser()->addFoodExpRate(kSteps[kind].raise);
                SaveUser()->subEgg(cost);
                if (auto* open = tab.get(); open && open->getTableView()) open->getTableView()->reloadData();
                refreshEgg();
            });
}
