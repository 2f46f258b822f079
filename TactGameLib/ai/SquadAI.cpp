/*
 * Runs a squad's decisions, one round for each call of Think. A round refreshes the active units,
 * prepares the members, sets the alert level from known enemies and the win ratio, advances the
 * squad task through the role or combat step, and finally lets the units think in squad order. The
 * alert level steers the rest: red allocates combat, brown makes units flee, and lower levels
 * follow the patrol or follow role. Units are reached by id through aictx, while the active, enemy
 * and friend lists hold pointers that are valid only for the current round and are rebuilt before
 * use.
 */
#include "TactGameLib/ai/SquadAI.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/ai/AIContext.h"
#include "TactGameLib/ai/AIMath.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/nodes/LogicNode.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactGameSide.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Indexed by alert level, from the calmest to red.
constexpr int32_t kDefaultMoveTypes[SquadAI::kAlertLevels] = {2, 4, 3, 3};

UnitAI* AIOf(const TactUnit* unit) { return unit ? unit->GetAI() : nullptr; }

// The unit counts as known to the squad: placed, alive, after the battle's
// first 5 seconds, and seen by it now or less than 5 seconds ago.
bool IsKnownToSquad(const TactUnit& unit, int32_t squadId, int32_t now, int32_t fiveSeconds)
{
    if (!unit.placed || !unit.IsAlive() || now < fiveSeconds) return false;
    const UnitVisibilityMng* vis = unit.GetVisMng();
    if (!vis) return false;
    if (vis->IsSeenBySquad(squadId)) return true;
    const TTick last = vis->GetLastSeenBySquad(squadId);
    // The never marker is tested before subtracting, and the 64-bit difference cannot overflow. At
    // 20 ticks per second a unit last seen at tick 950 is known at 1040 but no longer at 1050.
    return last != kTickNever && static_cast<int64_t>(now) - static_cast<int64_t>(last) < fiveSeconds;
}

}  // namespace

// NodeCount is 0 while there is no battle or node tree, so the node table may start empty; Init
// fits it again.
SquadAI::SquadAI(TactSquad& owner) : squad(owner)
{
    task.SetNone(30);
    ResetPatrolAssignments(-1);
    FitNodeInfos();
}

// resize keeps the entries already there, so memory of visited nodes survives a repeated call
// while the node count does not shrink.
void SquadAI::FitNodeInfos() { nodeInfos.resize(static_cast<size_t>(aictx::NodeCount())); }

void SquadAI::Init() { FitNodeInfos(); }

void SquadAI::Think()
{
    // Also runs again after OnPassageChanged has cleared the flag.
    if (!initialized) Initialize();
    RebuildActiveUnits();
    // PreStep reaches every member with an AI, including those that cannot plan now.
    for (int32_t id : squad.unitIds)
        if (UnitAI* ai = AIOf(aictx::Unit(id))) ai->PreStep();
    // With nobody able to plan, alert level, waits and task stay as they are.
    if (activeUnits.empty()) return;
    UpdateAlertLevel();
    UpdateTaskState();
    RoleStep();
    // Must follow the role step, so that squad orders written there count in this round.
    RebuildUnitOrder();
    for (const auto& [order, id] : unitOrder)
        if (UnitAI* ai = AIOf(aictx::Unit(id))) ai->Think();
}

void SquadAI::Initialize()
{
    initialized = true;
    for (size_t i = 0; i < squad.unitIds.size(); ++i) {
        UnitAI* ai = AIOf(aictx::Unit(squad.unitIds[i]));
        if (!ai) continue;
        ai->squadTask.SetNone();
        // The position in the squad list becomes the order; members without an AI leave a gap in
        // the numbers.
        ai->squadTask.squadOrder = static_cast<int32_t>(i);
        ai->task.SetNone();
        ai->task.fromSquad = false;
    }
    task.SetNone(0);
    // A current node that still resolves is kept.
    if (aictx::NodeCount() > 0 && !aictx::Node(actNodeId)) FindActNode();
}

void SquadAI::FindActNode()
{
    actNodeId = -1;
    actPassageId = -1;
    for (int32_t id : squad.unitIds) {
        const TactUnit* unit = aictx::Unit(id);
        if (!unit || !unit->placed || !unit->GetField()) continue;
        // The first placed unit on a field decides, even when its field has no node and the result
        // is -1.
        actNodeId = unit->GetField()->logicNode ? unit->GetField()->logicNode->index : -1;
        return;
    }
}

