#pragma once

#include <string>

#include "Classes/common/CCCBLayer.h"

class CDebugScene;
namespace engine {
class ControlButton;
class Label;
}  // namespace engine

// What the two animation previewers share: a row of subject buttons with a small figure of each chef, a title,
// a frame counter, and pausing and single frames of whatever animation is shown. A previewer says how its
// animation pauses and steps, and what each button shows.
class CDebugPreviewLayer : public CBaseLayer {
public:
    void updateButtonState();
    void changeState();
    void onStepButtonPushed(bool forward);

    void setScene(CDebugScene* scene) { mScene = scene; }

    engine::Label* mpTitleLabel = nullptr;
    engine::Label* mpProgressLabel = nullptr;
    engine::Label* mpPausedLabel = nullptr;
    engine::Node* mpBgNode = nullptr;
    engine::Node* mpButtonNode = nullptr;
    engine::Node* mpControlNode = nullptr;
    engine::Node* mpCharacterNode = nullptr;
    engine::ControlButton* mpChangeStateButton = nullptr;

protected:
    // The handlers both layouts name; a previewer adds its own after these.
    void bind(CLayoutBindings& layout) override;
    // Puts the figure of chef `chefNo(tag)` on each of the buttons tagged 1 to `buttons`, and starts the frame
    // counter.
    void decorateButtons(unsigned buttons);

    // Whether an animation is shown, and its state.
    virtual bool hasAnimation() const = 0;
    virtual bool isPaused() const = 0;
    virtual void setPaused(bool paused) = 0;
    virtual void step(bool forward) = 0;
    // The counter's text, such as "12 / 40".
    virtual std::string progress() const = 0;
    // The chef whose figure stands on the button with this tag.
    virtual unsigned chefNo(unsigned tag) const { return tag; }
    virtual void onButtonPushed(unsigned tag) = 0;
    virtual void onReplayButtonPushed() = 0;
    virtual void onScriptButtonPushed() = 0;

private:
    CDebugScene* mScene = nullptr;
};
