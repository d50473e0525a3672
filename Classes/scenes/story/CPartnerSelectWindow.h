#pragma once

#include <functional>

#include "Classes/common/window/CWindowBase.h"

class CPartnerSelectWindow;
namespace engine {
class Label;
}

class CPartnerSelectWindowLayer : public CWindowLayerOf<CPartnerSelectWindowLayer, CPartnerSelectWindow> {
public:
    engine::Label* mpTitleLabel = nullptr;
    engine::Node* mpButtonNode = nullptr;
    engine::Node* mpBackground = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    Claim claim() const override { return Claim::Everything; }
};

// The choice of a partner at the two turns of the story: seven candidates as pixel figures, those not yet close
// enough drawn as silhouettes and out of reach, a confirmation, and the chosen button number (1 to 7) reported.
class CPartnerSelectWindow : public CWindowBase {
public:
    enum Kind : unsigned { KindCallTo = 1, KindCalledBy = 2 };
    static constexpr unsigned kButtons = 7;
    static constexpr unsigned kCloseRank = 6;
    static constexpr std::uint8_t kSilhouetteOpacity = 200;

    bool init() override;
    void setup(Kind kind);
    void show(std::function<void(unsigned)> onSelected);
    void onButtonPushed(unsigned number);
    CPartnerSelectWindowLayer* layer() const { return mLayer; }
    // The character id behind a button, and whether it may be chosen now.
    static unsigned candidate(Kind kind, unsigned number);
    static bool isSelectable(Kind kind, unsigned number);

private:
    CPartnerSelectWindowLayer* mLayer = nullptr;
    std::function<void(unsigned)> mOnSelected;
    Kind mKind = KindCallTo;
};
