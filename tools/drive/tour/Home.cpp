// Tour stops of the home square and its windows.
#include <fmt/format.h>

#include <algorithm>

#include "Classes/common/achievement/CAchievementNotification.h"
#include "Classes/common/event/CMemorialItemPopWindow.h"
#include "Classes/common/window/CInstantMessageWindow.h"
#include "Classes/database/CCharacterData.h"
#include "Classes/database/CDatabase.h"
#include "Classes/savedata/CSavedataChef.h"
#include "Classes/savedata/CSavedataProgress.h"
#include "Classes/savedata/CSavedataShop.h"
#include "Classes/savedata/CSavedataTown.h"
#include "Classes/savedata/CSavedataUser.h"
#include "Classes/savedata/CSavedataUtility.h"
#include "Classes/scenes/home/CHomeChef.h"
#include "Classes/scenes/home/CHomeLayer.h"
#include "Classes/scenes/home/CHomeScene.h"
#include "Classes/scenes/home/window/CAddExpWindow.h"
#include "Classes/scenes/home/window/CEquipmentWindow.h"
#include "Classes/scenes/home/window/CMemorialItemWindow.h"
#include "Classes/scenes/home/window/CNewPartnerWindow.h"
#include "Classes/scenes/home/window/CPicnicConfirmWindow.h"
#include "engine/ui/ScrollView.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {

// Puts the save data into a known state, opens the home square over it and, for many stops, raises
// one window on top. A stop is a callback that returns an empty string when it worked and a
// problem text when it did not, so each step is checked and a failure ends the stop at once.
// Decorated stops run through square(), which sets the progress and furnishes the places before
// openSquare() loads the scene; addWindow() builds the window stops on that. The scene is opened
// after the save data is written, so what it reads while loading is already in place.
constexpr unsigned kNightStep = 8;
constexpr unsigned kPlaces = 6;
constexpr unsigned kFanServiceChef = 2;
constexpr unsigned kFanServiceJob = 9;
constexpr unsigned kLongJob = 99999;
// The bubble has grown and not yet begun to shrink.
constexpr float kFanServiceSettle = 0.5f;

// Six decorations on the square's six places.
void furnishSquare() {
    const auto decorations = DatabaseEquipment()->getAllData();
    // Places count from 1. A table with fewer rows than places ends the loop early, and an empty
    // one never enters it, so the modulo below never divides by zero.
    for (unsigned place = 1; place <= kPlaces && place <= decorations.size(); ++place) {
        // Steps of nine spread the choice over the table: with 20 rows the indexes are 0, 9, 18,
        // 7, 16 and 5. A row count that is no multiple of three gives every place a different
        // decoration.
        const unsigned id = decorations[std::size_t(place - 1) * 9 % decorations.size()].getID();
        SaveEquipment()->setEnabled(id, true);
        SaveTown()->setEquipment(place, id);
    }
    Savedata()->resetHappySpeed();
}

// The square scrolled so that screen `screen` (0 the left end, 4 the right) fills the view.
std::string square(Driver& driver, bool night, float screen) {
    // The progress comes first, because the town passed on below is read from the save data it
    // leaves.
    useProgress(Progress::MidGame);
    furnishSquare();
    return openSquare(driver, SaveUser()->getTown(), night, screen);
}

// Registers a stop that opens the furnished square by day on its middle screen, makes a Window and
// hands it to `open`. The callback has to set the window up and put it on the screen itself; its
// result becomes the result of the stop. `open` is captured by value because the stop runs after
// this function has returned.
template <class Window>
void addWindow(Stops& stops, const char* name, std::function<std::string(Window&)> open) {
    stops.add(name, [open](Driver& driver) {
        if (auto problem = square(driver, false, 2); !problem.empty()) return problem;
        auto* window = engine::create<Window>();
        // Tested here because `open` takes a reference, so the callbacks need no null check of
        // their own.
        if (!window) return std::string("the window could not be made");
        return open(*window);
    });
}

}  // namespace

// Moves the player to `town` and opens its square at the given time of day and scroll position. It
// leaves the progress and the decorations as the caller set them, and returns an empty string on
// success. A town out of range is refused before the save data is touched.
std::string openSquare(Driver& driver, unsigned town, bool night, float screen) {
    // Town IDs are taken to run from 1 without gaps: with ten towns 1 to 10 pass, while 0 and 11
    // are refused.
    if (town == 0 || town > DatabaseTown()->getAllData().size()) return fmt::format("there is no town {}", town);
    SaveUser()->setTown(town);
    SaveTown()->setArrivedFlag(town, true);
    SaveTown()->setOpenedFlag(town, true);
    SaveUser()->setTimeChangeCount(night ? kNightStep : 0);
    if (auto problem = driver.execute("debug home", std::cout); !problem.empty()) return problem;
    auto* home = dynamic_cast<CHomeScene*>(runningScene());
    // The command can succeed and still leave another scene running; the cast then gives null, as
    // it does when no scene runs.
    if (!home || !home->getLayer()) return "the home square did not open";
    // The content moves left to show what lies to the right, hence the minus: screen 2 is an
    // offset of minus two screen widths, and 3.5 stops halfway between the last two screens.
    home->getLayer()->getScrollView()->setContentOffset({-screen * CHomeLayer::kScreenWidth, 0});
    return {};
}

