#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/common/window/CWindowBase.h"

class CMessageWindow;
namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class CMessageWindowLayer : public CWindowLayerOf<CMessageWindowLayer, CMessageWindow> {
public:
    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;
    engine::Node* mpButtonNode = nullptr;
    engine::ControlButton* mpCancelButton = nullptr;
    engine::ControlButton* mpAddedButton = nullptr;
    engine::Sprite* mpArrow = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
    void onPanelTouched() override;
};

// The common dialog: a title in corner brackets, a text shown page by page with a tap on the panel, and at the
// end one close button or two buttons side by side. Each button runs its callback before the window closes. On the
// last page a tap beside the panel counts as the close button.
class CMessageWindow : public CWindowBase {
public:
    bool init() override;
    // An empty list of pages counts as one empty page.
    void setup(const std::string& title, std::vector<std::string> pages, const std::string& closeTitle,
               std::function<void()> closeCallback);
    void setup(const std::string& title, const std::string& text, const std::string& closeTitle,
               std::function<void()> closeCallback);
    // The second button; before show.
    void addButton(const std::string& title, std::function<void()> callback);
    void show(bool animated = true) override;

    void onNextButtonPushed();
    void onCloseButtonPushed() override;
    void onAddedButtonPushed();

    CMessageWindowLayer* layer() const { return mLayer; }
    unsigned getPageIndex() const { return mPageIndex; }

protected:
    void onTouchBeside() override;
    void onWindowShown() override { showNextMessage(); }

private:
    void showNextMessage();

    CMessageWindowLayer* mLayer = nullptr;
    std::vector<std::string> mPages;
    unsigned mPageIndex = 0;
    std::function<void()> mCloseCallback;
    std::function<void()> mAddedCallback;
};

// A message window on the running scene's status bar when it has one, else on the scene; not set up, not shown.
CMessageWindow* MessageWindowOnRunningScene();
CMessageWindow* ShowMessageCallback(const std::string& title, const std::string& text, std::function<void()> callback);
CMessageWindow* ShowMessage(const std::string& title, const std::string& text);
