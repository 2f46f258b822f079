#pragma once
// The tactical script interface: the 140 global functions through which a
// mission script reaches the battle (ScriptBinding.h gives the rules they
// share). The mission-flow family (FlowFunctions.cpp) works in full; the
// families of squads, sides, units, squad AI, doors, components, areas,
// items and mines (PendingFunctions.cpp) check their arguments and answer
// their failure value until "Mission script functions: squads, sides,
// units, squad AI, doors, components, areas, items and mines" replaces
// them.
#include <span>

#include "TactGameLib/script/ScriptBinding.h"

class ScriptManager;

namespace tactscript {

std::span<const SFunction> FlowFunctions();
std::span<const SFunction> PendingFunctions();

}  // namespace tactscript

// Registers all 140 functions in the manager's open state.
void RegisterTactScriptFunctions(ScriptManager& scripts);
