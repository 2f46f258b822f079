/*
 * Writes the running battle's state into a StateDigest as a tree of named values, where Enter
 * opens a scope and Leave closes it. DigestBattle sets the order: clock and random generators
 * first, then the log, units, squads, sides, doors, ground, projectiles, attacks and the item
 * registry. The helpers each take one object or manager by const reference and write its part.
 * Values that can differ between a saved battle and its loaded twin, such as selection times, are
 * turned into ranks or descriptions, or left out.
 */
#include "TactGameLib/game/BattleDigest.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/combat/AutonomWeaponMng.h"
#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/combat/SlowProjectile.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/Door.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/Ground.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSide.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/state/SharedGeneratorsDigest.h"
#include "VyxLib/state/StateDigest.h"
#include "VyxLib/log/Logger.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Packs the three parts of a field id into one text entry: x 12, y 7 and list position 0 give
// "12,7,0". The commas keep 1,27 apart from 12,7.
void AddField(StateDigest& digest, const char* name, const SFieldId& field)
{
    digest.Add(name, std::to_string(field.x) + ',' + std::to_string(field.y) + ',' + std::to_string(field.posInList));
}

// The order within the text is stand, attack, move, direction. It is the same for units' steps and
// predictions, so their stance entries can be read side by side.
void AddStance(StateDigest& digest, const char* name, const SStance& stance)
{
    digest.Add(name, std::to_string(stance.stand) + ',' + std::to_string(stance.attack) + ',' +
                         std::to_string(stance.move) + ',' + std::to_string(stance.dir));
}

// Gives each component an entry of its own inside a scope called name, so a difference shows up at
// the single coordinate. The scope also lets several vectors of one object use the same x, y and
// z.
void AddVec(StateDigest& digest, const char* name, const jrx::SVec3& v)
{
    digest.Enter(name);
    digest.Add("x", v.x);
    digest.Add("y", v.y);
    digest.Add("z", v.z);
    digest.Leave();
}

// What an item is: its template and its rounds.
std::string ItemText(int id)
{
    // A template index of 12 with 30 rounds gives "12,30". The text is "none" both when there is
    // no item manager and when the manager has no item under the id, so callers need no check of
    // their own.
    const CItemManager* items = GetItemManager();
    const CItem* item = items ? items->GetItem(id) : nullptr;
    return item ? std::to_string(item->GetTemplateIndex()) + ',' + std::to_string(item->ammo.roundCount) : "none";
}

// Walks slots, then the entries in each slot. A null inventory writes nothing at all, while an
// existing but empty one still opens and closes its scope, so the two cases remain distinct.
void DigestInventory(StateDigest& digest, const char* name, const Inventory* inventory)
{
    if (!inventory) return;
    digest.Enter(name);
    for (int s = 0; s < inventory->GetSlotCount(); ++s) {
        const InventorySlot* slot = inventory->GetSlot(s);
        // Empty slots are skipped, but the scope carries the slot's own number: if only slot 3
        // holds something, it is written as slot 3, not as the first one.
        if (!slot || slot->GetItemCount() == 0) continue;
        digest.Enter("slot", s);
        for (int n = 0; n < slot->GetItemCount(); ++n) {
            const InventoryItem* entry = slot->GetEntry(n);
            if (!entry) continue;
            digest.Enter("item", n);
            digest.Add("id", entry->itemId);
            // The id alone says which registry entry is held, not what it is. The text beside it
            // shows a changed template or round count under an unchanged id.
            digest.Add("item", ItemText(entry->itemId));
            digest.Add("at", std::to_string(entry->posX) + ',' + std::to_string(entry->posY));
            digest.Leave();
        }
        digest.Leave();
    }
    digest.Leave();
}

// Writes one prediction under the given name. DigestPlan uses it for the present and for the
// planned data, so both have the same layout and differ only in their scope.
void DigestPredicted(StateDigest& digest, const char* name, const UnitPredictData& data)
{
    digest.Enter(name);
    digest.Add("ownsItsObjects", data.OwnsItsObjects());
    AddField(digest, "field", data.field);
    AddField(digest, "targetField", data.targetField);
    AddStance(digest, "stance", data.stance);
    digest.Add("planTick", data.planTick);
    digest.Add("tick", static_cast<uint64_t>(data.tick));
    digest.Add("planIndex", data.planIndex);
    digest.Add("action", data.action);
    digest.Add("shapeId", data.shapeId);
    digest.Leave();
}

