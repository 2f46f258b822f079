#include "TactGameLib/map/PlanSteps.h"

#include <limits>

#include "TactGameLib/services/PlanStepWindow.h"

CAtomicPlan* NextPlanStep(UnitPlan& plan, int& index)
{
    if (index == std::numeric_limits<int>::max()) return nullptr;
    return PlanStepAt(plan, ++index);
}
