// Tour stops of the common windows, each over the home square.
#include <algorithm>
#include <iostream>
#include <optional>

#include "Classes/common/CVideoAdManager.h"
#include "Classes/common/achievement/CAchievementNotification.h"
#include "Classes/common/tutorial/CTutorialText.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "host/desktop/Sheet.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {
constexpr unsigned kTalkingChef = 2;
// The one speaker whose little figure the talk box shows beside the lines.
constexpr unsigned kTalkFigure = 9;
constexpr const char* kTalkFigureName = "ジュリィ";
constexpr float kNoticeSeconds = 5;
// The desktop's video card counts down five seconds; a little more and it has been watched out.
constexpr float kVideoWatched = 5.5f;

// The video card a stop before left playing, closed early as its button closes it.
void closeVideoCard() {
    auto* scene = runningScene();
    if (!scene) return;
    for (const auto& child : scene->children())
        if (auto* card = dynamic_cast<host::Sheet*>(child.get())) card->press(0);
}

// The square with its video offer due: the shop chef's gauge empty, no offer waiting out its time, and the video
// service set up as the square's first visit sets it up.
std::string openOfferingSquare(Driver& driver) {
    closeVideoCard();
    if (!CVideoAdManager::getInstance()->isSetup()) CVideoAdManager::getInstance()->setup();
    useProgress(Progress::MidGame);
    const unsigned chef = SaveShop()->getChef();
    SaveChef()->setSkillPoint(chef, 0);
    SaveTime()->setVideoAdTime(0);
    SaveConfig()->setRewardAdEnable(true);
    if (auto problem = driver.execute("debug home", std::cout); !problem.empty()) return problem;
    driver.wait(1.5f);
    return std::string();
}

// The offer window, opened with the square's reward button as a player opens it.
std::string openVideoOffer(Driver& driver) {
    if (auto problem = openOfferingSquare(driver); !problem.empty()) return problem;
    return driver.press("onBonusButtonPushed", std::nullopt);
}
}  // namespace

void addFrameStops(Stops& stops) {
    constexpr unsigned kStoreTutorial = 38;
    // The store's tutorial, on the page that names an upgrade: its words keep whole across the lines.
    stops.add("message-window", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* window = MessageWindowOnRunningScene();
        if (!window) return std::string("no message window");
        const auto tutorial = CTutorialText::getMessages(kStoreTutorial);
        if (tutorial.pages.size() < 2) return std::string("the store's tutorial has no second page");
        window->setup(tutorial.title, std::vector<std::string>{tutorial.pages[1]}, "オッケー", nullptr);
        window->show(true);
        return std::string();
    });
    stops.add(
        "talk-window",
        [](Driver& driver) {
            if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
            auto* talk = engine::create<CTalkWindow>();
            if (!talk) return std::string("no talk window");
            talk->setup(kTalkFigure, {kTalkFigureName, "今日もお客さん、いっぱい来てくれるジュリィ！", nullptr},
                        nullptr);
            return showWindow(talk);
        },
        2.5f);
    // The banner of a cleared achievement, with the longest description of them all.
    stops.add("achievement-banner", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        const auto all = DatabaseAchievement()->getAllData();
        if (all.empty()) return std::string("no achievements");
        const auto longest = std::max_element(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.getDescription().size() < b.getDescription().size();
        });
        CAchievementNotificationManager::getInstance()->add(*longest);
        return std::string();
    });
    // The three tapes of the notice, each with a text the game shows on it.
    stops.add("instant-message", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        ShowInstantMessage("販売中の料理を取り下げました。", 0, kNoticeSeconds);
        return std::string();
    });
    stops.add("instant-message-news", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        ShowInstantMessageKind(CInstantMessageWindow::KindNews, "フェアボーナス 来客数+<c>30%<c>！", 0, kNoticeSeconds);
        return std::string();
    });
    stops.add("instant-message-friendship", [](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        const std::string partner = DatabaseCharacter()->getDataWithID(kTalkingChef).getName();
        ShowInstantMessageKind(CInstantMessageWindow::KindFriendship, "<c>" + partner + "<c>の仲良し度アップ！", 0,
                               kNoticeSeconds);
        return std::string();
    });
    stops.add("video-offer", openVideoOffer);
    stops.add("video-card", [](Driver& driver) {
        if (auto problem = openVideoOffer(driver); !problem.empty()) return problem;
        driver.wait(0.5f);
        return driver.press("onPlayButtonPushed", std::nullopt);
    });
    stops.add(
        "video-watched",
        [](Driver& driver) {
            if (auto problem = openVideoOffer(driver); !problem.empty()) return problem;
            driver.wait(0.5f);
            return driver.press("onPlayButtonPushed", std::nullopt);
        },
        kVideoWatched);
    // The watched card closed: the offer pays out and closes by itself.
    stops.add("video-reward", [](Driver& driver) {
        if (auto problem = openVideoOffer(driver); !problem.empty()) return problem;
        driver.wait(0.5f);
        if (auto problem = driver.press("onPlayButtonPushed", std::nullopt); !problem.empty()) return problem;
        driver.wait(kVideoWatched);
        closeVideoCard();
        return std::string();
    });
}

}  // namespace drive::tour
