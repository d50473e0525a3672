#pragma once

#include "Classes/savedata/CSavedataFields.h"

// Sections that are read and written like the others and that the game never fills: they hold no unit,
// so their stored objects hold no unit keys (any found there are ignored).
class CSavedataPresent : public CSavedataBase {
public:
    std::string getFilename() const override { return "present.dat"; }
};

class CSavedataOrder : public CSavedataBase {
public:
    enum State : unsigned {};
    std::string getFilename() const override { return "order.dat"; }
};

class CSavedataJobTalk : public CSavedataBase {
public:
    std::string getFilename() const override { return "jobtalk.dat"; }
};

// Besides its empty units, the "new" badge of the store's food-car upgrade tab.
class CSavedataUpgrade : public CSavedataBase {
public:
    std::string getFilename() const override { return "upgrade.dat"; }

    SAVED_FLAG(New, "new", true)
};
