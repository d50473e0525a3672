/*
 * Lists achievements by joining the saved cleared states with the database records. A tab's tag
 * chooses which saved units are taken, secret ones still uncleared are dropped, and each remaining
 * record fills one row, which masks whatever the player has not earned yet. The total beside the
 * tabs is worked out once, when the layer loads, and does not change with the tab.
 */
#include "Classes/cockpit/achievement/CAchievementWindow.h"

#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {
// Values of getType() for which progressText() can show a count; a type not named here yields an
// empty text.
constexpr unsigned kDevelopedDishes = 6, kUsableStuff = 7, kFairsFound = 9, kTotalSales = 13;
constexpr unsigned kExplainTutorial = 32;
constexpr Color3B kDim{180, 180, 180};
constexpr Color3B kBright{255, 255, 255};
}  // namespace

// ---- row

void CAchievementNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
    layout.member("mpProgressLabel", mpProgressLabel);
    layout.member("mpCover", mpCover);
}

// Pairs a live count from the save with the goal in the record's first value: 4 dishes developed
// towards a goal of 10 reads "4/10". A new countable type needs both a constant above and a case
// here.
std::string CAchievementNode::progressText(const CAchievementData& achievement) {
    const std::uint64_t goal = achievement.getValue1();
    switch (unsigned(achievement.getType())) {
        case kDevelopedDishes:
            return fmt::format("{}/{}", SaveFood()->getVisibleCount(), goal);
        case kUsableStuff:
            return fmt::format("{}/{}", Savedata()->getUsableStuffCount(), goal);
        case kFairsFound:
            return fmt::format("{}/{}", SaveFair()->getVisibleCount(), goal);
        case kTotalSales:
            return commaSeparatedStringWithValue(SaveShop()->getTotalSales()) + "G/" +
                   commaSeparatedStringWithValue(goal) + "G";
        default:
            return "";
    }
}

void CAchievementNode::setup(const CAchievementData& achievement) {
    std::string progress;
    const bool cleared = SaveAchievement()->getCleared(achievement.getID());
    if (mpIcon) {
        mpIcon->setVisible(cleared);
        // The rank picks the image, so rank 2 loads icon_achievement_2.png. An uncleared row needs
        // no frame, as its icon is hidden.
        if (cleared) mpIcon->setSpriteFrame(fmt::format("icon_achievement_{}.png", achievement.getRank()));
    }
    std::string name = "???", text = "?????";
    if (cleared) {
        name = achievement.getTitle();
        text = achievement.getDescription();
    } else if (achievement.getDisplay() == CAchievementData::kLastOpenDisplay) {
        text = achievement.getDescription();
        progress = progressText(achievement);
    }
    // Each label is written even when its text is empty, so filling the same row again leaves
    // nothing of the previous achievement behind.
    if (mpNameLabel) mpNameLabel->setString(name);
    if (mpTextLabel) mpTextLabel->setString(text);
    if (mpProgressLabel) mpProgressLabel->setString(progress);
    if (mpCover) mpCover->setVisible(!cleared);
}

// ---- layer

CAchievementWindowLayer::CAchievementWindowLayer()
    : mList("CAchievementCell",
            [](CAchievementNode& row, const CAchievementData& achievement, std::size_t) { row.setup(achievement); }) {}

void CAchievementWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpTabNode", mpTabNode);
    layout.member("mpProgressLabel", mpProgressLabel);
    layout.member("mpTableView", mpTableView);
    layout.buttonWhileActive("onKindButtonPushed", [this](Node& tab) { setup(tab.tag()); });
}

void CAchievementWindowLayer::loaded() {
    mList.attach(mpTableView, activeGate());
    const CSavedataAchievement* saved = SaveAchievement();
    // Starts from every unit and takes off each secret one not yet cleared. With 50 units and 4
    // secrets, 1 of them cleared, the total is 47, and it grows by one as each further secret is
    // cleared. The check for zero keeps the unsigned count from wrapping.
    unsigned countable = saved->getAllUnitCount();
    for (const CAchievementData& secret : DatabaseAchievement()->getSecretData())
        if (!saved->getCleared(secret.getID()) && countable > 0) --countable;
    if (mpProgressLabel) mpProgressLabel->setString(fmt::format("{}/{}", saved->getClearedUnitCount(), countable));
}

// A kind other than the three tabs matches no line below, which leaves the list empty and all tabs
// enabled.
void CAchievementWindowLayer::setup(int kind) {
    const CSavedataAchievement* saved = SaveAchievement();
    std::vector<CSavedataAchievement::Unit> units;
    if (kind == All) units = saved->getAllUnits();
    if (kind == Cleared) units = saved->getClearedUnits();
    if (kind == NotCleared) units = saved->getUnClearedUnits();
    std::vector<CAchievementData> rows;
    for (const auto& unit : units) {
        CAchievementData achievement = DatabaseAchievement()->getDataWithID(unit.id);
        // A display value above kLastOpenDisplay marks an achievement that appears only when
        // cleared, so the "not cleared" tab never lists it. The limit itself is included, which
        // gives setup() its half-revealed rows.
        if (achievement.getDisplay() <= CAchievementData::kLastOpenDisplay || unit.cleared)
            rows.push_back(std::move(achievement));
    }
    mList.setItems(std::move(rows));
    setupButtons(kind);
}

void CAchievementWindowLayer::setupButtons(int kind) {
    if (!mpTabNode) return;
    // Relies on the Kind values being consecutive and equal to the tags of the tab buttons; a kind
    // added past NotCleared would need this bound moved.
    for (int tag = All; tag <= NotCleared; ++tag) {
        auto* tab = mpTabNode->childByTag<ControlButton>(tag);
        if (!tab) continue;
        // The current tab is disabled so that it can't be chosen twice. Its disabled look is the
        // bright one while the others rest dim, which is what marks it as selected.
        tab->setEnabled(tag != kind);
        if (auto* sprite = tab->backgroundSprite(ControlState::Normal)) sprite->setColor(kDim);
        for (auto state : {ControlState::Highlighted, ControlState::Disabled})
            if (auto* sprite = tab->backgroundSprite(state)) sprite->setColor(kBright);
    }
}

// ---- window

bool CAchievementWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CAchievementWindowLayer>("CAchievementWindow", Beside::Closes);
    // A missing panel fails init(), which matters because setup() in the header uses mLayer
    // without checking it.
    return mLayer != nullptr;
}

void CAchievementWindow::onWindowShown() { Savedata()->showTutorialIfNeeded(kExplainTutorial); }
