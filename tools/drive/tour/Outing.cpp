// Tour stops of the outings.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addOutingStops(Stops&) {}

}  // namespace drive::tour
