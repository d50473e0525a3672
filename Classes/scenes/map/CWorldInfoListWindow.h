#pragma once

#include "Classes/common/window/CWindowBase.h"
#include "Classes/common/window/CWindowList.h"
#include "Classes/database/CTownData.h"
#include "Classes/scenes/map/CTownInformationCell.h"

class CWorldInfoListWindow;
namespace engine {
class TableView;
}

class CWorldInfoListWindowLayer : public CWindowLayerOf<CWorldInfoListWindowLayer, CWorldInfoListWindow> {
public:
    static constexpr float kRowHeight = 330;

    engine::Node* mpBackground = nullptr;
    engine::Node* mpTabNode = nullptr;

    // Lists the reached bases of a kind from the top; the tab of that kind reads as chosen.
    void setup(CTownData::Kind kind);
    void setupTab(CTownData::Kind kind);

    CTownData::Kind kind() const { return mKind; }
    const std::vector<CTownData>& bases() const {
        return mKind == CTownData::KindVillage ? mVillages.items() : mTowns.items();
    }
    engine::TableView* table() const { return mTable; }

protected:
    void bind(CLayoutBindings& layout) override;

private:
    CTownData::Kind mKind = CTownData::KindTown;
    engine::TableView* mTable = nullptr;
    CWindowList<CTownData, CTownInformationNode> mTowns{
        "CTownInformationCell", [](CTownInformationNode& row, const CTownData& town, std::size_t) {
            row.setup(town);
            if (row.mpLayer) row.mpLayer->setIgnoreAnchorPointForPosition(true);
        }};
    CWindowList<CTownData, CVillageInformationNode> mVillages{
        "CVillageInformationCell", [](CVillageInformationNode& row, const CTownData& town, std::size_t) {
            row.setup(town);
            if (row.mpLayer) row.mpLayer->setIgnoreAnchorPointForPosition(true);
        }};
};

// The main menu's list of the bases the wagon has reached, one information panel a row, in a tab for the towns
// and one for the villages.
class CWorldInfoListWindow : public CWindowBase {
public:
    bool init() override;
    void setup();
    CWorldInfoListWindowLayer* layer() const { return mLayer; }

private:
    CWorldInfoListWindowLayer* mLayer = nullptr;
};
