// Showing barracks units in turn through the unit model cache: among 12
// units (more than the cache holds, so once it is full nearly every show
// builds a model and drops one) against among 7 (every show after the first
// round finds its model). A hit should cost at most 0.05 of a miss.
#include <benchmark/benchmark.h>

#include <memory>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/windows/UnitModelCache.h"
#include "bench/gamescene/GameSceneWorld.h"

namespace {

constexpr int kUnits = 12;

struct SCacheWorld {
    SCacheWorld()
    {
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        itemtest::BuildItemWorld(*data);
        SubSubrace& man = data->subrace.list[unittest::kMan];
        man.g_animationsid.Assign("units/anims/VyxHumanoid/computed.txt");
        SubArmour& worn = man.ListOfArmour.emplace_back();
        worn.armourTemplateIndex = itemtest::kCombatArmour;
        worn.g_modelid.Assign("units/models/humans/combat_suit.txt");
        CBasicAnimSystem::Create(false);
        object.CreateScene();
        for (int i = 0; i < kUnits; ++i) {
            std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit(unittest::kMan);
            unit->EquipArmour(itemtest::kCombatArmour);
            barracks.AddUnit(unit.release());
        }
    }

    CGameSceneWorld window;
    CSharedData* data = nullptr;
    CItemManager items;
    CBarracks barracks;
    SceneObject object;
};

SCacheWorld& World()
{
    static SCacheWorld world;
    return world;
}

// Shows units 0 .. among - 1 (the argument) in turn, from a fresh cache
// filled once; "misses" is the share of shows that built a model.
void ShowInTurn(benchmark::State& state)
{
    SCacheWorld& world = World();
    const int among = int(state.range(0));
    CUnitModelCache cache;
    for (int i = 0; i < among; ++i) cache.ShowUnit(world.barracks.Get(i), &world.object);
    int next = 0;
    int64_t misses = 0;
    for (auto _ : state) {
        CVYXUnit* unit = world.barracks.Get(next);
        bool cached = false;
        for (const auto& model : cache.GetModels()) cached = cached || model->GetUnit() == unit;
        misses += cached ? 0 : 1;
        cache.ShowUnit(unit, &world.object);
        next = (next + 1) % among;
    }
    state.counters["misses"] = benchmark::Counter(double(misses), benchmark::Counter::kAvgIterations);
    cache.Clear();
}
BENCHMARK(ShowInTurn)->Arg(12)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
