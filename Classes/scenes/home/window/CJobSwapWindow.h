#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CJobSwapWindow;

// The panel of the successor chooser, read from "CJobSwapWindow": one button per chef, tagged with the chef's id.
class CJobSwapWindowLayer : public CWindowLayerOf<CJobSwapWindowLayer, CJobSwapWindow> {
public:
    void setup();

    engine::Node* mpButtonNode = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// Asks who takes over the shop car when its chef is given a job: every chef but the current one can, busy or not.
// Closing it without a choice gives no job.
class CJobSwapWindow : public CWindowBase {
public:
    static CJobSwapWindow* create() { return engine::create<CJobSwapWindow>(); }
    bool init() override;
    void setup() { mpLayer->setup(); }
    void onChefSelected(unsigned chef);
    CJobSwapWindowLayer* layer() const { return mpLayer; }

    // Run with the chosen chef; the opener dismisses the window.
    std::function<void(unsigned)> chefSelectedCallback;

private:
    CJobSwapWindowLayer* mpLayer = nullptr;
};
