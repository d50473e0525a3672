/*
 * Replays an experience gain that has already been saved. The layer's setup takes a snapshot of
 * the chef's level, experience and need, then books the gain, and everything drawn afterwards is
 * computed from that snapshot plus a growing share of the gain. Once the window is shown, the gain
 * pops up, then starts the scheduled gauge, whose last step closes the window after a short hold.
 * Dismissal checks the skill level achievement and then runs the opener's callback. The layer's
 * setup therefore has to come before the window is shown.
 */
#include "Classes/scenes/home/window/CAddExpWindow.h"

#include <fmt/format.h>

#include <cmath>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

constexpr const char* kGaugeKey = "gauge";
constexpr unsigned kSeLevelUp = 12;
constexpr unsigned kSeGauge = 25;
constexpr float kGaugeVolume = 0.6f;
constexpr float kGainRise = 48;
constexpr float kGainScale = 3;
constexpr float kBounceScale = 1.2f;
constexpr float kBounceSeconds = 0.15f;
constexpr float kJumpSeconds = 0.2f;
constexpr float kLetterJump = 12;
constexpr float kLetterStep = 0.05f;
constexpr float kLevelUpStay = 1.2f;
constexpr float kLevelUpFade = 0.1f;

// Experience needed to go from this level to the next. The code below reads 0 as having no further
// level.
unsigned needFor(unsigned level) { return DatabaseGameParameter()->getNeedExpForSkillLevelUp(level); }

// A label of the text in the square pixel font, centred; the font has only ASCII letters.
Label* centredZunoLabel(const std::string& text) {
    auto* label = createZunoLabel(text);
    // The pop-ups are scaled, and a centred anchor makes them grow about their middle instead of a
    // corner.
    if (label) label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

}  // namespace

// ---- layer

void CAddExpWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpLevelUpLabel", mpLevelUpLabel);
    layout.member("mpSkillEffectLabel", mpSkillEffectLabel);
    layout.member("mpGaugeNode", mpGaugeNode);
    layout.member("mpCharacterNode", mpCharacterNode);
    bindCloseButton(layout);
}

// The layout's level-up label is just a template: popLevelUp copies its text, scale and position,
// so it stays hidden itself.
void CAddExpWindowLayer::loaded() {
    if (mpLevelUpLabel) mpLevelUpLabel->setVisible(false);
}

void CAddExpWindowLayer::setup(unsigned characterID, unsigned exp) {
    mChef = DatabaseCharacter()->getDataWithID(characterID);
    mGain = exp;
    if (auto* icon = mpGaugeNode ? mpGaugeNode->childByTag<Sprite>(kIconTag) : nullptr)
        icon->setSpriteFrame(mChef.getIconImageName());
    // The layout node marks where the chef stands. The figure takes its position under the same
    // parent, and the marker is then hidden.
    if (mpCharacterNode && mpCharacterNode->parent()) {
        mFigure = CCharacter::createWithID(mChef.getNo(), false);
        if (mFigure) {
            mFigure->setPosition(mpCharacterNode->position());
            mpCharacterNode->parent()->addChild(mFigure);
        }
        mpCharacterNode->setVisible(false);
    }
    if (mpLevelUpLabel) mpLevelUpLabel->setVisible(false);
    const unsigned category = mChef.getShopID();
    // These three values must be read before onGetExp books the gain. Read afterwards, they would
    // already contain it, and the gauge would count it twice.
    mStartLevel = SaveChef()->getLevel(category);
    mStartNeed = needFor(mStartLevel);
    mStartExp = SaveChef()->getExp(category);
    Savedata()->onGetExp(category, exp);
    // Set before the first updateGauge, so that drawing the starting state doesn't count as a
    // level-up.
    mShownLevel = mStartLevel;
    updateGauge(calcAddedExpData(0));
    updateSkillEffectLabel(mStartLevel);
}

// Gives level, experience and need after part of the gain, without touching the save. With level
// 3, 80 experience, a need of 100 and 150 added, the total is 230. Level 4 leaves 130, and if its
// need is 120, level 5 leaves 10.
CAddExpWindowLayer::ExpData CAddExpWindowLayer::calcAddedExpData(unsigned added) const {
    // A chef already at the cap gets a need of 0, which updateGauge shows as MAX with a full bar.
    if (mStartLevel >= kLevelCap) return {0, 0, mStartLevel};
    ExpData data{mStartExp + added, mStartNeed, mStartLevel};
    // One large gain may pass several levels. A need of 0 ends the loop, which would otherwise
    // never finish, since subtracting 0 leaves the experience unchanged.
    while (data.need != 0 && data.exp >= data.need) {
        data.exp -= data.need;
        ++data.level;
        data.need = needFor(data.level);
    }
    return data;
}

void CAddExpWindowLayer::updateGauge(const ExpData& data) {
    if (mpGaugeNode) {
        if (auto* level = mpGaugeNode->childByTag<Label>(kLevelTag))
            level->setString(fmt::format("{} Lv.{}", mChef.getSkillName(), data.level));
        // Stays at 1 when there is no need to divide by, so the bar is full at the cap.
        float ratio = 1;
        if (auto* numbers = mpGaugeNode->childByTag<Label>(kExpTag)) {
            if (data.need != 0) {
                numbers->setString(fmt::format("{}/{}", data.exp, data.need));
                ratio = float(data.exp) / float(data.need);
            } else {
                numbers->setString("MAX");
            }
        }
        if (auto* bar = mpGaugeNode->childByTag(kBarTag)) bar->setScaleX(ratio);
    }
    // Runs once per rise seen between two calls. If a single step passes two levels, there is one
    // cheer and the labels go straight to the higher level.
    if (mShownLevel < data.level) {
        popLevelUp();
        updateSkillEffectLabel(data.level);
        if (mpSkillEffectLabel)
            mpSkillEffectLabel->runAction(
                sequence(sineOut(scaleTo(kBounceSeconds, kBounceScale)), sineIn(scaleTo(kBounceSeconds, 1))));
        mShownLevel = data.level;
        if (mFigure) mFigure->action(0, 1, 1.0f, nullptr);
    }
}