void SquadAI::RebuildActiveUnits()
{
    activeUnits.clear();
    for (int32_t id : squad.unitIds)
        if (TactUnit* unit = aictx::Unit(id); unit && unit->CanPlan()) activeUnits.push_back(unit);
}

void SquadAI::RebuildUnitOrder()
{
    unitOrder.clear();
    for (const TactUnit* unit : activeUnits) {
        const UnitAI* ai = AIOf(unit);
        if (!ai) continue;
        const std::pair<int32_t, int32_t> entry{ai->squadTask.squadOrder, unit->id};
        // Inserting behind equal orders keeps ties in squad list order: orders 1, 0, 1 for units
        // 7, 8, 9 give 8, 7, 9.
        const auto at = std::upper_bound(unitOrder.begin(), unitOrder.end(), entry,
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        unitOrder.insert(at, entry);
    }
}

void SquadAI::RebuildKnownUnits()
{
    // Cleared before the manager is asked, so no pointers from an earlier round remain if there is
    // none.
    enemies.clear();
    friends.clear();
    const UnitMng* units = TactGame::GetUnitMng();
    if (!units) return;
    const int32_t now = aictx::Now();
    const int32_t fiveSeconds = static_cast<int32_t>(5.0f * aictx::TicksPerSecond());
    for (const std::unique_ptr<TactUnit>& each : units->GetUnits()) {
        TactUnit* unit = each.get();
        if (!unit || unit->actSquadId == squad.id || !IsKnownToSquad(*unit, squad.id, now, fiveSeconds)) continue;
        // Relation 2 counts as enemy and 0 as friend; units of any other relation are left out of
        // the win ratio.
        const int32_t relation = CTactGameSideMng::GetRelation(squad.GetSide(), unit->GetSide());
        if (relation == 2)
            enemies.push_back(unit);
        else if (relation == 0)
            friends.push_back(unit);
    }
}

float SquadAI::UnitStrength(const TactUnit* unit)
{
    const CVYXUnit* record = unit ? unit->GetVYXUnit() : nullptr;
    // A unit without a record counts with the basic magnitude alone, and this comes before the
    // consciousness test, which yields 0.
    if (!record) return aimath::Finite(HostBasicMagnitude);
    if (!unit->IsConscious()) return 0.0f;
    const CUnitExperience* experience = record->GetExperienceMng().GetExperience(CUnitExperience::kSoldier);
    const SubItemTemplate* armour = unit->GetArmourTemplate();
    const SubSubrace* subRace = record->GetSubRace();
    const CItem* hand = unit->GetHandItem(TactUnit::kWeaponHand);
    const int32_t weaponClass = !hand || !hand->IsWeapon() ? 2 : hand->IsTwoHanded() ? 0 : 1;
    return aimath::UnitStrength(experience ? experience->GetCurrentLevel() : 0, armour ? armour->weight : 0.0f,
                                armour != nullptr, subRace ? subRace->size : 0.0f, subRace != nullptr, weaponClass);
}

void SquadAI::UpdateWinRatio()
{
    const auto sum = [](const std::vector<TactUnit*>& list) {
        float s = 0.0f;
        for (const TactUnit* unit : list) s += UnitStrength(unit);
        return s;
    };
    // Unconscious units add nothing, so the ratio drops as members are knocked out even though the
    // lists keep their length.
    WinRatio = aimath::WinRatio(sum(activeUnits), sum(friends), sum(enemies));
}

bool SquadAI::ShouldStartRetreat() const
{
    // The pause set at the end of the last retreat blocks a new one whatever the ratio; kNever
    // means no pause is running.
    if (canRetreatAgainTick != kNever && aictx::Now() < canRetreatAgainTick) return false;
    return aimath::RatioWantsRetreat(retreatThreshold, WinRatio);
}

bool SquadAI::ShouldFinishRetreat() const
{
    if (finishRetreatTick != kNever && aictx::Now() >= finishRetreatTick) return true;
    // With a threshold of 0 or less the ratio would always want retreat, so only the time limit
    // above can end the flight.
    if (retreatThreshold <= 0.0f) return false;
    return !aimath::RatioWantsRetreat(retreatThreshold, WinRatio);
}

void SquadAI::BeginRetreat()
{
    SetAlertLevel(kBrown);
    // The end of the flight is fixed now, with a random share, so ShouldFinishRetreat has a limit
    // even if the ratio never recovers.
    finishRetreatTick =
        aimath::AddTicks(aictx::Now(), aimath::FlightTicks(FleeingTime, aictx::TicksPerSecond(), aictx::Random()));
    task.SetKind(kSquadFlee);
}

void SquadAI::UpdateAlertLevel()
{
    RebuildKnownUnits();
    if (!enemies.empty()) {
        // Up to orange the ratio decides between fight and flight at once, so it is computed
        // afresh. Above that, once per second's worth of calls is enough: at 20 ticks per second,
        // every 20th call.
        if (alertLevel <= kOrange) winRatioCountdown = 0;
        if (winRatioCountdown <= 0) {
            UpdateWinRatio();
            winRatioCountdown = aictx::TicksPerSecondInt();
        }
        --winRatioCountdown;
    }
    // A squad with locked levels still gets current enemy lists and win ratio, since those were
    // refreshed above.
    if (!canChangeAlertLevels) return;
    if (alertLevel > maxAlertLevel) SetAlertLevel(maxAlertLevel);
    // A squad capped below brown cannot react to enemies here and goes on to the cooling rules.
    if (!enemies.empty() && maxAlertLevel >= kBrown) {
        if (alertLevel == kRed) {
            if (ShouldStartRetreat()) BeginRetreat();
        } else if (alertLevel == kBrown) {
            // A squad capped at brown never turns to fight; it stays in retreat while enemies are
            // known.
            if (ShouldFinishRetreat() && maxAlertLevel >= kRed) {
                SetAlertLevel(kRed);
                // The pause starts when fighting resumes, which keeps the squad from switching
                // between red and brown on small changes of the ratio.
                canRetreatAgainTick = aimath::AddTicks(
                    aictx::Now(), aimath::FlightTicks(TimeBetweenFleeings, aictx::TicksPerSecond(), aictx::Random()));
                task.SetKind(kSquadFight);
            }
        } else if (IsSpent()) {
            // Nothing to fight with: the level cools as if no enemy were known.
            if (alertLevel == kOrange && aictx::NowMs() - alertLevelChangeTime > 30000) SetAlertLevel(kGreen);
        } else if (ShouldStartRetreat() || maxAlertLevel == kBrown) {
            BeginRetreat();
        } else {
            SetAlertLevel(kRed);
            task.SetKind(kSquadFight);
        }
        // With enemies known, the cooling below must not run, or red would fall back to orange in
        // the same call.
        return;
    }
    if (alertLevel == kOrange) {
        if (aictx::NowMs() - alertLevelChangeTime > 30000) SetAlertLevel(kGreen);
    } else if (alertLevel >= kBrown) {
        // Cooling takes two steps: down to orange now, which restarts the level's clock, then to
        // green after more than 30 seconds without known enemies.
        SetAlertLevel(kOrange);
        task.SetNone(30);
    }
}

bool SquadAI::IsSpent() const
{
    bool spent = false;
    for (const TactUnit* unit : activeUnits) {
        const UnitAI* ai = AIOf(unit);
        if (!ai) continue;
        // An open order to pick something up may still arm the squad, so it does not count as
        // spent yet.
        if (ai->squadTask.type == kUnitPickUp && !ai->squadTask.finished && !ai->squadTask.HasFailed()) return false;
        // A unit that carries no weapon at all looks for one on the ground
        // in the fight as before; one with rounds fights on.
        switch (ai->Armament()) {
        case UnitAI::EArmament::kReady: return false;
        case UnitAI::EArmament::kSpent: spent = true; break;
        case UnitAI::EArmament::kNone: break;
        }
    }
    // True only if some unit is spent and none is ready. A squad whose units all carry no weapon
    // gives false.
    return spent;
}

void SquadAI::SetAlertLevel(int32_t level)
{
    // Setting the same level again must not restart the clock, or the 30 second cooling would
    // never finish.
    if (level == alertLevel) return;
    alertLevelChangeTime = aictx::NowMs();
    prevAlertLevel = alertLevel;
    alertLevel = std::clamp(level, 0, kAlertLevels - 1);
    // Makes the next RedStep allocate combat at once instead of waiting out an old countdown.
    if (alertLevel == kRed) combatReevaluationCountdown = 0;
}

void SquadAI::SetRolePatrol()
{
    role = kRolePatrol;
    task.SetNone(0);
    ResetPatrolAssignments(-1);
}

void SquadAI::SetRoleFollowUnit(int32_t unitId)
{
    role = kRoleFollow;
    task.SetNone(0);
    ResetPatrolAssignments(unitId);
}

// Every level starts from fresh parameters, so earlier node and area assignments are dropped; only
// the default move type and the unit id, -1 for patrol, are filled in.
void SquadAI::ResetPatrolAssignments(int32_t unitId)
{
    for (int32_t level = 0; level < kAlertLevels; ++level) {
        AlertLevelParams& params = alertLevelParams[static_cast<size_t>(level)];
        params = AlertLevelParams{};
        params.squadMoveType = kDefaultMoveTypes[level];
        params.assignedUnitId = unitId;
    }
}

SquadAI::AlertLevelParams* SquadAI::GetParams(int32_t level)
{
    return level >= 0 && level < kAlertLevels ? &alertLevelParams[static_cast<size_t>(level)] : nullptr;
}

bool SquadAI::IsUnrestricted() const
{
    const AlertLevelParams& params = CurrentParams();
    // A node or area patrol with an empty list restricts nothing and is treated like a patrol of
    // everything.
    return params.patrolType == kPatrolAll ||
           (params.patrolType == kPatrolNode && params.assignedLogicNodesIds.empty()) ||
           (params.patrolType == kPatrolArea && params.assignedAreasIds.empty());
}

void SquadAI::RoleStep()
{
    // A freshly changed task skips its wait for this round, since the step must first take it up.
    // SetKind leaves the wait at 0, so a fight or flight is not held back.
    if (!task.changed && task.wait > 0) {
        --task.wait;
        return;
    }
    if (alertLevel == kRed) return RedStep();
    if (alertLevel == kBrown) return BrownStep();
    repeatRoleStep = true;
    // A role step repeats only after it changed the task, so the loop ends;
    // the bound guards against a role that keeps asking.
    for (int guard = 0; repeatRoleStep && guard < 8; ++guard) {
        // Cleared before the step, so only a request made by this very step leads to another pass.
        repeatRoleStep = false;
        if (role == kRolePatrol)
            PatrolStep();
        else if (role == kRoleFollow)
            FollowStep();
    }
}

void SquadAI::RedStep()
{
    --combatReevaluationCountdown;
    for (const TactUnit* unit : activeUnits)
        if (const UnitAI* ai = AIOf(unit); ai && (ai->squadTask.finished || ai->squadTask.HasFailed()))
            combatReevaluationCountdown -= 5;
    if (combatReevaluationCountdown > 0) return;
    const int32_t speed = static_cast<int32_t>(DEFAULT_GAME_SPEED);
    // The next interval is three times the speed plus a random part, so squads do not all
    // reallocate in the same round.
    combatReevaluationCountdown = aictx::NRand(2 * speed) + 3 * speed;
    AllocateCombat();
}

void SquadAI::BrownStep()
{
    for (TactUnit* unit : activeUnits) {
        UnitAI* ai = AIOf(unit);
        // A flight still under way is left alone, because setting it again would clear its target
        // and failure points; a finished one is started anew.
        if (ai && (ai->squadTask.type != kUnitFlee || ai->squadTask.finished)) {
            const int32_t order = ai->squadTask.squadOrder;
            ai->squadTask.Set(kUnitFlee);
            ai->squadTask.squadOrder = order;
        }
    }
}

void SquadAI::OnPassageChanged(int32_t passageIndex)
{
    // Needs a real passage index, as -1 would match ids that are not set.
    bool used = passageIndex == actPassageId || passageIndex == task.targetPassageId;
    for (int32_t id : squad.unitIds)
        if (const UnitAI* ai = AIOf(aictx::Unit(id))) used = used || ai->squadTask.targetPassageId == passageIndex;
    if (!used) return;
    // Forgetting the node makes the next Think search for it again, and clearing the flag resets
    // the squad task and those of all members, so none keeps heading for the changed passage.
    actNodeId = -1;
    actPassageId = -1;
    initialized = false;
}
