/*
 * Builds a modal sheet from a dimming layer, a panel, a ribbon with the title, a text and a
 * centred row of buttons, and sees that it is answered once. show puts it on the running scene,
 * whose ownership keeps it alive. From there it ends either in press, which runs a button's
 * action, or in the destructor, which runs the dismissal; mAnswered, shared by both, lets only the
 * first of them act.
 */
#include "host/desktop/Sheet.h"

#include <utility>

#include "Classes/common/CFonts.h"
#include "Classes/utility/CScreen.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

namespace host {
namespace {

constexpr engine::Color4B kDim{90, 52, 38, 150};
constexpr engine::Color3B kInk{90, 52, 38};
constexpr engine::Color3B kCream{255, 248, 231};
constexpr engine::Color4B kTitleOutline{90, 52, 38, 200};
constexpr float kTitleOutlineWidth = 2;
constexpr float kTitleSize = 24;
constexpr float kTextSize = 22;
constexpr float kButtonTitleSize = 21;
constexpr glm::vec2 kRibbonSize{340, 58};
constexpr const char* kAtlas = "uiAtlas";
constexpr const char* kPanelPicture = "ui_panel.png";
constexpr const char* kRibbonPicture = "ui_ribbon.png";
// The last button is the one that goes ahead; the others step back.
constexpr const char* kAheadButton = "ui_button_green.png";
constexpr const char* kBackButton = "ui_button_grey.png";

// The centre part of a picture with these margins (left, bottom, right, top) kept whole.
engine::Rect centre(glm::vec2 picture, float left, float bottom, float right, float top) {
    // The rectangle starts from the top left, hence `top` as its y: a picture of 100 by 80 with
    // margins 10, 5, 10, 20 gives {10, 20, 80, 55}.
    return {left, top, picture.x - left - right, picture.y - top - bottom};
}

engine::Scale9Sprite* plate(const char* file, float sideMargin, float endMargin, glm::vec2 size) {
    auto* sprite = engine::create<engine::Scale9Sprite>();
    // A picture that does not load leaves the insets unset, but the sprite is still sized and
    // returned, so the layout goes on.
    if (sprite->initWithFile(file)) {
        sprite->setInsets(centre(sprite->originalSize(), sideMargin, endMargin, sideMargin, endMargin));
    }
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setContentSize(size);
    return sprite;
}

// The text is centred in `box` both ways. Callers must allow for null.
engine::Label* label(const std::string& text, const char* font, float size, glm::vec2 box, engine::Color3B colour) {
    auto* made =
        engine::create<engine::Label>(text, font, size, box, engine::TextAlign::Center, engine::VerticalAlign::Center);
    if (made) {
        made->setColor(colour);
        made->setAnchorPoint({0.5f, 0.5f});
    }
    return made;
}

}  // namespace

Sheet* Sheet::show(const std::string& title, const std::string& text, std::vector<Button> buttons,
                   std::function<void()> dismissal) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // Without a scene nothing would own the sheet; the caller has to handle null, as its dismissal
    // does not run either.
    if (!scene) return nullptr;
    auto* sheet = engine::create<Sheet>(title, text, std::move(buttons), std::move(dismissal));
    scene->addChild(sheet, kZOrder);
    return sheet;
}

