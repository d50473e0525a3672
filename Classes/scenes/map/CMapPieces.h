#pragma once

#include <glm/glm.hpp>

#include <functional>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

class CWorldInformationCellBase;
namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// A visible base on the map: its area chip, the tree that grows with its fan rank, its name and, until the wagon
// has been there, a pulsing new-mark. It hangs on the base's node of the map layout.
class CMapTownIcon {
public:
    void setRootNode(engine::Node* root);
    void setup(unsigned town);
    void setupNew();
    // Pops in from nothing with a sparkle; `done` half a second after.
    void show(std::function<void()> done);
    void setVisible(bool visible);
    engine::Node* inner() const { return mInner; }
    unsigned town() const { return mTown; }
    engine::Sprite* tree() const { return mTree; }
    engine::Sprite* chip() const { return mChip; }

private:
    engine::Node* mRoot = nullptr;
    engine::Node* mInner = nullptr;
    engine::Sprite* mChip = nullptr;
    engine::Sprite* mTree = nullptr;
    engine::Sprite* mNew = nullptr;
    engine::Label* mName = nullptr;
    unsigned mTown = 0;
};

// The creatures that hop about the map: up to three in each of six groups of way-points, each at a lucky one.
class CMapPomchi {
public:
    static constexpr unsigned kGroups = 6;
    static constexpr unsigned kPerGroup = 3;
    static constexpr int kCreatureNodeTag = 100;

    // `groups` holds the way-point groups (tags 1 to 6); the creatures go on `creatures`.
    void setup(engine::Node* groups, engine::Node* creatures);
    static engine::Ref<engine::Action> createAnimation(unsigned species);
    unsigned count() const { return mCount; }

private:
    unsigned mCount = 0;
};

// The pop-up of the base a tap selected: its information panel and, below it, the Go button. It shows no base
// (id 0) until the first tap.
class CMapTownInformation : public engine::Node {
public:
    static constexpr float kGoHeight = 518;
    static constexpr float kGoHeightSquare = 748;

    bool init() override;
    void setGoButton(engine::Node* button) { mGoButton = button; }
    void show(unsigned town);
    // Forgets the base; the map layer hides the pop-up as it does.
    void forget() { mTown = 0; }
    unsigned town() const { return mTown; }
    CWorldInformationCellBase* panel() const { return mPanel; }

private:
    CWorldInformationCellBase* mPanel = nullptr;
    engine::Node* mGoButton = nullptr;
    unsigned mTown = 0;
};

// The route arrow that grows from the base the wagon leaves to the one it goes to.
class CMapMoveArrow : public engine::Node {
public:
    static constexpr glm::vec2 kStartSize{80, 56};

    void setup(glm::vec2 from, glm::vec2 to);
    void show(float seconds);
    void update(float dt) override;
    float length() const { return mLength; }
    engine::Scale9Sprite* arrow() const { return mArrow; }

private:
    engine::Scale9Sprite* mArrow = nullptr;
    float mLength = 0;
    float mGrowSeconds = 0;
    float mElapsed = 0;
};
