/*
 * Runs the mission window: its two tabs, the list of long-term goals, and the claims. Every tab
 * change goes through the layer's setup(), which stops what the previous tab left running, fills
 * the chosen tab from the save, refreshes the badges and remembers the tab for the next window.
 * The one-second tick exists only while a time-limited set is under way. Claims come up from the
 * rows to the window, which writes the save first and then updates the badges and the status bar.
 */
#include "Classes/scenes/mission/CPrinceMissionWindow.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "Classes/cockpit/CCockpit.h"
#include "Classes/common/CColorLabel.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/mission/CPrinceMissionRewardWindow.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {
constexpr unsigned kWindowTutorial = 30;
constexpr unsigned kTimeTabTutorial = 34;
constexpr float kBadgeRest = 1.5f, kBadgePulse = 1.75f, kBadgeWait = 0.4f, kBadgeStep = 0.2f;
constexpr Color3B kDimTab{180, 180, 180};
constexpr Color3B kBrightTab{255, 255, 255};
constexpr float kMessageSeconds = 2.0f;
// The types looked through for the list, as the table numbers them; it has none of the last.
constexpr unsigned kFirstMissionType = 1, kLastMissionType = 6;

// Null when the node found is not a cockpit, so callers test the result before using it.
CCockpit* statusBar() { return dynamic_cast<CCockpit*>(StatusBarOrRunningScene()); }
}  // namespace

// Static, so it outlasts each window but not the program: the first window of a run opens on the
// normal tab.
int CPrinceMissionWindowLayer::mKind = CPrinceMissionWindowLayer::Normal;

// ---- layer

CPrinceMissionWindowLayer::CPrinceMissionWindowLayer()
    : mList("CNormalMissionCell", [this](CNormalMissionCellNode& row, const CMissionData& mission, std::size_t) {
          // The row needs the window before it can be tapped, as its claim is paid there.
          row.setWindow(window());
          row.setup(mission);
      }) {}

void CPrinceMissionWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpNormalNew", mpNormalNew);
    layout.member("mpTimeNew", mpTimeNew);
    layout.member("mpMissionCompleteNode", mpMissionCompleteNode);
    layout.member("mpTimeTextLabel", mpTimeTextLabel);
    layout.member("mpTimeLabel", mpTimeLabel);
    layout.member("mpRewardLabel", mpRewardLabel);
    layout.member("mpTimeMissionNode", mpTimeMissionNode);
    layout.member("mpTimeMissionListNode", mpTimeMissionListNode);
    layout.member("mpNormalMissionNode", mpNormalMissionNode);
    layout.member("mpTimeLockNode", mpTimeLockNode);
    layout.member("mpTimeButton", mpTimeButton);
    layout.member("mpNormalButton", mpNormalButton);
    layout.member("mpTimeActionButton", mpTimeActionButton);
    layout.member("mpGiveUpButton", mpGiveUpButton);
    layout.member("mpTableView", mpTableView);
    // The tabs switch without a sound; the two actions choose their own.
    layout.quietButtonWhileActive("onNormalButtonPushed", [this](Node&) { setup(Normal); });
    layout.quietButtonWhileActive("onTimeButtonPushed", [this](Node&) {
        setup(TimeLimited);
        Savedata()->showTutorialIfNeeded(kTimeTabTutorial);
    });
    layout.quietButtonWhileActive("onTimeActionButtonPushed", [this](Node&) { onTimeActionButtonPushed(); });
    layout.quietButtonWhileActive("onGiveUpButtonPushed", [this](Node&) { onGiveUpButtonPushed(); });
}

