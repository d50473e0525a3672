/*
 * Announces a new partner with a figure, three lines of text, a cracker and a sound, then lets the
 * player close the window. setup() has to come before show(), because onWindowShown() animates the
 * figure that setup() creates. The close button grows in once the window is shown, and the
 * callback given to show() is kept until that button is pushed.
 */
#include "Classes/scenes/home/window/CNewPartnerWindow.h"

#include "Classes/character/CCharacter.h"
#include "Classes/common/CCracker.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {}  // namespace

// ---- layer

void CNewPartnerWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpCracker", mpCracker);
    bindCloseButton(layout);
}

void CNewPartnerWindowLayer::loaded() {
    if (mpCracker) mpCracker->setVisible(false);
}

void CNewPartnerWindowLayer::setup(unsigned characterID) {
    const CCharacterData partner = DatabaseCharacter()->getDataWithID(characterID);
    // The layout's node only marks the spot: the figure joins the same parent, so the copied
    // position means the same place, and the marker is hidden.
    if (mpCharacterNode && mpCharacterNode->parent()) {
        figure = CCharacter::createWithID(partner.getNo(), false);
        if (figure) {
            figure->setPosition(mpCharacterNode->position());
            mpCharacterNode->parent()->addChild(figure);
            figure->turn(CCharacter::DirectionDown, false);
        }
        mpCharacterNode->setVisible(false);
    }
    // The partner's shop id serves as the category by which the chef is found.
    const std::string chef = DatabaseMainCharacter()->getDataWithCategory(partner.getShopID()).getName();
    if (!mpWindowLayer) return;
    auto write = [this](int tag, const std::string& text) {
        if (auto* label = mpWindowLayer->childByTag<Label>(tag)) label->setString(text);
    };
    write(kJoinedTag, partner.getName() + "が仲間に加わった！");
    write(kLevelTag, chef + "の料理の\n最大レベルがUPした！");
    write(kJobsTag, chef + "の行える\n営業が増えた！");
}

void CNewPartnerWindowLayer::showCracker() {
    if (mpCracker) playCracker(*mpCracker, "fair_effect_");
}

void CNewPartnerWindowLayer::showButton() {
    if (!mpCloseButton) return;
    // It grows in place instead of sliding in.
    mpCloseButton->stopAllActions();
    mpCloseButton->setPosition(getCloseButtonPosition());
    mpCloseButton->setVisible(true);
    mpCloseButton->setScale(0);
    // The layer turns active only after the growth, 2.0 + 0.2 = 2.2 seconds from here.
    mpCloseButton->runAction(sequence(delay(CNewPartnerWindow::kButtonDelay),
                                      backOut(scaleTo(CNewPartnerWindow::kButtonSeconds, 1.0f)),
                                      call([this] { setActive(true); })));
}

// ---- window

bool CNewPartnerWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CNewPartnerWindowLayer>("CNewPartnerWindow", Beside::Swallowed);
    return mLayer != nullptr;
}

void CNewPartnerWindow::setup(unsigned characterID) {
    if (mLayer) mLayer->setup(characterID);
}

void CNewPartnerWindow::show(std::function<void()> closedCallback) {
    if (isActive()) return;
    mClosedCallback = std::move(closedCallback);
    CWindowBase::show(true);
    if (mLayer) mLayer->showCracker();
    PlaySe(CVendraSound::SeCall);
}

void CNewPartnerWindow::onWindowShown() {
    mLayer->showButton();
    if (mLayer->figure) mLayer->figure->action(0, 1, 1.0f, nullptr);
}

void CNewPartnerWindow::onCloseButtonPushed() {
    if (!isActive()) return;
    // The callback may drop the last other reference to this window, so one is held until
    // dismiss() has returned.
    Ref<CNewPartnerWindow> keep(this);
    // Moving the callback out first lets it run only once, even if it leads back here. The member
    // is then cleared because a moved-from function has no specified content.
    if (auto callback = std::move(mClosedCallback)) {
        mClosedCallback = nullptr;
        callback();
    }
    dismiss(true);
}
