/*
 * Declares the outing previewer: a layer that remembers the chef, animation and lines being shown,
 * and a scene that starts the first animation on entering.
 */
#pragma once

#include "Classes/scenes/debug/CDebugPreviewLayer.h"
#include "Classes/scenes/debug/CDebugScene.h"

class CPicnicEventAnimation;

// Plays the outing animations of the twelve chefs over their home square, one group of lines at a time, with
// pausing and single frames.
class CDebugPicnicLayer : public CCCBLayer<CDebugPicnicLayer, CDebugPreviewLayer> {
public:
    static constexpr const char* kLayoutName = "CDebugPicnicLayer";
    static constexpr unsigned kCharacters = 12;
    static constexpr unsigned kAnimations = 3;

    void setupAnimation(unsigned characterId, unsigned animationNo, unsigned dialogueNo);

    // The button's tag is used directly as a character ID; a new chef starts at animation 1
    // without lines.
    void onButtonPushed(unsigned characterId) override { setupAnimation(characterId, 1, 0); }
    void onNextAnimeButtonPushed();
    void onScriptButtonPushed() override;
    void onReplayButtonPushed() override { setupAnimation(mCharacterId, mAnimationNo, mDialogueNo); }

    CPicnicEventAnimation* animation() const { return mAnimation; }
    unsigned characterId() const { return mCharacterId; }
    unsigned animationNo() const { return mAnimationNo; }
    unsigned dialogueNo() const { return mDialogueNo; }

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;
    // Guards the overrides below, which use mAnimation without a check of their own.
    bool hasAnimation() const override { return mAnimation != nullptr; }
    bool isPaused() const override;
    void setPaused(bool paused) override;
    void step(bool forward) override;
    std::string progress() const override;
    // Turns the character ID on a button into the chef's number, which the base layer needs for
    // the small figure.
    unsigned chefNo(unsigned characterId) const override;

private:
    // A plain pointer, replaced by each setupAnimation(); the node tree holds the animation.
    CPicnicEventAnimation* mAnimation = nullptr;
    // 0 matches none of the buttons' characters, so the first setup always builds a backdrop.
    unsigned mCharacterId = 0;
    unsigned mAnimationNo = 1;
    unsigned mDialogueNo = 0;
};

// The outing animation previewer.
class CDebugPicnicScene : public CDebugSceneOf<CDebugPicnicLayer> {
public:
    static CDebugPicnicScene* create() { return engine::create<CDebugPicnicScene>(); }
    void onEnter() override;
};
