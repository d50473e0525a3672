// Tour stops of the developer scenes.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addDebugStops(Stops&) {}

}  // namespace drive::tour
