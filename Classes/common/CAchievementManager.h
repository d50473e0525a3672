#pragma once

#include <functional>

#include "Classes/database/CStoryData.h"

// Checks the achievements: each one not yet cleared whose condition holds now is marked cleared, reported to
// analytics and handed to the banner hook, which the achievement banner installs to queue its banners.
class CAchievementManager {
public:
    using BannerHook = std::function<void(const CAchievementData&)>;
    static constexpr const char* kEventCategory = "称号";
    static constexpr const char* kEventAction = "獲得";
    static constexpr unsigned kFirstEpilogue = 40;
    static constexpr unsigned kLastEpilogue = 46;
    static constexpr unsigned kFirstCountedSet = 67;
    static constexpr unsigned kLastCountedSet = 83;

    static void checkAchievementClearWithType(CAchievementData::Type type);
    static void checkAchievementAll();
    static void checkAchievement(const CAchievementData& achievement);
    static bool checkAchievementClear(const CAchievementData& achievement);

    // Where newly cleared achievements are shown; none shows nothing.
    static void setBannerHook(BannerHook hook);
};