// Every stop here opens the square itself, so none depends on what the one before it left on the
// screen.
void addHomeStops(Stops& stops) {
    stops.add(
        "home", [](Driver& driver) { return openScene(driver, "home"); }, 3.0f);
    stops.add(
        "home-decorations", [](Driver& driver) { return square(driver, false, 0); }, 2.0f);
    stops.add(
        "home-night", [](Driver& driver) { return square(driver, true, 2); }, 2.0f);
    stops.add(
        "home-night-right", [](Driver& driver) { return square(driver, true, 3.5f); }, 2.0f);
    stops.add(
        "home-arrival",
        [](Driver& driver) {
            // Does not go through openSquare(), which would set the arrival flag again just before
            // the square loads.
            useProgress(Progress::MidGame);
            SaveTown()->setArrivedFlag(SaveUser()->getTown(), false);
            return driver.execute("debug home", std::cout);
        },
        2.5f);
    // フェンネル at the fan service with her three fans; a heart bubble has just popped over one of them.
    stops.add(
        "home-fan-service",
        [](Driver& driver) {
            useProgress(Progress::MidGame);
            furnishSquare();
            // If the shop is run by the chef wanted at the fan service, it passes to chef 1, so
            // that she is not given the job while also being the shop's chef.
            if (SaveShop()->getChef() == kFanServiceChef) SaveShop()->setChef(kFanServiceChef - 1);
            SaveChef()->setCurrentJob(kFanServiceChef, kFanServiceJob);
            SaveChef()->setJobTime(kFanServiceChef, kLongJob);
            if (auto problem = driver.execute("debug home", std::cout); !problem.empty()) return problem;
            auto* home = dynamic_cast<CHomeScene*>(runningScene());
            if (!home || !home->getLayer()) return std::string("the home square did not open");
            CHomeChef* chef = home->getLayer()->getChefManager()->get(kFanServiceChef);
            // The tests run from left to right, each guarding the next; the last one guards the
            // front() that picks the fan for the bubble.
            if (!chef || !chef->getFanGirls() || chef->getFanGirls()->fans().empty())
                return std::string("no fans cheer at the fan service");
            engine::ScrollView* view = home->getLayer()->getScrollView();
            // Going through world space into the container's own space gives an x that does not
            // depend on how far the view is scrolled now.
            const float x = view->container()->convertToNodeSpace(chef->convertToWorldSpace({0, 0})).x;
            // The offset that shows the right end, the lowest one allowed: a view 600 wide over
            // content 3000 wide gives -2400.
            const float left = view->viewSize().x - view->container()->contentSize().x;
            // Centres the chef without scrolling past either end. With a screen and view 600 wide
            // and that content, x = 1000 gives -700, x = 100 would give 200 and is held at 0, and
            // x = 2900 would give -2600 and is held at -2400. The clamp needs content at least as
            // wide as the view, so that `left` is not above 0.
            view->setContentOffset({std::clamp(CHomeLayer::kScreenWidth / 2 - x, left, 0.0f), 0});
            // The bubble comes by chance after a fan's jump; here it is called for, on the fan at the left.
            chef->getFanGirls()->popBubble(chef->getFanGirls()->fans().front().get());
            return std::string();
        },
        kFanServiceSettle);
    addWindow<CEquipmentWindow>(stops, "decoration-picker", [](CEquipmentWindow& window) {
        // The square has enabled only the decorations it placed; the rest are enabled before
        // setup, so the picker is set up with all of them available.
        for (const auto& decoration : DatabaseEquipment()->getAllData())
            SaveEquipment()->setEnabled(decoration.getID(), true);
        window.setup(1);
        return showWindow(&window);
    });
    addWindow<CNewPartnerWindow>(stops, "new-partner", [](CNewPartnerWindow& window) {
        // Takes the first partner row, so the table must not be empty.
        window.setup(DatabaseCharacter()->getPartnerData().front().getID());
        StatusBarOrRunningScene()->addChild(&window);
        window.show(nullptr);
        return std::string();
    });
    addWindow<CPicnicConfirmWindow>(stops, "outing-confirm", [](CPicnicConfirmWindow& window) {
        window.setup(DatabaseCharacter()->getPartnerData().front().getID());
        StatusBarOrRunningScene()->addChild(&window);
        window.show(nullptr);
        return std::string();
    });
    addWindow<CAddExpWindow>(stops, "skill-experience", [](CAddExpWindow& window) {
        window.setup(1, 250);
        StatusBarOrRunningScene()->addChild(&window);
        window.show(nullptr);
        return std::string();
    });
    // Back on the square with a window up, a title won and a new talk at once: the notices stand apart from each
    // other and off the window's ribbon.
    addWindow<CAddExpWindow>(stops, "skill-experience-notices", [](CAddExpWindow& window) {
        window.setup(1, 250);
        StatusBarOrRunningScene()->addChild(&window);
        window.show(nullptr);
        const auto achievements = DatabaseAchievement()->getAllData();
        if (achievements.empty()) return std::string("no achievements");
        // Both notices are raised after the window is shown, so they have to find their places
        // with it already up.
        CAchievementNotificationManager::getInstance()->add(achievements.front());
        ShowInstantMessage("新しい会話が増えた！", 0, 2);
        return std::string();
    });
    addWindow<CMemorialItemPopWindow>(stops, "memorial-badge", [](CMemorialItemPopWindow& window) {
        window.setup("memorial_item_badge.png", CMemorialItemPopWindow::PositionRight);
        return showWindow(&window);
    });
    addWindow<CMemorialItemWindow>(stops, "memorial-item", [](CMemorialItemWindow& window) {
        window.setup(1);
        return showWindow(&window);
    });
}

}  // namespace drive::tour
