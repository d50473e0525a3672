#include "tools/drive/tour/Overflow.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <typeinfo>

#include <glm/glm.hpp>

#include "Classes/common/CColorLabel.h"
#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CDatabase.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "tools/drive/Scan.h"

namespace drive::tour {

namespace {

// Rounding in the layouts' sizes, in design units.
constexpr float kSlack = 0.5f;
constexpr std::size_t kReportedCharacters = 40;
// A text field's plate has round ends: its text, placeholder and caret start at least this share of its height
// inside the left edge.
constexpr float kFieldInset = 0.25f;

// Whether the node scrolls inside a view that shows a part of it.
bool scrolls(const engine::Node& node) {
    for (const auto* above = node.parent(); above; above = above->parent())
        if (dynamic_cast<const engine::ScrollView*>(above) || dynamic_cast<const engine::ClippingRectangleNode*>(above))
            return true;
    return false;
}

// Where the rectangle from `low` to `high` in a node's own space lies on the screen.
struct Extent {
    glm::vec2 low, high;
};
Extent screenExtent(const engine::Node& node, glm::vec2 low, glm::vec2 high) {
    const auto from = node.convertToWorldSpace(low), to = node.convertToWorldSpace(high);
    return {glm::min(from, to), glm::max(from, to)};
}

std::string describe(const engine::Label& label, const std::u32string& text) {
    const auto box = label.dimensions();
    // On one line of the report, a long text by its start.
    std::u32string shown = text.size() > kReportedCharacters ? text.substr(0, kReportedCharacters) + U"…" : text;
    std::replace(shown.begin(), shown.end(), U'\n', U'/');
    return fmt::format("\"{}\" (size {}, box {}×{})", engine::utf32ToUtf8(shown), label.fontSize(), box.x, box.y);
}

// The smallest frame drawn before the label beside it whose box holds the label's anchor, else the parent when
// it is a ground.
const engine::Node* groundOf(const engine::Label& label) {
    const auto* parent = label.parent();
    if (!parent) return nullptr;
    const auto anchor = label.convertToWorldSpace(label.anchorPointInPoints());
    const engine::Node* frame = nullptr;
    float frameArea = 0;
    for (const auto& sibling : parent->children()) {
        if (sibling.get() == &label) break;
        if (!sibling->isVisible() || !dynamic_cast<const engine::Scale9Sprite*>(sibling.get())) continue;
        const auto box = screenExtent(*sibling, {0, 0}, sibling->contentSize());
        const auto size = box.high - box.low;
        if (glm::all(glm::greaterThanEqual(anchor, box.low)) && glm::all(glm::lessThanEqual(anchor, box.high)) &&
            (!frame || size.x * size.y < frameArea)) {
            frame = sibling.get();
            frameArea = size.x * size.y;
        }
    }
    if (frame) return frame;
    const bool plain = parent->contentSize().x > 0 && !dynamic_cast<const engine::Label*>(parent) &&
                       !dynamic_cast<const engine::Sprite*>(parent);
    return plain ? parent : nullptr;
}

// What is wrong with one label, or nothing.
std::string overflow(const engine::Label& label) {
    auto* source = label.glyphSource();
    if (!source) return {};
    // A typewriter's label holds a growing prefix; the whole text is what has to fit.
    std::u32string text = engine::utf8ToUtf32(label.string());
    if (auto* typed = dynamic_cast<const CColorLabel*>(&label); typed && typed->plainText().size() > text.size())
        text = typed->plainText();
    if (text.empty()) return {};

    const auto box = label.dimensions();
    const float lineHeight = label.lineHeight();
    engine::TextBox measure;
    measure.width = box.x;
    measure.lineHeight = lineHeight;
    const auto layout = engine::layoutText(text, source->metrics(), measure);
    const auto lines = layout.lineWidths.size();
    const float widest = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());

