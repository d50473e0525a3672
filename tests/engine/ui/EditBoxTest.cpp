/*
 * Types into an edit box through the shared text input and checks the text, the order of the
 * callbacks and what the box shows. A recording delegate writes each callback into a log as a
 * short string, so one comparison covers order, count and content. Editing begins with a touch or
 * from code, and however it ends the box reports the return before the end.
 */
#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ControlButton.h"

namespace engine::testing {
namespace {

// Writes into a log it does not own, which must outlive it. Other sources can write to the same
// log, which lets a test check the order between the box and a button.
class Recorder : public EditBoxDelegate {
public:
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* into) : log(into) {}
    void editBoxEditingDidBegin(EditBox&) override { log->push_back("began"); }
    void editBoxTextChanged(EditBox&, const std::string& text) override { log->push_back("changed " + text); }
    void editBoxReturn(EditBox& box) override { log->push_back("return " + box.text()); }
    void editBoxEditingDidEnd(EditBox&) override { log->push_back("ended"); }
};

class EditBoxTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        box = create<EditBox>(glm::vec2(200, 40));
        box->setFont(kTextFont, 20);
        box->setPosition({320, 500});  // covers 220..420 x 480..520
        box->setDelegate(&recorder);
        scene->addChild(box);
        // The text is fetched through the function when something is pasted, so a test can set the
        // clipboard at any point before that.
        TextInput::instance().setClipboard([this] { return clipboard; });
    }
    void TearDown() override {
        // The text input is shared by the whole process, so the box gives up its focus while it,
        // its delegate and the scene still exist.
        box->closeKeyboard();
        UiFixture::TearDown();
    }
    TextInput& keyboard() { return TextInput::instance(); }

    // Declared before the recorder that points to it, and so destroyed after it.
    std::vector<std::string> log;
    Recorder recorder{&log};
    EditBox* box = nullptr;
    std::string clipboard;
};

TEST_F(EditBoxTest, BeginsOnTheFingerGoingDownAndAClickElsewhereEndsItFirst) {
    std::vector<std::string>* shared = &log;
    auto* button = create<ControlButton>();
    button->setContentSize({100, 40});
    button->setPosition({320, 300});
    button->setHandler([shared](ControlButton&) { shared->push_back("button"); });
    scene->addChild(button);

    input().touchBegan(0, {300, 500});
    EXPECT_EQ(log, std::vector<std::string>{"began"});
    EXPECT_TRUE(box->isEditing());
    input().touchEnded(0, {300, 500});
    keyboard().type("ゆうた");
    // Touching down on the button already ends the editing. The button's handler runs on the
    // release, so it finds the finished text.
    input().touchBegan(0, {320, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"began", "changed ゆうた", "return ゆうた", "ended"}));
    input().touchEnded(0, {320, 300});
    EXPECT_EQ(log.back(), "button");
    EXPECT_FALSE(box->isEditing());
    // With no box in focus, typed text goes nowhere.
    keyboard().type("x");
    EXPECT_EQ(box->text(), "ゆうた");
}

TEST_F(EditBoxTest, EveryWayOfEndingGivesReturnThenEnded) {
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"return key", [this] { keyboard().enter(); }},
        {"from code", [this] { box->closeKeyboard(); }},
        {"leaving the scene", [this] { box->removeFromParent(); }},
        {"another field",
         [this] {
             // Opening a second box takes the focus from the first. The second has no delegate, so
             // its own beginning and end do not appear in the log.
             auto* other = create<EditBox>(glm::vec2(10, 10));
             scene->addChild(other);
             other->openKeyboard();
             other->closeKeyboard();
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // The case that leaves the scene takes the box out, and the next one needs it back.
        if (!box->parent()) scene->addChild(box);
        log.clear();
        box->openKeyboard();
        each.end();
        EXPECT_EQ(log, (std::vector<std::string>{"began", "return ", "ended"}));
        EXPECT_EQ(keyboard().focused(), nullptr);
    }
}

TEST_F(EditBoxTest, LimitCountsCharactersAndComposingTextIsNotPartOfTheText) {
    box->setMaxLength(7);
    box->openKeyboard();
    // Composing text is kept apart until it is typed: it shows in composingText() while text()
    // stays empty.
    keyboard().compose("なまえ");
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(box->composingText(), "なまえ");
    keyboard().type("名前");
    EXPECT_EQ(box->composingText(), "");
    // Two characters are there and the limit is 7, so the sixth is dropped. The limit counts
    // characters, not the bytes of their UTF-8 form.
    keyboard().type("はながさくよ");  // five of the six fit
    EXPECT_EQ(box->text(), "名前はながさく");
    keyboard().type("x");
    EXPECT_EQ(box->text(), "名前はながさく");
    keyboard().backspace();
    keyboard().backspace();
    EXPECT_EQ(box->text(), "名前はなが");
    clipboard = "ABCDEFG\nnext line";
    keyboard().paste();
    // Five characters leave room for two, so the paste is cut after "AB".
    EXPECT_EQ(box->text(), "名前はながAB");
    box->setText("ちょうどななもじだ");
    // Text set from code is held to the same limit: nine characters become seven.
    EXPECT_EQ(box->text(), "ちょうどななも");
}

TEST_F(EditBoxTest, ShowsThePlaceholderAndTheComposingTextUnderlined) {
    box->setPlaceholder("なまえ");
    EXPECT_EQ(box->label()->string(), "なまえ");
    box->setText("ゆ");
    EXPECT_EQ(box->label()->string(), "ゆ");
    box->openKeyboard();
    keyboard().compose("う");
    const auto& parts = box->children();
    const auto underline = std::find_if(parts.begin(), parts.end(), [](auto& part) {
        return dynamic_cast<LayerColor*>(part.get()) && part->isVisible();
    });
    ASSERT_NE(underline, parts.end());
    EXPECT_GT((*underline)->contentSize().x, 0);
    // Lying to the right of the padding, it starts after the "ゆ" already entered and not at the
    // edge of the box.
    EXPECT_GT((*underline)->position().x, EditBox::kPadding);
}

TEST_F(EditBoxTest, CanIgnoreTouchesYetOpenFromCode) {
    box->setTouchEnabled(false);
    tap({300, 500});
    EXPECT_FALSE(box->isEditing());
    box->openKeyboard();
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(log, std::vector<std::string>{"began"});
    // The caret blinks while the box edits.
    const auto shownCarets = [this] {
        int shown = 0;
        for (auto& part : box->children())
            shown += dynamic_cast<LayerColor*>(part.get()) && part->isVisible() && part->contentSize().y > 2;
        return shown;
    };
    EXPECT_EQ(shownCarets(), 1);
    // Long enough to carry the caret from its shown phase into its hidden one.
    frames(31);
    EXPECT_EQ(shownCarets(), 0);
    box->closeKeyboard();
    frames(31);
    EXPECT_EQ(shownCarets(), 0);
}

}  // namespace
}  // namespace engine::testing
