#pragma once
// Stand-in of the battle's shown building level (tactical map, "Map objects,
// scene node information and building levels, doors and the logic node
// graph": the battle object's level accessors and the node information
// manager's level of a unit), which replaces this header. The level is one
// value of the program; showing a unit's level records
// "NodesInfoMng ShowUnitLevel <unit id>" (StandInCalls.h). The real manager
// tells the camera manager of a change (CameraMng::OnViewLevelChanged).
#include <cstdint>

class TactUnit;

namespace shownlevel {

int32_t Get();
void Set(int32_t level);
void ShowLevelOfUnit(const TactUnit& unit);

}  // namespace shownlevel
