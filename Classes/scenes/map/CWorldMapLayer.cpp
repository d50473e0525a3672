/*
 * Draws the world map and answers the scene's questions about it: where a base lies, which base is
 * under a tap, and how to move the map there. Bases are known by the tags of the nodes under
 * mpTownNode, and setupTowns must run before the icons or the list of bases to announce can be
 * used. Places are in map units, inside mpBgNode, so hitTest has to undo the map's position and
 * scale. Choices go to the scene, which calls back into startMoveEffect for a journey.
 */
#include "Classes/scenes/map/CWorldMapLayer.h"

#include <fmt/format.h>

#include <memory>

#include "Classes/common/CVendraSound.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/map/CMapCarMoveEffect.h"
#include "Classes/scenes/map/CMapRules.h"
#include "Classes/scenes/map/CWorldMapScene.h"
#include "Classes/utility/CScreen.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

using namespace engine;

namespace {
constexpr unsigned kWorldTree = 7;
constexpr float kMapOpeningScale = CMapGeometry::kOpeningScale;
constexpr float kHereScale = 1.5f;
constexpr float kHereRise = 120;
constexpr float kHereDip = 5;
constexpr float kHereBounceSeconds = 0.4f;
constexpr int kHereZOrder = 10;
constexpr float kFocusSettle = 0.2f;
constexpr float kInformationCloseSeconds = 0.1f;
constexpr float kBlinkSeconds = 0.3f;
constexpr std::uint8_t kBlinkOpacity = 127;
constexpr int kBlinkTag = 200;
constexpr float kSlideSeconds = 0.1f;
constexpr float kToOriginSeconds = 0.2f;
constexpr float kDepartPitch = 0.8f;
constexpr float kDepartGain = 0.5f;
constexpr float kArrowHeadStart = 0.5f;
constexpr int kArrowZOrder = 5;
constexpr int kCutInZOrder = 20;
}  // namespace

void CWorldMapLayer::bind(CLayoutBindings& layout) {
    layout.member("mpBgNode", mpBgNode);
    layout.member("mpTownNode", mpTownNode);
    layout.member("mpPomchiNode", mpPomchiNode);
    layout.member("mpUINode", mpUINode);
    layout.member("mpFanRateNode", mpFanRateNode);
    layout.member("mpBgImageNode", mpBgImageNode);
    layout.member("mpTreeIllust", mpTreeIllust);
    layout.member("mpGoButton", mpGoButton);
    layout.member("mpBackButton", mpBackButton);
    layout.member("mpAdviceButton", mpAdviceButton);
    layout.quietButtonWhileActive("onGoButtonPushed", [this](Node&) { onGoButtonPushed(); });
    // The back button is ignored during a journey, since the journey itself ends by leaving the
    // map.
    layout.quietButtonWhileActive("onBackButtonPushed", [this](Node&) {
        if (mScene && !mTravelling) mScene->onBackButtonPushed();
    });
    layout.quietButtonWhileActive("onAdviceButtonPushed", [this](Node&) {
        if (mScene) mScene->onAdviceButtonPushed();
    });
}

void CWorldMapLayer::onNodeLoaded() {
    setAnchorPoint({0, 0});
    setupFanRate();
    if (mpPomchiNode) {
        auto* holder = engine::create<Node>();
        mpPomchiNode->addChild(holder, 0, CMapPomchi::kCreatureNodeTag);
        mPomchi.setup(mpPomchiNode, holder);
    }
    mInformation = engine::create<CMapTownInformation>();
    mInformation->setGoButton(mpGoButton);
    if (mpGoButton) mpGoButton->setScale(0);
    if (mpUINode) mpUINode->addChild(mInformation);
    // The scale must be set before the scene first focuses on a base, because focusOnTown works
    // out its target from the scale of that moment.
    if (mpBgNode) mpBgNode->setScale(kMapOpeningScale);
    if (mpAdviceButton) mpAdviceButton->setVisible(false);
}

// The rate is a fraction, used directly as the bar's horizontal scale. The label cuts off
// decimals: 0.456 scales the bar to 0.456 and reads 45%.
void CWorldMapLayer::setupFanRate() {
    if (!mpFanRateNode) return;
    const float rate = Savedata()->getTotalFanRate();
    if (Node* bar = mpFanRateNode->childByTag(kFanRateBarTag)) bar->setScaleX(rate);
    if (auto* label = mpFanRateNode->childByTag<Label>(kFanRateLabelTag))
        label->setString(fmt::format("{}%", unsigned(rate * 100)));
}

