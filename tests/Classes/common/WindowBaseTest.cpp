/*
 * Exercises the shared window behaviour with a small sample window built from a layout that the
 * fixture writes. The layer binds the layout's members and handlers and passes button presses on
 * to the window. Opening scales the panel, then slides the close button in; closing moves both
 * out, takes the window off the scene and runs the dismissed callback. A listener on the scene
 * behind shows which touches the window lets through.
 */
#include <gtest/gtest.h>

#include "Classes/common/window/CWindowBase.h"
#include "WindowFixture.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using window_testing::TestButton;

// A panel of 400 x 300 centred at (320, 568), an OK button on it and a close button above its corner.
constexpr const char* kSampleLayout = R"(<layer class="CSampleWindow">
  <colorLayer member="mpWindowLayer" position="120,418" size="400,300" fill="#FFF8E7">
    <testButton member="mpOkButton" handler="onOkButtonPushed" position="200,40" size="160,46"/>
  </colorLayer>
  <testButton member="mpCloseButton" handler="onCloseButtonPushed" position="500,700" size="60,60"
              anchor="0.5,0.5"/>
</layer>)";
// The panel spans x 120 to 520 and y 418 to 718, so 600 is on it and 200 is below it.
constexpr glm::vec2 kOnPanel{320, 600};
constexpr glm::vec2 kBesidePanel{320, 200};

// Declared ahead because the layer's base takes the window type as an argument, while the window
// in turn holds the layer.
class CSampleWindow;

class CSampleWindowLayer : public CWindowLayerOf<CSampleWindowLayer, CSampleWindow> {
public:
    TestButton* mpOkButton = nullptr;
    TestButton* closeButton() const { return static_cast<TestButton*>(mpCloseButton); }
    // Set by a test to change which touches the layer takes as its own.
    Claim claimed = Claim::Panel;

protected:
    void bind(CLayoutBindings& layout) override;
    Claim claim() const override { return claimed; }
};

class CSampleWindow : public CWindowBase {
public:
    bool init(Beside beside) {
        if (!CWindowBase::init()) return false;
        // A null layer makes init fail, and create then returns null, so no half-built window gets
        // out.
        layer = attachLayer<CSampleWindowLayer>("CSampleWindow", beside);
        return layer != nullptr;
    }
    void onOkButtonPushed() { ++okPresses; }
    void onCloseButtonPushed() override {
        ++closePresses;
        // The base call does the closing; without it the press would be counted and the window
        // would stay.
        CWindowBase::onCloseButtonPushed();
    }
    void onWindowShown() override { ++shown; }

    CSampleWindowLayer* layer = nullptr;
    int okPresses = 0, closePresses = 0, shown = 0;
};

// Defined after the window class because the handler calls into it. The names must match those in
// the layout. buttonWhileActive drops presses made while the window is opening or closing.
void CSampleWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpOkButton", mpOkButton);
    bindCloseButton(layout);
    layout.buttonWhileActive("onOkButtonPushed", [this](Node&) { window()->onOkButtonPushed(); });
}

class WindowBaseTest : public window_testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        writeLayout("CSampleWindow", kSampleLayout);
    }
    // Returns with the opening just begun and no frame run; create passes beside on to init.
    CSampleWindow* open(CWindowBase::Beside beside = CWindowBase::Beside::Closes) {
        auto* window = create<CSampleWindow>(beside);
        EXPECT_NE(window, nullptr);
        EXPECT_EQ(layoutFaults(), "");
        window->setDismissedCallback([this] { ++dismissed; });
        scene->addChild(window);
        window->show(true);
        return window;
    }
    int dismissed = 0;
};

TEST_F(WindowBaseTest, OpensByScalingThenSlidesTheCloseButtonIn) {
    auto* window = open();
    auto* panel = window->getLayer()->getPanel();
    auto* close = window->layer->closeButton();
    EXPECT_FALSE(close->isVisible());
    frames(1);
    EXPECT_FALSE(window->isActive());
    window->layer->mpOkButton->press();
    close->press();
    EXPECT_EQ(window->okPresses + window->closePresses, 0);  // nothing acts while opening

    // One frame has run already, so opening holds the frame count. The bound of 20 turns a window
    // that never opens into a failed expectation instead of an endless loop.
    int opening = 1;
    for (; !window->isActive() && opening < 20; ++opening) frames(1);
    EXPECT_EQ(opening, 6);  // 0.1 s
    EXPECT_FLOAT_EQ(panel->scale(), 1.0f);
    EXPECT_EQ(window->shown, 1);
    EXPECT_TRUE(close->isVisible());
    EXPECT_FLOAT_EQ(close->x(), -60.0f);  // just off the left edge
    frames(7);
    EXPECT_EQ(close->position(), glm::vec2(500, 700));

    window->layer->mpOkButton->press();
    EXPECT_EQ(window->okPresses, 1);
}

TEST_F(WindowBaseTest, ClosesOnceByScalingAndSlidingOutThenRunsItsCallback) {
    auto* window = open();
    // Opening and slide take up to 6 + 7 = 13 frames, so after 14 the window is at rest.
    frames(14);
    Ref<CSampleWindow> keep(window);
    auto* close = window->layer->closeButton();
    close->press();
    close->press();
    window->layer->mpOkButton->press();
    EXPECT_EQ(window->closePresses, 1);
    EXPECT_EQ(window->okPresses, 0);
    EXPECT_FALSE(window->isActive());
    frames(3);
    // Partway through the closing the window is inactive but still in the scene, and the callback
    // has not run.
    EXPECT_EQ(dismissed, 0);
    EXPECT_EQ(window->parent(), scene);
    frames(5);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_LT(close->x(), 0.0f);
}

