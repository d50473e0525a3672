/*
 * Answers questions about whole progress sections by scanning their unit ids and reading the
 * per-unit values. The job and equipment badge checks and the job sale check keep their answer in
 * a valid/value flag pair, so a scan runs only after the pair has been dropped. The time-limited
 * missions derive success and failure from stored flags and time, and the dish sets treat a set
 * without dishes as a free slot.
 */
#include "Classes/savedata/CSavedataProgress.h"

#include <array>

namespace {

// A negative `wanted` keeps every unit; otherwise 1 keeps the cleared units and 0 the uncleared
// ones.
template <class Section>
std::vector<CSavedataClearUnit> clearUnits(const Section& section, int wanted) {
    std::vector<CSavedataClearUnit> units;
    for (unsigned id : section.getUnitIDs()) {
        bool cleared = section.getCleared(id);
        if (wanted < 0 || cleared == (wanted == 1)) units.push_back({id, cleared});
    }
    return units;
}

constexpr int kAll = -1;
constexpr int kUncleared = 0;
constexpr int kCleared = 1;

}  // namespace

bool CSavedataTalk::hasPlayable() const {
    return std::any_of(getUnitIDs().begin(), getUnitIDs().end(),
                       [this](unsigned id) { return getEnabled(id) && !getPlayed(id); });
}

std::vector<CSavedataClearUnit> CSavedataMission::getUnClearedUnits() const { return clearUnits(*this, kUncleared); }

std::vector<CSavedataClearUnit> CSavedataAchievement::getAllUnits() const { return clearUnits(*this, kAll); }

std::vector<CSavedataClearUnit> CSavedataAchievement::getClearedUnits() const { return clearUnits(*this, kCleared); }

std::vector<CSavedataClearUnit> CSavedataAchievement::getUnClearedUnits() const {
    return clearUnits(*this, kUncleared);
}

void CSavedataJob::setSaleTime(unsigned id, unsigned seconds) {
    // Compared before the store, while the old time is still readable. Going from 50 to 40 leaves
    // the sale answer standing; 40 to 0 drops it.
    if ((getSaleTime(id) == 0) != (seconds == 0)) mHasSaleValid = false;
    mSaleTime.set(id, seconds);
}

unsigned CSavedataJob::getAverageMastery() const {
    // Without units the division below would be by zero.
    if (getUnitIDs().empty()) return 0;
    unsigned sum = 0;
    for (unsigned id : getUnitIDs()) sum += getMastery(id);
    return sum / static_cast<unsigned>(getUnitIDs().size());
}

// `openedInStore` is consulted only on a rescan. Until setNew() or resetNewCache() drops the
// cache, the earlier answer is returned, even for a different predicate.
bool CSavedataJob::hasNew(const std::function<bool(unsigned)>& openedInStore) {
    if (mHasNewValid) return mHasNew;
    mHasNewValid = true;
    mHasNew = std::any_of(getUnitIDs().begin(), getUnitIDs().end(),
                          [&](unsigned id) { return isNew(id) && !isEnabled(id) && openedInStore(id); });
    return mHasNew;
}

bool CSavedataJob::hasSale() {
    if (mHasSaleValid) return mHasSale;
    mHasSaleValid = true;
    mHasSale = std::any_of(getUnitIDs().begin(), getUnitIDs().end(),
                           [this](unsigned id) { return !isEnabled(id) && getSaleTime(id) != 0; });
    return mHasSale;
}

unsigned CSavedataJob::getNormalEnableCount(const std::function<bool(unsigned)>& special) const {
    return static_cast<unsigned>(std::count_if(getUnitIDs().begin(), getUnitIDs().end(),
                                               [&](unsigned id) { return isEnabled(id) && !special(id); }));
}

unsigned CSavedataJob::getSpecialEnableCount(const std::function<bool(unsigned)>& special) const {
    return static_cast<unsigned>(std::count_if(getUnitIDs().begin(), getUnitIDs().end(),
                                               [&](unsigned id) { return isEnabled(id) && special(id); }));
}

bool CSavedataEquipment::hasNew(const std::function<bool(unsigned)>& counts) {
    if (mHasNewValid) return mHasNew;
    mHasNewValid = true;
    mHasNew =
        std::any_of(getUnitIDs().begin(), getUnitIDs().end(), [&](unsigned id) { return getNew(id) && counts(id); });
    return mHasNew;
}

