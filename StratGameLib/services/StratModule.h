#pragma once
// Stand-in for the strategic script module "Strat": its first function,
// ScriptLoad (path), which includes a script of the game's file system, the
// class "CMission" (VyxLib/missions/Mission.h) in part, the accessors the binding
// tests use (GMsgList, GTerritoryList ...) and the binding steps written so
// far (StratGameLib/script/StratBindings.h). Replace with the strategic
// script module's registration.
#include <lua.hpp>

void RegisterStratModule(lua_State* state);
