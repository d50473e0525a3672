#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CEquipmentData.h"

class CEquipmentBuyingWindow;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class CEquipmentBuyingWindowLayer : public CWindowLayerOf<CEquipmentBuyingWindowLayer, CEquipmentBuyingWindow> {
public:
    static constexpr int kEggPriceTag = 1;
    static constexpr int kMoneyPriceTag = 2;
    static constexpr int kPriceLabelTag = 1;
    enum Slot : int { SlotDay = 1, SlotNight = 2, SlotDayCompanion = 3, SlotNightCompanion = 4 };

    void setup(const CEquipmentData& decoration);
    void setupAnimation(const CEquipmentData& decoration);
    // The decoration is the player's: the new happiness per hour, and "get" where the price and button were.
    void onBought();

    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpHappyLabel = nullptr;
    engine::Label* mpGetLabel = nullptr;
    engine::Node* mpPriceNode = nullptr;
    engine::Node* mpImageNode = nullptr;
    engine::ControlButton* mpBuyButton = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    engine::Node* slot(int tag) const;
    void addShadow(engine::Node* node);
};

// Shows one decoration before it is bought: its animation by day and night, the happiness per hour before and
// after, and its price in money or golden eggs. Buying happens here and the window stays open until closed.
class CEquipmentBuyingWindow : public CWindowBase {
public:
    // The decoration whose picture stands on a shadow of its own.
    static constexpr unsigned kShadowedDecoration = 56;

    static CEquipmentBuyingWindow* create() { return engine::create<CEquipmentBuyingWindow>(); }

    bool init() override;
    void setup(unsigned id);
    // Opens the window; `closed` runs once it has closed.
    void show(std::function<void()> closed);

    void onBuyButtonPushed();
    void onEquipmentBought();
    void onShortEgg();

    const CEquipmentData& getEquipment() const { return mEquipment; }
    CEquipmentBuyingWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowDismissed() override;

private:
    CEquipmentBuyingWindowLayer* mLayer = nullptr;
    CEquipmentData mEquipment;
};
