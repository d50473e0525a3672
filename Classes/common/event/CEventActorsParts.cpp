// The calls of the event's pixel figures and crowd that reach up to the home square: the job figures that act in a
// figure's place, and the speech bubbles over figures.
#include <memory>
#include <utility>

#include "Classes/character/CCharacter.h"
#include "Classes/common/event/CEventActors.h"
#include "Classes/scenes/home/CCharacterMessagePop.h"
#include "Classes/scenes/home/CJobCharacter.h"

using namespace engine;

namespace {

constexpr int kBubbleZ = 255;

}  // namespace

// Handed out as a plain Node; the static_casts in this file rely on each unit's jobCharacter
// holding a CJobCharacter.
Ref<Node> CEventDotCharacter::makeJobCharacter() { return Ref<Node>(CJobCharacter::create()); }

CJobCharacter* CEventDotCharacter::getJobCharacterWithCharacterID(unsigned id) {
    Unit* unit = getUnitWithCharacterID(id);
    return unit ? static_cast<CJobCharacter*>(unit->jobCharacter.get()) : nullptr;
}

// Copies the position once, at the moment of the swap, and leaves one of the two figures visible;
// stopJobAction() turns the visibility back.
CJobCharacter* CEventDotCharacter::standInJob(Unit& unit, unsigned job) {
    auto* figure = static_cast<CJobCharacter*>(unit.jobCharacter.get());
    figure->setup(job, CJobCharacter::CharacterMain);
    figure->setPosition(unit.character->position());
    figure->setVisible(true);
    unit.character->setVisible(false);
    return figure;
}

void CEventDotCharacter::startJobAction(unsigned id, unsigned job, unsigned action, std::function<void()> then) {
    Unit* unit = getUnitWithCharacterID(id);
    // An id without a unit still runs the completion, so whoever waits for the act goes on.
    if (!unit) {
        if (then) then();
        return;
    }
    CJobCharacter* figure = standInJob(*unit, job);
    figure->play(action, true);
    // Without pictures the act never reaches its end: nothing may wait for it.
    if (figure->getFrameCount() == 0) {
        if (then) then();
        return;
    }
    // The callback can fire on every loop, yet the completion may run only once: the first pass
    // takes it out of the shared holder and leaves null, so later passes just replay the act.
    // play() comes before done() so that a completion which stops the figure has the last word.
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    figure->loopCallback = [figure, action, pending] {
        auto done = std::exchange(*pending, nullptr);
        figure->play(action, true);
        if (done) done();
    };
}

void CEventDotCharacter::pausedJobAction(unsigned id, unsigned job, unsigned action, unsigned frame) {
    if (Unit* unit = getUnitWithCharacterID(id)) standInJob(*unit, job)->pausedAction(action, frame);
}

void CEventDotCharacter::stopJobAction(unsigned id) {
    const Unit* unit = findUnit(id);
    if (!unit) return;
    auto* figure = static_cast<CJobCharacter*>(unit->jobCharacter.get());
    figure->stop();
    figure->setVisible(false);
    unit->character->setVisible(true);
}

void CEventDotCharacter::popMessage(unsigned id, const std::string& text, float seconds, float y,
                                    std::function<void()> then) {
    // Without a unit no bubble is created, and the completion runs at once.
    const Unit* unit = getUnitWithCharacterID(id);
    auto* bubble = unit ? CCharacterMessagePop::create() : nullptr;
    if (!bubble) {
        if (then) then();
        return;
    }
    bubble->setup(text);
    bubble->setPosition({0, y});
    // As a child of the figure, the bubble keeps its offset {0, y} from it when the figure moves.
    shownFigure(*unit)->addChild(bubble, kBubbleZ);
    bubble->show(seconds, std::move(then));
}

void CEventMob::callOut(CMovableCharacter* member, const std::string& text) {
    auto* bubble = CCharacterMessagePop::create();
    if (!bubble) return;
    bubble->setup(text);
    // The lift is added to the scaled height, so a taller member gets its bubble higher up.
    bubble->setPosition({0, member->getScaledHeight() + kBubbleLift});
    member->addChild(bubble, kBubbleZ);
    bubble->show(kCallSeconds);
}
