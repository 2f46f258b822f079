#pragma once
// Stand-in for the strategic script module "Strat": only its first function,
// ScriptLoad (path), which includes a script of the game's file system.
// Replace with the strategic script module's registration.
#include <lua.hpp>

void RegisterStratModule(lua_State* state);
