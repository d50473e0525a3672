/*
 * Declares three store tabs, each as a row that receives its nodes from a layout and a table layer
 * that supplies the cell's layout name, the row height and the filling of a row. The shared tab
 * base calls these overrides, so a tab only states what differs. The wagon tab goes further: it
 * keeps its own list of chefs, counts its rows from it and carries a header.
 */
#pragma once

#include <vector>

#include "Classes/database/CCharacterData.h"
#include "Classes/scenes/store/CStoreBaseLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// Three more store tabs that the store's menu does not offer: presents, ingredients and the chefs' wagons. They
// are complete tabs with their rows, reached only from tests and the tour.

// A present for sale; the present tab has no presents to list.
class CStorePresentNode : public CCCBNode<CStorePresentNode, CStoreRowNode> {
public:
    // These stay null until bind has connected them to the layout. They are plain pointers and do
    // not keep the nodes alive.
    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Sprite* mpSaleIcon = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Label* mpStockLabel = nullptr;
    engine::Label* mpPriceLabel = nullptr;
    engine::Label* mpSaleLabel = nullptr;
    engine::Label* mpSoldOutLabel = nullptr;
    engine::Node* mpDisableCover = nullptr;
    engine::Node* mpNew = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;
};

// Does not override the row count, so that comes from the base; fill leaves a row as its layout
// made it.
class CStorePresentLayer : public CStoreTabOf<CStorePresentNode> {
public:
    static constexpr float kRowHeight = 120;

protected:
    const char* cellLayout() const override { return "CStorePresentCell"; }
    float rowHeight() const override { return kRowHeight; }
    void fill(CStorePresentNode&, std::size_t) override {}
};

// An ingredient for sale; the ingredient tab has none to list and fills from the bottom.
class CStoreStuffNode : public CCCBNode<CStoreStuffNode, CStoreRowNode> {
public:
    // Takes the row's index from the layer's fill and leaves the row unchanged.
    void setup(unsigned) {}

    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpThumbnail = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Label* mpPriceLabel = nullptr;
    engine::Label* mpOpenedLabel = nullptr;
    engine::Node* mpIconNode = nullptr;
    engine::Node* mpNew = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// Overrides setup to choose the fill order, and hands each row its index in place of item data.
class CStoreStuffLayer : public CStoreTabOf<CStoreStuffNode> {
public:
    static constexpr float kRowHeight = 140;

protected:
    void setup() override;
    const char* cellLayout() const override { return "CStoreStuffCell"; }
    float rowHeight() const override { return kRowHeight; }
    void fill(CStoreStuffNode& row, std::size_t index) override { row.setup(unsigned(index)); }
};

// A main chef whose wagon can still grow, and the header over the wagon list.
class CStoreWagonNode : public CCCBNode<CStoreWagonNode, CStoreRowNode> {
public:
    // A wagon at this level is full grown, and its row is no longer enabled.
    static constexpr unsigned kTopLevel = 3;

    // Keeps its own copy of the chef, so the row does not depend on the layer's list. It has to
    // run before isEnabled or getChef, which both use that copy.
    void setup(const CMainCharacterData& chef) { mChef = chef; }
    bool isEnabled() const override;
    const CMainCharacterData& getChef() const { return mChef; }

    engine::Sprite* mpBackground = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpPriceLabel = nullptr;
    engine::Node* mpParameterNode = nullptr;
    engine::Node* mpNew = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    CMainCharacterData mChef;
};

// The nodes of the header's layout, kept apart from the node that places it.
class CStoreWagonInformationNode : public CCCBNode<CStoreWagonInformationNode> {
public:
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpCountLabel = nullptr;
    engine::Label* mpSalesLabel = nullptr;
    engine::Label* mpNextLevelLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// A plain node that wraps the header's layout: init loads the layout and adds it as a child. This
// lets the tab create and place the header before knowing whether the layout loaded.
class CStoreWagonInformation : public engine::Node {
public:
    bool init() override;
    void setup() {}
    CStoreWagonInformationNode* getNode() const { return mNode; }

private:
    // A plain pointer to the child added in init, usable only while that child lives.
    CStoreWagonInformationNode* mNode = nullptr;
};

// setup fills mChefs, and both the row count and fill's index refer to it. A change to the list
// therefore needs a table reload, or rows and chefs no longer match.
class CStoreWagonLayer : public CStoreTabOf<CStoreWagonNode> {
public:
    static constexpr float kRowHeight = 130;
    static constexpr float kHeaderHeight = 160;
    static constexpr float kHeaderTop = 530;
    // Must stay one below the row's kTopLevel: 2 against 3. A higher value would list wagons whose
    // rows are disabled.
    static constexpr unsigned kListedLevel = 2;

    std::size_t numberOfCellsInTableView(engine::TableView&) override { return mChefs.size(); }
    void onDismiss() override;
    void onWagonSelected(const CMainCharacterData&) {}
    const std::vector<CMainCharacterData>& getChefs() const { return mChefs; }

protected:
    void setup() override;
    const char* cellLayout() const override { return "CStoreWagonCell"; }
    float rowHeight() const override { return kRowHeight; }
    void fill(CStoreWagonNode& row, std::size_t index) override;
    // Uses the chef stored in the row, not the index, so it reports the chef that fill last put
    // there.
    void onRowTouched(CStoreWagonNode& row, std::size_t) override { onWagonSelected(row.getChef()); }

private:
    std::vector<CMainCharacterData> mChefs;
    CStoreWagonInformation* mInformation = nullptr;
};
