#pragma once
// Stand-in of the unit manager's planning of an equipment step (replaced by
// UnitMng::PlanEquip of "Carrying out plans: execution and prediction, task
// planning, plan checks, unit update and falls"): records
// "UnitMng PlanEquip <unit id> <moves> <mode>" and answers 0. Main thread
// only.
#include <cstdint>

class CEquipTransaction;
class TactUnit;

namespace equipstandin {

int32_t PlanEquip(TactUnit& unit, const CEquipTransaction& transaction, int32_t mode);

}  // namespace equipstandin
