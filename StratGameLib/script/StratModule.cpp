/*
 * Builds the whole script module by running the binding steps one after another on the same Lua
 * state.
 */
#include "StratGameLib/script/StratModule.h"

#include "StratGameLib/script/StratBindings.h"

void RegisterStratModule(lua_State* state)
{
    // Comes first because it creates the table "Strat" that the later steps extend.
    BindStratModuleBase(state);
    BindStratGameClasses(state);
    BindGlobeClasses(state);
    BindDatabaseLists(state);
    BindTerritoryClasses(state);
    BindSlotClasses(state);
    BindSharedGameObjects(state);
    BindVehicleClasses(state);
    BindMissionClasses(state);
    BindFractionClasses(state);
    BindBaseClasses(state);
    BindResourceClasses(state);
    BindMessageClasses(state);
}
