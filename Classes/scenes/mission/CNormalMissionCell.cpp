/*
 * Turns one long-term goal into a list row and passes a tap on its claim button to the mission
 * window. The row decides nothing about payment: the window pays and records the claim, and the
 * row then reads its state back from the save. This is why the tap handler ends by running the
 * same setup that first filled the row.
 */
#include "Classes/scenes/mission/CNormalMissionCell.h"

#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/mission/CPrinceMissionWindow.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

void CNormalMissionCellNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpBonusNode", mpBonusNode);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpProgressLabel", mpProgressLabel);
    // The window plays the claim's own sound.
    layout.quietButtonWhileActive("onBonusButtonPushed", [this](Node&) { onBonusButtonPushed(); });
}

std::string CNormalMissionCellNode::iconName(const CMissionData& mission) {
    // For picnic goals value1 is a character's ID, so the icon number has to be looked up in the
    // character table; the default case puts value1 into the name as it is.
    switch (mission.getType()) {
        case CMissionData::TypePicnicCount:
            return fmt::format("icon_category_{}_2.png",
                               DatabaseCharacter()->getDataWithID(mission.getValue1()).getNo());
        case CMissionData::TypeTownFanRank:
            return "icon_category_0.png";
        default:
            return fmt::format("icon_category_{}_2.png", mission.getValue1());
    }
}

void CNormalMissionCellNode::setup(const CMissionData& mission) {
    mMission = mission;
    if (mpTextLabel) mpTextLabel->setString(mission.getDescription());
    if (mpIcon) mpIcon->setSpriteFrame(iconName(mission));
    std::string progress;
    bool claimable = false;
    // Claimed is asked before claimable, so a paid goal cannot show its button again.
    if (SaveMission()->getCleared(mission.getID())) {
        progress = "達成！";
    } else if (Savedata()->isMissionAbleToClear(mission.getID())) {
        // The progress text stays empty here, which blanks the label while the claim button shows.
        claimable = true;
    } else {
        progress = fmt::format("{}/{}", Savedata()->getMissionValue(mission), mission.getValue2());
    }
    if (mpBonusNode) mpBonusNode->setVisible(claimable);
    if (mpProgressLabel) mpProgressLabel->setString(progress);
}

void CNormalMissionCellNode::onBonusButtonPushed() {
    // World coordinates, because the egg that starts at this point is drawn by the status bar, not
    // by this row.
    const glm::vec2 point = mpBonusNode ? mpBonusNode->convertToWorldSpace(mpBonusNode->anchorPointInPoints())
                                        : convertToWorldSpace({0, 0});
    if (mWindow) mWindow->onBonusButtonPushed(mMission, point);
    // The window has recorded the claim by now, so this swaps the button for the finished text
    // without rebuilding the list.
    setup(mMission);
}
