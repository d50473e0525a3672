// Tour stops of the store and its tabs.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addStoreStops(Stops&) {}

}  // namespace drive::tour
