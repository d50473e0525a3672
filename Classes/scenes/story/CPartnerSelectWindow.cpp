/*
 * Offers seven characters as buttons and reports the number of the confirmed one. setup() fixes
 * which of two candidate tables is in use and dresses the layout's buttons with figures; the tag
 * of a pressed button leads through onButtonPushed() to a question, and only its confirmation
 * closes the window and calls the callback. Buttons are numbered from 1 throughout, and
 * candidate() turns a number into a character id. Selectability is worked out afresh from the save
 * data at each use.
 */
#include "Classes/scenes/story/CPartnerSelectWindow.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/CBaseScene.h"
#include "engine/text/Label.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {

struct Candidate {
    unsigned id;
    bool always;  // chosen whatever the friendship
};
// The order is the button order: entry 0 belongs to the button with tag 1. Ids are character ids,
// so button 7 stands for character 15 here and 16 in the table below.
constexpr Candidate kCallTo[CPartnerSelectWindow::kButtons] = {{7, false},  {8, false},  {9, false}, {10, false},
                                                               {11, false}, {12, false}, {15, true}};
constexpr Candidate kCalledBy[CPartnerSelectWindow::kButtons] = {{1, true},  {2, false}, {3, false}, {4, false},
                                                                 {5, false}, {6, false}, {16, true}};

// The number must lie between 1 and kButtons; it is not checked here, so callers have to filter
// it.
const Candidate& candidateOf(CPartnerSelectWindow::Kind kind, unsigned number) {
    const Candidate* table = kind == CPartnerSelectWindow::KindCallTo ? kCallTo : kCalledBy;
    return table[number - 1];
}

}  // namespace

void CPartnerSelectWindowLayer::bind(CLayoutBindings& layout) {
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpButtonNode", mpButtonNode);
    layout.member("mpBackground", mpBackground);
    layout.quietButtonWhileActive("onButtonPushed", [this](Node& button) {
        // The sign is tested before the cast, since a negative tag would turn into a huge unsigned
        // number. Tags outside 1 to 7 are ignored.
        if (button.tag() >= 1 && unsigned(button.tag()) <= CPartnerSelectWindow::kButtons)
            window()->onButtonPushed(unsigned(button.tag()));
    });
}

bool CPartnerSelectWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CPartnerSelectWindowLayer>("CPartnerSelectWindow", Beside::Swallowed);
    return mLayer != nullptr;
}

unsigned CPartnerSelectWindow::candidate(Kind kind, unsigned number) { return candidateOf(kind, number).id; }

bool CPartnerSelectWindow::isSelectable(Kind kind, unsigned number) {
    const Candidate& entry = candidateOf(kind, number);
    // Button 1 of KindCallTo is character 7 and needs friendship rank 6 or more. Button 7 is open
    // at any rank, and its rank is not even looked up.
    return entry.always || SaveCharacter()->getFriendshipRank(entry.id) >= kCloseRank;
}

// Call this once per window: figures are added to the buttons, and a second call would not remove
// the first ones.
void CPartnerSelectWindow::setup(Kind kind) {
    mKind = kind;
    if (mLayer->mpTitleLabel)
        mLayer->mpTitleLabel->setString(kind == KindCallTo ? "誰に声をかける？" : "呼んでいるのは……？");
    if (!mLayer->mpButtonNode) return;
    for (unsigned number = 1; number <= kButtons; ++number) {
        auto* button = dynamic_cast<ControlButton*>(mLayer->mpButtonNode->childByTag(int(number)));
        if (!button) continue;
        const CCharacterData record = DatabaseCharacter()->getDataWithID(candidate(kind, number));
        button->setOpacity(0);
        // The tables hold ids, but a figure is created from the record's number, hence the
        // database lookup in between.
        if (auto* figure = CCharacter::createWithID(record.getNo(), false)) {
            figure->setPosition(button->contentSize() * 0.5f);
            button->addChild(figure);
            if (!isSelectable(kind, number)) {
                // A figure is built of child nodes, so colour and opacity must be passed down for
                // the whole of it to turn into a dark shape.
                figure->setCascadeColorEnabled(true);
                figure->setCascadeOpacityEnabled(true);
                figure->setColor({0, 0, 0});
                figure->stopWalkMotion();
                figure->setOpacity(kSilhouetteOpacity);
            }
        }
        button->setEnabled(isSelectable(kind, number));
    }
}

void CPartnerSelectWindow::show(std::function<void(unsigned)> onSelected) {
    mOnSelected = std::move(onSelected);
    CWindowBase::show(true);
}

void CPartnerSelectWindow::onButtonPushed(unsigned number) {
    // Checked again although locked buttons are disabled, because this method is public and can be
    // reached without a touch.
    if (!isActive() || !isSelectable(mKind, number)) return;
    PlaySe(CVendraSound::SeClick, 1.0f);
    const std::string name = DatabaseCharacter()->getDataWithID(candidate(mKind, number)).getName();
    auto* message = MessageWindowOnRunningScene();
    if (!message) return;
    // The choice stands at the top of the scene; its question must stand over it to be touched.
    message->setZOrder(CBaseScene::kTopZOrder);
    const bool callTo = mKind == KindCallTo;
    message->setup("確認", callTo ? fmt::format("{}に\n声をかける？", name) : fmt::format("呼んでいるのは\n{}？", name),
                   callTo ? "やめとく" : "いや、違う", nullptr);
    // The captured reference keeps the window alive until the question is answered. The callback
    // is copied out and called after dismiss(), so it can open something new with this window
    // already on its way out. It receives the button number, not the character id: character 7 of
    // KindCallTo arrives as 1.
    message->addButton(callTo ? "声をかける" : "うん", [this, number, keep = Ref<CPartnerSelectWindow>(this)] {
        auto selected = mOnSelected;
        dismiss(true);
        if (selected) selected(number);
    });
    message->show(true);
}
