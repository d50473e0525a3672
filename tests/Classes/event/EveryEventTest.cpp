#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <typeinfo>

#include "../story/EventFixture.h"
#include "Classes/common/event/CNameEntryWindow.h"
#include "Classes/common/event/COpeningLetter.h"
#include "Classes/common/tutorial/CTutorialWindow.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"

namespace {

using namespace engine;

// The atlases that the game loads once at its start, before any event can play.
constexpr const char* kAtlases[] = {"characterAtlas", "storyAtlas", "homeAtlas",
                                    "foodAtlas",      "stuffAtlas", "ornamentAtlas"};
// The longest event, the ending with its staff roll, ends well within this.
constexpr float kLongestEventSeconds = 600;
constexpr int kFramesBetweenLooks = 6;

// Every event of the master data, played to its end on the real event screen over a scene, as the event scene
// plays it, with a reader who taps each finished line away and answers the letter, the name entry and the cards.
class EveryEventTest : public story_testing::EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        for (const char* atlas : kAtlases) SpriteFrameCache::instance().addAtlas(atlas);
    }

    // One touch on whatever waits for one.
    void touchWhatWaits(Node& node) {
        const std::vector<Ref<Node>> children = node.children();  // a touch may add or remove windows
        for (const auto& child : children) touchWhatWaits(*child);
        if (auto* talk = dynamic_cast<CTalkWindow*>(&node);
            talk && talk->isActive() && talk->getState() == CTalkWindow::TalkStateWaiting) {
            static_cast<ControlButton*>(talk->layer()->mpNextButton)->press();
        } else if (auto* letter = dynamic_cast<COpeningLetterLayer*>(&node); letter && letter->isAcceptingTaps()) {
            letter->onTouched();
        } else if (auto* entry = dynamic_cast<CNameEntryWindow*>(&node); entry && entry->isActive()) {
            EditBox* box = entry->layer()->getEditBox();
            box->openKeyboard();
            box->insertText("ゆうき");
            box->submit();
            entry->onOKButtonPushed();
        } else if (auto* message = dynamic_cast<CMessageWindow*>(&node); message && message->isActive()) {
            message->onAddedButtonPushed();
        } else if (auto* card = dynamic_cast<CTutorialWindow*>(&node); card && card->isActive()) {
            if (!card->layer()->mpImage || !card->layer()->mpImage->texture()) blankPictures.insert("tutorial card");
            card->dismiss(true);
        }
    }

    // Pictures that stand on the screen without their texture: a name the script gave that was not baked. The
    // letters of a label are glyphs (a space has no picture), not pictures.
    void lookForBlankPictures(const Node& node, const std::string& path) {
        for (const auto& child : node.children()) {
            const std::string here = path + "/" + std::string(typeid(*child).name());
            if (auto* sprite = dynamic_cast<const Sprite*>(child.get());
                sprite && sprite->isVisible() && !sprite->texture() && sprite->children().empty() &&
                !dynamic_cast<const LabelLetter*>(sprite))
                blankPictures.insert(here);
            if (child->isVisible()) lookForBlankPictures(*child, here);
        }
    }

    // The lines the player shows of `rows` under `filter`: every message row that is not another filter's.
    static std::size_t expectedLines(const std::vector<CEventData>& rows, unsigned filter) {
        std::size_t lines = 0;
        for (const auto& row : rows)
            if (row.getType() == CEventScreen::CodeShowMessage && (row.getID() == 0 || row.getID() == filter)) ++lines;
        return lines;
    }

    std::set<std::string> blankPictures;
};

TEST_F(EveryEventTest, EveryScriptPlaysToItsEndShowingEveryLineWithNothingMissing) {
    const std::vector<unsigned> events = DatabaseEvent()->getEventNumbers();
    EXPECT_GE(events.size(), 516u);
    for (unsigned event : events) {
        const std::vector<CEventData> rows = DatabaseEvent()->getDataWithNo(event);
        std::set<unsigned> filters{0};
        for (const auto& row : rows) filters.insert(row.getID());
        for (unsigned filter : filters) {
            SCOPED_TRACE("event " + std::to_string(event) + " filter " + std::to_string(filter));
            Diagnostics::clear();
            blankPictures.clear();
            finished = 0;
            auto* screen = CEventScreen::create();
            Ref<CEventScreen> held(screen);
            screen->setup(rows);
            screen->lineFilter = filter;
            scene->addChild(screen);
            screen->play([this] { ++finished; });
            int frame = 0;
            for (float time = 0; time < kLongestEventSeconds && finished == 0; time += engine::testing::kFrame) {
                frames(1);
                if (++frame % kFramesBetweenLooks) continue;
                lookForBlankPictures(*scene, "");
                touchWhatWaits(*scene);
            }
            ASSERT_EQ(finished, 1) << "stopped at row " << screen->getNextRow() << " of " << rows.size();
            EXPECT_EQ(screen->parent(), nullptr);
            EXPECT_EQ(screen->getMessageLog().size(), expectedLines(rows, filter));
            std::ostringstream missing;
            for (const auto& entry : Diagnostics::missing())
                missing << Diagnostics::kindName(entry.kind) << ": " << entry.name << "\n";
            for (const auto& picture : blankPictures) missing << "blank picture: " << picture << "\n";
            EXPECT_EQ(missing.str(), "");
            scene->removeAllChildren();
        }
    }
}

}  // namespace
