/*
 * Steps an absolute index forward through a unit's plan without overflowing it.
 */
#include "TactGameLib/map/PlanSteps.h"

#include <limits>

#include "TactGameLib/units/UnitPlan.h"

CAtomicPlan* NextPlanStep(UnitPlan& plan, int& index)
{
    if (index == std::numeric_limits<int>::max()) return nullptr;
    return plan.GetAt(++index);
}
