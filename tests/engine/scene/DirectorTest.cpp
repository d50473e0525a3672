/*
 * Checks when the Director carries out scene changes and which hooks the scenes get, in what
 * order. Probe scenes write their hooks and their freeing into one shared log, and the tests
 * compare it after single steps. A change is accepted or refused in the call itself but takes
 * effect in a later step, so the pattern is to call, step once, read the log, then run out the
 * fade. Other tests cover drawing during a fade, the time passed to schedules and the autorelease
 * pool.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Transition.h"
#include "engine/support/SceneTesting.h"

namespace engine {
namespace {

using testing::kFrame;
using testing::ProbeScene;
using Log = std::vector<std::string>;

class DirectorTest : public testing::EngineTest {
protected:
    Log log;
    ProbeScene* scene(const std::string& name) { return create<ProbeScene>(&log, name); }
    // Runs `first` until its entry has finished and forgets the log so far.
    ProbeScene* start(const std::string& name) {
        auto* first = scene(name);
        director.runWithScene(first);
        // runWithScene() only queues the scene; this step makes it the running one.
        director.step(kFrame);
        log.clear();
        return first;
    }
    // Adding 0.5 rounds to the nearest frame. A division that gives 29.9999 would otherwise lose a
    // frame when cut to int.
    void runFor(float seconds) { frames(int(seconds / kFrame + 0.5f)); }
};

TEST_F(DirectorTest, TheFirstSceneGetsBothEntryHooksAtTheFirstFrame) {
    director.runWithScene(scene("first"));
    // Nothing runs yet, and no hook has been called, until the first step.
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_TRUE(log.empty());
    director.step(kFrame);
    EXPECT_EQ(log, (Log{"first:enter", "first:entered"}));
}

struct ChangeCase {
    const char* what;
    // Asks for the change and returns whether the Director accepted it.
    std::function<bool(Director&, Scene* next)> change;
    Log atChange;  // the hooks of the frame that carries out the change
    Log atEnd;     // and of the frame that ends the transition, if any
    std::size_t stackSize;
};

TEST_F(DirectorTest, SceneChangesGiveTheHooksInFadeOrder) {
    // Without a fade the hooks come in one frame. With a fade the old scene starts to leave and
    // the new one enters at the beginning, while exit and entered wait for the end. A pushed-over
    // scene stays on the stack, so it logs no "freed" and the count is 2.
    const ChangeCase cases[] = {
        {"replace without a fade",
         [](Director& d, Scene* next) { return d.replaceScene(next); },
         {"old:exitStart", "old:exit", "new:enter", "new:entered", "old:freed"},
         {},
         1},
        {"replace with a fade",
         [](Director& d, Scene* next) { return d.replaceScene(fade(next)); },
         {"old:exitStart", "new:enter"},
         {"old:exit", "new:entered", "old:freed"},
         1},
        {"push with a fade",
         [](Director& d, Scene* next) {
             return d.pushScene(fade(next, 0.2f, {255, 255, 255}));
         },
         {"old:exitStart", "new:enter"},
         {"old:exit", "new:entered"},
         2},
        {"push without a fade",
         [](Director& d, Scene* next) { return d.pushScene(next); },
         {"old:exitStart", "old:exit", "new:enter", "new:entered"},
         {},
         2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        director.reset();
        // start() ends by clearing the log, which also drops what the scenes of the case before
        // wrote as they went.
        start("old");
        ASSERT_TRUE(each.change(director, scene("new")));
        EXPECT_TRUE(log.empty()) << "a change never happens inside the call";
        director.step(kFrame);
        EXPECT_EQ(log, each.atChange);
        log.clear();
        // Run for the cases without a fade too: their empty list shows that no hook arrives late.
        runFor(kDefaultFadeSeconds);
        EXPECT_EQ(log, each.atEnd);
        EXPECT_EQ(director.runningScene()->name(), "new");
        EXPECT_FALSE(director.isInTransition());
        EXPECT_EQ(director.sceneCount(), each.stackSize);
    }
}

TEST_F(DirectorTest, PoppingWithAFadeReturnsToTheCoveredSceneAndResumesIt) {
    auto* covered = start("shop");
    int ticks = 0;
    covered->schedule([&](float) { ++ticks; }, "tick");
    director.pushScene(scene("development"));
    frames(2);
    EXPECT_EQ(ticks, 0) << "the covered scene pauses from the frame of the push";
    EXPECT_EQ(director.previousScene(), covered);
    log.clear();

    // The fade wraps the covered scene itself; popping to any other one is refused, as the next
    // test shows.
    ASSERT_TRUE(director.popScene(fade(director.previousScene())));
    director.step(kFrame);
    EXPECT_EQ(log, (Log{"development:exitStart", "shop:enter"}));
    log.clear();
    runFor(kDefaultFadeSeconds);
    // The popped scene is freed after its exit, since the stack no longer holds it.
    EXPECT_EQ(log, (Log{"development:exit", "shop:entered", "development:freed"}));
    EXPECT_EQ(director.runningScene(), covered);
    EXPECT_EQ(director.sceneCount(), 1u);
    EXPECT_GT(ticks, 5) << "its schedules run again";
}

TEST_F(DirectorTest, PoppingWithATransitionToAnotherSceneOrTheLastSceneIsRefused) {
    start("only");
    // With one scene on the stack there is nothing to return to.
    EXPECT_FALSE(director.popScene());
    director.pushScene(scene("top"));
    director.step(kFrame);
    EXPECT_FALSE(director.popScene(fade(scene("stranger"))));
    // The refused pop changed nothing, so a plain one is still accepted.
    EXPECT_TRUE(director.popScene());
}

TEST_F(DirectorTest, ChangesAreRefusedWhilePendingOrInATransitionAndTheRefusedSceneIsFreed) {
    start("old");
    ASSERT_TRUE(director.replaceScene(fade(scene("new"))));
    // Refused because the first change is still waiting for its step; the two refusals below come
    // from the running fade.
    EXPECT_FALSE(director.replaceScene(scene("pending")));
    director.step(kFrame);
    EXPECT_TRUE(director.isInTransition());
    EXPECT_EQ(director.runningScene()->name(), "new") << "the incoming scene runs during the fade";
    EXPECT_FALSE(director.pushScene(scene("fading")));
    EXPECT_FALSE(director.popScene());
    // "fading" was made after the last step drained the pool, so it takes one more step to free
    // it.
    director.step(kFrame);
    EXPECT_NE(std::find(log.begin(), log.end(), "pending:freed"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "fading:freed"), log.end());
}

TEST_F(DirectorTest, TheOutgoingSceneKeepsRunningDuringTheFade) {
    auto* old = start("old");
    int ticks = 0;
    old->schedule([&](float) { ++ticks; }, "tick");
    director.replaceScene(fade(scene("new"), 1.0f));
    // Half of the one second fade, so the old scene is still leaving. That is 30 frames, and one
    // may go missing at the start.
    runFor(0.5f);
    EXPECT_GE(ticks, 29);
}

TEST_F(DirectorTest, ASceneChangeAskedForInTheIncomingScenesFinishHookIsCarriedOut) {
    start("old");
    // Held by a Ref because the pool is drained at each step, long before the Director is given
    // this scene.
    Ref<Scene> next = scene("next");
    struct Chain : ProbeScene {
        std::function<void()> finished;
        void onEnterTransitionDidFinish() override {
            ProbeScene::onEnterTransitionDidFinish();
            finished();
        }
    };
    auto* middle = create<Chain>(&log, "middle");
    bool accepted = false;
    // Runs inside the hook that ends the first change; the Director must already take new requests
    // at that moment.
    middle->finished = [&] { accepted = director.replaceScene(next); };
    director.replaceScene(fade(middle));
    runFor(kDefaultFadeSeconds + kFrame);
    EXPECT_TRUE(accepted);
    // The accepted change is carried out in the following step, as with a call from outside.
    frames(1);
    EXPECT_EQ(director.runningScene(), next);
}

TEST_F(DirectorTest, FadeDrawsTheOutgoingSceneThenTheIncomingUnderAColourCover) {
    testing::RecordingRenderer renderer;
    director.setRenderer(&renderer);
    auto* old = start("old");
    old->addChild(create<LayerColor>(Color4B{255, 0, 0, 255}));
    auto* next = scene("new");
    next->addChild(create<LayerColor>(Color4B{0, 0, 255, 255}));
    director.replaceScene(fade(next, 0.2f, {0, 0, 0}));
    struct Frame {
        Color3B scene;
        std::uint8_t cover;
    };
    std::vector<Frame> seen;
    for (int frame = 0; frame < 12; ++frame) {
        renderer.quads.clear();
        director.step(kFrame);
        // During the fade a frame has two quads, the layer of one scene and then the cover.
        // Another count means that the fade is over.
        if (renderer.quads.size() != 2) break;
        const auto& content = renderer.quads[0].corners[0].color;
        seen.push_back({{content.r, content.g, content.b}, renderer.quads[1].corners[0].color.a});
    }
    // The renderer is a local, so it is detached before an ASSERT can return from the test.
    director.setRenderer(nullptr);
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen.front().scene, (Color3B{255, 0, 0}));
    EXPECT_EQ(seen.back().scene, (Color3B{0, 0, 255}));
    // The cover is thin at both ends and nearly opaque between them, which hides the switch from
    // red to blue.
    EXPECT_LT(seen.front().cover, 64);
    EXPECT_LT(seen.back().cover, 64);
    const auto darkest = std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.cover < b.cover; });
    EXPECT_GT(darkest->cover, 200);
}

TEST_F(DirectorTest, NothingRunsWhileStoppedAndTheFirstFrameAfterGetsOneInterval) {
    auto* running = start("game");
    double clock = 1000;
    // Time moves only when the test changes `clock`, so the intervals are exact.
    director.setClock([&] { return clock; });
    float lastDt = 0;
    int ticks = 0;
    running->scheduleUpdate();
    running->schedule([&](float dt) { lastDt = dt, ++ticks; }, "tick");
    director.mainLoop();
    // There is no earlier loop to measure from, so the first one gets the nominal interval.
    EXPECT_FLOAT_EQ(lastDt, director.animationInterval());
    clock += 0.02;
    director.mainLoop();
    EXPECT_NEAR(lastDt, 0.02f, 1e-4f);
    director.stopAnimation();
    ticks = 0;
    // An hour passes while stopped; neither mainLoop() nor a direct step() may run the schedule.
    clock += 3600;
    director.mainLoop();
    director.step(kFrame);
    EXPECT_EQ(ticks, 0);
    director.startAnimation();
    director.mainLoop();
    EXPECT_EQ(ticks, 1);
    // The hour is not handed on: the time is measured afresh after the restart, so schedules do
    // not jump.
    EXPECT_FLOAT_EQ(lastDt, director.animationInterval());
}

TEST_F(DirectorTest, EachFrameDrainsTheAutoreleasePool) {
    start("game");
    // Nothing keeps this node, so it waits in the pool until the step ends its life.
    create<Node>();
    EXPECT_GT(AutoreleasePool::pending(), 0u);
    director.step(kFrame);
    EXPECT_EQ(AutoreleasePool::pending(), 0u);
}

}  // namespace
}  // namespace engine
