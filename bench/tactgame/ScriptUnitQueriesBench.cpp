// 100,000 calls each of is_dead, get_hp and is_squad_in_area from a Lua
// loop on a battle of 60 placed units in one squad, against the same
// lookups made from C++ through the unit and squad managers over the same
// names. The goal is at most four times the C++ lookups.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TactGameLib/tests/script/ScriptWorld.h"
#include "TactGameLib/units/SquadMng.h"
#include "VyxLib/script/ScriptManager.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int kUnits = 60;
constexpr int64_t kCalls = 100000;

// "bare": a registered function that answers a constant.
int AnswerTrue(lua_State* L)
{
    lua_pushboolean(L, 1);
    return 1;
}

struct SBattle {
    SBattle()
    {
        static bool once = (DEFAULT_GAME_SPEED = 10.0f, scripttest::BuildScriptDatabase(), true);
        (void)once;
        items = std::make_unique<CItemManager>();
        world = std::make_unique<scripttest::CScriptWorld>();
        Run("create_squad('guards', 'rebels')");
        std::string names = "names = {";
        for (int i = 0; i < kUnits; ++i) {
            const std::string name = "u" + std::to_string(i);
            Run("create_unit('Man', 'guards', '" + name + "') place_unit_random('" + name + "')");
            unitNames.push_back(name);
            names += "'" + name + "',";
        }
        Run(names + "}");
        lua_register(world->game->GetScriptMng()->GetState(), "bare", AnswerTrue);
    }
    void Run(const std::string& chunk) { world->game->GetScriptMng()->RunString(chunk); }

    std::unique_ptr<CItemManager> items;
    std::unique_ptr<scripttest::CScriptWorld> world;
    std::vector<std::string> unitNames;
};

// A Lua loop of kCalls calls of `call`, which may use `name`.
void RunLua(benchmark::State& state, const std::string& call)
{
    SBattle battle;
    battle.Run("function run() for i = 0, " + std::to_string(kCalls - 1) + " do local name = names[i % " +
               std::to_string(kUnits) + " + 1] local r = " + call + " end end");
    for (auto _ : state) battle.world->game->GetScriptMng()->CallGlobal("run", 0);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// The same lookups from C++; `lookup` answers a value kept from the optimiser.
template <typename Lookup>
void RunCpp(benchmark::State& state, Lookup lookup)
{
    SBattle battle;
    for (auto _ : state)
        for (int64_t i = 0; i < kCalls; ++i)
            benchmark::DoNotOptimize(lookup(battle.unitNames[static_cast<size_t>(i % kUnits)]));
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void BM_LuaIsDead(benchmark::State& state) { RunLua(state, "is_dead(name)"); }
void BM_CppIsDead(benchmark::State& state)
{
    RunCpp(state, [](const std::string& name) {
        const TactUnit* unit = TactGame::GetUnitMng()->FindUnit(name);
        return unit && !unit->IsAlive();
    });
}

void BM_LuaGetHp(benchmark::State& state) { RunLua(state, "get_hp(name)"); }
void BM_CppGetHp(benchmark::State& state)
{
    RunCpp(state, [](const std::string& name) {
        const TactUnit* unit = TactGame::GetUnitMng()->FindUnit(name);
        return unit && unit->GetVYXUnit() ? unit->GetVYXUnit()->GetHealth().GetCurrent() : -1;
    });
}

void BM_LuaIsSquadInArea(benchmark::State& state) { RunLua(state, "is_squad_in_area('guards', 'yard')"); }
void BM_CppIsSquadInArea(benchmark::State& state)
{
    RunCpp(state, [](const std::string&) {
        const TactSquad* squad = TactGame::GetSquadMng()->FindSquad("guards");
        const CArea* area = TactGame::GetAreasMng()->GetArea("yard");
        const UnitMng& units = *TactGame::GetUnitMng();
        bool inside = true;
        for (const int32_t id : squad->unitIds) {
            const TactUnit* unit = units.GetUnit(id);
            if (unit && unit->placed && unit->IsAlive())
                inside = inside && area->ContainsAnyCoveredField(unit->GetField(), unit->GetShapeId());
        }
        return inside;
    });
}

// The floor of the Lua side: the same loop calling "bare".
void BM_LuaBareCall(benchmark::State& state) { RunLua(state, "bare(name)"); }

BENCHMARK(BM_LuaBareCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaIsDead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CppIsDead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaGetHp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CppGetHp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaIsSquadInArea)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CppIsSquadInArea)->Unit(benchmark::kMillisecond);

}  // namespace
