/*
 * Draws a chef's card from the save and turns touches on it into tap or long-press reports
 * carrying the chef's id. CJobChefButton owns the touch logic and the timer, while
 * CJobChefButtonNode holds the pictures, the labels and the pressed and enabled flags. A touch
 * runs through press and cancel before either callback is called. The texts are a snapshot taken
 * in setup, so the time left changes only when setup is called again.
 */
#include "Classes/scenes/home/window/CJobChefButton.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
// The card's picture is named after the chef's id and that id plus 10, so chef 3 uses
// "button_job_chef_3_13.png".
constexpr unsigned kPartnerFrameOffset = 10;
constexpr Color3B kWhite{255, 255, 255};

void setText(Label* label, const std::string& text) {
    if (label) label->setString(text);
}
}  // namespace

// ---- face

void CJobChefButtonNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpCover", mpCover);
    layout.member("mpTimeLabel", mpTimeLabel);
    layout.member("mpLevelLabel", mpLevelLabel);
    layout.member("mpStatusLabel", mpStatusLabel);
    layout.member("mpCharacterNode", mpCharacterNode);
}

void CJobChefButtonNode::onNodeLoaded() {
    if (mpCover) mpCover->setVisible(false);
}

bool CJobChefButtonNode::hitTest(const Touch& touch) const {
    return mpBackground && mpBackground->hitTest(touch.location);
}

void CJobChefButtonNode::placeFigures(const CMainCharacterData& chef) {
    if (!mpCharacterNode) return;
    Node* chefPlace = mpCharacterNode->childByTag(kChefPlace);
    Node* partnerPlace = mpCharacterNode->childByTag(kPartnerPlace);
    // Only the first set-up places the figures; the placeholders are hidden from then on.
    if (!chefPlace || !chefPlace->isVisible()) return;
    // The hidden placeholder doubles as the mark that the figures exist, so a repeated setup does
    // not stack a second pair on the card.
    chefPlace->setVisible(false);
    if (partnerPlace) partnerPlace->setVisible(false);
    auto* figure = CCharacter::createWithID(chef.getID(), false);
    if (!figure) return;
    mpCharacterNode->addChild(figure);
    // With the partner unlocked the two figures stand on their placeholders; a chef alone stands
    // at the node's origin instead.
    if (Savedata()->isChefPartnerEnabled(chef.getID())) {
        figure->setPosition(chefPlace->position());
        if (auto* partner = CCharacter::createWithID(chef.getPartnerNo(), false)) {
            partner->setPosition(partnerPlace ? partnerPlace->position() : glm::vec2{0, 0});
            mpCharacterNode->addChild(partner);
        }
    } else {
        figure->setPosition({0, 0});
    }
}

void CJobChefButtonNode::setup(const CMainCharacterData& chef) {
    const unsigned id = chef.getID();
    if (mpBackground)
        mpBackground->setSpriteFrame(fmt::format("button_job_chef_{}_{}.png", id, id + kPartnerFrameOffset));
    placeFigures(chef);
    // Job 0 means no job under way. A running job is tested first, so its name and time win even
    // if the save also names this chef as the shop's.
    const unsigned job = SaveChef()->getCurrentJob(id);
    if (job != 0) {
        setText(mpTimeLabel, timeStringWithSecond(SaveChef()->getJobTime(id)));
        setText(mpStatusLabel, DatabaseJob()->getDataWithID(job).getName());
    } else if (id == SaveShop()->getChef()) {
        setText(mpStatusLabel, "店番");
        setText(mpTimeLabel, "-:--:--");
    } else {
        setText(mpStatusLabel, "待機中");
        setText(mpTimeLabel, "-");
    }
    setText(mpLevelLabel, fmt::format("Lv.{}", SaveChef()->getLevel(id)));
}

// ---- button

bool CJobChefButton::init() {
    if (!Node::init()) return false;
    mpNode = CJobChefButtonNode::createFromCCB("CJobChefButton");
    if (!mpNode) return false;
    mpNode->mpButton = this;
    addChild(mpNode);
    auto* listener = engine::create<TouchListener>();
    // A touch taken by began is not passed on to listeners behind this card.
    listener->swallowTouches = true;
    listener->began = [this](const Touch& touch) {
        // An unset activeGate counts as open. The gate is asked only when a touch begins, not
        // while it lasts.
        if (!mpNode->enabled || (activeGate && !activeGate()) || !mpNode->hitTest(touch)) return false;
        press();
        return true;
    };
    listener->moved = [this](const Touch& touch) {
        if (mpNode->pressed && !mpNode->hitTest(touch)) cancel();
    };
    listener->ended = [this](const Touch& touch) {
        // Read before cancel, which clears pressed. After a long press or a slide off the card the
        // flag is already false, so lifting the finger reports nothing more.
        const bool tapped = mpNode->pressed && mpNode->hitTest(touch);
        cancel();
        if (tapped) onTouched();
    };
    listener->cancelled = [this](const Touch&) { cancel(); };
    addListener(listener);
    return true;
}

// Needs a successful init, since mpNode is used unchecked. The record is copied because the
// callbacks take the id from it.
void CJobChefButton::setup(const CMainCharacterData& record) {
    chef = record;
    mpNode->setup(record);
}

void CJobChefButton::setEnabled(bool enabled) {
    mpNode->enabled = enabled;
    // Disabling in mid-press also drops the tint and the timer, so that press ends without any
    // report.
    if (!enabled) cancel();
}

void CJobChefButton::press() {
    if (mpNode->mpBackground) mpNode->mpBackground->setColor(kPressedTint);
    scheduleOnce(
        [this](float) {
            // Clearing the press first keeps the lifted finger from reporting a tap after the long
            // one.
            cancel();
            onLongTouched();
        },
        kLongKey, kLongSeconds);
    mpNode->pressed = true;
}

// Also runs when no press is under way, for instance when the finger lifts after a long press, so
// it has to stay harmless when repeated.
void CJobChefButton::cancel() {
    if (mpNode->mpBackground) mpNode->mpBackground->setColor(kWhite);
    unschedule(kLongKey);
    mpNode->pressed = false;
}

void CJobChefButton::onTouched() {
    if (touchCallback) touchCallback(chef.getID());
}

void CJobChefButton::onLongTouched() {
    if (longTouchCallback) longTouchCallback(chef.getID());
}
