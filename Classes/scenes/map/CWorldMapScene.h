#pragma once

#include <deque>
#include <vector>

#include "Classes/scenes/CBaseScene.h"
#include "Classes/scenes/map/CMapRules.h"
#include "Classes/utility/CTimer.h"
#include "engine/input/EventDispatcher.h"

class CMessageWindow;
class CWorldMapLayer;

// The world map: the player drags, flings and zooms the map, taps a base for its panel and taps it again (or Go)
// to travel there. Bases that have newly become reachable are announced one by one, the map tutorials run, and
// after a lost battle the mascot suggests a base to try first. Every way out leads to the home square.
class CWorldMapScene : public CBaseScene {
public:
    static constexpr std::size_t kHistoryLength = 5;
    static constexpr float kHistorySeconds = 0.1f;
    static constexpr float kFlingShare = 0.2f;
    static constexpr float kDragDismissSquared = 300;
    static constexpr float kWheelZoomStep = 0.1f;

    static CWorldMapScene* create() { return engine::create<CWorldMapScene>(); }
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    glm::vec2 getMinMapOffset() const;
    glm::vec2 getMaxMapOffset() const;
    void setMapPosition(glm::vec2 position);
    glm::vec2 getMapPositionRate() const;
    void setMapPositionRate(glm::vec2 rate);
    void zoom(float delta);
    // A whole step in or out; true when the limit was reached.
    bool zoomIn();
    bool zoomOut();
    float mapScale() const;
    glm::vec2 mapPosition() const;

    // A tap on a base that is not the one shown: its pop-up, with the base slid clear of it where the map allows.
    void selectTown(unsigned town);
    void onTownButtonPushed(unsigned town);
    void onBackButtonPushed();
    void onAdviceButtonPushed();
    bool showTownOpenMessageIfNeeded();
    bool checkTutorial();
    bool showTownAdviceIfNeeded();

    void addPointToHistory(glm::vec2 point);
    glm::vec2 getAverageAcceleration() const;

    CWorldMapLayer* layer() const { return mLayer; }
    glm::vec2 velocity() const { return mVelocity; }
    const std::vector<unsigned>& townsToOpen() const { return mTownsToOpen; }

private:
    void onTouchesBegan(const std::vector<engine::Touch>& touches);
    void onTouchesMoved(const std::vector<engine::Touch>& touches);
    void onTouchesEnded(const std::vector<engine::Touch>& touches);
    void onSingleTouchEnded(const engine::Touch& touch);
    void goHome();
    // Moves the announcement of a new base to the side of the screen where the base stays in sight.
    void keepInSight(unsigned town, CMessageWindow& window);
    // Slides a base that the information pop-up would cover down below it, when the map has room for that.
    void keepClearOfInformation(unsigned town);
    CMapGeometry geometry() const;

    CWorldMapLayer* mLayer = nullptr;
    glm::vec2 mVelocity{0, 0};
    std::deque<glm::vec2> mTouchHistory;
    CTimer mHistoryTimer;
    unsigned mTouchCount = 0;
    float mPinchDistance = 0;
    std::vector<unsigned> mTownsToOpen;
    bool mLeaving = false;
};
