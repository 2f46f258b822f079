/*
 * Notes a requested equipment step by unit, number of moves and mode, and leaves both the unit and
 * the transaction unchanged.
 */
#include "TactGameLib/services/PlanEquip.h"

#include <string>

#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/TactUnit.h"

namespace equipstandin {

int32_t PlanEquip(TactUnit& unit, const CEquipTransaction& transaction, int32_t mode)
{
    // The text is built only while recording is on.
    if (tactstandin::IsRecording())
        tactstandin::Record("UnitMng PlanEquip " + std::to_string(unit.id) + " " +
                            std::to_string(transaction.transactions.size()) + " " + std::to_string(mode));
    return 0;
}

}  // namespace equipstandin
