/*
 * Answers the town calls without an ID by asking mUser for the current town each time, so they
 * follow the player's moves. Decoration lookups go to the home town instead, and the fair queries
 * walk the section's unit IDs and read the flags afresh.
 */
#include "Classes/savedata/CSavedataTown.h"

#include "Classes/savedata/CSavedataUser.h"

unsigned CSavedataTown::getFanRank() const { return getFanRank(mUser.getTown()); }

unsigned CSavedataTown::getHappyTime() const { return getHappyTime(mUser.getTown()); }

void CSavedataTown::addHappyTime(unsigned seconds) { addHappyTime(mUser.getTown(), seconds); }

bool CSavedataTown::getArrivedFlag() const { return getArrivedFlag(mUser.getTown()); }

void CSavedataTown::setArrivedFlag(bool arrived) { setArrivedFlag(mUser.getTown(), arrived); }

// Asking for decoration 0 gives the first empty slot, or 0 when all six are filled.
unsigned CSavedataTown::getEquipmentPosition(unsigned decorationID) const {
    for (unsigned slot = 1; slot <= kEquipmentSlotCount; ++slot) {
        if (getEquipment(slot) == decorationID) return slot;
    }
    return 0;
}

unsigned CSavedataFair::getVisibleCount() const {
    unsigned count = 0;
    for (unsigned id : getUnitIDs()) count += isVisible(id) ? 1 : 0;
    return count;
}

std::vector<CSavedataFair::Unit> CSavedataFair::getInvisibleUnits() const {
    std::vector<Unit> units;
    for (unsigned id : getUnitIDs()) {
        if (!isVisible(id)) units.push_back({id, false, isNew(id), isHintOpen(id)});
    }
    return units;
}