void CWorldMapLayer::setupTowns() {
    mTownsToOpen.clear();
    mIcons.clear();
    if (mpTownNode) {
        for (const auto& child : mpTownNode->children()) {
            const unsigned id = unsigned(child->tag());
            if (!Savedata()->isTownVisible(id)) {
                child->setVisible(false);
                continue;
            }
            // A std::map keeps its elements in place when others are added, so pointers given out
            // by iconOf hold until setupTowns clears the map again.
            CMapTownIcon& icon = mIcons[id];
            icon.setRootNode(child.get());
            icon.setup(id);
            if (!SaveTown()->getArrivedFlag(id)) icon.setupNew();
            child->setScale(1);
            // hitTest asks for visibility and not for opacity, so turning the node transparent
            // does not by itself stop it from being a tap target.
            child->setOpacity(0);
            if (!SaveTown()->getOpenedFlag(id)) {
                icon.setVisible(false);
                mTownsToOpen.push_back(id);
            }
        }
    }
    // The illustration shows exactly as long as base 7 is not yet visible.
    if (mpTreeIllust) mpTreeIllust->setVisible(!Savedata()->isTownVisible(kWorldTree));
}

// Null for a base that is not visible, since setupTowns makes no icon for it; callers have to
// check.
CMapTownIcon* CWorldMapLayer::iconOf(unsigned town) {
    auto found = mIcons.find(town);
    return found == mIcons.end() ? nullptr : &found->second;
}

// The base's place within mpBgNode, before the map's scroll and scale. With mpTownNode at (10, 20)
// and the base at (300, 400) it is (310, 420). An unknown base gives (0, 0), which can't be told
// from a real place there.
glm::vec2 CWorldMapLayer::placeOf(unsigned town) const {
    Node* node = mpTownNode ? mpTownNode->childByTag(int(town)) : nullptr;
    return node ? mpTownNode->position() + node->position() : glm::vec2{0, 0};
}

// Does nothing while a marker stands, so the scene may call it both on entering and after the
// announcements. As a child of mpBgNode the marker scrolls and scales with the map; it bobs
// between 120 and 115 units above the base, 0.4 seconds each way.
void CWorldMapLayer::setupHere(unsigned town) {
    if (mHere || !mpBgNode) return;
    auto* marker = Sprite::createWithFile("map_here.png");
    if (!marker) return;
    const glm::vec2 place = placeOf(town);
    marker->setScale(kHereScale);
    marker->setPosition(place.x, place.y + kHereRise);
    marker->runAction(repeatForever(sequence(moveTo(kHereBounceSeconds, {place.x, place.y + kHereRise - kHereDip}),
                                             moveTo(kHereBounceSeconds, {place.x, place.y + kHereRise}))));
    mpBgNode->addChild(marker, kHereZOrder);
    mHere = marker;
}

void CWorldMapLayer::removeHere() {
    if (!mHere) return;
    mHere->removeFromParent();
    // Without this reset setupHere would take the marker for still standing and never make
    // another.
    mHere = nullptr;
}

// Moves the map to a base and then runs `done`. With zero seconds, or without a map node, `done`
// runs before this returns, so callers must not count on a delay. Otherwise it runs after the move
// and a further 0.2 seconds of rest.
void CWorldMapLayer::focusOnTown(unsigned town, float seconds, std::function<void()> done) {
    if (!mpBgNode) {
        if (done) done();
        return;
    }
    CMapGeometry geometry{{ScreenWidth(), ScreenHeight()}};
    const glm::vec2 target = geometry.focus(placeOf(town), mpBgNode->scale());
    if (seconds <= 0) {
        mpBgNode->setPosition(target);
        if (done) done();
        return;
    }
    // Two moves at once would fight over the map's position. The callback of a focus still under
    // way is dropped with its sequence.
    mpBgNode->stopAllActions();
    mpBgNode->runAction(
        sequence(sineInOut(moveTo(seconds, target)), delay(kFocusSettle), call([done = std::move(done)] {
                     if (done) done();
                 })));
}

int CWorldMapLayer::hitTest(glm::vec2 screenPoint) const {
    if (!mpBgNode || !mpTownNode) return -1;
    // Turns the screen point back into map units. With the map at (-100, -200) and scale 2, a tap
    // at (300, 400) becomes (200, 300), which can be compared with the places of the bases.
    const glm::vec2 point = (screenPoint - mpBgNode->position()) / mpBgNode->scale();
    std::vector<std::pair<int, glm::vec2>> bases;
    for (const auto& child : mpTownNode->children())
        if (child->isVisible()) bases.emplace_back(child->tag(), mpTownNode->position() + child->position());
    return MapHitTest(bases, point);
}

