/*
 * Fills the two reward windows from the food and ingredient databases. A window's init attaches
 * its layer, whose bind fetches the named nodes, and setup then writes the texts and pictures and
 * stores the callback for the close. Setup uses the layer unchecked, so init must have succeeded
 * first. On the recipe cards, a dish marked as developed in the save data also gets a timed turn
 * from back to face.
 */
#include "Classes/scenes/mission/CRankRewardWindows.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataFood.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
// Distance of each card from the centre when there are two, so they stand at -70 and 70.
constexpr float kTwoCardsX = 70;
// Card 2 starts turning at 1.0 + 2 * 0.2 = 1.4 s, and its face is fully open 0.4 s later.
constexpr float kTurnLead = 1.0f, kTurnGap = 0.2f, kQuarterTurnSeconds = 0.2f;
}  // namespace

// ---- shared

void CRankRewardWindow::show(bool animated) {
    PlaySe(CVendraSound::SeCall, 1.0f);
    CWindowBase::show(animated);
}

// ---- recipes

void CRecipeGetWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpIconNode", mpIconNode);
}

// Layout tags count from 1, so index 0 finds tag 1. The answer is null without the icon node or
// such a child.
Node* CRecipeGetWindowLayer::card(unsigned index) const {
    return mpIconNode ? mpIconNode->childByTag(int(index) + 1) : nullptr;
}

void CRecipeGetWindowLayer::setup(const std::vector<unsigned>& foodIDs) {
    if (foodIDs.size() == 2) {
        if (Node* first = card(0)) first->setPositionX(-kTwoCardsX);
        if (Node* second = card(1)) second->setPositionX(kTwoCardsX);
        if (Node* third = card(2)) third->setVisible(false);
    }
    for (unsigned n = 0; n < foodIDs.size(); ++n) {
        Node* shown = card(n);
        // An id beyond the cards of the layout is passed over.
        if (!shown) continue;
        const CFoodData food = DatabaseFood()->getDataWithID(foodIDs[n]);
        if (auto* number = shown->childByTag<Label>(kNumberTag)) number->setString(fmt::format("No.{}", food.getNo()));
        const bool developed = SaveFood()->getState(foodIDs[n]) == CSavedataFood::Unit::Developed;
        if (Node* mark = shown->childByTag(kDevelopedTag)) mark->setVisible(developed);
        if (developed) turnOver(*shown, n);
    }
}

// Seen head on, a quarter turn about the vertical axis narrows the card to nothing: the back narrows away, then the
// face widens into view.
void CRecipeGetWindowLayer::turnOver(Node& shown, unsigned index) {
    Node* back = shown.childByTag(kBackTag);
    Node* face = shown.childByTag(kFaceTag);
    if (!back || !face) return;
    // The face stays hidden until the back has narrowed away, otherwise both would be seen during
    // the lead time.
    face->setVisible(false);
    // The callback runs later, so it holds its own reference to the face.
    Ref<Node> faceHeld(face);
    // The vertical scale is passed through unchanged, which leaves the horizontal one alone to
    // make the turn.
    back->runAction(sequence(delay(kTurnLead + kTurnGap * float(index)),
                             sineInOut(scaleTo(kQuarterTurnSeconds, 0.0f, back->scaleY())), hide(), call([faceHeld] {
                                 faceHeld->setVisible(true);
                                 faceHeld->setScaleX(0);
                                 faceHeld->runAction(sineInOut(scaleTo(kQuarterTurnSeconds, 1.0f, faceHeld->scaleY())));
                             })));
}

bool CRecipeGetWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CRecipeGetWindowLayer>("CRecipeGetWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CRecipeGetWindow::setup(const std::vector<unsigned>& foodIDs, std::function<void()> callback) {
    mLayer->setup(foodIDs);
    setDismissedCallback(std::move(callback));
}

// ---- ingredient

void CStuffGetWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpNameLabel", mpNameLabel);
    layout.member("mpIcon", mpIcon);
    layout.member("mpTextLabel", mpTextLabel);
}

bool CStuffGetWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CStuffGetWindowLayer>("CStuffGetWindow", Beside::Closes);
    // A failed attachment fails init, which is why setup checks the labels and the icon but not
    // the layer.
    return mLayer != nullptr;
}

void CStuffGetWindow::setup(unsigned stuffID, std::function<void()> callback) {
    const CNeoStuffData stuff = DatabaseNeoStuff()->getDataWithID(stuffID);
    if (mLayer->mpNameLabel) mLayer->mpNameLabel->setString(stuff.getName());
    if (mLayer->mpTextLabel) mLayer->mpTextLabel->setString(stuff.getDescription());
    if (mLayer->mpIcon) mLayer->mpIcon->setSpriteFrame(stuff.getImageName());
    setDismissedCallback(std::move(callback));
}
