#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "Classes/utility/TSingleton.h"

// What the offer of a rewarded video hears of it. Every operation does nothing by default. A delegate
// that goes away while it is still the manager's stops being it, so a late event finds nobody.
class CVideoAdDelegate {
public:
    virtual ~CVideoAdDelegate();
    virtual void onWillShow() {}
    virtual void onPlayFailed() {}
    virtual void onCompleted() {}
    virtual void onDidHide() {}
};

// The host's rewarded-video service. The host reports a video's progress through the four exported
// functions below, from any thread; the events reach the delegate on the main thread, at the next
// dispatchEvents() of the frame loop, and only while a delegate is set.
class CVideoAdManager : public TSingleton<CVideoAdManager> {
public:
    enum class Event { WillShow, PlayFailed, Completed, DidHide };

    void setup();
    bool isSetup() const { return mSetup; }
    bool canShowAds() const;
    void show();

    void setDelegate(CVideoAdDelegate* delegate) { mDelegate = delegate; }
    // Clears the delegate only when it is still that one.
    void releaseDelegate(CVideoAdDelegate* delegate);
    CVideoAdDelegate* getDelegate() const { return mDelegate; }

    // Any thread.
    void post(Event event);
    // Main thread: hands the events posted since the last call to the delegate.
    void dispatchEvents();

private:
    CVideoAdDelegate* mDelegate = nullptr;
    bool mSetup = false;
    std::mutex mMutex;
    std::vector<Event> mPosted;
};

// Called by the host's video service.
extern "C" {
void Java_lunafixowl_vendra3_vendra3_onVideoWillShow();
void Java_lunafixowl_vendra3_vendra3_onVideoPlayFailed();
void Java_lunafixowl_vendra3_vendra3_onVideoCompleted();
void Java_lunafixowl_vendra3_vendra3_onVideoDidHide();
}

// The logic of the offer window, apart from its look: while a video plays the music pauses and the play and
// close buttons do nothing; a video watched to the end gives its reward 0.2 s after it is closed, and until
// the reward has run no close, play or outside tap is taken, so the reward is never lost. The window binds
// its buttons to play() and requestClose(), tells shown(), and closes itself when `close` runs.
class CVideoAdOffer : public CVideoAdDelegate {
public:
    static constexpr float kRewardDelay = 0.2f;

    // `reward` is the opener's video-played callback; `close` dismisses the window.
    CVideoAdOffer(std::function<void()> reward, std::function<void()> close);
    ~CVideoAdOffer() override;

    // The window has opened: buttons act from now on, and the offer listens to the video service.
    void shown();
    // The play button; false when it is not taken now.
    bool play();
    // The close button or a tap outside the plate; false when it is not taken now.
    bool requestClose();
    // The window starts closing: no button acts any more and the offer stops listening.
    void dismissed();

    bool isRewardPending() const { return mRewardPending; }

    void onWillShow() override;
    void onPlayFailed() override;
    void onCompleted() override;
    void onDidHide() override;

private:
    bool acceptsButtons() const { return mShown && !mPlaying && !mRewardPending; }
    // The delayed reward of a watched video, then the window closes.
    void onVideoPlayed();

    std::function<void()> mReward;
    std::function<void()> mClose;
    bool mShown = false;
    bool mPlaying = false;
    bool mCompleted = false;
    bool mRewardPending = false;
};
