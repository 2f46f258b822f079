#pragma once
// Walking through a unit's window of plan steps, whose first kept step has
// an absolute index of its own.
class CAtomicPlan;
class UnitPlan;

// Advances `index` by one and returns the step with that absolute index;
// null when it lies before the first kept step or after the last.
CAtomicPlan* NextPlanStep(UnitPlan& plan, int& index);
