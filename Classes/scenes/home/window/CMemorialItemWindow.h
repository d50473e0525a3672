#pragma once

#include <string>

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

// A closable window for one memorial item, a still of the gallery: its picture, the title of the talk that
// brings it, and the first words spoken while it shows. Nothing in the game opens it.
class CMemorialItemWindow : public CWindowBase {
public:
    bool init() override;
    void setup(unsigned memorialId);
    // The speaker and words of the first message after the still appears in its key talk, or of the talk's first
    // message when the talk never shows it; empty for an unknown item.
    static std::string memorialLine(unsigned memorialId);
    CMemorialItemWindowLayer* layer() const { return mLayer; }

private:
    CMemorialItemWindowLayer* mLayer = nullptr;
};
