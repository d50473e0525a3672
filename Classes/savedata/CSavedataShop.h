#pragma once

#include <array>
#include <functional>

#include "Classes/savedata/CSavedataCatalog.h"
#include "Classes/savedata/CSavedataFields.h"

// The player's market: its chef, the open dish slots and their pieces, the two daily shop missions,
// sales and visitor counters, and the window of background selling.
class CSavedataShop : public CSavedataBase {
public:
    static constexpr unsigned kSlotCount = 6;
    static constexpr unsigned kMissionCount = 2;
    // The most pieces, visitors or sales a slot or a mission counts: the stock a slot takes at most.
    static constexpr unsigned kCountMaximum = 99999999;

    // One dish slot.
    struct FoodSet {
        unsigned foodID = 0;         // 0: empty slot
        unsigned saleCountdown = 0;  // visitors still needed before the next piece sells
        unsigned stock = 0;          // pieces put out
        unsigned sold = 0;           // pieces sold and not yet cashed
        unsigned getLeftStock() const { return foodID != 0 && stock > sold ? stock - sold : 0; }
    };

    // One daily shop mission.
    struct MissionSet {
        unsigned foodID = 0;  // 0: no mission
        unsigned norm = 0;
        unsigned sold = 0;
    };

    explicit CSavedataShop(const CSavedataCatalog& catalog);
    std::string getFilename() const override { return "shop.dat"; }

private:
    CSavedataIDs mChefIDs;
    CSavedataIDs mFoodIDs;

public:
    SAVED_COUNTER(Chef, "cf", 1, 6, KnownIDOnLoad(mChefIDs))
    SAVED_COUNTER(CookingPoint, "cp", 80, 9999)
    SAVED_COUNTER(DishMax, "fdm", 2, kSlotCount, CutOnLoad(kSlotCount))
    SAVED_COUNTER(StockMax, "fstm", 30, kCountMaximum)
    SAVED_COUNTER(VisitorCount, "lvt", 0, 99999999)
    SAVED_COUNTER(TotalSales, "lss", 0, 99999999)
    SAVED_COUNTER(TodaySales, "lts", 0, 99999999)
    SAVED_COUNTER(MissionCount, "lms", 0, 99999999)
    SAVED_COUNTER(MissionBonus, "mbns", 0, 99999999)
    SAVED_COUNTER(AutoSellsStartTime, "ass", 0, kNoLimit)
    SAVED_COUNTER(AutoSellsFinishTime, "asf", 0, kNoLimit)
    SAVED_COUNTER(AutoSellsCount, "asc", 0, 99999999)
    SAVED_COUNTER(BonusVisitorCount, "bvc", 0, 99999999)
    SAVED_FLAG(CharacterChangeFlag, "ccg", false)
    SAVED_FLAG(MissionNew, "mnw", false)
    SAVED_FLAG(MissionBonusGotten, "mcl", false)

    // Slot indexes 0 to 5 and mission indexes 0 and 1; others read as empty and are not written.
    FoodSet getFoodSet(unsigned slot) const { return slot < kSlotCount ? mFoodSets[slot] : FoodSet{}; }
    void setFoodSet(unsigned slot, const FoodSet& set);
    MissionSet getMissionSet(unsigned index) const {
        return index < kMissionCount ? mMissionSets[index] : MissionSet{};
    }
    void setMissionSet(unsigned index, const MissionSet& set);

    bool isSoldOut() const;
    bool isMissionReady() const;
    bool isMissionTargetFood(unsigned foodID) const;
    bool isFoodAlreadySelling(unsigned foodID) const;
    unsigned getFreeDishCount() const;
    bool isDailyMissionNormCleared() const;
    // A slot with pieces left that suits the visitor category (0: any), drawn with `draw(0, n - 1)`
    // among the n candidates; -1 when there is none. `suits(foodID, category)` answers whether a dish is
    // meant for the category.
    int getRandomFoodSetIndexToSell(unsigned category, const std::function<bool(unsigned, unsigned)>& suits,
                                    const std::function<int(int, int)>& draw) const;
    // The same with the dishes' own targets and the game's random numbers.
    int getRandomFoodSetIndexToSell(unsigned category) const;
    std::vector<unsigned> getSellingFoods(bool onlyLeft) const;

    void _doSave(picojson::object* object) const override;
    void _doLoad(picojson::object* object) override;

private:
    unsigned openSlots() const { return std::min(getDishMax(), kSlotCount); }
    unsigned knownFood(unsigned id) const;

    std::array<FoodSet, kSlotCount> mFoodSets{};
    std::array<MissionSet, kMissionCount> mMissionSets{};
};
