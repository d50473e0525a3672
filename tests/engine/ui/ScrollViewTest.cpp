/*
 * Scrolls a 200 x 200 view by touch, wheel and code, and checks where its content ends up and what
 * the delegate is told. The content offset is the container's position relative to the view: at
 * the top of a long list it is negative, and it rises to 0 at the bottom. Dragging may carry the
 * offset past an end while bouncing is on, and the following frames bring it back. The last tests
 * check how touches are shared with other listeners and how drawing is clipped.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine::testing {
namespace {

// Keeps the offset from every call, so the size of the list gives the number of notices and its
// order shows the path.
class CountingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView& view) override { offsets.push_back(view.contentOffset()); }
    std::vector<glm::vec2> offsets;
};

class ScrollViewTest : public UiFixture {
protected:
    // A 200 x 200 view at (100, 100) on the screen.
    ScrollView* makeView(glm::vec2 containerSize) {
        auto* view = create<ScrollView>(glm::vec2(200, 200));
        view->setPosition({100, 100});
        view->setContainerSize(containerSize);
        view->setDelegate(&delegate);
        scene->addChild(view);
        return view;
    }
    CountingDelegate delegate;
};

// The minimum is the view size less the content size: 200 - 500 = -300 for a long list, 200 - 100
// = 100 for a short one. Vertically a short list has a single valid offset, 100, and both clamps
// give it. Horizontally a positive minimum is not used: the narrow content has 150, yet it clamps
// to 0.
TEST_F(ScrollViewTest, MinimumOffsetIsViewMinusContentAndMayBePositive) {
    struct Case {
        glm::vec2 content, minimum, atTop, clampedFar, clampedNear;
    };
    // Clamped: an offset far past the start (-1000, -1000), and one past the end (50, 50).
    const Case cases[] = {
        {{200, 500}, {0, -300}, {0, -300}, {0, -300}, {0, 0}},
        {{200, 100}, {0, 100}, {0, 100}, {0, 100}, {0, 100}},  // a short list: its top meets the view's top
        {{400, 200}, {-200, 0}, {0, 0}, {-200, 0}, {0, 0}},
        {{50, 500}, {150, -300}, {0, -300}, {0, -300}, {0, 0}},  // narrow: it keeps to the left
    };
    for (const auto& each : cases) {
        auto* view = makeView(each.content);
        EXPECT_EQ(view->minContainerOffset(), each.minimum);
        view->setContentOffset({0, view->minContainerOffset().y});
        EXPECT_EQ(view->contentOffset(), each.atTop);
        EXPECT_EQ(view->clampedOffset({-1000, -1000}), each.clampedFar);
        EXPECT_EQ(view->clampedOffset({50, 50}), each.clampedNear);
        // Each case adds a view at the same place, so the last one is taken out first.
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ResizingTheContainerLeavesTheOffsetAlone) {
    auto* view = makeView({200, 500});
    view->setContentOffset({0, -120});
    view->setContainerSize({200, 150});
    // Content 150 high in a view of 200 would clamp to 50, but resizing alone does not move it.
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, -120));
    view->setViewSize({200, 100});
    // The view is now 100 high and the content 150, hence 100 - 150 = -50.
    EXPECT_EQ(view->minContainerOffset(), glm::vec2(0, -50));
}

TEST_F(ScrollViewTest, DragScrollsBouncesBackAndTellsEveryStep) {
    auto* view = makeView({200, 500});
    view->setDirection(ScrollDirection::Vertical);
    view->setContentOffset({0, -300});
    delegate.offsets.clear();
    // Six steps of (5, 10). The sideways part is ignored because the view scrolls vertically. With
    // one step lost to the threshold about 50 of the 60 remain, which clears the bar of 40 and
    // gives at least five notices.
    drag({200, 200}, {230, 260}, 6);  // the first step is below the drag threshold
    EXPECT_EQ(view->contentOffset().x, 0);
    EXPECT_GT(view->contentOffset().y, -300 + 40);
    EXPECT_GE(delegate.offsets.size(), 5u);

    // Dragged past the bottom end, then settling back inside over a few frames, telling each one.
    view->setContentOffset({0, -20});
    // Moves 150 up from an offset of -20, far beyond the end at 0.
    drag({200, 150}, {200, 300}, 10);
    EXPECT_GT(view->contentOffset().y, 0);
    delegate.offsets.clear();
    frames(60);
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, 0));
    EXPECT_GT(delegate.offsets.size(), 3u);

    view->setBounceable(false);
    view->setContentOffset({0, 40});
    // Without bouncing, an offset set from code is clamped at once, and the drag below cannot pass
    // the end either.
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, 0));
    drag({200, 150}, {200, 300}, 10);
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, 0));
}

TEST_F(ScrollViewTest, AnimatedOffsetTellsTheDelegateEveryFrame) {
    auto* view = makeView({200, 1000});
    delegate.offsets.clear();
    view->setContentOffsetInDuration({0, -600}, 0.5f);
    // Starting the animation moves nothing yet; the first notice comes with a frame.
    EXPECT_TRUE(delegate.offsets.empty());
    frames(40);
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, -600));
    // Half a second takes about 30 frames, so the rest of the 40 must bring no further notices.
    EXPECT_GE(delegate.offsets.size(), 30u);
    EXPECT_LE(delegate.offsets.size(), 31u);
    // The offset runs from 0 down to -600 and must not turn back on the way.
    for (std::size_t at = 1; at < delegate.offsets.size(); ++at)
        EXPECT_LE(delegate.offsets[at].y, delegate.offsets[at - 1].y);
}

TEST_F(ScrollViewTest, TouchesCanBeSwitchedOffAndTheWheelScrolls) {
    auto* view = makeView({200, 500});
    view->setDirection(ScrollDirection::Vertical);
    view->setContentOffset({0, -300});
    input().wheelScrolled({200, 200}, -1);  // towards the user: further down the list
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, -300 + ScrollView::kWheelStep));
    // The view covers 100 to 300 on both axes, so the wheel has no effect at (20, 20).
    input().wheelScrolled({20, 20}, -1);  // outside the view
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, -300 + ScrollView::kWheelStep));
    // Ten steps towards the top would pass the end, and the offset stops at -300.
    input().wheelScrolled({200, 200}, 10);
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, -300));

    // Switching touches off stops the wheel too.
    view->setTouchEnabled(false);
    drag({200, 150}, {200, 250});
    input().wheelScrolled({200, 200}, -1);
    EXPECT_EQ(view->contentOffset(), glm::vec2(0, -300));
}

TEST_F(ScrollViewTest, AnEndItNeverHeardDoesNotLockIt) {
    auto* view = makeView({200, 500});
    view->setContentOffset({0, -300});
    input().touchBegan(0, {200, 200});
    // Paused, the view misses the release and may still count finger 0 as down. The drag
    // afterwards must be taken as a new touch and scroll as usual.
    view->pause();  // the end of this touch goes unheard
    input().touchEnded(0, {200, 200});
    view->resume();
    drag({200, 150}, {200, 250});
    EXPECT_GT(view->contentOffset().y, -300);
}

TEST_F(ScrollViewTest, ListenersOverTheListAndBehindItGetTheSameTouch) {
    auto* view = makeView({200, 500});
    view->setDirection(ScrollDirection::Vertical);
    view->setContentOffset({0, -300});
    std::vector<std::string> log;
    auto listen = [&](Node* node, std::string name) {
        auto* listener = create<TouchListener>();
        // The name is captured by value because the function outlives this call, while the log
        // belongs to the test and is shared by reference. Returning true claims the touch, so that
        // its moves and its end are delivered as well.
        listener->began = [&log, name](const Touch&) { return log.push_back(name + " began"), true; };
        listener->moved = [&log, name](const Touch&) { log.push_back(name + " moved"); };
        listener->ended = [&log, name](const Touch& touch) {
            log.push_back(name + " ended");
            // The touch keeps the point where it began, although it ends 60 higher.
            EXPECT_EQ(touch.startLocation, glm::vec2(200, 200));
        };
        node->addListener(listener);
    };
    auto* tile = create<Node>();
    view->container()->addChild(tile);
    listen(tile, "tile");
    listen(scene, "scene");
    input().touchBegan(0, {200, 200});
    input().touchMoved(0, {200, 260});
    input().touchEnded(0, {200, 260});
    EXPECT_EQ(log, (std::vector<std::string>{"tile began", "scene began", "tile moved", "scene moved", "tile ended",
                                             "scene ended"}));
    // The view lies between the two listeners and scrolls with the same touch, without keeping it
    // from either.
    EXPECT_GT(view->contentOffset().y, -300);
}

TEST_F(ScrollViewTest, ClipsToItsRectangleWhileAnAncestorScales) {
    // With the design size equal to the picture size, one unit is one pixel. The director is
    // shared with other tests, so the end of this one puts the usual size back.
    Director::instance().setDesignSize({kSize, kSize});
    auto* holder = create<Node>();
    holder->setContentSize({kSize, kSize});
    // The holder scales around its centre at (32, 32), which is also the centre of the view.
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setPosition({32, 32});
    scene->addChild(holder);
    auto* view = create<ScrollView>(glm::vec2(20, 20));
    view->setPosition({22, 22});  // covers 22..42 before the holder scales
    auto* fill = create<LayerColor>(Color4B{255, 0, 0, 255}, 60.0f, 60.0f);
    // Reaches 20 beyond the view on every side and covers 2 to 62 in the picture, so black pixels
    // in that range come from the clipping and not from missing content.
    fill->setPosition({-20, -20});
    view->container()->addChild(fill);
    holder->addChild(view);

    drawScene();
    EXPECT_EQ(pixel(30, 30), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(20, 30), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(45, 45), (Color4B{0, 0, 0, 255}));

    // Halving the distances from 32 turns 22..42 into 27..37. The fill still covers 17 to 47, so
    // black at 25 and 39 shows that the clip rectangle shrank with the holder.
    holder->setScale(0.5f);  // the view now covers 27..37
    drawScene();
    EXPECT_EQ(pixel(32, 32), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(25, 32), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(39, 32), (Color4B{0, 0, 0, 255}));
    Director::instance().setDesignSize({640, 1136});
}

}  // namespace
}  // namespace engine::testing
