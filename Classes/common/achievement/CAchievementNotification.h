#pragma once

#include <deque>

#include "Classes/common/CCCBLayer.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CStoryData.h"
#include "Classes/utility/CTimer.h"
#include "Classes/utility/TSingleton.h"

class CAchievementNotificationManager;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The banner's look, read from layout "CAchievementNotification": its plate, rank icon, title and description.
class CAchievementNotificationNode : public CCCBNode<CAchievementNotificationNode> {
public:
    engine::Node* mpLayer = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// One banner: it slides in from the left to the middle of the top of the screen in 0.5 s, stays 1.5 s and slides
// out to the right in 0.3 s, driven by its manager's per-frame update.
class CAchievementNotification : public CNotice {
public:
    enum State { StateNone = 0, StateIn = 1, StateHold = 2, StateOut = 3 };
    static constexpr float kInSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.5f;
    static constexpr float kOutSeconds = 0.3f;

    bool init() override;
    void setup(const CAchievementData& achievement);
    void show();
    void update(float dt) override;
    // Half the plate's height each way.
    float reachBelow() const override;
    float reachAbove() const override { return reachBelow(); }

    void setManager(CAchievementNotificationManager* manager) { mManager = manager; }
    CAchievementNotificationManager* getManager() const { return mManager; }
    State getState() const { return mState; }
    CAchievementNotificationNode* getView() const { return mView; }

private:
    void enter(State state, float seconds);

    CAchievementNotificationManager* mManager = nullptr;
    CAchievementData mAchievement;
    CAchievementNotificationNode* mView = nullptr;
    State mState = StateNone;
    CTimer mPhase;
};

// Shows the banners of newly cleared achievements one after another, in the order they came; a banner carries
// on across a change of scene.
class CAchievementNotificationManager : public engine::Object, public TSingleton<CAchievementNotificationManager> {
public:
    // Makes the achievement checker hand its cleared achievements to the banners.
    static void install();

    void add(const CAchievementData& achievement);
    void update(float dt);
    void onNotifyFinished(CAchievementNotification* banner);

    CAchievementNotification* getShown() const { return mShown; }
    std::size_t getQueued() const { return mQueue.size(); }

private:
    friend class TSingleton<CAchievementNotificationManager>;
    CAchievementNotificationManager() = default;

    std::deque<CAchievementData> mQueue;
    engine::Ref<CAchievementNotification> mShown;
};
