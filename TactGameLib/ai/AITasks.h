#pragma once
// The task records the computer's squads and units pass between them: the
// squad's own task (SquadTask), the task the squad gives each unit
// (SquadUnitTask) and the unit's own task of the moment (UnitAITask). All
// three share GenericTask's bookkeeping: a task has changed after every
// reset or assignment until its taker clears the flag, and it has failed
// once its failure points reach their maximum. Node, passage, area and unit
// targets are kept as indices and ids (-1 none) and resolved where they
// are used, so a target that went away reads as missing, never dangling.
// Main thread only.
#include <cstdint>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"

namespace jrx {
class CMDSArchive;
}

struct GenericTask {
    bool changed = true;
    bool finished = false;
    int32_t maxFailurePoints = 100;
    int32_t failurePoints = 0;
    int32_t hypFailurePoints = 0;

    void ResetGeneric();
    bool HasFailed() const { return failurePoints >= maxFailurePoints; }
    // The pending points and `points` are charged at once.
    void Charge(int32_t points);
    // The record "GenericTask": changed, finished, maxFailurePoints,
    // failurePoints, hypFailurePoints; the base part of every task record.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// The squad's task kinds.
enum ESquadTaskKind : int32_t {
    kSquadNone = 0,
    kSquadApproachPassage = 1,
    kSquadCrossPassage = 2,
    kSquadGoToPlace = 4,
    kSquadWait = 7,
    kSquadFollowUnit = 8,
    kSquadFight = 9,
    kSquadFlee = 10,
};

struct SquadTask : GenericTask {
    int32_t type = kSquadNone;
    int32_t wait = 0;
    int32_t targetNodeId = -1;
    int32_t targetPassageId = -1;
    int32_t targetAreaId = -1;
    SFieldId targetField;
    int32_t targetUnitId = -1;
    int32_t moveType = 2;

    void Reset();
    void SetNone(int32_t waitCount);
    void SetPassage(int32_t kind, int32_t passageId, int32_t nodeId, int32_t squadMoveType);
    void SetGoToPlace(int32_t nodeId, int32_t areaId, const SFieldId& field, int32_t squadMoveType);
    void SetWait(int32_t waitCount);
    void SetFollow(int32_t unitId, int32_t squadMoveType);
    void SetKind(int32_t kind);
    // The record "SquadTask": GenericTask, type, wait, targetNodeId,
    // targetPassageId, targetField, targetUnitId, targetAreaId, moveType.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// The kinds of the task a squad gives one unit.
enum ESquadUnitTaskKind : int32_t {
    kUnitNone = 0,
    kUnitGoToField = 3,
    kUnitGoToNode = 4,
    kUnitApproachPassage = 5,
    kUnitCrossPassage = 6,
    kUnitHeal = 7,
    kUnitNearFieldInNode = 8,
    kUnitNearFieldInArea = 9,
    kUnitReposition = 11,
    kUnitFlee = 12,
    kUnitFollow = 13,
    kUnitAdvance = 14,
    kUnitHold = 15,
    kUnitPickUp = 20,
};

struct SquadUnitTask : GenericTask {
    int32_t type = kUnitNone;
    SFieldId targetField;
    int32_t targetNodeId = -1;
    int32_t targetPassageId = -1;
    int32_t targetUnitId = -1;
    int32_t targetAreaId = -1;
    int32_t moveStance = 1;
    int32_t squadOrder = 0;
    float idealDist = 0.0f;

    // Every setter resets the task first (the squad order stays).
    void Set(int32_t kind);
    void SetNone() { Set(kUnitNone); }
    // The record "SquadUnitTask" of the squad's task: GenericTask, type,
    // targetNodeId, targetPassageId, targetField, targetUnitId,
    // targetAreaId, moveStance, squadOrder, idealDist.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

// The unit's own task kinds.
enum EUnitTaskKind : int32_t { kTaskNone = 0, kTaskGoToField = 1, kTaskAttack = 2, kTaskUseItem = 3, kTaskPickUp = 4 };

// The wait rules of a unit's task: while the rule holds, the unchanged task
// is not carried out.
enum EWaitType : int32_t {
    kWaitNever = 0,
    kWaitAlways = 1,
    kWaitTime = 2,
    kWaitBusy = 3,
    kWaitBusyAndTime = 4,
    kWaitBusyOrTime = 5,
};

struct UnitAITask : GenericTask {
    bool fromSquad = false;
    int32_t type = kTaskNone;
    SFieldId targetField;
    int32_t targetDirection = -1;
    int32_t targetUnitId = -1;
    std::vector<int32_t> enterOnlyLogicNodesIds;
    int32_t moveStance = 1;
    int32_t idealDist = 0;
    int32_t waitType = kWaitNever;
    int32_t waitTime = 0;

    // Each resets the task first; fromSquad and the wait rule are kept.
    void SetNone();
    void SetGoToField(const SFieldId& field, int32_t stance, int32_t direction);
    void SetAttack(int32_t unitId);
    void SetUseItem(int32_t unitId);
    void SetPickUp(const SFieldId& field);
    // Whether the rule says to wait, the unit being `busy`.
    bool MustWait(bool busy) const;
    void AddEnterOnlyNode(int32_t nodeId);
    // The record "SquadUnitTask" of the unit's own task: GenericTask,
    // fromSquad, type, targetField, targetDirection, targetUnitId,
    // enterOnlyLogicNodesIds (emptied before loading), moveStance,
    // idealDist, waitType, waitTime.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

private:
    void Reset();
};
