/*
 * Builds small node trees and checks how they draw, map points, pass on opacity and colour, enter
 * and leave a running scene, and run actions and schedules. Drawing is judged from what a visit
 * leaves behind: names in the fixture's list, or quads in its recording renderer. Entry and exit
 * are judged from the log that probe nodes write to. Tests that need time to pass attach their
 * nodes to the scene from runScene and then advance it by whole frames, as nothing ticks on a node
 * outside a running scene.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/support/SceneTesting.h"

namespace engine {
namespace {

using testing::EngineTest;
using testing::kFrame;
using testing::ProbeNode;

// Writes its name into a shared list when drawn.
class DrawnNode : public Node {
public:
    // Takes the arguments given to create after the type. The list is only borrowed, so it has to
    // outlive every visit to this node.
    bool init(std::vector<std::string>* drawn, std::string name) {
        mDrawn = drawn;
        setName(name);
        return true;
    }
    // Ignores renderer and transform: the position of the name in the list is the whole result, so
    // the list reads as the order of the draw calls.
    void draw(Renderer&, const Transform&) override { mDrawn->push_back(name()); }

private:
    std::vector<std::string>* mDrawn = nullptr;
};

class NodeTest : public EngineTest {
protected:
    // Refilled by every drawOrder call, whereas the log below keeps growing until a test clears
    // it.
    std::vector<std::string> drawn;
    std::vector<std::string> log;
    testing::RecordingRenderer renderer;

    DrawnNode* drawnNode(const std::string& name) { return create<DrawnNode>(&drawn, name); }
    // Empties the list before the visit, so a test can call this repeatedly after changing the
    // tree and see just the latest pass. The result is a copy and stays valid through later calls.
    std::vector<std::string> drawOrder(Node& root) {
        drawn.clear();
        root.visit(renderer, Transform(1));
        return drawn;
    }
};

// One tree of a parent and its direct children. The reordering starts once all children have been
// added, so it acts on a complete list.
struct ZOrderCase {
    const char* what;
    std::vector<std::pair<std::string, int>> added;      // name, z, in order of adding
    std::vector<std::pair<std::string, int>> reordered;  // then set again
    std::vector<std::string> expected;                   // drawing order, "parent" being the node itself
};

// Siblings sort by z, and equal z falls back to arrival, where setting z counts as arriving anew.
// With a, b and c all at 5, setting a to 5 again yields b, c, a. The INT_MIN and INT_MAX case
// rules out comparing by subtraction, since their difference does not fit in an int.
TEST_F(NodeTest, ChildrenDrawBySortedZOrderThenArrival) {
    const ZOrderCase cases[] = {
        {"equal z keeps the order of adding", {{"a", 0}, {"b", 0}, {"c", 0}}, {}, {"parent", "a", "b", "c"}},
        {"negative z is drawn behind the parent", {{"a", 1}, {"b", -1}, {"c", 0}}, {}, {"b", "parent", "c", "a"}},
        {"setting the same z again is a new arrival",
         {{"a", 5}, {"b", 5}, {"c", 5}},
         {{"a", 5}},
         {"parent", "b", "c", "a"}},
        {"the extremes of int compare without overflow",
         {{"top", INT_MAX}, {"low", INT_MIN}, {"mid", 0}, {"top2", INT_MAX}},
         {},
         {"low", "parent", "mid", "top", "top2"}},
        {"a blocker at INT_MAX re-added goes in front of the one before",
         {{"hand", INT_MAX}, {"blocker", INT_MAX}},
         {{"hand", INT_MAX}},
         {"parent", "blocker", "hand"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Ref<DrawnNode> parent = drawnNode("parent");
        // The name is also given to addChild, and the reordering on the next line looks the child
        // up by it.
        for (auto& [name, z] : each.added) parent->addChild(drawnNode(name), z, name);
        for (auto& [name, z] : each.reordered) parent->reorderChild(parent->childByName(name), z);
        EXPECT_EQ(drawOrder(*parent), each.expected);
    }
}

// The inner node is itself visible, so its absence from the list shows that the visit stops at the
// hidden node and does not go on to its children.
TEST_F(NodeTest, InvisibleSubtreeIsNotDrawnButStaysInTheTree) {
    Ref<DrawnNode> parent = drawnNode("parent");
    auto* hidden = drawnNode("hidden");
    parent->addChild(hidden);
    hidden->addChild(drawnNode("inner"));
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(*parent), std::vector<std::string>{"parent"});
    EXPECT_EQ(parent->childCount(), 1u);
}

// Covering is a second switch beside visibility, and a node is drawn when neither one stops it.
// Keeping them apart lets one piece of code cover a node while another goes on changing its
// visibility.
TEST_F(NodeTest, ACoveredSubtreeIsLeftOutOfDrawingAndKeepsItsOwnVisibility) {
    Ref<DrawnNode> parent = drawnNode("parent");
    auto* covered = drawnNode("covered");
    parent->addChild(covered);
    covered->addChild(drawnNode("inner"));
    covered->setCovered(true);
    EXPECT_EQ(drawOrder(*parent), std::vector<std::string>{"parent"});
    EXPECT_TRUE(covered->isVisible());
    // Hidden and shown again meanwhile, as the game does: uncovering shows what it shows then.
    covered->setVisible(false);
    covered->setVisible(true);
    // Visible again but still covered, so setVisible(true) must not lift the cover.
    EXPECT_EQ(drawOrder(*parent), std::vector<std::string>{"parent"});
    covered->setCovered(false);
    EXPECT_EQ(drawOrder(*parent), (std::vector<std::string>{"parent", "covered", "inner"}));
}

TEST_F(NodeTest, TagLookupSeesDirectChildrenOnlyAndZeroIsATag) {
    Ref<Node> parent = create<Node>();
    auto* zero = create<Node>();
    auto* untagged = create<Node>();
    // Added first and without a tag. If an untagged node counted as having tag 0, the lookup of 0
    // below would meet this one before the right one.
    parent->addChild(untagged);
    parent->addChild(zero, 0, 0);
    auto* grandchild = create<Node>();
    // Tag 7 exists in the tree, but one level too deep for a lookup that starts at the parent.
    untagged->addChild(grandchild, 0, 7);
    EXPECT_EQ(parent->childByTag(0), zero);
    EXPECT_EQ(untagged->tag(), kNoTag);
    EXPECT_EQ(parent->childByTag(7), nullptr);
    parent->removeChildByTag(0);
    EXPECT_EQ(parent->childByTag(0), nullptr);
    EXPECT_EQ(parent->childCount(), 1u);
}

// A node's settings and one point in its own space, with the place where that point must land. The
// node has no parent, so its world space is the space it is positioned in. Angles are in degrees,
// and the anchor is a fraction of the size.
struct TransformCase {
    const char* what;
    glm::vec2 size, anchor, position, scale;
    float rotation, rotationX, rotationY;
    bool ignoreAnchor;
    glm::vec2 local, world;
};

TEST_F(NodeTest, LocalPointsMapToTheParentThroughAnchorScaleAndRotation) {
    // The anchor is the fixed point of scaling. A 100 by 50 node anchored at its middle on (200,
    // 300) has its corner at (200 - 50, 300 - 25) = (150, 275), and at scale 2 at (200 - 100, 300
    // - 50) = (100, 250). When the anchor is ignored for position, the corner goes to (200, 300)
    // and the middle to (250, 325), so scale 2 moves the corner to (250 - 100, 325 - 50) = (150,
    // 275). The cosine of 60 degrees is one half, which turns 10 into 5.
    const TransformCase cases[] = {
        {"placed by its anchor", {100, 50}, {0.5f, 0.5f}, {200, 300}, {1, 1}, 0, 0, 0, false, {0, 0}, {150, 275}},
        {"scaled about the anchor", {100, 50}, {0.5f, 0.5f}, {200, 300}, {2, 2}, 0, 0, 0, false, {0, 0}, {100, 250}},
        {"a layer: placed by its corner, scaled about its centre",
         {100, 50},
         {0.5f, 0.5f},
         {200, 300},
         {2, 2},
         0,
         0,
         0,
         true,
         {0, 0},
         {150, 275}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {0, 0}, {1, 1}, 90, 0, 0, false, {10, 0}, {0, -10}},
        {"turning about y narrows by the cosine", {0, 0}, {0, 0}, {0, 0}, {1, 1}, 0, 0, 60, false, {10, 4}, {5, 4}},
        {"turning about x flattens by the cosine", {0, 0}, {0, 0}, {0, 0}, {1, 1}, 0, 60, 0, false, {4, 10}, {4, 5}},
        {"per-axis scale", {0, 0}, {0, 0}, {10, 10}, {2, 3}, 0, 0, 0, false, {1, 1}, {12, 13}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Ref<Node> node = create<Node>();
        node->setContentSize(each.size);
        node->setAnchorPoint(each.anchor);
        node->setPosition(each.position);
        node->setScale(each.scale.x, each.scale.y);
        node->setRotation(each.rotation);
        node->setRotationX(each.rotationX);
        node->setRotationY(each.rotationY);
        node->setIgnoreAnchorPointForPosition(each.ignoreAnchor);
        const glm::vec2 world = node->convertToWorldSpace(each.local);
        EXPECT_NEAR(world.x, each.world.x, 1e-3f);
        EXPECT_NEAR(world.y, each.world.y, 1e-3f);
        // The way back must undo the way there. This works for every case because none of them
        // flattens an axis to nothing, which would leave no inverse.
        const glm::vec2 back = node->convertToNodeSpace(world);
        EXPECT_NEAR(back.x, each.local.x, 1e-3f);
        EXPECT_NEAR(back.y, each.local.y, 1e-3f);
    }
}

// The child's middle sits at (10, 10) in the parent, so its corner is at (0, 0) there and at (100,
// 100) in the world. Going back, (120, 120) becomes (120 - 100) / 2 = 10 on each axis, which is 10
// from the child's corner and 0 from its anchor.
TEST_F(NodeTest, NestedNodesCombineTransformsAndConvertTouchesBack) {
    Ref<Node> parent = create<Node>();
    parent->setPosition(100, 100);
    parent->setScale(2);
    auto* child = create<Node>();
    child->setPosition(10, 10);
    child->setContentSize({20, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    parent->addChild(child);
    EXPECT_EQ(child->convertToWorldSpace({0, 0}), glm::vec2(100, 100));
    EXPECT_EQ(child->convertToNodeSpace({120, 120}), glm::vec2(10, 10));
    EXPECT_EQ(child->convertToNodeSpaceAR({120, 120}), glm::vec2(0, 0));
}

// A zero scale cannot be inverted, so no world point has a counterpart inside the node. Conversion
// must then give a point outside the content, and the hit test must refuse.
TEST_F(NodeTest, PointsNeverFallInsideANodeScaledToZero) {
    Ref<Node> parent = create<Node>();
    auto* button = create<Node>();
    button->setContentSize({100, 100});
    parent->addChild(button);
    const Rect inside{0, 0, 100, 100};
    EXPECT_TRUE(inside.contains(button->convertToNodeSpace({50, 50})));
    EXPECT_TRUE(button->hitTest({50, 50}));
    // Zeroes first the button and then its parent, because a zero anywhere up the chain spoils the
    // combined transform. Setting the scale back to 1 at the end makes the second pass depend on
    // the parent alone.
    for (Node* zeroed : {static_cast<Node*>(button), parent.get()}) {
        zeroed->setScale(0);
        EXPECT_FALSE(inside.contains(button->convertToNodeSpace({0, 0})));
        EXPECT_FALSE(button->hitTest({0, 0}));
        EXPECT_FALSE(button->hitTest({50, 50}));
        zeroed->setScale(1);
    }
}

// At scale 2 the box measures 200 by 100 around the anchor at (10, 20), so it starts at (10 - 100,
// 20 - 50) = (-90, -30). A quarter turn swaps width and height; those are compared with a
// tolerance because the sine and cosine are rounded.
TEST_F(NodeTest, BoundingBoxIsInTheParentSpaceWithScaleAndRotation) {
    Ref<Node> node = create<Node>();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 20);
    node->setScale(2);
    const Rect scaled = node->boundingBox();
    EXPECT_FLOAT_EQ(scaled.x, -90);
    EXPECT_FLOAT_EQ(scaled.y, -30);
    EXPECT_FLOAT_EQ(scaled.width, 200);
    EXPECT_FLOAT_EQ(scaled.height, 100);
    node->setRotation(90);
    const Rect turned = node->boundingBox();
    EXPECT_NEAR(turned.width, 100, 1e-3f);
    EXPECT_NEAR(turned.height, 200, 1e-3f);
}

// Each switch sits on the parent and governs what its children take over, independently of the
// other. An opaque white child under opacity 127 shows 127 with the switch on and stays at 255
// with it off.
TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereSwitchedOn) {
    struct Case {
        const char* what;
        bool cascadeOpacity, cascadeColor;
        std::uint8_t childOpacity;
        Color3B childColor;
    };
    const Case cases[] = {
        {"off by default: a transparent parent keeps visible children", false, false, 255, {255, 255, 255}},
        {"opacity alone", true, false, 127, {255, 255, 255}},
        {"colour alone", false, true, 255, {255, 0, 0}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Ref<Node> root = create<Node>();
        root->setOpacity(0);  // not cascading: must not reach the parent
        root->setCascadeOpacityEnabled(false);
        auto* parent = create<Node>();
        root->addChild(parent);
        parent->setOpacity(127);
        parent->setColor({255, 0, 0});
        parent->setCascadeOpacityEnabled(each.cascadeOpacity);
        parent->setCascadeColorEnabled(each.cascadeColor);
        auto* child = create<Node>();
        parent->addChild(child);
        EXPECT_EQ(child->displayedOpacity(), each.childOpacity);
        EXPECT_EQ(child->displayedColor(), each.childColor);
        // Children added later inherit too.
        auto* late = create<Node>();
        // Added after the parent's values and switches were set, so the inherited value has to be
        // worked out on adding and not just when the parent changes.
        parent->addChild(late);
        EXPECT_EQ(late->displayedOpacity(), each.childOpacity);
    }
}

// Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64, the alpha expected in the
// quad. Red, green and blue arrive unchanged. Corner 0 is the layer's position and corner 3 the
// opposite one, (5 + 10, 5 + 20).
TEST_F(NodeTest, ColourLayerDrawsAnUntexturedQuadWithItsCascadedOpacity) {
    Ref<Node> parent = create<Node>();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    auto* layer = create<LayerColor>(Color4B{3, 0, 76, 128}, 10, 20);
    layer->setPosition(5, 5);
    layer->setBlendMode(BlendMode::Additive);
    parent->addChild(layer);
    parent->addChild(create<LayerColor>(Color4B{0, 0, 0, 0}, 10, 10));  // fully transparent: not drawn
    parent->visit(renderer, Transform(1));
    ASSERT_EQ(renderer.quads.size(), 1u);
    const auto& quad = renderer.quads[0];
    EXPECT_EQ(quad.texture, nullptr);
    EXPECT_EQ(quad.blend, BlendMode::Additive);
    EXPECT_EQ(quad.corners[0].position, glm::vec2(5, 5));
    EXPECT_EQ(quad.corners[3].position, glm::vec2(15, 25));
    EXPECT_EQ(quad.corners[0].color, (Color4B{3, 0, 76, 64}));
}

// Both entry and exit run in two passes over the subtree, children before their parent in each.
// The second pass starts only when the first has reached every node, so in the "entered" step a
// node can count on the whole subtree having entered.
TEST_F(NodeTest, AddingToARunningSceneEntersTheWholeSubtreeThenFinishes) {
    auto* scene = runScene();
    // The Ref keeps the parent alive after its removal, so that it can still be asked whether it
    // runs.
    Ref<ProbeNode> parent = create<ProbeNode>(&log, "parent");
    parent->addChild(create<ProbeNode>(&log, "child"));
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"child:enter", "parent:enter", "child:entered", "parent:entered"}));
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child:exitStart", "parent:exitStart", "child:exit", "parent:exit"}));
    EXPECT_FALSE(parent->isRunning());
}

TEST_F(NodeTest, ANodeAddedDuringItsParentsEntryEntersOnce) {
    auto* scene = runScene();
    Ref<Node> parent = create<Node>();
    int entries = 0;
    // The child arrives while its parent is in the middle of entering. It could be entered both by
    // addChild and by the parent's own pass over its children; exactly one of them must do it.
    parent->setOnEnterCallback([&] {
        auto* late = create<ProbeNode>(&log, "late");
        late->setOnEnterCallback([&] { ++entries; });
        parent->addChild(late);
    });
    scene->addChild(parent);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"late:enter", "late:entered"}));
}

TEST_F(NodeTest, ADestroyedParentLeavesItsRetainedChildFreeToMove) {
    auto* scene = runScene();
    Ref<Node> child = create<Node>();
    {
        // This Ref lives only to the end of the block. After that the child is held by the test
        // while its parent goes away.
        Ref<Node> parent = create<Node>();
        parent->addChild(child);
        scene->addChild(parent);
        parent->removeFromParent();
    }
    director.step(kFrame);  // the pool lets go of the parent
    // The parent has to clear the child's link to it when it is destroyed; otherwise the child
    // would point at freed memory and could not be added elsewhere.
    EXPECT_EQ(child->parent(), nullptr);
    scene->addChild(child);
    child->runAction(moveBy(2 * kFrame, {10, 0}));
    frames(2);
    EXPECT_FLOAT_EQ(child->x(), 10);
}

// Work given to a node outside the scene is kept but stands still. The three frames before entry
// are not made up for afterwards: one frame then moves the node by 5 and ticks once.
TEST_F(NodeTest, ActionsAndSchedulesWaitUntilTheNodeEnters) {
    auto* scene = runScene();
    Ref<Node> node = create<Node>();
    int ticks = 0;
    node->runAction(moveBy(kFrame, {5, 0}));
    node->schedule([&](float) { ++ticks; }, "tick");
    frames(3);
    EXPECT_EQ(node->x(), 0);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    frames(1);
    EXPECT_FLOAT_EQ(node->x(), 5);
    EXPECT_EQ(ticks, 1);
}

TEST_F(NodeTest, PausingStopsTheNodesOwnWorkNotItsChildren) {
    auto* scene = runScene();
    auto* parent = create<Node>();
    auto* child = create<Node>();
    scene->addChild(parent);
    parent->addChild(child);
    int parentTicks = 0, childTicks = 0, lateTicks = 0;
    parent->schedule([&](float) { ++parentTicks; }, "tick");
    child->schedule([&](float) { ++childTicks; }, "tick");
    parent->pause();
    parent->schedule([&](float) { ++lateTicks; }, "late");  // made while paused: starts paused
    frames(2);
    EXPECT_EQ(parentTicks, 0);
    EXPECT_EQ(lateTicks, 0);
    EXPECT_EQ(childTicks, 2);
    // Resuming wakes both the schedule that was paused and the one made during the pause. Each
    // ticks once for the one frame, with no catching up.
    parent->resume();
    frames(1);
    EXPECT_EQ(parentTicks, 1);
    EXPECT_EQ(lateTicks, 1);
}

TEST_F(NodeTest, ANodeRemovingItselfInItsCallbackLivesUntilTheCallbackReturns) {
    auto* scene = runScene();
    // Reports its own destruction through the flag, which must be set before the node can be
    // destroyed.
    struct Watched : Node {
        bool* freed = nullptr;
        ~Watched() override { *freed = true; }
    };
    // freedDuringCallback starts as true, so the test also fails if the callback never runs.
    bool freed = false, freedDuringCallback = true;
    auto* node = create<Watched>();
    node->freed = &freed;
    scene->addChild(node);
    node->schedule(
        [&, node](float) {
            node->removeFromParent();
            AutoreleasePool::drain();  // even a drain inside the callback must not free it
            freedDuringCallback = freed;
        },
        "once", 0, 0);
    frames(1);
    EXPECT_FALSE(freedDuringCallback);
    // The protection must end with the callback: by the end of this frame the node has to be gone.
    frames(1);
    EXPECT_TRUE(freed);
}

// Clean-up reaches down to the child although only the parent is removed. Without it the action
// and the schedule survive, stand still while detached and go on when the parent is added again.
TEST_F(NodeTest, RemovalWithCleanupEndsTheSubtreesActionsAndSchedulesButKeepsThemWithout) {
    auto* scene = runScene();
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
        Ref<Node> parent = create<Node>();
        auto* child = create<Node>();
        parent->addChild(child);
        scene->addChild(parent);
        int calls = 0;
        child->runAction(sequence(delay(0.1f), call([&] { ++calls; })));
        child->schedule([&](float) { ++calls; }, "tick");
        parent->removeFromParent(cleanup);
        EXPECT_EQ(child->runningActionCount(), cleanup ? 0u : 1u);
        EXPECT_EQ(child->isScheduled("tick"), !cleanup);
        frames(10);
        EXPECT_EQ(calls, 0);
        scene->addChild(parent);
        frames(10);
        // Eleven is ten ticks, one per frame, plus the single call at the end of the sequence,
        // whose 0.1 seconds pass within those ten frames.
        EXPECT_EQ(calls, cleanup ? 0 : 11);
        // Takes the parent out again, so that the next round starts with a scene that no longer
        // holds it.
        parent->removeFromParent();
    }
}

}  // namespace
}  // namespace engine
