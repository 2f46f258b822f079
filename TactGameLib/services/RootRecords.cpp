/*
 * Records the replanning request and leaves the units as they are.
 */
#include "TactGameLib/services/RootRecords.h"

#include "TactGameLib/services/StandInCalls.h"

namespace rootstandin {

void ReplanUnits(UnitMng&) { tactstandin::Record("UnitMng ReplanUnits"); }

}  // namespace rootstandin
