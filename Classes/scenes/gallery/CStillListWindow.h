#pragma once

#include "Classes/common/window/CWindowBase.h"

class CStillListButton;
class CStillListWindow;
namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

// The gallery's panel, read from "CStillListWindow": a scrolling grid of two columns of thumbnails, one for each
// still in the table's order.
class CStillListWindowLayer : public CWindowLayerOf<CStillListWindowLayer, CStillListWindow> {
public:
    static constexpr float kColumnStep = 250, kRowStep = 160;
    static constexpr float kTopMargin = 90, kContentMargin = 40;

    void setup();
    engine::ScrollView* getScrollView() const { return mScrollView; }
    CStillListButton* buttonAt(unsigned index) const;

    engine::Node* mpScrollLayer = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    engine::ScrollView* mScrollView = nullptr;
};

// A still over everything, full screen; any tap closes it.
class CStillViewer : public engine::Node {
public:
    bool init() override;
    void show(const std::string& picture);
    bool isShown() const { return mShown; }
    engine::Sprite* getSprite() const { return mSprite; }

private:
    engine::Sprite* mSprite = nullptr;
    bool mShown = false;
};

// The still gallery of the main menu: the event pictures seen so far, and the places of those still to come.
class CStillListWindow : public CWindowBase {
public:
    bool init() override;
    void onStillSelected(unsigned memorialID);
    CStillListWindowLayer* layer() const { return mLayer; }

private:
    CStillListWindowLayer* mLayer = nullptr;
};
