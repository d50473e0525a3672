/*
 * Keeps one flat list of running actions and steps them each frame. The per-frame walk goes over a
 * copy, so a callback may add or remove actions in the real list meanwhile. Removal takes an entry
 * out of the list before stopping it, and the stopped flag then makes the walk pass over that
 * action.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

namespace engine {

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    const bool running =
        std::any_of(mRunning.begin(), mRunning.end(), [&](auto& each) { return each.action == action; });
    if (running) return;
    // An action that ran before starts afresh.
    action->mTarget = target;
    // With the started flag cleared, advance calls start again and fresh start values are read.
    action->mStarted = action->mDone = action->mStopped = false;
    mRunning.push_back({Ref<Action>(action), target});
    if (paused) pauseTarget(target);
}

void ActionManager::end(Running& running) {
    running.action->stop();
    running.target = nullptr;
}

void ActionManager::remove(Action* action) {
    auto found =
        std::find_if(mRunning.begin(), mRunning.end(), [&](auto& running) { return running.action == action; });
    if (found == mRunning.end()) return;
    // Moved out before erasing: the local entry keeps the action alive through stop, and code run
    // by stop finds a list without it.
    auto ended = std::move(*found);
    mRunning.erase(found);
    end(ended);
}

void ActionManager::removeByTag(int tag, Node* target) {
    if (auto* action = byTag(tag, target)) remove(action);
}

void ActionManager::removeAll(Node* target) {
    std::vector<Running> ended;
    std::erase_if(mRunning, [&](auto& running) {
        if (running.target != target) return false;
        ended.push_back(std::move(running));
        return true;
    });
    for (auto& running : ended) end(running);
    mPaused.erase(target);
}

void ActionManager::clear() {
    auto ended = std::move(mRunning);
    mRunning.clear();
    for (auto& running : ended) end(running);
    mPaused.clear();
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    for (auto& running : mRunning)
        if (running.target == target && running.action->tag() == tag) return running.action;
    return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
    return std::count_if(mRunning.begin(), mRunning.end(), [&](auto& running) { return running.target == target; });
}

void ActionManager::pauseTarget(const Node* target) { mPaused[target] = true; }
void ActionManager::resumeTarget(const Node* target) { mPaused.erase(target); }

void ActionManager::update(float dt) {
    auto frame = mRunning;
    for (auto& running : frame) {
        if (running.action->isStopped() || mPaused.contains(running.target)) continue;
        // The list holds a bare pointer to the target, so this reference keeps the node alive if
        // the step removes it from its parent.
        Ref<Node> keepAlive(running.target);
        running.action->advance(dt);
        // An action stopped during its own step, as by remove from a callback, has ended already
        // and must not be stopped twice.
        if (running.action->isDone() && !running.action->isStopped()) remove(running.action);
    }
}

}  // namespace engine
