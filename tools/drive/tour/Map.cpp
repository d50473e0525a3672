// Tour stops of the world map and its panels.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addMapStops(Stops&) {}

}  // namespace drive::tour
