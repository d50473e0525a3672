// The time-limited tab of the mission window: three sales tasks against a clock, their stamps, and the reward.
#include <fmt/format.h>

#include "Classes/cockpit/effect/CMissionClearEffect.h"
#include "Classes/common/CColorLabel.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/mission/CPrinceMissionWindow.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr Color3B kProgressColour{0, 0, 0};
constexpr Color3B kClearedColour{64, 64, 255};
constexpr float kStampTilt = -12;
constexpr float kStampDropScale = 2;
// The stamp with order n starts after 0.5 * n + 0.3 seconds and takes 0.3 to land, so a third one
// (order 2) starts at 1.3 and lands at 1.6.
constexpr float kStampGap = 0.5f, kStampLead = 0.3f, kStampSeconds = 0.3f;
constexpr float kBannerLead = 0.5f;
constexpr float kRewardButtonSeconds = 0.4f;
constexpr float kMessageSeconds = 2.0f;
constexpr float kStartGain = 0.5f;
}  // namespace

// Redraws the whole tab from the save. It runs on opening the tab, on each tick and after giving
// up, so repeating it must not restart animations already under way.
void CPrinceMissionWindowLayer::setupTimeLimited() {
    const CSavedataPrinceMission* missions = SavePrinceMission();
    if (mpTimeMissionNode) mpTimeMissionNode->setVisible(true);
    if (mpNormalMissionNode) mpNormalMissionNode->setVisible(false);
    if (mpTimeLockNode) mpTimeLockNode->setVisible(false);
    if (mpTimeButton) mpTimeButton->setEnabled(false);
    if (mpNormalButton) mpNormalButton->setEnabled(true);
    if (mpRewardLabel) mpRewardLabel->setString(fmt::format("{}EXP", missions->getRewardExp()));

    // Counts the stamps that start landing in this call; it spaces them out and later tells
    // whether the banner is due.
    unsigned landing = 0;
    for (unsigned id = 1; id <= CSavedataPrinceMission::kUnitCount; ++id) {
        Node* node = unitNode(id);
        if (!node) continue;
        const CSavedataPrinceMission::Unit unit = missions->unitWithID(id);
        auto* progress = node->childByTag<Label>(kUnitProgressTag);
        auto* stamp = node->childByTag(kStampTag);
        if (progress) progress->setColor(kProgressColour);
        if (auto* text = node->childByTag<CColorLabel>(kUnitTextTag))
            text->setString(CSavedataPrinceMission::getText(unit));
        // Hidden first, so that stamps of an earlier set do not stay on a new one.
        if (stamp) stamp->setVisible(false);
        std::string shown;
        if (!missions->getStarted()) {
            shown = "";
        } else if (unit.cleared) {
            shown = "達成！";
            if (progress) progress->setColor(kClearedColour);
            if (stamp) {
                stamp->setVisible(true);
                // A stamp already seen is put straight into its resting pose, undoing the tilt,
                // scale and transparency that landStamp() starts from.
                if (unit.clearSeen) {
                    stamp->setRotation(0);
                    stamp->setOpacity(255);
                    stamp->setScale(1);
                } else if (!stamp->isActionTagRunning(kStampActionTag)) {
                    // A stamp still in flight is left alone: the third starts only after 1.3
                    // seconds, and a restart on each one-second tick would keep it from ever
                    // landing.
                    landStamp(id, *stamp, landing++);
                }
            }
        } else {
            shown = fmt::format("{}/{}", unit.progress, unit.value2);
        }
        if (progress) progress->setString(shown);
    }

    bool running = false;
    if (missions->getStarted() && missions->getAllCleared()) {
        if (mpTimeActionButton) mpTimeActionButton->setTitle("ご褒美を貰う");
        // With fresh stamps the reward button is shrunk to nothing until the banner has finished.
        // For three stamps the banner comes after 0.5 * 3 + 0.5 = 2.0 seconds, 0.4 after the last
        // one lands.
        if (landing > 0 && mpTimeActionButton && mpTimeMissionNode) {
            mpTimeActionButton->setScale(0);
            Ref<CPrinceMissionWindowLayer> self(this);
            mpTimeMissionNode->runAction(sequence(delay(kStampGap * float(landing) + kBannerLead), call([self] {
                                                      // The player may have changed tabs or closed the
                                                      // window during the delay; then no banner is shown.
                                                      if (!self->mpTimeMissionNode->isVisible() || !self->parent())
                                                          return;
                                                      auto* banner = engine::create<CMissionClearEffect>();
                                                      if (!banner) return;
                                                      self->parent()->addChild(banner);
                                                      banner->show([self] {
                                                          if (self->mpTimeActionButton)
                                                              self->mpTimeActionButton->runAction(
                                                                  backOut(scaleTo(kRewardButtonSeconds, 1.0f)));
                                                      });
                                                  })));
        } else if (mpTimeActionButton) {
            // Nothing is landing, so the button is usable at once, even if an interrupted banner
            // had left it at scale 0.
            mpTimeActionButton->setScale(1);
        }
    } else if (missions->getStarted()) {
        running = true;
    } else if (mpTimeActionButton) {
        mpTimeActionButton->setTitle("挑戦する！");
    }
    // While a set runs, the give-up button takes the action button's place.
    if (mpGiveUpButton) mpGiveUpButton->setVisible(running);
    if (mpTimeActionButton) mpTimeActionButton->setVisible(!running);
    updateTime();
}

