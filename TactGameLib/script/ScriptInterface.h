#pragma once
// The tactical script interface: the 140 global functions through which a
// mission script reaches the battle (ScriptBinding.h gives the rules they
// share), one table of rows per family: mission flow, squads and sides,
// units, squad AI settings, the map (doors, building components and
// areas), and items and mines.
#include <span>
#include <vector>

#include "TactGameLib/script/ScriptBinding.h"

class ScriptManager;

namespace tactscript {

std::span<const SFunction> FlowFunctions();
std::span<const SFunction> SquadFunctions();
std::span<const SFunction> UnitFunctions();
std::span<const SFunction> SquadAIFunctions();
std::span<const SFunction> MapFunctions();
std::span<const SFunction> ItemFunctions();
// Every family's rows, in the order above.
const std::vector<std::span<const SFunction>>& AllFunctionFamilies();

}  // namespace tactscript

// Registers all 140 functions in the manager's open state.
void RegisterTactScriptFunctions(ScriptManager& scripts);
