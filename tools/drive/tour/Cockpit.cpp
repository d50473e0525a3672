// Tour stops of the status bar's windows, each over the home square.
#include "Classes/cockpit/CMainMenuWindow.h"
#include "Classes/cockpit/achievement/CAchievementWindow.h"
#include "Classes/cockpit/book/CBookWindow.h"
#include "Classes/cockpit/config/CConfigWindow.h"
#include "Classes/cockpit/information/CInformationWindow.h"
#include "Classes/cockpit/spshop/CSpShopWindow.h"
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

namespace {

// A window of the status bar over the home square, set up by `setup` when given.
template <class Window>
void addWindow(Stops& stops, const char* name, void (*setup)(Window&) = nullptr) {
    stops.add(name, [setup](Driver& driver) {
        if (auto problem = openScene(driver, "home"); !problem.empty()) return problem;
        auto* window = engine::create<Window>();
        if (window && setup) setup(*window);
        return showWindow(window);
    });
}

}  // namespace

void addCockpitStops(Stops& stops) {
    addWindow<CMainMenuWindow>(stops, "main-menu");
    addWindow<CConfigWindow>(stops, "settings");
    addWindow<CAchievementWindow>(stops, "achievements", [](CAchievementWindow& window) { window.setup(); });
    addWindow<CBookWindow>(stops, "book", [](CBookWindow& window) { window.setup(); });
    addWindow<CInformationWindow>(stops, "information");
    addWindow<CRightsWindow>(stops, "rights");
    addWindow<CSpShopWindow>(stops, "egg-shop");
}

}  // namespace drive::tour
