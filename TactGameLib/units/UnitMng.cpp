#include "TactGameLib/units/UnitMng.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/ObserverViewsRecord.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "TactGameLib/units/UnitSpeech.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/app/BasicApp.h"
#include "platform/Clock.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr TTick kShortWindow = 30;
constexpr TTick kMaxPredictedTicks = 100000;

void ReportUnitOnce(bool& reported, int32_t unitId, const char* what, int32_t value)
{
    if (reported) return;
    tvk::LogPrintf("Tactical save: unit %d names no %s %d; it is dropped\n", unitId, what, value);
    reported = true;
}

// The latest end of a claim by one of `owners` on `cell` overlapping
// [start, end); 0 when none does.
TTick LatestClaimEnd(const Field& cell, const std::vector<int>& owners, TTick start, TTick end)
{
    const FieldReservations* claims = cell.Reservations();
    if (!claims) return 0;
    TTick latest = 0;
    for (const SReservation& claim : claims->Entries()) {
        if (claim.IsDoor() || std::find(owners.begin(), owners.end(), claim.Owner()) == owners.end()) continue;
        const TTick claimEnd = claim.End();
        const bool overlaps = claim.start < end && (claimEnd == kTickNever || claimEnd > start);
        if (overlaps) latest = std::max(latest, claimEnd);
    }
    return latest;
}

// A player slot outside -1 to 6 becomes -1.
void RepairSlot(bool& reported, int32_t unitId, int32_t& slot)
{
    if (slot >= -1 && slot < TactUnit::kPlayerSlots) return;
    ReportUnitOnce(reported, unitId, "slot", slot);
    slot = -1;
}

// The application's time, which the fixed frame clock steps: the tick
// count orders the selection's main unit and times speech, so it must not
// follow the wall clock when the game is to repeat. The steady clock
// without an application.
const plat::IClock& DefaultTickClock()
{
    const BasicApp* app = BasicApp::GetApp();
    return app ? app->GetClock() : plat::SteadyClock();
}

}  // namespace

UnitMng::UnitMng(int speechRows, const plat::IClock* tickClock)
    : speechTimes(static_cast<size_t>(std::max(0, speechRows))), clock(tickClock ? tickClock : &DefaultTickClock())
{}

UnitMng::~UnitMng() { Clear(); }

void UnitMng::Clear()
{
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit && unit->planner) unit->planner->plan.Clear();
    units.clear();
    nameIndex.clear();
    speechTimes.clear();
}

void UnitMng::SetClock(const plat::IClock* tickClock) { clock = tickClock ? tickClock : &DefaultTickClock(); }

uint32_t UnitMng::GetTickCount() const { return static_cast<uint32_t>(clock->NowMs()); }

TactUnit* UnitMng::CreateUnit(CVYXUnit* record, const std::string& name, int32_t slot)
{
    if (!record) return nullptr;
    const int32_t id = GetUnitCount();
    const std::string unitName = name.empty() ? "unit " + std::to_string(id) : name;
    units.push_back(std::make_unique<TactUnit>(id, record, unitName, slot));
    nameIndex.emplace(unitName, id);
    TactUnit& unit = *units.back();
    if (unit.GetModel() && unit.GetSubject()) unit.GetModel()->UpdateModel();
    return &unit;
}

TactUnit* UnitMng::GetUnit(int32_t id) const
{
    return id >= 0 && id < GetUnitCount() ? units[static_cast<size_t>(id)].get() : nullptr;
}

TactUnit* UnitMng::FindUnit(const std::string& name) const
{
    const auto found = nameIndex.find(name);
    return found == nameIndex.end() ? nullptr : GetUnit(found->second);
}

TactUnit* UnitMng::GetUnitBySlot(int32_t slot) const
{
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->slot == slot && unit->mindControllInfo.mindControllsUnit == -1) return unit.get();
    return nullptr;
}

int32_t UnitMng::FindFreePlayerSlot() const
{
    for (int32_t slot = 0; slot < TactUnit::kPlayerSlots; ++slot)
        if (std::none_of(units.begin(), units.end(), [slot](const auto& unit) { return unit->slot == slot; }))
            return slot;
    return -1;
}

