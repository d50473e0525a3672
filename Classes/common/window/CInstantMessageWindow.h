#pragma once

#include <string>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/utility/TSingleton.h"

class CColorLabel;
namespace engine {
class Sprite;
}

// The short notice on a paper tape across the upper screen: it drops in, stays a few seconds and fades, without
// taking touches. One node serves every notice for the whole run; a new notice replaces the one on screen.
class CInstantMessageWindow : public CNotice, public TSingleton<CInstantMessageWindow> {
public:
    enum Kind : unsigned { KindNews = 1, KindFriendship = 2, KindPlain = 3 };
    // The tape with its shadow, from the node's origin: it lies a little below it, under the text.
    static constexpr float kTapeBelow = 60;
    static constexpr float kTapeAbove = 26;

    void show(Kind kind, const std::string& text, float y, float seconds);
    float reachBelow() const override { return kTapeBelow; }
    float reachAbove() const override { return kTapeAbove; }
    CColorLabel* getLabel() const { return mLabel; }

private:
    friend class TSingleton<CInstantMessageWindow>;
    CInstantMessageWindow() { init(); }
    bool init() override;

    engine::Sprite* mTape = nullptr;
    CColorLabel* mLabel = nullptr;
};

// At height y (less the notice offset; y <= 0 takes the usual height) for `seconds` and 0.2 s of fading.
void ShowInstantMessageKind(CInstantMessageWindow::Kind kind, const std::string& text, float y, float seconds);
void ShowInstantMessage(const std::string& text, float y, float seconds);
