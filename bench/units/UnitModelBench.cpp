// A frame's animation of 100 unit models each holding a rifle
// (UpdateAnimation: the held items, the subject's time and pose, the
// nodes' transforms and skinning) against SetTime of the same subjects
// alone (the pose assembly without attachments).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "bench/gamescene/GameSceneWorld.h"

namespace {

constexpr int kUnits = 100;
constexpr int32_t kFrameMs = 16;
// At kFrameMs per iteration this covers 62,500,000 frames, shared by both benchmarks, before the
// weight shift set up below runs out.
constexpr int32_t kRunMs = 1000000000;

struct SUnitWorld {
    // The shared data and item world must be built first, because the templates edited here live
    // in them. Models keep plain pointers to their unit and to the scene object. Both are declared
    // before models, so they are destroyed after it.
    SUnitWorld()
    {
        data = CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(*data);
        itemtest::BuildItemWorld(*data);
        data->itemTemplate.list[itemtest::kRifle].g_modelid.Assign("items/models/rifle.txt");
        SubSubrace& man = data->subrace.list[unittest::kMan];
        man.g_animationsid.Assign("units/anims/VyxHumanoid/computed.txt");
        SubArmour& worn = man.ListOfArmour.emplace_back();
        worn.armourTemplateIndex = itemtest::kCombatArmour;
        worn.g_modelid.Assign("units/models/humans/combat_suit.txt");
        CBasicAnimSystem::Create(false);
        object.CreateScene();
        for (int i = 0; i < kUnits; ++i) {
            units.push_back(unittest::MakeBareUnit(unittest::kMan));
            CVYXUnit& unit = *units.back();
            unit.EquipArmour(itemtest::kCombatArmour);
            CItem* rifle = items.CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
            int displaced = -1;
            Inventory& gear = *unit.GetActiveInventory();
            gear.PlaceItem(rifle->id, 0, 0, gear.GetDoubleHandSlot(), displaced);
            // Released only after PlaceItem, which still reads the id through this pointer.
            items.ReleaseItemRef(rifle);
            models.push_back(std::make_unique<CUnitModel>(&unit));
            CUnitModel& model = *models.back();
            model.SetSceneObject(&object);
            model.CreateSubject();
            model.UpdateModel();
            // A weight shift that lasts the whole run keeps every body moving.
            jrx::SVec3 foot{0.0f, 0.0f, 0.0f};
            // The cast is unchecked: CreateSubject must already have run and made a
            // HumanoidAnimSubject for this unit.
            static_cast<HumanoidAnimSubject*>(model.GetSubject())->PlayStanceShift(foot, 0, 0.0f, 0.0f, 0, kRunMs);
        }
    }

    CGameSceneWorld window;
    CSharedData* data = nullptr;
    CItemManager items;
    SceneObject object;
    std::vector<std::unique_ptr<CVYXUnit>> units;
    std::vector<std::unique_ptr<CUnitModel>> models;
    // Shared by both benchmarks, so the clock only moves forward: the second one carries on from
    // the time where the first stopped.
    int32_t time = 0;
};

SUnitWorld& World()
{
    // Built on the first call, which comes before the timed loop, and then reused by later calls
    // and by the other benchmark.
    static SUnitWorld world;
    return world;
}

// One iteration is a frame of all 100 models, so the cost per unit is a hundredth of the reported
// time.
void BM_UpdateAnimation(benchmark::State& state)
{
    SUnitWorld& world = World();
    for (auto _ : state) {
        world.time += kFrameMs;
        for (const auto& model : world.models) model->UpdateAnimation(world.time, false, false, true);
    }
    // A check on the run, taken from the first model alone: 1 means its holder was posed after the
    // last frame.
    state.counters["posed"] = world.models.front()->GetHolder().IsPosed() ? 1 : 0;
}
BENCHMARK(BM_UpdateAnimation)->Unit(benchmark::kMicrosecond);

void BM_SetTimeAlone(benchmark::State& state)
{
    SUnitWorld& world = World();
    for (auto _ : state) {
        world.time += kFrameMs;
        for (const auto& model : world.models) model->GetSubject()->SetTime(world.time, false);
    }
}
BENCHMARK(BM_SetTimeAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
