/*
 * Draws a band of scrolling scenery with seven cars driving across it, opened and closed by
 * stretching its height. show() builds the frame with the cars parked out of sight, and they start
 * only when the opening has finished. The town decides the scenery; the direction decides which
 * way scenery and cars move. dismiss() folds the band up and then calls back, but does not remove
 * the overlay itself.
 */
#include "Classes/scenes/map/CMapCarMoveEffect.h"

#include <fmt/format.h>

#include "Classes/database/CDatabase.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {
struct Lane {
    float y;
    float delay;
};
// Indexed by car. Cars that share a lane start at different times: 1 and 5 at 0.5 and 1.5 seconds,
// 2 and 6 at 0.7 and 1.3. Since every car covers the same distance in the same time, they keep
// their gap.
constexpr Lane kLanes[CMapCar::kCars] = {{80, 0},     {120, 0.5f}, {40, 0.7f}, {130, 1.0f},
                                         {100, 1.0f}, {120, 1.5f}, {40, 1.3f}};
constexpr unsigned kFloatingCar = 3;
constexpr unsigned kRockingCar = 4;
constexpr unsigned kSmokingCar = 6;
constexpr float kFloatRise = 50;
constexpr float kFloatStep = 20;
constexpr float kFloatSeconds = 0.75f;
constexpr float kRockStart = 5;
constexpr float kRockStep = 10;
constexpr float kRockSeconds = 0.1f;
constexpr float kSmokeInterval = 0.1f;
// At 0.1 seconds apart, 50 puffs last about 5 seconds, longer than the 0.3 of opening, 1.3 of
// delay and 2.5 of driving that car 6 needs, 4.1 in all.
constexpr unsigned kSmokeRepeats = 50;
constexpr const char* kSmokeKey = "smoke";
constexpr float kSmokeScale = 1.5f;
constexpr float kSmokeGrownScale = 3;
constexpr glm::vec2 kSmokeOffset{20, 20};
constexpr Color3B kSmokeTint{255, 240, 230};
constexpr unsigned kPaleSmokeArea = 6;
constexpr float kSmokeSeconds = 1;
constexpr unsigned kSmokeMaxRise = 50;
constexpr float kCarScale = 2;
constexpr float kCarFrameSeconds = 0.25f;
constexpr float kDriveSeconds = 2.5f;
constexpr float kOffStage = 100;
// Left of the screen, so no car is seen before showCars() places it.
constexpr glm::vec2 kParked{-200, 0};
constexpr float kFrameDrop = 250;
constexpr float kCarsDrop = -150;
constexpr float kScrollSeconds = 2;
constexpr unsigned kSquareArea = 7;
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.4f;
constexpr float kAfterCloseSeconds = 0.2f;
constexpr int kFrontZ = 1000;
}  // namespace

// ---- car

float CMapCar::laneOf(unsigned car) { return car < kCars ? kLanes[car].y : 0; }
float CMapCar::startDelayOf(unsigned car) { return car < kCars ? kLanes[car].delay : 0; }

// Car 0 gets a single still picture without a shadow, the others a shadow and two alternating
// frames. Floating and rocking act on the sprite alone, so the shadow stays level while the node
// itself drives.
void CMapCar::setup(unsigned car, unsigned areaCategory) {
    mCar = car;
    mArea = areaCategory;
    if (car > 0) {
        mShadow = Sprite::createWithFrameName("car_0_shadow.png");
        if (mShadow) {
            mShadow->setScale(kCarScale);
            mShadow->setAnchorPoint({0.5f, 0});
            addChild(mShadow);
        }
    }
    mSprite = Sprite::createWithFrameName(car == 0 ? "map_move_car_0.png" : fmt::format("car_{}_0.png", car));
    if (!mSprite) return;
    mSprite->setScale(kCarScale);
    mSprite->setAnchorPoint({0.5f, 0});
    addChild(mSprite);
    if (car > 0) {
        std::vector<Ref<SpriteFrame>> frames;
        for (unsigned step = 0; step < 2; ++step)
            if (auto* frame = SpriteFrameCache::instance().frame(fmt::format("car_{}_{}.png", car, step)))
                frames.emplace_back(frame);
        mSprite->runAction(repeatForever(animate(std::move(frames), kCarFrameSeconds)));
    }
    if (car == kFloatingCar) {
        mSprite->setPositionY(kFloatRise);
        mSprite->runAction(repeatForever(sequence(sineInOut(moveBy(kFloatSeconds, {0, kFloatStep})),
                                                  sineInOut(moveBy(kFloatSeconds, {0, -kFloatStep})))));
    } else if (car == kRockingCar) {
        // Starting at 5 and turning by 10 each way rocks the car between 5 and -5 degrees, evenly
        // about upright.
        mSprite->setRotation(kRockStart);
        mSprite->runAction(
            repeatForever(sequence(rotateBy(kRockSeconds, -kRockStep), rotateBy(kRockSeconds, kRockStep))));
    } else if (car == kSmokingCar) {
        schedule([this](float) { puffSmoke(); }, kSmokeKey, kSmokeInterval, kSmokeRepeats);
    }
}

void CMapCar::setMirrored(bool mirrored) {
    if (mSprite) mSprite->setFlippedX(mirrored);
    if (mShadow) mShadow->setFlippedX(mirrored);
}

