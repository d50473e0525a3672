/*
 * Checks the day key made from a time in seconds, and the replaceable clock that the other CDate
 * calls read.
 */
#include "Classes/utility/CDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {
constexpr std::int64_t kLastDayOf2024Noon = 1735646400;  // 2024-12-31 12:00 UTC, a leap year
constexpr std::int64_t kSecondsPerDay = 86400;
// Years are counted from 1900, so 2024 is 124.
constexpr unsigned int kYear2024 = 124;
constexpr unsigned int kDaysInKeyYear = 365;

class CDateTest : public testing::Test {
protected:
    // The expected days hold in UTC only; tzset makes the changed TZ take effect.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // The clock is shared state, so a fixed time would leak into later tests.
    void TearDown() override { CDate::useSystemClock(); }
};
}  // namespace

TEST_F(CDateTest, DayKeyCountsEveryYearAs365Days) {
    // December 31 of a leap year is day 365 and shares its key with the next January 1.
    EXPECT_EQ(CDate::dayCountAt(kLastDayOf2024Noon), kYear2024 * kDaysInKeyYear + 365);
    // 125 * 365 = 45625, the same as 124 * 365 + 365 the day before.
    EXPECT_EQ(CDate::dayCountAt(kLastDayOf2024Noon + kSecondsPerDay), (kYear2024 + 1) * kDaysInKeyYear);
    EXPECT_EQ(CDate::dayCountAt(kLastDayOf2024Noon + 2 * kSecondsPerDay), (kYear2024 + 1) * kDaysInKeyYear + 1);
}

TEST_F(CDateTest, ClockCanBeFixedAndReleased) {
    CDate::setNow(kLastDayOf2024Noon);
    EXPECT_EQ(CDate::secondFrom1970(), kLastDayOf2024Noon);
    EXPECT_EQ(CDate::dayCountFrom1970(), CDate::dayCountAt(kLastDayOf2024Noon));

    // Overrides the day alone; the fixed second stays.
    CDate::setDayCount(7);
    EXPECT_EQ(CDate::dayCountFrom1970(), 7u);
    EXPECT_EQ(CDate::secondFrom1970(), kLastDayOf2024Noon);

    CDate::useSystemClock();
    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_NEAR(static_cast<double>(CDate::secondFrom1970()), static_cast<double>(now), 2);
}
