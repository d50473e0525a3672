#pragma once

#include <functional>

#include "Classes/common/CCCBLayer.h"
#include "Classes/database/CStoryData.h"

class CStillListButton;
namespace engine {
class ScrollView;
class Sprite;
struct Touch;
}  // namespace engine

// The drawing of one thumbnail, read from "CStillListButton": the picture, the shade shown while it is pressed and
// a "new" mark that stays hidden.
class CStillListButtonNode : public CCCBNode<CStillListButtonNode> {
public:
    CStillListButton* getCell() const { return mCell; }
    void setCell(CStillListButton* cell) { mCell = cell; }
    // A touch on the picture of an enabled thumbnail, inside the part of the list on screen.
    bool hitTest(const engine::Touch& touch) const;

    engine::Sprite* mpBackground = nullptr;
    engine::Node* mpCover = nullptr;
    engine::Node* mpNewNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void onNodeLoaded() override;

private:
    CStillListButton* mCell = nullptr;
};

// One still of the gallery: its thumbnail once its key talk has been played, else the locked picture. A tap opens
// it; a drag of 10 points or more lets the list scroll instead.
class CStillListButton : public engine::Node {
public:
    enum class TouchResult { Tapped = 1 };
    using Callback = std::function<void(TouchResult, CStillListButton&)>;
    static constexpr float kThumbnailWidth = 230, kThumbnailHeight = 140;

    bool init() override;
    void setup(const CMemorialData& memorial);
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }
    void setCallback(Callback callback) { mCallback = std::move(callback); }
    // The scroll view the button lies in; touches outside its visible part miss the button.
    void setScrollView(engine::ScrollView* view) { mScrollView = view; }
    engine::ScrollView* getScrollView() const { return mScrollView; }
    // Gates the taps: the gallery opens a still only while it is fully open.
    void setGate(std::function<bool()> gate) { mGate = std::move(gate); }
    void dismissNew();
    void onTouched();

    const CMemorialData& memorial() const { return mMemorial; }
    CStillListButtonNode* node() const { return mNode; }

private:
    void press(bool pressed);
    // The thumbnail of a still: its own small picture, or the still itself made small.
    void showThumbnail(const CMemorialData& memorial);

    CStillListButtonNode* mNode = nullptr;
    CMemorialData mMemorial;
    Callback mCallback;
    std::function<bool()> mGate;
    engine::ScrollView* mScrollView = nullptr;
    bool mEnabled = false;
    bool mPressed = false;
};
