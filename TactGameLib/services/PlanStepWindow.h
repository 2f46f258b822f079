#pragma once
// Stand-in of a unit plan's window of steps and its steps' stance records
// (tactical units and orders, subsystem 23: UnitPlan and CAtomicPlan),
// which replaces this header. A plan keeps its steps from the absolute
// index `beginIndex` on.
#include "TactGameLib/services/TactUnit.h"

// The stance record of a plan step: its kind (kCrawlingStance crawls) and
// the direction it faces (0..7).
struct SPlanStepStance {
    static constexpr int kCrawlingStance = 2;
    int kind = 0;
    int facing = -1;
};

inline SPlanStepStance StanceRecordOf(const CAtomicPlan& step) { return {step.stance.stand, step.stance.dir}; }

// The step with absolute index `index`; null before the first kept step or
// after the last.
inline CAtomicPlan* PlanStepAt(UnitPlan& plan, int index)
{
    const int64_t offset = int64_t{index} - plan.beginIndex;
    return offset >= 0 && offset < static_cast<int64_t>(plan.plans.size()) ? &plan.plans[static_cast<size_t>(offset)]
                                                                            : nullptr;
}
