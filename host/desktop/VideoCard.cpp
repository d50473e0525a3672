/*
 * Builds the card shown in place of a rewarded video and keeps its texts up to date. Showing it
 * creates a sheet on the running scene, adds a drawn screen with hopping dishes, a filling bar and
 * a countdown, and then sets the first texts. Control goes from show through init to screen, which
 * must run before the first setSecondsLeft because it makes the countdown label. The bar and the
 * dishes run on their own actions, while the texts change only when setSecondsLeft is called.
 */
#include "host/desktop/VideoCard.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "Classes/common/CFonts.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

namespace host {
namespace {

constexpr const char* kTitle = "ごほうび動画";
constexpr const char* kClose = "閉じる";
constexpr const char* kWhilePlaying = "途中で閉じると、ごほうびはもらえません。";
constexpr const char* kWatched = "見終わりました。閉じるとごほうびがもらえます。";
constexpr const char* kFinished = "再生終了";

constexpr const char* kFoodAtlas = "foodAtlas";
constexpr const char* kDishes[] = {"food_mini_101.png", "food_mini_201.png", "food_mini_301.png"};
constexpr const char* kScreenPicture = "ui_label_pill.png";
constexpr const char* kPillPicture = "ui_label_pill.png";
constexpr const char* kGaugeFrame = "ui_gauge_frame.png";
constexpr const char* kGaugeBar = "ui_gauge_bar_yellow.png";

constexpr engine::Color3B kScreenColour{62, 32, 36};
constexpr engine::Color3B kPillColour{232, 96, 76};
constexpr engine::Color3B kCream{255, 248, 231};

// The screen above the middle of the sheet, the caption under it.
constexpr glm::vec2 kScreenSize{472, 196};
constexpr float kScreenLift = 52;
constexpr float kCaptionDrop = 70;
constexpr glm::vec2 kCaptionBox{472, 40};
constexpr float kCaptionSize = 18;
constexpr float kDishGap = 140;
constexpr float kDishHeight = 18;
constexpr float kDishScale = 0.8f;
constexpr float kHopHeight = 22;
constexpr float kHopSeconds = 0.35f;
constexpr float kHopTurn = 0.45f;
constexpr glm::vec2 kGaugeSize{420, 22};
constexpr glm::vec2 kBarInset{4, 0};
constexpr float kGaugeDrop = 70;
constexpr glm::vec2 kPillSize{118, 34};
constexpr float kPillTextSize = 17;
constexpr glm::vec2 kPillInset{70, 26};

// Makes a stretchable strip from an atlas frame. For a 64 by 32 picture, end is 15, so the
// stretching part starts at 15 and is 34 wide. When the frame is not found, the sprite still gets
// its anchor and size, so callers need no null check for a missing picture.
engine::Scale9Sprite* plate(const char* frame, glm::vec2 size, glm::vec2 anchor) {
    auto* sprite = engine::create<engine::Scale9Sprite>();
    if (auto* picture = engine::SpriteFrameCache::instance().frame(frame)) {
        // The round ends keep their size; the middle stretches.
        const glm::vec2 whole = picture->originalSize();
        const float end = std::min(whole.x, whole.y) / 2 - 1;
        sprite->initWithFrame(picture, {end, 0, whole.x - 2 * end, whole.y});
    }
    sprite->setAnchorPoint(anchor);
    sprite->setContentSize(size);
    return sprite;
}

}  // namespace

// Returns null when no scene runs or init fails; closed is then not called from here.
VideoCard* VideoCard::show(int seconds, std::function<void()> closed) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene) return nullptr;
    auto* card = engine::create<VideoCard>(seconds, std::move(closed));
    if (!card) return nullptr;
    scene->addChild(card, kZOrder);
    return card;
}