std::vector<CSavedataEquipment::Unit> CSavedataEquipment::getAllUnits() const {
    std::vector<Unit> units;
    for (unsigned id : getUnitIDs()) units.push_back({id, getEnabled(id), getNew(id)});
    return units;
}

CSavedataPrinceMission::Unit CSavedataPrinceMission::unitWithID(unsigned id) const {
    // An unknown id yields a default Unit, recognisable by id 0 and type None.
    if (!hasUnit(id)) return {};
    return {id, getType(id), getValue1(id), getValue2(id), getProgress(id), getCleared(id), getClearSeen(id)};
}

void CSavedataPrinceMission::resetUnits() {
    for (unsigned id : getUnitIDs()) {
        setType(id, None);
        setValue1(id, 0);
        setValue2(id, 0);
        setProgress(id, 0);
        setCleared(id, false);
        setClearSeen(id, false);
    }
    markChanged();
}

bool CSavedataPrinceMission::getAllCleared() const {
    return getStarted() &&
           std::all_of(getUnitIDs().begin(), getUnitIDs().end(), [this](unsigned id) { return getCleared(id); });
}

// Time 0 alone is no failure: the set must have started and still have an uncleared mission.
bool CSavedataPrinceMission::getFailed() const { return getStarted() && !getAllCleared() && getTime() == 0; }

unsigned CSavedataPrinceMission::visitorCategoryForDraw(int k) {
    static constexpr std::array<unsigned, 6> kCategories = {3, 4, 1, 2, 5, 6};
    // Clamping keeps the index inside the table: -1 gives 3 and 9 gives 6.
    return kCategories[std::clamp(k, 0, static_cast<int>(kCategories.size()) - 1)];
}

bool CSavedataMySet::Unit::isValid() const {
    return std::any_of(foods.begin(), foods.end(), [](unsigned food) { return food != 0; });
}

// mFoodIDs must stay declared before mFoods, whose initializer passes it to KnownIDOnLoad; members
// are built in declaration order.
CSavedataMySet::CSavedataMySet(const CSavedataCatalog& catalog)
    : CSavedataBase({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), mFoodIDs(catalog.foods) {}

// Writes all six positions so no old dish survives: {5, 7} stores 5, 7, 0, 0, 0, 0. Entries past
// the sixth are ignored.
void CSavedataMySet::setFoods(unsigned id, const std::vector<unsigned>& foods) {
    for (unsigned position = 0; position < kDishCount; ++position) {
        mFoods.set(id, position, position < foods.size() ? foods[position] : 0);
    }
}

void CSavedataMySet::resetFoods(unsigned id) {
    setName(id, "");
    setFoods(id, {});
}

CSavedataMySet::Unit CSavedataMySet::getUnit(unsigned id) const {
    if (!hasUnit(id)) return {};
    return {id, getName(id), getFoods(id)};
}

std::vector<CSavedataMySet::Unit> CSavedataMySet::getValidUnits() const {
    std::vector<Unit> units;
    for (unsigned id : getUnitIDs()) {
        Unit unit = getUnit(id);
        if (unit.isValid()) units.push_back(unit);
    }
    return units;
}

// Returns the lowest free set, or a Unit with id 0 when all ten are registered, so check the id
// before using it.
CSavedataMySet::Unit CSavedataMySet::getFreeUnit() const {
    for (unsigned id : getUnitIDs()) {
        Unit unit = getUnit(id);
        if (!unit.isValid()) return unit;
    }
    return {};
}

// Repeats passes that shift a set into an empty slot just before it, until one pass moves nothing.
// With A in 3 and B in 4, the first pass puts them in 2 and 3, the second in 1 and 2, and the
// third ends the loop.
void CSavedataMySet::reorderUnits() {
    for (bool moved = true; moved;) {
        moved = false;
        for (unsigned id = 1; id < kSetCount; ++id) {
            if (getUnit(id).isValid() || !getUnit(id + 1).isValid()) continue;
            setFoods(id, getFoods(id + 1));
            setName(id, getName(id + 1));
            // Emptied only after both copies, which still read from this set.
            resetFoods(id + 1);
            moved = true;
        }
    }
}
