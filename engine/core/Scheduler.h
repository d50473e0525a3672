#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Frame steps of 1/60 s added up in single precision fall just short of whole seconds; an action or schedule
// this close to its time counts as due.
constexpr float kTimeTolerance = 1e-5f;

// Runs timed callbacks once per frame for any target, node or not: per-frame updates ordered by priority, then
// keyed schedules in the order they were made. A target that is paused keeps its schedules but runs none.
// Callbacks may add, remove and re-add schedules (their own included) while they run; what is added during a
// frame first runs in the next one.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kForever = UINT_MAX;

    // A keyed schedule: first after `delay` (or after `interval` when there is no delay), then every `interval`
    // (0: every frame), repeat + 1 times in all. Scheduling a key that runs only changes its interval.
    // `owner`, when given, is kept alive while its callback runs.
    void schedule(const void* target, std::string_view key, Callback callback, float interval,
                  unsigned repeat = kForever, float delay = 0, Object* owner = nullptr);
    void unschedule(const void* target, std::string_view key);
    bool isScheduled(const void* target, std::string_view key) const;

    // At most one per-frame update for a target; scheduling it again keeps the first.
    void scheduleUpdate(const void* target, int priority, Callback callback, Object* owner = nullptr);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Ends the keyed schedules and the update of a target and forgets its pause.
    void unscheduleAll(const void* target);
    // Ends everything of every target.
    void clear();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        float delay;
        Object* owner;
        float elapsed = 0;
        unsigned runs = 0;
        bool removed = false;
    };
    struct Update {
        const void* target;
        int priority;
        Callback callback;
        Object* owner;
        bool removed = false;
    };
    static void fire(const Callback& callback, Object* owner, float dt);
    Timer* findTimer(const void* target, std::string_view key) const;

    std::vector<std::shared_ptr<Timer>> mTimers;
    std::vector<std::shared_ptr<Update>> mUpdates;  // sorted by priority, stable
    std::unordered_set<const void*> mPaused;
};

}  // namespace engine
