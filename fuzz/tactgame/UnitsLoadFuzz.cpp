// The saved state of a battle's people from damaged records: sides with
// their ids, names and relations, squads with their ids, names, members and
// side ids, the player's and the homing missiles' squad ids, and each unit's
// plan (begin index from the whole 32-bit range, read through the plan's
// save record, timed steps with kinds, fields, shapes and attack
// parameters naming units), tasks and saved members (ids, names, slots,
// squads, selection times, flags, mind control) and the unit manager's
// selected enemy are filled from the input, with empty entries in the unit
// list; the post-load steps run, then every query, plan operation and
// membership change on them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <memory>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "jrxkit/core/streams/MDSArchive.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr int kGridSide = 12;
constexpr int kUnits = 6;
constexpr int kMaxSides = 16;
constexpr int kMaxSquads = 10;
constexpr int kMaxList = 12;

int32_t Id(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int32_t>(-3, 20); }
TTick Tick(FuzzedDataProvider& in) { return in.ConsumeBool() ? kTickNever : in.ConsumeIntegralInRange<TTick>(0, 400); }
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

// A saved index: anywhere in the 32-bit range, or near `base` (wrapping).
int32_t PlanIndex(FuzzedDataProvider& in, int32_t base)
{
    if (in.ConsumeBool()) return in.ConsumeIntegral<int32_t>();
    return static_cast<int32_t>(static_cast<uint32_t>(base) + static_cast<uint32_t>(Id(in)));
}

// The plan reaches the unit through its save record, as a saved plan does:
// what the record refuses leaves the unit's plan empty.
void LoadThroughRecord(UnitPlan& drawn, UnitPlan& plan)
{
    jrx::CMemSaveStream out(false);
    {
        jrx::CMDSArchive archive(&out);
        drawn.Serialize(jrx::kMDSSaveRoot, archive, tvk::CString("UnitPlan"), jrx::kMDSGroup);
    }
    const std::string text(out.GetBuffer(), static_cast<size_t>(out.GetSize()));
    jrx::CTextLoadStream stream(text.data(), text.size());
    jrx::CMDSArchive archive(&stream);
    plan.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString("UnitPlan"), jrx::kMDSGroup);
}

void FillPlan(FuzzedDataProvider& in, TactUnit& unit)
{
    UnitPlan& plan = unit.planner->plan;
    plan.Clear();
    UnitPlan drawn;
    drawn.beginIndex = PlanIndex(in, 0);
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
        drawn.Append(std::move(step));
    }
    LoadThroughRecord(drawn, plan);
    unit.planner->ReserveAll();
    TaskList& tasks = unit.planner->taskList;
    tasks.Clear();
    for (int t = in.ConsumeIntegralInRange(0, kMaxList); t > 0; --t) {
        UnitTask task;
        task.action = in.ConsumeIntegralInRange<int32_t>(-2, 40);
        task.firstPlanIndex = PlanIndex(in, plan.beginIndex);
        task.lastPlanIndex = PlanIndex(in, plan.beginIndex);
        tasks.Add(task);
    }
    unit.planner->current.planIndex = PlanIndex(in, plan.beginIndex);
    unit.planner->current.tick = Tick(in);
    unit.planner->planned = unit.planner->current;
}

