#pragma once

#include <functional>
#include <vector>

#include "Classes/common/window/CWindowBase.h"

class CRecipeGetWindow;
class CStuffGetWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The two windows a won fan battle shows for what the town's new rank brought. Both only show what they are given
// (the save data already hold it), play a fanfare as they open and keep their close button in place.
class CRankRewardWindow : public CWindowBase {
public:
    CRankRewardWindow() { closeMotion = CloseMotion::Stay; }
    void show(bool animated = true) override;
};

// The recipes of a village's new rank: two or three cards, of which those of dishes already developed turn over.
class CRecipeGetWindowLayer : public CWindowLayerOf<CRecipeGetWindowLayer, CRecipeGetWindow> {
public:
    static constexpr int kBackTag = 1, kNumberTag = 2, kDevelopedTag = 3, kFaceTag = 4;

    void setup(const std::vector<unsigned>& foodIDs);
    engine::Node* card(unsigned index) const;

    engine::Node* mpIconNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;

private:
    void turnOver(engine::Node& card, unsigned index);
};

class CRecipeGetWindow : public CRankRewardWindow {
public:
    bool init() override;
    // Two or three food ids; with one, only the first card is filled. The callback runs once the window has closed.
    void setup(const std::vector<unsigned>& foodIDs, std::function<void()> callback);
    CRecipeGetWindowLayer* layer() const { return mLayer; }

private:
    CRecipeGetWindowLayer* mLayer = nullptr;
};

// One special ingredient that a town's new rank makes available: its picture, name and description.
class CStuffGetWindowLayer : public CWindowLayerOf<CStuffGetWindowLayer, CStuffGetWindow> {
public:
    engine::Label* mpNameLabel = nullptr;
    engine::Sprite* mpIcon = nullptr;
    engine::Label* mpTextLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

class CStuffGetWindow : public CRankRewardWindow {
public:
    bool init() override;
    // The callback runs once the window has closed.
    void setup(unsigned stuffID, std::function<void()> callback);
    CStuffGetWindowLayer* layer() const { return mLayer; }

private:
    CStuffGetWindowLayer* mLayer = nullptr;
};
