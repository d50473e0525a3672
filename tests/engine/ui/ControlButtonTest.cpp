/*
 * Sends touches to a button on a panel in a scene and checks when its handler runs and what the
 * button shows in each state. The fixture's handler records how often it ran and the tags of the
 * sender and its parent, so tests can compare plain numbers after a tap. Other tests change
 * visibility, scale, opacity, frames or titles and look at the button's sprites, its label or the
 * drawn pixels.
 */
#include "engine/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"

namespace engine::testing {
namespace {

class ControlButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = create<Node>();
        panel->setTag(7);
        scene->addChild(panel);
        button = create<ControlButton>();
        ASSERT_TRUE(button->setBackgroundFrame(ControlState::Normal, "white"));
        button->setContentSize({100, 40});
        button->setPosition({200, 300});  // centred: covers 150..250 x 280..320
        button->setTag(3);
        // Reading the parent's tag inside the handler also shows that the button is still attached
        // to the panel when it runs.
        button->setHandler([this](ControlButton& sender) {
            ++presses;
            senderTag = sender.tag();
            parentTag = sender.parent()->tag();
        });
        panel->addChild(button);
    }

    Node* panel = nullptr;
    ControlButton* button = nullptr;
    int presses = 0;
    int senderTag = 0, parentTag = 0;
    // The button's centre, and a point well to the right of its edge at x 250.
    static constexpr glm::vec2 kInside{200, 300};
    static constexpr glm::vec2 kOutside{400, 300};
};

TEST_F(ControlButtonTest, PressAndReleaseInsideRunsTheHandlerWithTheSender) {
    input().touchBegan(0, kInside);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->scale(), ControlButton::kZoomFactor);
    // Touching down highlights and zooms; the handler waits for the release.
    EXPECT_EQ(presses, 0);
    // Released at (210, 305), a different point but still within the button, so it counts as a
    // press.
    input().touchEnded(0, kInside + glm::vec2(10, 5));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(senderTag, 3);
    EXPECT_EQ(parentTag, 7);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->scale(), 1);

    button->setZoomOnTouchDown(false);
    input().touchBegan(0, kInside);
    EXPECT_FLOAT_EQ(button->scale(), 1);
    input().touchEnded(0, kInside);
    // The count goes on from the first press, so 2 means that the press without zoom ran the
    // handler as well.
    EXPECT_EQ(presses, 2);
}

TEST_F(ControlButtonTest, DraggingOffCancelsEvenWhenTheFingerComesBack) {
    input().touchBegan(0, kInside);
    input().touchMoved(0, kOutside);
    EXPECT_FALSE(button->isHighlighted());
    // The press ended when the finger left. Coming back with the same touch does not start it
    // again, so the release below runs nothing.
    input().touchMoved(0, kInside);
    input().touchEnded(0, kInside);
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(button->scale(), 1);
}

TEST_F(ControlButtonTest, TakesTouchesOnlyWhenShownEnabledAndNotScaledAway) {
    struct Case {
        const char* what;
        // Receives the button and its panel, so a case can change either the button itself or its
        // ancestor.
        std::function<void(ControlButton&, Node&)> change;
        bool pressed;
    };
    // Opacity is the exception among these: a fully transparent button still takes touches, while
    // a hidden or zero-scaled one does not, whether the cause is its own or its ancestor's.
    const Case cases[] = {
        {"as it is", [](ControlButton&, Node&) {}, true},
        {"hidden", [](ControlButton& b, Node&) { b.setVisible(false); }, false},
        {"ancestor hidden", [](ControlButton&, Node& p) { p.setVisible(false); }, false},
        {"disabled", [](ControlButton& b, Node&) { b.setEnabled(false); }, false},
        {"scaled to zero", [](ControlButton& b, Node&) { b.setScale(0); }, false},
        {"ancestor scaled to zero", [](ControlButton&, Node& p) { p.setScale(0); }, false},
        {"transparent", [](ControlButton& b, Node&) { b.setOpacity(0); }, true},
        {"ancestor transparent", [](ControlButton&, Node& p) { p.setOpacity(0); }, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // The cases share one button and panel, so everything an earlier case may have changed is
        // put back before the next change is made.
        button->setVisible(true), button->setEnabled(true), button->setScale(1), button->setOpacity(255);
        panel->setVisible(true), panel->setScale(1), panel->setOpacity(255);
        each.change(*button, *panel);
        presses = 0;
        tap(kInside);
        EXPECT_EQ(presses, each.pressed ? 1 : 0);
    }
}

TEST_F(ControlButtonTest, ButtonInsideAPanelGetsTheTouchBeforeThePanelListener) {
    int panelTouches = 0;
    auto* listener = create<TouchListener>();
    listener->swallowTouches = true;
    // Counts the touch and then claims it by returning true. It does not look at the location, so
    // a touch anywhere reaches it unless something ahead takes it.
    listener->began = [&](const Touch&) { return ++panelTouches, true; };
    panel->addListener(listener);

    tap(kInside);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(panelTouches, 0);
    tap(kOutside);
    EXPECT_EQ(panelTouches, 1);
    // A disabled button lets the touch through, and the panel's listener gets it although the
    // point lies on the button.
    button->setEnabled(false);
    tap(kInside);
    EXPECT_EQ(panelTouches, 2);
}

// Setting the opacity passes it on to the children present at that moment, the background sprites
// among them. A child added later keeps its own 255.
TEST_F(ControlButtonTest, OpacityReachesTheChildrenItHasNowAndSurvivesEnabling) {
    auto* before = create<Node>();
    button->addChild(before);
    button->setOpacity(0);
    auto* after = create<Node>();
    button->addChild(after);
    EXPECT_EQ(before->opacity(), 0);
    EXPECT_EQ(button->backgroundSprite(ControlState::Normal)->opacity(), 0);
    EXPECT_EQ(after->opacity(), 255);

    // Changing state switches backgrounds, which must not bring back full opacity.
    button->setEnabled(false);
    button->setEnabled(true);
    EXPECT_EQ(button->opacity(), 0);
    EXPECT_EQ(button->backgroundSprite(ControlState::Normal)->opacity(), 0);
}

TEST_F(ControlButtonTest, EachStateShowsItsOwnBackgroundAndANewFrameDropsTheTint) {
    ASSERT_TRUE(button->setBackgroundFrame(ControlState::Disabled, "grey"));
    auto* normal = button->backgroundSprite(ControlState::Normal);
    auto* disabled = button->backgroundSprite(ControlState::Disabled);
    // A state that was given no frame has no sprite of its own; the normal one stands in for it
    // when shown.
    EXPECT_EQ(button->backgroundSprite(ControlState::Highlighted), nullptr);
    EXPECT_NE(normal, disabled);
    EXPECT_EQ(disabled->contentSize(), glm::vec2(100, 40));  // every state takes the button's size

    button->setEnabled(false);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());
    input().touchBegan(0, kInside);  // a state without a background shows the normal one
    input().touchEnded(0, kInside);
    // The touch on the disabled button must leave nothing behind, so that the next one, with the
    // button enabled, highlights as usual.
    button->setEnabled(true);
    input().touchBegan(0, kInside);
    EXPECT_TRUE(normal->isVisible());
    input().touchEnded(0, kInside);

    disabled->setColor({255, 0, 0});
    EXPECT_EQ(disabled->color(), (Color3B{255, 0, 0}));
    ASSERT_TRUE(button->setBackgroundFrame(ControlState::Disabled, "white"));
    // The sprite is kept and given the new frame, so pointers to it stay valid. For the same
    // reason the tint has to be reset explicitly, or the red would carry over to the new frame.
    EXPECT_EQ(button->backgroundSprite(ControlState::Disabled), disabled);
    EXPECT_EQ(disabled->color(), Color3B{});
    EXPECT_FALSE(button->setBackgroundFrame(ControlState::Disabled, "absent"));
}

