/*
 * Registers the script module "Strat" in a Lua state. A plain Lua function table creates the
 * module first; luabind then adds the accessors, the binding steps and the class CMission to the
 * same table. luabind must already be open on the state, since the later steps use its registry.
 */
#include "StratGameLib/services/StratModule.h"

#include <luabind/luabind.hpp>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/messages/MsgList.h"
#include "StratGameLib/vehicles/VehicleList.h"
#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/geography/TerritorySetup.h"
#include "StratGameLib/geography/TerritoryBorder.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/script/StratBindings.h"
#include "StratGameLib/script/StratScripts.h"
#include "VyxLib/missions/Mission.h"

namespace {

// luaL_checkstring raises a Lua error when the first argument is neither a string nor a number, so
// ScriptLoad gets a valid string. The 0 says that no results go back to the script.
int ScriptLoadFunction(lua_State* state)
{
    ScriptLoad(luaL_checkstring(state, 1));
    return 0;
}

// The null pair ends the table; luaL_register reads on until it meets it.
const luaL_Reg kStratFunctions[] = {{"ScriptLoad", ScriptLoadFunction}, {nullptr, nullptr}};

}  // namespace

void RegisterStratModule(lua_State* state)
{
    luaL_register(state, "Strat", kStratFunctions);
    // luaL_register leaves the module table on the stack; popping it keeps the caller's stack
    // level.
    lua_pop(state, 1);
    // The inner parentheses make the commas luabind's operator that joins definitions. An
    // accessor's result is matched to its class when a script calls it, so the classes may be
    // bound afterwards, but before such a call.
    luabind::module(
        state, "Strat")[(luabind::def("GMsgList", &GMsgList), luabind::def("GTerritoryList", &GTerritoryList),
                         luabind::def("GTerritoryBorderList", &GTerritoryBorderList),
                         luabind::def("GTerritorySetup", &GTerritorySetup), luabind::def("GVehicleList", &GVehicleList),
                         luabind::def("GMissionList", &GMissionList), luabind::def("GFractions", &GFractions))];
    BindGlobeClasses(state);
    BindDatabaseLists(state);
    BindTerritoryClasses(state);
    BindSlotClasses(state);
    // Scripts can create missions and write type, attacker and defender directly. The territory
    // goes through its getter and setter, and the slot id can just be read.
    luabind::module(state, "Strat")[luabind::class_<CMission>("CMission")
                                        .def(luabind::constructor<>())
                                        .def_readwrite("type", &CMission::type)
                                        .def_readwrite("attacker", &CMission::attacker)
                                        .def_readwrite("defender", &CMission::defender)
                                        .def("GetTerritoryOffs", &CMission::GetTerritoryOffs)
                                        .def("SetTerritoryOffs", &CMission::SetTerritoryOffs)
                                        .def("GetSlotId", &CMission::GetSlotId)];
    BindVehicleClasses(state);
    BindMissionClasses(state);
    BindFractionClasses(state);
    BindMessageClasses(state);
}
