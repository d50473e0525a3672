#pragma once

#include <functional>
#include <string>

#include "Classes/common/window/CWindowBase.h"
#include "engine/ui/EditBox.h"

class CNameEntryWindow;
namespace engine {
class ControlButton;
class Sprite;
}  // namespace engine

class CNameEntryWindowLayer : public CWindowLayerOf<CNameEntryWindowLayer, CNameEntryWindow>,
                              public engine::EditBoxDelegate {
public:
    // The box takes no more characters than a name keeps, as the rule beneath it says.
    static constexpr unsigned kNameLength = 6;

    void editBoxReturn(engine::EditBox& box) override;
    engine::EditBox* getEditBox() const { return mEditBox; }

    engine::Node* mpEditBoxNode = nullptr;
    engine::Node* mpClippingLayer = nullptr;
    engine::Sprite* mpCharacterImage = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    engine::EditBox* mEditBox = nullptr;
    engine::Node* mClipping = nullptr;
    std::string mCandidate;
    friend class CNameEntryWindow;
};

// Asks for the heroine's name, once, when the opening letter is first read. The name is confirmed in a message,
// saved, and cannot be changed later.
class CNameEntryWindow : public CWindowBase {
public:
    static constexpr const char* kDefaultName = "ランチ";

    bool init() override;
    void show(std::function<void()> onFinished);
    void onOKButtonPushed();
    CNameEntryWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowOpened() override;
    void onWindowDismissed() override;

private:
    void confirm(const std::string& name);

    CNameEntryWindowLayer* mLayer = nullptr;
    std::function<void()> mOnFinished;
};
