/*
 * Carries the progress of a rewarded video from the host's threads to the offer on the main
 * thread. The exported functions post an event into mPosted under mMutex, and dispatchEvents()
 * takes the list out and calls the delegate in posting order. CVideoAdOffer becomes that delegate
 * in shown() and turns the events into flags that decide which buttons act and when the reward
 * runs.
 */
#include "Classes/common/CVideoAdManager.h"

#include <utility>

#include "Classes/common/CVendraSound.h"
#include "Classes/utility/CPlatformHost.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kRewardKey = "reward";
constexpr const char* kVideoEvent = "ビデオ視聴";
}  // namespace

CVideoAdDelegate::~CVideoAdDelegate() { CVideoAdManager::getInstance()->releaseDelegate(this); }

void CVideoAdManager::setup() {
    PlatformHost().setupVideo(PlatformSettings::videoKey());
    mSetup = true;
}

bool CVideoAdManager::canShowAds() const { return PlatformHost().canShowVideoAds(); }
void CVideoAdManager::show() { PlatformHost().showVideo(); }

void CVideoAdManager::releaseDelegate(CVideoAdDelegate* delegate) {
    // An older offer that closes late must not cut off a newer one that has taken its place.
    if (mDelegate == delegate) mDelegate = nullptr;
}

void CVideoAdManager::post(Event event) {
    std::lock_guard lock(mMutex);
    mPosted.push_back(event);
}

void CVideoAdManager::dispatchEvents() {
    std::vector<Event> events;
    {
        std::lock_guard lock(mMutex);
        // The lock covers only the swap. A delegate may therefore cause another post() without a
        // deadlock; that event waits for the next call.
        events.swap(mPosted);
    }
    for (const Event event : events) {
        // Asked again for each event: one of them may close the offer.
        CVideoAdDelegate* delegate = mDelegate;
        // With nobody listening the event is dropped, not kept for a later delegate.
        if (!delegate) continue;
        switch (event) {
            case Event::WillShow:
                delegate->onWillShow();
                break;
            case Event::PlayFailed:
                delegate->onPlayFailed();
                break;
            case Event::Completed:
                delegate->onCompleted();
                break;
            case Event::DidHide:
                delegate->onDidHide();
                break;
        }
    }
}

extern "C" {
void Java_lunafixowl_vendra3_vendra3_onVideoWillShow() {
    CVideoAdManager::getInstance()->post(CVideoAdManager::Event::WillShow);
}
void Java_lunafixowl_vendra3_vendra3_onVideoPlayFailed() {
    CVideoAdManager::getInstance()->post(CVideoAdManager::Event::PlayFailed);
}
void Java_lunafixowl_vendra3_vendra3_onVideoCompleted() {
    CVideoAdManager::getInstance()->post(CVideoAdManager::Event::Completed);
}
void Java_lunafixowl_vendra3_vendra3_onVideoDidHide() {
    CVideoAdManager::getInstance()->post(CVideoAdManager::Event::DidHide);
}
}

CVideoAdOffer::CVideoAdOffer(std::function<void()> reward, std::function<void()> close)
    : mReward(std::move(reward)), mClose(std::move(close)) {}

// The waiting reward has captured this and must not run after the offer is gone.
CVideoAdOffer::~CVideoAdOffer() { engine::Director::instance().scheduler().unscheduleAll(this); }

void CVideoAdOffer::shown() {
    mShown = true;
    CVideoAdManager::getInstance()->setDelegate(this);
}

bool CVideoAdOffer::play() {
    if (!acceptsButtons()) return false;
    PlaySe(CVendraSound::SeClick);
    CVideoAdManager::getInstance()->show();
    CAnalyticsUtility::reportEvent(kVideoEvent);
    return true;
}

bool CVideoAdOffer::requestClose() {
    if (!acceptsButtons()) return false;
    PlaySe(CVendraSound::SeClick);
    if (mClose) mClose();
    return true;
}

void CVideoAdOffer::dismissed() {
    mShown = false;
    CVideoAdManager::getInstance()->releaseDelegate(this);
}

void CVideoAdOffer::onWillShow() {
    mPlaying = true;
    CVendraSound::getInstance()->pauseBgm();
}

void CVideoAdOffer::onPlayFailed() {
    mPlaying = false;
    CVendraSound::getInstance()->resumeBgm();
}

void CVideoAdOffer::onCompleted() { mCompleted = true; }

void CVideoAdOffer::onVideoPlayed() {
    // The reward runs while mRewardPending still refuses the buttons, and the flag falls before
    // mClose, so the window closes with nothing outstanding.
    if (mReward) mReward();
    mRewardPending = false;
    if (mClose) mClose();
}

void CVideoAdOffer::onDidHide() {
    mPlaying = false;
    // Completed has to come before DidHide: a video hidden early leaves mCompleted unset and pays
    // nothing. A second DidHide during the delay does not schedule a second reward.
    if (mCompleted && !mRewardPending) {
        mRewardPending = true;
        engine::Director::instance().scheduler().schedule(
            this, kRewardKey, [this](float) { onVideoPlayed(); }, kRewardDelay, 0);
    }
    CVendraSound::getInstance()->resumeBgm();
}
