#pragma once

#include <memory>

#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CRandom.h"
#include "SavedataFixture.h"

// A new game of the real master data, loaded from an empty save folder, with the clock and the
// random numbers fixed.
class RulesFixture : public SavedataFixture {
protected:
    static constexpr std::uint32_t kSeed = 20261229;

    void SetUp() override {
        SavedataFixture::SetUp();
        CRandom::initRand(kSeed);
        rules = std::make_unique<CSavedataUtility>();
        ASSERT_TRUE(rules->doLoad());
    }

    // Moves the clock on by `seconds` and ticks.
    void passTime(std::int64_t seconds) {
        now += seconds;
        CDate::setNow(now);
        rules->onTimeElapsed();
    }
    // Puts a developed dish on a slot with pieces out.
    void putOut(unsigned slot, unsigned foodID, unsigned stock) {
        rules->getFood()->setState(foodID, CSavedataFood::Unit::Developed);
        CSavedataShop::FoodSet set;
        set.foodID = foodID;
        set.stock = stock;
        set.saleCountdown = DatabaseFood()->getDataWithID(foodID).getPopularity();
        rules->getShop()->setFoodSet(slot, set);
    }

    std::int64_t now = kNow;
    std::unique_ptr<CSavedataUtility> rules;
};
