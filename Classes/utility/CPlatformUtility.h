#pragma once

#include <string>

#include "Classes/utility/TSingleton.h"

// The game's calls to its host outside the engine: links, device facts, the installation identifier,
// local notifications, mail, sharing, text helpers, the "+1" button, the system alert and the back key.
class CPlatformUtility {
public:
    static void openUrl(const std::string& url);
    static void openReviewPage();
    static void openReviewPageIOS11() {}
    static bool isIOS11OrUpper() { return false; }
    static std::string getAppVersion();
    static std::string getDeviceName();
    static std::string getSystemName();
    static std::string createUUID();
    static void removeNotification(int id);
    // Replaces a notification of the same id; the badge is not passed on.
    static void setNotification(const std::string& message, int delay, const std::string& text, int badge, int id);
    static void removeAllNotifications();
    static void resetBadgeNumber() {}
    static void registerNotificationPermission() {}
    static void sendMail(const std::string& to, const std::string& subject, const std::string& body);
    static void shareMessageSimple(const std::string& message, const std::string& imagePath);
    static void showAlert(const std::string& title, const std::string& text);
    // The first `length` characters from character `start` of a UTF-8 text.
    static std::string getSubUTFText(const std::string& text, unsigned start, unsigned length);
    static unsigned getUTFTextLength(const std::string& text);
    static void showPlusOneButton();
    static void dismissPlusOneButton();
    static void onBackKeyPushed();
};

// Screens and events for analytics.
class CAnalyticsUtility {
public:
    static constexpr const char* kCommonCategory = "共通";

    static void setup() {}
    // The host has no method of its own for the user id: it goes where the screen names go.
    static void setUserID(const std::string& id);
    static void reportScreen(const std::string& name);
    static void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                            int value);
    static void reportEvent(const std::string& action);
};

// The leaderboard.
class CRankingManager : public TSingleton<CRankingManager> {
public:
    static void setup();
    static void showUI();
    static void sendScore(const char* boardId, unsigned long long score);
    static bool isAvailable();
};
