#include "TactGameLib/services/UnitComponents.h"

#include <algorithm>

#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/units/VYXUnit.h"

void RecordUnitCall(const char* what, int32_t unitId)
{
    if (tactstandin::IsRecording()) tactstandin::Record(std::string(what) + " " + std::to_string(unitId));
}

void UnitAI::Reset() { RecordUnitCall("UnitAI Reset", unit.id); }

void UnitAI::AfterLoad() { RecordUnitCall("UnitAI AfterLoad", unit.id); }

void TactUnitSounds::Say(int32_t kind, float /*chance*/)
{
    RecordUnitCall(("TactUnitSounds Say " + std::to_string(kind)).c_str(), unit.id);
}

bool UnitEffectDriver::HasEffect(const std::string& name) const
{
    return std::find(effects.begin(), effects.end(), name) != effects.end();
}

void UnitEffectDriver::RemoveEffect(const std::string& name) { std::erase(effects, name); }

CUnitShadows::CUnitShadows(TactUnit& /*owner*/) {}

PlanDisplay::PlanDisplay(TactUnit& owner, int32_t /*slot*/) : unit(owner)
{
    RecordUnitCall("TactUnit CreatePlayerDisplays", unit.id);
}

void PlanDisplay::Rebuild(int32_t fromIndex)
{
    RecordUnitCall(("PlanDisplay Rebuild " + std::to_string(fromIndex)).c_str(), unit.id);
}

void PlanDisplay::Hide() { RecordUnitCall("PlanDisplay Hide", unit.id); }

SelectionMarker::SelectionMarker(TactUnit& owner) : unit(owner) {}

bool TactUnitStats::HasKilled(int32_t unitId) const
{
    return std::find(killedUnits.begin(), killedUnits.end(), unitId) != killedUnits.end();
}

void TactUnitStats::FillDebriefing(SUnitDebriefingInfo& info, float soldierExp, float scientistExp,
                                   float technicianExp) const
{
    info.unitId = unit.GetVYXUnit() ? unit.GetVYXUnit()->GetId() : -1;
    info.soldierExperience = static_cast<int>(soldierExp);
    info.sciExperience = static_cast<int>(scientistExp);
    info.techExperience = static_cast<int>(technicianExp);
    info.killedUnits = killedUnits;
}
