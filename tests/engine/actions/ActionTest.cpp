/*
 * Checks when actions start, step, finish and stop, and which values they leave on a node. The
 * fixture runs a scene with one node; a test starts actions on it, advances frames of a chosen
 * length and reads the node or the call counter. Starting an action changes nothing by itself: its
 * first step comes with a later frame. Time left over by one step passes to the next, so results
 * should not depend on how long the frames are.
 */
#include "engine/actions/Actions.h"

#include <gtest/gtest.h>

#include "engine/support/SceneTesting.h"

namespace engine {
namespace {

using testing::kFrame;

// Remembers the frames an animation shows.
class FrameNode : public Node {
public:
    std::vector<SpriteFrame*> shown;
    void setDisplayFrame(SpriteFrame* frame) override { shown.push_back(frame); }
    SpriteFrame* displayFrame() const override { return shown.empty() ? nullptr : shown.back(); }
};

// A frame without a picture: only which one is shown matters here.
Ref<SpriteFrame> blankFrame() {
    // A new object already counts one reference and the Ref adds another, so one is released to
    // leave the Ref as sole owner.
    Ref<SpriteFrame> frame(new SpriteFrame());
    frame->release();  // the Ref holds the only reference
    return frame;
}

class ActionTest : public testing::EngineTest {
protected:
    Scene* scene = nullptr;
    Node* node = nullptr;
    // Raised by the actions that count() makes.
    int calls = 0;

    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
        node = create<Node>();
        scene->addChild(node);
    }
    // Makes a new action on every call, so several can run at once and still raise the same
    // counter.
    Ref<CallAction> count() {
        return call([this] { ++calls; });
    }
    // Adding 0.5 rounds to the nearest whole number of frames: 1 second at 0.125 gives 8.
    void runFor(float seconds, float dt = kFrame) { frames(int(seconds / dt + 0.5f), dt); }
};

TEST_F(ActionTest, AnActionNeverRunsInsideTheCallThatStartsIt) {
    node->runAction(count());
    node->runAction(sequence(delay(0), count()));
    node->runAction(hide());
    // Not even a delay of 0 or an instant hide may act before the first frame.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(node->isVisible());
    frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(node->isVisible());
    // Further frames must not fire finished actions again.
    frames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, ActionsStartedDuringAFrameTakeTheirFirstStepInTheNext) {
    std::vector<std::string> order;
    // The inner action is started while the node's actions are being stepped. It has to wait for
    // the next frame, so "second" still runs before it.
    node->runAction(call([&] {
        order.push_back("first");
        node->runAction(call([&] { order.push_back("queued by first"); }));
    }));
    node->runAction(call([&] { order.push_back("second"); }));
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    frames(1);
    EXPECT_EQ(order.back(), "queued by first");
}

// One way of wrapping the counting action, with the frame length and the number of frames to run
// it for.
struct InstantCase {
    const char* what;
    std::function<Ref<Action>(Ref<CallAction>)> build;
    float dt;
    int frames;
    int expectedCalls;
};

TEST_F(ActionTest, InstantActionsFireOncePerRoundEvenWhenAFrameSpansThem) {
    // With rounds of 0.1, a frame of 0.35 completes three and leaves 0.05; the next makes 0.40 and
    // completes four, seven in all. The endless spawn runs for 8 * 0.125 = 1 second: its instant
    // fires as each 0.25 round begins, at 0 and again at 1, so five times. An endless instant
    // takes no time, so it is held to one call a frame, while a counted one may finish its three
    // calls within two frames.
    const InstantCase cases[] = {
        {"a long frame over a sequence",
         [](auto c) {
             return sequence(moveBy(0.1f, {1, 0}), c, moveBy(0.1f, {1, 0}));
         },
         1.0f, 1, 1},
        {"an endless sequence, three rounds in one frame and four in the next",
         [](auto c) { return repeatForever(sequence(delay(0.1f), c)); }, 0.35f, 2, 7},
        {"inside a spawn", [](auto c) { return spawn(rotateBy(0.5f, 90), c); }, kFrame, 60, 1},
        {"inside an endless spawn, once per round", [](auto c) { return repeatForever(spawn(c, delay(0.25f))); },
         0.125f, 8, 5},
        {"an endless instant: once a frame", [](auto c) { return repeatForever(c); }, kFrame, 3, 3},
        {"a counted repeat of an instant", [](auto c) { return repeat(c, 3); }, kFrame, 2, 3},
        {"a repeat runs its count", [](auto c) { return repeat(sequence(delay(0.1f), c), 4); }, kFrame, 60, 4},
        {"under an ease",
         [](auto c) {
             return sineInOut(sequence(moveBy(0.2f, {1, 0}), c, moveBy(0.2f, {1, 0})));
         },
         kFrame, 60, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        calls = 0;
        // The endless actions of an earlier case would otherwise keep raising the counter.
        node->stopAllActions();
        node->runAction(each.build(count()));
        frames(each.frames, each.dt);
        EXPECT_EQ(calls, each.expectedCalls);
    }
}

// The first move uses 0.1 of the 0.15 frame. The other 0.05 is half of the second move, so y is
// already 5.
TEST_F(ActionTest, TimeLeftOverByOneStepGoesToTheNext) {
    node->runAction(sequence(moveBy(0.1f, {10, 0}), moveBy(0.1f, {0, 10})));
    frames(1, 0.15f);
    EXPECT_FLOAT_EQ(node->x(), 10);
    EXPECT_NEAR(node->y(), 5, 1e-4f);
}

// A length of 0 leaves no fraction of time to compute, so the action goes straight to its end on
// its first step.
TEST_F(ActionTest, ZeroLengthMotionCompletesOnTheNextStep) {
    node->runAction(moveTo(0, {30, 40}));
    node->runAction(scaleTo(0, 0.5f));
    frames(1);
    EXPECT_EQ(node->position(), glm::vec2(30, 40));
    EXPECT_EQ(node->scale(), 0.5f);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// Each move adds its own change to the position. If both wrote an absolute position, the later one
// would undo the other. Hidden nodes are stepped all the same.
TEST_F(ActionTest, MovesOnOneNodeAddUpAndRunWhileHidden) {
    node->setVisible(false);
    node->runAction(moveBy(1, {100, 0}));
    node->runAction(moveBy(0.5f, {0, 50}));
    node->runAction(rotateBy(1, 90));
    runFor(1.0f);
    EXPECT_NEAR(node->x(), 100, 1e-3f);
    EXPECT_EQ(node->rotation(), 90);
    EXPECT_NEAR(node->y(), 50, 1e-3f);
}

TEST_F(ActionTest, ActionsInASequenceTakeTheirStartValueWhenTheyBegin) {
    node->runAction(sequence(delay(0.1f), fadeTo(0.2f, 0)));
    frames(3);
    // Set while the delay is still running, so the fade must start from 100 and pass 50 halfway. A
    // start value taken when the sequence was started would miss this change.
    node->setOpacity(100);
    runFor(0.15f);
    EXPECT_NEAR(node->opacity(), 50, 3);
}

TEST_F(ActionTest, RemovingTheNodeInACallbackEndsItsOtherActions) {
    node->runAction(sequence(delay(0.2f), count()));
    // Removing the node ends the rest of this sequence as well as the other one, so neither
    // count() fires.
    node->runAction(sequence(delay(0.1f), call([this] { node->removeFromParent(); }), count()));
    runFor(0.5f);
    EXPECT_EQ(calls, 0);
    // The Ref keeps the node alive after it has removed itself, so its parent can still be read.
    Ref<Node> other = create<Node>();
    scene->addChild(other);
    other->runAction(sequence(removeSelf(), count()));
    frames(2);
    EXPECT_EQ(other->parent(), nullptr);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, AFinishedActionCanRunAgainButNotTwiceAtOnce) {
    Ref<Action> nudge = moveBy(0.1f, {10, 0});
    node->runAction(nudge);
    // Starting an action that is still running is ignored: x ends at 10, not 20. Once it has
    // finished, the same object can be started again.
    node->runAction(nudge);
    runFor(0.2f);
    EXPECT_FLOAT_EQ(node->x(), 10);
    node->runAction(nudge);
    runFor(0.2f);
    EXPECT_FLOAT_EQ(node->x(), 20);
}

TEST_F(ActionTest, AnEmptyCallDoesNothing) {
    // A call without a function finishes like any other instant, and the sequence goes on in the
    // same frame.
    node->runAction(sequence(call(nullptr), count()));
    frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, TaggedActionsCanBeFoundChangedAndStopped) {
    // Tag 0 has to work like any other tag.
    constexpr int kWalk = 100, kFace = 0;
    node->runAction(speed(moveBy(1, {60, 0}), 1))->setTag(kWalk);
    node->runAction(repeatForever(rotateBy(1, 360)))->setTag(kFace);
    EXPECT_TRUE(node->isActionTagRunning(kWalk));
    EXPECT_TRUE(node->isActionTagRunning(kFace));
    EXPECT_FALSE(node->isActionTagRunning(101));
    runFor(0.5f);
    EXPECT_NEAR(node->x(), 30, 1e-3f);
    // Half of the move is left, which would take 0.5 seconds; at double speed it takes 0.25.
    dynamic_cast<Speed*>(node->actionByTag(kWalk))->setSpeed(2);
    runFor(0.25f);
    EXPECT_NEAR(node->x(), 60, 1e-3f);
    EXPECT_FALSE(node->isActionTagRunning(kWalk));
    node->stopActionByTag(kFace);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(ActionTest, ARepeatCanStartAtAPhase) {
    // One round lasts 2 seconds. The phase 1.5 and the frame of 0.25 lead to 1.75, three quarters
    // of the way back, where x is 2.5.
    node->runAction(repeatForever(sequence(moveBy(1, {10, 0}), moveBy(1, {-10, 0}))))->setPhase(1.5f);
    frames(1, 0.25f);
    EXPECT_NEAR(node->x(), 2.5f, 1e-4f);
}

TEST_F(ActionTest, EasingCurvesStartAtZeroEndAtOneAndOvershootWhereTheyShould) {
    struct Case {
        const char* what;
        float (*curve)(float);
        float middle;
    };
    // The back curves leave the range 0 to 1 on their way. Bounce in mirrors bounce out: 1 -
    // 0.765625 = 0.234375.
    const Case cases[] = {
        {"sine in", easing::sineIn, 0.29289f},        {"sine out", easing::sineOut, 0.70711f},
        {"sine in-out", easing::sineInOut, 0.5f},     {"back in", easing::backIn, -0.08770f},
        {"back out", easing::backOut, 1.08770f},      {"bounce in", easing::bounceIn, 0.234375f},
        {"bounce out", easing::bounceOut, 0.765625f}, {"bounce in-out", easing::bounceInOut, 0.5f},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_NEAR(each.curve(0), 0, 1e-5f);
        EXPECT_NEAR(each.curve(1), 1, 1e-5f);
        EXPECT_NEAR(each.curve(0.5f), each.middle, 1e-4f);
    }
}

TEST_F(ActionTest, EasedActionsEndExactlyOnTheirTarget) {
    node->setScale(0);
    node->runAction(backOut(scaleTo(0.1f, 1.0f)));
    auto* other = create<Node>();
    scene->addChild(other);
    // The two parts differ in length: the fade ends after a third of the spawn, and both must
    // still reach their targets.
    other->runAction(backIn(spawn(moveTo(0.3f, {20, 10}), fadeTo(0.1f, 0))));
    float largest = 0;
    // Stepped one frame at a time, because the overshoot is visible only on the way; the final
    // scale must be exactly 1.
    for (int frame = 0; frame < 30; ++frame) {
        director.step(kFrame);
        largest = std::max(largest, node->scale());
    }
    EXPECT_EQ(node->scale(), 1.0f);
    EXPECT_GT(largest, 1.0f);
    EXPECT_EQ(other->position(), glm::vec2(20, 10));
    EXPECT_EQ(other->opacity(), 0);
}

TEST_F(ActionTest, AFrameAnimationShowsEachFrameForItsTimeAndKeepsTheLast) {
    auto* sprite = create<FrameNode>();
    scene->addChild(sprite);
    std::vector<Ref<SpriteFrame>> frames3;
    for (int index = 0; index < 3; ++index) frames3.push_back(blankFrame());
    // Three frames of 0.1 last 0.3 seconds.
    auto walk = animate(frames3, 0.1f);
    EXPECT_FLOAT_EQ(walk->duration(), 0.3f);
    sprite->runAction(walk);
    runFor(0.15f);
    // After 0.15 the second frame is up. Exactly two entries also show that a frame is set once,
    // not again at every step.
    ASSERT_EQ(sprite->shown.size(), 2u);
    runFor(0.5f);
    EXPECT_EQ(sprite->shown, (std::vector<SpriteFrame*>{frames3[0], frames3[1], frames3[2]}));
    EXPECT_EQ(sprite->runningActionCount(), 0u);
}

TEST_F(ActionTest, PathActionsEndWhereTheySay) {
    struct Case {
        const char* what;
        std::function<Ref<Action>()> build;
        glm::vec2 end;
    };
    // All start from (10, 10). The "by" actions add to it, so (40, 0) ends at (50, 10), while the
    // "to" actions and place end at the given point.
    const Case cases[] = {
        {"jump by",
         [] {
             return jumpBy(0.5f, {40, 0}, 30, 2);
         },
         {50, 10}},
        {"jump to",
         [] {
             return jumpTo(0.5f, {0, 0}, 30, 1);
         },
         {0, 0}},
        {"bezier through absolute points",
         [] {
             return bezierTo(0.5f, {0, 100}, {100, 100}, {100, 0});
         },
         {100, 0}},
        {"bezier by",
         [] {
             return bezierBy(0.5f, {0, 100}, {100, 100}, {100, 0});
         },
         {110, 10}},
        {"place",
         [] {
             return place({-5, 7});
         },
         {-5, 7}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        node->setPosition(10, 10);
        node->runAction(each.build());
        runFor(0.25f);
        // place has no duration and is already at its end, so only the timed actions are checked
        // for being on their way.
        if (each.build()->duration() > 0) {
            EXPECT_NE(node->position(), each.end) << "still on its way";
        }
        // Together 0.55 seconds, a little past the longest duration of 0.5.
        runFor(0.3f);
        EXPECT_NEAR(node->x(), each.end.x, 1e-3f);
        EXPECT_NEAR(node->y(), each.end.y, 1e-3f);
    }
}

TEST_F(ActionTest, JumpsRiseToTheirHeightBetweenHops) {
    // A single hop is at its highest halfway, which is where the run stops.
    node->runAction(jumpBy(1, {0, 0}, 30, 1));
    runFor(0.5f);
    EXPECT_NEAR(node->y(), 30, 0.1f);
}

TEST_F(ActionTest, RotateToTurnsTheShortWayAndScaleByMultiplies) {
    node->setRotation(350);
    node->setScale(2, 3);
    // From 350 to 10 the short way is 20 degrees through 360. Halfway the node reads 0; the long
    // way would read 180.
    node->runAction(rotateTo(0.2f, 10));
    // The factors apply to the current scale: 2 * 0.5 = 1 and 3 * 2 = 6.
    node->runAction(scaleBy(0.2f, 0.5f, 2));
    runFor(0.1f);
    EXPECT_NEAR(node->rotation(), 0, 0.01f);
    runFor(0.1f);
    EXPECT_NEAR(node->rotation(), 10, 0.01f);
    EXPECT_FLOAT_EQ(node->scaleX(), 1);
    EXPECT_FLOAT_EQ(node->scaleY(), 6);
}

TEST_F(ActionTest, BlinkLeavesVisibilityAsItFoundItAndTintReachesItsColour) {
    node->runAction(blink(0.5f, 5));
    node->runAction(tintTo(0.5f, {0, 0, 0}));
    bool wasHidden = false;
    for (int frame = 0; frame < 30; ++frame) {
        director.step(kFrame);
        // Gathers over all frames, since the node may be hidden at any moment of the blink.
        wasHidden |= !node->isVisible();
    }
    frames(1);
    EXPECT_TRUE(wasHidden);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->color(), (Color3B{0, 0, 0}));
    node->runAction(blink(1, 3));
    frames(20);
    // Stopped in the middle of a blink, the node must become visible again even if it was hidden
    // just then.
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

}  // namespace
}  // namespace engine
