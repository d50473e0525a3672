#pragma once

#include <functional>
#include <vector>

#include "Classes/common/window/CWindowBase.h"

class CStaffRoll;

// The credits' sequence: the pages of the layout (children tagged 0, 1, …) and their lines (tagged 0, 1, …)
// fade in and out one after another.
class CStaffRollLayer : public CCCBLayer<CStaffRollLayer> {
public:
    static constexpr int kStepTag = 100;

    void setup();
    void showNextPage();
    void showNextNode();
    void dismissCurrentNode();
    void dismiss();
    void setSpeed(float speed);
    void setFinishCallback(std::function<void()> callback) { mFinish = std::move(callback); }
    unsigned getCurrentPage() const { return mPage; }
    float getSpeed() const { return mSpeed; }

private:
    engine::Node* page(unsigned index) const { return childByTag(int(index)); }
    void step(engine::Node* node, const engine::Ref<engine::Action>& action);

    unsigned mPage = 0;
    int mLastPage = -1;
    std::vector<unsigned> mLines;
    unsigned mLine = 0;
    std::function<void()> mFinish;
    engine::Node* mCurrent = nullptr;
    float mSpeed = 1.0f;
};

// The staff roll over the running event; holding a finger down plays it ten times faster.
class CStaffRoll : public CWindowBase {
public:
    static constexpr float kFastSpeed = 10;
    static constexpr float kLayerY = 560;

    bool init() override;
    void show(std::function<void()> onFinished);
    void dismiss(bool animated = true) override;
    CStaffRollLayer* layer() const { return mRoll; }

private:
    CStaffRollLayer* mRoll = nullptr;
};
