#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CChefHistoryWindow;
namespace engine {
class Label;
}

// The panel of the chef history, read from "CChefHistoryWindow".
class CChefHistoryWindowLayer : public CWindowLayerOf<CChefHistoryWindowLayer, CChefHistoryWindow> {
public:
    engine::Label* mpNameLabel = nullptr;
    engine::Label* mpTextLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
};

// A main chef's name and background story, with two buttons that open the store pages of the maker's other apps
// and leave the window open.
class CChefHistoryWindow : public CWindowBase {
public:
    static constexpr unsigned kAppButtons = 2;

    static CChefHistoryWindow* create() { return engine::create<CChefHistoryWindow>(); }
    bool init() override;
    // A main chef's id 1 to 6.
    void setup(unsigned chefId);
    // Opens; the callback, when there is one, runs once the window has closed.
    void show(std::function<void()> callback);
    void onAppButtonPushed(unsigned index);
    CChefHistoryWindowLayer* layer() const { return mpLayer; }

private:
    CChefHistoryWindowLayer* mpLayer = nullptr;
};
