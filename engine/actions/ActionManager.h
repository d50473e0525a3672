#pragma once

#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Steps the actions of every node once per frame, in the order they were run. Actions run during a frame take
// their first step in the next one. The target and the action are kept alive while a step runs, so a callback may
// remove its node or stop its actions.
class ActionManager {
public:
    // Running an action that runs already does nothing; one that has finished starts again.
    void add(Action* action, Node* target, bool paused);
    void remove(Action* action);
    void removeByTag(int tag, Node* target);
    void removeAll(Node* target);
    void clear();
    Action* byTag(int tag, const Node* target) const;
    std::size_t count(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Running {
        Ref<Action> action;
        Node* target;
    };
    void end(Running& running);

    std::vector<Running> mRunning;
    std::unordered_map<const Node*, bool> mPaused;
};

}  // namespace engine
