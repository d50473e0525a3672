/*
 * Runs callbacks once per frame: first the updates, in order of priority, then the timers that
 * have come due. Entries belong to a target address, which serves only as an identity for finding,
 * pausing and removing them. Removal marks an entry as well as erasing it, because update() walks
 * copies of the lists that may still hold it.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

namespace engine {

void Scheduler::fire(const Callback& callback, Object* owner, float dt) {
    // The callback may drop the last other reference to its owner; this one delays the destruction
    // until the callback has returned. A null owner is allowed.
    Ref<Object> keepAlive(owner);
    callback(dt);
}

Scheduler::Timer* Scheduler::findTimer(const void* target, std::string_view key) const {
    for (auto& timer : mTimers)
        if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::schedule(const void* target, std::string_view key, Callback callback, float interval, unsigned repeat,
                         float delay, Object* owner) {
    // Scheduling a running key again changes just its interval: the elapsed time, callback, repeat
    // count and delay stay as they were.
    if (auto* running = findTimer(target, key)) {
        running->interval = interval;
        return;
    }
    mTimers.push_back(std::make_shared<Timer>(
        Timer{target, std::string(key), std::move(callback), std::max(interval, 0.0f), repeat, delay, owner}));
}

void Scheduler::unschedule(const void* target, std::string_view key) {
    auto found = std::find_if(mTimers.begin(), mTimers.end(), [&](auto& timer) {
        return !timer->removed && timer->target == target && timer->key == key;
    });
    if (found == mTimers.end()) return;
    (*found)->removed = true;
    mTimers.erase(found);
}

bool Scheduler::isScheduled(const void* target, std::string_view key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, Object* owner) {
    if (isUpdateScheduled(target)) return;
    // Lower priorities run first and equal ones in the order they were added: a new 0 among 0, 0,
    // 5 goes third.
    auto position = std::upper_bound(mUpdates.begin(), mUpdates.end(), priority,
                                     [](int value, auto& update) { return value < update->priority; });
    mUpdates.insert(position, std::make_shared<Update>(Update{target, priority, std::move(callback), owner}));
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto found = std::find_if(mUpdates.begin(), mUpdates.end(), [&](auto& update) { return update->target == target; });
    if (found == mUpdates.end()) return;
    (*found)->removed = true;
    mUpdates.erase(found);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return std::any_of(mUpdates.begin(), mUpdates.end(), [&](auto& update) { return update->target == target; });
}

void Scheduler::unscheduleAll(const void* target) {
    std::erase_if(mTimers, [&](auto& timer) {
        if (timer->target != target) return false;
        timer->removed = true;
        return true;
    });
    unscheduleUpdate(target);
    // The pause goes too, or a new object at the same address would start out paused.
    mPaused.erase(target);
}

void Scheduler::clear() {
    // Marked before the lists are emptied, so that an update() in progress skips what it has not
    // yet reached.
    for (auto& timer : mTimers) timer->removed = true;
    for (auto& update : mUpdates) update->removed = true;
    mTimers.clear();
    mUpdates.clear();
    mPaused.clear();
}

void Scheduler::pauseTarget(const void* target) { mPaused.insert(target); }
void Scheduler::resumeTarget(const void* target) { mPaused.erase(target); }
bool Scheduler::isTargetPaused(const void* target) const { return mPaused.contains(target); }

void Scheduler::update(float dt) {
    // Snapshots: what callbacks add waits for the next frame, what they remove is marked and skipped.
    auto updates = mUpdates;
    for (auto& entry : updates)
        if (!entry->removed && !isTargetPaused(entry->target)) fire(entry->callback, entry->owner, dt);

    // Copied after the updates ran, so a timer that one of them added already counts this frame.
    auto timers = mTimers;
    for (auto& timer : timers) {
        if (timer->removed || isTargetPaused(timer->target)) continue;
        // Paused timers do not get here, so their time stands still.
        timer->elapsed += dt;
        const bool first = timer->runs == 0;
        const float due = first && timer->delay > 0 ? timer->delay : timer->interval;
        if (timer->elapsed + kTimeTolerance < due) continue;
        // Keep the remainder so that a one-second clock does not drift, but never queue a burst.
        timer->elapsed = std::clamp(timer->elapsed - due, 0.0f, timer->interval);
        ++timer->runs;
        // The repeat count excludes the first run: repeat 2 ends after the third.
        const bool last = timer->repeat != kForever && timer->runs > timer->repeat;
        // Removed before it fires, so that the callback can schedule the same key anew; otherwise
        // schedule() would find this timer and just change its interval.
        if (last) unschedule(timer->target, timer->key);
        // Timers receive their nominal period, not the frame time, except when that period is zero
        // and they run every frame.
        fire(timer->callback, timer->owner, due > 0 ? due : dt);
    }
}

}  // namespace engine
