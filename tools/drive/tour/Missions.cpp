// Tour stops of the mission windows, the rewards, the status scene and the still gallery.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addMissionStops(Stops&) {}

}  // namespace drive::tour
