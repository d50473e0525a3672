/*
 * Lists character talks and reports the one picked. The window's setup stores the kind and has its
 * layer filter the talk database by the save data; the resulting rows go to mList, which fills a
 * CTalkListNode for each row it draws. A touch travels back from mList through the layer to
 * onTalkListSelected, which runs the opener's callback and then closes the window.
 */
#include "Classes/scenes/chef/CTalkListWindow.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/TableView.h"

using namespace engine;

namespace {
constexpr const char* kNoSpeakerIcon = "icon_category_0.png";
constexpr const char* kComplete = "コンプリート！";
constexpr const char* kNoTopic =
    "話題がありません。\nシェフと仲良くなったり、\n色々な営業をしたりすると、\n新しい会話が出てくるかも？";
constexpr const char* kNoMemory = "まだ思い出がありません。";
constexpr const char* kHomeTitle = "話題";
constexpr const char* kMemoryTitle = "思い出";
// One pulse lasts 0.8 seconds: a wait of 0.4, then 0.2 to grow from scale 1.5 to 1.75 and 0.2 to
// shrink back.
constexpr float kBadgeWait = 0.4f;
constexpr float kBadgeStep = 0.2f;
}  // namespace

// ---- row

void CTalkListNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpIcon", mpIcon);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpCover", mpCover);
    layout.member("mpNew", mpNew);
}

void CTalkListNode::setup(const CTalkData& talk, TalkListKind kind) {
    // A row can be set up again for another talk, so the old pulse has to stop first or two loops
    // would run on one badge.
    if (mpNew) mpNew->stopAllActions();
    if (mpIcon) {
        const unsigned character = talk.getCharacter();
        // Character 0 stands for no speaker and gets a fixed icon without a database lookup.
        mpIcon->setSpriteFrame(character == 0 ? kNoSpeakerIcon
                                              : DatabaseCharacter()->getDataWithID(character).getIconImageName());
    }
    if (mpBackground) mpBackground->setColor({255, 255, 255});
    if (mpTitleLabel) mpTitleLabel->setString(talk.getTitle());
    // Clears a pressed look left from the row's earlier use.
    if (mpCover) mpCover->setVisible(false);
    if (!mpNew) return;
    // Memories have been played already and carry no badge, nor does a talk with ID 0.
    const bool badged = kind == TalkListKind::Home && talk.getID() != 0;
    mpNew->setVisible(badged);
    // A pulse stopped halfway leaves the badge at an odd size, so the resting scale is set again.
    mpNew->setScale(kBadgeRest);
    if (badged)
        mpNew->runAction(repeatForever(
            sequence(delay(kBadgeWait), scaleTo(kBadgeStep, kBadgePulse), scaleTo(kBadgeStep, kBadgeRest))));
}

void CTalkListNode::setPressed(bool pressed) {
    if (mpCover) mpCover->setVisible(pressed);
}

// ---- layer

CTalkListWindowLayer::CTalkListWindowLayer()
    : mList("CTalkListCell", [this](CTalkListNode& row, const CTalkData& talk, std::size_t) {
          row.setup(talk, window() ? window()->getKind() : TalkListKind::Home);
      }) {}

void CTalkListWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpStatusLabel", mpStatusLabel);
    layout.member("mpTitleLabel", mpTitleLabel);
    layout.member("mpTableView", mpTableView);
}

void CTalkListWindowLayer::loaded() {
    // Needs the table view that bind supplies, so the list is attached here and not in the
    // constructor.
    mList.attach(mpTableView, activeGate());
    mList.setTouched([this](const CTalkData& talk, std::size_t) { window()->onTalkListSelected(talk); });
    mList.setPressed([](CTalkListNode& row, const CTalkData&, bool pressed) { row.setPressed(pressed); });
    if (mpStatusLabel) mpStatusLabel->setVisible(false);
}

// Null hides the line and leaves its old text in place.
void CTalkListWindowLayer::showStatus(const char* text) {
    if (!mpStatusLabel) return;
    mpStatusLabel->setVisible(text != nullptr);
    if (text) mpStatusLabel->setString(text);
}

void CTalkListWindowLayer::setupHome() {
    std::vector<CTalkData> rows;
    // Stays true only if every talk is both unlocked and played. With two talks played and a third
    // still locked, no row is left but this is false, so the hint about finding new topics appears
    // instead of the completion text.
    bool complete = true;
    for (const CTalkData& talk : DatabaseTalk()->getDataWithCharacter(0)) {
        const bool enabled = SaveTalk()->getEnabled(talk.getID());
        const bool played = SaveTalk()->getPlayed(talk.getID());
        if (enabled && !played) rows.push_back(talk);
        complete = complete && enabled && played;
    }
    // Taken before the rows are moved into the list, after which the vector's content can't be
    // relied on.
    const bool empty = rows.empty();
    mList.setItems(std::move(rows));
    showStatus(!empty ? nullptr : complete ? kComplete : kNoTopic);
    if (mpTitleLabel) mpTitleLabel->setString(kHomeTitle);
}

void CTalkListWindowLayer::setupChefNote(unsigned characterId) {
    std::vector<CTalkData> rows;
    // Only the played mark counts here; whether the talk is unlocked is not asked.
    for (const CTalkData& talk : DatabaseTalk()->getDataWithCharacter(characterId))
        if (SaveTalk()->getPlayed(talk.getID())) rows.push_back(talk);
    const bool empty = rows.empty();
    mList.setItems(std::move(rows));
    showStatus(empty ? kNoMemory : nullptr);
    if (mpTitleLabel) mpTitleLabel->setString(kMemoryTitle);
}

// ---- window

bool CTalkListWindow::init() {
    if (!CWindowBase::init()) return false;
    mpLayer = attachLayer<CTalkListWindowLayer>("CTalkListWindow", Beside::Closes);
    // Failing without a layer is what lets setup use mpLayer unchecked.
    return mpLayer != nullptr;
}

void CTalkListWindow::setup(Kind listKind, unsigned characterId) {
    // The rows read the kind as they are drawn.
    kind = listKind;
    if (listKind == Kind::Memory) {
        mpLayer->setupChefNote(characterId);
    } else {
        mpLayer->setupHome();
    }
}

void CTalkListWindow::onTalkListSelected(const CTalkData& talk) {
    // A touch on a window that is not active is dropped, without sound or callback.
    if (!isActive()) return;
    PlaySe(CVendraSound::SeClick);
    // The callback may release the window, and dismiss still has to run on it afterwards.
    Ref<CTalkListWindow> keep(this);
    if (talkSelectedCallback) talkSelectedCallback(talk);
    dismiss(true);
}

void CTalkListWindow::onWindowDismissed() {
    // Holds the window through its own closing callback, so the base class can still finish the
    // dismissal.
    Ref<CTalkListWindow> keep(this);
    if (closeCallback) closeCallback();
    CWindowBase::onWindowDismissed();
}
