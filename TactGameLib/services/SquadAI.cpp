#include "TactGameLib/services/SquadAI.h"

#include <string>

#include "TactGameLib/services/StandInCalls.h"
#include "TactGameLib/units/TactSquad.h"

void SquadAI::Think() { Record("Think"); }

void SquadAI::Init() { Record("Init"); }

void SquadAI::PostLoad() { Record("PostLoad"); }

void SquadAI::PassageRemoved(int passageIndex) { Record(("PassageRemoved " + std::to_string(passageIndex)).c_str()); }

void SquadAI::Record(const char* what) const
{
    if (tactstandin::IsRecording())
        tactstandin::Record(std::string("SquadAI ") + what + " " + std::to_string(squad.id));
}
