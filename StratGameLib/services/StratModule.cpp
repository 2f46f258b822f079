#include "StratGameLib/services/StratModule.h"

#include "StratGameLib/messages/MsgScripts.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/missions/Mission.h"

namespace {

int ScriptLoadFunction(lua_State* state)
{
    ScriptLoad(luaL_checkstring(state, 1));
    return 0;
}

const luaL_Reg kStratFunctions[] = {{"ScriptLoad", ScriptLoadFunction}, {nullptr, nullptr}};

}  // namespace

void RegisterStratModule(lua_State* state)
{
    luaL_register(state, "Strat", kStratFunctions);
    lua_pop(state, 1);
    RegisterMission(state, "Strat");
    RegisterMessages(state, "Strat");
}