void CAddExpWindowLayer::updateSkillEffectLabel(unsigned level) {
    if (!mpSkillEffectLabel) return;
    auto* parameters = DatabaseGameParameter();
    const unsigned before = parameters->getSkillEffectCountMax(mStartLevel);
    // After a level-up the text keeps the starting value on the left, so it shows the whole
    // improvement since the window opened and not just the last level.
    if (level > mStartLevel)
        mpSkillEffectLabel->setString(fmt::format("{} → {}", before, parameters->getSkillEffectCountMax(level)));
    else
        mpSkillEffectLabel->setString(std::to_string(before));
}

void CAddExpWindowLayer::popLevelUp() {
    ++mLevelUps;
    PlaySe(kSeLevelUp, 1.0f);
    if (!mpLevelUpLabel || !mpWindowLayer) return;
    auto* label = centredZunoLabel(mpLevelUpLabel->string());
    if (!label) return;
    label->setScale(mpLevelUpLabel->scale());
    label->setPosition(mpLevelUpLabel->position());
    // The closing fade runs on the label, and cascading is what carries it to the letters, which
    // are separate sprites.
    label->setCascadeOpacityEnabled(true);
    mpWindowLayer->addChild(label);
    // The letters jump one after another.
    for (std::size_t index = 0; index < label->characterCount(); ++index) {
        Sprite* letter = label->letter(index);
        if (!letter) continue;
        letter->setOpacity(0);
        // Letter 0 starts at once and letter 4 after 0.2 s. The fade of zero length makes a letter
        // appear at the instant its jump begins.
        letter->runAction(
            sequence(delay(float(index) * kLetterStep), fadeTo(0, 255), jumpBy(kJumpSeconds, {0, 0}, kLetterJump, 1)));
    }
    label->runAction(sequence(delay(kLevelUpStay), fadeOut(kLevelUpFade), removeSelf()));
}

void CAddExpWindowLayer::showExpValue() {
    if (!mpWindowLayer) return;
    auto* label = centredZunoLabel(fmt::format("EXP +{}", mGain));
    // The gauge is normally started from this label's action, so without a label it has to be
    // started here, or the window would never close by itself.
    if (!label) {
        startGaugeAnimation();
        return;
    }
    const glm::vec2 at = mFigure ? mFigure->position() : (mpCharacterNode ? mpCharacterNode->position() : glm::vec2{});
    label->setPosition(at + glm::vec2{0, kGainRise});
    label->setScale(0);
    label->setOpacity(0);
    label->setVisible(false);
    mpWindowLayer->addChild(label);
    // The growth takes 0.6 s and the pause 0.5 s, so the gauge starts about 1.1 s in, while the
    // label is still shrinking away.
    label->runAction(sequence(show(), spawn(backOut(scaleTo(0.6f, kGainScale)), fadeIn(0.1f)), delay(0.5f),
                              call([this] { startGaugeAnimation(); }), sineOut(scaleTo(0.2f, 0)), removeSelf()));
}

void CAddExpWindowLayer::startGaugeAnimation() {
    PlaySe(kSeGauge, kGaugeVolume);
    mGaugeTimer.interval = CAddExpWindow::kGaugeSeconds;
    mGaugeTimer.elapsed = 0;
    schedule([this](float dt) { updateAnimation(dt); }, kGaugeKey);
}

void CAddExpWindowLayer::updateAnimation(float dt) {
    mGaugeTimer.update(dt);
    const float t = mGaugeTimer.interval > 0 ? mGaugeTimer.elapsed / mGaugeTimer.interval : 0;
    // Half a cosine wave: slow at both ends, fastest in the middle. A quarter of the way through,
    // it gives about 0.146, so a gain of 100 shows 14 added. At the end it gives 1, the full gain.
    const float eased = (1 - std::cos(float(M_PI) * t)) / 2;
    updateGauge(calcAddedExpData(unsigned(float(mGain) * eased)));
    if (t < 1) return;
    // Without this, the next tick would come here again and queue another close.
    unschedule(kGaugeKey);
    runAction(sequence(delay(CAddExpWindow::kHoldSeconds), call([this] {
                           if (auto* owner = window()) owner->close();
                       })));
}

// ---- window

bool CAddExpWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CAddExpWindowLayer>("CAddExpWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CAddExpWindow::setup(unsigned characterID, unsigned exp) {
    if (mLayer) mLayer->setup(characterID, exp);
}

void CAddExpWindow::show(std::function<void()> callback) {
    CWindowBase::show(true);
    mCloseCallback = std::move(callback);
}

void CAddExpWindow::onWindowShown() {
    if (mLayer) mLayer->showExpValue();
}

void CAddExpWindow::onWindowDismissed() {
    // The gain is in the save by now, so the check sees the new level, and it runs before the
    // opener's callback.
    CAchievementManager::checkAchievementClearWithType(CAchievementData::Type(kAchievementSkillLevel));
    if (mCloseCallback) {
        // Moved to a local first, so that the running function stays alive even if it calls show
        // and replaces the member.
        auto callback = std::move(mCloseCallback);
        callback();
    }
    CWindowBase::onWindowDismissed();
}
