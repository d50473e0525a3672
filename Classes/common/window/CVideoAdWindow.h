#pragma once

#include <functional>
#include <memory>

#include "Classes/common/CVideoAdManager.h"
#include "Classes/common/window/CWindowBase.h"

class CCharacter;
class CVideoAdWindow;
namespace engine {
class Label;
}

class CVideoAdWindowLayer : public CWindowLayerOf<CVideoAdWindowLayer, CVideoAdWindow> {
public:
    engine::Label* mpTitleLabel = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    CCharacter* character = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
};

// The offer of a rewarded video: a chef and a play button. A video watched to the end runs the opener's
// video-played callback and closes the window by itself.
class CVideoAdWindow : public CWindowBase {
public:
    static constexpr unsigned kCharacterId = 10;

    bool init() override;
    void setVideoPlayedCallback(std::function<void()> callback) { mVideoPlayed = std::move(callback); }
    void dismiss(bool animated = true) override;

    void onPlayButtonPushed() { mOffer->play(); }
    void onCloseButtonPushed() override { mOffer->requestClose(); }
    CVideoAdWindowLayer* layer() const { return mLayer; }
    CVideoAdOffer& offer() { return *mOffer; }

protected:
    void onTouchBeside() override { mOffer->requestClose(); }
    void onWindowShown() override { mOffer->shown(); }

private:
    CVideoAdWindowLayer* mLayer = nullptr;
    std::function<void()> mVideoPlayed;
    std::unique_ptr<CVideoAdOffer> mOffer;
};
