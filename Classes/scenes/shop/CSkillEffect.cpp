#include "Classes/scenes/shop/CSkillEffect.h"

#include <utf8.h>

#include "Classes/common/CFonts.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/database/CDatabaseGameParameter.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr Color4B kBandColour{255, 214, 120, 235};
constexpr Color4B kDim{40, 20, 10, 120};
constexpr float kMessageSize = 36;
constexpr float kLongMessageSize = 24;
constexpr unsigned kLongMessageCharacter = 5;
constexpr float kOutline = 4;
constexpr float kPictureScale = 0.75f;
}  // namespace

void CSkillEffect::show(unsigned characterID, unsigned level, std::function<void()> then) {
    auto* touches = create<TouchListener>();
    touches->swallowTouches = true;
    touches->began = [](const Touch&) { return true; };
    addListener(touches);

    const CCharacterData chef = DatabaseCharacter()->getDataWithID(characterID);
    const auto [message, expression] = DatabaseGameParameter()->getSkillMessage(characterID, level);
    const glm::vec2 centre{ScreenWidthHalf(), ScreenHeightHalf()};

    auto* dim = create<LayerColor>(kDim);
    addChild(dim);
    auto* frame = create<Node>();
    frame->setPosition(centre);
    frame->setScale(1, 0);
    addChild(frame);
    auto* band = create<LayerColor>(kBandColour);
    band->setContentSize({ScreenWidth(), kBandHeight});
    band->setPosition(-ScreenWidthHalf(), -kBandHeight / 2);
    frame->addChild(band);

    // The chef may rise above the band but not below it; the region is in screen coordinates.
    auto* clip = create<ClippingRectangleNode>(Rect{0, centre.y - kBandHeight / 2, ScreenWidth(), ScreenHeight()});
    frame->addChild(clip);
    auto* picture = Sprite::createWithFile(chef.getPictureImageName(expression));
    if (picture) {
        picture->setAnchorPoint({0.5f, 0});
        picture->setScale(kPictureScale);
        picture->setPosition(ScreenWidthHalf() * 0.45f + kSlideDistance, -kBandHeight / 2);
        picture->setVisible(false);
        clip->addChild(picture);
    }
    auto* balloon = create<Scale9Sprite>();
    balloon->initWithFile("ui_bubble.png");
    balloon->setContentSize({360, 200});
    balloon->setPosition(-110, 60);
    balloon->setScale(0);
    frame->addChild(balloon);
    const float size = characterID == kLongMessageCharacter ? kLongMessageSize : kMessageSize;
    if (auto* label =
            create<Label>(message, kDisplayFont, size, glm::vec2{320, 180}, TextAlign::Center, VerticalAlign::Center)) {
        label->setColor({255, 255, 255});
        label->enableOutline({0, 0, 0, 255}, kOutline);
        label->setPosition(180, 100);
        balloon->addChild(label);
    }

    const auto letters = float(utf8::distance(message.begin(), message.end()));
    const float slideX = picture ? picture->position().x - kSlideDistance : 0;
    auto finish = [this, then = std::move(then)] {
        if (then) then();
        removeFromParent();
    };
    frame->runAction(sequence(
        backOut(scaleTo(kOpenSeconds, 1.0f, 1.0f)), call([picture] {
            if (picture) picture->setVisible(true);
        }),
        call([picture, slideX] {
            if (picture) picture->runAction(backOut(moveTo(kSlideSeconds, {slideX, picture->position().y})));
        }),
        delay(kSlideSeconds), call([balloon] { balloon->runAction(backOut(scaleTo(kBalloonSeconds, 1.0f))); }),
        delay(kBalloonSeconds + letters * kLetterStep + kReadSeconds),
        call([balloon] { balloon->runAction(backIn(scaleTo(kBalloonSeconds, 0.0f))); }), delay(kBalloonSeconds),
        call([picture] {
            if (picture) picture->runAction(backIn(moveBy(kLeaveSeconds, {kLeaveDistance, 0})));
        }),
        delay(kLeaveSeconds + kCrowdSeconds), backIn(scaleTo(kCloseSeconds, 1.0f, 0.0f)), call(std::move(finish))));
    StopBgm();
    PlaySe(CVendraSound::SeFever);
}