void CPrinceMissionWindowLayer::loaded() {
    // Attached here and not in the constructor, because mpTableView is null until the layout has
    // been bound.
    mList.attach(mpTableView, activeGate());
    for (Node* badge : {mpNormalNew, mpTimeNew})
        if (badge) setupNewAnimation(*badge);
    // The tab shown is disabled, so it stands bright and the other one grey.
    for (ControlButton* tab : {mpTimeButton, mpNormalButton}) {
        if (!tab) continue;
        if (auto* sprite = tab->backgroundSprite(ControlState::Normal)) sprite->setColor(kDimTab);
        for (auto state : {ControlState::Highlighted, ControlState::Disabled})
            if (auto* sprite = tab->backgroundSprite(state)) sprite->setColor(kBrightTab);
    }
    for (unsigned unit = 1; unit <= CSavedataPrinceMission::kUnitCount; ++unit) {
        Node* node = unitNode(unit);
        auto* text = node ? node->childByTag<Label>(kUnitTextTag) : nullptr;
        if (!text) continue;
        // The coloured label must carry the old label's tag: setupTimeLimited() finds it by that
        // tag to write the task's text.
        if (auto* label = CColorLabel::replacing(*text, text->fontSize())) label->setTag(kUnitTextTag);
    }
}

void CPrinceMissionWindowLayer::setupNewAnimation(Node& badge) {
    badge.setScale(kBadgeRest);
    // One beat lasts 0.8 seconds: 0.4 at rest, 0.2 growing, 0.2 shrinking back.
    badge.runAction(
        repeatForever(sequence(delay(kBadgeWait), scaleTo(kBadgeStep, kBadgePulse), scaleTo(kBadgeStep, kBadgeRest))));
}

Node* CPrinceMissionWindowLayer::unitNode(unsigned unit) const {
    // Units count from 1 but their nodes are tagged from 0, so unit 3 is the child with tag 2.
    return mpTimeMissionListNode ? mpTimeMissionListNode->childByTag(int(unit) - 1) : nullptr;
}

void CPrinceMissionWindowLayer::setup(int kind) {
    // Dropped on every call and added again below only if needed, so switching tabs back and forth
    // leaves at most one tick.
    unschedule(kTimeKey);
    // The delayed clear banner runs as an action on this node; stopping it keeps a banner from an
    // earlier visit from appearing on top of a new one.
    if (mpTimeMissionNode) mpTimeMissionNode->stopAllActions();
    if (kind == TimeLimited) {
        setupTimeLimited();
        if (SavePrinceMission()->getStarted() && !SavePrinceMission()->getAllCleared())
            schedule([this](float) { refreshTimeLimited(); }, kTimeKey, 1.0f);
    } else {
        setupNormal();
    }
    updateNew();
    mKind = kind;
}

void CPrinceMissionWindowLayer::setupNormal() {
    if (mpTimeMissionNode) mpTimeMissionNode->setVisible(false);
    if (mpNormalMissionNode) mpNormalMissionNode->setVisible(true);
    // Disabling a tab's button is what marks it as the one shown, so the other tab's button has to
    // be enabled alongside.
    if (mpNormalButton) mpNormalButton->setEnabled(false);
    const bool timeEnabled = Savedata()->isTimeMissionEnabled();
    if (mpTimeButton) mpTimeButton->setEnabled(timeEnabled);
    if (mpTimeLockNode) mpTimeLockNode->setVisible(!timeEnabled);
    setupMissions();
}

