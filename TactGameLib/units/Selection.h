#pragma once
// The player's selection in a battle (save record of the tactical game's
// `playerSelection`): the selected units of the player's squad, the main
// unit leading them (the greatest commanderTime), three stored groups and
// the memory of the last move order, plus the orders that turn one player
// command into one planning request per selected unit (Selection*.cpp).
// Ids are indices into UnitMng's list; an id that names no unit is skipped
// by every operation. An order walks the ids by position and addresses the
// per-order success bits by that position, so nothing changes the
// membership while an order runs. Main thread only.
#include <cstdint>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class TactUnit;
class UnitMng;
struct Target;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

struct SFormationInfo {
    // As an argument: move in formation if possible; as stored: the
    // formation was in effect (two members or more).
    bool moveInFormation = false;
    int32_t formationAngle = 0;  // degrees
    // Members move at the speed of the slowest member.
    bool adjustSpeed = false;
    // As an argument -1 is the selection's main unit; as stored the unit
    // that led (-1 none).
    int32_t mainUnitId = -1;

    // The save record (SelectionRecord.cpp); 0 at once without the group 2 in `objFlags`.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

struct SUnitInfo {
    int32_t unitId = -1;
    int32_t planResult = 4;  // 0 or 5 planned, 4 not

    // The save record (SelectionRecord.cpp); 0 at once without the group 2 in `objFlags`.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

struct SMoveToInfo {
    // Everything but dirVec back to the cleared values.
    void Clear();

    std::vector<SUnitInfo> unitInfos;
    SFieldId targetField;
    bool targetIsDoor = false;
    int32_t doorId = -1;
    SFormationInfo formationInfo;
    // From the leading unit's planned end position towards the target,
    // length 1, z 0.
    jrx::SVec3 dirVec{0.0f, 0.0f, 0.0f};

    // The save record (SelectionRecord.cpp); 0 at once without the group 2 in `objFlags`.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

struct SavedSelection {
    bool isValid = false;
    int32_t mainUnitId = -1;
    std::vector<int32_t> unitsIds;

    // The save record (SelectionRecord.cpp); 0 at once without the group 2 in `objFlags`.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
};

class CSelection {
public:
    static constexpr int32_t kGroups = 3;
    // The common-query answers for mixed or empty selections.
    static constexpr int32_t kMixedMoveStance = 5, kMixedStandStance = 3, kMixedAttackMode = 3;
    // Queue modes: 0 each unit's planned-state flag, 1 append, 2 replace.
    static constexpr int32_t kQueueByUnit = 0, kQueueAppend = 1, kQueueReplace = 2;

    CSelection();
    virtual ~CSelection();

    // After the save's members were read: the ids sorted without
    // duplicates and exactly three groups (a damaged save may break both).
    void AfterLoad();
    // The record "CSelection" ("unitsIds", "lastMoveToInfo",
    // "savedSelections"); a load ends with AfterLoad.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    // ---- membership (Selection.cpp) ----
    bool IsSelected(int32_t id) const;
    // False for an id already selected; a second or further unit asks for
    // the multiple-selection tutorial.
    bool AddUnit(int32_t id);
    bool RemoveUnit(int32_t id);
    // Empties the ids; groups and the move memory stay.
    void Clear() { unitsIds.clear(); }
    int32_t GetUnitCount() const { return static_cast<int32_t>(unitsIds.size()); }
    TactUnit* GetUnitAt(int32_t i) const;
    TactUnit* GetFirstUnit() const;
    // The unit at `cursor`, the cursor advanced; at the end null and the
    // cursor back to 0.
    TactUnit* GetNextUnit(int32_t& cursor) const;
    TactUnit* GetMainUnit() const;
    // The main unit and its position in unitsIds (-1 when none).
    TactUnit* FindMainUnit(int32_t& position) const;
    const std::vector<int32_t>& GetIds() const { return unitsIds; }

    // ---- groups 0 to 2; other numbers do nothing ----
    void SaveSelection(int32_t group);
    void RestoreSelection(int32_t group);

    // ---- planning settings and common queries ----
    void SetMoveStance(int32_t moveStance);
    void SetStandStance(int32_t standStance);
    void SetAttackMode(int32_t mode);
    int32_t GetCommonMoveStance() const;
    int32_t GetCommonStandStance() const;
    int32_t GetCommonAttackMode() const;
    // The shot kind of the main unit's hand-2 item in the state the
    // battle's queue mode asks for; 0 without either.
    int32_t GetMainWeaponShotKind() const;

    // ---- orders (SelectionMove.cpp, SelectionOrders.cpp) ----
    void MoveTo(const SFieldId& target, int32_t queueMode, const SFormationInfo& formation, bool isDoor,
                int32_t doorIndex, bool approach, bool speak);
    void UseDoor(int32_t doorIndex, int32_t queueMode);
    void PickUpItems(const SFieldId& field, int32_t queueMode);
    void Attack(int32_t targetUnitId, int32_t sniperTargetId, int32_t sniperItemId, const jrx::SVec3* point,
                const SFieldId* field, int32_t queueMode, bool delayed);
    void TurnTo(int32_t direction);
    void TakeStance(int32_t queueMode);
    void Reload(int32_t queueMode);
    void SwapHands(int32_t queueMode);
    void SetFireMode(int32_t mode);
    void CancelOrders();
    void UndoLastOrder();
    void CancelLastTask();
    void CancelTasksFrom(int32_t taskIndex);
    void RotateFormation(const jrx::SVec3& direction);