// Writes the plan's steps, the task list, the present and, for a unit of the player's squad, the
// planned data. With the present at tick 120, a planned tick of 140 is written in full, while 120
// or less gives just "idle". Other units get no "planned" entry.
void DigestPlan(StateDigest& digest, const TactUnitPlanner& planner, bool playerSquad)
{
    const UnitPlan& plan = planner.plan;
    digest.Enter("plan");
    digest.Add("beginIndex", plan.beginIndex);
    // Starts at step 0 whatever beginIndex says, so the steps before that index are part of the
    // digest too.
    for (size_t k = 0; k < plan.atomicPlans.size(); ++k) {
        const CAtomicPlan& step = plan.atomicPlans[k];
        digest.Enter("step", static_cast<int64_t>(k));
        digest.Add("action", step.action);
        digest.Add("timeStart", static_cast<uint64_t>(step.timeStart));
        digest.Add("timeLength", static_cast<uint64_t>(step.timeLength));
        AddStance(digest, "stance", step.stance);
        AddStance(digest, "prevStance", step.prevStance);
        digest.Add("headAction", step.headAction);
        digest.Add("autoRepeat", step.autoRepeat);
        AddField(digest, "field", step.field);
        AddField(digest, "targetField", step.targetField);
        digest.Add("shapeId", step.shapeId);
        digest.Add("prevShapeId", step.prevShapeId);
        // Records only whether a param is set, not what it holds.
        digest.Add("param", step.param ? 1 : 0);
        digest.Leave();
    }
    digest.Leave();
    digest.Enter("tasks");
    // Tasks are named by their place in the list, so the same tasks in another order give a
    // different digest.
    for (int t = 0; t < planner.taskList.Count(); ++t) {
        const UnitTask& task = planner.taskList.taskList[static_cast<size_t>(t)];
        digest.Enter("task", t);
        digest.Add("action", task.action);
        AddField(digest, "fieldId", task.fieldId);
        digest.Add("moveStance", task.moveStance);
        digest.Add("firstPlanIndex", task.firstPlanIndex);
        digest.Add("lastPlanIndex", task.lastPlanIndex);
        digest.Add("timeStart", static_cast<uint64_t>(task.timeStart));
        digest.Add("timeEnd", static_cast<uint64_t>(task.timeEnd));
        digest.Add("doorId", task.doorId);
        digest.Add("dir", task.dir);
        digest.Add("unitId", task.unitId);
        digest.Add("sniperTargetId", task.sniperTargetId);
        digest.Add("sniperTargetItemId", task.sniperTargetItemId);
        digest.Add("unitSpeedCoef", task.unitSpeedCoef);
        AddVec(digest, "point", task.point);
        digest.Add("auxValue", task.auxValue);
        digest.Add("isDelayedAttack", task.isDelayedAttack);
        digest.Leave();
    }
    digest.Leave();
    DigestPredicted(digest, "current", planner.current);
    // The planned data is read for the player's squad alone; the others'
    // is a copy of the present a replanning leaves behind.
    // A prediction that ended in the past (an idle unit's) stands for the
    // present, whatever tick it was made at.
    if (playerSquad && planner.planned.tick > planner.current.tick)
        DigestPredicted(digest, "planned", planner.planned);
    else if (playerSquad)
        digest.Add("planned", "idle");
}

