// Tour stops of the chef profile, the talk lists and the job windows.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addChefStops(Stops&) {}

}  // namespace drive::tour
