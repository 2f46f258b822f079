#pragma once
// The strategic script module "Strat": everything the strategic scripts
// reach of the game, registered as members of the global table "Strat".
// The strategic start-up (StartStratScripts) registers it once on every new
// script state, before the scripts are included. Bound objects are the
// game's own: a script's reference is valid while the strategic game lives.
#include <lua.hpp>

// Registers the whole module on `state` (luabind open on it), in the order
// of the steps of StratBindings.h.
void RegisterStratModule(lua_State* state);
