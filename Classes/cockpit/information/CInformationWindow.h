#pragma once

#include "Classes/common/window/CWindowBase.h"

class CInformationWindow;
class CRightsWindow;
namespace engine {
class ControlButton;
class Label;
class ScrollView;
}  // namespace engine

// The information panel, read from "CInformationWindow": version, user id, the promoted apps and five links.
class CInformationWindowLayer : public CWindowLayerOf<CInformationWindowLayer, CInformationWindow> {
public:
    static constexpr glm::vec2 kPromotionPosition{120, 236};
    static constexpr float kPromotionScale = 0.9f;
    static constexpr const char* kNoUserID = "-";
    // The height the promoted apps take at the foot of the panel; without any, the panel ends above it.
    static constexpr float kPromotionRoom = 230;

    engine::Label* mpVersionLabel = nullptr;
    engine::Label* mpSupportLabel = nullptr;
    engine::ControlButton* mpBlogButton = nullptr;
    engine::ControlButton* mpMailButton = nullptr;
    engine::ControlButton* mpRightsButton = nullptr;
    engine::ControlButton* mpReviewButton = nullptr;
    engine::ControlButton* mpPrivacyButton = nullptr;
    // The line over the promoted apps, shown only when there are any.
    engine::Label* mpPromotionCaption = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;

private:
    void dropPromotionRoom();
};

// The information window of the main menu: what support needs to know, and the maker's pages. Its links act
// even while it opens or closes.
class CInformationWindow : public CWindowBase {
public:
    enum ButtonKind { Blog = 0, Mail = 1, Rights = 2, Review = 3, Privacy = 4 };
    static constexpr const char* kTitle = "ほかほかヴェンドラ3";

    bool init() override;
    void onButtonPushed(ButtonKind kind);
    CInformationWindowLayer* layer() const { return mLayer; }

private:
    CInformationWindowLayer* mLayer = nullptr;
};

// The rights notices, read from "CRightsWindow": a text that scrolls, from its top.
class CRightsWindowLayer : public CWindowLayerOf<CRightsWindowLayer, CRightsWindow> {
public:
    // Above the first line and below the last, inside the scrolled container.
    static constexpr float kTextMargin = 10;

    engine::ScrollView* mpScroll = nullptr;
    engine::Label* mpTextLabel = nullptr;

protected:
    void bind(CLayoutBindings& layout) override;
    void loaded() override;
};

// The rights window, stacked over the information window.
class CRightsWindow : public CWindowBase {
public:
    bool init() override;
    CRightsWindowLayer* layer() const { return mLayer; }

private:
    CRightsWindowLayer* mLayer = nullptr;
};
