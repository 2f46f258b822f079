/*
 * Prepares a battle that scripts can run in and turns what a Lua expression gives into text that a
 * test can compare. Eval and ExpectAll pass the game's script manager to EvalIn and ExpectAllIn,
 * which are free functions so that fixtures with another base can use them too. The text leaves
 * Lua through the global "result", which each successful evaluation overwrites.
 */
#include "TactGameLib/tests/script/ScriptBattle.h"

#include <lua.hpp>

#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/tests/script/ScriptWorld.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace scripttest {

void ScriptBattle::SetUp()
{
    Battle::SetUp();
    barracks = std::make_unique<CBarracks>();
    AddScriptRows(*data, false);
}

void ScriptBattle::TearDown()
{
    // The game ends first, while the barracks and the base's data still exist; the reverse order
    // would let it end with a freed barracks.
    game.reset();
    barracks.reset();
    Battle::TearDown();
}

std::string EvalIn(ScriptManager& scripts, const std::string& expression)
{
    // Counting with select('#') tells a call that returns nothing from one that returns nil. Of
    // several values the first is kept.
    const std::string chunk =
        "local function capture(...)\n"
        "  if select('#', ...) == 0 then return 'none' end\n"
        "  local value = ...\n"
        "  if type(value) == 'string' then return \"'\" .. value .. \"'\" end\n"
        "  return tostring(value)\n"
        "end\n"
        "result = capture(" +
        expression + ")";
    if (!scripts.RunString(chunk)) return "error";
    lua_State* L = scripts.GetState();
    lua_getglobal(L, "result");
    std::string result = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    lua_pop(L, 1);
    return result;
}

void ExpectAllIn(ScriptManager& scripts, std::initializer_list<SCase> cases)
{
    for (const SCase& c : cases) EXPECT_EQ(EvalIn(scripts, c.call), c.result) << c.call;
}

std::string ScriptBattle::Eval(const std::string& expression) { return EvalIn(*game->GetScriptMng(), expression); }

void ScriptBattle::ExpectAll(std::initializer_list<SCase> cases) { ExpectAllIn(*game->GetScriptMng(), cases); }

CArea& ScriptBattle::AddArea(const std::string& id, std::vector<SFieldId> fields)
{
    auto area = std::make_unique<CArea>();
    area->SetId(id);
    area->SetFieldIds(std::move(fields));
    return game->GetAreasMng()->AddArea(std::move(area));
}

int ScriptBattle::LiveItems() const
{
    int live = 0;
    // A registry slot may be empty, so the size alone would count too many.
    for (int i = 0; i < items->Size(); ++i) live += items->GetItem(i) ? 1 : 0;
    return live;
}

}  // namespace scripttest