TEST_F(ControlButtonTest, AStateWithoutATitleShowsTheNormalTitle) {
    button->setTitleFont(kTextFont);
    button->setTitleFontSize(20);
    button->setTitle("押す");
    button->setTitleColor(ControlState::Normal, {255, 255, 255});
    // Highlighted gets a colour but no title, and Disabled a title but no colour, so the cases
    // show that the two fall back to Normal independently.
    button->setTitleColor(ControlState::Highlighted, {180, 180, 180});
    button->setTitle(ControlState::Disabled, "×");
    ASSERT_NE(button->titleLabel(), nullptr);
    EXPECT_EQ(button->titleLabel()->fontSize(), 20);

    struct Case {
        bool enabled, pressed;
        const char* title;
        Color3B color;
    };
    const Case cases[] = {
        {true, false, "押す", {255, 255, 255}},
        {true, true, "押す", {180, 180, 180}},
        {false, false, "×", {255, 255, 255}},
    };
    for (const auto& each : cases) {
        button->setEnabled(each.enabled);
        if (each.pressed) input().touchBegan(0, kInside);
        EXPECT_EQ(button->titleLabel()->string(), each.title);
        EXPECT_EQ(button->titleLabel()->color(), each.color);
        // Cancelling lifts the finger without running the handler and leaves the button unpressed
        // for the next case.
        if (each.pressed) input().touchCancelled(0, kInside);
    }
}

TEST_F(ControlButtonTest, HandlerMayRemoveTheButton) {
    // The handler is stored in the button it removes, and it still uses its captured pointer after
    // the removal. The button must therefore live until the handler has returned.
    button->setHandler([this](ControlButton& sender) {
        sender.removeFromParent();
        ++presses;
    });
    tap(kInside);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(panel->childCount(), 0u);
    // Runs on for a while after the removal, so that anything still referring to the button would
    // show.
    frames(2);
}

TEST_F(ControlButtonTest, DrawsTheBackgroundOfItsState) {
    // Takes the fixture's button out, so that the small one is the only button in the picture.
    button->removeFromParent();
    auto* small = create<ControlButton>();
    small->setBackgroundFrame(ControlState::Normal, "white");
    small->setBackgroundFrame(ControlState::Disabled, "white");
    // Both states use the same white frame, and the tint alone tells them apart in the picture.
    small->backgroundSprite(ControlState::Disabled)->setColor({255, 0, 0});
    small->setContentSize({20, 20});
    small->setPosition({32, 32});
    scene->addChild(small);
    drawScene();
    EXPECT_EQ(pixel(32, 32), (Color4B{255, 255, 255, 255}));
    // The button is 20 wide around (32, 32) and covers 22 to 42, so this point shows the
    // background.
    EXPECT_EQ(pixel(50, 50), (Color4B{0, 0, 0, 255}));
    small->setEnabled(false);
    drawScene();
    EXPECT_EQ(pixel(32, 32), (Color4B{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::testing
