// 100 humanoid units walking 20-field paths (out, back and out again) for
// 60 seconds of battle at 60 frames a second: the tactical planners' work
// of a frame (plan steps begun, Update with its steps planned and played)
// against the pose assembly of the same subjects in the same run. Each
// benchmark times one of the two phases; "per_unit_frame" is the time of
// that phase for one unit and one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/SubRaceKinds.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/GameConstants.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/animation/UnitModel.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/tests/animation/AnimTypeFiles.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "anim/subjects/HumanoidSubject.h"

namespace {

constexpr int kUnits = 100;
constexpr int kFields = 20;
constexpr int kLegs = 3;  // out, back, out
constexpr TTick kTicksPerField = 20;
constexpr int kFrames = 60 * 60;
constexpr float kMsPerFrame = 1000.0f / 60.0f;

struct SUnit {
    std::unique_ptr<TactUnit> unit;
    HumanoidAnimSubject* subject = nullptr;      // owned by the unit's model
    TactHumanoidAnimPlanner* planner = nullptr;  // owned by the unit
};

struct SWorld {
    SWorld()
    {
        animtest::EnterScratchAnimFolder();
        animtest::WriteType("BenchMan", animtest::TactHumanoidFolders());
        CSharedData& data = *CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(data);
        SubSubrace& man = unittest::AddSubRace(data, "BenchMan", kKindMan, unittest::kHuman);
        man.g_animationsid.Assign("units/anims/BenchMan.txt");
        CBasicAnimSystem::Create(false);
        record = unittest::MakeBareUnit(man.ownIndex);
        DEFAULT_GAME_SPEED = 20.0f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kFields + 1, kUnits);
        for (int i = 0; i < kUnits; ++i) {
            SUnit& u = units.emplace_back();
            u.unit = std::make_unique<TactUnit>(i, record.get(), "unit", -1);
            u.unit->placed = true;
            u.unit->GetModel()->SetSubject(std::make_unique<HumanoidAnimSubject>(record.get(), nullptr, nullptr));
            u.unit->CreateAnimPlanner();
            u.subject = static_cast<HumanoidAnimSubject*>(u.unit->GetSubject());
            u.planner = static_cast<TactHumanoidAnimPlanner*>(u.unit->GetAnimPlanner());
            WritePlan(*u.unit, i);
        }
    }

    // Out along x, back and out again on row `row`; then idle.
    static void WritePlan(TactUnit& unit, int row)
    {
        UnitPlan& plans = unit.planner->plan;
        TTick tick = 0;
        int x = 0;
        for (int leg = 0; leg < kLegs; ++leg) {
            const int dx = leg % 2 == 0 ? 1 : -1;
            for (int f = 0; f < kFields; ++f) {
                const SFieldId from{x, row, 0};
                x += dx;
                const SStance stance{.move = 1, .dir = dx > 0 ? 6 : 2};
                CAtomicPlan plan;
                plan.Init(kActionMove, tick, kTicksPerField, nullptr, plans.IsEmpty() ? stance : plans.Last()->stance,
                          stance, from, SFieldId{x, row, 0}, 0, 0, false, false);
                plans.Append(std::move(plan));
                tick += kTicksPerField;
            }
        }
        const CAtomicPlan& last = *plans.Last();
        CAtomicPlan idle;
        idle.Init(kActionWait, tick, kTickNever, nullptr, last.stance, last.stance, last.targetField, last.targetField,
                  0, 0, false, false);
        plans.Append(std::move(idle));
    }

    void Restart()
    {
        for (SUnit& u : units) {
            u.planner->Reset();
            u.subject->GetHumanoid()->ClearAll();
            u.unit->planner->current = {};
        }
    }

    TactGame game;
    std::unique_ptr<CVYXUnit> record;
    std::vector<SUnit> units;
};

SWorld& World()
{
    static SWorld world;
    return world;
}

// The planners' part of a frame at `time`.
void PlanFrame(SWorld& world, int32_t time)
{
    const TTick tick = static_cast<TTick>(static_cast<float>(time) / world.game.baseTickLength);
    for (SUnit& u : world.units) {
        int index = u.unit->planner->current.planIndex;
        if (time == 0) u.unit->planner->NotifyStepBegin(0);
        while (const CAtomicPlan* next = u.unit->planner->GetPlan(index + 1)) {
            if (next->timeStart > tick) break;
            u.unit->planner->NotifyStepBegin(++index);
        }
        u.unit->planner->current.tick = tick;
        u.planner->Update(time);
    }
}

void AssembleFrame(SWorld& world, int32_t time)
{
    for (SUnit& u : world.units) u.subject->GetHumanoid()->Update(static_cast<uint32_t>(time), false, true);
}

// Runs the 60 seconds, timing only the planners (`timePlanners`) or only
// the assembly.
void Walk(benchmark::State& state, bool timePlanners)
{
    SWorld& world = World();
    for (auto _ : state) {
        state.PauseTiming();
        world.Restart();
        for (int frame = 0; frame < kFrames; ++frame) {
            const int32_t time = static_cast<int32_t>(static_cast<float>(frame) * kMsPerFrame);
            if (timePlanners) state.ResumeTiming();
            PlanFrame(world, time);
            if (timePlanners) state.PauseTiming();
            if (!timePlanners) state.ResumeTiming();
            AssembleFrame(world, time);
            if (!timePlanners) state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["per_unit_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kUnits * kFrames,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlannersWalking(benchmark::State& state) { Walk(state, true); }
BENCHMARK(BM_PlannersWalking)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PoseAssemblyWalking(benchmark::State& state) { Walk(state, false); }
BENCHMARK(BM_PoseAssemblyWalking)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
