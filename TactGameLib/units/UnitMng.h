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
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "TactGameLib/map/Ticks.h"
#include "TactGameLib/units/TactUnit.h"

class CBarracks;
namespace plat {
class IClock;
}

class UnitMng {
public:
    // Result codes of the plan operations.
    static constexpr int32_t kPlanOk = 0, kPlanRefused = 1, kPlanStanceFailed = 3, kUnknownUnit = 9;

    // `speechRows` pairs of speech times; `clock` (not owned) gives the
    // system tick count, the steady clock when null.
    explicit UnitMng(int speechRows = 0, const plat::IClock* clock = nullptr);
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

    // After loading: the list read by the loader is taken; ids that name
    // nothing are repaired (below), the name index is rebuilt and the
    // selection times are rebased onto the running tick count.
    void RebuildAfterLoad();
    // Every unit takes its record from `barracks` by vyxUnitId (none: it
    // stays unplaced) and finishes loading.
    void PostLoad(const CBarracks* barracks);
    // Battle start and after loading: derived values, capabilities, views.
    void RefreshAll();
    // Every unit's plan released, then every unit destroyed.
    void Clear();

    // The per-step work: distances, each placed unit's check and tick, the
    // selected enemy forgotten when the player no longer sees it.
    void Update();
    void ComputeDistances();
    void ClearPlannedFlags();
    bool CheckPlayerPlans(bool quiet);
    uint32_t GetSpeechTime(int32_t row, bool player) const;
    void SetSpeechTime(int32_t row, bool player, uint32_t time);
    // The system tick count (ms) of the manager's clock, 32-bit wrapping.
    uint32_t GetTickCount() const;
    // `tickClock` (not owned) gives the tick count from now on; null: the steady clock.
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
    // The planned states of the player's squad predicted again.
    void RepredictPlayerUnits();

    // A kill by `killer`'s attack or effect.
    void OnKill(TactUnit* killer, TactUnit* victim);

    int32_t selectedEnemyId = -1;
    bool repredictPending = false;
    // Read by the save loader, then RebuildAfterLoad.
    std::vector<std::unique_ptr<TactUnit>> units;

private:
    // The unit's plan closed and shown again after a plan operation.
    void FinishPlanChange(TactUnit& unit);
    void RebuildNameIndex();
    void RebaseCommanderTimes();

    std::unordered_map<std::string, int32_t> nameIndex;
    std::vector<std::pair<uint32_t, uint32_t>> speechTimes;  // player, other
    const plat::IClock* clock;
};