void UnitMng::RebuildNameIndex()
{
    nameIndex.clear();
    for (const std::unique_ptr<TactUnit>& unit : units) nameIndex.emplace(unit->stringId, unit->id);
}

// A save is outside input: an empty entry becomes a unit without a record
// (it stays unplaced), ids become the list indices and a slot outside -1
// to 6 becomes -1.
void UnitMng::RebuildAfterLoad()
{
    RebaseCommanderTimes();
    FillEmptyEntries();
    bool reported = false;
    for (const std::unique_ptr<TactUnit>& entry : units) {
        TactUnit& unit = *entry;
        RepairSlot(reported, unit.id, unit.slot);
        RepairSlot(reported, unit.id, unit.mindControllInfo.slotIdBeforeMC);
        if (unit.defaultShapeId < 0 || unit.defaultShapeId > 2) {
            ReportUnitOnce(reported, unit.id, "default shape", unit.defaultShapeId);
            unit.defaultShapeId = 0;
        }
    }
    for (const std::unique_ptr<TactUnit>& unit : units) {
        SMindControllInfo& control = unit->mindControllInfo;
        for (int32_t* other : {&control.mindControllsUnit, &control.isMindControlledByUnit})
            if (*other != -1 && !GetUnit(*other)) {
                ReportUnitOnce(reported, unit->id, "unit", *other);
                *other = -1;
            }
    }
    RebuildNameIndex();
}

// Of n distinct saved times other than 0, the k-th oldest becomes
// T - n + 1 + k in the tick count's unsigned arithmetic, so the order
// survives and the newest is now. Units selected in one frame (a group, a
// drag, the opening selection) share a time, and they still share it: the
// main unit of a selection is the first of those with the greatest time,
// and a load must not choose another. A time of 0 (never selected, or
// petrified since) stays 0: a unit that falls after the load is set to 0
// and must tie with them then, as it does in the game saved.
void UnitMng::RebaseCommanderTimes()
{
    std::vector<uint32_t> distinct;
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit && unit->commanderTime != 0) distinct.push_back(unit->commanderTime);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    const uint32_t now = GetTickCount();
    const uint32_t count = static_cast<uint32_t>(distinct.size());
    for (const std::unique_ptr<TactUnit>& unit : units) {
        if (!unit || unit->commanderTime == 0) continue;
        const auto rank = std::lower_bound(distinct.begin(), distinct.end(), unit->commanderTime) - distinct.begin();
        unit->commanderTime = now - count + 1u + static_cast<uint32_t>(rank);
    }
}

// Every operation of the manager takes its entries to be units.
void UnitMng::FillEmptyEntries()
{
    for (size_t index = 0; index < units.size(); ++index) {
        if (!units[index]) units[index] = std::make_unique<TactUnit>();
        units[index]->id = static_cast<int32_t>(index);
    }
}

// A units array that failed midway ends the record before RebuildAfterLoad,
// so its empty entries are filled here too.
void UnitMng::PostLoad(const CBarracks* barracks)
{
    FillEmptyEntries();
    bool reported = false;
    const SquadMng* squads = TactGame::Exists() ? TactGame::GetSquadMng() : nullptr;
    for (const std::unique_ptr<TactUnit>& unit : units) {
        CVYXUnit* record = barracks ? barracks->Get(unit->vyxUnitId) : nullptr;
        if (!record) {
            ReportUnitOnce(reported, unit->id, "campaign unit", unit->vyxUnitId);
            unit->vyxUnitId = -1;
        }
        for (int32_t* squadId :
             {&unit->actSquadId, &unit->mindControllInfo.squadIdBeforeMC, &unit->squadIdBeforeCapture})
            if (*squadId != -1 && !(squads && squads->GetSquad(*squadId))) {
                ReportUnitOnce(reported, unit->id, "squad", *squadId);
                *squadId = -1;
            }
        if (const int32_t observer = DropViewsOfUnknownObservers(unit->GetParams()->observerViews, GetUnitCount());
            observer != -1)
            ReportUnitOnce(reported, unit->id, "observer", observer);
        unit->PostLoad(record);
        nameIndex.emplace(unit->stringId, unit->id);
    }
}

