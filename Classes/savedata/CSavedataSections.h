#pragma once

// Every save-data section, for code that uses several of them.

#include "Classes/savedata/CSavedata.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataFood.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTime.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUnused.h"
#include "Classes/savedata/CSavedataUser.h"
