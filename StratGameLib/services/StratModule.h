#pragma once
// Stand-in for the strategic script module "Strat": its first function,
// ScriptLoad (path), which includes a script of the game's file system, and
// the class "CMission" (VyxLib/missions/Mission.h) and the messages
// (StratGameLib/messages/MsgScripts.h). Replace with the
// strategic script module's registration.
#include <lua.hpp>

void RegisterStratModule(lua_State* state);
