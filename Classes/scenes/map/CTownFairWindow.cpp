/*
 * Shows a base's two fair hints in a window, with an information panel or a reveal effect
 * depending on the kind. The window passes the town to its layer, which fills the labels from the
 * town table and the hint flags in the save data. Setup has to come before show, because the
 * opening step looks at the stored kind. For a new hint that step is held back until the text has
 * faded in.
 */
#include "Classes/scenes/map/CTownFairWindow.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CTownInformationCell.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr float kRevealWait = 0.5f;
constexpr float kRevealOutSeconds = 0.3f;
constexpr float kRevealInSeconds = 0.5f;
constexpr float kRevealChimeGain = 0.3f;

// Text shown with "<br>" as the table writes line breaks.
std::string lines(std::string text) {
    // Searching on from the same place finds tags that follow each other: "a<br><br>b" gets two
    // line breaks. The replacement holds no tag, so the loop ends.
    for (std::size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at))
        text.replace(at, 4, "\n");
    return text;
}
}  // namespace

// ---- layer

void CTownFairWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpFairLayer", mpFairLayer);
    layout.member("mpInfoLayer", mpInfoLayer);
    layout.member("mpBackground", mpBackground);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpTextNode", mpTextNode);
    bindCloseButton(layout);
}

void CTownFairWindowLayer::loaded() {
    // Touches on the hints, or on the panel below them while it shows, stay in the window; the rest close it.
    auto* touches = engine::create<TouchListener>();
    touches->swallowTouches = true;
    touches->began = [this](const Touch& touch) {
        // The panel counts only while visible; otherwise taps on its empty place would be held
        // here and not close the window.
        return (mpFairLayer && mpFairLayer->hitTest(touch.location)) ||
               (mpInfoLayer && mpInfoLayer->isVisible() && mpInfoLayer->hitTest(touch.location));
    };
    addListener(touches);
}

Label* CTownFairWindowLayer::hintLabel(bool main) const {
    return mpTextNode ? mpTextNode->childByTag<Label>(main ? TagMainHint : TagSubHint) : nullptr;
}

// The kind comes as a plain number because the window class, which declares the enum, is only
// forward-declared where this layer is declared. The town is kept for showNewHint, which reads its
// hints later.
void CTownFairWindowLayer::setup(const CTownData& town, unsigned kind) {
    mTown = town;
    if (kind == CTownFairWindow::TownFairKindBattle) {
        if (mpInfoLayer) {
            // Clears the old panel first, so a repeated setup does not stack a second one on it.
            mpInfoLayer->removeAllChildren();
            if (auto* panel = CWorldInformationCellBase::createFor(town)) {
                panel->setup(town, CWorldInformationCellBase::TownInfoTypeFair);
                mpInfoLayer->addChild(panel);
            }
        }
    } else {
        if (mpInfoLayer) mpInfoLayer->setVisible(false);
        // With the panel gone the hints move to half the window layer's height.
        if (mpFairLayer && mpWindowLayer) mpFairLayer->setPositionY(mpWindowLayer->contentSize().y / 2);
    }
    if (mpNameLabel) mpNameLabel->setString("【" + town.getName() + "】");
    if (auto* label = hintLabel(true))
        label->setString(SaveTown()->getHintOpenFlagMain(town.getID()) ? lines(town.getFairHint1()) : kHidden);
    if (auto* label = hintLabel(false))
        label->setString(SaveTown()->getHintOpenFlagSub(town.getID()) ? lines(town.getFairHint2()) : kHidden);
}

// ---- window

bool CTownFairWindow::init() {
    if (!CWindowBase::init()) return false;
    // A failed layer makes init fail, which is why the other methods use the layer without a null
    // test.
    mLayer = attachLayer<CTownFairWindowLayer>("CTownFairWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CTownFairWindow::setup(const CTownData& town, Kind kind, bool mainHint) {
    mKind = kind;
    mMainHint = mainHint;
    mLayer->setup(town, kind);
}

void CTownFairWindow::show(std::function<void()> onClosed) {
    // While the window is active the call is ignored as a whole, and the new `onClosed` is neither
    // stored nor called.
    if (isActive()) return;
    setDismissedCallback(std::move(onClosed));
    CWindowBase::show(true);
}

void CTownFairWindow::onCloseButtonPushed() {
    if (!isActive()) return;
    // A hidden close button means closing is not allowed now, so the request is dropped. A layout
    // without such a button does not block it.
    if (Node* button = mLayer->getCloseButton(); button && !button->isVisible()) return;
    dismiss(true);
}

void CTownFairWindow::onWindowOpened() {
    if (mKind != TownFairKindHint) {
        CWindowBase::onWindowOpened();
        return;
    }
    showNewHint(mMainHint);
}

// Each way through here has to end in the base class's opening step, since onWindowOpened leaves
// it out for this kind. Without a label it runs at once, otherwise after 1.3 s (0.5 wait, 0.3 out,
// 0.5 in).
void CTownFairWindow::showNewHint(bool main) {
    Label* label = mLayer->hintLabel(main);
    if (!label) {
        CWindowBase::onWindowOpened();
        return;
    }
    // Takes the hint straight from the town, whatever its open flag says, so the text appears even
    // where setup put question marks.
    const std::string text = lines(main ? mLayer->town().getFairHint1() : mLayer->town().getFairHint2());
    Ref<Label> keep(label);
    // The text changes while the label is fully transparent, so the swap itself is not seen. The
    // reference keeps the label alive for the call.
    label->runAction(sequence(delay(kRevealWait), fadeTo(kRevealOutSeconds, 0), call([keep, text] {
                                  keep->setString(text);
                                  PlaySe(CVendraSound::SeWrite);
                              }),
                              fadeTo(kRevealInSeconds, 255), call([this] {
                                  PlaySe(CVendraSound::SeToaster, kRevealChimeGain);
                                  CWindowBase::onWindowOpened();
                              })));
}
