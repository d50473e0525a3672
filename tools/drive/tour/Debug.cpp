// Tour stops of the developer scenes.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

// Registers the developer scenes as stops, each opening its scene by name and passing on
// openScene's error text, which is empty on success.
void addDebugStops(Stops& stops) {
    stops.add("debug-menu", [](Driver& driver) { return openScene(driver, "menu"); });
    stops.add(
        "debug-jobs", [](Driver& driver) { return openScene(driver, "jobs"); }, 1.0f);
    stops.add(
        "debug-outings", [](Driver& driver) { return openScene(driver, "outings"); }, 2.0f);
}

}  // namespace drive::tour