// The views the others had of the unit, each observer's under its id (the
// ones never tested left out, as the save leaves them out).
void DigestObserverViews(StateDigest& digest, const std::vector<SObserverView>& views)
{
    // The index into the views is the observer's id. It names the scope, so skipping an untested
    // observer does not shift the entries of those after it.
    for (size_t observer = 0; observer < views.size(); ++observer) {
        const SObserverView& view = views[observer];
        // Both conditions must hold for a skip: a view whose own tick says never tested is still
        // written when it has point views, since those would otherwise be lost.
        if (view.tick == SObserverView::kNeverTested && view.pointViews.empty()) continue;
        digest.Enter("view", static_cast<int64_t>(observer));
        digest.Add("parts", std::to_string(view.visibleParts) + ',' + std::to_string(view.tick) + ',' +
                                std::to_string(view.unitStance) + ',' + std::to_string(view.unitFallState));
        AddVec(digest, "eyes", view.eyesPos);
        AddField(digest, "field", view.unitField);
        // Point views are tests against single points. Each has its key where the whole view has
        // its tick, and its own position and field.
        for (size_t k = 0; k < view.pointViews.size(); ++k) {
            const SPointView& point = view.pointViews[k];
            digest.Enter("point", static_cast<int64_t>(k));
            digest.Add("parts", std::to_string(point.visibleParts) + ',' + std::to_string(point.key) + ',' +
                                    std::to_string(point.unitStance) + ',' + std::to_string(point.unitFallState));
            AddVec(digest, "at", point.point);
            AddField(digest, "field", point.unitField);
            digest.Leave();
        }
        digest.Leave();
    }
}

// Writes one unit under its id. The optional parts, from the health record to the visibility
// manager, are written only where the unit has them, so a part that is absent on one side shows as
// missing entries. The units manager is needed for the "seenBy" list alone.
void DigestUnit(StateDigest& digest, const TactUnit& unit, const UnitMng& units)
{
    digest.Enter("unit", unit.id);
    digest.Add("vyxUnitId", unit.vyxUnitId);
    digest.Add("stringId", unit.stringId);
    digest.Add("placed", unit.placed);
    digest.Add("dead", unit.dead);
    digest.Add("defaultShapeId", unit.defaultShapeId);
    digest.Add("slot", unit.slot);
    digest.Add("actSquadId", unit.actSquadId);
    digest.Add("planingStances", std::to_string(unit.planingMoveStanceMode) + ',' +
                                     std::to_string(unit.planingStandStanceMode) + ',' +
                                     std::to_string(unit.planingAttackMode));
    digest.Add("lastWaitingStandStance", unit.lastWaitingStandStance);
    digest.Add("lastNonchangedPlan", unit.lastNonchangedPlan);
    digest.Add("forcedSpeed", std::to_string(unit.forceSpeedCoef) + ',' + std::to_string(unit.forcedSpeedCoef));
    digest.Add("formationMoveType", unit.formationMoveType);
    // The six flags run together without separators in a fixed order: petrified, marked, conscious
    // last tick, paralysed, confused, captured. "001000" is a unit of which only the third holds.
    // Inserting a flag in the middle would shift the meaning of those after it.
    digest.Add("flags", std::to_string(unit.petrified) + std::to_string(unit.isMarked) +
                            std::to_string(unit.wasConsciousLastTick) + std::to_string(unit.isParalyzed) +
                            std::to_string(unit.isConfused) + std::to_string(unit.isCaptured));
    digest.Add("squadIdBeforeCapture", unit.squadIdBeforeCapture);
    // Keeps both directions of the control, the unit this one controls and the one controlling it,
    // together with the squad and slot noted from before the control.
    const SMindControllInfo& mind = unit.mindControllInfo;
    digest.Add("mindControl", std::to_string(mind.mindControllsUnit) + ',' +
                                  std::to_string(mind.isMindControlledByUnit) + ',' +
                                  std::to_string(mind.squadIdBeforeMC) + ',' + std::to_string(mind.slotIdBeforeMC));
    if (const CVYXUnit* record = unit.GetVYXUnit()) {
        const CUnitHealth& health = record->GetHealth();
        digest.Add("health", std::to_string(health.GetMaximum()) + ',' + std::to_string(health.GetCurrent()) + ',' +
                                 std::to_string(health.GetState()));
        // Only the active inventory is taken from the record.
        DigestInventory(digest, "inventory", record->GetActiveInventory());
    }
    if (unit.planner) DigestPlan(digest, *unit.planner, unit.IsInPlayerSquad());
    if (const UnitAI* ai = unit.GetAI()) {
        // (Its busy flag is the last step's: each step takes it afresh first.)
        digest.Add("ai", std::to_string(ai->aiType) + ',' + std::to_string(ai->thinkDelay) + ',' +
                             std::to_string(ai->acceptsOrders) + std::to_string(ai->attackable));
    }
    // Most of the fall state goes into one entry in the order shown below, and the requested
    // strength follows as a number of its own.
    if (const CUnitFallMng* fall = unit.GetFallMng()) {
        digest.Add("fall", std::to_string(fall->fallState) + ',' + std::to_string(fall->animFallState) + ',' +
                               std::to_string(fall->invalidPosNum) + ',' + std::to_string(fall->firstInvalidPosTime) +
                               ',' + std::to_string(fall->dirAfterFall) + ',' + std::to_string(fall->fallStart) + ',' +
                               std::to_string(fall->maxFallDuration) + ',' + std::to_string(fall->fallRequested));
        digest.Add("fallRequestedStrength", fall->fallRequestedStrength);
    }
    if (const TactUnitParams* params = unit.GetParams()) {
        digest.Add("params.loadFactor", params->loadFactor);
        digest.Add("params.speed", params->speed);
        digest.Add("params.currentSpeed", params->currentSpeed);
        digest.Add("params.carriedWeight", params->carriedWeight);
        digest.Add("params.recovery",
                   std::to_string(params->stunRecovery) + ',' + std::to_string(params->tempRecovery));
        // The views are stored with the observed unit's params, so they stand under the unit that
        // was looked at, not under the observer.
        DigestObserverViews(digest, params->observerViews);
    }
    if (const UnitVisibilityMng* seen = unit.GetVisMng()) {
        // Asks the visibility manager about every unit the battle holds and lists the ids that see
        // this one: seen by units 3 and 7 gives "3 7 ". The ids come in the unit manager's order,
        // and a unit seen by nobody has an empty list.
        std::string seenUnits;
        for (const std::unique_ptr<TactUnit>& other : units.GetUnits())
            if (other && seen->IsSeenByUnit(other->id)) seenUnits += std::to_string(other->id) + ' ';
        digest.Add("seenBy", seenUnits);
    }
    digest.Leave();
}

