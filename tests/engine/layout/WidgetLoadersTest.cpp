/*
 * Builds widgets from XML through the shared LayoutReader and checks that their attributes arrive,
 * from pictures and labels to scroll views, clips, edit boxes and particles. The fixture adds a
 * sample window with its fonts and button frames to what UiFixture provides, so that the window
 * can be read, put into the scene and tapped. Problems are read back from Diagnostics, which SetUp
 * clears. Loaders stay registered in the shared reader after a test, so TearDown puts the stock
 * label loader back.
 */
#include "engine/layout/WidgetLoaders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TableView.h"
#include "engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

// The owner of the sample window layout, as a window class of the game would be.
class SampleWindow : public Layer, public LayoutOwner {
public:
    Scale9Sprite* mpPanel = nullptr;
    Label* mpTitleLabel = nullptr;
    TableView* mpTableView = nullptr;
    ControlButton* mpCloseButton = nullptr;
    int closes = 0;
    // Stays zero if the title was not bound or had no size when onNodeLoaded ran, which is what
    // the sample window test rules out.
    glm::vec2 titleSizeWhenLoaded{0, 0};

    void bindLayout(LayoutBindings& layout) override {
        layout.member("mpPanel", mpPanel);
        layout.member("mpTitleLabel", mpTitleLabel);
        layout.member("mpTableView", mpTableView);
        layout.member("mpCloseButton", mpCloseButton);
        layout.handler("onCloseButtonPushed", [this](Node&) { ++closes; });
    }
    void onNodeLoaded() override {
        if (mpTitleLabel) titleSizeWhenLoaded = mpTitleLabel->contentSize();
    }
};

// A label loader of the kind a game writes: its own line height on every entry.
class TallLabelLoader : public LabelLoader {
public:
    void applyFont(Label& label, const std::string& fontName, float fontSize) override {
        LabelLoader::applyFont(label, fontName, fontSize);
        // Comes after the base call, so that nothing the base does with the font can undo the line
        // height.
        label.setLineHeight(kLineHeight);
        ++applied;
    }
    static constexpr float kLineHeight = 35;
    int applied = 0;
};

class WidgetLoadersTest : public UiFixture {
protected:
    void SetUp() override {
        // Goes first, since the steps below rely on the fixture's mFolder and on a "white" frame
        // in the cache.
        UiFixture::SetUp();
        Diagnostics::clear();
        std::filesystem::create_directories(mFolder / "layouts");
        // copy_file here and create_symlink below throw when their target already exists, so these
        // steps need a folder that is new for the test.
        std::filesystem::copy_file(VENDRA_SOURCE_DIR "/assets/layouts/SampleWindow.xml",
                                   mFolder / "layouts" / "SampleWindow.xml");
        reader.registerLoader("SampleWindow", create<SimpleNodeLoader<SampleWindow>>());
        // 20 by 20, unlike the 16 by 16 "white" frame, so a sprite's size tells which picture it
        // took.
        writePng(mFolder / "images" / "ui_panel.png", 20, 20, Color4B{255, 255, 255, 255});
        std::filesystem::create_directories(mFolder / "fonts");
        // Both font names lead to the one test font, so text asked for under either name is
        // measured with real glyphs.
        for (auto name : {"AokaneStd-EB.otf", "TsukuBRdGothicStd-D.otf"})
            std::filesystem::create_symlink(kTextFont, mFolder / "fonts" / name);
        // The two button names share the "white" frame: the sample window needs them to be found,
        // not to look different.
        for (auto name : {"ui_button_red.png", "ui_button_green.png"})
            SpriteFrameCache::instance().addFrame(name, SpriteFrameCache::instance().frame("white"));
    }
    void TearDown() override {
        reader.registerLoader("label", create<LabelLoader>());
        UiFixture::TearDown();
    }
    // A null root is recorded as a failure that does not stop the test. Callers put the result
    // into a Ref at once, which keeps the tree alive while it is outside the scene.
    Node* readText(const std::string& text) {
        Node* root = reader.readText(text, "Test.xml");
        EXPECT_NE(root, nullptr);
        return root;
    }
    std::vector<std::string> faults() const {
        std::vector<std::string> names;
        for (auto& entry : Diagnostics::missing()) names.push_back(entry.name);
        return names;
    }
    LayoutReader& reader = LayoutReader::instance();
};

