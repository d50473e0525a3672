#include "host/desktop/Sheet.h"

#include <utility>

#include "Classes/utility/CScreen.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace host {
namespace {

constexpr engine::Color4B kDim{0, 0, 0, 150};
constexpr engine::Color4B kPanel{255, 250, 240, 255};
constexpr engine::Color4B kButton{214, 120, 60, 255};
constexpr engine::Color3B kInk{60, 40, 30};
constexpr engine::Color3B kButtonInk{255, 255, 255};
constexpr float kTitleSize = 30;
constexpr float kTextSize = 24;
constexpr float kMargin = 30;

engine::Label* label(const std::string& text, float size, glm::vec2 box, engine::Color3B colour) {
    auto* made = engine::create<engine::Label>(text, Sheet::kFont, size, box, engine::TextAlign::Center,
                                               engine::VerticalAlign::Center);
    if (made) made->setColor(colour);
    return made;
}

}  // namespace

Sheet* Sheet::show(const std::string& title, const std::string& text, std::vector<Button> buttons,
                   std::function<void()> dismissal) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    auto* sheet = engine::create<Sheet>(title, text, std::move(buttons), std::move(dismissal));
    scene->addChild(sheet, kZOrder);
    return sheet;
}

bool Sheet::init(const std::string& title, const std::string& text, std::vector<Button> buttons,
                 std::function<void()> dismissal) {
    if (!Node::init()) return false;
    mText = text;
    mButtons = std::move(buttons);
    mDismissal = std::move(dismissal);
    setContentSize({ScreenWidth(), ScreenHeight()});

    addChild(engine::create<engine::LayerColor>(kDim));
    const glm::vec2 corner{(ScreenWidth() - kWidth) / 2, (ScreenHeight() - kHeight) / 2};
    auto* panel = engine::create<engine::LayerColor>(kPanel, kWidth, kHeight);
    panel->setPosition(corner);
    addChild(panel);
    if (auto* heading = label(title, kTitleSize, {kWidth - 2 * kMargin, 50}, kInk)) {
        heading->setPosition(corner + glm::vec2(kWidth / 2, kHeight - kMargin - 25));
        heading->setAnchorPoint({0.5f, 0.5f});
        addChild(heading);
    }
    mTextLabel = label(text, kTextSize, {kWidth - 2 * kMargin, kHeight - 2 * kMargin - 50 - kButtonHeight}, kInk);
    if (mTextLabel) {
        mTextLabel->setAnchorPoint({0.5f, 0.5f});
        mTextLabel->setPosition(corner + glm::vec2(kWidth / 2, kHeight / 2 + 15));
        addChild(mTextLabel);
    }
    for (std::size_t index = 0; index < mButtons.size(); ++index) {
        const engine::Rect box = buttonBox(index);
        auto* plate = engine::create<engine::LayerColor>(kButton, box.width, box.height);
        plate->setPosition(box.x, box.y);
        addChild(plate);
        if (auto* caption = label(mButtons[index].text, kTextSize, {box.width, box.height}, kButtonInk)) {
            caption->setAnchorPoint({0.5f, 0.5f});
            caption->setPosition(box.x + box.width / 2, box.y + box.height / 2);
            addChild(caption);
        }
    }

    auto* listener = engine::create<engine::TouchListener>();
    listener->swallowTouches = true;
    listener->began = [](const engine::Touch&) { return true; };
    listener->ended = [this](const engine::Touch& touch) {
        const glm::vec2 point = convertToNodeSpace(touch.location);
        for (std::size_t index = 0; index < mButtons.size(); ++index) {
            if (buttonBox(index).contains(point)) {
                press(index);
                return;
            }
        }
    };
    addListener(listener);
    return true;
}

Sheet::~Sheet() {
    if (std::exchange(mAnswered, true) || !mDismissal) return;
    mDismissal();
}

engine::Rect Sheet::buttonBox(std::size_t index) const {
    const float gap = 20;
    const float rowWidth = mButtons.size() * kButtonWidth + (mButtons.size() - 1) * gap;
    const float left = (ScreenWidth() - rowWidth) / 2;
    const float bottom = (ScreenHeight() - kHeight) / 2 + kMargin;
    return {left + index * (kButtonWidth + gap), bottom, kButtonWidth, kButtonHeight};
}

void Sheet::setText(const std::string& text) {
    mText = text;
    if (mTextLabel) mTextLabel->setString(text);
}

void Sheet::press(std::size_t index) {
    if (mAnswered || index >= mButtons.size()) return;
    mAnswered = true;
    const engine::Ref<Sheet> keep(this);
    const auto action = mButtons[index].action;
    removeFromParent();
    if (action) action();
}

}  // namespace host
