// Tour stops of the fan battles.
#include "tools/drive/Driver.h"
#include "tools/drive/tour/Tour.h"

namespace drive::tour {

void addBattleStops(Stops&) {}

}  // namespace drive::tour
