#pragma once

#include <string>

#include "Classes/common/window/CWindowBase.h"

class CMemorialItemPopWindow;
namespace engine {
class Sprite;
}

class CMemorialItemPopWindowLayer : public CWindowLayerOf<CMemorialItemPopWindowLayer, CMemorialItemPopWindow> {
public:
    engine::Sprite* mpIcon = nullptr;

protected:
    void bind(CLayoutBindings& layout) override { layout.member("mpIcon", mpIcon); }
    Claim claim() const override { return Claim::Nothing; }
};

// A picture that pops up over a running event (the badge the heroine is given); the event goes on beneath it.
class CMemorialItemPopWindow : public CWindowBase {
public:
    enum Position : unsigned { PositionKeep = 0, PositionLeft = 1, PositionRight = 2, PositionUpperLeft = 3 };
    static constexpr float kSideInset = 160;
    static constexpr float kUpperDrop = 300;

    bool init() override;
    void setup(const std::string& frameName, Position position);
    CMemorialItemPopWindowLayer* layer() const { return mLayer; }

private:
    CMemorialItemPopWindowLayer* mLayer = nullptr;
};
