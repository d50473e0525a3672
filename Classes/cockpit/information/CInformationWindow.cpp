/*
 * Fills and drives two windows: the panel with version, user id, promoted apps and links, and the
 * scrolling text that one of those links opens above it. Both windows build their layer in init()
 * and fail when it comes back null. The layers' loaded() works on the members that bind() named,
 * testing them for null because a layout may lack them. A pressed link goes from the layer back to
 * the window's onButtonPushed(), where one switch decides what it does.
 */
#include "Classes/cockpit/information/CInformationWindow.h"

#include <algorithm>

#include "Classes/common/CCustomLoaders.h"
#include "Classes/common/CHomeAdView.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

// ---- information

void CInformationWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpVersionLabel", mpVersionLabel);
    layout.member("mpSupportLabel", mpSupportLabel);
    layout.member("mpPromotionCaption", mpPromotionCaption);
    layout.member("mpBlogButton", mpBlogButton);
    layout.member("mpMailButton", mpMailButton);
    layout.member("mpRightsButton", mpRightsButton);
    layout.member("mpReviewButton", mpReviewButton);
    layout.member("mpPrivacyButton", mpPrivacyButton);
}

void CInformationWindowLayer::loaded() {
    if (mpVersionLabel) mpVersionLabel->setString("v" + CPlatformUtility::getAppVersion());
    // Until a server has given an id there is none to tell support.
    const std::string id = SaveUser()->getUserID();
    if (mpSupportLabel) mpSupportLabel->setString("ユーザID: " + (id.empty() ? std::string(kNoUserID) : id));
    if (auto* promotion = engine::create<CHomeAdView>(); promotion && mpWindowLayer) {
        promotion->setPosition(kPromotionPosition);
        promotion->setScale(kPromotionScale);
        mpWindowLayer->addChild(promotion);
        if (mpPromotionCaption) mpPromotionCaption->setVisible(!promotion->getPages().empty());
        if (promotion->getPages().empty()) dropPromotionRoom();
    }
    // The links act whenever they are seen, not only once the window has fully opened. One whose page or address
    // the build was not given leads nowhere and stands disabled.
    const struct {
        ControlButton* button;
        CInformationWindow::ButtonKind kind;
        bool leads;
    } links[] = {
        {mpBlogButton, CInformationWindow::Blog, !PlatformSettings::newsUrl().empty()},
        {mpMailButton, CInformationWindow::Mail, !PlatformSettings::supportMail().empty()},
        {mpRightsButton, CInformationWindow::Rights, true},
        {mpReviewButton, CInformationWindow::Review, !PlatformSettings::storeUrl().empty()},
        {mpPrivacyButton, CInformationWindow::Privacy, !PlatformSettings::privacyUrl().empty()},
    };
    for (const auto& link : links) {
        if (!link.button) continue;
        // The kind is copied into the handler because the table is a local that ends with
        // loaded(); a reference into it would dangle by the time of a press.
        link.button->setHandler([this, kind = link.kind](ControlButton&) { window()->onButtonPushed(kind); });
        setLinkAvailable(*link.button, link.leads);
    }
}

// Shrinks the panel and moves its children down by the same amount, so that they keep their
// distance from the top edge. In a panel 700 high, a child at y 650 lies 50 below the top;
// afterwards the panel is 470 high and the child at 420, still 50 below. Each call takes the room
// away again, so it must run once per panel.
void CInformationWindowLayer::dropPromotionRoom() {
    const glm::vec2 size = mpWindowLayer->contentSize();
    mpWindowLayer->setContentSize({size.x, size.y - kPromotionRoom});
    for (const auto& child : mpWindowLayer->children()) child->setPosition(child->x(), child->y() - kPromotionRoom);
}

bool CInformationWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CInformationWindowLayer>("CInformationWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CInformationWindow::onButtonPushed(ButtonKind kind) {
    PlaySe(CVendraSound::SeClick);
    switch (kind) {
        case Blog:
            CPlatformUtility::openUrl(PlatformSettings::newsUrl());
            break;
        case Mail:
            // The id is passed as saved: before a server has given one, this is an empty string
            // and not the dash shown on the label.
            CPlatformUtility::sendMail(PlatformSettings::supportMail(), kTitle, SaveUser()->getUserID());
            break;
        case Rights:
            // The new window is added to this window's parent, as a sibling, so it does not depend
            // on this one staying open. Without a parent nothing opens.
            if (auto* rights = engine::create<CRightsWindow>(); rights && parent()) {
                parent()->addChild(rights);
                rights->show(true);
            }
            break;
        case Review:
            CAnalyticsUtility::reportEvent("レビュー", "情報画面のレビューボタン", "", 0);
            CPlatformUtility::openReviewPage();
            break;
        case Privacy:
            CPlatformUtility::openUrl(PlatformSettings::privacyUrl());
            break;
    }
}

// ---- rights

void CRightsWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpScroll", mpScroll);
    layout.member("mpTextLabel", mpTextLabel);
}

void CRightsWindowLayer::loaded() {
    if (!mpScroll) return;
    // The container is cut to the notices, so that the scroll ends at their last line.
    if (mpTextLabel) {
        const float lines = float(mpTextLabel->layout().lineWidths.size());
        // With 100 lines of height 20 the container becomes 100 * 20 + 2 * 10 = 2020 high. Five
        // such lines need only 120, and the view's height is taken instead if it is larger, so the
        // container is never lower than the view.
        const float height = std::max(lines * mpTextLabel->lineHeight() + 2 * kTextMargin, mpScroll->viewSize().y);
        mpScroll->setContainerSize({mpScroll->containerSize().x, height});
        mpTextLabel->setPosition(mpTextLabel->x(), height - kTextMargin);
    }
    // Must come after the container has its new height, since the smallest offset follows from it.
    // That offset shows the top of the text.
    mpScroll->setContentOffset(mpScroll->minContainerOffset());
}

bool CRightsWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CRightsWindowLayer>("CRightsWindow", Beside::Closes);
    return mLayer != nullptr;
}
