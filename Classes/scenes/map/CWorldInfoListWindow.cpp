/*
 * Fills a window with the information panels of the bases of one kind that have been reached, and
 * builds a new table whenever a tab is tapped. A tab's tag is the number of its kind, so one value
 * picks the database rows, the list that feeds the table and the tab drawn as chosen. The window
 * itself only attaches the layer and starts it on the towns, so init must have succeeded before
 * setup runs.
 */
#include "Classes/scenes/map/CWorldInfoListWindow.h"

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {
constexpr glm::vec2 kTableSize{550, 580};
constexpr glm::vec2 kTablePosition{13, 30};
constexpr int kTableZOrder = 1;
constexpr Color3B kTabIdle{180, 180, 180};
constexpr Color3B kTabChosen{255, 255, 255};
}  // namespace

void CWorldInfoListWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpTabNode", mpTabNode);
    bindCloseButton(layout);
    layout.quietButtonWhileActive("onTabButtonPushed",
                                  [this](ControlButton& tab) { setup(CTownData::Kind(unsigned(tab.tag()))); });
}

void CWorldInfoListWindowLayer::setup(CTownData::Kind kind) {
    mKind = kind;
    std::vector<CTownData> reached;
    // Unreached bases are left out here, so the row lists and bases() hold reached ones only.
    for (const CTownData& town : DatabaseTown()->getDataWithKind(kind))
        if (SaveTown()->getArrivedFlag(town.getID())) reached.push_back(town);
    // The old table goes first; otherwise the new one would lie over it at the same place and both
    // would show.
    if (mTable) mTable->removeFromParent();
    mTable = engine::create<TableView>(nullptr, kTableSize);
    if (mTable && mpWindowLayer) {
        mTable->setAnchorPoint({0, 0});
        mTable->setPosition(kTablePosition);
        mTable->setVerticalFillOrder(FillOrder::TopDown);
        mpWindowLayer->addChild(mTable, kTableZOrder);
        // The two kinds have different row layouts, so each has its own list; bases() picks
        // between them by mKind, set above.
        if (kind == CTownData::KindVillage) {
            mVillages.attach(mTable, activeGate());
            mVillages.setItems(std::move(reached));
        } else {
            mTowns.attach(mTable, activeGate());
            mTowns.setItems(std::move(reached));
        }
    }
    setupTab(kind);
}

void CWorldInfoListWindowLayer::setupTab(CTownData::Kind kind) {
    if (!mpTabNode) return;
    for (const auto& child : mpTabNode->children()) {
        auto* tab = dynamic_cast<ControlButton*>(child.get());
        if (!tab) continue;
        // The chosen tab is disabled, so it can't rebuild the list it already shows, and its
        // Disabled colours are what mark it as chosen.
        tab->setEnabled(unsigned(tab->tag()) != kind);
        tab->setTitleColor(ControlState::Normal, kTabIdle);
        tab->setTitleColor(ControlState::Highlighted, kTabChosen);
        tab->setTitleColor(ControlState::Disabled, kTabChosen);
        // The pictures follow the titles, as in the other tabbed windows: the shown kind's tab is bright and the
        // other dimmed, where a pressed button would otherwise be the darker one.
        if (auto* picture = tab->backgroundSprite(ControlState::Normal)) picture->setColor(kTabIdle);
        for (auto state : {ControlState::Highlighted, ControlState::Disabled})
            if (auto* picture = tab->backgroundSprite(state)) picture->setColor(kTabChosen);
    }
}

bool CWorldInfoListWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CWorldInfoListWindowLayer>("CWorldInfoListWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CWorldInfoListWindow::setup() { mLayer->setup(CTownData::KindTown); }
