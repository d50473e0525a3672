/*
 * Connects the rows of three store tabs to their layouts and gives the wagon tab its data. Wagon
 * setup gathers the chefs whose wagons can still grow into mChefs, and from then on fill and
 * onDismiss work from that list rather than from the database. The present and ingredient parts
 * only bind nodes and adjust drawing or fill order.
 */
#include "Classes/scenes/store/CStoreSpareTabs.h"

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

// ---- presents

void CStorePresentNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpSaleIcon", mpSaleIcon);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpStockLabel", mpStockLabel);
    layout.member("mpPriceLabel", mpPriceLabel);
    layout.member("mpSaleLabel", mpSaleLabel);
    layout.member("mpSoldOutLabel", mpSoldOutLabel);
    // mpCover is not declared by this row but inherited.
    layout.member("mpCover", mpCover);
    layout.member("mpDisableCover", mpDisableCover);
    layout.member("mpNew", mpNew);
}

void CStorePresentNode::onNodeLoaded() {
    // Moves the cover to order 0 among its siblings, so those with a higher order are drawn over
    // it.
    if (mpDisableCover && mpDisableCover->parent()) mpDisableCover->parent()->reorderChild(mpDisableCover, 0);
}

// ---- ingredients

void CStoreStuffNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpThumbnail", mpThumbnail);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpPriceLabel", mpPriceLabel);
    layout.member("mpOpenedLabel", mpOpenedLabel);
    layout.member("mpCover", mpCover);
    layout.member("mpIconNode", mpIconNode);
    layout.member("mpNew", mpNew);
}

void CStoreStuffLayer::setup() {
    if (auto* table = getTableView()) {
        // The order is set before the reload so that the rows are laid out by it.
        table->setVerticalFillOrder(FillOrder::BottomUp);
        table->reloadData();
    }
}

// ---- wagons

void CStoreWagonNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpPriceLabel", mpPriceLabel);
    layout.member("mpParameterNode", mpParameterNode);
    layout.member("mpCover", mpCover);
    layout.member("mpNew", mpNew);
}

// Level 2 can still be chosen, level 3 cannot. The level is read from the save data on each call,
// so an upgrade shows without a new setup.
bool CStoreWagonNode::isEnabled() const { return SaveChef()->getWagonLevel(mChef.getID()) < kTopLevel; }

void CStoreWagonInformationNode::bind(CLayoutBindings& layout) {
    layout.member("mpIcon", mpIcon);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpCountLabel", mpCountLabel);
    layout.member("mpSalesLabel", mpSalesLabel);
    layout.member("mpNextLevelLabel", mpNextLevelLabel);
}

bool CStoreWagonInformation::init() {
    if (!Node::init()) return false;
    // init succeeds even when the layout gives no node; getNode then returns null.
    mNode = CStoreWagonInformationNode::createFromCCB("CStoreWagonInformation");
    if (mNode) addChild(mNode);
    return true;
}

void CStoreWagonLayer::setup() {
    // Cleared first, so a repeated setup does not list a chef twice.
    mChefs.clear();
    for (const auto& chef : DatabaseMainCharacter()->getAllData()) {
        // Keeps levels up to 2, the same limit as the row's isEnabled, which asks for less than 3.
        if (SaveChef()->getWagonLevel(chef.getID()) <= kListedLevel) mChefs.push_back(chef);
    }
    mInformation = engine::create<CStoreWagonInformation>();
    if (mInformation) mInformation->setup();
    placeHeader(mInformation, kHeaderTop, kHeaderHeight);
}

void CStoreWagonLayer::fill(CStoreWagonNode& row, std::size_t index) {
    if (index < mChefs.size()) row.setup(mChefs[index]);
}

void CStoreWagonLayer::onDismiss() {
    // Clears the mark of every listed chef, whether or not the row was scrolled into view. Chefs
    // left out of the list keep theirs.
    for (const auto& chef : mChefs) SaveChef()->setWagonNew(chef.getID(), false);
}
