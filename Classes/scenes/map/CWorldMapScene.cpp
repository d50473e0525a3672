/*
 * Runs the map screen: it turns touches and the wheel into scrolling, zooming and picking a base,
 * announces newly opened bases one by one, and leaves for home, with a journey first if the base
 * changes. The layer owns the map node, and the scene reads and writes scale and position through
 * it. update runs each frame to carry on a fling and hold the map within its limits. mLeaving is
 * set by the first choice that leaves, and later choices are then ignored.
 */
#include "Classes/scenes/map/CWorldMapScene.h"

#include <fmt/format.h>

#include "Classes/common/CVendraSound.h"
#include "Classes/common/window/CMessageWindow.h"
#include "Classes/common/window/CTalkWindow.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataSections.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/map/CMapPieces.h"
#include "Classes/scenes/map/CMapRules.h"
#include "Classes/scenes/map/CWorldMapLayer.h"
#include "Classes/utility/CPlatformUtility.h"
#include "Classes/utility/CScreen.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {
// Covers the start of an announcement: the focus takes 0.5 seconds and the layer's rest 0.2, which
// leaves 1.1 seconds for the icon to appear before touches count again.
constexpr float kAnnounceBlockSeconds = 1.8f;
constexpr float kAnnounceFocusSeconds = 0.5f;
constexpr float kShortFocusSeconds = 0.2f;
constexpr unsigned kMapTutorial = 21;
constexpr unsigned kMapTutorialDone = 22;
constexpr unsigned kLaterMapTutorial = 45;
constexpr unsigned kLastMapTutorial = 46;
constexpr unsigned kFirstVillage = 8;
constexpr unsigned kMascot = 9;
constexpr const char* kMascotName = "ジュリィ";
// How far a base's picture, its badge and its name reach above and below its place, in map units.
constexpr float kBaseReachAbove = 110;
constexpr float kBaseReachBelow = 100;
// Room kept between the panel, its ribbon included, and the base it announces.
constexpr float kAnnouncementMargin = 50;
// The fan-rate bar along the top, which the panel leaves clear.
constexpr float kFanRateBarHeight = 96;
}  // namespace

bool CWorldMapScene::init() {
    if (!CBaseScene::init()) return false;
    setTimeEnable(true);
    setCockpitEnable(false);
    setFrameType(FrameTypeWide);
    mLayer = addSceneLayer<CWorldMapLayer>(*this, "CWorldMapLayer");
    if (mLayer) {
        mLayer->setupTowns();
        // The scene works on its own copy, because showTownOpenMessageIfNeeded takes bases off the
        // front as it announces them.
        mTownsToOpen = mLayer->townsToOpen();
        mLayer->focusOnTown(SaveUser()->getTown(), 0, nullptr);
        // Setting the map to its own position sends it through the clamp, so focusing on a base
        // near an edge can't leave the map outside its limits.
        setMapPosition(mapPosition());
    }
    listenForBackKey();
    auto* touches = engine::create<MultiTouchListener>();
    touches->began = [this](const std::vector<Touch>& all) { onTouchesBegan(all); };
    touches->moved = [this](const std::vector<Touch>& all) { onTouchesMoved(all); };
    touches->ended = [this](const std::vector<Touch>& all) { onTouchesEnded(all); };
    addListener(touches);
    // The desktop's wheel stands in for the pinch.
    auto* wheel = engine::create<WheelListener>();
    wheel->scrolled = [this](const WheelEvent& event) {
        if (mLeaving) return false;
        zoom(event.steps * kWheelZoomStep);
        return true;
    };
    addListener(wheel);
    return true;
}

void CWorldMapScene::onEnter() {
    CBaseScene::onEnter();
    CAnalyticsUtility::reportScreen("マップ画面");
    scheduleUpdate();
    if (mLayer) mLayer->setupHere(SaveUser()->getTown());
}

void CWorldMapScene::onEnterTransitionDidFinish() {
    CBaseScene::onEnterTransitionDidFinish();
    // At most one of the three speaks on arrival, in this order. The advice waits for a visit with
    // neither an announcement nor a tutorial.
    if (!showTownOpenMessageIfNeeded() && !checkTutorial()) showTownAdviceIfNeeded();
}

void CWorldMapScene::onExit() {
    // Scale and position are saved together, since the rate is worked out for the current scale.
    SaveConfig()->setMapScale(mapScale());
    const glm::vec2 rate = getMapPositionRate();
    SaveConfig()->setMapPositionRateX(rate.x);
    SaveConfig()->setMapPositionRateY(rate.y);
    CBaseScene::onExit();
}

CMapGeometry CWorldMapScene::geometry() const { return CMapGeometry{{ScreenWidth(), ScreenHeight()}}; }

