#pragma once
// Stand-ins for the managers and unit operations of the tactical units,
// combat, AI and perception that the battle's accessors and phases call:
// the unit manager's later operations. Each records its
// life and the battle's calls (StandInManager.h); TactUnit.h holds the unit
// they act on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/services/StandInManager.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitMng.h"

class CItem;

// The unit manager's operations that later work builds (the models,
// "Unit sounds, statistics, shadows, throw-arc preview and plan display").
// Each is recorded as "UnitMng <call>".
namespace unitstandin {

void RefreshModels();
// What depends on the shown building level is refreshed.
void RefreshAfterLevelChange();
// After doors, items or models changed: every door's schedule is set to
// its current state and the units plan again.
void ReplanAfterMapChange();

}  // namespace unitstandin