// A unit's claims are made only here, after every unit is back: the
// claims of one plan are tested against the others' when units plan again.
void UnitMng::ReplanUnits()
{
    for (const std::unique_ptr<TactUnit>& unit : units) {
        if (!unit->placed) continue;
        unit->planner->CopyCurrentToPlanned();
        unit->planner->ReserveAll();
    }
    RepredictPlayerUnits();
}

void UnitMng::RefreshAll() { Refresh(true); }

void UnitMng::RefreshAllAfterLoad() { Refresh(false); }

void UnitMng::Refresh(bool sightAfresh)
{
    for (const std::unique_ptr<TactUnit>& unit : units) {
        unit->GetParams()->Recompute(true);
        // A loaded battle keeps the views it saved: tested afresh, a view
        // of a unit that turned on its field would part from the saved one.
        if (sightAfresh) unit->GetParams()->RefreshViews();
        unit->ComputeCapabilities();
    }
    if (!TactGame::Exists()) return;
    if (VisibilityMng* visibility = TactGame::GetVisibilityMng()) {
        if (sightAfresh) {
            visibility->StartOver();
        } else {
            visibility->RebuildAll();
            visibility->UpdateModels();
        }
    }
    if (CRegisteredAttackMng* attacks = TactGame::GetRegisteredAttackMng()) attacks->UpdateThreatDisplay();
    TactGame::GetTactGame()->UpdateShowModes();
}

void UnitMng::RefreshModels()
{
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (CUnitModel* model = unit->GetModel(); model && model->GetSceneObject()) model->UpdateModel();
}

void UnitMng::RefreshForLevel()
{
    if (VisibilityMng* visibility = TactGame::Exists() ? TactGame::GetVisibilityMng() : nullptr)
        visibility->UpdateModels();
}

// The doors' schedules restart first so that the new plans schedule their
// passages afresh; the reservations follow the settled schedules.
void UnitMng::ReplanAll()
{
    if (DoorMng* doors = TactGame::Exists() ? TactGame::GetDoorMng() : nullptr)
        doors->RestartSchedules(static_cast<TTick>(TactGame::GetTactGame()->gameTick));
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->placed && unit->planner->taskList.Count() > 0) ReplanTasks(unit->id, 0);
    RepredictPlayerUnits();
}

void UnitMng::ResizeUnitTables()
{
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit) unit->distances.resize(units.size(), 0.0f);
}

void UnitMng::ComputeDistances()
{
    const size_t count = units.size();
    ResizeUnitTables();
    std::vector<jrx::SVec3> positions(count);
    for (size_t i = 0; i < count; ++i) positions[i] = units[i]->GetPosition();
    for (size_t i = 0; i < count; ++i) {
        units[i]->distances[i] = 0.0f;
        for (size_t j = i + 1; j < count; ++j) {
            const jrx::SVec3 d = positions[j] - positions[i];
            const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            units[i]->distances[j] = distance;
            units[j]->distances[i] = distance;
        }
    }
}

void UnitMng::Update()
{
    ComputeDistances();
    // By index: a unit's tick can add a unit (a launched homing missile),
    // which would leave an iterator dangling; the new unit takes its first
    // tick in the same pass, the tick its plan starts on.
    for (size_t index = 0; index < units.size(); ++index) {
        TactUnit* unit = units[index].get();
        if (!unit || !unit->placed) continue;
        if (!unit->CheckPlan(true, kTickNever)) PlanWait(unit->id, 1, false);
        unit->Tick();
    }
    const TactUnit* enemy = GetUnit(selectedEnemyId);
    if (enemy && !enemy->IsVisibleToPlayer()) selectedEnemyId = -1;
}

void UnitMng::FinishTick()
{
    FollowCarriedWeights();
    if (repredictAfterTick) RepredictPlayerUnits();
}

void UnitMng::FollowCarriedWeights()
{
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit && unit->GetParams()) unit->GetParams()->FollowCarriedWeight();
}

void UnitMng::ClearPlannedFlags()
{
    for (const std::unique_ptr<TactUnit>& unit : units) unit->plannedStateChanged = false;
}

