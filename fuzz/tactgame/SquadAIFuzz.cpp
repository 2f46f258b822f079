// The squad and unit AI from damaged records: two computer squads of a
// small battle get their alert levels, patrol assignments, timers, squad
// task, node memory and every unit's squad task, own task and combat data
// from the input, as a save would leave them; the after-load steps run, the
// battle's squads think for 300 ticks with units seen and killed on the
// way and the squads steered as the AI script functions do, with numbers
// from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Two squads of three units get their AI state overwritten in place, then think on it while the
// remaining input disturbs them. FillSquadAI and FillUnitAI write the raw values, with FillTask
// covering the part their tasks share. Squads and units must exist before the filling, and
// PostLoad, AfterLoad and SyncSizes must follow it before the first Step. During the ticks the
// same provider decides when a sighting changes, a unit is killed or Steer acts on a squad, so the
// filling also determines which bytes are left for those events.
constexpr int kGridSide = 10;
constexpr int kUnits = 6;
constexpr int kTicks = 300;
constexpr size_t kSeeingTable = 1;

// Of the 44 possible values just 0 to 5 match the six units, so an id used for a unit often names
// none.
int32_t Id(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int32_t>(-3, 40); }
// Half the draws span the whole 32-bit range, which puts timers and counters near the limits where
// arithmetic on them can overflow.
int32_t Number(FuzzedDataProvider& in) { return in.ConsumeBool() ? Id(in) : in.ConsumeIntegral<int32_t>(); }
float Value(FuzzedDataProvider& in)
{
    constexpr float kSpecial[] = {0.0f, -1.0f, 1e30f, std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN()};
    // Half the draws take a special value, including infinity and NaN, for which ordinary
    // comparisons and conversions to integers need care.
    if (in.ConsumeBool()) return kSpecial[in.ConsumeIntegralInRange<size_t>(0, std::size(kSpecial) - 1)];
    return in.ConsumeFloatingPointInRange<float>(-1000.0f, 1000.0f);
}
// Braces fix the drawing order from left to right. Coordinates reach 40 on a grid of side 10, so
// many fields lie off the map.
SFieldId Field(FuzzedDataProvider& in) { return {Id(in), Id(in), in.ConsumeIntegralInRange<int32_t>(-1, 1)}; }

// Used for the squad's task and for both tasks of a unit. The points are unrelated draws, so a
// task can start with more failures than its maximum.
void FillTask(FuzzedDataProvider& in, GenericTask& task)
{
    task.changed = in.ConsumeBool();
    task.finished = in.ConsumeBool();
    task.maxFailurePoints = Number(in);
    task.failurePoints = Number(in);
    task.hypFailurePoints = Number(in);
}

// Fields are assigned directly, without the setters, so related values may disagree, such as an
// alert level above its own maximum.
void FillSquadAI(FuzzedDataProvider& in, SquadAI& ai)
{
    ai.initialized = in.ConsumeBool();
    ai.role = Id(in);
    ai.alertLevel = Number(in);
    ai.prevAlertLevel = Number(in);
    ai.maxAlertLevel = Number(in);
    ai.alertLevelChangeTime = Number(in);
    for (SquadAI::AlertLevelParams& params : ai.alertLevelParams) {
        // Zero to four ids are appended for each alert level; repeated and negative ids can occur.
        for (int i = in.ConsumeIntegralInRange(0, 4); i > 0; --i) params.assignedLogicNodesIds.push_back(Id(in));
        for (int i = in.ConsumeIntegralInRange(0, 4); i > 0; --i) params.assignedAreasIds.push_back(Id(in));
        params.currentNodeId = Id(in);
        params.patrolType = Id(in);
        params.squadMoveType = Id(in);
        params.assignedUnitId = Id(in);
    }
    ai.WinRatio = Value(in);
    ai.actNodeId = Id(in);
    ai.actPassageId = Id(in);
    // The table has at most eight entries while node ids reach 40, so the current or target node
    // may have no entry.
    ai.nodeInfos.resize(in.ConsumeIntegralInRange<size_t>(0, 8));
    for (SquadAI::NodeInfo& info : ai.nodeInfos) info = {Number(in), Number(in), Number(in)};
    ai.canMoveFreelyWhenRedAlert = in.ConsumeBool();
    ai.canChangeWeapons = in.ConsumeBool();
    ai.retreatThreshold = Value(in);
    ai.finishRetreatTick = Number(in);
    ai.canRetreatAgainTick = Number(in);
    FillTask(in, ai.task);
    ai.task.type = Id(in);
    ai.task.wait = Number(in);
    ai.task.targetNodeId = Id(in);
    ai.task.targetPassageId = Id(in);
    ai.task.targetAreaId = Id(in);
    ai.task.targetField = Field(in);
    ai.task.targetUnitId = Id(in);
    ai.task.moveType = Id(in);
    ai.canChangeAlertLevels = in.ConsumeBool();
    ai.curPatrolNodeId = Id(in);
    ai.curPatrolAreaId = Id(in);
    ai.lastPatrolNodeOrAreaTime = Number(in);
}

