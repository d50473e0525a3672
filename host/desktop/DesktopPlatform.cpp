/*
 * Answers the game's platform calls with desktop means: launched programs, the clipboard, sheets
 * on the scene and a local score file. Notifications wait in mNotifications until update, called
 * with the game in the background, sends those that are due. Scores are read from the file on
 * first use and written back whole. A video is a card with a one-second timer, reported to the
 * game as shown, completed and hidden.
 */
#include "host/desktop/DesktopPlatform.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include <algorithm>
#include <chrono>

#include "Classes/common/CVideoAdManager.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/core/Log.h"
#include "engine/net/Identity.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "host/desktop/Sheet.h"
#include "host/desktop/VideoCard.h"

namespace host {
namespace {

// The timer is scheduled and unscheduled under this same key, with the platform as its target.
constexpr const char* kVideoKey = "video";

double systemClock() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void sdlClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) engine::logWarning("clipboard: {}", SDL_GetError());
}

utsname machine() {
    utsname name{};
    uname(&name);
    return name;
}

}  // namespace

// Fills in the functions left empty, so these four are called without a check later; quit has no
// default and is tested before its call.
DesktopPlatform::DesktopPlatform(Options options) : mOptions(std::move(options)) {
    if (!mOptions.clock) mOptions.clock = systemClock;
    if (!mOptions.copyText) mOptions.copyText = sdlClipboard;
    if (!mOptions.launch) mOptions.launch = launchDetached;
    if (!mOptions.playerName) mOptions.playerName = [] { return SaveUser()->getName(); };
}

// The video timer's callback captures this and must not outlive the platform.
DesktopPlatform::~DesktopPlatform() { engine::Director::instance().scheduler().unscheduleAll(this); }

double DesktopPlatform::now() const { return mOptions.clock(); }

void DesktopPlatform::reportScreen(const std::string& name) { engine::logDebug("analytics: screen {}", name); }

void DesktopPlatform::reportEvent(const std::string& category, const std::string& action, const std::string& label,
                                  int value) {
    engine::logDebug("analytics: event {} / {} / {} / {}", category, action, label, value);
}

void DesktopPlatform::open(const std::string& link) {
    // A link that reads as an option would be taken as one by the opener.
    if (link.empty() || link.front() == '-') return;
    if (!mOptions.launch({"xdg-open", link})) engine::logWarning("could not open a link");
}

void DesktopPlatform::openUrl(const std::string& url) { open(url); }

void DesktopPlatform::sendMail(const std::string& to, const std::string& subject, const std::string& body) {
    open(mailtoLink(to, subject, body));
}

void DesktopPlatform::shareMessageSimple(const std::string& message, const std::string& imagePath) {
    mOptions.copyText(message);
    // The game passes no picture when its capture of the screen failed.
    showAlert("シェア", imagePath.empty()
                            ? std::string("文章をクリップボードにコピーしました。\n画像は保存できませんでした。")
                            : fmt::format("文章をクリップボードにコピーしました。\n画像はこちらに保存されています:\n{}",
                                          imagePath));
}

void DesktopPlatform::showAlert(const std::string& title, const std::string& text) {
    // When no sheet can be shown, the text goes to the log instead.
    if (!Sheet::show(title, text, {{"OK", {}}})) engine::logInfo("{}: {}", title, text);
}

std::string DesktopPlatform::getDeviceName() { return fmt::format("Desktop {}", machine().machine); }

std::string DesktopPlatform::getSystemName() {
    const utsname name = machine();
    return fmt::format("{} {}", name.sysname, name.release);
}

std::string DesktopPlatform::createUUID() { return engine::createUuid(); }

void DesktopPlatform::setNotification(const std::string& message, int delaySeconds, const std::string& text, int id) {
    // Setting an id again replaces its earlier notification. At time 1000 a delay of 30 falls due
    // at 1030, and a negative delay counts as 0.
    mNotifications[id] = {message, now() + std::max(delaySeconds, 0)};
}

void DesktopPlatform::removeNotification(int id) { mNotifications.erase(id); }
void DesktopPlatform::removeAllNotifications() { mNotifications.clear(); }