bool UnitMng::CheckPlayerPlans(bool quiet)
{
    bool accepted = true;
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->IsInPlayerSquad() && !unit->CheckPlan(quiet, kTickNever)) accepted = false;
    return accepted;
}

uint32_t UnitMng::GetSpeechTime(int32_t row, bool player) const
{
    if (row < 0 || static_cast<size_t>(row) >= speechTimes.size()) return 0;
    const auto& times = speechTimes[static_cast<size_t>(row)];
    return player ? times.first : times.second;
}

void UnitMng::SetSpeechTime(int32_t row, bool player, uint32_t time)
{
    if (row < 0 || static_cast<size_t>(row) >= speechTimes.size()) return;
    auto& times = speechTimes[static_cast<size_t>(row)];
    (player ? times.first : times.second) = time;
}

bool UnitMng::CanStandAt(int32_t unitId, const SFieldId& field, int32_t shape, int32_t height, TTick tick,
                         bool withUnits, bool shortWindow) const
{
    if (!TactGame::Exists()) return false;
    Field* cell = TactGame::GetFieldMng()->GetField(field);
    if (!cell || !cell->CanStand(shape, height)) return false;
    if (!withUnits) return true;
    std::vector<int> owners;
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->id != unitId && unit->placed && unit->IsAlive()) owners.push_back(unit->id);
    if (owners.empty()) return true;
    const TTick end = shortWindow ? AddTime(tick, kShortWindow) : kTickNever;
    std::vector<Field*> covered;
    TactGame::GetShapeMng()->GetCoveredFields(*cell, shape, covered);
    return std::none_of(covered.begin(), covered.end(),
                        [&](const Field* part) { return part && LatestClaimEnd(*part, owners, tick, end) != 0; });
}

bool UnitMng::PlaceUnit(int32_t unitId, const SFieldId& field, int32_t direction)
{
    TactUnit* unit = GetUnit(unitId);
    return unit && unit->Place(field, direction, true, false);
}

int32_t UnitMng::ChooseFacing(const TactUnit* unit, const SFieldId& field) const
{
    constexpr float kEyeRise = 150.0f, kReach = 400.0f;
    int32_t facing = TactGame::Exists() ? NRand(TactGame::GetRandom(), 8) : 0;
    const TactScene* scene = TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
    if (!unit || !scene || !TactGame::GetFieldMng()->GetField(field)) return facing;
    jrx::SVec3 from = TactGame::GetShapeMng()->GetShapePosition(field, unit->defaultShapeId);
    from.z += kEyeRise;
    float nearest = std::numeric_limits<float>::max();
    for (int32_t direction = 0; direction < 8; ++direction) {
        // Direction 0 is +y, clockwise in steps of 45 degrees.
        const float angle = static_cast<float>(direction) * 0.78539816f;
        const jrx::SVec3 to = from + jrx::SVec3{std::sin(angle) * kReach, std::cos(angle) * kReach, 0.0f};
        jrx::SVec3 hit;
        int nodeId = -1;
        if (!scene->TestSegment(from, to, hit, nodeId)) continue;
        const jrx::SVec3 d = hit - from;
        const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (distance >= nearest) continue;
        nearest = distance;
        facing = (direction + 4) % 8;
    }
    return facing;
}

void UnitMng::FinishPlanChange(TactUnit& unit)
{
    unit.RepredictIfInPlayerSquad();
    unit.RefreshPlanDisplay();
}

int32_t UnitMng::StopUnit(int32_t unitId, bool forced, bool cutTasks)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit) return kUnknownUnit;
    CUnitFallMng& fall = *unit->GetFallMng();
    if (!unit->CanPlan() && (!forced || fall.fallState != CUnitFallMng::kNormal)) return kPlanRefused;
    if (forced) fall.fallState = CUnitFallMng::kNormal;
    TactUnitPlanner& planner = *unit->planner;
    planner.TruncateAtNextTick(cutTasks);
    const CAtomicPlan* last = planner.plan.Last();
    SStance still = last ? last->stance : planner.current.stance;
    still.move = 0;
    planner.ChangeStance(still);
    planner.AppendWaitForOrders();
    FinishPlanChange(*unit);
    return kPlanOk;
}