// As the loader leaves them: load-constructed units with their saved
// members, some entries empty.
void FillUnits(FuzzedDataProvider& in, UnitMng& units)
{
    units.units.clear();
    for (int i = 0; i < kUnits; ++i) {
        if (in.ConsumeIntegralInRange(0, 9) == 0) {
            units.units.push_back(nullptr);
            continue;
        }
        auto unit = std::make_unique<TactUnit>();
        unit->id = Id(in);
        unit->vyxUnitId = Id(in);
        unit->stringId = Name(in);
        unit->slot = Id(in);
        unit->actSquadId = Id(in);
        unit->commanderTime = in.ConsumeIntegral<uint32_t>();
        unit->placed = in.ConsumeBool();
        unit->dead = in.ConsumeBool();
        unit->defaultShapeId = Id(in);
        unit->planingMoveStanceMode = Id(in);
        unit->planingStandStanceMode = Id(in);
        unit->mindControllInfo = {Id(in), Id(in), Id(in), Id(in)};
        unit->squadIdBeforeCapture = Id(in);
        unit->forceSpeedCoef = in.ConsumeBool();
        unit->forcedSpeedCoef = in.ConsumeFloatingPoint<float>();
        FillPlan(in, *unit);
        unit->planner->current.field = Field(in);
        unit->planner->current.targetField = Field(in);
        unit->planner->current.shapeId = Id(in);
        unit->planner->current.stance.stand = Id(in);
        unit->planner->current.stance.move = Id(in);
        unit->planner->current.stance.dir = Id(in);
        units.units.push_back(std::move(unit));
    }
    units.selectedEnemyId = Id(in);
}

// Every query of every unit and of the manager.
void AskUnits(FuzzedDataProvider& in, UnitMng& units)
{
    for (const std::unique_ptr<TactUnit>& unit : units.GetUnits()) {
        unit->IsAlive();
        unit->IsConscious();
        unit->IsDownOrDead();
        unit->CanPlan();
        unit->IsFalling();
        unit->CanMove();
        unit->CanManageInventory();
        unit->ShouldDropInventory();
        unit->GetSide();
        unit->GetRelation(units.GetUnit(Id(in)));
        unit->GetRelationToPlayer();
        unit->GetDistanceTo(Id(in));
        unit->IsVisibleToPlayer();
        unit->SetPlanningStances(Id(in), Id(in));
        unit->GetPosition();
        unit->GetEyesPosition();
        unit->GetField();
        unit->GetHeight();
        unit->GetHeadPosition(Id(in), Id(in));
        unit->GetMovementType();
        unit->CoversField(unit->GetField(), Id(in));
        unit->TicksForStep(in.ConsumeBool(), Id(in));
        unit->GetHandItem(Id(in), Id(in));
        unit->CanDualWield(Id(in));
        unit->GetMarkerState();
        unit->GetParams()->Recompute(in.ConsumeBool());
        unit->GetParams()->GetExposureWithCover(Id(in), Id(in), unit->GetPosition(), in.ConsumeBool(), Id(in), Id(in));
    }
    units.ComputeDistances();
    units.GetUnitBySlot(Id(in));
    units.FindFreePlayerSlot();
    units.FindUnit(Name(in));
    units.CheckPlayerPlans(true);
    units.StopUnit(Id(in), in.ConsumeBool(), in.ConsumeBool());
    units.PlanWait(Id(in), Tick(in), in.ConsumeBool());
    units.PlanWaitForever(Id(in), in.ConsumeBool(), in.ConsumeBool(), in.ConsumeBool());
    units.ProcessDeath(Id(in));
    units.PlaceUnit(Id(in), Field(in), Id(in));
    units.OnKill(units.GetUnit(Id(in)), units.GetUnit(Id(in)));
    units.Update();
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
        UnitPlan& plan = unit->planner->plan;
        unit->planner->IsBusy();
        unit->planner->taskList.GetDebugText();
        unit->planner->taskList.RemoveFinished(PlanIndex(in, plan.beginIndex));
        unit->planner->taskList.TruncateFrom(PlanIndex(in, plan.beginIndex));
        plan.FindLastBefore(Tick(in));
        plan.TruncateAfter(Tick(in));
        if (CAtomicPlan* step = plan.GetAt(PlanIndex(in, plan.beginIndex))) step->SetEnd(Tick(in), *unit);
        plan.PopFront();
        plan.Clear();
    }
    AskUnits(in, units);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    TactGame game;
    game.CreateManagers(0);
    maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
    game.GetShapeMng()->ComputePassWords();
    FillSides(in, *game.GetTactGameSideMng());
    FillSquads(in, *game.GetSquadMng());
    FillUnits(in, *game.GetUnitMng());
    game.OnLoaded();
    AskEverything(in, game);
    return 0;
}
