/*
 * Shows one decoration in a list: thumbnail, name, a pulsing badge for new ones and a cover. The
 * cell keeps the record and passes the drawing to a node loaded from the layout. Selection and
 * disabling share that one cover, so the last call decides what is seen.
 */
#include "Classes/scenes/home/window/CEquipmentCell.h"

#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr float kBadgeRest = 1.5f;
constexpr float kBadgePeak = 1.75f;
}  // namespace

void CEquipmentNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpCover", mpCover);
    layout.member("mpNew", mpNew);
}

void CEquipmentNode::onNodeLoaded() {
    if (mpCover) mpCover->setVisible(false);
    if (mpNew) mpNew->setVisible(false);
}

void CEquipmentNode::setup(const CEquipmentData& decoration) {
    if (mpIcon) mpIcon->setSpriteFrame(decoration.getThumbnailImageName());
    if (mpNameLabel) mpNameLabel->setString(decoration.getName());
    if (mpCover) mpCover->setVisible(false);
    if (!mpNew) return;
    // A cell may be set up again. Without stopping the old pulse, two endless scalings would fight
    // over the badge.
    mpNew->stopAllActions();
    mpNew->setVisible(SaveEquipment()->getNew(decoration.getID()));
    mpNew->setScale(kBadgeRest);
    mpNew->runAction(repeatForever(sequence(delay(0.4f), scaleTo(0.2f, kBadgePeak), scaleTo(0.2f, kBadgeRest))));
}

bool CEquipmentCell::init() {
    mNode = CEquipmentNode::createFromCCB("CEquipmentCell");
    if (!mNode) return false;
    addChild(mNode);
    return true;
}

void CEquipmentCell::setup(const CEquipmentData& decoration) {
    mEquipment = decoration;
    mNode->setup(decoration);
}

void CEquipmentCell::setSelected(bool selected) {
    if (mNode->mpCover) mNode->mpCover->setVisible(selected);
}

void CEquipmentCell::setEnabled(bool enabled) {
    // Enabling doesn't lift the cover; setup or setSelected(false) does. To keep a cell covered,
    // disable it after those calls.
    if (!enabled && mNode->mpCover) mNode->mpCover->setVisible(true);
}
