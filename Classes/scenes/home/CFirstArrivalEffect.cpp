/*
 * Builds a town's name board from its record and plays it in from the left and out to the right.
 * setup() adds the board with its lines, and show() then moves and fades this node as a whole,
 * runs the callback and removes the node. show() does not check for a board, so setup() has to
 * come first.
 */
#include "Classes/scenes/home/CFirstArrivalEffect.h"

#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "Classes/database/CTownData.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {

constexpr float kOutline = 2;
constexpr Color4B kOutlineColour{0, 0, 0, 255};

void addLine(Node* board, const std::string& text, float size, float drop) {
    auto* label = engine::create<Label>();
    label->init(text, CFirstArrivalEffect::kFont, size);
    label->setColor({255, 255, 255});
    label->enableOutline(kOutlineColour, kOutline);
    label->setAnchorPoint({0.5f, 0.5f});
    // Measured from the board's centre, a positive drop lowers the line: 70 puts the name 70 below
    // the catch phrase.
    label->setPosition(board->contentSize() / 2.0f - glm::vec2{0, drop});
    board->addChild(label);
}

}  // namespace

void CFirstArrivalEffect::setup(unsigned town) {
    auto record = DatabaseTown()->getDataWithID(town);
    // A town without a category takes board 7; a village of that sort loads home_board_7_sub.png.
    const unsigned kind = record.getCategory() == ShopCategoryNone ? 7 : unsigned(record.getCategory());
    const char* size = record.getKind() == CTownData::KindVillage ? "sub" : "main";
    auto* board = Sprite::createWithFile(fmt::format("home_board_{}_{}.png", kind, size));
    if (!board) return;
    board->setCascadeOpacityEnabled(true);
    addChild(board);
    if (!record.getCatchphrase().empty()) {
        addLine(board, record.getCatchphrase(), 30, 0);
        addLine(board, record.getPlainName(), 60, 70);
    } else {
        addLine(board, record.getPlainName(), 40, 30);
    }
}

void CFirstArrivalEffect::show(std::function<void()> callback) {
    auto* block = engine::create<TouchListener>();
    block->swallowTouches = true;
    block->began = [](const Touch&) { return true; };
    addListener(block);
    setCascadeOpacityEnabled(true);
    // Starts one slide to the left, so the first move ends exactly at the screen's centre.
    setPosition({ScreenWidthHalf() - kSlide, ScreenHeightHalf()});
    setOpacity(0);
    // The callback comes after 0.5 + 0.5 + 2 + 0.5 + 0.8 = 4.3 seconds. During the last 0.8 the
    // board has faded, but the listener still holds touches back, as it goes with the node.
    runAction(sequence(spawn(fadeIn(kMoveSeconds), moveBy(kMoveSeconds, {kSlide, 0})),
                       backOut(scaleTo(kMoveSeconds, 1)), delay(kStaySeconds),
                       spawn(fadeOut(kMoveSeconds), moveBy(kMoveSeconds, {kSlide, 0})), delay(kTailSeconds),
                       call([callback = std::move(callback)] {
                           if (callback) callback();
                       }),
                       removeSelf()));
}
