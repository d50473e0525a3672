/*
 * Lists the chapters that can be replayed and have already been played, and hands the chosen one
 * to the caller. The layer's setup() filters the database against the save data and fills the
 * list; a touched row goes through the layer to the window's select(), which reports the chapter
 * and closes.
 */
#include "Classes/scenes/story/CStoryListWindow.h"

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "engine/text/Label.h"

using namespace engine;

void CStoryListNode::bind(CLayoutBindings& layout) {
    layout.member("mpBackground", mpBackground);
    layout.member("mpCover", mpCover);
    layout.member("mpTitleLabel", mpTitleLabel);
}

CStoryListWindowLayer::CStoryListWindowLayer()
    : mList("CStoryListCell", [](CStoryListNode& row, const CStoryData& chapter, std::size_t) {
          if (row.mpTitleLabel) row.mpTitleLabel->setString(chapter.getTitle());
          // The cover is hidden for each row filled, since chapters that are not open never reach
          // the list.
          if (row.mpCover) row.mpCover->setVisible(false);
      }) {
    mList.setTouched([this](const CStoryData& chapter, std::size_t) {
        if (window()) window()->select(chapter);
    });
}

void CStoryListWindowLayer::bind(CLayoutBindings& layout) {
    bindCloseButton(layout);
    layout.member("mpTableView", mpTableView);
}

void CStoryListWindowLayer::loaded() { mList.attach(mpTableView, activeGate()); }

void CStoryListWindowLayer::setup() {
    std::vector<CStoryData> chapters;
    // Both conditions must hold: a replayable chapter the player has not seen yet is left out
    // rather than shown locked.
    for (const CStoryData& chapter : DatabaseStory()->getReplayableData())
        if (chapter.isReplayable() && SaveStory()->getPlayed(chapter.getID())) chapters.push_back(chapter);
    mList.setItems(std::move(chapters));
}

bool CStoryListWindow::init() {
    if (!CWindowBase::init()) return false;
    mLayer = attachLayer<CStoryListWindowLayer>("CStoryListWindow", Beside::Closes);
    return mLayer != nullptr;
}

void CStoryListWindow::select(const CStoryData& chapter) {
    // A touch can arrive while the window is opening or closing; the active check drops it, so a
    // chapter is not chosen twice.
    if (!isActive() || !SaveStory()->getPlayed(chapter.getID())) return;
    PlaySe(CVendraSound::SeClick, 1.0f);
    // The caller hears of the choice before the window is dismissed. With no callback set, the
    // touch still closes the window.
    if (mSelect) mSelect(chapter);
    dismiss(true);
}
