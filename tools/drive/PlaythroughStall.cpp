// The stall, the store and the workbench: where the road grows the economy between battles.
#include <fmt/format.h>

#include <algorithm>

#include "Classes/cockpit/food/CFoodButton.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/development/CBasicStuffWindow.h"
#include "Classes/scenes/development/CDevelopmentScene.h"
#include "Classes/scenes/development/CNeoStuffWindow.h"
#include "Classes/scenes/store/CStoreCarLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "tools/drive/Playthrough.h"
#include "tools/drive/PlaythroughParts.h"

namespace drive {

using namespace road;

namespace {

// Time away between visits to the stall: about as long as what is set out takes to sell.
constexpr float kShortestAwayHours = 0.5f;
constexpr float kLongestAwayHours = 8;
constexpr const char* kStore = "CStoreScene";
constexpr int kMostUpgradesAtOnce = 40;
constexpr const char* kDevelopment = "CDevelopmentScene";
constexpr int kMostDevelopmentsAtOnce = 6;
// A picker's table is scrolled by this many wheel steps at a time; a row is touched only this far inside its view.
constexpr float kWheelSteps = 2;
constexpr float kRowMargin = 40;
constexpr int kMostRowDrags = 30;
// A dish on sale gives way to one made since that is worth this much more; the picker's sort by price,
// and the middle of its list across.
constexpr float kPickerMiddleX = 320;
constexpr double kSwapGain = 1.25;
constexpr int kMostSlotTouches = 3;
constexpr unsigned kSoldMeanwhile = 10;
constexpr int kSortByPrice = 3;

}  // namespace

void Playthrough::visitStall() {
    pressOnRoad("onShopButtonPushed", "the square's stall");
    expectScene(kShop, "the square's stall button");
    // Entering cashes what the square sold; each dish that has sold some is put out again in full.
    calm();
    auto dishes = buttons();
    std::erase_if(dishes, [](const ButtonInfo& button) { return button.handler != "onDishButtonPushed"; });
    for (unsigned slot = 0; slot < dishes.size() && slot < SaveShop()->getDishMax(); ++slot) {
        const auto set = SaveShop()->getFoodSet(slot);
        if (set.foodID == 0 || set.getLeftStock() >= SaveShop()->getStockMax()) continue;
        // The card of the dish touched before may lie over this one: a first touch beside it only closes it.
        const auto refilled = [&] {
            // The stall goes on selling meanwhile: a few pieces may be gone again already.
            return SaveShop()->getFoodSet(slot).getLeftStock() + kSoldMeanwhile >= SaveShop()->getStockMax();
        };
        for (int touch = 0; touch < kMostSlotTouches && !refilled(); ++touch) {
            tapBox(dishes[slot]);
            settle();
        }
        if (!refilled()) throw Stop{fmt::format("{}: touching dish {} does not put it out again", where(), slot + 1)};
    }
    developDishes();
    fillEmptySlots();
    pressOnRoad("onBackButtonPushed", "the stall's way back to the square");
    calm();
    expectScene(kHome, "leaving the stall");
}

std::vector<unsigned> Playthrough::dishesOffStall() {
    std::vector<unsigned> off;
    for (unsigned id : SaveFood()->getVisibleIDs())
        if (!SaveShop()->isFoodAlreadySelling(id)) off.push_back(id);
    return off;
}

std::optional<CFoodData> Playthrough::dishToDevelop() {
    // A dish not made yet whose ingredients are all to hand, dearest first: a recipe known or not, the workbench
    // finds it from the right base and ingredients.
    std::optional<CFoodData> dearest;
    for (const auto& food : DatabaseFood()->getAllData()) {
        if (SaveFood()->isVisible(food.getID()) || !Savedata()->isFoodReadyToOpen(food.getID())) continue;
        // A partner's own dish waits until that partner has joined the stall.
        if (!food.getTasteText2().empty() && !Savedata()->isChefPartnerEnabled(food.getCategory())) continue;
        if (!dearest || food.getCurrentPrice() > dearest->getCurrentPrice()) dearest = food;
    }
    return dearest;
}

void Playthrough::scrollTable(glm::vec2 low, glm::vec2 high, float steps) {
    const glm::vec2 middle = (low + high) * 0.5f;
    run(fmt::format("wheel {} {} {}", middle.x, middle.y, steps));
}

template <class Layer, class Row, class Stuff>
void Playthrough::chooseRow(unsigned stuffID, Stuff category, const std::string& what) {
    // The row's tab first, then the table scrolled (by dragging) until the row is in sight, then the row touched.
    auto* scene = engine::Director::instance().runningScene();
    auto* layer = scene ? findVisible<Layer>(*scene) : nullptr;
    if (!layer) throw Stop{fmt::format("{}: no picker for {}", where(), what)};
    if (layer->getCategory() != category) {
        for (auto& button : buttons())
            if (button.handler == "onCategoryButtonPushed" && button.tag == int(category)) tapBox(button);
        settle();
    }
    const auto& stuffs = layer->stuffs();
    const auto found =
        std::find_if(stuffs.begin(), stuffs.end(), [&](const auto& stuff) { return stuff.getID() == stuffID; });
    if (found == stuffs.end()) throw Stop{fmt::format("{}: the picker lists no {}", where(), what)};
    const std::size_t index = std::size_t(found - stuffs.begin());
    const bool touched = touchTableRow(*layer->mpTableView, [&]() -> std::optional<glm::vec2> {
        auto* row = layer->row(index);
        if (!row || !row->mpBackground) return std::nullopt;
        return row->mpBackground->convertToWorldSpace(row->mpBackground->contentSize() * 0.5f);
    });
    if (!touched) throw Stop{fmt::format("{}: {} cannot be scrolled into sight", where(), what)};
}

bool Playthrough::touchTableRow(engine::TableView& table, const std::function<std::optional<glm::vec2>()>& rowCentre) {
    for (int drag = 0; drag < kMostRowDrags; ++drag) {
        const glm::vec2 low = table.convertToWorldSpace({0, 0}), high = table.convertToWorldSpace(table.viewSize());
        if (auto at = rowCentre()) {
            if (at->y > low.y + kRowMargin && at->y < high.y - kRowMargin) {
                run(fmt::format("tap {} {}", at->x, at->y));
                settle();
                return true;
            }
            // Above the view: the wheel up brings it in, below: the wheel down.
            scrollTable(low, high, at->y > high.y - kRowMargin ? kWheelSteps : -kWheelSteps);
        } else {
            // Not drawn yet: further down the table.
            scrollTable(low, high, -kWheelSteps);
        }
        run("wait 1");
    }
    return false;
}

void Playthrough::developDishes() {
    // In the stall: the development button's picker, its recipe tile or its free development, the base and the
    // ingredients chosen on the workbench, then make; the cooking and its result are watched to the end.
    for (int made = 0; made < kMostDevelopmentsAtOnce; ++made) {
        const auto dish = dishToDevelop();
        if (!dish) return;
        pressOnRoad("onDevelopmentButtonPushed", "the stall's development button");
        bool targeted = false;
        if (SaveFood()->getState(dish->getID()) == CSavedataFood::Unit::RecipeAvailable) {
            auto* scene = engine::Director::instance().runningScene();
            CFoodButtonNode* tile = nullptr;
            if (scene)
                forEachVisible<CFoodButtonNode>(*scene, [&](CFoodButtonNode& node) {
                    if (node.getCell() && node.enabled && node.mpBackground &&
                        node.getCell()->getFood().getID() == dish->getID())
                        tile = &node;
                });
            if (tile) {
                const glm::vec2 at = tile->mpBackground->convertToWorldSpace(tile->mpBackground->contentSize() * 0.5f);
                if (at.y > tile->bottomY && at.y < CFoodButtonNode::kListTop) {
                    run(fmt::format("tap {} {}", at.x, at.y));
                    settle();
                    targeted = mDriver->game().sceneName() == kDevelopment;
                }
            }
        }
        if (!targeted) pressOnRoad("onDevelopButtonPushed", "the picker's free development");
        expectScene(kDevelopment, "choosing a dish to develop");
        auto* scene = engine::Director::instance().runningScene();
        auto* bench = scene ? findVisible<CDevelopmentLayer>(*scene) : nullptr;
        if (!bench) throw Stop{fmt::format("{}: the workbench shows nothing", where())};
        const auto stuffButton = [&](engine::ControlButton* button) {
            if (!button) throw Stop{fmt::format("{}: the workbench lacks a slot", where())};
            const glm::vec2 at = button->convertToWorldSpace(button->contentSize() * 0.5f);
            run(fmt::format("tap {} {}", at.x, at.y));
            settle();
        };
        if (bench->getComboUnit().basicStuff.getID() != dish->getBasicStuffID()) {
            stuffButton(bench->mpBasicStuffButton);
            const auto base = DatabaseBasicStuff()->getDataWithID(dish->getBasicStuffID());
            chooseRow<CBasicStuffWindowLayer, CBasicStuffNode>(base.getID(), base.getCategory(), base.getName());
        }
        for (unsigned n = 0; n < dish->getNeoStuffCount(); ++n) {
            const unsigned id = dish->getNeoStuffIDs()[n];
            if (bench->getComboUnit().neoStuffs[n].getID() == id) continue;
            auto* slot = bench->mpStuffNode ? bench->mpStuffNode->childByTag(int(2 + n)) : nullptr;
            engine::ControlButton* button = nullptr;
            if (slot)
                for (auto& child : slot->children())
                    if (auto* found = dynamic_cast<engine::ControlButton*>(child.get())) button = found;
            stuffButton(button);
            const auto stuff = DatabaseNeoStuff()->getDataWithID(id);
            chooseRow<CNeoStuffWindowLayer, CNeoStuffNode>(id, stuff.getCategory(), stuff.getName());
        }
        pressOnRoad("onMakeButtonPushed", "the workbench's make button");
        // The cooking plays on its own; its result is shown until touched on.
        for (int check = 0; mDriver->game().sceneName() != kShop; ++check) {
            if (check > kMostChecks) throw Stop{fmt::format("{}: the cooking never returns to the stall", where())};
            run("read");
            if (auto next = topButton("onNextButtonPushed")) tapBox(*next);
            run(fmt::format("wait {}", kCheckSeconds));
        }
        calm();
        if (!SaveFood()->isVisible(dish->getID()))
            throw Stop{fmt::format("{}: developing {} with its own base and ingredients does not make it", where(),
                                   dish->getName())};
        mOutput << fmt::format("developed {} ({} G) (day {:.1f})\n", dish->getName(), dish->getCurrentPrice(),
                               gameDays());
    }
}

bool Playthrough::stallSellsOut() {
    // Each dish on sale gets its share of the visitors an hour; one in `popularity` of them buys.
    const unsigned slots = SaveShop()->getDishMax();
    const unsigned share = Savedata()->getVisitorNumberPerHour() / std::max(slots, 1u);
    for (unsigned slot = 0; slot < slots; ++slot) {
        const unsigned id = SaveShop()->getFoodSet(slot).foodID;
        if (id == 0 ||
            share / std::max(DatabaseFood()->getDataWithID(id).getPopularity(), 1u) < SaveShop()->getStockMax())
            return false;
    }
    return true;
}

unsigned Playthrough::dishWorth(unsigned dish, bool soldOut) {
    // Once every slot sells out its pieces each hour, what a dish brings is its price, and selling raises it level
    // by level up to the cap its chefs' friendship sets; before, the price it sells at now.
    const auto food = DatabaseFood()->getDataWithID(dish);
    return soldOut ? food.getPrice(food.getMaxLevel()) : food.getCurrentPrice();
}

void Playthrough::fillEmptySlots() {
    // An empty slot, or a slot whose dish is worth much less than one made since, opens the picker of the dishes
    // made so far (a full slot touched again once it is chosen); sorted by price, the picker is wheeled until the
    // dish off the stall worth most is in sight, and that one goes out.
    const bool soldOut = stallSellsOut();
    for (unsigned slot = 0; slot < SaveShop()->getDishMax(); ++slot) {
        const unsigned onSale = SaveShop()->getFoodSet(slot).foodID;
        const unsigned worth = onSale ? dishWorth(onSale, soldOut) : 0;
        // A dish that completes a fair with the others on the table comes first: a fair brings visitors, and a new
        // one is found. Then the dish worth most.
        std::vector<unsigned> table;
        for (unsigned other = 0; other < SaveShop()->getDishMax(); ++other)
            if (other != slot && SaveShop()->getFoodSet(other).foodID != 0)
                table.push_back(SaveShop()->getFoodSet(other).foodID);
        const unsigned fairsNow = fairsHeldWith(table, onSale);
        auto fairGain = [&](unsigned dish) { return int(fairsHeldWith(table, dish)) - int(fairsNow); };
        unsigned best = 0;
        for (unsigned id : dishesOffStall())
            if (best == 0 ||
                std::pair(fairGain(id), dishWorth(id, soldOut)) > std::pair(fairGain(best), dishWorth(best, soldOut)))
                best = id;
        if (best == 0 || fairGain(best) < 0) continue;
        if (onSale != 0 && fairGain(best) == 0 && double(dishWorth(best, soldOut)) < double(worth) * kSwapGain)
            continue;
        auto dishes = buttons();
        std::erase_if(dishes, [](const ButtonInfo& button) { return button.handler != "onDishButtonPushed"; });
        if (slot >= dishes.size()) throw Stop{fmt::format("{}: the stall shows no slot {}", where(), slot + 1)};
        for (int touch = 0; touch < kMostSlotTouches && !topButton("onSortButtonPushed"); ++touch) {
            tapBox(dishes[slot]);
            settle();
        }
        if (!topButton("onSortButtonPushed"))
            throw Stop{fmt::format("{}: touching slot {} opens no picker", where(), slot + 1)};
        for (auto& button : buttons())
            if (button.handler == "onSortButtonPushed" && button.tag == kSortByPrice && button.enabled) tapBox(button);
        settle();
        bool chose = false;
        for (int drag = 0; drag < kMostRowDrags && !chose; ++drag) {
            auto* scene = engine::Director::instance().runningScene();
            CFoodButtonNode* tile = nullptr;
            if (scene)
                forEachVisible<CFoodButtonNode>(*scene, [&](CFoodButtonNode& node) {
                    if (node.getCell() && node.enabled && node.mpBackground &&
                        node.getCell()->getFood().getID() == best)
                        tile = &node;
                });
            if (!tile) break;
            const glm::vec2 at = tile->mpBackground->convertToWorldSpace(tile->mpBackground->contentSize() * 0.5f);
            if (at.y > tile->bottomY + kRowMargin && at.y < CFoodButtonNode::kListTop - kRowMargin) {
                run(fmt::format("tap {} {}", at.x, at.y));
                calm();
                chose = true;
            } else {
                // Below the list: the wheel down brings it up; above it: the wheel up.
                run(fmt::format("wheel {} {} {}", kPickerMiddleX, (tile->bottomY + CFoodButtonNode::kListTop) * 0.5f,
                                at.y < tile->bottomY + kRowMargin ? -kWheelSteps : kWheelSteps));
                run("wait 1");
            }
        }
        if (!chose) {
            // The dish cannot be brought into sight: the picker is closed again.
            if (auto close = topButton("onCloseButtonPushed")) tapBox(*close);
            calm();
            throw Stop{fmt::format("{}: the picker for slot {} never shows dish {}", where(), slot + 1, best)};
        }
        if (SaveShop()->getFoodSet(slot).foodID != best)
            throw Stop{fmt::format("{}: choosing dish {} for slot {} does not put it out", where(), best, slot + 1)};
    }
}

unsigned Playthrough::fairsHeldWith(std::vector<unsigned> table, unsigned dish) {
    if (dish != 0) table.push_back(dish);
    unsigned held = 0;
    for (const auto& fair : DatabaseFair()->getAllData()) held += Savedata()->isFairReady(fair.getID(), table);
    return held;
}

void Playthrough::sellAway() {
    // Away until the square has sold about what is set out, then the stall to cash it and set it out again.
    // Each dish on sale gets its share of the visitors; one in `popularity` of them buys.
    std::vector<CSavedataShop::FoodSet> onSale;
    for (unsigned slot = 0; slot < SaveShop()->getDishMax(); ++slot)
        if (SaveShop()->getFoodSet(slot).getLeftStock() > 0) onSale.push_back(SaveShop()->getFoodSet(slot));
    // Outings ready are taken before the time away; they take their own time meanwhile.
    playOutings();
    float hours = kLongestAwayHours;
    if (!onSale.empty()) {
        const float share = float(Savedata()->getVisitorNumberPerHour()) / float(onSale.size());
        float longest = 0;
        for (const auto& set : onSale)
            longest = std::max(longest,
                               float(set.getLeftStock() * DatabaseFood()->getDataWithID(set.foodID).getPopularity()) /
                                   std::max(share, 1.0f));
        hours = std::clamp(longest, kShortestAwayHours, kLongestAwayHours);
    }
    run(fmt::format("away {}", hours * 3600));
    calm();
    visitStall();
}

std::optional<CDatabaseGameParameter::CarUpgrade> Playthrough::affordableUpgrade() const {
    // More dishes on sale once there are dishes to fill them, else more pieces of each.
    const unsigned money = SaveUser()->getMoney();
    const unsigned slots = SaveShop()->getDishMax();
    const unsigned dishes = unsigned(SaveFood()->getVisibleIDs().size());
    const unsigned slotCost =
        DatabaseGameParameter()->getCostForCarUpgrade(CDatabaseGameParameter::CarUpgradeSalesSpace, slots);
    if (slotCost != 0 && slotCost <= money && dishes > slots) return CDatabaseGameParameter::CarUpgradeSalesSpace;
    const unsigned stockCost = DatabaseGameParameter()->getCostForCarUpgrade(
        CDatabaseGameParameter::CarUpgradeStockSpace, SaveShop()->getStockMax());
    if (stockCost != 0 && stockCost <= money) return CDatabaseGameParameter::CarUpgradeStockSpace;
    return std::nullopt;
}

void Playthrough::buyUpgrades() {
    if (!affordableUpgrade()) return;
    pressOnRoad("onStoreButtonPushed", "the square's store button");
    expectScene(kStore, "the square's store button");
    calm();
    pressOnRoad("upgradeEntry", "the store's upgrade entry");
    for (int bought = 0; bought < kMostUpgradesAtOnce; ++bought) {
        const auto kind = affordableUpgrade();
        if (!kind) break;
        // The rows stand in the order of the upgrades.
        auto* scene = engine::Director::instance().runningScene();
        std::vector<CStoreCarNode*> rows;
        if (scene) forEachVisible<CStoreCarNode>(*scene, [&](CStoreCarNode& row) { rows.push_back(&row); });
        if (rows.size() <= unsigned(*kind))
            throw Stop{fmt::format("{}: the upgrade tab shows no row {}", where(), int(*kind))};
        auto* row = rows[unsigned(*kind)];
        const glm::vec2 at = row->convertToWorldSpace(row->contentSize() * 0.5f);
        const unsigned money = SaveUser()->getMoney();
        run(fmt::format("tap {} {}", at.x, at.y));
        settle();
        pressOnRoad("onAddedButtonPushed", "the upgrade's confirmation");
        if (SaveUser()->getMoney() >= money)
            throw Stop{fmt::format("{}: buying upgrade {} takes no money", where(), int(*kind))};
        mOutput << fmt::format("upgraded: {} dishes, {} pieces each (day {:.1f})\n", SaveShop()->getDishMax(),
                               SaveShop()->getStockMax(), gameDays());
    }
    // Back from the tab, then back to the square.
    pressOnRoad("onBackButtonPushed", "the upgrade tab's way back");
    pressOnRoad("onBackButtonPushed", "the store's way back");
    calm();
    expectScene(kHome, "leaving the store");
}

}  // namespace drive
