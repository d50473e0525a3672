#pragma once

#include <cstdint>
#include <string>

// The host the game runs in, as the platform bridge sees it: analytics, links, mail and sharing, device
// facts, local notifications, the leaderboard, rewarded video, the system alert and the back key. Every
// operation of this base is what a host without that service does: nothing, with an empty answer. A host
// overrides what it offers and is installed once at start-up.
class CPlatformHost {
public:
    virtual ~CPlatformHost() = default;

    virtual void reportScreen(const std::string& name) {}
    virtual void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                             int value) {}

    virtual void openUrl(const std::string& url) {}
    virtual void sendMail(const std::string& to, const std::string& subject, const std::string& body) {}
    virtual void shareMessageSimple(const std::string& message, const std::string& imagePath) {}
    virtual void showAlert(const std::string& title, const std::string& text) {}

    virtual std::string getAppVersion() { return ""; }
    virtual std::string getDeviceName() { return ""; }
    virtual std::string getSystemName() { return ""; }
    virtual std::string createUUID() { return ""; }

    virtual void setNotification(const std::string& message, int delaySeconds, const std::string& text, int id) {}
    virtual void removeNotification(int id) {}
    virtual void removeAllNotifications() {}

    virtual void showPlusOneButton() {}
    virtual void dismissPlusOneButton() {}
    virtual void onBackKeyPushed() {}

    virtual void setupRanking() {}
    virtual void showRankingUI() {}
    virtual void sendRankingScore(const std::string& boardId, std::int64_t score) {}
    virtual bool isRankingAvailable() { return false; }

    virtual void setupVideo(const std::string& applicationKey) {}
    virtual bool canShowVideoAds() { return false; }
    virtual void showVideo() {}
};

// The host in use; the default one offers nothing. Setting null restores the default.
CPlatformHost& PlatformHost();
void SetPlatformHost(CPlatformHost* host);
