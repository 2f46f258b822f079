/*
 * Keeps a unit's voice record: what was said, when, and in which variant. Say and SaySpeech both
 * append to the spoken list and the call log, but only Say stamps the time that LastSaid reads.
 * Movement sounds are noted and also played through the unit's sounds.
 */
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

void UnitSpeech::PlayMovementSound(int material)
{
    playedStepSounds.push_back(material);
    unit.GetSounds()->PlayStepSound(material, SFXVolumeMovement);
}

void UnitSpeech::Say(int32_t kind, float chance)
{
    RecordUnitCall(("TactUnitSounds Say " + std::to_string(kind)).c_str(), unit.id);
    spoken.emplace_back(kind, chance);
    // Without a battle or unit manager the line still counts as spoken, but any earlier time
    // stays.
    if (TactGame::Exists() && TactGame::GetUnitMng()) lastSaid[kind] = TactGame::GetUnitMng()->GetTickCount();
}

bool UnitSpeech::LastSaid(int32_t kind, uint32_t& time) const
{
    const auto found = lastSaid.find(kind);
    // The caller's time is left untouched when the kind was never said.
    if (found == lastSaid.end()) return false;
    time = found->second;
    return true;
}

int32_t UnitSpeech::VariantCount(int32_t kind) const
{
    const auto found = variants.find(kind);
    return found == variants.end() ? 1 : found->second;
}

int32_t UnitSpeech::LastVariant(int32_t kind) const
{
    const auto found = lastVariant.find(kind);
    return found == lastVariant.end() ? 0 : found->second;
}

bool UnitSpeech::SaySpeech(int32_t kind, int32_t variant, int32_t /*priority*/)
{
    // Stored before the silent check, so a variant that yields no sound still becomes the last
    // one.
    lastVariant[kind] = variant;
    if (silent) return false;
    RecordUnitCall(("TactUnitSounds SaySpeech " + std::to_string(kind) + " " + std::to_string(variant)).c_str(),
                   unit.id);
    spoken.emplace_back(kind, 1.0f);
    return true;
}