// Reads y() at the call, so the car has to be in its lane already. The engine:: prefix is needed
// because this method hides the free function of that name.
void CMapCar::moveTo(float x, float wait) { runAction(sequence(delay(wait), engine::moveTo(kDriveSeconds, {x, y()}))); }

// The puff is a child of the road, not of the car, so it stays behind while the car drives on.
void CMapCar::puffSmoke() {
    Node* holder = parent();
    auto* puff = Sprite::createWithFile("effect_smoke.png");
    if (!holder || !puff) return;
    puff->setScale(kSmokeScale + CRandom::makeRandom());
    puff->setPosition(position() + kSmokeOffset);
    if (mArea != kPaleSmokeArea) puff->setColor(kSmokeTint);
    holder->addChild(puff, zOrder());
    const float rise = float(CRandom::makeRandom(0, kSmokeMaxRise));
    puff->runAction(sequence(spawn(scaleTo(kSmokeSeconds, kSmokeGrownScale + CRandom::makeRandom()),
                                   fadeOut(kSmokeSeconds), moveBy(kSmokeSeconds, {0, rise})),
                             removeSelf()));
}

// ---- frame

void CMapCarMoveEffectFrame::setup(unsigned town, unsigned direction) {
    mDirection = direction;
    setPosition(ScreenWidthHalf(), ScreenHeight() - kFrameDrop);
    const ShopCategory category = DatabaseTown()->getDataWithID(town).getCategory();
    const unsigned area = category == ShopCategoryNone ? kSquareArea : unsigned(category);
    const bool rightward = direction == CMapCarMoveEffect::CarMoveRightward;
    // Two copies side by side make an endless strip. Driving rightward with a band 600 wide, they
    // start at 0 and 600 and slide to -600 and 0; the jump back goes unseen, as the second copy
    // ends where the first began. Leftward mirrors this.
    for (int copy = 0; copy < 2; ++copy) {
        auto* band = Sprite::createWithFile(fmt::format("map_movebg_{}.png", area));
        if (!band) continue;
        const float width = band->contentSize().x;
        const glm::vec2 start{(rightward ? 1.0f : -1.0f) * float(copy) * width, 0};
        band->setPosition(start);
        addChild(band);
        band->runAction(
            repeatForever(sequence(place(start), engine::moveBy(kScrollSeconds, {rightward ? -width : width, 0}))));
    }
    if (auto* rim = Sprite::createWithFile("map_movebg_frame.png")) addChild(rim, 1);
    auto* road = create<Node>();
    // Undoes the frame's shift to the middle of the screen, so x on the road runs from 0 at the
    // left edge to the screen's width.
    road->setPosition(-ScreenWidthHalf(), kCarsDrop);
    addChild(road, 2);
    for (unsigned index = 0; index < CMapCar::kCars; ++index) {
        auto* car = create<CMapCar>();
        car->setPosition(kParked);
        road->addChild(car);
        car->setup(index, area);
        mCars.push_back(car);
    }
}

void CMapCarMoveEffectFrame::showCars() {
    const bool rightward = mDirection == CMapCarMoveEffect::CarMoveRightward;
    for (CMapCar* car : mCars) {
        const float lane = CMapCar::laneOf(car->car());
        // Lower lanes are drawn in front: lane 40 gets 960 and lane 130 gets 870, so the car at 40
        // covers the other.
        if (car->parent()) car->parent()->reorderChild(car, int(kFrontZ - lane));
        car->setMirrored(rightward);
        car->setPosition(rightward ? -kOffStage : ScreenWidth() + kOffStage, lane);
        car->moveTo(rightward ? ScreenWidth() + kOffStage : -kOffStage, CMapCar::startDelayOf(car->car()));
    }
}

// ---- overlay

void CMapCarMoveEffect::show(unsigned town, Direction direction) {
    auto* touches = create<TouchListener>();
    touches->began = [this](const Touch&) {
        dismiss(nullptr);
        return false;  // the map's own listener hears the tap too
    };
    addListener(touches);
    showFrames(town, direction);
}

void CMapCarMoveEffect::showFrames(unsigned town, Direction direction) {
    mFrame = create<CMapCarMoveEffectFrame>();
    mFrame->setup(town, direction);
    addChild(mFrame);
    mFrame->setScale(1, 0);
    mFrame->runAction(sequence(backOut(scaleTo(kOpenSeconds, 1, 1)), call([this] { mFrame->showCars(); })));
}

// In both branches done follows 0.4 + 0.2 = 0.6 seconds after the call, and it may be empty.
void CMapCarMoveEffect::dismiss(std::function<void()> done) {
    auto finish = call([done = std::move(done)] {
        if (done) done();
    });
    if (!mFrame || mClosing) {
        // Closed by a tap already: the caller's work still follows, after as long as a close takes.
        runAction(sequence(delay(kCloseSeconds + kAfterCloseSeconds), finish));
        return;
    }
    mClosing = true;
    // Also cancels an opening still under way, so showCars() is not called during the close.
    mFrame->stopAllActions();
    mFrame->runAction(sequence(backIn(scaleTo(kCloseSeconds, 1, 0)), delay(kAfterCloseSeconds), finish));
}
