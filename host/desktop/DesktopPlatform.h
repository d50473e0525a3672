#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/utility/CPlatformHost.h"
#include "engine/core/Ref.h"
#include "host/desktop/Launcher.h"
#include "host/desktop/Leaderboard.h"
#include "host/desktop/Sheet.h"

namespace host {

// The desktop in the phone's place behind the platform bridge: links and mail open through the desktop's
// opener, sharing copies the text and says where the picture is, local notifications appear as desktop
// notifications when they fall due while the game is minimised, the leaderboard is a local list of best
// scores with the player's name and day, analytics go to the debug log, and the rewarded video is a short local
// card.
class DesktopPlatform : public CPlatformHost {
public:
    static constexpr const char* kTitle = "ほかほかヴェンドラ3";
    static constexpr int kVideoSeconds = 5;
    static constexpr const char* kLeaderboardFile = "leaderboard.txt";

    struct Options {
        Launcher launch = launchDetached;
        std::function<double()> clock;                     // wall-clock seconds; the system's by default
        std::function<void(const std::string&)> copyText;  // the clipboard; SDL's by default
        std::function<void()> quit;                        // the back key's answer
        std::function<std::string()> playerName;           // the name a score is sent under; the save's by default
        std::string appVersion;
    };

    explicit DesktopPlatform(Options options);
    ~DesktopPlatform() override;

    void reportScreen(const std::string& name) override;
    void reportEvent(const std::string& category, const std::string& action, const std::string& label,
                     int value) override;
    void openUrl(const std::string& url) override;
    void sendMail(const std::string& to, const std::string& subject, const std::string& body) override;
    void shareMessageSimple(const std::string& message, const std::string& imagePath) override;
    void showAlert(const std::string& title, const std::string& text) override;

    std::string getAppVersion() override { return mOptions.appVersion; }
    std::string getDeviceName() override;
    std::string getSystemName() override;
    std::string createUUID() override;

    void setNotification(const std::string& message, int delaySeconds, const std::string& text, int id) override;
    void removeNotification(int id) override;
    void removeAllNotifications() override;
    // Shows the notifications that have fallen due while the game is in the background.
    void update(bool inBackground);
    std::size_t pendingNotificationCount() const { return mNotifications.size(); }

    void onBackKeyPushed() override;

    void setupRanking() override {}
    void showRankingUI() override;
    void sendRankingScore(const std::string& boardId, std::int64_t score) override;
    bool isRankingAvailable() override { return true; }
    const Leaderboard& leaderboard() const;
    // The sheet that shows the leaderboard, while it is open.
    Sheet* rankingSheet() const {
        Sheet* open = mRankingSheet.get();
        return open && open->parent() ? open : nullptr;
    }

    void setupVideo(const std::string& applicationKey) override {}
    bool canShowVideoAds() override { return !mVideoCard; }
    void showVideo() override;
    Sheet* videoCard() const { return mVideoCard.get(); }

private:
    struct Notification {
        std::string message;
        double due = 0;
    };
    double now() const;
    void open(const std::string& link);
    void loadScores();
    void saveScores() const;
    void finishVideo(bool closed);

    Options mOptions;
    std::map<int, Notification> mNotifications;
    Leaderboard mScores;
    bool mScoresLoaded = false;
    engine::WeakRef<Sheet> mRankingSheet;
    engine::WeakRef<Sheet> mVideoCard;
    engine::WeakRef<Sheet> mQuitSheet;
    int mVideoLeft = 0;
    bool mVideoCompleted = false;
};

}  // namespace host
