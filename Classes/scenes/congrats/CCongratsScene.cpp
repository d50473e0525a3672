/*
 * Shows the game-clear screen, reports the clear to analytics and offers review, share and next.
 * init builds the layer and sends the reports; setup then chooses the picture and stores the
 * partner, which onEnter reads to pick the music, so it must be called before the scene is
 * entered. Once the transition has finished, the achievement check is scheduled and the heroine's
 * pose loop starts. The layer's buttons only forward to the scene.
 */
#include "Classes/scenes/congrats/CCongratsScene.h"

#include <fmt/format.h>

#include "Classes/character/CCharacter.h"
#include "Classes/common/CAchievementManager.h"
#include "Classes/common/CVendraServerSystem.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataTime.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/congrats/CReplayScene.h"
#include "Classes/utility/CPlatformSettings.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CSpriteHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/storage/UserDefaults.h"
#include "engine/ui/ControlButton.h"

using namespace engine;

namespace {
constexpr const char* kHashtag = "#ほかほかヴェンドラ3";
constexpr const char* kAchievementKey = "congrats_achievements";
constexpr const char* kReviewHandler = "onReviewButtonPushed";

// The button under `node` whose handler has that name, or none.
ControlButton* buttonWithHandler(Node& node, const std::string& handler) {
    // Searches depth first and returns the first match. The starting node itself is not tested,
    // and a button with another handler is still searched for buttons below it.
    for (const auto& child : node.children()) {
        if (auto* button = dynamic_cast<ControlButton*>(child.get()); button && button->handlerName() == handler)
            return button;
        if (auto* found = buttonWithHandler(*child, handler)) return found;
    }
    return nullptr;
}
}  // namespace

// ---- layer

void CCongratsLayer::bind(CLayoutBindings& layout) {
    layout.member("mpCharacterNode", mpCharacterNode);
    layout.member("mpImage", mpImage);
    layout.quietButtonWhileActive("onNextButtonPushed", [this](Node&) {
        if (mScene) mScene->onNextButtonPushed();
    });
    layout.quietButtonWhileActive(kReviewHandler, [this](Node&) {
        if (mScene) mScene->onReviewButtonPushed();
    });
    layout.quietButtonWhileActive("onShareButtonPushed", [this](Node&) {
        if (mScene) mScene->onShareButtonPushed();
    });
}

void CCongratsLayer::onNodeLoaded() {
    // Without a store page the review leads nowhere, as in the information window.
    if (auto* review = buttonWithHandler(*this, kReviewHandler))
        review->setEnabled(!PlatformSettings::storeUrl().empty());
    if (!mpCharacterNode) return;
    Node* heroineMark = mpCharacterNode->childByTag(kHeroineMark);
    Node* companionMark = mpCharacterNode->childByTag(kCompanionMark);
    mHeroine = CCharacter::createWithID(kHeroine, false);
    mCompanion = CCharacter::createWithID(kCompanion, false);
    // The marks are children of mpCharacterNode, so their positions must be copied before
    // removeAllChildren takes them away. A figure whose mark is absent is still added, at its
    // default position.
    if (mHeroine && heroineMark) mHeroine->setPosition(heroineMark->position());
    if (mCompanion && companionMark) mCompanion->setPosition(companionMark->position());
    mpCharacterNode->removeAllChildren();
    if (mHeroine) mpCharacterNode->addChild(mHeroine);
    if (mCompanion) mpCharacterNode->addChild(mCompanion);
}

// ---- scene

CCongratsScene* CCongratsScene::create() { return engine::create<CCongratsScene>(); }

bool CCongratsScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    mLayer = addSceneLayer<CCongratsLayer>(*this, "CCongratsLayer");
    CAnalyticsUtility::reportScreen("おめでとう画面");
    CAnalyticsUtility::reportEvent("ゲーム進行", "ゲームクリア", "", int(SaveTime()->getPlayDay()));
    // Any count below 1 is reported as a clear without purchase, with value 0. A count of 30 goes
    // out as a clear with purchase, with value 30.
    const auto eggs = UserDefaults::instance().getInteger(CVendraServerSystem::kPurchasedEggsKey);
    if (eggs < 1)
        CAnalyticsUtility::reportEvent("アプリ内課金", "購入せずクリア", "", 0);
    else
        CAnalyticsUtility::reportEvent("アプリ内課金", "購入してクリア", "", int(eggs));
    return true;
}

std::string CCongratsScene::pictureFor(unsigned partner) {
    // Partner 0, which mPartner holds before setup, lies outside the range too and gives
    // clear_chara205.png.
    const unsigned number = partner >= 1 && partner <= kPartnerCount ? partner : kOtherPicture;
    return fmt::format("clear_chara{}.png", number);
}

void CCongratsScene::setup(unsigned partner) {
    // Stored even when there is no layer or picture, since the music depends on it.
    mPartner = partner;
    if (mLayer && mLayer->mpImage) mLayer->mpImage->setTexture(pictureFor(partner));
}

void CCongratsScene::onEnter() {
    CBaseScene::onEnter();
    // Partner 2 alone starts a track here; for the others this scene leaves the music as it is.
    if (mPartner == kLoveSongPartner) PlayBgm(CVendraSound::BgmLove);
}

void CCongratsScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    // Goes through the scheduler with no delay, so the check is not run inside this callback. It
    // uses nothing of the scene, and it is scheduled before the early returns so that it happens
    // even without a layer or heroine.
    scheduleOnce([](float) { CAchievementManager::checkAchievementClearWithType(CAchievementData::TypeStory); },
                 kAchievementKey, 0);
    if (!mLayer) return;
    CCharacter* heroine = mLayer->getHeroine();
    if (!heroine) return;
    // An empty completion keeps her from falling back into the walk between two poses.
    mLayer->runAction(repeatForever(
        sequence(delay(kPoseInterval), call([heroine] { heroine->action(kPoseAction, 1, kPoseSpeed, [] {}); }))));
}

void CCongratsScene::onReviewButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    // Records only that the button was pressed, not that a review was written. onNextButtonPushed
    // reports it.
    mReviewOpened = true;
    CPlatformUtility::openReviewPage();
}

const std::string& CCongratsScene::shareText() {
    // Built on the first call and kept, so a store address that changes later is not picked up.
    static const std::string text =
        fmt::format("世界中の人たちを、ほかほかのごはんでおなかいっぱいにしました！\n{}\n{}\n",
                    PlatformSettings::storeUrl(), kHashtag);
    return text;
}

void CCongratsScene::onShareButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    // The share waits for the screenshot's result. If saving fails, the text goes out with an
    // empty path. The callback captures nothing, so it does not depend on this scene still
    // existing.
    saveScreenShot([](bool succeeded, const std::string& path) {
        CPlatformUtility::shareMessageSimple(shareText(), succeeded ? path : std::string());
    });
}

void CCongratsScene::onNextButtonPushed() {
    PlaySe(CVendraSound::SeClick, 1.0f);
    if (auto* replay = CReplayScene::create()) changeScene(replay);
    // Sent on every press of next, even if no replay scene could be created.
    CAnalyticsUtility::reportEvent("レビュー", mReviewOpened ? "クリア時 書く" : "クリア時 書かない", "", 0);
}
