/*
 * Lists the decorations the player does not own yet, under a header that sums up the collection.
 * The tab keeps its own sorted copy of the list in mEquipments, and rows are filled and touches
 * resolved by index into it, so it must be rebuilt before the table reloads. A touch opens the
 * buying window, and when that closes refresh() updates the header, the list and the table
 * together. Rows work out their lock state from the saved fan rate and partner chefs each time
 * they are filled.
 */
#include "Classes/scenes/store/CStoreEquipmentLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/store/CEquipmentBuyingWindow.h"
#include "Classes/utility/CScreen.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kBadgeRest = 1.5f;
constexpr float kBadgePeak = 1.75f;
constexpr float kPulseWait = 0.4f;
constexpr float kPulseSwell = 0.2f;
constexpr float kPercent = 100.0f;

void setText(Label* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// ---- header

void CStoreEquipmentInformationNode::bind(CLayoutBindings& layout) {
    layout.member("mpIcon", mpIcon);
    layout.member("mpCountLabel", mpCountLabel);
    layout.member("mpHappyLabel", mpHappyLabel);
}

unsigned CStoreEquipmentInformationNode::level(unsigned owned, unsigned total) {
    // Avoids dividing by zero when the database has no decorations; the lowest icon is used.
    if (total == 0) return 1;
    // The fraction is cut off, so with 40 decorations 9 owned gives 0.9 and level 1, 10 gives
    // level 2, and 40 gives 4 + 1 = 5. The icon set must therefore have one image more than
    // kLevels.
    return unsigned(float(owned) / float(total) * float(kLevels)) + 1;
}

void CStoreEquipmentInformationNode::setup() {
    const unsigned owned = Savedata()->getEquipmentCount();
    setText(mpCountLabel, std::to_string(owned) + "種類");
    setText(mpHappyLabel, commaSeparatedStringWithValue(Savedata()->getEquipmentHappyPerHour()) + "P/H");
    if (mpIcon)
        mpIcon->setSpriteFrame(
            fmt::format("store_ornament_icon_lv{}.png", level(owned, DatabaseEquipment()->getNumData())));
}

bool CStoreEquipmentInformation::init() {
    if (!Node::init()) return false;
    mNode = CStoreEquipmentInformationNode::createFromCCB("CStoreEquipmentInformation");
    if (mNode) addChild(mNode);
    // Succeeds even when the layout gave no node; setup() then has nothing to fill.
    return true;
}

void CStoreEquipmentInformation::setup() {
    if (mNode) mNode->setup();
}

// ---- row

void CStoreEquipmentNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpHappyLabel", mpHappyLabel);
    layout.member("mpPriceLabel", mpPriceLabel);
    layout.member("mpParameterNode", mpParameterNode);
    layout.member("mpCover", mpCover);
    layout.member("mpNew", mpNew);
    layout.member("mpDisabledNode", mpDisabledNode);
}

// Read once when the row's layout is loaded, not at each setup, so a reused row keeps the answer
// it got then.
void CStoreEquipmentNode::onNodeLoaded() { mPartnerMissing = !Savedata()->areAllPartnersEnabled(); }

bool CStoreEquipmentNode::isEnabled() const {
    // A special decoration has to pass both tests: all partners present and the fan rate reached.
    if (mEquipment.isSpecial() && mPartnerMissing) return false;
    return Savedata()->getTotalFanRate() >= mEquipment.getUnlockFanRate();
}

