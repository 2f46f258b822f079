#pragma once
// Every tactical unit of a battle (save record "UnitMng": `selectedEnemyId`,
// `units`). The unit list is indexed by unit id and never shrinks during a
// battle, so other code keeps only ids. The manager creates units, keeps a
// name index (the first unit of a name keeps it), runs the per-tick update,
// keeps the distance between every pair of units, and offers the plan
// operations and placement helpers that units, orders and scripts share.
// Every operation addressed by id answers 9, null or false for an id outside
// the list. System tick counts (selection and speech times) come from the
// clock given at construction. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TactGameLib/map/Ticks.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitTask.h"
#include "tvk/object/RandomLcg.h"

class CArea;
class CAttackParam;
class CBarracks;
class CEquipTransaction;
class CItem;
struct Field;
struct Target;
namespace plat {
class IClock;
}
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class UnitMng {
public:
    // Result codes of the plan operations (the order layer turns them into
    // the refusal messages).
    static constexpr int32_t kPlanOk = 0, kPlanRefused = 1, kCannotStand = 2, kPlanStanceFailed = 3, kNoPath = 4,
                             kNothingToDo = 5, kDoorOutOfReach = 6, kNoItem = 7, kNoAmmo = 8, kUnknownUnit = 9,
                             kCaptured = 10, kCannot = 11, kNoSkill = 12, kNonsense = 13, kNoChance = 14,
                             kDoorLocked = 15, kDoorBroken = 16, kAttackCheckFailed = 17;
    // The speech kinds with a row of the speech table (1 to 24).
    static constexpr int kSpeechKinds = 25;

    // `speechRows` pairs of speech times; `clock` (not owned) gives the
    // system tick count; when null, the application's time (the steady
    // clock without an application).
    explicit UnitMng(int speechRows = kSpeechKinds, const plat::IClock* clock = nullptr);
    ~UnitMng();
    UnitMng(const UnitMng&) = delete;
    UnitMng& operator=(const UnitMng&) = delete;

    // A new unit for `record`, not placed and in no squad; null without a
    // record. An empty name becomes "unit <id>".
    TactUnit* CreateUnit(CVYXUnit* record, const std::string& name, int32_t slot);
    TactUnit* GetUnit(int32_t id) const;
    TactUnit* FindUnit(const std::string& name) const;
    int32_t GetUnitCount() const { return static_cast<int32_t>(units.size()); }
    const std::vector<std::unique_ptr<TactUnit>>& GetUnits() const { return units; }
    // The first unit in `slot` that controls no other unit.
    TactUnit* GetUnitBySlot(int32_t slot) const;
    // The lowest slot 0 to 6 held by no unit, -1 when all are held.
    int32_t FindFreePlayerSlot() const;

    // Save record "UnitMng": selectedEnemyId, then the units as a pointer
    // array (every unit before destroyed first; "PTR 0" reads as an empty
    // entry). Loading ends with RebuildAfterLoad; the battle's rebuild then
    // calls PostLoad, RefreshAll and ReplanUnits.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
    void OnAfterLoad(int objFlags);
    // After loading: the selection times are rebased onto the manager's
    // tick count (the k-th oldest of n units gets T - n + 1 + k, equal
    // times in id order); empty entries become units without a record (they
    // stay unplaced), ids that name nothing are repaired (below) and the
    // name index is rebuilt.
    void RebuildAfterLoad();
    // Every unit takes its record from `barracks` by vyxUnitId (none: it
    // stays unplaced) and finishes loading; empty entries (a units array
    // that failed midway) become units without a record first.
    void PostLoad(const CBarracks* barracks);
    // The last unit step of the rebuild after a load, once the battle's
    // links and sight are back: every placed unit's planned data starts
    // again from its current data and its plan claims its fields anew (the
    // saved claims are not kept), then the player's squad's plans are
    // predicted ahead as after an order.
    void ReplanUnits();
    // Battle start: derived values, capabilities, views, and the sight of
    // every unit worked out afresh.
    void RefreshAll();
    // After loading: the same, but the saved seen tables and view caches
    // stand (only what the sight derives from them is rebuilt): worked out
    // afresh they would part from the saved battle's, which a unit's own
    // sight updates bring up to date at their own ticks.
    void RefreshAllAfterLoad();
    // Every unit's plan released, then every unit destroyed.
    void Clear();
    // After the units' equipment changed outside the battle's orders: every
    // unit in the scene rebuilds its model from its record.
    void RefreshModels();
    // After the shown building level changed: the units' models are shown
    // or hidden for the new level.
    void RefreshForLevel();
    // After doors, items or models changed: every door's schedule restarts
    // from its present state, every placed unit plans its tasks again, the
    // player's squad is predicted ahead and the doors claim their fields.
    void ReplanAll();

    // The per-step work: distances, each placed unit's check and tick, the
    // selected enemy forgotten when the player no longer sees it.
    void Update();
    void ComputeDistances();
    // Every unit's distance list gets one entry per unit (new entries 0),
    // so that a unit made between two steps is measured at once.
    void ResizeUnitTables();
    // Once per frame: the visibility's pass over the models, then every
    // placed unit's frame update.
    void UpdateAnimations();
    // Every placed, conscious unit's animation queue to its animation time.
    void AdvanceAnimationQueues();
    void ClearPlannedFlags();
    bool CheckPlayerPlans(bool quiet);
    uint32_t GetSpeechTime(int32_t row, bool player) const;
    // Whether the speech table has a row for `kind` (and so a time pair).
    bool HasSpeechKind(int32_t kind) const { return kind > 0 && kind < static_cast<int32_t>(speechTimes.size()); }
    // The generator of what the units say and when they sound: whether a
    // voice still plays is the sound device's matter, so these draws stay
    // off the battle's generator, whose draws must repeat with the game.
    // Not saved.
    tvk::CRandomLcg& GetSoundRandom() { return soundRandom; }
    // The generator of the bodies' looks: idle moves, the way a unit
    // stands up, a creature's variant. The bodies are posed as frames are
    // drawn and afresh after a load, so these draws too stay off the
    // battle's generator. Not saved.
    tvk::CRandomLcg& GetAnimationRandom() { return animationRandom; }
    void SetSpeechTime(int32_t row, bool player, uint32_t time);
    // The system tick count (ms) of the manager's clock, 32-bit wrapping.
    uint32_t GetTickCount() const;
    // `tickClock` (not owned) gives the tick count from now on; null: as at construction.
    void SetClock(const plat::IClock* tickClock);

    // Placement. The field must lie in the grid and let `shape` stand at
    // `height`; `withUnits` also refuses fields other placed living units
    // claim within 30 ticks from `tick` (`shortWindow`) or from `tick` on.
    bool CanStandAt(int32_t unitId, const SFieldId& field, int32_t shape, int32_t height, TTick tick, bool withUnits,
                    bool shortWindow) const;
    bool PlaceUnit(int32_t unitId, const SFieldId& field, int32_t direction);
    // A direction 0 to 7 facing away from the nearest wall within 400 units
    // around the field (tested 150 above it), else a random one.
    int32_t ChooseFacing(const TactUnit* unit, const SFieldId& field) const;

    // Plan operations (kPlanOk, kPlanRefused, kPlanStanceFailed, kUnknownUnit).
    int32_t StopUnit(int32_t unitId, bool forced, bool cutTasks);
    int32_t PlanWait(int32_t unitId, TTick ticks, bool append);
    int32_t PlanWaitForever(int32_t unitId, bool append, bool forced, bool cutTasks);
    int32_t ProcessDeath(int32_t unitId);
    // The planned states of the player's squad predicted again: each
    // placed unit of the squad plays its plan ahead in its planned data
    // until it is no longer busy.
    void RepredictPlayerUnits();

    // Orders (UnitMngPlanning.cpp). Each checks the unit, cuts its plan
    // (`mode` 0 at the next tick; 1 appends to what is planned), appends the
    // steps, closes the plan with a wait for orders, re-predicts the
    // player's squad and, on success, adds a task that can be planned again.
    // Each answers one of the result codes above.
    int32_t PlanMove(int32_t unitId, const Target& target, int32_t mode, const CItem* attackItem = nullptr,
                     const TactUnit* targetUnit = nullptr);
    int32_t PlanAttack(int32_t unitId, int32_t mode, int32_t targetUnitId, const SFieldId* targetField,
                       const jrx::SVec3* targetPoint, int32_t sniperTarget, int32_t sniperItem, bool delayed,
                       bool lenient);
    int32_t PlanAttackUnit(int32_t unitId, int32_t mode, int32_t targetUnitId, int32_t sniperTarget = -1,
                           int32_t sniperItem = -1, bool delayed = false);
    int32_t PlanAttackField(int32_t unitId, int32_t mode, const SFieldId& field);
    int32_t PlanAttackPoint(int32_t unitId, int32_t mode, const jrx::SVec3& point);
    // The running aim of a delayed attack turns into shots once the target
    // can be hit with a chance of 0.1, else the unit keeps aiming.
    int32_t PlanDelayedAttack(int32_t unitId, const CAttackParam* attack);
    int32_t PlanUseDoor(int32_t unitId, int32_t doorId, int32_t mode);
    int32_t PlanTurn(int32_t unitId, int32_t direction);
    int32_t PlanChangeWeaponMode(int32_t unitId, int32_t weaponMode, int32_t mode);
    // `lastIndex` (may be null) receives the last plan index; `ammoHint` -1
    // or the template index of the ammunition to take.
    int32_t PlanReload(int32_t unitId, int32_t mode, int32_t hand, int32_t* lastIndex, int32_t ammoHint);
    int32_t PlanReloadWeapons(int32_t unitId, int32_t mode);
    int32_t PlanEquip(int32_t unitId, const CEquipTransaction& transaction, int32_t mode);
    // The tasks planned again in order (the first in `mode`, the rest
    // appended); on a failure the unit stops, waits and forgets the rest.
    bool ReplanTasks(int32_t unitId, int32_t mode);
    int32_t CancelLastTask(int32_t unitId);
    int32_t CancelTasksFrom(int32_t unitId, int32_t taskIndex);
    // Whether an attack of `unit` at `target` in `mode` strikes someone who
    // treats it as an enemy (a chance of at least 0.01 in the expected shot
    // list); always true when the target is no enemy of the unit.
    bool CanHitAnEnemy(const TactUnit& unit, const TactUnit* target, int32_t sniperTarget, int32_t sniperItem,
                       int32_t mode) const;
    // Drops the nodes after the first from which `unit` reaches `target`
    // with a radius weapon `item` (nothing for other items).
    void TrimPathToTarget(const TactUnit& unit, const TactUnit& target, const CItem* item, int32_t stance,
                          std::vector<Field*>& path) const;

    // Equipment orders (UnitMngEquipOrders.cpp). The hand-2 item goes to
    // the off hand and the off-hand item to the main hand; every item on
    // `field` into the first bag slot of a copy of the inventory where it
    // fits (0 when nothing lies there, 11 when nothing fits).
    int32_t PlanSwapHands(int32_t unitId, int32_t mode);
    int32_t PlanPickUpAll(int32_t unitId, const SFieldId& field, int32_t mode);

    // Helpers (UnitMngHelpers.cpp). Each plan operation answers 9 for an id
    // naming no unit and 1 when the unit may not plan now.
    // The plan cut at the start of its latest order (not before the next
    // tick), then the stance of the last step kept still and closed.
    int32_t UndoLastOrder(int32_t unitId);
    // The planned stand stance taken (attack 1, move 0), then an open wait;
    // 10 for a captured unit, 3 when the stance cannot be planned.
    int32_t TakeStance(int32_t unitId, int32_t mode);
    // A fall begins (no planning test): the unit cries out (speech 5 when
    // alive and not yet falling, else 8), loses the lead unless it already
    // fell, and its plan becomes a fall pushed away from `source` with
    // `strength`. 9 for an id naming no unit.
    int32_t StartFalling(int32_t unitId, const jrx::SVec3& source, float strength);
    // A falling unit stands up on `field` facing `dir` (speech 7, fall
    // state 3), then waits; 1 when it is not falling.
    int32_t StandUp(int32_t unitId, const SFieldId& field, int32_t dir);
    // Every placed unit's animated body draws its debug view (the
    // animation's debug switches choose what).
    void DebugDrawBodies() const;
    // Up to 200 random fields where the unit's shape fits its height; the
    // answer is whether the unit is placed.
    bool PlaceUnitAtRandom(int32_t unitId);
    // The unit placed in the logic node named `nodeName`, facing
    // ChooseFacing: on the first field of the node (its own fields, then its
    // children's) that no other unit claims from now on, else the first no
    // other unit claims within 30 ticks, else the first of the node. The
    // answer is whether the unit is placed; false without node, unit or field.
    bool PlaceUnitInNode(int32_t unitId, const std::string& nodeName);
    // Whether the unit stands on a field of the logic node `nodeName` or of
    // one of its children; false when either is missing or it is not placed.
    bool IsUnitInNode(int32_t unitId, const std::string& nodeName) const;
    // The unit moved to `field` facing 0 when it can stand there.
    void MoveUnitTo(int32_t unitId, const SFieldId& field);
    // Footprint distances of the units' (or the unit's and the field's)
    // fields and shapes in modes 0 or 1; the largest float when a unit, its
    // data, its plan step or a field is missing.
    float GetUnitDistance(int32_t unitA, int32_t modeA, int32_t unitB, int32_t modeB) const;
    float GetFieldDistance(int32_t unitId, int32_t mode, const SFieldId& field) const;
    // Whether the unit's current footprint touches a field of the area;
    // false without either.
    static bool IsUnitInArea(const TactUnit* unit, const CArea* area);
    // The selection by player slot 0 to 6: with `add` the unit is toggled
    // (stamped and kept with `stampTime`), without it the selection becomes
    // the unit; only a placed living unit is selected, any other leaves the
    // selection. With `speech` a unit that is then the main unit answers.
    void SelectUnitBySlot(int32_t slot, bool add, bool stampTime, bool speech);
    // Every selected unit's marker off, then the selection emptied.
    void ClearSelection();
    // The direct-values flag of every unit's threat slots cleared.
    void ClearForecastFlags();

    // The end of the battle's tick: every unit's carried weight (and what
    // it slows) brought to the items it carries now, and the squad predicted
    // again when a plan of it was turned in place during the tick.
    void FinishTick();
    // Each unit's derived values recomputed where its items weigh other than
    // its carried weight says (TactUnitParams::FollowCarriedWeight).
    void FollowCarriedWeights();

    // While held (ViewCachesKept), the units' view caches are read but not
    // written: what a frame shows and what the interface asks tests a view
    // the caches lack without keeping it, so that the battle goes on by its
    // orders and not by where the pointer rests. Holds nest.
    void HoldViewCaches() { ++viewCacheHolds; }
    void ReleaseViewCaches() { --viewCacheHolds; }
    bool ViewCachesHeld() const { return viewCacheHolds > 0; }

    // A kill by `killer`'s attack or effect.
    void OnKill(TactUnit* killer, TactUnit* victim);

    int32_t selectedEnemyId = -1;
    bool repredictPending = false;
    // A squad unit's running plan was turned in place during the tick (an
    // aim facing a target that moved since the plan was predicted): the
    // squad is predicted again once the tick is over, as a load predicts it.
    bool repredictAfterTick = false;
    // Read by the save loader, then RebuildAfterLoad.
    std::vector<std::unique_ptr<TactUnit>> units;

private:
    // RefreshAll and RefreshAllAfterLoad: with or without the sight afresh.
    void Refresh(bool sightAfresh);
    // The unit's plan closed and shown again after a plan operation.
    void FinishPlanChange(TactUnit& unit);
    // The closing wait for orders, the re-prediction and the display.
    void ClosePlan(TactUnit& unit);
    // The plan and its tasks cut at `tick`, the last stance held still
    // (attack 0, move 0) and the plan closed.
    void CutAndHold(TactUnit& unit, TTick tick);
    // Adds `task` over the steps from `firstIndex` to the last step before
    // the closing wait.
    void AddTask(TactUnit& unit, UnitTask task, int32_t firstIndex);
    // The order of a unit that stands still for it: the plan cut (`mode`),
    // the waiting stance, `append`'s steps, the closing wait and `task`
    // (null: none) over the new steps.
    int32_t PlanStill(TactUnit& unit, int32_t mode, const std::function<void(TactUnitPlanner&)>& append,
                      const UnitTask* task);
    // 9, 1 or 10 for a unit that may not take an order; 0 otherwise.
    int32_t CheckOrderable(const TactUnit* unit, bool testCaptured) const;
    int32_t PlanAttackSteps(TactUnit& unit, int32_t mode, const CAttackParam& attack, const CItem& weapon,
                            int32_t shots, bool delayed);
    bool ReplanTask(TactUnit& unit, const UnitTask& task, int32_t mode);
    // The expected chance of the unit's current weapon to hit `target`.
    float DelayedShotChance(const TactUnit& unit, const TactUnit& target, const CAttackParam& attack) const;
    void RebuildNameIndex();
    void RebaseCommanderTimes();
    // Empty entries become units without a record; every id its index.
    void FillEmptyEntries();

    std::unordered_map<std::string, int32_t> nameIndex;
    std::vector<std::pair<uint32_t, uint32_t>> speechTimes;  // player, other
    tvk::CRandomLcg soundRandom;
    tvk::CRandomLcg animationRandom;
    const plat::IClock* clock;
    int32_t viewCacheHolds = 0;
};
