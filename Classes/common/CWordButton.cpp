#include "Classes/common/CWordButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

constexpr const char* kPlateFrame = "ui_word_key.png";
constexpr const char* kPressedPlateFrame = "ui_word_key_pressed.png";
// Room between the word and the key's rim; the words are set small enough that SKIP and LOG, 84 apart, keep a gap
// between their keys.
constexpr glm::vec2 kPlateMargin{12, 4};
constexpr float kPlateHeight = 48;
// The round corners of the key pictures stay whole; only their straight runs stretch.
constexpr Rect kPlateInsets{14, 14, 38, 20};

}  // namespace

void dressWordButton(ControlButton& button) {
    const Label* word = button.titleLabel();
    const glm::vec2 wordSize = word ? word->contentSize() : glm::vec2{0, 0};
    if (!button.setBackgroundFrame(ControlState::Normal, kPlateFrame, kPlateInsets))
        logWarning("no word plate {}", kPlateFrame);
    button.setBackgroundFrame(ControlState::Highlighted, kPressedPlateFrame, kPlateInsets);
    button.setContentSize({wordSize.x + 2 * kPlateMargin.x, std::max(kPlateHeight, wordSize.y + 2 * kPlateMargin.y)});
}