// The units' selection times by their order, ties kept: the times are
// the program's clock, rebased by a load, and their order alone decides a
// selection's main unit.
void DigestSelectionOrder(StateDigest& digest, const UnitMng& units)
{
    // Replaces each time by its position among the distinct times. Units with times 500, 200 and
    // 500 give the distinct list 200, 500 and the ranks "1 0 1 ", and adding the same offset to
    // all three times leaves that text unchanged.
    std::vector<uint32_t> distinct;
    for (const std::unique_ptr<TactUnit>& unit : units.GetUnits())
        if (unit) distinct.push_back(unit->commanderTime);
    std::sort(distinct.begin(), distinct.end());
    // std::unique removes only neighbouring duplicates, so the sort has to come first. The binary
    // search below relies on the sorted order too.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::string ranks;
    // Walks the units in the same order as the first loop and skips the same null entries, so
    // every time looked up is present in the list.
    for (const std::unique_ptr<TactUnit>& unit : units.GetUnits())
        if (unit)
            ranks += std::to_string(std::lower_bound(distinct.begin(), distinct.end(), unit->commanderTime) -
                                    distinct.begin()) +
                     ' ';
    digest.Add("selectionOrder", ranks);
}

// The battle log's events by type and time, the battle's time.
void DigestLog(StateDigest& digest, const Logger& log)
{
    // Joins the events in log order as type@time, for example "hit@350 ". An event without a type
    // is written with "?" and keeps its time, so it still counts.
    std::string events;
    for (const std::unique_ptr<LogEvent>& event : log.GetEvents())
        events += (event->type ? std::string(event->type->GetName().CStr()) : std::string("?")) + '@' +
                  std::to_string(event->time) + ' ';
    digest.Add("log", events);
}

