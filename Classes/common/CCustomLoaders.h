#pragma once

#include <cstdint>

#include "engine/layout/WidgetLoaders.h"

namespace engine {
class ControlButton;
}  // namespace engine

// The game's loaders for labels, buttons and nine-slice pictures, in place of the standard ones: the game's two
// fonts whatever a layout names, pressed and disabled buttons drawn as the normal picture tinted grey, and a
// nine-slice inset of 0 that leaves the picture as it was.

// Button titles are in the display face with a soft ink outline.

// Labels take the display font where the layout asks for a display face, the text font otherwise.
class CCustomLabelTTFLoader : public engine::LabelLoader {
public:
    void applyFont(engine::Label& label, const std::string& fontName, float fontSize) override;
};

class CCustomControlButtonLoader : public engine::ButtonLoader {
public:
    static constexpr engine::Color3B kPressedTint{180, 180, 180};

    engine::Node* createNode(engine::LayoutContext& context) override;
    bool setProperty(engine::Node& node, const engine::LayoutValue& value, engine::LayoutContext& context) override;
    void finishNode(engine::Node& node, engine::LayoutContext& context) override;
};

class CCustomScale9SpriteLoader : public engine::Scale9Loader {
public:
    bool setProperty(engine::Node& node, const engine::LayoutValue& value, engine::LayoutContext& context) override;
};

// Puts the three in place of the standard loaders; done once at start-up, before any layout is read.
void registerCustomLoaders();

// A link button that this build gives no address: disabled and faded, so that it does not read as pressed.
void setLinkAvailable(engine::ControlButton& button, bool available);
constexpr std::uint8_t kUnavailableOpacity = 110;