    // ---- the hover preview of an attack (SelectionPreview.cpp) ----
    // Cursor kinds (the battle's cursor actions): 1 and 13 aim at the
    // field's position, 2 at `point`, 3, 4, 11 and 12 at the target unit
    // (units are skipped without one). Each selected unit's quick attack
    // check in the state its append flag selects (`shot`: the rounds of one
    // use must be there) sets or clears its can-fire flag; with `store` the
    // flight path of each unit that can fire is shown by its throw-arc
    // preview (and hidden for one that cannot), without it the walk stops at
    // the first unit that can fire. True when a unit can fire.
    bool ComputeLinesOfFire(int32_t cursorKind, const jrx::SVec3& point, const SFieldId& field, int32_t targetUnitId,
                            bool shot, bool store);
    // Every unit's direct threat values cleared first; then, for kinds 2,
    // 3, 4, 11, 12 and 13 (the unit kinds need the target unit) and a main
    // weapon that is no area weapon, each selected player-slot unit that can
    // fire with a weapon of the main weapon's shot kind forecasts its
    // attack, and every unit the forecast touches shows the chances in its
    // threat slot of the attacker's slot.
    void ComputeAttackForecast(int32_t cursorKind, const jrx::SVec3& point, const SFieldId& field, int32_t targetUnitId,
                               int32_t sniperTargetId, int32_t sniperItemId) const;

    // The voice answers to an order: only when the success bits match the
    // selection; 11 on failure, 13 for an attack with planned shot kind 1,
    // 12 for a move, else 14.
    void AnswerOrder(bool move, bool attack) const;
    // Clears the success bits and sizes them to the selection.
    void ResetPlanFlags();
    bool Succeeded(int32_t position) const;

    // The unit's append flag for `queueMode` (1 planned state, 0 current).
    static int32_t AppendFlag(const TactUnit& unit, int32_t queueMode);
    // The battle's unit manager, the unit of an id (null for none) and the
    // battle's queue mode; null and 0 without a battle.
    static UnitMng* Units();
    static TactUnit* UnitOf(int32_t id);
    static int32_t QueueMode();

    // Saved members.
    std::vector<int32_t> unitsIds;  // sorted ascending, no duplicates
    SMoveToInfo lastMoveToInfo;
    std::vector<SavedSelection> savedSelections;

private:
    struct SMoveEntry {
        int64_t key;
        int32_t unitId;
        int32_t code = 4;  // the last plan result: why the unit is left
    };
    // One move order as MoveTo carries it out: what was asked, the
    // formation it ends up moving in and the units planned so far.
    struct SMoveOrder {
        SFieldId target;
        int32_t queueMode = 0;
        SFormationInfo formation;
        bool isDoor = false;
        int32_t doorIndex = -1;
        bool approach = false;
        const TactUnit* leader = nullptr;  // null without a formation
        SFieldId leaderEnd;                // the leader's plan end before the order
        bool inFormation = false;          // two or more units move in formation
        std::vector<int32_t> planned;
        uint32_t latest = 0;  // the latest start of a planned unit's last step
    };
    // The pieces of MoveTo.
    Target MoveGoal(const SMoveOrder& order) const;
    void CutPlansForMove(int32_t queueMode);
    void SetUpFormation(SMoveOrder& order);
    // Plans `list` in passes until a pass plans nothing; returns the
    // entries left unplanned.
    std::vector<SMoveEntry> PlanMovesInPasses(std::vector<SMoveEntry> list, const Target& goal, SMoveOrder& order);
    bool PlanMoveOf(SMoveEntry& entry, const Target& goal, SMoveOrder& order);
    void FinishMove(const SMoveOrder& order, bool speak);
    void RecordMove(const SMoveOrder& order, const std::vector<SMoveEntry>& unplanned);
    // Each unit left unplanned tells why in the battle log.
    void TellWhyUnplanned(const std::vector<SMoveEntry>& unplanned) const;
    TactUnit* FormationLeader(const SFormationInfo& formation) const;
    int32_t JoinFormation(const TactUnit& leader) const;
    void ForceFormationSpeed() const;
    std::vector<SMoveEntry> BuildMoveList(const SFieldId& target, bool formation) const;
    // The member's place at `target`: its offset from the leader's plan end
    // `leaderEnd` (taken before the order), turned by `angle` degrees.
    SFieldId FormationField(const TactUnit& unit, const SFieldId& leaderEnd, const SFieldId& target,
                            int32_t angle) const;
    // Waits so that every planned unit's last step starts at the latest
    // arrival; `latest` starts at the first selected unit's current tick.
    void CommonArrival(const std::vector<int32_t>& planned, uint32_t latest) const;
    // The code and success bit of one single-step order per orderable unit.
    template <typename Plan>
    void ForEachOrderable(int32_t queueMode, Plan plan);
    void SetPlannedFlagByPlanLength(TactUnit& unit) const;
    // Takes back the tasks of every orderable unit from `taskIndex` (-1:
    // its last task); a unit with one task is stopped.
    void TakeBackTasks(int32_t taskIndex);
    void SetSuccess(int32_t position);
    void SwitchMarkers(int32_t state) const;

    std::vector<bool> planFlags;
};

// The log event of a plan-result code for `unit` (with `target`'s nick for
// code 6); codes 0, 5, 9, 15, 16 and 17 and codes outside 0 to 17 post
// nothing.
void ShowPlanResultMessage(int32_t code, const TactUnit& unit, const TactUnit* target);