// Writes each squad under its position in the list, with its id as a separate entry. Null places
// are skipped without renumbering the squads behind them.
void DigestSquads(StateDigest& digest, const SquadMng& squads)
{
    for (size_t s = 0; s < squads.squads.size(); ++s) {
        const TactSquad* squad = squads.squads[s].get();
        if (!squad) continue;
        digest.Enter("squad", static_cast<int64_t>(s));
        digest.Add("id", squad->id);
        digest.Add("stringId", squad->stringId);
        std::string members;
        // Keeps the order of the member list, so the same units in another order count as a
        // difference.
        for (const int32_t id : squad->unitIds) members += std::to_string(id) + ' ';
        digest.Add("unitIds", members);
        // A squad without a side is written as -1, so the entry is present in either case.
        digest.Add("side", squad->GetSide() ? squad->GetSide()->id : -1);
        // The AI part has a scope of its own and is absent for a squad without an AI. It holds the
        // alert state, countdowns, retreat and patrol data that carry over from one tick to the
        // next.
        if (const SquadAI* ai = squad->AI.get()) {
            digest.Enter("ai");
            digest.Add("initialized", ai->initialized);
            digest.Add("role", ai->role);
            digest.Add("alert", std::to_string(ai->alertLevel) + ',' + std::to_string(ai->prevAlertLevel) + ',' +
                                    std::to_string(ai->maxAlertLevel) + ',' + std::to_string(ai->alertLevelChangeTime));
            digest.Add("WinRatio", ai->WinRatio);
            digest.Add("act", std::to_string(ai->actNodeId) + ',' + std::to_string(ai->actPassageId));
            digest.Add("countdowns",
                       std::to_string(ai->combatReevaluationCountdown) + ',' + std::to_string(ai->winRatioCountdown));
            digest.Add("retreat",
                       std::to_string(ai->finishRetreatTick) + ',' + std::to_string(ai->canRetreatAgainTick));
            digest.Add("patrol", std::to_string(ai->curPatrolNodeId) + ',' + std::to_string(ai->curPatrolAreaId) + ',' +
                                     std::to_string(ai->lastPatrolNodeOrAreaTime));
            // One entry per node, named "node0", "node1" and so on by index, each holding the
            // times of the last visit, the last failed visit and the last step on it.
            for (size_t n = 0; n < ai->nodeInfos.size(); ++n) {
                const SquadAI::NodeInfo& node = ai->nodeInfos[n];
                digest.Add("node" + std::to_string(n), std::to_string(node.lastVisited) + ',' +
                                                           std::to_string(node.lastFailedToVisit) + ',' +
                                                           std::to_string(node.lastSteppedOn));
            }
            digest.Leave();
        }
        digest.Leave();
    }
}

// Writes each door with its state now and the part of its schedule that still matters at the tick
// now. Every index below the door count must give a door, since the pointer is dereferenced
// unchecked.
void DigestDoors(StateDigest& digest, const DoorMng& doors, int32_t now)
{
    for (int d = 0; d < doors.GetDoorCount(); ++d) {
        const Door& door = *doors.GetDoor(d);
        digest.Enter("door", d);
        digest.Add("name", door.name);
        digest.Add("state", std::to_string(door.state) + ',' + std::to_string(door.stateLastSeenByPlayer));
        // The entry in effect and those to come, with their ticks (a
        // prediction keeps the tick the entry in effect took effect at).
        std::string schedule;
        for (size_t e = 0; e < door.stateList.size(); ++e) {
            const Door::State& entry = door.stateList[e];
            // With now at 100 and entries at ticks 40, 90 and 120, the one at 90 is in effect,
            // because its successor lies ahead. The one at 40 is dropped as past, and 90 and 120
            // are written. This relies on the list being ordered by tick. The test for the last
            // entry comes first and keeps e + 1 within the list.
            const bool inEffect =
                entry.tick <= static_cast<TTick>(now) &&
                (e + 1 == door.stateList.size() || door.stateList[e + 1].tick > static_cast<TTick>(now));
            if (entry.tick <= static_cast<TTick>(now) && !inEffect) continue;
            schedule += std::to_string(entry.state) + '@' + std::to_string(entry.tick) + '/' +
                        std::to_string(entry.tactUnitId) + ' ';
        }
        digest.Add("schedule", schedule);
        digest.Add("lastSeenByPlayer", door.lastSeenByPlayer);
        digest.Leave();
    }
}

