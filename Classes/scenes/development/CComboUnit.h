#pragma once

#include <array>

#include "Classes/database/CStuffData.h"

// What the workbench holds: one base dish and up to two special ingredients, in slot order. A record with id 0 is
// an empty slot.
struct CComboUnit {
    CBasicStuffData basicStuff;
    std::array<CNeoStuffData, 2> neoStuffs;

    std::array<unsigned, 2> neoStuffIDs() const { return {neoStuffs[0].getID(), neoStuffs[1].getID()}; }
    unsigned filledNeoStuffCount() const {
        return unsigned(neoStuffs[0].getID() != 0) + unsigned(neoStuffs[1].getID() != 0);
    }
};
