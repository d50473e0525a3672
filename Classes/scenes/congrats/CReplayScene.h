#pragma once

#include "Classes/common/CCCBLayer.h"
#include "Classes/scenes/CBaseScene.h"

class CReplayScene;

// The cast's view: two guests and the six chefs stand on the layout's marks.
class CReplayLayer : public CCCBLayer<CReplayLayer> {
public:
    static constexpr unsigned kFirstGuest = 302;
    static constexpr unsigned kSecondGuest = 303;
    static constexpr unsigned kChefCount = 6;

    CReplayScene* getScene() const { return mScene; }
    void setScene(CReplayScene* scene) { mScene = scene; }

    engine::Node* mpCharacterNode1 = nullptr;
    engine::Node* mpCharacterNode2 = nullptr;
    engine::Node* mpChefNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CReplayScene* mScene = nullptr;
};

// The last screen of a cleared game: the whole cast together, and "next" back to the title.
class CReplayScene : public CBaseScene {
public:
    static CReplayScene* create();
    bool init() override;
    void onNextButtonPushed();
    CReplayLayer* getLayer() const { return mLayer; }

private:
    CReplayLayer* mLayer = nullptr;
};
