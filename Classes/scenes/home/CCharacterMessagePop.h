#pragma once

#include <functional>
#include <string>

#include "Classes/common/CCCBLayer.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

class CCharacterMessagePop;

// The bubble's layout: a stretchable background and one line in the pixel face.
class CCharacterMessageNode : public CCCBNode<CCharacterMessageNode> {
public:
    void setWindow(CCharacterMessagePop* window) { mWindow = window; }
    CCharacterMessagePop* getWindow() const { return mWindow; }
    engine::Scale9Sprite* background() const { return mpBackground; }
    engine::Label* label() const { return mpMessageLabel; }
    void onNodeLoaded() override;
    // The layout reader gives labels their font again as they enter; the bubble keeps its pixel face.
    void onEnter() override;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    engine::Node* mpLayer = nullptr;
    engine::Scale9Sprite* mpBackground = nullptr;
    engine::Label* mpMessageLabel = nullptr;
    CCharacterMessagePop* mWindow = nullptr;
};

// A small speech bubble over a walking figure: one line for a while, or until it is tapped; then the owner's
// callback. The owner adds it and places it.
class CCharacterMessagePop : public engine::Node {
public:
    static constexpr float kCharacterWidth = 24;
    static constexpr float kMargin = 40;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kShrinkSeconds = 0.1f;
    static constexpr const char* kFont = "DotGothic12Std-M.otf";
    static constexpr const char* kTimeoutKey = "timeout";

    static CCharacterMessagePop* create() { return engine::create<CCharacterMessagePop>(); }
    bool init() override;
    void setup(const std::string& text);
    void show(float seconds, std::function<void()> callback = {});
    void onWindowTouched() { dismiss(); }
    void onShowTimeFinished() { dismiss(); }
    void dismiss();
    bool isShowing() const { return !mDismissed && mNode && mNode->isVisible(); }
    CCharacterMessageNode* node() const { return mNode; }

private:
    CCharacterMessageNode* mNode = nullptr;
    std::function<void()> mCallback;
    bool mDismissed = false;
};
