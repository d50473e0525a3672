/*
 * Plays the cooking show, in which the chosen ingredients circle and fly upwards, and then moves
 * to the verdict. setup prepares the result scene in advance and must run before the scene is
 * entered. The layer's update turns the ring while an action lifts the whole group, and both the
 * end of the show and a tap lead to nextScene, which lets only one of them through.
 */
#include "Classes/scenes/cooking/CCookingScene.h"

#include <cmath>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/scenes/cooking/CCookingResultScene.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kTrailParticles = "particles/cook_stuff.xml";
// The three phases last 2.2 seconds together. They run apart from update's own clock, which ends
// the show at kShowSeconds, so a change to one calls for a look at the other.
constexpr float kRiseSeconds = 1.32f, kHoldSeconds = 0.22f, kFlySeconds = 0.66f;
constexpr glm::vec2 kRise{0, 800}, kFly{0, 700};
constexpr Color3B kWhite{255, 255, 255};
}  // namespace

// ---- scene

bool CCookingScene::init() {
    if (!CBaseScene::init()) return false;
    mpLayer = addSceneLayer<CCookingLayer>(*this, "CCookingLayer");
    if (!mpLayer) return false;
    // A tap skips the show.
    auto* touches = engine::create<TouchListener>();
    touches->swallowTouches = true;
    touches->began = [this](const Touch&) {
        CVendraSound::getInstance()->fadeOut(kTapMusicFade, nullptr);
        nextScene();
        return true;
    };
    addListener(touches);
    return true;
}

void CCookingScene::setup(const CFoodData& target, const CComboUnit& combo) {
    // The base ingredient's category value doubles as the chef's ID, so the two numberings must
    // stay in step.
    chef = DatabaseMainCharacter()->getDataWithID(unsigned(combo.basicStuff.getCategory()));
    targetFood = target;
    comboUnit = combo;
    // A single special ingredient always sits in the first entry.
    if (comboUnit.neoStuffs[0].getID() == 0 && comboUnit.neoStuffs[1].getID() != 0)
        std::swap(comboUnit.neoStuffs[0], comboUnit.neoStuffs[1]);
    // The verdict is worked out here, before the show, so skipping the show does not change it.
    mpResultScene = engine::create<CCookingResultScene>();
    if (mpResultScene) mpResultScene->setup(chef, targetFood, comboUnit);
}

void CCookingScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    mpLayer->showStuffs(comboUnit, [this] { nextScene(); });
    PlayBgm(CVendraSound::JingleCooking, false);
}

void CCookingScene::nextScene() {
    // The tap and the end of the show both lead here; the first one moves on.
    if (!isEntered() || movedOn || !mpResultScene) return;
    movedOn = true;
    runAction(sequence(delay(kSoundDelay), call([] { PlaySe(CVendraSound::SeToaster); })));
    // The local reference takes the result scene over from the member and keeps it alive during
    // the change.
    Ref<CCookingResultScene> result = std::move(mpResultScene);
    changeScene(result.get(), kResultFade, kWhite);
}

// ---- layer

void CCookingLayer::onNodeLoaded() {
    mpStuffsNode = engine::create<Node>();
    addChild(mpStuffsNode);
}

void CCookingLayer::showStuffs(const CComboUnit& combo, std::function<void()> onFinished) {
    // update walks the raw pointers in stuffNodes, so it is stopped before the nodes are removed
    // and the list is cleared.
    unscheduleUpdate();
    mpStuffsNode->removeAllChildren();
    stuffNodes.clear();
    std::vector<std::string> frames{combo.basicStuff.getImageName()};
    for (const CNeoStuffData& stuff : combo.neoStuffs)
        if (stuff.getID() != 0) frames.push_back(stuff.getImageName());
    for (const std::string& frame : frames) {
        auto* node = engine::create<Node>();
        mpStuffsNode->addChild(node);
        if (auto* trail = ParticleSystem::createWithFile(kTrailParticles)) {
            trail->setPositionType(ParticlePositionType::Free);
            node->addChild(trail);
        }
        if (auto* sprite = Sprite::createWithFrameName(frame)) {
            sprite->setScale(kStuffScale);
            node->addChild(sprite);
        }
        stuffNodes.push_back(node);
    }
    mpStuffsNode->setPosition(ScreenWidthHalf(), kStartY);
    // The base ingredient is always in the list, so the divisor is at least 1. Three ingredients
    // stand a third of a turn apart.
    angleStep = kFullTurn / float(stuffNodes.size());
    finishCallback = std::move(onFinished);
    elapsedTime = 0;
    scheduleUpdate();
    // This moves the parent, while update places the children relative to it, so the two motions
    // add up without disturbing each other.
    mpStuffsNode->runAction(
        sequence(sineOut(moveBy(kRiseSeconds, kRise)), delay(kHoldSeconds), sineIn(moveBy(kFlySeconds, kFly))));
}

void CCookingLayer::update(float dt) {
    elapsedTime += dt;
    if (elapsedTime >= kShowSeconds) {
        // The update is stopped before the callback runs, so the end is reported once.
        unscheduleUpdate();
        if (finishCallback) finishCallback();
        return;
    }
    const float progress = elapsedTime / kShowSeconds;
    for (std::size_t i = 0; i < stuffNodes.size(); ++i) {
        Node* node = stuffNodes[i];
        const float angle = float(i) * angleStep + progress * kTurns;
        const float radius = kStartRadius - progress * kStartRadius * kRadiusShrink;
        // The ring's vertical half-axis shrinks to nothing at half time and grows again on the other side: it tilts
        // over. The nearer half is drawn in front.
        const glm::vec2 position{std::cos(angle) * radius, std::sin(angle) * radius * (1 - 2 * progress)};
        node->setPosition(position);
        // At a quarter of the show a node at y -40 gets order 40 and one at y 40 gets -40; at
        // three quarters the signs are reversed.
        mpStuffsNode->reorderChild(node, int(progress < 0.5f ? -position.y : position.y));
        node->setScale(1 - progress * kScaleShrink);
    }
}
