#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"
#include "Classes/database/CTownData.h"

class CTownFairWindow;
namespace engine {
class Label;
}

class CTownFairWindowLayer : public CWindowLayerOf<CTownFairWindowLayer, CTownFairWindow> {
public:
    static constexpr const char* kHidden = "？？？？？？？？？？？？？\n？？？？？？？？？？？？？";
    enum HintTag : int { TagMainHint = 1, TagSubHint = 2 };

    engine::Node* mpFairLayer = nullptr;
    engine::Node* mpInfoLayer = nullptr;
    engine::Node* mpBackground = nullptr;
    engine::Label* mpNameLabel = nullptr;
    engine::Node* mpTextNode = nullptr;

    void setup(const CTownData& town, unsigned kind);
    engine::Label* hintLabel(bool main) const;
    const CTownData& town() const { return mTown; }

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
    Claim claim() const override { return Claim::Nothing; }

private:
    CTownData mTown;
};

// A base's two fair hints, hidden behind question marks until outings reveal them. From the pre-battle window it
// also shows the base's information panel; from an outing's hint talk it fades in the hint just revealed before it
// can be closed.
class CTownFairWindow : public CWindowBase {
public:
    enum Kind : unsigned {
        TownFairKindShop = 0,    // the hints only
        TownFairKindBattle = 1,  // the hints and the base's panel
        TownFairKindHint = 2,    // the hints, one of them revealed as the window opens
    };

    bool init() override;
    void setup(const CTownData& town, Kind kind, bool mainHint = false);
    void show(std::function<void()> onClosed);
    void onCloseButtonPushed() override;

    Kind kind() const { return mKind; }
    CTownFairWindowLayer* layer() const { return mLayer; }

protected:
    void onWindowOpened() override;

private:
    void showNewHint(bool main);

    CTownFairWindowLayer* mLayer = nullptr;
    Kind mKind = TownFairKindShop;
    bool mMainHint = false;
};
