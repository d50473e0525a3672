/*
 * Checks who hears a touch, key or wheel event, in what order, and what stops it on the way. Each
 * test hangs listeners on nodes of a running scene, feeds events straight into the director's
 * dispatcher and compares the log the callbacks wrote. A touch listener decides in its began
 * handler whether it claims the touch, and that answer governs whether it hears the rest. Later
 * tests change listeners, nodes or scenes in the middle of a dispatch or a touch, where the
 * dispatcher has to keep objects alive and end touches under way.
 */
#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include "engine/scene/Transition.h"
#include "engine/support/SceneTesting.h"

namespace engine {
namespace {

using testing::kFrame;
using Log = std::vector<std::string>;

// Members are public because the table of order cases reaches them through a plain reference to
// this class, which protected access would refuse even from a derived test.
class EventDispatcherTest : public testing::EngineTest {
public:
    Scene* scene = nullptr;
    Log log;
    // Bound while the fixture is built, which works because the base class that holds the director
    // is constructed first.
    EventDispatcher& input = director.eventDispatcher();

    void SetUp() override {
        // The base has to be set up before a scene can be run on its director.
        EngineTest::SetUp();
        scene = runScene();
    }

    // A listener that writes each phase into the log and claims the touch when `claims` is set.
    TouchListener* listen(Node* node, const std::string& name, bool claims = true, bool swallows = false) {
        auto* listener = create<TouchListener>();
        listener->swallowTouches = swallows;
        // Name and claim are copied into the handler, as the parameters are gone when it runs; the
        // log is reached through the fixture. The returned listener lets a test swap a handler or
        // disable it later.
        listener->began = [this, name, claims](const Touch&) {
            log.push_back(name + ":began");
            return claims;
        };
        listener->moved = [this, name](const Touch&) { log.push_back(name + ":moved"); };
        listener->ended = [this, name](const Touch&) { log.push_back(name + ":ended"); };
        node->addListener(listener);
        return listener;
    }
    Node* child(Node* parent, int z = 0) {
        auto* node = create<Node>();
        parent->addChild(node, z);
        return node;
    }
    // One finger goes down and up at the same place with no move between, so a listener that
    // claims logs two entries and one that declines logs one.
    void tap(glm::vec2 at = {10, 10}) {
        input.touchBegan(1, at);
        input.touchEnded(1, at);
    }
};

// One tree of nodes and the log a single tap on it must give.
struct OrderCase {
    const char* what;
    std::function<void(EventDispatcherTest&, Node* root)> build;
    Log expected;
};

TEST_F(EventDispatcherTest, TouchesGoInReverseDrawingOrder) {
    // None of these listeners claims the touch, so a tap visits them all and logs just the began
    // phase, which leaves the bare order to compare.
    const OrderCase cases[] = {
        {"a child before its parent",
         [](auto& t, Node* root) {
             auto* panel = t.child(root);
             t.listen(panel, "panel", false);
             t.listen(t.child(panel), "button", false);
         },
         {"button:began", "panel:began"}},
        {"a later sibling of equal z first",
         [](auto& t, Node* root) {
             // Both have z 0, so the second is drawn on top and hears the touch first.
             t.listen(t.child(root), "first", false);
             t.listen(t.child(root), "second", false);
         },
         {"second:began", "first:began"}},
        {"higher z first, whatever the order of adding",
         [](auto& t, Node* root) {
             // The higher node is added first, so going by the order of adding alone would give
             // the opposite result.
             t.listen(t.child(root, 2), "high", false);
             t.listen(t.child(root, 1), "low", false);
         },
         {"high:began", "low:began"}},
        {"a child behind its parent comes after it",
         [](auto& t, Node* root) {
             // A negative z draws the child before its parent, so it moves from ahead of the
             // parent to after it.
             auto* parent = t.child(root);
             t.listen(parent, "parent", false);
             t.listen(t.child(parent, -1), "behind", false);
         },
         {"parent:began", "behind:began"}},
        {"window: buttons, then the layer's panel listener, then the window's catch-all",
         [](auto& t, Node* root) {
             // The button sits two levels below the layer. Depth does not matter in itself: each
             // subtree is finished before the node that holds it.
             auto* window = t.child(root);
             t.listen(window, "window", false);
             auto* layer = t.child(window);
             t.listen(layer, "layer", false);
             t.listen(t.child(t.child(layer)), "button", false);
         },
         {"button:began", "layer:began", "window:began"}},
        {"hidden nodes still hear touches",
         [](auto& t, Node* root) {
             // Visibility affects drawing, not hearing: the listener's own node is visible here
             // and its parent is hidden.
             auto* hidden = t.child(root);
             hidden->setVisible(false);
             t.listen(t.child(hidden), "inside hidden", false);
         },
         {"inside hidden:began"}},
        {"one node's listeners in the order they were added",
         [](auto& t, Node* root) {
             // Within one node the order is that of adding, the reverse of the rule for siblings.
             auto* node = t.child(root);
             t.listen(node, "one", false);
             t.listen(node, "two", false);
         },
         {"one:began", "two:began"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        log.clear();
        // A fresh root for each case, removed at the end, so listeners of earlier cases do not
        // show up in the log.
        auto* root = child(scene);
        each.build(*this, root);
        tap();
        EXPECT_EQ(log, each.expected);
        root->removeFromParent();
    }
}

TEST_F(EventDispatcherTest, ASwallowingListenerStopsATouchOnlyWhenItClaimsIt) {
    listen(child(scene), "map");
    // Added after the map, so it hears the touch first. It swallows but declines, so the map gets
    // the touch, and the decliner hears no end.
    auto* cutIn = listen(child(scene), "cut-in", false, true);
    tap();
    EXPECT_EQ(log, (Log{"cut-in:began", "map:began", "map:ended"}));
    log.clear();
    // The same listener now claims. Swallowing and claiming together keep the touch from the map
    // altogether.
    cutIn->began = [this](const Touch&) {
        log.push_back("cut-in:began");
        return true;
    };
    tap();
    EXPECT_EQ(log, (Log{"cut-in:began", "cut-in:ended"}));
}

// Both listeners claim, so each phase reaches both, in the same order as the began phase: the
// tile, added later, comes first.
TEST_F(EventDispatcherTest, AClaimWithoutSwallowingSharesTheMovesAndTheEnd) {
    listen(child(scene), "square");
    listen(child(scene), "tile");
    input.touchBegan(1, {0, 0});
    input.touchMoved(1, {5, 0});
    input.touchEnded(1, {5, 0});
    EXPECT_EQ(log, (Log{"tile:began", "square:began", "tile:moved", "square:moved", "tile:ended", "square:ended"}));
}

// The delta runs from the previous place, not from the start: (15, 30) less (15, 20) is (0, 10),
// while the start stays at (10, 20) through both moves.
TEST_F(EventDispatcherTest, ATouchCarriesItsStartLocationAndDelta) {
    auto* listener = listen(child(scene), "drag");
    std::vector<Touch> seen;
    // Replaces the logging handler and keeps copies of the touches, so they can be examined after
    // the dispatch.
    listener->moved = [&](const Touch& touch) { seen.push_back(touch); };
    input.touchBegan(3, {10, 20});
    input.touchMoved(3, {15, 20});
    input.touchMoved(3, {15, 30});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].startLocation, glm::vec2(10, 20));
    EXPECT_EQ(seen[1].location, glm::vec2(15, 30));
    EXPECT_EQ(seen[1].delta(), glm::vec2(0, 10));
    EXPECT_EQ(seen[1].id, 3);
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetOnlyTouchesNobodySwallowed) {
    auto* node = child(scene);
    auto* multi = create<MultiTouchListener>();
    int touchCount = 0;
    // Begins add and ends subtract, so the count is the number of fingers this listener believes
    // are down.
    multi->began = [&](const std::vector<Touch>& touches) { touchCount += int(touches.size()); };
    multi->ended = [&](const std::vector<Touch>& touches) { touchCount -= int(touches.size()); };
    multi->moved = [&](const std::vector<Touch>&) { log.push_back("multi:moved"); };
    node->addListener(multi);
    // Claims and swallows each touch until it is disabled below.
    auto* skip = listen(child(scene), "skip", true, true);
    input.touchBegan(1, {0, 0});
    input.touchMoved(1, {1, 0});
    input.touchEnded(1, {1, 0});
    // Zero would also fit a matching begin and end, so it is the log, with no move from the
    // all-at-once listener, that shows it heard nothing.
    EXPECT_EQ(touchCount, 0);
    EXPECT_EQ(log, (Log{"skip:began", "skip:moved", "skip:ended"}));
    // A disabled listener neither hears nor swallows, so the next finger gets through.
    skip->setEnabled(false);
    input.touchBegan(2, {0, 0});
    EXPECT_EQ(touchCount, 1);
    input.touchCancelled(2, {0, 0});  // no cancel handler: arrives as an end
    EXPECT_EQ(touchCount, 0);
}

// The fingers of one event reach an all-at-once listener in one call, less those a touch listener swallowed, each
// with its own place and delta; the touch listeners still hear their own finger alone.
TEST_F(EventDispatcherTest, TheFingersOfOneEventComeTogether) {
    auto* multi = create<MultiTouchListener>();
    std::vector<std::vector<Touch>> moves;
    multi->began = [&](const std::vector<Touch>& touches) { log.push_back("began " + std::to_string(touches.size())); };
    multi->moved = [&](const std::vector<Touch>& touches) { moves.push_back(touches); };
    multi->ended = [&](const std::vector<Touch>& touches) { log.push_back("ended " + std::to_string(touches.size())); };
    child(scene)->addListener(multi);
    auto* button = listen(child(scene), "button", true, true);
    // Declines fingers 1 and 2 and claims 3. As the listener swallows, finger 3 is withheld from
    // the all-at-once listener, which is told of two fingers.
    button->began = [&](const Touch& touch) {
        log.push_back("button:began " + std::to_string(touch.id));
        return touch.id == 3;
    };
    input.touchesBegan({{1, {100, 100}}, {2, {300, 100}}, {3, {500, 500}}});
    // All three fingers move in one event. The button hears finger 3 alone, and the other listener
    // gets one call with fingers 1 and 2.
    input.touchesMoved({{1, {90, 100}}, {2, {310, 100}}, {3, {510, 500}}});
    // A move may carry some of the fingers that are down; finger 2 stays where it was and is not
    // in this call.
    input.touchesMoved({{1, {80, 100}}});
    // Finger 3 is still down here, so the button logs no end.
    input.touchesEnded({{1, {80, 100}}, {2, {310, 100}}});
    EXPECT_EQ(log, (Log{"button:began 1", "button:began 2", "button:began 3", "began 2", "button:moved", "ended 2"}));
    ASSERT_EQ(moves.size(), 2u);
    ASSERT_EQ(moves[0].size(), 2u);
    EXPECT_EQ(moves[0][0].id, 1);
    EXPECT_EQ(moves[0][0].delta(), glm::vec2(-10, 0));
    EXPECT_EQ(moves[0][1].id, 2);
    EXPECT_EQ(moves[0][1].location, glm::vec2(310, 100));
    // The distance a pinch gesture would read: 310 - 90 = 220.
    EXPECT_EQ(glm::length(moves[0][0].location - moves[0][1].location), 220);
    ASSERT_EQ(moves[1].size(), 1u);
    // After two moves the start is still where the finger went down.
    EXPECT_EQ(moves[1][0].startLocation, glm::vec2(100, 100));
}

// The new node is drawn above the opener, so it would come first if it joined at once. The second
// tap adds another window, which stays out of the log for the same reason.
TEST_F(EventDispatcherTest, AListenerAddedDuringADispatchWaitsForTheNextTouch) {
    auto* node = child(scene);
    auto* opener = listen(node, "opener", false);
    opener->began = [&](const Touch&) {
        log.push_back("opener:began");
        listen(child(scene), "window", false);
        return false;
    };
    tap();
    EXPECT_EQ(log, (Log{"opener:began"}));
    log.clear();
    tap();
    EXPECT_EQ(log, (Log{"window:began", "opener:began"}));
}

// A callback may remove its own listener, or drop the node that owns it, while the dispatcher is
// still using both.
TEST_F(EventDispatcherTest, AListenerOrItsNodeMayGoAwayInsideItsOwnCallback) {
    auto* viewMode = child(scene);
    auto* self = listen(viewMode, "view", true);
    self->ended = [&, viewMode](const Touch&) {
        log.push_back("view:ended");
        // The second tap finds no listener, so the log holds one began and one ended.
        viewMode->removeListener(self);
    };
    tap();
    tap();
    EXPECT_EQ(log, (Log{"view:began", "view:ended"}));

    log.clear();
    auto* window = child(scene);
    auto* closer = listen(window, "window", true);
    closer->ended = [&, window](const Touch&) {
        // The capture is a plain pointer that owns nothing. Draining the pool releases the
        // references waiting there, so the dispatcher must hold the node itself until this handler
        // returns, or the line that asks whether it is running would read freed memory.
        window->removeFromParent();
        AutoreleasePool::drain();
        log.push_back(window->isRunning() ? "still running" : "removed and alive");
    };
    tap();
    // A frame goes by and the second tap adds nothing: the removed window no longer hears touches.
    director.step(kFrame);
    tap();
    EXPECT_EQ(log, (Log{"window:began", "removed and alive"}));
}

TEST_F(EventDispatcherTest, ListenersDieWithTheirNode) {
    {
        // This reference keeps the node alive through its removal and is dropped at the end of the
        // block, so neither the scene nor the test holds the node when the tap comes.
        Ref<Node> node = child(scene);
        listen(node, "gone");
        node->removeFromParent();
    }
    director.step(kFrame);
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, NoTouchDuringATransitionAndTouchesUnderWayEndAtTheChange) {
    listen(child(scene), "old");
    // The finger stays down while the scene is replaced, so the dispatcher has to supply the end
    // itself. Without it the old listener would wait for an end that does not come.
    input.touchBegan(1, {0, 0});
    director.replaceScene(fade(create<Scene>()));
    director.step(kFrame);
    EXPECT_EQ(log, (Log{"old:began", "old:ended"}));
    EXPECT_EQ(input.activeTouchCount(), 0u);
    log.clear();
    // Attached while the fade is still running; the same listener is silent now and hears the tap
    // once the fade is over.
    listen(child(director.runningScene()), "new");
    tap();
    input.keyReleased(KeyCode::Back);
    EXPECT_TRUE(log.empty());
    // The division is cut down to whole frames, so one more is added to be sure the fade has
    // finished.
    frames(int(kDefaultFadeSeconds / kFrame) + 1);
    tap();
    EXPECT_EQ(log, (Log{"new:began", "new:ended"}));
}

// The covered scene stays alive with its listeners attached, yet a tap reaches the scene on top
// alone. After the pop the shop hears taps again without being registered anew.
TEST_F(EventDispatcherTest, ACoveredScenesListenersPauseUntilItReturns) {
    listen(child(scene), "shop");
    auto* development = create<Scene>();
    listen(child(development), "development");
    director.pushScene(development);
    // The step lets the scene change take effect before the tap, here and after the pop.
    director.step(kFrame);
    tap();
    director.popScene();
    director.step(kFrame);
    tap();
    EXPECT_EQ(log, (Log{"development:began", "development:ended", "shop:began", "shop:ended"}));
}

TEST_F(EventDispatcherTest, KeysReachEveryKeyListenerAndTheBackKeyIsSix) {
    std::vector<int> released;
    for (int index = 0; index < 2; ++index) {
        auto* keys = create<KeyListener>();
        // Key handlers return nothing, so neither listener can keep the key from the other. The
        // cast exposes the numeric value, which the test fixes at 6.
        keys->released = [&](KeyCode key) { released.push_back(int(key)); };
        child(scene)->addListener(keys);
    }
    input.keyReleased(KeyCode::Back);
    EXPECT_EQ(released, (std::vector<int>{6, 6}));
}

TEST_F(EventDispatcherTest, TheWheelStopsAtTheFirstListenerThatTakesIt) {
    std::vector<std::string> heard;
    auto wheel = [&](const std::string& name, bool takes) {
        auto* listener = create<WheelListener>();
        // Name and answer are copied because the helper's parameters end when it returns; the list
        // of what was heard is shared by reference and outlives the events.
        listener->scrolled = [&heard, name, takes](const WheelEvent& event) {
            heard.push_back(name + (event.steps > 0 ? " up" : " down"));
            return takes;
        };
        child(scene)->addListener(listener);
    };
    wheel("map", true);
    // Added last, so it hears the wheel first, as with touches. It declines, and the event goes on
    // to the map; a negative step count reads as down.
    wheel("list", false);
    input.wheelScrolled({0, 0}, -1);
    EXPECT_EQ(heard, (std::vector<std::string>{"list down", "map down"}));
}

}  // namespace
}  // namespace engine
