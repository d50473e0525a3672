/*
 * Lets the player type a name, asks for a confirmation, saves it and then tells the caller. The
 * layer owns the edit box and mCandidate, the name as last accepted; the window reads both when
 * the button is pushed. onOKButtonPushed() leads to confirm(), straight or through the message,
 * and confirm() saves before it runs the callback. The clipped character image stays hidden until
 * onWindowOpened() knows its place on the screen.
 */
#include "Classes/common/event/CNameEntryWindow.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CTextHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/ClippingNodes.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

// The kit's white plate behind the typed name.
constexpr const char* kBoxFrame = "ui_counter.png";
constexpr const char* kPlaceholder = "タップで入力";
constexpr const char* kOkay = "オッケー";
constexpr const char* kCancel = "やめとく";
constexpr int kImageZOrder = 1;

// The length rule of a saved name: at most six characters.
std::string cut(const std::string& name) {
    // Counts characters, not bytes: a kana takes three bytes in UTF-8, so size() would cut after
    // two of them.
    if (utfLength(name.c_str()) <= CNameEntryWindowLayer::kNameLength) return name;
    return CPlatformUtility::getSubUTFText(name, 0, CNameEntryWindowLayer::kNameLength);
}

}  // namespace

// ---- layer

void CNameEntryWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpEditBoxNode", mpEditBoxNode);
    layout.member("mpClippingLayer", mpClippingLayer);
    layout.member("mpCharacterImage", mpCharacterImage);
    layout.member("mpCloseButton", mpCloseButton);
    layout.quietButtonWhileActive("onCloseButtonPushed", [this](Node&) { window()->onOKButtonPushed(); });
}

void CNameEntryWindowLayer::loaded() {
    // Starts from the saved name, so the button works even if nothing is typed.
    mCandidate = SaveUser()->getName();
    if (mpClippingLayer && mpWindowLayer) {
        const glm::vec2 size = mpClippingLayer->contentSize();
        mClipping = engine::create<ClippingRectangleNode>(Rect{0, 0, size.x, size.y});
        // Finds the lower left corner of the area from its anchor. A 200 by 100 area at (300, 400)
        // with its anchor in the middle gives (200, 350).
        mClipping->setPosition(mpClippingLayer->position() - size * mpClippingLayer->anchorPoint());
        mpWindowLayer->addChild(mClipping);
        if (mpCharacterImage) {
            // The reference keeps the image alive between leaving its old parent and joining the
            // clipping node.
            Ref<Sprite> image(mpCharacterImage);
            image->removeFromParent(false);
            // Subtracting the new parent's position keeps the image where it was: (320, 420)
            // becomes (120, 70) under a node at (200, 350).
            image->setPosition(image->position() - mClipping->position());
            mClipping->addChild(image.get(), kImageZOrder);
        }
        mClipping->setVisible(false);
    }
    if (mpEditBoxNode && mpWindowLayer) {
        auto* background = engine::create<Scale9Sprite>();
        // If the plate's frame is missing, the box is made without a background.
        if (!background->initWithFrameName(kBoxFrame)) background = nullptr;
        mEditBox = engine::create<EditBox>(mpEditBoxNode->contentSize(), background);
        mEditBox->setAnchorPoint(mpEditBoxNode->anchorPoint());
        mEditBox->setPosition(mpEditBoxNode->position());
        mEditBox->setMaxLength(kNameLength);
        // The plate's ends are round: the placeholder, the name and the caret start where the straight part does.
        mEditBox->setPadding(mpEditBoxNode->contentSize().y / 2);
        mEditBox->setFontColor({90, 52, 38});
        mEditBox->setDelegate(this);
        mEditBox->setText("");
        mEditBox->setPlaceholder(kPlaceholder);
        mpWindowLayer->addChild(mEditBox);
    }
    if (auto* button = dynamic_cast<ControlButton*>(mpCloseButton)) button->setTitle(kOkay);
}

void CNameEntryWindowLayer::editBoxReturn(EditBox& box) {
    mCandidate = cut(box.text());
    // Writes the text back only when it was cut, so that the box shows the name that will be
    // saved.
    if (mCandidate != box.text()) box.setText(mCandidate);
}

// ---- window

bool CNameEntryWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CNameEntryWindowLayer>("CNameEntryWindow", Beside::Swallowed);
    closeMotion = CloseMotion::Stay;
    return mLayer != nullptr;
}

void CNameEntryWindow::show(std::function<void()> onFinished) {
    // A call while the window is active is ignored, and the first caller's callback stays in
    // place.
    if (isActive()) return;
    mOnFinished = std::move(onFinished);
    CWindowBase::show(true);
}

void CNameEntryWindow::onWindowOpened() {
    CWindowBase::onWindowOpened();
    auto* clipping = dynamic_cast<ClippingRectangleNode*>(mLayer->mClipping);
    if (!clipping || !mLayer->mpClippingLayer) return;
    // The region is in screen units: taken now that the panel stands at its full size.
    Node* area = mLayer->mpClippingLayer;
    // Both corners are converted, so the panel's scale is part of the size. Corners at (100, 500)
    // and (400, 700) give a region 300 wide and 200 high.
    const glm::vec2 origin = area->convertToWorldSpace({0, 0});
    const glm::vec2 end = area->convertToWorldSpace(area->contentSize());
    clipping->setClippingRegion({origin.x, origin.y, end.x - origin.x, end.y - origin.y});
    clipping->setVisible(true);
}

void CNameEntryWindow::onOKButtonPushed() {
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick, 1.0f);
    // A name typed but not yet ended with the return key counts as entered.
    if (auto* box = mLayer->mEditBox; box && !box->text().empty()) mLayer->editBoxReturn(*box);
    // The default name is used only if the box is empty and there is no earlier candidate either.
    const std::string name = mLayer->mCandidate.empty() ? std::string(kDefaultName) : mLayer->mCandidate;
    auto* message = MessageWindowOnRunningScene();
    if (!message) return confirm(name);
    message->setup("確認", fmt::format("『{}』で\nよろしいですか？\n(※後から変更できません)", name), kCancel, nullptr);
    // The name is captured by value, so what is saved is what the message showed. The reference
    // keeps this window alive as long as the button holds the function.
    message->addButton(kOkay, [this, name, keep = Ref<CNameEntryWindow>(this)] { confirm(name); });
    message->show(true);
}

void CNameEntryWindow::confirm(const std::string& name) {
    // Checked again, because the window may have closed while the message was open.
    if (!isActive()) return;
    // Saved before the callback runs: the opening letter reads the name back from the save to sign
    // with it.
    SaveUser()->setName(name);
    if (mLayer->mClipping) mLayer->mClipping->setVisible(false);
    dismiss(true);
    // Moved out and cleared before the call, so the callback runs at most once.
    auto finished = std::move(mOnFinished);
    mOnFinished = nullptr;
    if (finished) finished();
}

void CNameEntryWindow::onWindowDismissed() { CWindowBase::onWindowDismissed(); }
