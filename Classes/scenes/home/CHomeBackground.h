#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// A town's tree on its square: its picture follows the town's fan rank, and while happiness waits to be
// collected there, hearts bob in its crown.
class CHomeTree {
public:
    static constexpr int kSpriteTag = 2;
    static constexpr float kEffectHeight = 750;
    static constexpr float kIconSpread = 100;
    static constexpr float kBobHeight = 30;
    static constexpr float kBobSeconds = 1;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kGrowFadeSeconds = 1.5f;
    static constexpr float kGrowHoldSeconds = 0.5f;
    static constexpr int kFlashTag = 100;
    static constexpr float kFlashThreshold = 0.01f;
    static constexpr float kGrowEffectY = 700;
    static constexpr const char* kGrowParticles = "particles/tree_grow.xml";

    virtual ~CHomeTree() = default;
    virtual void setup(unsigned town, engine::Node* node);
    virtual void setPositionX(float x);
    virtual void updateState();
    virtual void startChargedPointEffect(unsigned amount);
    virtual void stopChargedPointEffect(bool fade);
    // After a won battle: the tree of the old rank fades into the tree of the new, with a burst of leaves.
    virtual void growUp(unsigned fromRank, unsigned toRank, std::function<void()> callback);
    // A white flash over the tree's shape.
    void flashFadeIn(float seconds, std::function<void()> callback);
    void flashFadeOut(float seconds, std::function<void()> callback);
    void dismiss();
    // The picture of the town's tree at a fan rank.
    std::string treeImageName(unsigned rank) const;

    // One icon for every whole cube root of the charge, at least one.
    static unsigned iconCount(unsigned charge);

    engine::Node* getHolder() const { return mHolder; }
    engine::Node* getEffectNode() const { return mEffectNode; }
    engine::Sprite* getSprite() const { return mSprite; }

private:
    engine::Node* mNode = nullptr;
    engine::Node* mHolder = nullptr;
    engine::Sprite* mSprite = nullptr;
    engine::Node* mEffectNode = nullptr;
    unsigned mTown = 0;
};

// A town's square: five ground pictures side by side, the far view of three pictures that slides at a slower
// rate, and the tree. The parallax rate runs from 0 at the left end of the square to -1 at its right end.
class CHomeBackground : public engine::Node {
public:
    enum Time { TimeDay = 0, TimeNight = 1 };
    enum Type { TypeNormal = 0, TypeMiddle = 1, TypePicnic = 2 };
    static constexpr unsigned kGroundPictures = 5;
    static constexpr unsigned kFarPictures = 3;
    static constexpr unsigned kWorldTreeSet = 7;
    static constexpr float kScreenWidth = 640;
    static constexpr float kGroundHeightGap = 596;
    static constexpr float kCentreRate = -0.5f;

    static CHomeBackground* create();
    void setup(unsigned town, Time time, Type type, engine::Node* treeNode, engine::Node* farNode);
    void setup(unsigned town, Type type, engine::Node* treeNode, engine::Node* farNode);

    void scrollFarNode(float rate, float seconds = 0);
    void scrollTreeNode(float rate);
    void updateTreeState() { mTree.updateState(); }
    void dismissTree() { mTree.dismiss(); }
    void growTree(unsigned fromRank, unsigned toRank, std::function<void()> callback) {
        mTree.growUp(fromRank, toRank, std::move(callback));
    }
    glm::vec2 getEffectPoint() const;

    CHomeTree& tree() { return mTree; }
    engine::Node* getFarNode() const { return mFarNode; }

private:
    engine::Node* mFarNode = nullptr;
    CHomeTree mTree;
};

// A rain of confetti over the square, for a fair or an event: pieces of three shapes fall in six colours, or in
// yellow and white, until it is stopped.
class CHomeConfettiEffect : public engine::Node {
public:
    enum Kind { KindColourful = 0, KindGold = 1 };
    static constexpr float kDropInterval = 0.03f;
    static constexpr const char* kDropKey = "drop";

    bool init() override { return true; }
    void play(Kind kind);
    void stop();
    void drop();
    void update(float dt) override;
    Kind getKind() const { return mKind; }
    std::size_t pieceCount() const { return mSpins.size(); }

private:
    struct Spin {
        engine::Ref<engine::Sprite> piece;
        glm::vec2 degrees;
    };
    Kind mKind = KindColourful;
    std::vector<Spin> mSpins;
};