void CStoreEquipmentNode::setup(const CEquipmentData& decoration) {
    // Stored first because isEnabled(), called further down, judges the stored copy and not the
    // argument.
    mEquipment = decoration;
    if (mpIcon) mpIcon->setSpriteFrame(decoration.getThumbnailImageName());
    setText(mpTitleLabel, decoration.getName());
    setText(mpHappyLabel, fmt::format("+{}P/H", decoration.getSpeed()));
    if (decoration.isSpecial()) {
        if (mpBackground) mpBackground->setSpriteFrame("button_store_buy_ornament_gold.png");
        setText(mpPriceLabel, std::to_string(decoration.getEggPrice()));
    } else {
        if (mpBackground) mpBackground->setSpriteFrame("button_store_buy_ornament.png");
        setText(mpPriceLabel, commaSeparatedStringWithValue(decoration.getPrice()) + "G");
    }
    // A reused row may still carry the pulsing badge of the decoration it showed before.
    if (mpNew) {
        mpNew->stopAllActions();
        mpNew->setVisible(false);
    }
    const bool enabled = isEnabled();
    if (mpDisabledNode) mpDisabledNode->setVisible(!enabled);
    if (enabled) {
        if (mpNew && SaveEquipment()->getNew(decoration.getID())) {
            mpNew->setVisible(true);
            mpNew->setScale(kBadgeRest);
            // One cycle lasts 0.8 seconds: a rest of 0.4, then 0.2 to swell and 0.2 to shrink
            // back.
            mpNew->runAction(repeatForever(
                sequence(delay(kPulseWait), scaleTo(kPulseSwell, kBadgePeak), scaleTo(kPulseSwell, kBadgeRest))));
        }
        return;
    }
    auto* label = mpDisabledNode ? mpDisabledNode->childByTag<Label>(kDisabledLabelTag) : nullptr;
    // The missing partner takes precedence over the fan rate as the reason shown. The percentage
    // is cut to a whole number: 0.25 reads 25% and 0.125 reads 12%.
    setText(label, decoration.isSpecial() && mPartnerMissing
                       ? "入荷準備中"
                       : fmt::format("ファン率{}%で入荷", unsigned(decoration.getUnlockFanRate() * kPercent)));
}

// ---- tab

std::vector<CEquipmentData> CStoreEquipmentLayer::listedEquipments() {
    std::vector<CEquipmentData> listed;
    for (const auto& decoration : DatabaseEquipment()->getAllData()) {
        if (!SaveEquipment()->getEnabled(decoration.getID())) listed.push_back(decoration);
    }
    // Read once, so every comparison in the sort uses the same rate.
    const float fanRate = Savedata()->getTotalFanRate();
    // Unlocked ones come first, then by ID. At a fan rate of 0.3, IDs 1, 2 and 3 needing 0.5, 0.1
    // and 0.3 are listed as 2, 3, 1. Partners are not considered, so a special decoration waiting
    // for them can stand among the unlocked ones.
    std::stable_sort(listed.begin(), listed.end(), [fanRate](const CEquipmentData& a, const CEquipmentData& b) {
        const bool openA = a.getUnlockFanRate() <= fanRate, openB = b.getUnlockFanRate() <= fanRate;
        if (openA != openB) return openA;
        return a.getID() < b.getID();
    });
    return listed;
}

void CStoreEquipmentLayer::setup() {
    setupData();
    mInformation = engine::create<CStoreEquipmentInformation>();
    if (mInformation) mInformation->setup();
    // Shrinks the table's view to make room and reloads it, so the list has to be ready by now.
    placeHeader(mInformation, kHeaderTop, kHeaderHeight);
}

void CStoreEquipmentLayer::setupData() {
    mEquipments = listedEquipments();
    if (auto* table = getTableView()) table->reloadData();
}

void CStoreEquipmentLayer::fill(CStoreEquipmentNode& row, std::size_t index) {
    if (index < mEquipments.size()) row.setup(mEquipments[index]);
}

void CStoreEquipmentLayer::onRowTouched(CStoreEquipmentNode&, std::size_t index) {
    if (index < mEquipments.size()) onEquipmentSelected(mEquipments[index]);
}

void CStoreEquipmentLayer::onEquipmentSelected(const CEquipmentData& decoration) {
    PlaySe(CVendraSound::SeClick);
    auto* window = CEquipmentBuyingWindow::create();
    if (!window) return;
    window->setup(decoration.getID());
    auto* scene = CBaseScene::getCurrentScene();
    // The window goes into the cockpit's window node when there is one, otherwise directly onto
    // the scene.
    auto* node = scene && scene->getCockpit() ? scene->getCockpit()->getWindowNode() : nullptr;
    if (!node) node = scene;
    if (!node) return;
    node->addChild(window);
    // The window can outlive the tab, so the closing callback must not rely on `this`.
    WeakRef<CStoreEquipmentLayer> tab(this);
    window->show([tab] {
        if (auto* open = tab.get()) open->refresh();
    });
}

void CStoreEquipmentLayer::refresh() {
    if (mInformation) mInformation->setup();
    // Rebuilt before the table reloads: a bought decoration drops out, which shifts the indexes of
    // the rows after it.
    mEquipments = listedEquipments();
    reloadKeepingOffset();
}

void CStoreEquipmentLayer::onDismiss() {
    for (const auto& decoration : mEquipments) {
        // Decorations not opened yet keep their mark, so the badge can still appear once they are
        // unlocked.
        if (Savedata()->isEquipmentOpened(decoration.getID())) SaveEquipment()->setNew(decoration.getID(), false);
    }
}