void CWorldMapLayer::showInformation(unsigned town) {
    if (!mInformation) return;
    // The blink of the base shown before has to end first. This also covers showing the same base
    // twice, which would otherwise run two blinks on one icon.
    if (mInformation->town() != 0) stopBlinking(mInformation->town());
    mInformation->show(town);
    if (CMapTownIcon* icon = iconOf(town); icon && icon->inner()) {
        auto blink = repeatForever(sequence(fadeTo(kBlinkSeconds, kBlinkOpacity), fadeTo(kBlinkSeconds, 255)));
        // The tag lets stopBlinking end this one action and leave others on the icon running.
        blink->setTag(kBlinkTag);
        icon->inner()->runAction(blink);
    }
}

void CWorldMapLayer::stopBlinking(unsigned town) {
    CMapTownIcon* icon = iconOf(town);
    if (!icon || !icon->inner()) return;
    icon->inner()->stopActionByTag(kBlinkTag);
    // The blink may be cut off halfway through a fade, so full opacity is put back by hand.
    icon->inner()->setOpacity(255);
}

void CWorldMapLayer::dismissInformation() {
    if (!mInformation || mInformation->town() == 0) return;
    stopBlinking(mInformation->town());
    // Forgetting the base before the closing animation makes town() answer 0 at once: Go has no
    // target while the panel shrinks, and a second dismissal returns early instead of restarting
    // the animation.
    mInformation->forget();
    for (Node* node : {static_cast<Node*>(mInformation), static_cast<Node*>(mpGoButton)}) {
        if (!node) continue;
        // An opening animation may still be running and would work against the shrinking.
        node->stopAllActions();
        node->runAction(sequence(scaleTo(kInformationCloseSeconds, 0), hide()));
    }
}

void CWorldMapLayer::onGoButtonPushed() {
    // While the pop-up closes it shows no base any more, and Go has nothing to go to.
    if (!mScene || !mInformation || mInformation->town() == 0 || mTravelling) return;
    // Go takes the same way into the scene as a second tap on the shown base.
    mScene->onTownButtonPushed(mInformation->town());
}

// Plays the journey in steps: the buttons slide away, the map returns to the departure, then it
// glides to the destination under the cut-in while an arrow is drawn. A tap runs `travelled` early
// but does not stop the animations, so they must bear the scene changing under them.
void CWorldMapLayer::startMoveEffect(unsigned from, unsigned to, std::function<void()> travelled) {
    mTravelling = true;
    // A tap ends the journey at once, and the journey also ends by itself: the hand-over runs only the first time.
    auto done = [travelled = std::move(travelled), ran = std::make_shared<bool>(false)] {
        // The flag sits behind a shared pointer because the function is copied into the tap
        // listener and the callbacks; a plain bool would be copied too, and each copy could run
        // the hand-over once.
        if (*ran || !travelled) return;
        *ran = true;
        travelled();
    };
    dismissInformation();
    if (mpBackButton)
        mpBackButton->runAction(moveTo(kSlideSeconds, {-mpBackButton->contentSize().x, mpBackButton->y()}));
    if (mpAdviceButton)
        mpAdviceButton->runAction(
            moveTo(kSlideSeconds, {ScreenWidth() + mpAdviceButton->contentSize().x, mpAdviceButton->y()}));
    auto* touches = engine::create<TouchListener>();
    touches->swallowTouches = true;
    touches->began = [done](const Touch&) {
        done();
        return true;
    };
    addListener(touches);
    focusOnTown(from, kToOriginSeconds, [this, from, to, done] {
        PlaySePitch(CVendraSound::SeCarStart, kDepartPitch, kDepartGain);
        const glm::vec2 start = placeOf(from);
        const glm::vec2 end = placeOf(to);
        const float seconds = CMapGeometry::travelSeconds(start, end);
        auto* cutIn = engine::create<CMapCarMoveEffect>();
        addChild(cutIn, kCutInZOrder);
        // Bases straight above one another count as a leftward trip, since only a greater x turns
        // the car to the right.
        cutIn->show(from, end.x > start.x ? CMapCarMoveEffect::CarMoveRightward : CMapCarMoveEffect::CarMoveLeftward);
        // The cut-in may be gone when the map arrives. The weak reference shows that, and `done`
        // then runs directly, so the journey still ends.
        WeakRef<CMapCarMoveEffect> effect(cutIn);
        focusOnTown(to, seconds, [effect, done] {
            if (effect)
                effect->dismiss(done);
            else
                done();
        });
        if (mpBgNode) {
            auto* arrow = engine::create<CMapMoveArrow>();
            arrow->setup(start, end);
            mpBgNode->addChild(arrow, kArrowZOrder);
            // The arrow gets half a second less than the map's glide: for a trip of 2 seconds it
            // has 1.5.
            arrow->show(seconds - kArrowHeadStart);
        }
    });
}
