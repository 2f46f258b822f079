#include "TactGameLib/services/UnitComponents.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "VyxLib/database/GameConstants.h"

void RecordUnitCall(const char* what, int32_t unitId)
{
    if (tactstandin::IsRecording()) tactstandin::Record(std::string(what) + " " + std::to_string(unitId));
}

void UnitAI::Reset() { RecordUnitCall("UnitAI Reset", unit.id); }

void UnitAI::AfterLoad() { RecordUnitCall("UnitAI AfterLoad", unit.id); }

void UnitSpeech::PlayMovementSound(int material)
{
    playedStepSounds.push_back(material);
    unit.GetSounds()->PlayStepSound(material, SFXVolumeMovement);
}

void UnitSpeech::Say(int32_t kind, float chance)
{
    RecordUnitCall(("TactUnitSounds Say " + std::to_string(kind)).c_str(), unit.id);
    spoken.emplace_back(kind, chance);
    if (TactGame::Exists() && TactGame::GetUnitMng()) lastSaid[kind] = TactGame::GetUnitMng()->GetTickCount();
}

bool UnitSpeech::LastSaid(int32_t kind, uint32_t& time) const
{
    const auto found = lastSaid.find(kind);
    if (found == lastSaid.end()) return false;
    time = found->second;
    return true;
}
