#include "Classes/common/CCustomLoaders.h"

#include "Classes/common/CFonts.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/text/Font.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
// The display face as the layouts of the first editions named it.
constexpr const char* kEditorDisplayFont = "PixelMplus10-Regular.ttf";
// Button titles stand out from their pill with a soft ink outline.
constexpr Color4B kTitleOutline{90, 52, 38, 200};
constexpr float kTitleOutlineWidth = 2.0f;
}  // namespace

void CCustomLabelTTFLoader::applyFont(Label& label, const std::string& fontName, float fontSize) {
    const bool display = fontName == kEditorDisplayFont || fontName == kDisplayFont;
    LabelLoader::applyFont(label, display ? kDisplayFont : kTextFont, fontSize);
}

Node* CCustomControlButtonLoader::createNode(LayoutContext& context) {
    auto* button = static_cast<ControlButton*>(ButtonLoader::createNode(context));
    button->setTitleFont(kDisplayFont);
    return button;
}

bool CCustomControlButtonLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    const auto name = value.name();
    // The pressed and disabled pictures are always the normal one, tinted; the title is always the display face.
    if (name == "frameHighlighted" || name == "frameDisabled" || name == "titleFont") return true;
    return ButtonLoader::setProperty(node, value, context);
}

void CCustomControlButtonLoader::finishNode(Node& node, LayoutContext& context) {
    auto& button = static_cast<ControlButton&>(node);
    if (auto* normal = button.backgroundSprite(ControlState::Normal)) {
        for (auto state : {ControlState::Highlighted, ControlState::Disabled}) {
            button.setBackgroundFrame(state, normal->spriteFrame());
            if (auto* background = button.backgroundSprite(state)) background->setColor(kPressedTint);
        }
    }
    if (auto* title = button.titleLabel()) title->enableOutline(kTitleOutline, kTitleOutlineWidth);
    ButtonLoader::finishNode(node, context);
}

bool CCustomScale9SpriteLoader::setProperty(Node& node, const LayoutValue& value, LayoutContext& context) {
    const auto name = value.name();
    if (name == "insets") {
        const Rect margins = value.asInsets();
        if (margins.x == 0 && margins.y == 0 && margins.width == 0 && margins.height == 0) return true;
    }
    return Scale9Loader::setProperty(node, value, context);
}

void registerCustomLoaders() {
    // The text font lacks a few symbols of the game's texts (♥, ▷, ¥); the display font draws them.
    Font::setFallback(kDisplayFont);
    auto& reader = LayoutReader::instance();
    reader.registerLoader("label", create<CCustomLabelTTFLoader>());
    reader.registerLoader("button", create<CCustomControlButtonLoader>());
    reader.registerLoader("scale9", create<CCustomScale9SpriteLoader>());
}

void setLinkAvailable(ControlButton& button, bool available) {
    button.setEnabled(available);
    button.setOpacity(available ? 255 : kUnavailableOpacity);
}
