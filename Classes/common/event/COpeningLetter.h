#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class COpeningLetter;
namespace engine {
class Label;
}

class COpeningLetterLayer : public CWindowLayerOf<COpeningLetterLayer, COpeningLetter> {
public:
    static constexpr int kFirstPage = 1;
    static constexpr int kLastPage = 2;

    void show();
    void dismiss();
    void nextLabel();
    void nextPage();
    void showName();
    void onTouched();
    bool isAcceptingTaps() const { return mAccepting; }
    unsigned getPage() const { return mPage; }

    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpNextLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
    void onPanelTouched() override { onTouched(); }

private:
    engine::Node* page(unsigned number) const;
    void slideIn(std::function<void()> then);
    void slideOut(std::function<void()> then);
    void askName();

    bool mShown = false;
    bool mAccepting = false;
    unsigned mLine = 0;
    unsigned mPage = kFirstPage;
};

// The letter the heroine reads at the start of the story: it slides in, reveals its lines over two pages with a tap
// between them, asks for her name the first time, signs with it and slides out. The script goes on as it leaves.
class COpeningLetter : public CWindowBase {
public:
    bool init() override;
    void setDismissCallback(std::function<void()> callback) { mDismissCallback = std::move(callback); }
    void show(bool animated = true) override;
    void dismiss(bool animated = true) override;
    COpeningLetterLayer* layer() const { return mLayer; }

    void onWindowShown() override;
    void onWindowDismissed() override;

private:
    COpeningLetterLayer* mLayer = nullptr;
    std::function<void()> mDismissCallback;
};