float CWorldMapScene::mapScale() const { return mLayer && mLayer->mpBgNode ? mLayer->mpBgNode->scale() : 1; }

glm::vec2 CWorldMapScene::mapPosition() const {
    return mLayer && mLayer->mpBgNode ? mLayer->mpBgNode->position() : glm::vec2{0, 0};
}

glm::vec2 CWorldMapScene::getMinMapOffset() const { return geometry().minOffset(mapScale()); }
glm::vec2 CWorldMapScene::getMaxMapOffset() const { return geometry().maxOffset(); }

void CWorldMapScene::setMapPosition(glm::vec2 position) {
    // The limits depend on the scale, so a new scale has to be set before the position.
    if (mLayer && mLayer->mpBgNode) mLayer->mpBgNode->setPosition(geometry().clamp(position, mapScale()));
}

glm::vec2 CWorldMapScene::getMapPositionRate() const { return geometry().rate(mapPosition(), mapScale()); }

void CWorldMapScene::setMapPositionRate(glm::vec2 rate) {
    setMapPosition(geometry().positionForRate(rate, mapScale()));
}

// Keeps the map at the same relative place while its scale changes. The rate must be read before
// setScale, because afterwards the old position would be measured against the new limits.
void CWorldMapScene::zoom(float delta) {
    if (!mLayer || !mLayer->mpBgNode) return;
    const glm::vec2 rate = getMapPositionRate();
    mLayer->mpBgNode->setScale(CMapGeometry::clampScale(mapScale() + delta));
    setMapPositionRate(rate);
}

// Steps by one whole unit of scale. The answer tells whether the limit is reached, not whether the
// map changed; zoomOut does likewise at the other end.
bool CWorldMapScene::zoomIn() {
    zoom(1);
    return mapScale() >= CMapGeometry::kLargestScale;
}

bool CWorldMapScene::zoomOut() {
    zoom(-1);
    return mapScale() <= CMapGeometry::kSmallestScale;
}

// ---- gestures

void CWorldMapScene::onTouchesBegan(const std::vector<Touch>& touches) {
    // Fingers may land in separate events, so they are added up across calls.
    mTouchCount += unsigned(touches.size());
    // A finger put down on a gliding map stops it at once.
    if (mTouchCount == 1) mVelocity = {0, 0};
}

void CWorldMapScene::onTouchesMoved(const std::vector<Touch>& touches) {
    if (touches.empty() || !mLayer) return;
    if (mTouchCount == 1) {
        const Touch& touch = touches.front();
        addPointToHistory(touch.location);
        // Each move starts the timer anew. If the finger then rests for kHistorySeconds, update
        // empties the history, and letting go after such a pause gives no fling.
        mHistoryTimer = CTimer{};
        mHistoryTimer.interval = kHistorySeconds;
        setMapPosition(mapPosition() + touch.delta());
        const glm::vec2 moved = touch.location - touch.startLocation;
        // Compares squared lengths, which spares the root. The distance is measured from where the
        // touch began, so slow drags close the pop-up as well, while the slight shake of a tap
        // does not.
        if (glm::dot(moved, moved) >= kDragDismissSquared) mLayer->dismissInformation();
    } else if (mTouchCount == 2 && touches.size() == 2) {
        const float distance = glm::length(touches[0].location - touches[1].location);
        // Zero means that no distance has been measured yet. The first event of a pinch only
        // records one; zooming by it would make the map jump.
        if (mPinchDistance != 0) zoom((distance - mPinchDistance) / CMapGeometry::kPinchPerScale);
        mPinchDistance = distance;
    }
}

void CWorldMapScene::onTouchesEnded(const std::vector<Touch>& touches) {
    if (touches.empty()) return;
    // The count is unsigned, so it is held at zero: 1 counted and 2 lifted would otherwise wrap to
    // a huge number and block later gestures.
    mTouchCount = mTouchCount > touches.size() ? mTouchCount - unsigned(touches.size()) : 0;
    if (mTouchCount != 0) return;
    onSingleTouchEnded(touches.front());
    mPinchDistance = 0;
}

void CWorldMapScene::onSingleTouchEnded(const Touch& touch) {
    if (!mLayer || mLeaving) return;
    // A tap counts for a base only if it starts and ends on the same one. Starting on no base
    // closes the pop-up; sliding off a base picks nothing.
    const int town = mLayer->hitTest(touch.startLocation);
    if (town < 1) {
        mLayer->dismissInformation();
    } else if (mLayer->hitTest(touch.location) == town) {
        // The first tap on a base shows its panel, and a second one goes there, just as the Go
        // button does.
        if (mLayer->information() && mLayer->information()->town() == unsigned(town)) {
            mLayer->stopBlinking(unsigned(town));
            onTownButtonPushed(unsigned(town));
        } else {
            PlaySe(CVendraSound::SeClick);
            selectTown(unsigned(town));
        }
    }
    // The fling starts from the points still in the history. They are cleared right after, so the
    // next gesture can't inherit them.
    mVelocity = getAverageAcceleration() * kFlingShare;
    mTouchHistory.clear();
}

