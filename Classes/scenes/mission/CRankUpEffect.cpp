/*
 * Plays the ribbon and, separately, the balloons for a new rank. The ribbon runs through one
 * action sequence that ends in the callback and the removal of the effect, while bursts of
 * balloons are handed to the effect's parent and live on without it. The effect must therefore
 * already have a parent when the bursts fall due.
 */
#include "Classes/scenes/mission/CRankUpEffect.h"

#include <fmt/format.h>

#include <cmath>

#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kRibbon = "rankup_ribbon.png";
constexpr float kBurstBelow = -100;
// Where the four bursts start, from the centre line.
constexpr float kBurstOffsets[] = {-100, 200, -200, 100};
// Scales run from 0.9 to 1.1.
constexpr float kMinimumScale = 0.9f, kScaleSpread = 0.2f;
// Ten swings of 2 s out and 2 s back last 40 s.
constexpr float kSway = 50, kSwaySeconds = 2.0f;
constexpr unsigned kSwings = 10;
constexpr float kRiseFactor = 1.2f;
// Five balloons get 78.75, 84.375, 90, 95.625 and 101.25 degrees, a fan even about the vertical.
constexpr float kFirstAngle = 78.75f, kAngleStep = 5.625f;
constexpr float kFirstControl = 0.3f, kSecondControl = 0.6f;
constexpr float kSlowest = 400, kSpeedSpread = 100;
constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
}  // namespace

bool CRankUpEffect::init() {
    if (!Node::init()) return false;
    auto* touches = create<TouchListener>();
    touches->swallowTouches = true;
    // Claiming the touch is what lets the listener swallow it.
    touches->began = [](const Touch&) { return true; };
    addListener(touches);
    return true;
}

void CRankUpEffect::show(std::function<void()> callback) {
    auto* ribbon = Sprite::createWithFrameName(kRibbon);
    // The reference keeps the effect alive through the callback, even if that callback drops it
    // from its parent.
    Ref<CRankUpEffect> self(this);
    auto finish = call([self, callback = std::move(callback)] {
        if (callback) callback();
        self->removeFromParent();
    });
    // Without the ribbon picture the callback and the removal still take place, just without the
    // wait.
    if (!ribbon) {
        runAction(finish);
        return;
    }
    ribbon->setPosition(ScreenWidthHalf(), ScreenHeightHalf());
    ribbon->setScale(0);
    addChild(ribbon);
    ribbon->runAction(sequence(backOut(scaleTo(kGrowSeconds, 1.0f)), delay(kHoldSeconds),
                               backIn(scaleTo(kShrinkSeconds, 0.0f)), delay(kPauseSeconds), finish));
}

// Bursts start at 0, 0.4, 0.8 and 1.2 s. An effect that has lost its parent by then adds no
// balloons.
void CRankUpEffect::showBalloons() {
    float wait = 0;
    for (float offset : kBurstOffsets) {
        const glm::vec2 from{ScreenWidthHalf() + offset, kBurstBelow};
        Ref<CRankUpEffect> self(this);
        runAction(sequence(delay(wait), call([self, from] {
                               auto* balloons = engine::create<CRankUpBalloons>();
                               if (!balloons || !self->parent()) return;
                               self->parent()->addChild(balloons);
                               balloons->show(from);
                           })));
        wait += kBurstGap;
    }
}

void CRankUpBalloons::show(glm::vec2 position) {
    setPosition(position);
    // Pictures follow in turn from a random first: starting at 1 gives 1, 2, 0, 1, 2, so
    // neighbours differ.
    const unsigned first = CRandom::makeRandom(0, kPictures - 1);
    for (unsigned i = 0; i < kBalloons; ++i) {
        auto* balloon = Sprite::createWithFrameName(fmt::format("rankup_balloon_{}.png", (first + i) % kPictures));
        if (!balloon) continue;
        // The holder rises while the balloon inside it sways, so the two movements add up instead
        // of working on one position.
        auto* holder = engine::create<Node>();
        holder->addChild(balloon);
        addChild(holder);
        balloon->setScale(kMinimumScale + kScaleSpread * CRandom::makeRandom());
        balloon->runAction(sequence(
            delay(CRandom::makeRandom()),
            repeat(sequence(sineInOut(moveBy(kSwaySeconds, {kSway, 0})), sineInOut(moveBy(kSwaySeconds, {-kSway, 0}))),
                   kSwings)));
        // On a screen 1000 high the path is 1200 long; the first balloon ends at about (234, 1177)
        // after 2.4 to 3 s.
        const float distance = kRiseFactor * ScreenHeight();
        const float angle = (kFirstAngle + kAngleStep * float(i)) * kDegreesToRadians;
        const glm::vec2 end{distance * std::cos(angle), distance * std::sin(angle)};
        const float seconds = distance / (kSlowest + kSpeedSpread * CRandom::makeRandom());
        holder->runAction(sequence(
            bezierBy(seconds, {end.x, kFirstControl * end.y}, {end.x, kSecondControl * end.y}, end), removeSelf()));
    }
}
