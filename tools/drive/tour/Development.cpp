// Tour stops of the development scene, the ingredient pickers and the cooking scenes.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addDevelopmentStops(Stops&) {}

}  // namespace drive::tour
