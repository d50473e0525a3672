#pragma once

#include "Classes/common/window/CWindowBase.h"

class CMemorialItemWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class CMemorialItemWindowLayer : public CWindowLayerOf<CMemorialItemWindowLayer, CMemorialItemWindow> {
public:
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// A closable window for one memorial item: its picture, name and text. Nothing in the game opens it yet, and its
// set-up leaves the layout's own picture and words.
class CMemorialItemWindow : public CWindowBase {
public:
    bool init() override;
    void setup(unsigned) {}
    CMemorialItemWindowLayer* layer() const { return mLayer; }

private:
    CMemorialItemWindowLayer* mLayer = nullptr;
};
