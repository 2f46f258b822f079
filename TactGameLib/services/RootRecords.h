#pragma once
// Stand-in for the post-load operation of the unit manager that the save
// root "TactGame" runs but the unit manager does not have yet,
// UnitMng::ReplanUnits (the run-time plan objects and path reservations of
// the active units rebuilt for the current tick), recorded in StandInCalls
// as "UnitMng ReplanUnits". Replaced when the unit manager rebuilds its
// units' run-time plans itself. Main thread only.

class UnitMng;

namespace rootstandin {

void ReplanUnits(UnitMng& units);

}  // namespace rootstandin
