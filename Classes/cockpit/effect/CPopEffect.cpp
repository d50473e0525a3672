/*
 * Splits a reward into icons and flies each one to a counter as its own sprite. A kind's setup
 * clears the old icons, sets the start point and adds the new ones in flying order; show() then
 * reads that list together with the kind's style. The values handed to the callback let a counter
 * climb step by step, which is why icons beyond the limit are merged into the last one instead of
 * being dropped.
 */
#include "Classes/cockpit/effect/CPopEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/utility/CFuzzyPoint.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

constexpr float kFlightSeconds = 1.0f;
constexpr float kFadeInSeconds = 0.1f;
constexpr float kBurstSeconds = 0.2f;
constexpr float kCurveRadius = 100;
constexpr float kCurveRadiusRange = 50;
// The counters sit 15 points below the top edge plus the margin kept for notices.
constexpr float kCounterDepth = 15;
constexpr float kMoneyX = 100, kHappyX = 360, kEggX = 540;

// A radius in [100, 150).
float curveRadius() { return CRandom::makeRandom() * kCurveRadiusRange + kCurveRadius; }

// Money.
constexpr unsigned kLargeAmount = 300000;
struct Coin {
    unsigned value;
    unsigned picture;
};
// The values must rise, because setup divides from the end of the table down and treats the last
// entry as the coin for large amounts. The two largest coins share a picture, so a coin is told
// apart by its value.
constexpr Coin kCoins[] = {{10, 1}, {100, 2}, {1000, 3}, {5000, 4}, {50000, 4}};
constexpr const char* kCoinPicture = "icon_money_{}.png";
constexpr float kSplashHeight = 100;
constexpr float kSplashSeconds = 0.5f;
constexpr float kSplashFadeDelay = 0.3f;
constexpr float kSplashFadeSeconds = 0.2f;

// Happiness.
struct Heart {
    unsigned value;
    float scale;
};
constexpr Heart kHearts[] = {{1, 1.0f}, {10, 1.25f}, {50, 1.5f}};
constexpr const char* kHeartPicture = "icon_happy_effect.png";
constexpr float kBubbleGain = 1.5f;

constexpr const char* kEggPicture = "icon_egg.png";
constexpr float kEggScale = 1.5f;

}  // namespace

glm::vec2 CPopEffect::targetPoint() const {
    const Style look = style();
    // The style measures down from the top edge, while node positions grow upwards: on a screen
    // 960 high with no ad offset, a depth of 15 becomes y = 945.
    return {look.target.x, ScreenHeight() - look.target.y};
}

void CPopEffect::addIcons(unsigned count, unsigned value, const std::string& picture, float scale) {
    const std::size_t room = kMaxIcons - std::min(kMaxIcons, mIcons.size());
    const auto flying = static_cast<unsigned>(std::min<std::size_t>(count, room));
    for (unsigned index = 0; index < flying; ++index) mIcons.push_back({value, picture, scale});
    if (flying == count || mIcons.empty()) return;
    // The last icon carries the rest, so that the counter still ends on the whole amount as it lands.
    Icon& last = mIcons.back();
    // For 250 eggs, 200 icons fly and the last is worth 1 + 50 * 1 = 51, so 199 + 51 still makes
    // 250. When an earlier unit has already filled the list, the last icon adds the new unit's
    // whole value and takes on its picture and scale. The sum is made in 64 bits and capped at the
    // largest unsigned value, so it cannot wrap round.
    const std::uint64_t carried = last.value + std::uint64_t(count - flying) * value;
    last = {unsigned(std::min<std::uint64_t>(carried, std::numeric_limits<unsigned>::max())), picture, scale};
}

void CPopEffect::show(const Arrived& arrived) {
    const Style look = style();
    const glm::vec2 target = targetPoint();
    for (std::size_t index = 0; index < mIcons.size(); ++index) {
        const Icon& icon = mIcons[index];
        auto* sprite = Sprite::createWithFrameName(icon.picture);
        if (!sprite) continue;
        sprite->setVisible(false);
        sprite->setScale(icon.scale);
        sprite->setPosition(mStart);
        if (look.fadeIn) sprite->setOpacity(0);
        addChild(sprite);

        const glm::vec2 end = fuzzyPoint(target, look.fuzz);
        const float angle = CRandom::makeRandom() * 2 * std::numbers::pi_v<float>;
        const float radius = curveRadius() * mSpread;
        // The first control point lies in a random direction around the start, which makes the
        // icons burst apart; the second lies halfway from there to the goal and bends the paths
        // together again.
        const glm::vec2 control1 = mStart + radius * glm::vec2(std::cos(angle), std::sin(angle));
        const glm::vec2 control2 = (control1 + end) * 0.5f;

        std::vector<Ref<Action>> flight{sineOut(bezierTo(kFlightSeconds, control1, control2, end))};
        if (look.fadeIn) flight.push_back(fadeIn(kFadeInSeconds));
        // Copied out of the list because the callback runs later, when a new setup may already
        // have cleared mIcons.
        const unsigned value = icon.value;
        // Each icon stays hidden for its turn, flies for 1 s, swells and fades for 0.2 s, and only
        // then reports its value. With a stagger of 0.05 s the third icon therefore reports at 0.1
        // + 1.2 = 1.3 s.
        sprite->runAction(sequence(delay(float(index) * look.stagger), engine::show(), call([look] {
                                       if (look.sound >= 0) PlaySe(unsigned(look.sound), look.soundGain);
                                   }),
                                   spawn(flight),
                                   spawn(scaleTo(kBurstSeconds, icon.scale * look.burst), fadeTo(kBurstSeconds, 0)),
                                   call([arrived, value] {
                                       if (arrived) arrived(value);
                                   }),
                                   removeSelf()));
    }
}

