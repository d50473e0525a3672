#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/text/Label.h"

namespace engine {

enum class ControlState { Normal, Highlighted, Disabled };

// A push button: a nine-slice background per state and a title. It answers a press and release inside it;
// dragging off it cancels the press. It takes no touch while disabled, while it or an ancestor is hidden,
// while it is scaled to zero or where a list above it has scrolled it out of view, but it does take touches
// at opacity 0. Its listener swallows the touches it takes, so a button inside a panel or a list row wins
// over the panel's and the row's listeners.
//
// A state without its own title, title colour or title label shows the normal state's. Each state's
// background is its own sprite, so code can tint one; giving a state a new frame drops that tint.
class ControlButton : public Node {
public:
    using Handler = std::function<void(ControlButton& sender)>;

    ControlButton();
    bool init() override;
    bool init(const std::string& title, const std::string& fontName, float fontSize);

    // Backgrounds
    bool setBackgroundFrame(ControlState state, const std::string& frameName, const Rect& insets = {});
    void setBackgroundFrame(ControlState state, SpriteFrame* frame, const Rect& insets = {});
    void setBackgroundSprite(ControlState state, Scale9Sprite* sprite);
    // Null when the state has no background of its own.
    Scale9Sprite* backgroundSprite(ControlState state) const;

    // Title
    void setTitle(ControlState state, const std::string& title);
    void setTitle(const std::string& title) { setTitle(ControlState::Normal, title); }
    const std::string& title(ControlState state) const;
    void setTitleColor(ControlState state, Color3B color);
    Color3B titleColor(ControlState state) const;
    void setTitleFont(const std::string& fontName);
    void setTitleFontSize(float size);
    const std::string& titleFont() const { return mTitleFont; }
    float titleFontSize() const { return mTitleFontSize; }
    // A label of the button's own making for the normal state, or one given for a state.
    void setTitleLabel(ControlState state, Label* label);
    Label* titleLabel(ControlState state = ControlState::Normal) const;

    // State
    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return mHighlighted; }
    ControlState state() const;
    // Pressed buttons grow slightly unless this is switched off.
    void setZoomOnTouchDown(bool zoom) { mZoomOnTouchDown = zoom; }
    bool zoomsOnTouchDown() const { return mZoomOnTouchDown; }

    // The handler runs on a release inside the button; the name is the one a layout gave it.
    void setHandler(Handler handler) { mHandler = std::move(handler); }
    void setHandlerName(std::string name) { mHandlerName = std::move(name); }
    const std::string& handlerName() const { return mHandlerName; }
    // Runs the handler as a release would.
    void press();
    // How often the button has been pressed; the driver tells a covered button by it.
    std::uint64_t pressCount() const { return mPressCount; }

    // Whether a touch at this screen point would be taken now.
    bool acceptsTouch(glm::vec2 world) const;

    // Resizes the backgrounds and centres the title.
    void setContentSize(glm::vec2 size) override;
    // Reaches the children the button has now, not the ones added later.
    void setOpacity(std::uint8_t opacity) override;

    static constexpr float kZoomFactor = 1.1f;
    static constexpr const char* kDefaultFont = "TsukuBRdGothicStd-D.otf";
    static constexpr float kDefaultFontSize = 24;

private:
    static std::size_t slot(ControlState state) { return static_cast<std::size_t>(state); }
    void refresh();
    void layoutParts();
    // Without a size or background of its own, the button takes its title's size.
    void fitToTitle();
    void zoom(bool in);
    Label* makeTitleLabel();

    std::array<Ref<Scale9Sprite>, 3> mBackgrounds;
    std::array<std::optional<std::string>, 3> mTitles;
    std::array<std::optional<Color3B>, 3> mTitleColors;
    std::array<Ref<Label>, 3> mTitleLabels;
    std::string mTitleFont = kDefaultFont;
    float mTitleFontSize = kDefaultFontSize;
    bool mSizeGiven = false;

    bool mEnabled = true;
    bool mHighlighted = false;
    bool mZoomOnTouchDown = true;
    bool mTracking = false;
    bool mZoomed = false;
    glm::vec2 mScaleBeforeZoom{1, 1};
    Handler mHandler;
    std::string mHandlerName;
    std::uint64_t mPressCount = 0;
    Ref<TouchListener> mListener;
};

}  // namespace engine