void CWorldMapScene::selectTown(unsigned town) {
    if (!mLayer) return;
    mLayer->showInformation(town);
    keepClearOfInformation(town);
}

void CWorldMapScene::keepClearOfInformation(unsigned town) {
    Node* go = mLayer ? mLayer->mpGoButton : nullptr;
    if (!go) return;
    // The pop-up and its Go button stand over the upper screen. A base under them slides down into sight where
    // the map's edges leave room for it to come clear; elsewhere the map stays where the player put it.
    const float foot = go->y() - go->contentSize().y / 2;
    const float scale = mapScale();
    const glm::vec2 place = mLayer->placeOf(town);
    const float reach = kBaseReachAbove * scale;
    // Compares the top of the base's picture on the screen with the foot of the Go button. With
    // the foot at 660, scale 1, the map at y -200 and the base at 600, the top is at 510 and
    // nothing moves; with the map at 0 it is at 710, and the base lies under the panel.
    if (mapPosition().y + place.y * scale + reach <= foot) return;
    const glm::vec2 target = geometry().clamp(geometry().focus(place, scale), scale);
    if (target.y + place.y * scale + reach <= foot) mLayer->focusOnTown(town, kShortFocusSeconds, nullptr);
}

void CWorldMapScene::addPointToHistory(glm::vec2 point) {
    // Dropping the oldest point keeps a sliding window, so a long drag is judged by its end only.
    if (mTouchHistory.size() >= kHistoryLength) mTouchHistory.pop_front();
    mTouchHistory.push_back(point);
}

// The whole way from the oldest to the newest kept point, not divided by time or by the number of
// points: x values of 100, 112 and 130 give 30. A single point shows no direction and gives zero.
glm::vec2 CWorldMapScene::getAverageAcceleration() const {
    if (mTouchHistory.size() < 2) return {0, 0};
    return mTouchHistory.back() - mTouchHistory.front();
}

void CWorldMapScene::update(float dt) {
    mVelocity = CMapGeometry::decay(mVelocity, dt);
    // Runs even when the velocity is zero, so the clamp also holds a map that focusOnTown is
    // moving.
    setMapPosition(mapPosition() + mVelocity);
    const float before = mHistoryTimer.elapsed;
    mHistoryTimer.update(dt);
    // True only in the frame that crosses the interval: with an interval of 0.1, going from 0.09
    // to 0.106 clears the history. The interval test skips a timer that was never started.
    if (mHistoryTimer.interval > 0 && before < mHistoryTimer.interval &&
        mHistoryTimer.elapsed >= mHistoryTimer.interval) {
        mHistoryTimer = CTimer{};
        mTouchHistory.clear();
    }
}

// ---- what the scene says

bool CWorldMapScene::showTownOpenMessageIfNeeded() {
    if (!mLayer) return false;
    // Works through the list by being called again from each message's callback. With bases 3 and
    // 5 waiting, closing the message for 3 announces 5; closing that one finds the list empty,
    // puts the marker back and answers false, which lets checkTutorial run.
    if (mTownsToOpen.empty()) {
        mLayer->setupHere(SaveUser()->getTown());
        return false;
    }
    mLayer->removeHere();
    blockTouch(kAnnounceBlockSeconds, nullptr);
    const unsigned town = mTownsToOpen.front();
    mTownsToOpen.erase(mTownsToOpen.begin());
    // Recorded before the animation, so a later setupTowns doesn't list the base again even if the
    // player leaves before the message.
    SaveTown()->setOpenedFlag(town, true);
    // The callbacks can fire after the scene is gone, so they hold it weakly and test it before
    // use.
    WeakRef<CWorldMapScene> self(this);
    mLayer->focusOnTown(town, kAnnounceFocusSeconds, [self, town] {
        CMapTownIcon* icon = self ? self->mLayer->iconOf(town) : nullptr;
        if (!icon) return;
        icon->show([self, town] {
            const std::string name = DatabaseTown()->getDataWithID(town).getName();
            CMessageWindow* window =
                ShowMessageCallback("確認", fmt::format("『{}』に\n行けるようになった！", name), [self] {
                    // The lock keeps the scene alive through both calls.
                    if (auto scene = self.lock(); scene && !scene->showTownOpenMessageIfNeeded())
                        scene->checkTutorial();
                });
            if (self && window) self->keepInSight(town, *window);
        });
        icon->setupNew();
    });
    return true;
}