// Writes the filled ground slots, each under its index with its field. Empty slots are left out,
// so they make no difference to the digest.
void DigestGround(StateDigest& digest, const Ground& ground)
{
    for (int s = 0; s < ground.GetSlotCount(); ++s) {
        const GroundSlot* slot = ground.GetSlotAt(s);
        if (!slot || slot->IsEmpty()) continue;
        digest.Enter("ground", s);
        AddField(digest, "field", slot->fieldId);
        std::string items;
        // Each item stands as id=template,rounds, so id 41 of template 12 with 30 rounds gives
        // "41=12,30 ". The items keep their order in the slot.
        for (const int id : slot->items) items += std::to_string(id) + '=' + ItemText(id) + ' ';
        digest.Add("items", items);
        digest.Leave();
    }
}

// Writes every projectile in list order, with its flight data and the ends of its path. The
// entries are dereferenced unchecked, so the list must hold no null.
void DigestProjectiles(StateDigest& digest, const CSlowProjectileMng& projectiles)
{
    for (size_t p = 0; p < projectiles.slowProjectileList.size(); ++p) {
        const CSlowProjectile& shot = *projectiles.slowProjectileList[p];
        digest.Enter("projectile", static_cast<int64_t>(p));
        digest.Add("id", shot.id);
        // The exploded and expired flags stand together between the commas: "1,01,400" is flight
        // type 1, not exploded, expired, launched at tick 400.
        digest.Add("flight", std::to_string(shot.flightType) + ',' + std::to_string(shot.exploded) +
                                 std::to_string(shot.expired) + ',' + std::to_string(shot.launchTick));
        digest.Add("launchElevation", shot.launchElevation);
        digest.Add("launchVelocity", shot.launchVelocity);
        digest.Add("units", std::to_string(shot.fromUnitId) + ',' + std::to_string(shot.toUnitId));
        digest.Add("itemId", shot.itemId);
        digest.Add("registeredAttack", shot.registeredAttack);
        AddVec(digest, "fromPos", shot.fromPos);
        AddVec(digest, "targetPos", shot.targetPos);
        AddVec(digest, "actPos", shot.actPos);
        digest.Add("lifeTime", shot.lifeTime);
        digest.Leave();
    }
}

// Writes the registered attacks in list order, with where each came from and what it is linked to.
// As with the projectiles, the list must hold no null.
void DigestAttacks(StateDigest& digest, const CRegisteredAttackMng& attacks)
{
    for (size_t a = 0; a < attacks.registeredAttacks.size(); ++a) {
        const CRegisteredAttack& attack = *attacks.registeredAttacks[a];
        digest.Enter("attack", static_cast<int64_t>(a));
        digest.Add("from", std::to_string(attack.fromAttackParamId) + ',' + std::to_string(attack.fromSlowProjId) +
                               ',' + std::to_string(attack.fromUnitId) + ',' + std::to_string(attack.fromTick));
        AddVec(digest, "fromPos", attack.fromPos);
        AddField(digest, "fromFieldId", attack.fromFieldId);
        digest.Add("hand", attack.hand);
        // The weapon's private copy by what it is: its id is the one the
        // registry had free when the shot was registered.
        digest.Add("item", attack.itemId < 0 ? std::string("none") : ItemText(attack.itemId));
        // Records only which of the three links are set, since addresses differ from one run to
        // the next. "101" has an attack param and a private param but no projectile.
        digest.Add("linked", std::to_string(attack.attackParam != nullptr) +
                                 std::to_string(attack.slowProjectile != nullptr) +
                                 std::to_string(attack.privateParam != nullptr));
        digest.Add("stances", std::to_string(attack.moveStance) + ',' + std::to_string(attack.standStance));
        digest.Leave();
    }
}

