// The saved state of a battle's people from damaged records: sides with
// their ids, names and relations, squads with their ids, names, members and
// side ids, the player's and the homing missiles' squad ids, and each unit's
// plan (begin index, timed steps with kinds, fields, shapes and attack
// parameters naming units) and tasks are filled from the input; the
// post-load steps run, then every query and membership change on them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/AttackParam.h"

namespace {

constexpr int kGridSide = 12;
constexpr int kUnits = 6;
constexpr int kMaxSides = 16;
constexpr int kMaxSquads = 10;
constexpr int kMaxList = 12;

int32_t Id(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int32_t>(-3, 20); }
TTick Tick(FuzzedDataProvider& in)
{
    return in.ConsumeBool() ? kTickNever : in.ConsumeIntegralInRange<TTick>(0, 400);
}
std::string Name(FuzzedDataProvider& in) { return in.ConsumeRandomLengthString(8); }
SFieldId Field(FuzzedDataProvider& in) { return {Id(in), Id(in), in.ConsumeIntegralInRange<int32_t>(-1, 1)}; }

void FillSides(FuzzedDataProvider& in, CTactGameSideMng& sides)
{
    sides.sides.clear();
    for (int i = in.ConsumeIntegralInRange(0, kMaxSides); i > 0; --i) {
        if (in.ConsumeIntegralInRange(0, 9) == 0) {
            sides.sides.push_back(nullptr);
            continue;
        }
        auto side = std::make_unique<CTactGameSide>(Id(in), Name(in));
        for (int r = in.ConsumeIntegralInRange(0, kMaxSides); r > 0; --r) side->relations.push_back(Id(in));
        sides.sides.push_back(std::move(side));
    }
}

void FillSquads(FuzzedDataProvider& in, SquadMng& squads)
{
    squads.Clear();
    for (int i = in.ConsumeIntegralInRange(0, kMaxSquads); i > 0; --i) {
        if (in.ConsumeIntegralInRange(0, 9) == 0) {
            squads.squads.push_back(nullptr);
            continue;
        }
        auto squad = in.ConsumeBool() ? std::make_unique<TactSquad>(Id(in), Name(in)) : std::make_unique<TactSquad>();
        squad->aiControlled = in.ConsumeBool();
        squad->sideId = Id(in);
        for (int u = in.ConsumeIntegralInRange(0, kMaxList); u > 0; --u) squad->unitIds.push_back(Id(in));
        squads.squads.push_back(std::move(squad));
    }
    squads.playerSquadIndex = Id(in);
    squads.homingMissilesSquadIndex = Id(in);
}

void FillPlan(FuzzedDataProvider& in, TactUnit& unit)
{
    UnitPlan& plan = unit.planner.plan;
    plan.Clear();
    plan.beginIndex = in.ConsumeIntegralInRange<int32_t>(0, 1 << 30);
    for (int s = in.ConsumeIntegralInRange(0, kMaxList); s > 0; --s) {
        CAtomicPlan step;
        std::unique_ptr<CActionParam> attack;
        if (in.ConsumeBool()) {
            auto param = std::make_unique<CAttackParam>();
            param->toDo = in.ConsumeIntegralInRange<int32_t>(0, 13);
            param->targetUnitId = Id(in);
            param->hitTargetUnitId = Id(in);
            attack = std::move(param);
        }
        step.Init(in.ConsumeIntegralInRange<int32_t>(-1, 30), Tick(in), Tick(in), std::move(attack), SStance{},
                  SStance{}, Field(in), Field(in), Id(in), Id(in), in.ConsumeBool(), in.ConsumeBool());
        plan.Append(std::move(step));
    }
    TaskList& tasks = unit.planner.taskList;
    tasks.Clear();
    for (int t = in.ConsumeIntegralInRange(0, kMaxList); t > 0; --t) {
        UnitTask task;
        task.action = in.ConsumeIntegralInRange<int32_t>(-2, 40);
        task.firstPlanIndex = plan.beginIndex + Id(in);
        task.lastPlanIndex = plan.beginIndex + Id(in);
        tasks.Add(task);
    }
    unit.currentPredict.planIndex = plan.beginIndex + Id(in);
    unit.currentPredict.tick = Tick(in);
    unit.plannedPredict = unit.currentPredict;
}

void AskEverything(FuzzedDataProvider& in, TactGame& game)
{
    CTactGameSideMng& sides = *game.GetTactGameSideMng();
    SquadMng& squads = *game.GetSquadMng();
    UnitMng& units = *game.GetUnitMng();
    for (int a = -1; a <= sides.GetSideCount(); ++a)
        for (int b = -1; b <= sides.GetSideCount(); ++b) sides.GetRelationById(a, b);
    for (const std::unique_ptr<CTactGameSide>& side : sides.sides)
        if (side) sides.FindSide(side->stringId);
    squads.Step();
    for (const std::unique_ptr<TactSquad>& squad : squads.squads)
        if (squad) squads.FindSquad(squad->stringId);
    for (int i = 0; i < kUnits * 2; ++i) {
        TactUnit* unit = units.GetUnit(in.ConsumeIntegralInRange(0, kUnits - 1));
        TactSquad* squad = squads.GetSquad(Id(in));
        if (in.ConsumeBool())
            squads.MoveUnitToSquad(unit, squad, in.ConsumeIntegralInRange<int32_t>(-2, 8));
        else if (squad && unit)
            squad->RemoveUnit(unit->id);
    }
    for (const std::unique_ptr<TactUnit>& unit : units.GetUnits()) {
        UnitPlan& plan = unit->planner.plan;
        unit->planner.IsBusy();
        unit->planner.taskList.GetDebugText();
        unit->planner.taskList.RemoveFinished(plan.beginIndex + Id(in));
        unit->planner.taskList.TruncateFrom(plan.beginIndex + Id(in));
        plan.FindLastBefore(Tick(in));
        plan.TruncateAfter(Tick(in));
        if (CAtomicPlan* step = plan.GetAt(plan.beginIndex + Id(in))) step->SetEnd(Tick(in), *unit);
        plan.PopFront();
        plan.Clear();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    TactGame game;
    game.CreateManagers(0);
    maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
    game.GetShapeMng()->ComputePassWords();
    for (int i = 0; i < kUnits; ++i) game.GetUnitMng()->AddUnit().slot = in.ConsumeIntegralInRange<int32_t>(-1, 6);
    FillSides(in, *game.GetTactGameSideMng());
    FillSquads(in, *game.GetSquadMng());
    for (const std::unique_ptr<TactUnit>& unit : game.GetUnitMng()->GetUnits()) {
        unit->actSquadId = Id(in);
        FillPlan(in, *unit);
    }
    game.OnLoaded();
    bool reported = false;
    for (const std::unique_ptr<TactUnit>& unit : game.GetUnitMng()->GetUnits())
        unit->planner.plan.PostLoad(*game.GetUnitMng(), reported);
    AskEverything(in, game);
    return 0;
}
