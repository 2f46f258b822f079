/*
 * Passes unit reactions to RecordUnitCall as text, reading only the unit's id.
 */
#include "TactGameLib/services/ControlStates.h"

#include <string>

#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/units/TactUnit.h"

namespace controlstandin {

void PlayHitFlinch(TactUnit& unit, float strength, const jrx::SVec3& /*origin*/)
{
    // Keeps three characters of the six-decimal text, cutting without rounding: 0.75 becomes
    // "0.750000", then "0.7".
    RecordUnitCall(("TactUnit PlayHitFlinch " + std::to_string(strength).substr(0, 3)).c_str(), unit.id);
}

void SetPendingReaction(TactUnit& unit, const char* event)
{
    RecordUnitCall((std::string("TactUnit SetPendingReaction ") + event).c_str(), unit.id);
}

}  // namespace controlstandin