TEST_F(WidgetLoadersTest, SampleWindowReadsBackWithItsMembersAndHandler) {
    Ref<Node> root = reader.read("SampleWindow");
    auto* window = dynamic_cast<SampleWindow*>(root.get());
    ASSERT_NE(window, nullptr);
    // Compared with an empty list rather than tested with empty(), so that a failure prints the
    // faults.
    EXPECT_EQ(faults(), std::vector<std::string>{});
    ASSERT_NE(window->mpPanel, nullptr);
    EXPECT_EQ(window->mpPanel->contentSize(), glm::vec2(560, 760));
    ASSERT_NE(window->mpTableView, nullptr);
    EXPECT_EQ(window->mpTableView->viewSize(), glm::vec2(500, 560));
    EXPECT_EQ(window->mpTableView->direction(), ScrollDirection::Vertical);
    EXPECT_TRUE(window->mpTableView->isBounceable());
    ASSERT_NE(window->mpTitleLabel, nullptr);
    EXPECT_EQ(window->mpTitleLabel->string(), "おしながき");
    // Zero here would mean that onNodeLoaded ran before the label had its font and text.
    EXPECT_GT(window->titleSizeWhenLoaded.x, 0);

    auto* close = window->mpCloseButton;
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->name(), "mpCloseButton");
    EXPECT_EQ(close->handlerName(), "onCloseButtonPushed");
    EXPECT_EQ(close->title(ControlState::Normal), "とじる");
    EXPECT_EQ(close->titleFontSize(), 26);
    EXPECT_NE(close->backgroundSprite(ControlState::Highlighted), nullptr);

    // The close handler is to be reached by a touch, so the window joins the scene and a frame
    // passes before the tap at the button's centre.
    scene->addChild(root);
    frames(1);
    tap(close->convertToWorldSpace(close->contentSize() * 0.5f));
    EXPECT_EQ(window->closes, 1);
}

