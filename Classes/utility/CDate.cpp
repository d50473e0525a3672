/*
 * Each getter answers from its own fixed value first; a fixed second also reaches the day key,
 * through dayCountAt.
 */
#include "Classes/utility/CDate.h"

#include <ctime>

namespace {
constexpr unsigned int kDaysInKeyYear = 365;
}

std::optional<std::int64_t> CDate::sFixedNow;
std::optional<unsigned int> CDate::sFixedDayCount;

std::int64_t CDate::secondFrom1970() {
    if (sFixedNow) return *sFixedNow;
    const std::time_t now = std::time(nullptr);
    return now < 0 ? 0 : static_cast<std::int64_t>(now);
}

unsigned int CDate::dayCountAt(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return 0;
    // December 31, 2023 gives 123 x 365 + 364 = 45259 and January 1, 2024 gives 124 x 365 + 0 =
    // 45260.
    return static_cast<unsigned int>(local.tm_year) * kDaysInKeyYear + static_cast<unsigned int>(local.tm_yday);
}

unsigned int CDate::dayCountFrom1970() {
    if (sFixedDayCount) return *sFixedDayCount;
    return dayCountAt(secondFrom1970());
}

void CDate::setNow(std::int64_t seconds) { sFixedNow = seconds; }

void CDate::setDayCount(unsigned int dayKey) { sFixedDayCount = dayKey; }

void CDate::useSystemClock() {
    sFixedNow.reset();
    sFixedDayCount.reset();
}