void CPrinceMissionWindowLayer::landStamp(unsigned unit, Node& stamp, unsigned order) {
    // Clears whatever still moves the stamp, then sets the pose it falls from: tilted, transparent
    // and twice its size.
    stamp.stopAllActions();
    stamp.setRotation(kStampTilt);
    stamp.setOpacity(0);
    stamp.setScale(kStampDropScale);
    Ref<CPrinceMissionWindowLayer> self(this);
    auto* landing = stamp.runAction(
        sequence(delay(kStampGap * float(order) + kStampLead),
                 sineIn(spawn(fadeTo(kStampSeconds, 255), scaleTo(kStampSeconds, 1.0f), rotateTo(kStampSeconds, 0))),
                 call([self, unit] {
                     // A stamp that lands while the tab is hidden is not counted as seen: it lands again next time.
                     if (!self->mpTimeMissionNode || !self->mpTimeMissionNode->isVisible()) return;
                     PlaySe(CVendraSound::SeStamp, 1.0f);
                     // Recorded only at the moment of landing, so the next redraw takes the
                     // resting branch instead of dropping the stamp again.
                     SavePrinceMission()->setClearSeen(unit, true);
                 })));
    // setupTimeLimited() recognises a landing in progress by this tag.
    landing->setTag(kStampActionTag);
}

void CPrinceMissionWindowLayer::updateTime() {
    if (!mpTimeLabel) return;
    const CSavedataPrinceMission* missions = SavePrinceMission();
    mpTimeLabel->setString(missions->getAllCleared() ? std::string("CLEAR!")
                                                     : timeStringWithSecond(missions->getTime()));
}

void CPrinceMissionWindowLayer::refreshTimeLimited() {
    // A failed set needs the full setup(), which also decides anew whether the tick goes on and
    // refreshes the badges. Otherwise redrawing the tab is enough and the tick keeps running.
    if (Savedata()->checkPrinceMissionFailure())
        setup(TimeLimited);
    else
        setupTimeLimited();
}

void CPrinceMissionWindowLayer::onTimeActionButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    CSavedataPrinceMission* missions = SavePrinceMission();
    if (!missions->getStarted()) {
        // Set before setup(), which reads it to start the tick and to swap this button for the
        // give-up one.
        missions->setStarted(true);
        setup(TimeLimited);
        PlaySe(CVendraSound::SeGong, kStartGain);
        ShowInstantMessage("時間制限ミッション開始！", 0, kMessageSeconds);
        return;
    }
    // The reward opens only for a complete set; a set still running gets no further than the
    // click.
    if (missions->getAllCleared()) window()->onRewardButtonPushed();
}

void CPrinceMissionWindowLayer::onGiveUpButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    auto* message = MessageWindowOnRunningScene();
    if (!message) return;
    message->setup("確認", "このミッションを\nあきらめますか？", "やめとく", nullptr);
    // Keeps the layer alive while the question is open, since the answer may come after the
    // mission window has gone.
    Ref<CPrinceMissionWindowLayer> self(this);
    message->addButton("あきらめる", [self] {
        // The failure is recorded first, because the redraw that follows reads the save.
        Savedata()->onPrinceMissionFailed(true);
        self->setupTimeLimited();
    });
    message->show(true);
}
