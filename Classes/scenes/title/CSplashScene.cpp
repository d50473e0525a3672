/*
 * Takes the program from launch to the title in a fixed order. init only puts up the picture; the
 * heavy loading waits until the entering transition has finished and then runs once through setup.
 * Frame updates are scheduled only after that loading, so the waiting time in update does not
 * start before everything is in place. install registers the factories through which the
 * application and the story code create the splash and home scenes.
 */
#include "Classes/scenes/title/CSplashScene.h"

#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/story/CStoryHandover.h"

#include "Classes/CGameApplication.h"
#include "Classes/common/CCustomLoaders.h"
#include "Classes/common/CVendraServerSystem.h"
#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/title/CTitleScene.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CRandom.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

// The atlases every later scene takes for granted, in loading order; the first two are pixel art. The battle and
// the outings load their own.
constexpr const char* kAtlases[] = {"characterAtlas",  "equipmentAtlas",      "cockpitAtlas", "storeAtlas",
                                    "fairEffectAtlas", "fairEffectGoldAtlas", "uiAtlas",      "storyAtlas",
                                    "homeAtlas",       "foodAtlas",           "stuffAtlas",   "mapAtlas",
                                    "ornamentAtlas"};
constexpr const char* kPixelAtlases[] = {"characterAtlas.png", "equipmentAtlas.png"};
// The two pages of the pixel font.
constexpr const char* kPixelFontPages[] = {"zunoscii8x8.png", "zunoscii8x8r.png"};

}  // namespace

void CSplashScene::install() {
    CGameApplication::setFirstSceneFactory([]() -> Scene* { return engine::create<CSplashScene>(); });
    StoryHandover::setHomeSceneFactory([]() -> Scene* { return CHomeScene::create(); });
}

bool CSplashScene::init() {
    if (!CBaseScene::init()) return false;
    mTimer = {};
    if (auto* picture = Sprite::createWithFile(kLaunchPicture)) {
        picture->setPosition(ScreenWidthHalf(), ScreenHeightHalf());
        addChild(picture);
    }
    // The interval must be positive, because update never hands over with a zero one.
    mTimer.interval = kPhoneBuild ? kAndroidInterval : kDesktopInterval;
    return true;
}

void CSplashScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    runAction(call([this] { setup(); }));
}

void CSplashScene::setup() {
    // The transition callback may come again for the same scene; the flag keeps the loading and
    // the login from running twice.
    if (mSetUp) return;
    mSetUp = true;
    setupResources();
    setupGameData();
    scheduleUpdate();
    CVendraServerSystem::getInstance()->login();
    CVendraServerSystem::getInstance()->updateParameters();
    // Needs the loaded save. With the ranking switched on, its setup runs on each start where it
    // is unavailable; with it switched off, only until the confirmed flag has been set, which
    // happens here.
    if (!kPhoneBuild && !CRankingManager::isAvailable() &&
        (SaveConfig()->getRankingEnable() || !SaveUser()->getRankingConfirmed())) {
        SaveUser()->setRankingConfirmed(true);
        CRankingManager::setup();
    }
}

void CSplashScene::setupResources() {
    auto& frames = SpriteFrameCache::instance();
    for (const char* atlas : kAtlases) frames.addAtlas(atlas);
    auto& textures = TextureCache::instance();
    for (const char* texture : kPixelAtlases) textures.setFilter(texture, TextureFilter::Nearest);
    // These pages are not in kAtlases, so they are fetched here, after their filter has been set.
    for (const char* page : kPixelFontPages) {
        textures.setFilter(page, TextureFilter::Nearest);
        textures.texture(page);
    }
}

void CSplashScene::setupGameData() {
    CRandom::initRand();
    Database();
    // The save has to be loaded before the volumes below are read from it.
    Savedata()->doLoad();
    auto* sound = CVendraSound::getInstance();
    sound->preLoadSe();
    sound->setBgmVolume(SaveConfig()->getBgmVolume());
    sound->setSeVolume(SaveConfig()->getSeVolume());
    registerCustomLoaders();
}

void CSplashScene::update(float dt) {
    // Elapsed time is capped at the interval, so the ratio below ends at exactly 1: with an
    // interval of 1.0, 0.9 plus a frame of 0.2 gives 1.0, not 1.1.
    if (mTimer.elapsed < mTimer.interval) mTimer.elapsed = std::min(mTimer.elapsed + dt, mTimer.interval);
    if (mTimer.interval <= 0 || mTimer.elapsed / mTimer.interval < 1) return;
    // Stopped before the change of scene, so that later frames of the fade cannot create a second
    // title.
    unscheduleUpdate();
    auto* title = engine::create<CTitleScene>();
    if (title) changeScene(title, kTitleFade, {255, 255, 255});
}