int32_t UnitMng::PlanWait(int32_t unitId, TTick ticks, bool append)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit) return kUnknownUnit;
    TactUnitPlanner& planner = *unit->planner;
    planner.CutPlan(append, false, true);
    const bool stanceChanged = planner.ChangeStanceToWaiting();
    planner.AppendWait(ticks);
    planner.AppendWaitForOrders();
    FinishPlanChange(*unit);
    return stanceChanged ? kPlanOk : kPlanStanceFailed;
}

int32_t UnitMng::PlanWaitForever(int32_t unitId, bool append, bool forced, bool cutTasks)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit) return kUnknownUnit;
    if (!unit->CanPlan() && !forced) return kPlanRefused;
    TactUnitPlanner& planner = *unit->planner;
    planner.CutPlan(append, false, cutTasks);
    const bool stanceChanged = planner.ChangeStanceToWaiting();
    planner.AppendWait(kTickNever);
    FinishPlanChange(*unit);
    unit->lastWaitingStandStance = unit->planingStandStanceMode;
    return stanceChanged ? kPlanOk : kPlanStanceFailed;
}

int32_t UnitMng::ProcessDeath(int32_t unitId)
{
    TactUnit* unit = GetUnit(unitId);
    if (!unit) return kUnknownUnit;
    if (unit->dead || unit->IsAlive() || !unit->placed) return kPlanRefused;
    unit->planner->TruncateAtNextTick(true);
    const SFieldId field = unit->planner->GetPlanEndField();
    unit->planner->AppendDying(field);
    unit->planner->AppendDead(field);
    unit->dead = true;
    FinishPlanChange(*unit);
    return kPlanOk;
}

void UnitMng::RepredictPlayerUnits()
{
    repredictPending = false;
    repredictAfterTick = false;
    // The door changes of the squad's plans are those the prediction
    // schedules: an order taken back leaves none behind.
    if (DoorMng* doors = TactGame::Exists() ? TactGame::GetDoorMng() : nullptr)
        doors->RestartSchedules(static_cast<TTick>(TactGame::GetTactGame()->gameTick));
    std::vector<TactUnitPlanner*> busy;
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->placed && unit->IsInPlayerSquad()) {
            unit->planner->CopyCurrentToPlanned();
            busy.push_back(unit->planner.get());
        }
    // Round after round every unit still busy plays one tick ahead; a unit
    // whose plan ran out takes no further part.
    // A damaged save's plan may hold steps of absurd length: the prediction
    // stops after kMaxPredictedTicks.
    for (TTick round = 0; !busy.empty() && round < kMaxPredictedTicks; ++round) {
        std::erase_if(busy, [](const TactUnitPlanner* planner) { return !planner->IsBusy(); });
        for (TactUnitPlanner* planner : busy) planner->UpdatePrediction();
    }
}

void UnitMng::UpdateAnimations()
{
    if (VisibilityMng* visibility = TactGame::Exists() ? TactGame::GetVisibilityMng() : nullptr)
        visibility->UpdateModels();
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->placed) unit->UpdateAnimation();
}

void UnitMng::AdvanceAnimationQueues()
{
    for (const std::unique_ptr<TactUnit>& unit : units)
        if (unit->placed && unit->IsConscious()) unit->AdvanceAnimationQueue();
}

void UnitMng::OnKill(TactUnit* killer, TactUnit* victim)
{
    if (!killer || !victim || killer->IsHomingMissile()) return;
    const int32_t relation = killer->GetRelation(victim);
    TactGame* game = TactGame::GetTactGame();
    if (relation == kRelationEnemy) {
        killer->PlaySpeech(kSpeechEnemyKilled, 1.0f, true, true);
        if (killer->IsInPlayerSquad() && game) {
            game->LogUnitEvent("UNIT_ENEMY_KILLED", *killer);
            killer->SetPendingReaction(TactUnit::EventSwitches(teEnemyKilled));
        }
    } else if (relation == kRelationFriend && killer->IsInPlayerSquad() && game) {
        game->LogUnitEvent("UNIT_FRIEND_KILLED", *killer);
        killer->SetPendingReaction(TactUnit::EventSwitches(teUnitKilled));
    }
}
