/*
 * Queues achievements and shows them one at a time as banners that slide in from the left, wait
 * and leave to the right. The manager's update() drives everything: it creates a banner, passes it
 * the frame time, and gets onNotifyFinished() back when the banner is out, which frees mShown for
 * the next. The scheduler calls it only while there is work, from add() until the queue is empty
 * and no banner is left.
 */
#include "Classes/common/achievement/CAchievementNotification.h"

#include <cmath>

#include <fmt/format.h>

#include "Classes/common/CAchievementManager.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/utility/CScreen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr const char* kLayout = "CAchievementNotification";
// The banner's height: below the top of the screen by this and the notice offset.
constexpr float kDepth = 100;
}  // namespace

void CAchievementNotificationNode::bind(CLayoutBindings& layout) {
    layout.member("mpLayer", mpLayer);
    layout.member("mpIcon", mpIcon);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextLabel", mpTextLabel);
}

// ---- one banner

bool CAchievementNotification::init() {
    if (!Node::init()) return false;
    // A view that fails to load does not fail init(); the banner then runs through its phases
    // empty and still frees its place.
    mView = CAchievementNotificationNode::createFromCCB(kLayout);
    if (mView) addChild(mView);
    return true;
}

void CAchievementNotification::setup(const CAchievementData& achievement) {
    mAchievement = achievement;
    if (!mView) return;
    if (mView->mpIcon) mView->mpIcon->setSpriteFrame(fmt::format("icon_achievement_{}.png", achievement.getRank()));
    if (mView->mpNameLabel) mView->mpNameLabel->setString(achievement.getTitle());
    if (mView->mpTextLabel) mView->mpTextLabel->setString(achievement.getDescription());
}

void CAchievementNotification::enter(State state, float seconds) {
    mState = state;
    // A new timer drops the time by which the last phase overran, so each phase starts at zero.
    mPhase = CTimer{};
    mPhase.interval = seconds;
}

void CAchievementNotification::show() {
    enter(StateIn, kInSeconds);
    askHeight(ScreenHeight() - kDepth - AdOffset());
}

float CAchievementNotification::reachBelow() const {
    return mView && mView->mpLayer ? mView->mpLayer->contentSize().y / 2 : 0;
}

void CAchievementNotification::update(float dt) {
    const float y = this->y();
    const float screen = ScreenWidth();
    const float width = mView && mView->mpLayer ? mView->mpLayer->contentSize().x : 0;
    mPhase.update(dt);
    // A phase of no length counts as finished instead of dividing by zero.
    const float t = mPhase.interval > 0 ? mPhase.elapsed / mPhase.interval : 1;
    switch (mState) {
        // On a screen 640 wide, a banner 400 wide goes from -200 at t = 0 through 255 at t = 0.5
        // to 320 at t = 1.
        case StateIn:
            // A cubic ease-out from just off the left edge to the middle.
            setPosition(-width / 2 + (screen / 2 + width / 2) * (1 - std::pow(std::abs(t - 1), 3.0f)), y);
            // A long frame can push t past 1, where the curve runs backwards, so the middle is set
            // exactly.
            if (t >= 1) {
                setPosition(screen / 2, y);
                enter(StateHold, kHoldSeconds);
            }
            break;
        case StateHold:
            if (t >= 1) enter(StateOut, kOutSeconds);
            break;
        case StateOut:
            // With the same sizes x grows evenly from 320 to 840, where the banner's left edge has
            // reached 640.
            setPosition(screen / 2 + (screen + width / 2 - screen / 2) * t, y);
            if (t >= 1 && mManager) mManager->onNotifyFinished(this);
            break;
        case StateNone:
            break;
    }
}

// ---- the queue

void CAchievementNotificationManager::install() {
    CAchievementManager::setBannerHook([](const CAchievementData& achievement) { getInstance()->add(achievement); });
}

void CAchievementNotificationManager::add(const CAchievementData& achievement) {
    mQueue.push_back(achievement);
    auto& scheduler = Director::instance().scheduler();
    if (!scheduler.isUpdateScheduled(this)) scheduler.scheduleUpdate(this, 0, [this](float dt) { update(dt); });
}

void CAchievementNotificationManager::update(float dt) {
    if (mShown) {
        // onNotifyFinished() can clear mShown during this update, so a separate reference keeps
        // the banner alive until the call returns.
        Ref<CAchievementNotification> banner = mShown;
        // A new banner is attached here, on the call after the one that made it, and again
        // whenever it has lost its parent.
        if (!banner->parent()) AddNoticeToRunningScene(banner.get());
        banner->update(dt);
        return;
    }
    if (!mQueue.empty()) {
        auto* banner = create<CAchievementNotification>();
        banner->setup(mQueue.front());
        banner->setManager(this);
        banner->show();
        mShown = banner;
        mQueue.pop_front();
        return;
    }
    Director::instance().scheduler().unscheduleUpdate(this);
}

void CAchievementNotificationManager::onNotifyFinished(CAchievementNotification* banner) {
    Ref<CAchievementNotification> keep(banner);
    banner->setVisible(false);
    banner->removeFromParent();
    if (mShown.get() == banner) mShown = nullptr;
}
