/*
 * Builds Unit snapshots, totals and lists from the per-dish values on each call, storing nothing
 * itself. A dish is visible once its state is Developed, and the lists keep the order of
 * getUnitIDs().
 */
#include "Classes/savedata/CSavedataFood.h"

CSavedataFood::Unit CSavedataFood::getUnitWithID(unsigned id) const {
    Unit unit;
    unit.id = id;
    unit.developFailureCount = getDevelopFailureCount(id);
    unit.totalSellCount = getTotalSellCount(id);
    unit.exp = getExp(id);
    unit.level = getLevel(id);
    unit.answerOpened = isAnswerOpened(id);
    unit.isNew = isNew(id);
    unit.state = getState(id);
    return unit;
}

unsigned CSavedataFood::getTotalSellCount() const {
    unsigned total = 0;
    // Each dish can hold 99999999, so 43 dishes at that cap would pass a 32-bit unsigned.
    for (unsigned id : getUnitIDs()) total = saturatingAdd(total, getTotalSellCount(id));
    return total;
}

std::vector<unsigned> CSavedataFood::getVisibleIDs() const {
    std::vector<unsigned> ids;
    for (unsigned id : getUnitIDs()) {
        if (isVisible(id)) ids.push_back(id);
    }
    return ids;
}

std::vector<CSavedataFood::Unit> CSavedataFood::getVisibleUnits() const {
    std::vector<Unit> units;
    for (unsigned id : getVisibleIDs()) units.push_back(getUnitWithID(id));
    return units;
}
