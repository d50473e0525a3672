/*
 * Feeds small XML layouts to the shared LayoutReader, as text or as files in a temporary folder,
 * and checks the node trees and reports that come out. TestPanel plays the owning class: the
 * reader fills the members it binds and finds its handler by name. Tapper and its loader catch
 * such a handler so that a test can call it. The reader, Diagnostics and the log sink outlive a
 * test, so the fixture clears the reports and registers its loaders before the test body runs.
 */
#include "engine/layout/LayoutReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"

namespace {

using namespace engine;

// A layout class of the kind the game writes: a screen-sized layer that binds members and handlers.
class TestPanel : public LayerColor, public LayoutOwner {
public:
    Node* mpFrame = nullptr;
    LayerColor* mpShade = nullptr;
    // Declared as Layer while the mismatch test gives it a plain <node>, so the binding is refused
    // and this stays null.
    Layer* mpWrongType = nullptr;
    Node* mpFromInclude = nullptr;
    int pushed = 0;
    bool loaded = false;
    // Noted inside onNodeLoaded, because a look after the read could not tell whether members were
    // bound before that call.
    bool framePresentWhenLoaded = false;

    void bindLayout(LayoutBindings& layout) override {
        layout.member("mpFrame", mpFrame);
        layout.member("mpShade", mpShade);
        layout.member("mpWrongType", mpWrongType);
        layout.member("mpFromInclude", mpFromInclude);
        // Captures this, so a node that keeps the handler may call it only while the panel lives;
        // the tests hold the panel through root.
        layout.handler("onOkButtonPushed", [this](Node&) { ++pushed; });
    }
    void onNodeLoaded() override {
        loaded = true;
        framePresentWhenLoaded = mpFrame != nullptr;
    }
};

// Stands in for a button: keeps the handler its layout names.
class Tapper : public Node {
public:
    LayoutBindings::Handler action;
};

class TapperLoader : public NodeLoader {
public:
    Node* createNode(LayoutContext&) override { return create<Tapper>(); }
    bool setProperty(Node& node, const LayoutValue& value, LayoutContext& context) override {
        if (value.name() != "handler") return NodeLoader::setProperty(node, value, context);
        // The cast is unchecked and holds because createNode above makes a Tapper; change the two
        // together.
        static_cast<Tapper&>(node).action = context.resolveHandler(value.text());
        return true;
    }
};

class LayoutReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Diagnostics::clear();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("layouts-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "layouts");
        FileUtils::instance().setAssetRoot(folder.string());
        LayoutReader::instance().registerLoader("TestPanel", create<SimpleNodeLoader<TestPanel>>());
        LayoutReader::instance().registerLoader("tapper", create<TapperLoader>());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        AutoreleasePool::drain();
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / "layouts" / name) << text; }
    // For a fault inside a layout, the entry's name is the whole message with file and line, which
    // is why the tests compare text.
    std::vector<std::string> faults() const {
        std::vector<std::string> names;
        for (auto& entry : Diagnostics::missing()) names.push_back(entry.name);
        return names;
    }

    std::filesystem::path folder;
};

TEST_F(LayoutReaderTest, BindsMembersAndHandlersThenCallsOnNodeLoaded) {
    Ref<Node> root = LayoutReader::instance().readText(R"(<layer class="TestPanel" size="640,1136">
  <node member="mpFrame" position="50%,25%" size="200,100" anchor="0.5,0.5" tag="0">
    <colorLayer member="mpShade" fill="#10203040" size="100%,50%"/>
    <tapper handler="onOkButtonPushed" tag="7"/>
  </node>
  <include layout="Piece" member="mpFromInclude"/>
</layer>)",
                                                       "Test.xml");
    write("Piece.xml", "<node/>");
    auto* panel = dynamic_cast<TestPanel*>(root.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->loaded);
    EXPECT_TRUE(panel->framePresentWhenLoaded);
    ASSERT_NE(panel->mpFrame, nullptr);
    // Percentages refer to the direct parent: 50% of 640 and 25% of 1136 give (320, 284), and for
    // the shade 100% of 200 and 50% of 100 give (200, 50).
    EXPECT_EQ(panel->mpFrame->position(), glm::vec2(320, 284));
    EXPECT_EQ(panel->mpFrame->tag(), 0);
    ASSERT_NE(panel->mpShade, nullptr);
    EXPECT_EQ(panel->mpShade->contentSize(), glm::vec2(200, 50));
    // The last two hex digits of the fill #10203040 are the opacity.
    EXPECT_EQ(panel->mpShade->opacity(), 0x40);
    auto* tapper = panel->mpFrame->childByTag<Tapper>(7);
    ASSERT_NE(tapper, nullptr);
    ASSERT_TRUE(tapper->action);
    tapper->action(*tapper);
    EXPECT_EQ(panel->pushed, 1);
}

