#pragma once

#include "Classes/savedata/CSavedataBase.h"

// What the sections need to know of the master data: the ids of the rows of each table that has one
// saved record per row, and the moment the sections are created (a new game's clock starts there; the
// root sets it from the clock).
struct CSavedataCatalog {
    CSavedataIDs chefs;       // main chefs
    CSavedataIDs characters;  // every character
    CSavedataIDs foods;       // dishes
    CSavedataIDs stuffs;      // ingredients
    CSavedataIDs towns;       // towns and villages
    CSavedataIDs fairs;
    CSavedataIDs jobs;
    CSavedataIDs equipments;  // decorations
    CSavedataIDs stories;     // story chapters
    CSavedataIDs talks;
    CSavedataIDs missions;  // normal missions
    CSavedataIDs achievements;

    unsigned createdSecond = 0;  // seconds since 1970
    unsigned createdDay = 0;     // local day key of that moment
};
