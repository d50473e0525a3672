/*
 * Plays one chapter and picks what follows it. onFinish is where a chapter ends: a replay leaves
 * without being recorded, while a first play goes through record and then either the opener's
 * completion or goOn. goOn chooses the next step from the chapter number alone, and its branches
 * are tested in order, so the fixed chain must come before the general "below kFirstEpilogue"
 * case. The number picked in choosePartner travels along the chain as the line filter.
 */
#include "Classes/scenes/story/CStoryScene.h"

#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/congrats/CCongratsScene.h"
#include "Classes/scenes/story/CPartnerSelectWindow.h"
#include "Classes/scenes/story/CStoryHandover.h"
#include "Classes/utility/CPlatformUtility.h"

namespace {
constexpr float kHomeFade = 1.0f;
constexpr float kChainFade = 2.0f;
constexpr float kEpilogueFade = 4.0f;
constexpr unsigned kEpilogueOffset = 7;
}  // namespace

CStoryScene* CStoryScene::create() { return engine::create<CStoryScene>(); }

void CStoryScene::setup(const CStoryData& story, unsigned lineFilter, std::function<void()> onFinished) {
    mStory = story;
    CEventScene::setup(story.getEventNo(), lineFilter, std::move(onFinished));
    // Text skipping ends where the epilogues begin: chapter 39 still allows it, chapter 40 does
    // not.
    mTextSkip = story.getID() < kFirstEpilogue;
}

// The played flag is written before the achievement checks, so they run on a save that already
// counts this chapter.
void CStoryScene::record() {
    CAnalyticsUtility::reportEvent("ストーリー", "再生完了", mStory.getTitle(), int(mStory.getID()));
    SaveStory()->setPlayed(mStory.getID(), true);
    SaveStory()->setSkipEnabled(mStory.getID(), true);
    CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeStory);
    CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeAllTogether);
}

void CStoryScene::onFinish() {
    if (mReplay) {
        if (mOnFinished) return mOnFinished();
        // The statistics scene's story list opened the replay; until it stands here, the replay ends at home.
        if (engine::Scene* home = StoryHandover::createHomeScene()) changeScene(home);
        return;
    }
    // Recording comes first, so a completion that leaves for another scene finds the chapter
    // already saved as played.
    record();
    if (mOnFinished) return mOnFinished();
    goOn();
}

void CStoryScene::startChapter(unsigned id, unsigned lineFilter, float fade) {
    auto* next = create();
    next->setup(DatabaseStory()->getDataWithID(id), lineFilter, nullptr);
    changeScene(next, fade);
}

void CStoryScene::goOn() {
    const unsigned chapter = mStory.getID();
    if (chapter == 22 || chapter == 23) return startChapter(chapter + 1, mLineFilter, kChainFade);
    if (chapter == kFirstChoice || chapter == kSecondChoice) return choosePartner(chapter);
    // The seven partner branches meet again here: 25 to 31 all lead to 32, which keeps the filter
    // of the branch just played.
    if (chapter >= 25 && chapter <= 31) return startChapter(32, mLineFilter, kChainFade);
    if (chapter >= 33 && chapter <= 39) {
        CVendraSound::getInstance()->fadeOut(kChainFade, nullptr);
        // Each ending has its own epilogue seven numbers later: 33 leads to 40, 39 to 46.
        return startChapter(chapter + kEpilogueOffset, mLineFilter, kEpilogueFade);
    }
    if (chapter < kFirstEpilogue) {
        for (const CCharacterData& partner : DatabaseCharacter()->getPartnerData()) {
            // A chapter that is a partner's key story raises that partner's window flag before
            // home is created; only the first match is flagged.
            if (partner.getKeyStory() != chapter) continue;
            SaveCharacter()->setNewPartnerWindowFlag(partner.getID(), true);
            break;
        }
        if (engine::Scene* home = StoryHandover::createHomeScene()) changeScene(home, kHomeFade);
        return;
    }
    // The world-tree square starts over for a second play-through.
    const CTownData square = DatabaseTown()->getDataWithCategoryNo(ShopCategoryNone, 1);
    SaveTown()->setFanRank(square.getID(), 0);
    if (auto* congrats = CCongratsScene::create()) {
        congrats->setup(SaveConfig()->getEndingPartner());
        changeScene(congrats);
    }
}

void CStoryScene::choosePartner(unsigned chapter) {
    auto* window = engine::create<CPartnerSelectWindow>();
    if (!window) return;
    const bool first = chapter == kFirstChoice;
    window->setup(first ? CPartnerSelectWindow::KindCallTo : CPartnerSelectWindow::KindCalledBy);
    addChild(window, kTopZOrder);
    window->show([this, chapter, first](unsigned number) {
        // Only the second choice decides the ending partner; goOn reads it back for the
        // congratulations after the epilogue.
        if (!first) SaveConfig()->setEndingPartner(number);
        // The picked number is both offset and line filter: 3 after chapter 24 starts chapter 27
        // with filter 3, and 3 after chapter 32 starts chapter 35.
        startChapter(chapter + number, number, kDefaultFade);
    });
}