void CWorldMapScene::keepInSight(unsigned town, CMessageWindow& window) {
    Node* panel = window.layer() ? window.layer()->getPanel() : nullptr;
    if (!panel || !mLayer) return;
    // The new base has just popped in: the message stands beside it, not over it.
    const float scale = mapScale();
    // The base's height on the screen. With the map at y -300, scale 1 and the base at 600 it is
    // 300, so the message has to keep clear of the stretch from 200 to 410.
    const float place = mapPosition().y + mLayer->placeOf(town).y * scale;
    panel->setPositionY(PanelHeightBeside(place - kBaseReachBelow * scale, place + kBaseReachAbove * scale,
                                          panel->contentSize().y + 2 * kAnnouncementMargin,
                                          ScreenHeight() - kFanRateBarHeight));
}

bool CWorldMapScene::checkTutorial() {
    CSavedataUser* user = SaveUser();
    if (!user->getTutorialFinished(kMapTutorialDone)) {
        // Tutorial 21 is marked unfinished again on each visit until 22 is finished, so a player
        // who left in between gets it once more.
        user->setTutorialFinished(kMapTutorial, false);
        WeakRef<CWorldMapScene> self(this);
        Savedata()->showTutorialIfNeeded(kMapTutorial, [self] {
            if (self && self->mLayer) self->mLayer->focusOnTown(kFirstVillage, kShortFocusSeconds, nullptr);
        });
        // Its message asks for a tap on the village: the village stays in sight beside it.
        for (auto child = children().rbegin(); child != children().rend(); ++child) {
            // The children are walked from the last one back, and the break stops at the first
            // message window met, so only one window is moved.
            if (auto* window = dynamic_cast<CMessageWindow*>(child->get())) {
                keepInSight(kFirstVillage, *window);
                break;
            }
        }
        return true;
    }
    // Tutorial 46 has its turn only after 45 is finished.
    if (!user->getTutorialFinished(kLaterMapTutorial)) return false;
    return Savedata()->showTutorialIfNeeded(kLastMapTutorial);
}

bool CWorldMapScene::showTownAdviceIfNeeded() {
    const unsigned town = MapAdviceTown(*Savedata());
    // 0 stands for no advice.
    if (town == 0) return false;
    auto* talk = engine::create<CTalkWindow>();
    if (!talk) return false;
    const std::string name = DatabaseTown()->getDataWithID(town).getPlainName();
    WeakRef<CWorldMapScene> self(this);
    talk->setup(kMascot,
                {{kMascotName, "<username>、バトルで\n勝てなくて困ってるジュリィ？", nullptr},
                 {kMascotName, fmt::format("それなら、先に「{}」に\n行くといいかもしれないジュリィ！", name), nullptr},
                 {kMascotName, "<username>ならきっと\n勝てるジュリィ！頑張るジュリィ〜！", nullptr}},
                [self, town] {
                    if (self && self->mLayer) self->mLayer->focusOnTown(town, kShortFocusSeconds, nullptr);
                });
    addChild(talk, kCockpitZOrder + 1);
    talk->show(true);
    // Both are reset only once the talk window exists, so if it can't be made the advice stays due
    // for another visit.
    SaveUser()->setTownAdviceFlag(false);
    SaveTime()->setBattleLoseTime(0);
    return true;
}

// ---- leaving

void CWorldMapScene::onTownButtonPushed(unsigned town) {
    // Both the Go button and the second tap on a base end up here; the flag lets only the first
    // one through.
    if (mLeaving || !mLayer) return;
    mLeaving = true;
    PlaySe(CVendraSound::SeClick);
    // Has to be read before setTown overwrites it, as it is both the start of the journey and the
    // test for staying.
    const unsigned previous = SaveUser()->getTown();
    SaveUser()->setTown(town);
    SaveUser()->setFlowerNo(0);
    TextureCache::instance().removeUnused();
    // Choosing the current base goes straight home without a journey, and the time-change count
    // stays as it is.
    if (town == previous) {
        goHome();
        return;
    }
    PlaySe(CVendraSound::SeCarClose);
    WeakRef<CWorldMapScene> self(this);
    mLayer->startMoveEffect(previous, town, [self] {
        // Done before the scene is checked, so the count is reset for the new base even if the
        // scene is already gone.
        SaveUser()->setTimeChangeCount(0);
        if (auto scene = self.lock()) scene->goHome();
    });
}

// Goes home without touching the saved base. Sharing mLeaving with onTownButtonPushed means that a
// base can't be picked after this.
void CWorldMapScene::onBackButtonPushed() {
    if (mLeaving) return;
    mLeaving = true;
    PlaySe(CVendraSound::SeClick);
    goHome();
}

void CWorldMapScene::onAdviceButtonPushed() { PlaySe(CVendraSound::SeClick); }

void CWorldMapScene::goHome() {
    if (auto* home = CHomeScene::create()) changeScene(home);
}
