/*
 * Keeps one shown level for the whole program, 0 at start and stored unchecked; ShowLevelOfUnit
 * records its call without altering that level.
 */
#include "TactGameLib/services/ShownLevel.h"

#include <string>

#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/services/TactUnit.h"

namespace shownlevel {

namespace {
int32_t shown = 0;
}

int32_t Get() { return shown; }

void Set(int32_t level) { shown = level; }

void ShowLevelOfUnit(const TactUnit& unit)
{
    if (tactstandin::IsRecording()) tactstandin::Record("NodesInfoMng ShowUnitLevel " + std::to_string(unit.id));
}

}  // namespace shownlevel