TEST_F(WindowBaseTest, ATapBesideThePanelClosesWhileATapOnItDoesNot) {
    int behind = 0;
    auto* listener = create<TouchListener>();
    // Counts each touch that gets past the window, and claims it.
    listener->began = [&](const Touch&) { return ++behind, true; };
    scene->addListener(listener);

    auto* window = open();
    tap(kBesidePanel);  // while opening: swallowed, nothing happens
    frames(14);
    EXPECT_EQ(window->closePresses, 0);
    tap(kOnPanel);
    EXPECT_EQ(window->closePresses, 0);
    tap(kBesidePanel);
    EXPECT_EQ(window->closePresses, 1);
    frames(8);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(behind, 0);  // nothing reached the scene behind while the window was there
    // With the window gone the same tap reaches the scene, which proves that the listener works
    // and the zero above means something.
    tap(kBesidePanel);
    EXPECT_EQ(behind, 1);
}

TEST_F(WindowBaseTest, WindowsChooseWhatATapBesideOrOnThePanelDoes) {
    int behind = 0;
    auto* listener = create<TouchListener>();
    listener->began = [&](const Touch&) { return ++behind, true; };
    scene->addListener(listener);

    auto* swallowing = open(CWindowBase::Beside::Swallowed);
    frames(14);
    tap(kBesidePanel);
    EXPECT_EQ(swallowing->closePresses, 0);
    EXPECT_EQ(behind, 0);
    // Taken out without a dismissal, so that it cannot catch the taps meant for the next window.
    swallowing->removeFromParent();

    auto* open_ = open(CWindowBase::Beside::PassesThrough);
    frames(14);
    tap(kBesidePanel);
    EXPECT_EQ(open_->closePresses, 0);
    EXPECT_EQ(behind, 1);
    tap(kOnPanel);
    EXPECT_EQ(behind, 1);  // the panel still takes its own touches
    open_->removeFromParent();

    auto* modal = open();
    // When the layer claims every touch, a tap beside the panel counts as its own: it neither
    // closes the window nor passes through.
    modal->layer->claimed = CWindowLayer::Claim::Everything;
    frames(14);
    tap(kBesidePanel);
    EXPECT_EQ(modal->closePresses, 0);
    EXPECT_EQ(behind, 1);
}

TEST_F(WindowBaseTest, WithoutAnimationItOpensAndClosesAtOnce) {
    auto* window = open();
    // Cuts short the animated opening that open() began.
    window->show(false);
    EXPECT_TRUE(window->isActive());
    Ref<CSampleWindow> keep(window);
    window->dismiss(false);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(window->parent(), nullptr);
}

// The screen-wide shade a window lays behind its panel (beside its layer, which is screen-wide too), or null.
LayerColor* veilOf(const CWindowBase& window) {
    for (const auto& child : window.children())
        if (auto* veil = dynamic_cast<LayerColor*>(child.get());
            veil && veil != window.getLayer() && veil->contentSize() == glm::vec2(640, 1136))
            return veil;
    return nullptr;
}

TEST_F(WindowBaseTest, AWindowOverAnotherShadesWhatIsBeneathItUntilItCloses) {
    auto* lower = open();
    frames(14);
    EXPECT_EQ(veilOf(*lower), nullptr);  // alone, the scene behind stays as it is

    auto* upper = open();
    frames(14);
    LayerColor* veil = veilOf(*upper);
    ASSERT_NE(veil, nullptr);
    EXPECT_GT(veil->opacity(), 60);
    // Drawn after the lower window, before the upper one's own layer.
    const auto& drawn = upper->children();
    EXPECT_EQ(drawn.front().get(), veil);
    EXPECT_EQ(veil->convertToWorldSpace({0, 0}), glm::vec2(0, 0));

    // A window that lets touches through (a talk box) shades nothing, nor is it what a later window covers.
    auto* talk = open(CWindowBase::Beside::PassesThrough);
    frames(14);
    EXPECT_EQ(veilOf(*talk), nullptr);

    // The veil is a child of this window, so the reference also keeps veil valid for the opacity
    // check after the closing.
    Ref<CSampleWindow> keep(upper);
    upper->dismiss(true);
    frames(8);
    EXPECT_EQ(veil->opacity(), 0);
    EXPECT_TRUE(lower->isActive());

    // A window drawn beneath the open ones is not in front of them.
    talk->removeFromParent();
    lower->removeFromParent();
    auto* front = open();
    auto* back = create<CSampleWindow>(CWindowBase::Beside::Closes);
    // Order -1 puts this window beneath front although it is shown later: drawing order decides,
    // not the order of showing.
    scene->addChild(back, -1);
    back->show(false);
    EXPECT_EQ(veilOf(*back), nullptr);
    EXPECT_EQ(veilOf(*front), nullptr);
}

TEST_F(WindowBaseTest, AMissingLayoutGivesNoWindow) {
    // Takes away the layout that the fixture wrote, so attachLayer has nothing to build from.
    removeLayout("CSampleWindow");
    EXPECT_EQ(create<CSampleWindow>(CWindowBase::Beside::Closes), nullptr);
}

}  // namespace
