#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CJobChefButton;
class CJobWindow;

// The panel of the job window, read from "CJobWindow": six places for the chefs' buttons, tagged 1 to 6.
class CJobWindowLayer : public CWindowLayerOf<CJobWindowLayer, CJobWindow> {
public:
    void setup();
    void updateParameters();
    CJobChefButton* button(unsigned chef) const;

    engine::Node* mpButtonNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// What the six chefs are doing, refreshed every second: a tap on a chef opens that chef's job list, a long press the
// chef's status. The opener learns of each job chosen here through the callback.
class CJobWindow : public CWindowBase {
public:
    static constexpr float kRefreshSeconds = 1.0f;
    static constexpr const char* kRefreshKey = "updateParameters";
    static constexpr unsigned kTutorial = 37;
    static constexpr unsigned kTutorialPage = 4;

    static CJobWindow* create() { return engine::create<CJobWindow>(); }
    bool init() override;
    void setup() { mpLayer->setup(); }
    void dismiss(bool animated = true) override;
    void updateParameters() { mpLayer->updateParameters(); }

    void onChefButtonPushed(unsigned chef);
    void onChefButtonLongPushed(unsigned chef);
    void onJobSelected(unsigned chef, unsigned job);
    CJobWindowLayer* layer() const { return mpLayer; }

    // Run with (chef, job) once a job has been chosen for a chef.
    std::function<void(unsigned, unsigned)> jobSelectedCallback;

protected:
    void onWindowShown() override;

private:
    engine::Node* openerNode();

    CJobWindowLayer* mpLayer = nullptr;
};