// ---- money

void CMoneyPopEffect::setup(unsigned amount, glm::vec2 start, float spread) {
    clearIcons();
    setStart(start, spread);
    std::vector<unsigned> counts(std::size(kCoins), 0);
    // Below 300,000 the 50,000 coin is left out, which gives at most 59 + 4 + 9 + 9 = 81 coins. An
    // amount of 56,780 becomes 11 coins of 5,000, one of 1,000, 7 of 100 and 8 of 10.
    const std::size_t largest = amount >= kLargeAmount ? std::size(kCoins) : std::size(kCoins) - 1;
    for (std::size_t index = largest; index-- > 0;) {
        counts[index] = amount / kCoins[index].value;
        amount %= kCoins[index].value;
    }
    for (std::size_t index = 0; index < counts.size(); ++index)
        addIcons(counts[index], kCoins[index].value, fmt::format(kCoinPicture, kCoins[index].picture), 1.0f);
}

std::vector<unsigned> CMoneyPopEffect::coinCounts() const {
    std::vector<unsigned> counts(std::size(kCoins), 0);
    // Counts the icons that will fly, not the coins the amount was split into: an icon carrying a
    // merged value counts only if that value happens to equal a coin's.
    for (const Icon& icon : icons())
        for (std::size_t index = 0; index < std::size(kCoins); ++index)
            if (kCoins[index].value == icon.value) ++counts[index];
    return counts;
}

void CMoneyPopEffect::splash() {
    const glm::vec2 start = getStartPoint();
    for (std::size_t index = 0; index < icons().size(); ++index) {
        auto* sprite = Sprite::createWithFrameName(icons()[index].picture);
        if (!sprite) continue;
        sprite->setVisible(false);
        sprite->setOpacity(0);
        sprite->setPosition(start);
        addChild(sprite);
        // Half a circle, so that the goals lie level with the start or above it.
        const float angle = CRandom::makeRandom() * std::numbers::pi_v<float>;
        const glm::vec2 goal = start + curveRadius() * spread() * glm::vec2(std::cos(angle), std::sin(angle));
        // The fade-out begins at 0.3 s and takes 0.2 s, ending together with the 0.5 s jump, so
        // the coin is invisible when it is removed.
        sprite->runAction(sequence(delay(float(index) * 0.04f), engine::show(),
                                   spawn(fadeIn(kFadeInSeconds), jumpTo(kSplashSeconds, goal, kSplashHeight, 1),
                                         sequence(delay(kSplashFadeDelay), fadeTo(kSplashFadeSeconds, 0))),
                                   removeSelf()));
    }
}

CPopEffect::Style CMoneyPopEffect::style() const {
    return {
        .target = {kMoneyX, kCounterDepth + AdOffset()}, .fuzz = 10, .stagger = 0.04f, .fadeIn = true, .burst = 2.5f};
}

// ---- happiness

void CHappyPopEffect::setup(unsigned amount, glm::vec2 start) {
    clearIcons();
    setStart(start, 1.0f);
    const unsigned fifties = amount / 50;
    const unsigned rest = amount % 50;
    // Kept in the order of kHearts, smallest unit first: 137 points give 7 ones, 3 tens and 2
    // fifties.
    const unsigned counts[] = {rest % 10, rest / 10, fifties};
    for (std::size_t index = 0; index < std::size(kHearts); ++index)
        addIcons(counts[index], kHearts[index].value, kHeartPicture, kHearts[index].scale);
}

CPopEffect::Style CHappyPopEffect::style() const {
    return {.target = {kHappyX, kCounterDepth + AdOffset()},
            .fuzz = 10,
            .stagger = 0.05f,
            .fadeIn = true,
            .burst = 2.5f,
            .sound = CVendraSound::SeBubble,
            .soundGain = kBubbleGain};
}

// ---- eggs

void CEggPopEffect::setup(unsigned count, glm::vec2 start) {
    clearIcons();
    setStart(start, 1.0f);
    addIcons(count, 1, kEggPicture, kEggScale);
}

CPopEffect::Style CEggPopEffect::style() const {
    return {.target = {kEggX, kCounterDepth + AdOffset()}, .fuzz = 20, .stagger = 0.05f, .burst = 1.5f};
}