// The squad's order and the unit's own task are drawn separately, so a task can be marked as
// coming from the squad yet differ from the squad task beside it.
void FillUnitAI(FuzzedDataProvider& in, UnitAI& ai)
{
    FillTask(in, ai.squadTask);
    ai.squadTask.type = Id(in);
    ai.squadTask.targetField = Field(in);
    ai.squadTask.targetNodeId = Id(in);
    ai.squadTask.targetPassageId = Id(in);
    ai.squadTask.targetUnitId = Id(in);
    ai.squadTask.targetAreaId = Id(in);
    ai.squadTask.moveStance = Id(in);
    ai.squadTask.squadOrder = Number(in);
    ai.squadTask.idealDist = Value(in);
    FillTask(in, ai.task);
    ai.task.fromSquad = in.ConsumeBool();
    ai.task.type = Id(in);
    ai.task.targetField = Field(in);
    ai.task.targetDirection = Id(in);
    ai.task.targetUnitId = Id(in);
    for (int i = in.ConsumeIntegralInRange(0, 4); i > 0; --i) ai.task.enterOnlyLogicNodesIds.push_back(Id(in));
    ai.task.moveStance = Id(in);
    ai.task.waitType = Id(in);
    ai.task.waitTime = Number(in);
    ai.thinkDelay = Number(in);
    ai.combatData.advanceNeed = Value(in);
    ai.combatData.myNearestEnemyId = Id(in);
    ai.combatData.bestEnemyForCurWeaponId = Id(in);
    ai.combatData.bestEnemyForConsideredWeaponId = Id(in);
    ai.combatData.myBestHealTargetId = Id(in);
    ai.combatData.weaponChangeRecomended = in.ConsumeBool();
    ai.combatData.healingAvailable = in.ConsumeBool();
}

// The squad AI's operations behind the script functions, with numbers
// from the input (the script functions themselves are fuzzed with the
// whole script interface elsewhere).
void Steer(FuzzedDataProvider& in, SquadAI& ai)
{
    // Some cases go through the AI's methods and others write a field directly. Lowering
    // maxAlertLevel that way does not touch the current level: a level of 30 can remain under a
    // maximum of 2.
    switch (in.ConsumeIntegralInRange(0, 6)) {
    case 0: ai.SetAlertLevel(Number(in)); break;
    case 1: ai.maxAlertLevel = Number(in); break;
    case 2: ai.SetRolePatrol(); break;
    case 3: ai.SetRoleFollowUnit(Id(in)); break;
    case 4:
        // An id from -3 to 40 may have no parameters, hence the null test before the write.
        if (SquadAI::AlertLevelParams* params = ai.GetParams(Id(in))) params->patrolType = Id(in);
        break;
    case 5: ai.retreatThreshold = Value(in); break;
    default: ai.OnPassageChanged(Id(in)); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider in(bytes, size);
    battletest::NewBattleDatabase();
    DEFAULT_GAME_SPEED = 10.0f;
    // These are globals that outlive a run, so they are set again for each input to keep one
    // result from depending on the previous one.
    HostLevelBoost = Value(in);
    FleeingTime = Value(in);
    TimeBetweenFleeings = Value(in);
    {
        auto items = std::make_unique<CItemManager>();
        std::vector<std::unique_ptr<CVYXUnit>> records;
        auto game = std::make_unique<TactGame>();
        game->CreateManagers(0);
        // Half the runs use a rate of exactly zero, which a plain range draw would rarely give.
        game->baseTickRate = in.ConsumeBool() ? 0.0f : in.ConsumeFloatingPointInRange<float>(0.0f, 100.0f);
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        CTactGameSideMng& sides = *game->GetTactGameSideMng();
        TactSquad* squads[2] = {&game->GetSquadMng()->CreateSquad(sides.GetSide(kSideVeskarans), false, "guards"),
                                &game->GetSquadMng()->CreateSquad(sides.GetSide(kSideRebels), false, "raiders")};
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit(in.ConsumeIntegralInRange<int>(0, 2)));
            TactUnit& unit = *game->GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            // Units 0, 2 and 4 join the guards, and 1, 3 and 5 the raiders.
            squads[i % 2]->AddUnit(unit.id, -1);
            // Each unit has its own column, so no two share a field: unit 2 stands at (3, 7) and
            // unit 3 at (4, 3).
            unit.Place(SFieldId{1 + i, 1 + (i * 3) % 7, 0}, 0, false, false);
        }
        for (TactSquad* squad : squads) FillSquadAI(in, *squad->AI);
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) FillUnitAI(in, *unit->GetAI());
        // Both squads and all units are filled before any after-load step runs, so a step that
        // looks at another squad or unit finds its loaded state.
        for (TactSquad* squad : squads) squad->AI->PostLoad();
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) unit->GetAI()->AfterLoad();
        game->GetVisibilityMng()->SyncSizes();
        for (int tick = 0; tick < kTicks; ++tick) {
            game->gameTick = tick;
            // While input lasts, about one tick in 16 changes a sighting. Once it runs out, draws
            // return their low end, so this branch and the Steer call below are taken on every
            // remaining tick, with unit 0 and the first squad.
            if (in.ConsumeIntegralInRange(0, 15) == 0) {
                TactUnit* unit = game->GetUnitMng()->GetUnit(in.ConsumeIntegralInRange(0, kUnits - 1));
                auto& seen = unit->GetVisMng()->visibilityTables[kSeeingTable].seenBySquads;
                // An empty table is skipped because size() - 1 would wrap around to a huge upper
                // bound.
                if (!seen.empty())
                    seen[in.ConsumeIntegralInRange<size_t>(0, seen.size() - 1)].visible = in.ConsumeBool();
                // Indexing the records by unit id relies on ids counting up from 0 in creation
                // order. One in eight of these events kills, about one tick in 128 while input
                // lasts.
                if (in.ConsumeIntegralInRange(0, 7) == 0) records[static_cast<size_t>(unit->id)]->GetHealth().Kill();
            }
            if (in.ConsumeIntegralInRange(0, 20) == 0) Steer(in, *squads[in.ConsumeIntegralInRange(0, 1)]->AI);
            game->GetSquadMng()->Step();
        }
        // The battle object is destroyed at the closing brace, after the records and registry, so
        // Suspend has to come before both are released.
        game->Suspend();
        records.clear();
        items.reset();
    }
    DestroySharedData();
    return 0;
}
