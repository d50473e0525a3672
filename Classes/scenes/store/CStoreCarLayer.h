#pragma once

#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/scenes/store/CStoreBaseLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

using CarUpgrade = CDatabaseGameParameter::CarUpgrade;

// One upgrade of the wagon: its title, the value it raises from and to, and its price, or the word that it is
// complete, in which case it cannot be chosen.
class CStoreCarNode : public CCCBNode<CStoreCarNode, CStoreRowNode> {
public:
    static constexpr int kCaptionTag = 1;
    static constexpr int kValueTag = 2;

    void setup(CarUpgrade kind);
    bool isEnabled() const override;

    engine::Sprite* mpBackground = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpPriceLabel = nullptr;
    engine::Label* mpCompleteLabel = nullptr;
    engine::Node* mpMoneyNode = nullptr;
    engine::Node* mpEggNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    void setupMoneyUpgrade(CarUpgrade kind);
    void setupEggUpgrade(CarUpgrade kind);
    void setValue(engine::Node* group, CarUpgrade kind, const std::string& value);
    void setPrice(unsigned price, const std::string& unit, const std::string& complete);
};

// The upgrade tab: sales space and stock space for money along a price ladder, and the cookware set, once, for
// golden eggs. Each is one row whose index is the upgrade's kind.
class CStoreCarLayer : public CStoreTabOf<CStoreCarNode> {
public:
    static constexpr std::size_t kRowCount = 3;
    static constexpr float kRowHeight = 140;

    std::size_t numberOfCellsInTableView(engine::TableView&) override { return kRowCount; }
    void onDismiss() override;

    // The current value of what an upgrade raises.
    static unsigned currentValue(CarUpgrade kind);
    void onCellSelected(std::size_t index);
    void onTableUpgradeSelected() { onMoneyUpgradeSelected(CDatabaseGameParameter::CarUpgradeSalesSpace); }
    void onStockUpgradeSelected() { onMoneyUpgradeSelected(CDatabaseGameParameter::CarUpgradeStockSpace); }
    void onExpUpgradeSelected();
    static void showMoneyShortMessage();

protected:
    void setup() override;
    const char* cellLayout() const override { return "CStoreCarCell"; }
    float rowHeight() const override { return kRowHeight; }
    void fill(CStoreCarNode& row, std::size_t index) override { row.setup(CarUpgrade(index)); }
    void onRowTouched(CStoreCarNode&, std::size_t index) override { onCellSelected(index); }

private:
    void onMoneyUpgradeSelected(CarUpgrade kind);
};
