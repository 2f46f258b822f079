/*
 * Holds one squad's AI settings and writes its calls to the shared call log, ending each line with
 * the squad's id. Alert and role changes alter the stored settings.
 */
#include "TactGameLib/services/SquadAI.h"

#include <string>

#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/TactSquad.h"

void SquadAI::Think() { Record("Think"); }

void SquadAI::Init() { Record("Init"); }

void SquadAI::PostLoad() { Record("PostLoad"); }

void SquadAI::PassageRemoved(int passageIndex) { Record(("PassageRemoved " + std::to_string(passageIndex)).c_str()); }

void SquadAI::SetAlertLevel(int32_t level, int32_t timeMs)
{
    // Repeating the current level keeps the change time and previous level of the last real
    // change.
    if (level == alertLevel) return;
    alertLevelChangeTime = timeMs;
    // Must precede the overwrite below: going from 1 to 3 leaves 1 here.
    prevAlertLevel = alertLevel;
    alertLevel = level;
    if (level == kRed) Record("ResetPatrolChoice");
}

void SquadAI::SetRole(int32_t newRole)
{
    static constexpr int32_t kMoveTypes[kAlertLevels] = {2, 4, 3, 3};
    role = newRole;
    Record("ResetTask");
    for (int32_t level = 0; level < kAlertLevels; ++level) {
        // Replacing the whole entry empties its patrol lists and follow target.
        alertLevelParams[static_cast<size_t>(level)] = AlertLevelParams{};
        alertLevelParams[static_cast<size_t>(level)].squadMoveType = kMoveTypes[level];
    }
}

SquadAI::AlertLevelParams* SquadAI::GetParams(int32_t level)
{
    return level >= 0 && level < kAlertLevels ? &alertLevelParams[static_cast<size_t>(level)] : nullptr;
}

void SquadAI::Record(const char* what) const
{
    if (tactstandin::IsRecording())
        tactstandin::Record(std::string("SquadAI ") + what + " " + std::to_string(squad.id));
}