// Writes the registry's own figures rather than its contents: its size, its last tag id and the
// number of places filled.
void DigestItems(StateDigest& digest, const CItemManager& items)
{
    digest.Add("items.size", items.Size());
    digest.Add("items.lastTagId", items.GetLastTagId());
    // The items themselves stand with their holders above. The
    // predictions' copies stand apart from the registry (a load makes them
    // again from the battle's present) and are not counted here.
    int inUse = 0;
    // Counts the places that hold an item, as the size includes empty ones: 10 places of which 3
    // are null give 7 in use.
    for (int i = 0; i < items.Size(); ++i)
        if (items.GetItem(i)) ++inUse;
    digest.Add("items.inUse", inUse);
}

}  // namespace

// Reads the ticks, requests and log from game but the managers from TactGame's static getters, so
// game has to be the running battle, or the digest would mix two. A manager that is null adds no
// entries.
void DigestBattle(const TactGame& game, StateDigest& digest)
{
    digest.Enter("battle");
    digest.Add("gameTick", game.gameTick);
    digest.Add("tickRatio", game.tickRatio);
    digest.Add("scriptTick", game.scriptTick);
    digest.Add("victory", std::to_string(game.victoryRequest) + std::to_string(game.defeatRequest));
    digest.Add("missionCount", game.missionCount);
    // The generators' states belong to the battle: two battles alike in everything else would part
    // at the next draw if these differed.
    digest.Add("random", TactGame::GetRandom().GetState());
    if (const FieldMng* fields = TactGame::GetFieldMng()) digest.Add("fieldRandom", fields->Random().GetIndex());
    if (UnitMng* units = TactGame::GetUnitMng()) digest.Add("animationRandom", units->GetAnimationRandom().GetState());
    digest.Add("areaFields", TactGame::GetAreaFieldDraws().GetState());
    digest.Add("areaStands", TactGame::GetAreaStandDraws().GetState());
    DigestSharedGenerators(digest);
    DigestLog(digest, game.logger);
    if (const UnitMng* units = TactGame::GetUnitMng()) {
        // Null places in the unit list are skipped. Each unit's scope carries its id, so the gaps
        // do not matter.
        for (const std::unique_ptr<TactUnit>& unit : units->GetUnits())
            if (unit) DigestUnit(digest, *unit, *units);
        DigestSelectionOrder(digest, *units);
    }
    if (const SquadMng* squads = TactGame::GetSquadMng()) DigestSquads(digest, *squads);
    // Each side is one entry: side 1 with the string id "red" and relations 0 and 2 is written
    // under "side1" as "red: 0 2 ".
    if (const CTactGameSideMng* sides = TactGame::GetTactGameSideMng())
        for (int32_t s = 0; s < sides->GetSideCount(); ++s) {
            const CTactGameSide* side = sides->GetSide(s);
            if (!side) continue;
            std::string relations;
            for (const int32_t relation : side->relations) relations += std::to_string(relation) + ' ';
            digest.Add("side" + std::to_string(s), side->stringId + ": " + relations);
        }
    // The game tick goes along as the present, by which the door schedules are cut.
    if (const DoorMng* doors = TactGame::GetDoorMng()) DigestDoors(digest, *doors, game.gameTick);
    if (const GroundMng* ground = TactGame::GetGroundMng()) DigestGround(digest, ground->GetGround());
    if (const CSlowProjectileMng* projectiles = TactGame::GetSlowProjectileMng())
        DigestProjectiles(digest, *projectiles);
    if (const CRegisteredAttackMng* attacks = TactGame::GetRegisteredAttackMng()) DigestAttacks(digest, *attacks);
    // Only the number of autonomous weapons is written, not their state.
    if (const CAutonomWeaponMng* weapons = TactGame::GetAutonomWeaponMng())
        digest.Add("autonomWeapons", static_cast<int64_t>(weapons->autonomWeapons.size()));
    if (const CItemManager* items = GetItemManager()) DigestItems(digest, *items);
    // The automatic camera stays out: its idle clock runs on the frames
    // shown, also while the battle stands paused, and a load is shown on
    // other frames than the save.
    digest.Leave();
}