void DesktopPlatform::update(bool inBackground) {
    // In the foreground nothing is sent or dropped, so one that falls due there goes out at the
    // next update in the background.
    if (!inBackground) return;
    const double time = now();
    for (auto it = mNotifications.begin(); it != mNotifications.end();) {
        if (it->second.due > time) {
            ++it;
            continue;
        }
        mOptions.launch({"notify-send", "--app-name", kTitle, kTitle, it->second.message});
        // erase answers the next entry, so the iterator is not advanced again. The entry goes
        // whether or not the launch worked.
        it = mNotifications.erase(it);
    }
}

void DesktopPlatform::onBackKeyPushed() {
    // The back key again while the question is open takes it back, as it closes a dialog on a phone; it never
    // stacks a second question over the first.
    if (auto* open = mQuitSheet.get(); open && open->parent()) {
        // Button 0 is the "いいえ" below, so the order of the buttons matters here.
        open->press(0);
        return;
    }
    mQuitSheet = Sheet::show(kTitle, "ゲームを終了しますか？", {{"いいえ", {}}, {"終了する", [this] {
                                                                                     if (mOptions.quit) mOptions.quit();
                                                                                 }}});
}

void DesktopPlatform::loadScores() {
    if (mScoresLoaded) return;
    // Set before the read, so a file that is absent is not looked for again.
    mScoresLoaded = true;
    const auto text = engine::FileUtils::readFile(engine::FileUtils::instance().writablePath() + kLeaderboardFile);
    if (text) mScores = Leaderboard::read(*text);
}

void DesktopPlatform::saveScores() const {
    engine::FileUtils::writeFileAtomically(engine::FileUtils::instance().writablePath() + kLeaderboardFile,
                                           mScores.text());
}

void DesktopPlatform::sendRankingScore(const std::string& boardId, std::int64_t score) {
    // saveScores replaces the whole file, so the earlier scores have to be loaded first or they
    // would be lost.
    loadScores();
    const Leaderboard::Row row{score, std::int64_t(now()), mOptions.playerName(), true};
    if (mScores.add(boardId, row)) saveScores();
}

const Leaderboard& DesktopPlatform::leaderboard() const {
    // The first call may have to read the file, which changes members behind this const getter.
    const_cast<DesktopPlatform*>(this)->loadScores();
    return mScores;
}

void DesktopPlatform::showRankingUI() {
    loadScores();
    // A closed sheet can still be alive for a moment, so having a parent is what counts as open.
    if (auto* open = mRankingSheet.get(); open && open->parent()) return;
    Sheet* sheet = Sheet::show("ランキング", mScores.empty() ? "まだ記録がありません。" : "", {{"閉じる", {}}});
    mRankingSheet = sheet;
    if (!sheet || mScores.empty()) return;
    sheet->setContent(mScores.makeView(mScores.latestBoard(), Sheet::kTextWidth));
}

void DesktopPlatform::showVideo() {
    if (mVideoCard) return;
    mVideoLeft = kVideoSeconds;
    mVideoCompleted = false;
    VideoCard* card = VideoCard::show(mVideoLeft, [this] { finishVideo(true); });
    // Without a card the game hears only of the failure, and no timer starts.
    if (!card) {
        Java_lunafixowl_vendra3_vendra3_onVideoPlayFailed();
        return;
    }
    mVideoCard = card;
    Java_lunafixowl_vendra3_vendra3_onVideoWillShow();
    engine::Director::instance().scheduler().schedule(
        this, kVideoKey,
        [this](float) {
            // From 5 the count goes 4, 3, 2, 1, 0, and the fifth tick reports the video as
            // completed. The card stays up after that until it is closed.
            --mVideoLeft;
            if (auto* shown = dynamic_cast<VideoCard*>(mVideoCard.get())) shown->setSecondsLeft(mVideoLeft);
            if (mVideoLeft > 0) return;
            mVideoCompleted = true;
            Java_lunafixowl_vendra3_vendra3_onVideoCompleted();
        },
        1.0f, kVideoSeconds - 1);
}

void DesktopPlatform::finishVideo(bool closed) {
    // A card closed before the last tick loses its timer here, so completion is not reported.
    // Timer and card are cleared before the game hears of the hiding, so a new video started from
    // that call is neither refused nor stopped.
    engine::Director::instance().scheduler().unschedule(this, kVideoKey);
    mVideoCard = nullptr;
    Java_lunafixowl_vendra3_vendra3_onVideoDidHide();
}

}  // namespace host
