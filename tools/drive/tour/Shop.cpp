// Tour stops of the market stall and its windows.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addShopStops(Stops& stops) {
    stops.add(
        "shop", [](Driver& driver) { return openScene(driver, "shop"); }, 3.0f);
}

}  // namespace drive::tour
