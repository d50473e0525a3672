/*
 * Builds the catalog of ids that the save sections take at construction, from consecutive ranges
 * and a hand-picked food list.
 */
#pragma once

#include <numeric>

#include "Classes/savedata/CSavedataCatalog.h"

// A small stand-in for the master data: every table with a few rows, id 1 among them.
inline CSavedataIDs SavedataIDRange(unsigned first, unsigned last) {
    // Both ends are included: 1 to 6 gives six ids. `last` must not be below `first` - 1, as the
    // unsigned count would wrap.
    CSavedataIDs ids(last - first + 1);
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

inline CSavedataCatalog SavedataTestCatalog() {
    CSavedataCatalog catalog;
    catalog.chefs = SavedataIDRange(1, 6);
    catalog.characters = SavedataIDRange(1, 14);
    catalog.foods = {1, 101, 102, 201, 202, 301, 603};
    catalog.stuffs = SavedataIDRange(1, 5);
    catalog.towns = SavedataIDRange(1, 9);
    catalog.fairs = SavedataIDRange(1, 4);
    catalog.jobs = SavedataIDRange(1, 5);
    catalog.equipments = SavedataIDRange(1, 12);
    catalog.stories = SavedataIDRange(1, 22);
    catalog.talks = SavedataIDRange(1, 8);
    catalog.missions = SavedataIDRange(1, 6);
    catalog.achievements = SavedataIDRange(1, 10);
    // The same second as SavedataFixture::kNow.
    catalog.createdSecond = 1767000000;
    catalog.createdDay = 45680;
    return catalog;
}
