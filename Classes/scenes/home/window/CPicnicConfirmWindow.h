#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CCharacter;
class CPicnicConfirmWindow;
namespace engine {
class Label;
}

// The question's panel, read from "CPicnicConfirmWindow": the chosen character in pixels over the question.
class CPicnicConfirmWindowLayer : public CWindowLayerOf<CPicnicConfirmWindowLayer, CPicnicConfirmWindow> {
public:
    void setup(unsigned characterID);

    engine::Node* mpCharacterNode = nullptr;
    engine::Label* mpTextLabel = nullptr;
    CCharacter* figure = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// Asks whether to go out with the chosen character. OK runs the opener's callback once and closes; the close button
// and a tap beside the panel only close.
class CPicnicConfirmWindow : public CWindowBase {
public:
    bool init() override;
    void setup(unsigned characterID);
    void show(std::function<void()> okCallback);
    void onOKButtonPushed();
    CPicnicConfirmWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowShown() override;

private:
    CPicnicConfirmWindowLayer* mLayer = nullptr;
    std::function<void()> okCallback;
};