TEST_F(WidgetLoadersTest, PicturesTakeTheirAttributesInAnyOrder) {
    Ref<Node> root = readText(R"(<node>
  <sprite name="a" frame="white" flipX="true" blend="additive"/>
  <scale9 name="b" size="100,40" frame="white" insets="4,4,4,4"/>
  <scale9 name="c" frame="white" insets="2,3,4,5"/>
  <sprite name="d" file="ui_panel.png"/>
  <sprite name="e" frame="absent"/>
</node>)");
    auto* sprite = dynamic_cast<Sprite*>(root->childByName("a"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->blendMode(), BlendMode::Additive);
    EXPECT_EQ(sprite->contentSize(), glm::vec2(16, 16));
    auto* sized = dynamic_cast<Scale9Sprite*>(root->childByName("b"));
    ASSERT_NE(sized, nullptr);
    // The size stands before the frame in the layout, and the frame must not reset it to 16 by 16.
    // Sprite c gives no size and takes the frame's.
    EXPECT_EQ(sized->contentSize(), glm::vec2(100, 40));
    auto* margins = dynamic_cast<Scale9Sprite*>(root->childByName("c"));
    ASSERT_NE(margins, nullptr);
    EXPECT_EQ(margins->contentSize(), glm::vec2(16, 16));
    // The insets cut the centre out of the 16 by 16 frame: width 16 - 2 - 4 = 10, height 16 - 3 -
    // 5 = 8. Its y equals the top inset, 5, so the rectangle counts from the top edge.
    const Rect centre = margins->insets();
    EXPECT_EQ((std::vector<float>{centre.x, centre.y, centre.width, centre.height}),
              (std::vector<float>{2, 5, 10, 8}));  // left 2, bottom 3, right 4, top 5
    EXPECT_EQ(dynamic_cast<Sprite*>(root->childByName("d"))->contentSize(), glm::vec2(20, 20));
    ASSERT_EQ(faults().size(), 1u);
    EXPECT_NE(faults()[0].find("Test.xml:6"), std::string::npos) << faults()[0];
}

TEST_F(WidgetLoadersTest, LabelsTakeTheirFontOnEveryEntryThroughAReplaceableLoader) {
    auto* loader = create<TallLabelLoader>();
    reader.registerLoader("label", loader);
    Ref<Node> root = readText(std::string(R"(<node><label name="t" font=")") + kTextFont +
                              R"(" fontSize="20.5" text="あいう" color="#FF0000" outline="#000000FF,2"/></node>)");
    auto* label = dynamic_cast<Label*>(root->childByName("t"));
    ASSERT_NE(label, nullptr);
    // The fraction of 20.5 is gone: the label reports a whole font size.
    EXPECT_EQ(label->fontSize(), 20);
    EXPECT_EQ(label->color(), (Color3B{255, 0, 0}));
    EXPECT_EQ(label->lineHeight(), TallLabelLoader::kLineHeight);
    EXPECT_EQ(loader->applied, 1);
    scene->addChild(root);
    // Here root alone keeps the tree alive. The read applied the font once and the two entries
    // into the scene apply it again, which makes 3.
    root->removeFromParent();
    scene->addChild(root);
    EXPECT_EQ(loader->applied, 3);
}

TEST_F(WidgetLoadersTest, ScrollViewChildrenGoIntoTheContainerAndClipsTakeTheirRegion) {
    Ref<Node> root = readText(R"(<node>
  <scrollView name="s" size="200,300" direction="horizontal" bounce="false" containerSize="600,300">
    <node name="inside"/>
  </scrollView>
  <tableView name="t" size="100,100" bounce="false" fillOrder="bottomUp"/>
  <clipRect name="r" rect="10,20,30,40"/>
  <clipStencil name="c" alphaThreshold="0.01"><sprite name="stencil" frame="white"/><node name="shown"/></clipStencil>
</node>)");
    auto* scroll = dynamic_cast<ScrollView*>(root->childByName("s"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->direction(), ScrollDirection::Horizontal);
    EXPECT_FALSE(scroll->isBounceable());
    EXPECT_EQ(scroll->containerSize(), glm::vec2(600, 300));
    // Looked up in the container and not in the scroll view itself, because children have to move
    // with the scrolled content.
    EXPECT_NE(scroll->container()->childByName("inside"), nullptr);
    auto* table = dynamic_cast<TableView*>(root->childByName("t"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->verticalFillOrder(), FillOrder::BottomUp);
    auto* rect = dynamic_cast<ClippingRectangleNode*>(root->childByName("r"));
    ASSERT_NE(rect, nullptr);
    // The rectangle 10,20,30,40 is read as x, y, width and height.
    EXPECT_EQ(rect->clippingRegion().height, 40);
    auto* stencil = dynamic_cast<ClippingNode*>(root->childByName("c"));
    ASSERT_NE(stencil, nullptr);
    ASSERT_NE(stencil->stencil(), nullptr);
    EXPECT_EQ(stencil->stencil()->name(), "stencil");
    // The first child was taken out as the stencil, so "shown" is the one that still counts.
    EXPECT_EQ(stencil->childCount(), 1u);
    EXPECT_FLOAT_EQ(stencil->alphaThreshold(), 0.01f);
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(WidgetLoadersTest, EditBoxSliderAndParticlesTakeTheirAttributes) {
    std::filesystem::create_directories(mFolder / "particles");
    // Has to be on disk before the layout is read, as the particles element names it by file.
    std::ofstream(mFolder / "particles" / "spark.xml")
        << R"(<particles maxParticles="5"><life value="2"/></particles>)";
    Ref<Node> root = readText(std::string(R"(<node>
  <editBox name="e" size="300,50" placeholder="なまえ" maxLength="7" font=")") +
                              kTextFont + R"(" fontSize="22" frame="white" touchEnabled="false"/>
  <slider name="s" value="0.25" thumb="grey" bar="white" frame="white" size="200,16"/>
  <particles name="p" file="spark.xml" positionType="grouped" autoRemove="true" texture="grey"/>
</node>)");
    auto* box = dynamic_cast<EditBox*>(root->childByName("e"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->contentSize(), glm::vec2(300, 50));
    EXPECT_EQ(box->maxLength(), 7u);
    EXPECT_FALSE(box->isTouchEnabled());
    // Nothing has been typed, so the label shows the placeholder.
    EXPECT_EQ(box->label()->string(), "なまえ");
    EXPECT_EQ(box->label()->fontSize(), 22);
    EXPECT_EQ(box->background()->contentSize(), glm::vec2(300, 50));
    auto* slider = dynamic_cast<Slider*>(root->childByName("s"));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 0.25f);
    // A quarter of the slider's width of 200 is 50. The value stands before the size in the
    // layout, so the thumb has to end up right for the final width.
    EXPECT_FLOAT_EQ(slider->thumbSprite()->position().x, 50);
    auto* particles = dynamic_cast<ParticleSystem*>(root->childByName("p"));
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->config().maxParticles, 5u);
    EXPECT_EQ(particles->positionType(), ParticlePositionType::Grouped);
    EXPECT_TRUE(particles->isAutoRemoveOnFinish());
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(WidgetLoadersTest, BadValuesAreFaultsWithTheLine) {
    Ref<Node> root = readText(R"(<node>
  <button name="b" frame="white" zoom="maybe" titleColor="red"/>
  <tableView direction="sideways"/>
</node>)");
    // Two bad values on the button do not cost the button itself.
    ASSERT_NE(root->childByName("b"), nullptr);
    const auto found = faults();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NE(found[0].find("Test.xml:2"), std::string::npos) << found[0];
    EXPECT_NE(found[2].find("Test.xml:3"), std::string::npos) << found[2];
}

}  // namespace
}  // namespace engine::testing
