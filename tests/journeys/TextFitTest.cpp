/*
 * Checks drive::tour::textOverflows, which walks a node tree and returns one message for each text
 * that does not fit, and then uses it on the game's own screens. The first tests build small trees
 * of grounds, labels, views and fields whose sizes lie on either side of a limit, so both a
 * finding and an empty result are covered. The last two need the pictures loaded by the splash, so
 * they wait first, then measure stops of the tour and the lines of the event scripts.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

#include "Classes/common/CColorLabel.h"
#include "Classes/common/CFonts.h"
#include "Classes/common/event/CEventScreen.h"
#include "Classes/common/event/CNameEntryWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "journeys/JourneyFixture.h"
#include "tools/drive/Scan.h"
#include "tools/drive/tour/Overflow.h"
#include "tools/drive/tour/Tour.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A ground of the given width with one label on it, centred.
engine::Node* ground(engine::Node& root, float width, float height = 60) {
    auto* node = engine::create<engine::Scale9Sprite>();
    node->setContentSize({width, height});
    root.addChild(node);
    return node;
}

// A box of {0, 0} sets no limits, so the label takes the size of its text; a fixed width makes it
// wrap. The label is centred on its parent, and a caller may move it afterwards through the
// returned pointer.
engine::Label* labelOn(engine::Node& parent, const std::string& text, float size, glm::vec2 box) {
    auto* label = engine::create<engine::Label>(text, kDisplayFont, size, box, engine::TextAlign::Center,
                                                engine::VerticalAlign::Center);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(parent.contentSize() / 2.0f);
    parent.addChild(label);
    return label;
}

TEST_F(Journey, TextsThatLeaveTheirBoxOrGroundAreFound) {
    struct Case {
        const char* what;
        float groundWidth;
        glm::vec2 box;
        const char* found;  // empty when it fits
    };
    // The same text and size in each row, so only the ground and the box decide. By these rows the
    // text takes more than 150 but no more than 172 on one line: it wraps in the first box, fits
    // the second, and without a box overruns a ground of 120 but not one of 196.
    const Case cases[] = {
        {"the money counter that wrapped its G", 196, {150, 30}, "needs 2 lines"},
        {"the widened money counter", 196, {172, 30}, ""},
        {"one line on a counter too narrow", 120, {0, 0}, "spans x"},
        {"one line on a counter wide enough", 196, {0, 0}, ""},
    };
    for (const auto& test : cases) {
        auto* root = engine::create<engine::Node>();
        labelOn(*ground(*root, test.groundWidth), "45,678,900G", 22, test.box);
        const auto found = drive::tour::textOverflows(*root);
        if (*test.found == 0) {
            EXPECT_THAT(found, IsEmpty()) << test.what;
        } else {
            // ElementsAre with a single matcher also demands that there is exactly one finding, so
            // a text reported twice fails.
            EXPECT_THAT(found, ElementsAre(HasSubstr(test.found))) << test.what;
        }
    }
}

TEST_F(Journey, ATextOnTheScreenLayerStaysOnTheCounterDrawnBeneathIt) {
    // The counter covers x 26 to 222 (124 ± 98). A box 172 wide covers 38 to 210 and stays on it;
    // one 220 wide covers 14 to 234 and sticks out on both sides. The label is a sibling of the
    // counter, not its child, so the ground has to be found by position.
    for (const float width : {172.0f, 220.0f}) {
        auto* layer = engine::create<engine::Node>();
        layer->setContentSize({640, 200});
        auto* counter = ground(*layer, 196, 42);
        counter->setAnchorPoint({0.5f, 0.5f});
        counter->setPosition({124, 85});
        labelOn(*layer, "45,678,900G", 22, {width, 30})->setPosition({124, 85});
        if (width < 196) {
            EXPECT_THAT(drive::tour::textOverflows(*layer), IsEmpty());
        } else {
            EXPECT_THAT(drive::tour::textOverflows(*layer), ElementsAre(HasSubstr("spans x")));
        }
    }
}

TEST_F(Journey, ATypewriterIsMeasuredByItsWholeTextAndAScrolledTextMayRunPastItsView) {
    auto* root = engine::create<engine::Node>();
    auto* talk = CColorLabel::createWithFontName(kTextFont, 20);
    talk->setDimensions({120, 44});
    ground(*root, 200, 100)->addChild(talk);
    talk->setProgressString("はじめまして！<c>ヴェンドラ</c>へようこそ。きょうから、よろしくね。");
    // Only three characters are shown at this moment, which would fit; the finding must come from
    // the full text.
    talk->setCount(3);
    EXPECT_THAT(drive::tour::textOverflows(*root), ElementsAre(HasSubstr("its box holds 2")));

    // Seven lines, 140 high, from the bottom of a ground or view 100 high.
    auto sevenLines = [](engine::Node& parent) {
        // The height of 0 lets the label grow with its lines. Anchored at its lower left corner,
        // it reaches from 0 to 140, which is 40 above the top of the ground.
        auto* lines = engine::create<engine::Label>("一\n二\n三\n四\n五\n六\n七", kTextFont, 20, glm::vec2{300, 0});
        lines->setAnchorPoint({0, 0});
        parent.addChild(lines);
    };
    root = engine::create<engine::Node>();
    sevenLines(*ground(*root, 300, 100));
    EXPECT_THAT(drive::tour::textOverflows(*root), ElementsAre(HasSubstr("spans y")));

    root = engine::create<engine::Node>();
    auto* view = engine::create<engine::ScrollView>(glm::vec2{300, 100});
    // The container is no higher than the view, so the text overruns both. It passes only because
    // it lies inside a ScrollView.
    view->setContainerSize({300, 100});
    root->addChild(view);
    sevenLines(*view->container());
    EXPECT_THAT(drive::tour::textOverflows(*root), IsEmpty());
}

TEST_F(Journey, ALabelShowingADishNameHoldsTheLongestNameOfAll) {
    const auto foods = DatabaseFood()->getAllData();
    // Compares lengths in characters, not bytes, since a Japanese character takes several bytes in
    // UTF-8.
    const auto shortest = std::min_element(foods.begin(), foods.end(), [](const auto& a, const auto& b) {
        return engine::utf8ToUtf32(a.getName()).size() < engine::utf8ToUtf32(b.getName()).size();
    });
    auto* root = engine::create<engine::Node>();
    auto* name = labelOn(*ground(*root, 400), shortest->getName(), 22, {0, 0});
    const float fitted = name->contentSize().x;
    // The box is now exactly as wide as the shortest name, so the text on show fits. The finding
    // arises because the check also tries longer dish names in the label.
    name->setDimensions({fitted, 30});
    EXPECT_THAT(drive::tour::textOverflows(*root), ElementsAre(HasSubstr("shown in place of")));
    EXPECT_EQ(name->string(), shortest->getName());  // what the window showed is put back

    name->setDimensions({fitted * 3, 30});
    EXPECT_THAT(drive::tour::textOverflows(*root), IsEmpty());
}

// A field's text, placeholder and caret start off the round end of its plate.
TEST_F(Journey, AFieldWhoseTextStartsOnItsPlatesRoundEndIsFound) {
    for (const float padding : {engine::EditBox::kPadding, 24.0f}) {
        auto* root = engine::create<engine::Node>();
        auto* field = engine::create<engine::EditBox>(glm::vec2{340, 64});
        field->setPlaceholder("タップで入力");
        field->setPadding(padding);
        root->addChild(field);
        // A padding below 16 has to be reported, and 24 must not be.
        if (padding < 16) {
            EXPECT_THAT(drive::tour::textOverflows(*root), ElementsAre(HasSubstr("inside its edge")));
        } else {
            EXPECT_THAT(drive::tour::textOverflows(*root), IsEmpty());
        }
    }
}

// The tour's stops of the name entry, empty and with seven wide letters typed, and of the workbench with the
// longest base-dish and ingredient names in its rings (王都かぼちゃ): every text fits, and the box kept six letters.
TEST_F(Journey, TheNameEntryAndTheWorkbenchRingsHoldTheirTexts) {
    play("wait 4\n");
    const auto stops = drive::tour::allStops();
    for (const std::string name : {"name-entry", "name-entry-typed", "development-answer"}) {
        const auto& all = stops.all();
        const auto stop = std::find_if(all.begin(), all.end(), [&](const auto& each) { return each.name == name; });
        ASSERT_NE(stop, all.end()) << name;
        // open returns an empty text on success and otherwise the reason, which the failed
        // comparison prints.
        ASSERT_EQ(stop->open(*driver), "") << name;
        driver->wait(stop->settle);
        EXPECT_THAT(drive::tour::textOverflows(*drive::tour::runningScene()), IsEmpty()) << name;
        if (name == "name-entry-typed") {
            const auto entries = drive::visibleNodes<CNameEntryWindow>(*drive::tour::runningScene());
            ASSERT_EQ(entries.size(), 1u);
            // Seven letters were typed and six are expected, so this checks the input limit as
            // well as the fit.
            EXPECT_EQ(entries[0]->layer()->getEditBox()->text(), "ＷＷＷＷＷＷ");
        }
    }
    EXPECT_EQ(driver->takeMissing(), "");
}

// Every line of every event script, with the longest name a player can give, in the talk window's text box.
TEST_F(Journey, EveryScriptLineFitsTheTalkWindow) {
    // The splash loads the window's pictures; a window made before it would report them missing.
    play("wait 4\n");
    // The window is never added to a scene, so this reference is what keeps it alive while its
    // label is used.
    engine::Ref<CTalkWindow> talk = engine::create<CTalkWindow>();
    ASSERT_NE(talk, nullptr);
    CColorLabel* text = nullptr;
    // A std::function because the lambda calls itself by name. It visits a node before its
    // children and overwrites text at each match, so with several labels the last one visited
    // would be used.
    std::function<void(engine::Node&)> find = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<CColorLabel*>(&node)) text = label;
        for (auto& child : node.children()) find(*child);
    };
    find(*talk);
    ASSERT_NE(text, nullptr);
    text->setVisible(true);

    std::string longestName;
    // Counts characters, with a full-width letter for each, so the name takes the most room the
    // limit allows.
    for (std::size_t i = 0; i < CNameEntryWindowLayer::kNameLength; ++i) longestName += "あ";
    std::vector<std::string> found;
    std::size_t lines = 0;
    for (unsigned event : DatabaseEvent()->getEventNumbers())
        for (const auto& row : DatabaseEvent()->getDataWithNo(event)) {
            // Other codes use their parameters for other things; param4 is measured as talk text
            // for this code alone.
            if (row.getType() != CEventScreen::CodeShowMessage) continue;
            ++lines;
            text->setProgressString(replaceString(row.getParam4(), "<username>", longestName));
            // Set after the string, because the maximum count is asked of the label that now holds
            // it.
            text->setCount(text->getMaxCount());
            for (auto& problem : drive::tour::textOverflows(*text))
                found.push_back("event " + std::to_string(event) + ": " + problem);
        }
    // Without this the test would pass when no message row was found at all.
    EXPECT_GT(lines, 0u);
    // Problems are gathered over all events and checked once, so a single failure lists each line
    // that is too long together with its event number.
    EXPECT_THAT(found, IsEmpty());
    EXPECT_EQ(driver->takeMissing(), "");
}

}  // namespace
