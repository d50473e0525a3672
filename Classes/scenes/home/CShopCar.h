#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// The wagon in the middle of the home square: its wheels turn, it shows whether the shop chef's skill is ready
// and whether everything is sold out, and it bounces and throws coins at each sale.
class CShopCar {
public:
    static constexpr int kArrowPointTag = 1;
    static constexpr int kFrontTag = 2;
    static constexpr int kSkillSignTag = 3;
    static constexpr int kSoldOutSignTag = 4;
    static constexpr float kSignRotation = -30;
    static constexpr float kFrameSeconds = 0.2f;
    static constexpr float kPixelScale = 4;
    static constexpr float kSaleScale = 4.4f;
    static constexpr float kSaleSeconds = 0.1f;

    void setup(engine::Node* carNode);
    void updateParameters();
    void onSell(unsigned price);

    engine::Node* getNode() const { return mNode; }
    engine::Node* getArrowPoint() const { return mArrowPoint; }
    bool isSoldOut() const { return soldOut; }
    // The sold-out state last shown; the visitors keep quiet while it is set.
    bool soldOut = false;

private:
    engine::Node* mNode = nullptr;
    engine::Node* mArrowPoint = nullptr;
    engine::Sprite* mFront = nullptr;
    engine::Node* mSoldOutSign = nullptr;
    engine::Node* mSkillSign = nullptr;
};
