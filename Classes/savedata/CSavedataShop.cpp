/*
 * Keeps the dish slots and daily missions in two fixed arrays and answers the market's questions
 * by scanning them. Most slot queries stop at openSlots(), while saving, loading and the random
 * pick go through all kSlotCount slots. A food ID of 0 marks an empty slot or mission throughout,
 * which is why loading turns an ID missing from the catalogue into 0. The setters replace a whole
 * entry and then call markChanged(); an index out of range leaves both the entry and that mark
 * alone.
 */
#include "Classes/savedata/CSavedataShop.h"

CSavedataShop::CSavedataShop(const CSavedataCatalog& catalog) : mChefIDs(catalog.chefs), mFoodIDs(catalog.foods) {}

void CSavedataShop::setFoodSet(unsigned slot, const FoodSet& set) {
    if (slot >= kSlotCount) return;
    mFoodSets[slot] = set;
    markChanged();
}

void CSavedataShop::setMissionSet(unsigned index, const MissionSet& set) {
    if (index >= kMissionCount) return;
    mMissionSets[index] = set;
    markChanged();
}

// Empty slots have no stock left, so a market with no dish set out counts as sold out too.
bool CSavedataShop::isSoldOut() const {
    for (unsigned slot = 0; slot < openSlots(); ++slot) {
        if (mFoodSets[slot].getLeftStock() > 0) return false;
    }
    return true;
}

// Once the bonus has been taken the answer is false, even with both missions still set.
bool CSavedataShop::isMissionReady() const {
    if (getMissionBonusGotten()) return false;
    return std::all_of(mMissionSets.begin(), mMissionSets.end(), [](const MissionSet& m) { return m.foodID != 0; });
}

// A mission that has reached its norm no longer counts: with norm 10, a dish is a target at 9 sold
// and not at 10.
bool CSavedataShop::isMissionTargetFood(unsigned foodID) const {
    return std::any_of(mMissionSets.begin(), mMissionSets.end(),
                       [foodID](const MissionSet& m) { return m.foodID == foodID && m.sold < m.norm; });
}

// Only the ID is compared, so a dish whose pieces are all sold still counts. An ID of 0 matches an
// open empty slot.
bool CSavedataShop::isFoodAlreadySelling(unsigned foodID) const {
    for (unsigned slot = 0; slot < openSlots(); ++slot) {
        if (mFoodSets[slot].foodID == foodID) return true;
    }
    return false;
}

unsigned CSavedataShop::getFreeDishCount() const {
    unsigned free = 0;
    for (unsigned slot = 0; slot < openSlots(); ++slot) free += mFoodSets[slot].foodID == 0 ? 1 : 0;
    return free;
}

bool CSavedataShop::isDailyMissionNormCleared() const {
    return std::all_of(mMissionSets.begin(), mMissionSets.end(), [](const MissionSet& m) { return m.sold >= m.norm; });
}

int CSavedataShop::getRandomFoodSetIndexToSell(unsigned category, const std::function<bool(unsigned, unsigned)>& suits,
                                               const std::function<int(int, int)>& draw) const {
    std::vector<int> candidates;
    // Empty slots drop out because their left stock is 0, so the suits function is asked about
    // real dishes only.
    for (unsigned slot = 0; slot < kSlotCount; ++slot) {
        const FoodSet& set = mFoodSets[slot];
        if (set.getLeftStock() > 0 && (category == 0 || suits(set.foodID, category))) {
            candidates.push_back(static_cast<int>(slot));
        }
    }
    if (candidates.empty()) return -1;
    // The draw picks a place in the candidate list, not a slot: with candidates 1 and 4, a draw of
    // 1 returns slot 4. The clamp keeps a draw function that leaves its range from reading outside
    // the list.
    int k = draw(0, static_cast<int>(candidates.size()) - 1);
    return candidates[std::clamp(k, 0, static_cast<int>(candidates.size()) - 1)];
}

// Gives one entry per slot in slot order, so a dish set in two slots appears twice.
std::vector<unsigned> CSavedataShop::getSellingFoods(bool onlyLeft) const {
    std::vector<unsigned> foods;
    for (unsigned slot = 0; slot < openSlots(); ++slot) {
        const FoodSet& set = mFoodSets[slot];
        if (set.foodID != 0 && (!onlyLeft || set.getLeftStock() > 0)) foods.push_back(set.foodID);
    }
    return foods;
}

// The binary search needs mFoodIDs in ascending order; otherwise known dishes could be taken for
// unknown ones and dropped on loading.
unsigned CSavedataShop::knownFood(unsigned id) const {
    return std::binary_search(mFoodIDs.begin(), mFoodIDs.end(), id) ? id : 0;
}

void CSavedataShop::_doSave(picojson::object* object) const {
    for (unsigned i = 0; i < kSlotCount; ++i) {
        saveUintIndex(object, mFoodSets[i].foodID, "fid", i);
        saveUintIndex(object, mFoodSets[i].saleCountdown, "fct", i);
        saveUintIndex(object, mFoodSets[i].stock, "fst", i);
        saveUintIndex(object, mFoodSets[i].sold, "fas", i);
    }
    for (unsigned j = 0; j < kMissionCount; ++j) {
        saveUintIndex(object, mMissionSets[j].foodID, "mfd", j);
        saveUintIndex(object, mMissionSets[j].norm, "mnm", j);
        saveUintIndex(object, mMissionSets[j].sold, "msl", j);
    }
    CSavedataBase::_doSave(object);
}

void CSavedataShop::_doLoad(picojson::object* object) {
    // A count read back is no larger than a slot can be filled.
    const auto loadCount = [object](unsigned* count, const char* key, unsigned index) {
        if (loadUintIndex(object, count, key, index)) *count = std::min(*count, kCountMaximum);
    };
    for (unsigned i = 0; i < kSlotCount; ++i) {
        FoodSet& set = mFoodSets[i];
        // When an unknown dish becomes 0, the slot's counts are still loaded, but getLeftStock()
        // answers 0 for it.
        if (loadUintIndex(object, &set.foodID, "fid", i)) set.foodID = knownFood(set.foodID);
        loadCount(&set.saleCountdown, "fct", i);
        loadCount(&set.stock, "fst", i);
        loadCount(&set.sold, "fas", i);
    }
    for (unsigned j = 0; j < kMissionCount; ++j) {
        MissionSet& set = mMissionSets[j];
        if (loadUintIndex(object, &set.foodID, "mfd", j)) set.foodID = knownFood(set.foodID);
        loadCount(&set.norm, "mnm", j);
        loadCount(&set.sold, "msl", j);
    }
    CSavedataBase::_doLoad(object);
}
