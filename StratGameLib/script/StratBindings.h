#pragma once
// The pieces of the strategic script module "Strat", one per registration
// step. RegisterStratModule (StratModule.h) calls them in this order on a
// fresh strategic Lua state; each adds its classes and free functions to the
// module table.
#include <lua.hpp>

// Steps 1 and 2: the module with ScriptLoad, the terminal prints, Enums, tm,
// string, syslog and assert.
void BindStratModuleBase(lua_State* state);
// Step 3: the game, the random generator, the strategic barracks, the free
// accessors and the EquipTo functions.
void BindStratGameClasses(lua_State* state);
// Step 4: the globe controller and globe points.
void BindGlobeClasses(lua_State* state);
// Step 5: the database lists and GSharedData.
void BindDatabaseLists(lua_State* state);
// Step 6: territories, borders, the territory list and their free functions.
void BindTerritoryClasses(lua_State* state);
// Step 7: territory slots, their kinds and the territory set-up.
void BindSlotClasses(lua_State* state);
// Step 8: the shared game objects.
void BindSharedGameObjects(lua_State* state);
// Step 9: vehicles.
void BindVehicleClasses(lua_State* state);
// Step 10: strategic missions.
void BindMissionClasses(lua_State* state);
// Step 11: fractions.
void BindFractionClasses(lua_State* state);
// Step 12: base, platforms and buildings.
void BindBaseClasses(lua_State* state);
// Step 13: resources.
void BindResourceClasses(lua_State* state);
// Step 14: messages and the message list.
void BindMessageClasses(lua_State* state);
