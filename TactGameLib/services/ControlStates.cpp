#include "TactGameLib/services/ControlStates.h"

#include <string>

#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/game/TactGame.h"

namespace controlstandin {

bool StartMindControl(TactUnit& controller, TactUnit& victim)
{
    if (&controller == &victim || controller.mindControllInfo.mindControllsUnit != -1 ||
        victim.mindControllInfo.isMindControlledByUnit != -1)
        return false;
    controller.mindControllInfo.mindControllsUnit = victim.id;
    victim.mindControllInfo.isMindControlledByUnit = controller.id;
    RecordUnitCall(("TactUnit StartMindControl " + std::to_string(victim.id)).c_str(), controller.id);
    return true;
}

void EndMindControl(TactUnit& controller)
{
    TactUnit* victim = TactGame::Exists() && TactGame::GetUnitMng()
                           ? TactGame::GetUnitMng()->GetUnit(controller.mindControllInfo.mindControllsUnit)
                           : nullptr;
    if (!victim) return;
    victim->mindControllInfo.isMindControlledByUnit = -1;
    controller.mindControllInfo.mindControllsUnit = -1;
    RecordUnitCall(("TactUnit EndMindControl " + std::to_string(victim->id)).c_str(), controller.id);
}

void SetConfused(TactUnit& unit, bool confused)
{
    if (unit.isConfused != confused)
        RecordUnitCall(confused ? "TactUnit SetConfused 1" : "TactUnit SetConfused 0", unit.id);
    unit.isConfused = confused;
}

void SetParalyzed(TactUnit& unit, bool paralyzed)
{
    if (unit.isParalyzed != paralyzed)
        RecordUnitCall(paralyzed ? "TactUnit SetParalyzed 1" : "TactUnit SetParalyzed 0", unit.id);
    unit.isParalyzed = paralyzed;
}

void PlayHitFlinch(TactUnit& unit, float strength, const jrx::SVec3& /*origin*/)
{
    RecordUnitCall(("TactUnit PlayHitFlinch " + std::to_string(strength).substr(0, 3)).c_str(), unit.id);
}

void SetPendingReaction(TactUnit& unit, const char* event)
{
    RecordUnitCall((std::string("TactUnit SetPendingReaction ") + event).c_str(), unit.id);
}

}  // namespace controlstandin