    if (box.x > 0 && widest > box.x + kSlack)
        return fmt::format("{} has a line {:.0f} wide", describe(label, text), widest);
    if (box.y > 0 && lineHeight > 0) {
        // A box lower than one line still holds one: its glyphs stand centred on it.
        const auto room = std::max<std::size_t>(1, std::size_t((box.y + kSlack) / lineHeight));
        if (lines > room)
            return fmt::format("{} needs {} lines of {:.0f}, its box holds {}", describe(label, text), lines,
                               lineHeight, room);
    }
    // The text stays on its ground where that is plain: a parent panel, cell, counter, button or screen layer,
    // or a frame drawn beneath it that it stands on, the counter of a number; a caption over a label or a number on
    // an icon may stand beside it.
    const engine::Node* ground = groundOf(label);
    if (ground) {
        // The text's own extent: the whole of a typewriter's text hangs from the top of what it shows so far.
        const auto shown = label.contentSize();
        const float height = lines > 1 ? std::max(shown.y, float(lines) * lineHeight) : shown.y;
        const auto spans = screenExtent(label, {0, shown.y - height}, {std::max(shown.x, layout.size.x), shown.y});
        const auto room = screenExtent(*ground, {0, 0}, ground->contentSize());
        if (spans.low.x < room.low.x - kSlack || spans.high.x > room.high.x + kSlack)
            return fmt::format("{} spans x {:.0f} to {:.0f}, beyond its ground's {:.0f} to {:.0f}",
                               describe(label, text), spans.low.x, spans.high.x, room.low.x, room.high.x);
        // One line may stand taller than a counter it is centred on; more lines have to stay on their panel,
        // unless the panel scrolls them.
        if (lines > 1 && !scrolls(label) && (spans.low.y < room.low.y - kSlack || spans.high.y > room.high.y + kSlack))
            return fmt::format("{} spans y {:.0f} to {:.0f}, beyond its ground's {:.0f} to {:.0f}",
                               describe(label, text), spans.low.y, spans.high.y, room.low.y, room.high.y);
    }
    return {};
}

// The texts of the table columns the game shows as they stand, each to the whole of its column.
using Columns = std::map<std::string, std::shared_ptr<const std::vector<std::string>>>;

template <class Rows, class Text>
void addColumn(Columns& columns, const Rows& rows, Text text) {
    auto column = std::make_shared<std::vector<std::string>>();
    for (const auto& row : rows) column->push_back(text(row));
    for (const auto& entry : *column) columns.emplace(entry, column);
}

const Columns& tableColumns() {
    static const Columns columns = [] {
        Columns made;
        const auto foods = DatabaseFood()->getAllData();
        addColumn(made, foods, [](const CFoodData& food) { return food.getName(); });
        addColumn(made, foods, [](const CFoodData& food) { return food.getText(); });
        addColumn(made, foods, [](const CFoodData& food) { return food.getHint(); });
        const auto fairs = DatabaseFair()->getAllData();
        addColumn(made, fairs, [](const CFairData& fair) { return fair.getName(); });
        addColumn(made, fairs, [](const CFairData& fair) { return fair.getDescription(); });
        addColumn(made, DatabaseMission()->getAllData(),
                  [](const CMissionData& mission) { return mission.getDescription(); });
        addColumn(made, Database()->getPrinceMission()->getAllData(),
                  [](const CPrinceMissionData& mission) { return mission.getDescription(); });
        const auto achievements = DatabaseAchievement()->getAllData();
        addColumn(made, achievements, [](const CAchievementData& achievement) { return achievement.getTitle(); });
        addColumn(made, achievements, [](const CAchievementData& achievement) { return achievement.getDescription(); });
        return made;
    }();
    return columns;
}

// A plain label that shows a row of a table has to hold every row of its column: each is put in its place in
// turn, measured, and the shown one put back.
std::string columnOverflow(engine::Label& label) {
    if (typeid(label) != typeid(engine::Label)) return {};
    const auto& columns = tableColumns();
    const auto found = columns.find(label.string());
    if (found == columns.end()) return {};
    const std::string shown = label.string();
    std::string problem;
    for (const auto& row : *found->second) {
        if (row == shown) continue;
        label.setString(row);
        problem = overflow(label);
        if (!problem.empty()) break;
    }
    label.setString(shown);
    return problem.empty() ? problem : "shown in place of \"" + shown + "\", " + problem;
}

}  // namespace

std::vector<std::string> textOverflows(engine::Node& root) {
    std::vector<std::string> found;
    for (auto* field : visibleNodes<engine::EditBox>(root)) {
        const auto* text = field->label();
        const float inset = field->contentSize().y * kFieldInset;
        if (text && text->x() < inset - kSlack)
            found.push_back(fmt::format("the text of a field {:.0f} high starts {:.0f} inside its edge, under {:.0f}",
                                        field->contentSize().y, text->x(), inset));
    }
    for (auto* label : visibleNodes<engine::Label>(root)) {
        auto problem = overflow(*label);
        if (problem.empty()) problem = columnOverflow(*label);
        if (!problem.empty()) found.push_back(std::move(problem));
    }
    return found;
}

std::vector<std::string> bareButtons(engine::Node& root) {
    std::vector<std::string> found;
    for (auto* button : visibleNodes<engine::ControlButton>(root)) {
        const auto* title = button->titleLabel();
        if (!title || !title->isVisible() || title->string().empty()) continue;
        if (button->backgroundSprite(engine::ControlState::Normal)) continue;
        found.push_back(fmt::format("the button \"{}\" is a bare word, with nothing behind it", title->string()));
    }
    return found;
}

std::vector<std::string> coveringNotices(engine::Node& root) {
    std::vector<std::string> found;
    for (const auto& child : root.children()) {
        const auto* notice = dynamic_cast<const CNotice*>(child.get());
        if (!notice || !notice->isVisible()) continue;
        const float low = notice->y() - notice->reachBelow(), high = notice->y() + notice->reachAbove();
        for (const NoticeSpan& span : notice->obstacles())
            if (low < span.high && high > span.low)
                found.push_back(
                    fmt::format("a notice from {:.0f} to {:.0f} lies over what stands from {:.0f} to {:.0f}", low, high,
                                span.low, span.high));
    }
    return found;
}

}  // namespace drive::tour
