// Tour stops of the home square and its windows.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addHomeStops(Stops& stops) {
    stops.add(
        "home", [](Driver& driver) { return openScene(driver, "home"); }, 3.0f);
}

}  // namespace drive::tour
