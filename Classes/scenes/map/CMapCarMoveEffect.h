#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// One vehicle of the travel cut-in: the player's wagon (car 0) or one of six others, each in its lane.
class CMapCar : public engine::Node {
public:
    static constexpr unsigned kCars = 7;

    void setup(unsigned car, unsigned areaCategory);
    // Waits the car's start delay, then drives to x in its lane.
    void moveTo(float x, float delay);
    void setMirrored(bool mirrored);
    unsigned car() const { return mCar; }
    static float laneOf(unsigned car);
    static float startDelayOf(unsigned car);

private:
    void puffSmoke();

    unsigned mCar = 0;
    unsigned mArea = 0;
    engine::Sprite* mSprite = nullptr;
    engine::Sprite* mShadow = nullptr;
};

// The framed band of the cut-in: the left area's scenery scrolling past and the cars driving across it.
class CMapCarMoveEffectFrame : public engine::Node {
public:
    void setup(unsigned town, unsigned direction);
    void showCars();
    const std::vector<CMapCar*>& cars() const { return mCars; }

private:
    unsigned mDirection = 0;
    std::vector<CMapCar*> mCars;
};

// The letterbox cut-in over the upper screen while the wagon travels on the world map. A tap closes it and goes on
// to the map, whose own listener then ends the travel.
class CMapCarMoveEffect : public engine::Node {
public:
    enum Direction : unsigned { CarMoveRightward = 1, CarMoveLeftward = 2 };

    void show(unsigned town, Direction direction);
    void showFrames(unsigned town, Direction direction);
    void dismiss(std::function<void()> done);
    CMapCarMoveEffectFrame* frame() const { return mFrame; }

private:
    CMapCarMoveEffectFrame* mFrame = nullptr;
    bool mClosing = false;
};
