#pragma once

#include "Classes/savedata/CSavedataCatalog.h"
#include "Classes/savedata/CSavedataFields.h"

// The player's progress with every dish: recipe and development state, level and experience, pieces
// sold, failed attempts, the "new" badge and whether the recipe's answer has been revealed.
class CSavedataFood : public CSavedataBase {
public:
    // A level above the price table's last step is read back as that step.
    static constexpr unsigned kLevelReadMaximum = 30;

    struct Unit {
        enum State : unsigned { Locked = 0, RecipeAvailable = 1, Developed = 2 };

        unsigned id = 0;
        unsigned developFailureCount = 0;
        unsigned totalSellCount = 0;
        unsigned exp = 0;
        unsigned level = 1;
        bool answerOpened = false;
        bool isNew = true;
        unsigned state = Locked;
    };
    using State = Unit::State;

    explicit CSavedataFood(const CSavedataCatalog& catalog) : CSavedataBase(catalog.foods) {}
    std::string getFilename() const override { return "food.dat"; }

    UNIT_COUNTER(DevelopFailureCount, "devf", 0, 99999999)
    UNIT_COUNTER(TotalSellCount, "selt", 0, 99999999)
    UNIT_COUNTER(Exp, "xp", 0, 99999999)
    UNIT_COUNTER(Level, "lv", 1, 99, CutOnLoad(kLevelReadMaximum))
    UNIT_FLAG(is, AnswerOpened, "ans", false)
    UNIT_FLAG(is, New, "new", true)
    UNIT_NUMBER(State, "stt", Unit::Locked, Unit::Developed)

    bool isVisible(unsigned id) const { return getState(id) == Unit::Developed; }
    Unit getUnitWithID(unsigned id) const;

    unsigned getTotalSellCount() const;
    unsigned getVisibleCount() const { return static_cast<unsigned>(getVisibleIDs().size()); }
    std::vector<unsigned> getVisibleIDs() const;
    std::vector<Unit> getVisibleUnits() const;
};

// One record for every ingredient; the game keeps and stores it but never changes it.
class CSavedataNeoStuff : public CSavedataBase {
public:
    explicit CSavedataNeoStuff(const CSavedataCatalog& catalog) : CSavedataBase(catalog.stuffs) {}
    std::string getFilename() const override { return "stuff.dat"; }

    UNIT_COUNTER(Stock, "stk", 0, 999)
    UNIT_COUNTER(TotalGetCount, "get", 0, 99999999)
    UNIT_FLAG(is, New, "new", false)
};