bool VideoCard::init(int seconds, std::function<void()> closed) {
    // The same callback goes to the button and to the sheet itself.
    if (!Sheet::init(kTitle, kWhilePlaying, {{kClose, closed}}, closed)) return false;
    auto& frames = engine::SpriteFrameCache::instance();
    // The first dish stands for the whole atlas: if its frame is there, the atlas is not added
    // again.
    if (!frames.contains(kDishes[0])) frames.addAtlas(kFoodAtlas);
    const glm::vec2 middle{ScreenWidthHalf(), ScreenHeightHalf()};
    if (engine::Label* caption = textLabel()) {
        caption->setFont(kTextFont, kCaptionSize);
        caption->setDimensions(kCaptionBox);
        caption->setPosition(middle - glm::vec2(0, kCaptionDrop));
    }
    engine::Node* shown = screen(seconds);
    shown->setPosition(middle + glm::vec2(0, kScreenLift));
    addChild(shown);
    // Comes after screen, which creates the countdown label with an empty text.
    setSecondsLeft(seconds);
    return true;
}

engine::Node* VideoCard::screen(int seconds) {
    auto* screen = plate(kScreenPicture, kScreenSize, {0.5f, 0.5f});
    screen->setColor(kScreenColour);
    const glm::vec2 centre = kScreenSize / 2.0f;
    for (int index = 0; index < 3; ++index) {
        auto* dish = engine::Sprite::createWithFrameName(kDishes[index]);
        if (!dish) continue;
        // The index runs from -1 to 1 around the centre: x is 96, 236 and 376 on the 472 wide
        // screen.
        const glm::vec2 at = centre + glm::vec2((index - 1) * kDishGap, kDishHeight);
        dish->setPosition(at);
        dish->setScale(kDishScale);
        // Each round lasts 1.7 seconds for every dish, so they never drift apart. Dish 1 waits
        // 0.45, hops for 0.35 and waits 0.9; dish 2 waits 0.9, hops and waits 0.45. A changed
        // delay must keep the sums equal.
        dish->runAction(engine::repeatForever(engine::sequence(engine::delay(index * kHopTurn),
                                                               engine::jumpBy(kHopSeconds, {0, 0}, kHopHeight, 1),
                                                               engine::delay((2 - index) * kHopTurn + kHopTurn))));
        screen->addChild(dish);
    }
    auto* gauge = plate(kGaugeFrame, kGaugeSize, {0.5f, 0.5f});
    gauge->setPosition(centre - glm::vec2(0, kGaugeDrop));
    // Anchored at its left edge, so that scaling x from 0 to 1 fills it rightwards. It is 412 by
    // 16 inside the 420 by 22 frame.
    auto* bar = plate(kGaugeBar, kGaugeSize - 2.0f * kBarInset - glm::vec2(0, 6), {0, 0.5f});
    bar->setPosition(kBarInset.x, kGaugeSize.y / 2);
    bar->setScaleX(0);
    bar->runAction(engine::scaleTo(float(seconds), 1.0f, 1.0f));
    gauge->addChild(bar);
    screen->addChild(gauge);

    auto* pill = plate(kPillPicture, kPillSize, {0.5f, 0.5f});
    pill->setColor(kPillColour);
    // The pill's centre is at 402, 170, which leaves 11 units to the screen's right edge and 9 to
    // its top.
    pill->setPosition(kScreenSize - kPillInset);
    mCountdown = engine::create<engine::Label>("", kDisplayFont, kPillTextSize, kPillSize, engine::TextAlign::Center,
                                               engine::VerticalAlign::Center);
    if (mCountdown) {
        mCountdown->setColor(kCream);
        mCountdown->setAnchorPoint({0.5f, 0.5f});
        mCountdown->setPosition(kPillSize / 2.0f);
        pill->addChild(mCountdown);
    }
    screen->addChild(pill);
    return screen;
}

// Zero and negative values both count as watched out.
void VideoCard::setSecondsLeft(int seconds) {
    if (mCountdown) mCountdown->setString(seconds > 0 ? fmt::format("あと{}秒", seconds) : std::string(kFinished));
    setText(seconds > 0 ? kWhilePlaying : kWatched);
}

}  // namespace host
