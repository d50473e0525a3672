#pragma once

#include <cstdint>
#include <optional>

// The wall clock of the game: seconds since 1970 and a local day key that notices a new day.
// Tests and the developers' driver fix either value; the game itself always reads the system clock.
class CDate {
public:
    // Whole seconds since 1970-01-01 00:00 UTC; 0 when the clock reports an error.
    static std::int64_t secondFrom1970();
    // (years since 1900) x 365 + day of the year, in local time; 0 when local time cannot be computed.
    // Every year counts 365 days, so December 31 of a leap year and the next January 1 share a key.
    static unsigned int dayCountFrom1970();
    // The day key of a given second.
    static unsigned int dayCountAt(std::int64_t seconds);

    // Fixes the clock at this second; the day key follows from it unless it is fixed as well.
    static void setNow(std::int64_t seconds);
    // Fixes the day key alone.
    static void setDayCount(unsigned int dayKey);
    // Both back to the system clock.
    static void useSystemClock();

private:
    static std::optional<std::int64_t> sFixedNow;
    static std::optional<unsigned int> sFixedDayCount;
};
