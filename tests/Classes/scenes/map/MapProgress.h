#pragma once

#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/render/SpriteFrameCache.h"

namespace map_testing {

constexpr unsigned kHomeTown = 1;
constexpr unsigned kVillage = 8;

// The map's pictures, and a game just after the first town's first win, both its bases announced and every
// tutorial seen, so that the map opens with nothing to announce.
inline void prepareMapAfterFirstWin() {
    for (const char* atlas : {"mapAtlas", "stuffAtlas", "foodAtlas", "cockpitAtlas", "homeAtlas"})
        engine::SpriteFrameCache::instance().addAtlas(atlas);
    Savedata()->initialize();
    SaveTown()->setFanRank(kHomeTown, 1);
    for (unsigned town : {kHomeTown, kVillage}) SaveTown()->setOpenedFlag(town, true);
    for (unsigned tutorial = 1; tutorial <= CSavedataUser::kTutorialCount; ++tutorial)
        SaveUser()->setTutorialFinished(tutorial, true);
}

}  // namespace map_testing