bool Sheet::init(const std::string& title, const std::string& text, std::vector<Button> buttons,
                 std::function<void()> dismissal) {
    if (!Node::init()) return false;
    mText = text;
    // Stored before the buttons are laid out, as buttonBox centres the row by the count in
    // mButtons.
    mButtons = std::move(buttons);
    mDismissal = std::move(dismissal);
    setContentSize({ScreenWidth(), ScreenHeight()});
    auto& frames = engine::SpriteFrameCache::instance();
    // One frame stands for the whole atlas: if it is there already, the atlas is not added again.
    if (!frames.contains(kAheadButton)) frames.addAtlas(kAtlas);

    addChild(engine::create<engine::LayerColor>(kDim));
    const glm::vec2 middle{ScreenWidthHalf(), ScreenHeightHalf()};
    auto* panel = plate(kPanelPicture, kPanelMargin, kPanelMargin, {kWidth, kHeight});
    panel->setPosition(middle);
    addChild(panel);
    auto* ribbon = plate(kRibbonPicture, kRibbonMargin, 0, kRibbonSize);
    // Centres the ribbon 8 below the panel's top edge, so that it straddles the edge: 400 / 2 - 8
    // is 192 above the middle.
    ribbon->setPosition(middle + glm::vec2(0, kHeight / 2 - 8));
    addChild(ribbon);
    if (auto* heading = label(title, kDisplayFont, kTitleSize, kRibbonSize, kCream)) {
        heading->setPosition(ribbon->position());
        addChild(heading);
    }
    mTextLabel = label(text, kTextFont, kTextSize, {kTextWidth, kTextHeight}, kInk);
    if (mTextLabel) {
        mTextLabel->setPosition(middle + glm::vec2(0, 30));
        addChild(mTextLabel);
    }
    for (std::size_t index = 0; index < mButtons.size(); ++index) {
        const engine::Rect box = buttonBox(index);
        auto* button = engine::create<engine::ControlButton>(mButtons[index].text, kDisplayFont, kButtonTitleSize);
        // A sheet with a single button shows it as the one that goes ahead.
        const char* picture = index + 1 == mButtons.size() ? kAheadButton : kBackButton;
        if (auto* frame = frames.frame(picture)) {
            button->setBackgroundFrame(engine::ControlState::Normal, frame,
                                       centre(frame->originalSize(), kButtonMargin, 0, kButtonMargin, 0));
        }
        button->setTitleColor(engine::ControlState::Normal, kCream);
        if (auto* caption = button->titleLabel()) caption->enableOutline(kTitleOutline, kTitleOutlineWidth);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize({box.width, box.height});
        button->setPosition(box.x + box.width / 2, box.y + box.height / 2);
        // Captures the index rather than the action, so that a tap passes through the same checks
        // as a call to press.
        button->setHandler([this, index](engine::ControlButton&) { press(index); });
        addChild(button);
    }

    // Below the buttons in the dispatch: whatever they do not take goes no further.
    auto* listener = engine::create<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->began = [](const engine::Touch&) { return true; };
    addListener(listener);
    return true;
}

Sheet::~Sheet() {
    // Marks the sheet answered before the dismissal runs, so that a press made from within it
    // returns at once. After a button's answer the mark is already set and the dismissal is
    // skipped.
    if (std::exchange(mAnswered, true) || !mDismissal) return;
    mDismissal();
}

engine::Rect Sheet::buttonBox(std::size_t index) const {
    // Two buttons take 2 * 182 + 38 = 402, and the second starts 220 to the right of the first.
    const float rowWidth = mButtons.size() * kButtonWidth + (mButtons.size() - 1) * kButtonGap;
    const float left = (ScreenWidth() - rowWidth) / 2;
    const float bottom = (ScreenHeight() - kHeight) / 2 + kButtonBottom;
    return {left + index * (kButtonWidth + kButtonGap), bottom, kButtonWidth, kButtonHeight};
}

void Sheet::setText(const std::string& text) {
    mText = text;
    if (mTextLabel) mTextLabel->setString(text);
}

void Sheet::setContent(engine::Node* content) {
    if (!content) return;
    // The text label is hidden, not removed: it still gives the content its place, and setText can
    // still reach it.
    if (mTextLabel) mTextLabel->setVisible(false);
    content->setPosition(mTextLabel ? mTextLabel->position() : glm::vec2(ScreenWidthHalf(), ScreenHeightHalf()));
    addChild(content);
}

void Sheet::press(std::size_t index) {
    if (mAnswered || index >= mButtons.size()) return;
    // Set before the sheet is removed, so that its destructor does not run the dismissal as well.
    mAnswered = true;
    // The scene may hold the last reference, so removal could destroy the sheet in the middle of
    // this method; this one keeps it until the end.
    const engine::Ref<Sheet> keep(this);
    const auto action = mButtons[index].action;
    removeFromParent();
    // Runs once the sheet is off the scene, so an action may show another sheet without the two
    // overlapping.
    if (action) action();
}

}  // namespace host