void CPrinceMissionWindowLayer::setupMissions() {
    std::vector<CMissionData> shown;
    for (unsigned type = kFirstMissionType; type <= kLastMissionType; ++type) {
        // Lists one goal per chain, where a chain is the missions of one type that share value1.
        // The set is renewed for each type, because the same value1 under another type is a
        // different chain.
        std::set<unsigned> taken;
        for (const CMissionData& mission : DatabaseMission()->getDataWithType(CMissionData::Type(type))) {
            const unsigned chain = mission.getValue1();
            // A cleared mission is skipped without taking the chain, so the next one moves up. If
            // a chain holds missions 11, 12 and 13 in table order and 11 is cleared, 12 is listed
            // and 13 waits.
            if (taken.count(chain) || SaveMission()->getCleared(mission.getID())) continue;
            // Goals about a character still locked, or below a town not yet visible, stay out of
            // the list.
            if (type == CMissionData::TypePicnicCount && !Savedata()->isCharacterUnlocked(chain)) continue;
            if (type == CMissionData::TypeTownFanRank && !Savedata()->isTownVisible(chain)) continue;
            taken.insert(chain);
            shown.push_back(mission);
        }
    }
    std::vector<std::pair<bool, CMissionData>> keyed;
    keyed.reserve(shown.size());
    // The flag is worked out once per mission here, not in every comparison. The mission is moved
    // only inside emplace_back, after its ID has been read for the flag.
    for (CMissionData& mission : shown)
        keyed.emplace_back(Savedata()->isMissionAbleToClear(mission.getID()), std::move(mission));
    // Claimable goals come first, then lower IDs: a claimable 9, an unfinished 3 and a claimable 7
    // end up as 7, 9, 3.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first;
        return a.second.getID() < b.second.getID();
    });
    shown.clear();
    for (auto& [clearable, mission] : keyed) shown.push_back(std::move(mission));
    // Has to come before setItems(), which takes the vector's contents.
    if (mpMissionCompleteNode) mpMissionCompleteNode->setVisible(shown.empty());
    mList.setItems(std::move(shown));
}

void CPrinceMissionWindowLayer::updateNew() {
    if (mpTimeNew) mpTimeNew->setVisible(Savedata()->isTimeMissionEnabled() && SavePrinceMission()->isNew());
    if (mpNormalNew) mpNormalNew->setVisible(Savedata()->isClearableMissionExists());
}

// ---- window

bool CPrinceMissionWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CPrinceMissionWindowLayer>("CPrinceMissionWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CPrinceMissionWindow::setup() {
    // Comes before the tab is filled, so a set whose time ran out while the window was closed is
    // dealt with before it is drawn.
    Savedata()->checkPrinceMissionFailure();
    mLayer->setup(CPrinceMissionWindowLayer::lastKind());
}

CPrinceMissionWindow* CPrinceMissionWindow::open(Node* parent) {
    auto* window = create<CPrinceMissionWindow>();
    if (!window || !parent) return nullptr;
    // Filled before it joins the parent, so it is never on screen empty.
    window->setup();
    parent->addChild(window);
    window->show(true);
    return window;
}

void CPrinceMissionWindow::onWindowShown() { Savedata()->showTutorialIfNeeded(kWindowTutorial); }

void CPrinceMissionWindow::onBonusButtonPushed(const CMissionData& mission, glm::vec2 worldPoint) {
    // A mission pays once, however often its row is tapped.
    if (!isActive() || SaveMission()->getCleared(mission.getID())) return;
    PlaySe(CVendraSound::SePick, 1.0f);
    ShowInstantMessage("ミッション達成！", 0, kMessageSeconds);
    SaveUser()->addEgg(1);
    // Must be recorded before returning: the badge below and the row, which sets itself up again
    // afterwards, both read it. The guard at the top relies on it as well.
    SaveMission()->setCleared(mission.getID(), true);
    mLayer->updateNew();
    // The egg is already in the save; the bar only animates it, so a scene without a bar pays just
    // the same.
    if (auto* bar = statusBar()) {
        bar->popEggIcon(1, worldPoint, true);
        bar->updatePrinceNew();
    }
}

void CPrinceMissionWindow::onRewardButtonPushed() {
    auto* reward = create<CPrinceMissionRewardWindow>();
    if (!reward || !parent()) return;
    reward->setup();
    Ref<CPrinceMissionWindow> self(this);
    // The completion holds a reference, keeping this window alive for as long as the choice can
    // still be made. It runs only after a chef is chosen, so closing the reward window otherwise
    // leaves this one open.
    reward->setCompletion([self] { self->dismiss(true); });
    parent()->addChild(reward);
    reward->show(true);
}

void CPrinceMissionWindow::onEndingButtonPushed() { PlaySe(CVendraSound::SeClick); }