TEST_F(LayoutReaderTest, IncludeTakesTheIncludingAttributesMembersAndChildren) {
    write("Panel.xml", R"(<node size="100,100" opacity="10">
  <colorLayer name="paper" size="100%,100%"/>
</node>)");
    write("Screen.xml", R"(<layer class="TestPanel">
  <include layout="Panel" member="mpFrame" size="300,200" position="10,20">
    <node member="mpFromInclude" name="content"/>
  </include>
</layer>)");
    Ref<Node> root = LayoutReader::instance().read("Screen");
    auto* panel = dynamic_cast<TestPanel*>(root.get());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->mpFrame, nullptr);
    // The include's size replaces the 100,100 of Panel.xml, while the opacity, which the include
    // does not mention, keeps the piece's 10.
    EXPECT_EQ(panel->mpFrame->contentSize(), glm::vec2(300, 200));
    EXPECT_EQ(panel->mpFrame->opacity(), 10);
    // The shared piece's own children see the size the include gave it.
    EXPECT_EQ(panel->mpFrame->childByName("paper")->contentSize(), glm::vec2(300, 200));
    // A node written inside the include becomes a child of the piece's root, yet binds to the
    // class of the including screen.
    EXPECT_EQ(panel->mpFromInclude, panel->mpFrame->childByName("content"));
}

TEST_F(LayoutReaderTest, FaultsNameTheFileAndLineAndNeverCrash) {
    struct Case {
        const char* text;
        const char* fault;  // the start of the first report
        bool rootBuilt;
    };
    const Case cases[] = {
        {"<layer>\n  <node position=\"1,x\"/>\n</layer>", "Bad.xml:2: attribute position=\"1,x\" is not a number",
         true},
        {"<layer>\n\n  <nothing/>\n</layer>", "Bad.xml:3: no loader for the element <nothing>", true},
        {"<layer>\n  <node wobble=\"3\"/>\n</layer>", "Bad.xml:2: <node> has no attribute wobble", true},
        {"<layer>\n  <node>\n</layer>", "Bad.xml:3: not well-formed XML", false},
        {"", "Bad.xml:1: not well-formed XML", false},
        {"<layer class=\"Unknown\"/>", "Bad.xml:1: no class Unknown is registered", false},
        {"<layer>\n  <include layout=\"Loop\"/>\n</layer>", "Loop.xml:1: includes nest deeper", true},
    };
    // Includes itself, so the nesting limit has to end the read. The report names Loop.xml, the
    // file holding the include that went too deep, not Bad.xml.
    write("Loop.xml", "<include layout=\"Loop\"/>");
    for (const auto& test : cases) {
        // Reports add up across reads; dropping them here makes front() the first fault of this
        // case.
        Diagnostics::clear();
        Ref<Node> root = LayoutReader::instance().readText(test.text, "Bad.xml");
        EXPECT_EQ(root != nullptr, test.rootBuilt) << test.text;
        ASSERT_FALSE(faults().empty()) << test.text;
        // rfind from position 0 can match only at the start, so this is a prefix test and the rest
        // of the message is left open.
        EXPECT_EQ(faults().front().rfind(test.fault, 0), 0u) << faults().front();
    }
}

TEST_F(LayoutReaderTest, MembersAndHandlersThatOneSideLacksAreMismatches) {
    std::vector<std::string> errors;
    // The sink writes into a local vector, so it is taken off right after the read, before an
    // ASSERT can leave the test.
    Log::setSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Ref<Node> root = LayoutReader::instance().readText(R"(<layer class="TestPanel">
  <node member="mpWrongType"/>
  <node member="mpUnknown"/>
  <tapper handler="onMissingButtonPushed"/>
</layer>)",
                                                       "Mismatch.xml");
    Log::setSink({});
    auto* panel = dynamic_cast<TestPanel*>(root.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->mpWrongType, nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Mismatch.xml function:bindLayout line:2");
    auto reported = faults();
    auto has = [&](const std::string& text) {
        return std::any_of(reported.begin(), reported.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("Mismatch.xml:3: no class here binds the member mpUnknown"));
    EXPECT_TRUE(has("Mismatch.xml:4: no class here offers the handler onMissingButtonPushed"));
    // The opposite direction: the class binds mpFrame and no node in this layout names it.
    EXPECT_TRUE(has("the layout has no member mpFrame"));
}

TEST_F(LayoutReaderTest, AMissingFileIsReportedAsAMissingLayout) {
    EXPECT_EQ(LayoutReader::instance().read("CNowhere"), nullptr);
    ASSERT_EQ(Diagnostics::missing().size(), 1u);
    EXPECT_EQ(Diagnostics::missing()[0].kind, MissingKind::Layout);
    EXPECT_EQ(Diagnostics::missing()[0].name, "CNowhere.xml");
}

}  // namespace
