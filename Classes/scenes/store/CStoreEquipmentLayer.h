#pragma once

#include <vector>

#include "Classes/database/CEquipmentData.h"
#include "Classes/scenes/store/CStoreBaseLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The collection so far, over the ornament list: kinds owned, happiness per hour and a level icon of 1 to 5.
class CStoreEquipmentInformationNode : public CCCBNode<CStoreEquipmentInformationNode> {
public:
    static constexpr unsigned kLevels = 4;

    void setup();
    // The icon's level for n of N decorations owned: 1 below a quarter, up to 5 with all of them.
    static unsigned level(unsigned owned, unsigned total);

    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpCountLabel = nullptr;
    engine::Label* mpHappyLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// The header node of the ornament tab, read from "CStoreEquipmentInformation".
class CStoreEquipmentInformation : public engine::Node {
public:
    bool init() override;
    void setup();
    CStoreEquipmentInformationNode* getNode() const { return mNode; }

private:
    CStoreEquipmentInformationNode* mNode = nullptr;
};

// One decoration not owned: its thumbnail, name, happiness per hour and price; locked by the fan rate, or, for a
// special one, while any partner chef is missing.
class CStoreEquipmentNode : public CCCBNode<CStoreEquipmentNode, CStoreRowNode> {
public:
    static constexpr int kDisabledLabelTag = 1;

    void setup(const CEquipmentData& decoration);
    bool isEnabled() const override;
    const CEquipmentData& getEquipment() const { return mEquipment; }

    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpHappyLabel = nullptr;
    engine::Label* mpPriceLabel = nullptr;
    engine::Node* mpParameterNode = nullptr;
    engine::Node* mpNew = nullptr;
    engine::Node* mpDisabledNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CEquipmentData mEquipment;
    bool mPartnerMissing = false;
};

// The ornament tab: the collection header over every decoration not owned, the unlocked ones first. A row opens
// the buying window; closing it refreshes the header and the list.
class CStoreEquipmentLayer : public CStoreTabOf<CStoreEquipmentNode> {
public:
    static constexpr float kRowHeight = 124;
    static constexpr float kHeaderHeight = 140;
    static constexpr float kHeaderTop = 540;

    std::size_t numberOfCellsInTableView(engine::TableView&) override { return mEquipments.size(); }
    void onDismiss() override;

    void setupData();
    void onEquipmentSelected(const CEquipmentData& decoration);
    const std::vector<CEquipmentData>& getEquipments() const { return mEquipments; }
    CStoreEquipmentInformation* getInformation() const { return mInformation; }

    // The decorations the tab lists, in its order.
    static std::vector<CEquipmentData> listedEquipments();

protected:
    void setup() override;
    const char* cellLayout() const override { return "CStoreEquipmentCell"; }
    float rowHeight() const override { return kRowHeight; }
    void fill(CStoreEquipmentNode& row, std::size_t index) override;
    void onRowTouched(CStoreEquipmentNode& row, std::size_t index) override;

private:
    void refresh();

    std::vector<CEquipmentData> mEquipments;
    CStoreEquipmentInformation* mInformation = nullptr;
};
