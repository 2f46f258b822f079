/*
 * Implements how task records are filled, charged with failures and asked whether to wait. Every
 * assignment goes through a reset first, so targets of the previous task cannot leak into the next
 * one and the changed flag is raised for the taker. Fields that a setter takes as arguments must
 * therefore be written after the reset.
 */
#include "TactGameLib/ai/AITasks.h"

#include <algorithm>

void GenericTask::ResetGeneric()
{
    changed = true;
    finished = false;
    maxFailurePoints = 100;
    failurePoints = 0;
    hypFailurePoints = 0;
}

void GenericTask::Charge(int32_t points)
{
    // With 20 pending and 10 given, 30 are added; the pending points are then cleared so they are
    // not charged twice.
    failurePoints += hypFailurePoints + points;
    hypFailurePoints = 0;
}

void SquadTask::Reset()
{
    ResetGeneric();
    type = kSquadNone;
    wait = 0;
    targetNodeId = targetPassageId = targetAreaId = targetUnitId = -1;
    targetField = SFieldId{};
    moveType = 2;
}

void SquadTask::SetNone(int32_t waitCount)
{
    Reset();
    wait = waitCount;
}

void SquadTask::SetPassage(int32_t kind, int32_t passageId, int32_t nodeId, int32_t squadMoveType)
{
    Reset();
    type = kind;
    targetPassageId = passageId;
    targetNodeId = nodeId;
    moveType = squadMoveType;
}

void SquadTask::SetGoToPlace(int32_t nodeId, int32_t areaId, const SFieldId& field, int32_t squadMoveType)
{
    Reset();
    type = kSquadGoToPlace;
    targetNodeId = nodeId;
    targetAreaId = areaId;
    targetField = field;
    moveType = squadMoveType;
}

void SquadTask::SetWait(int32_t waitCount)
{
    Reset();
    type = kSquadWait;
    wait = waitCount;
}

void SquadTask::SetFollow(int32_t unitId, int32_t squadMoveType)
{
    Reset();
    type = kSquadFollowUnit;
    targetUnitId = unitId;
    moveType = squadMoveType;
}

void SquadTask::SetKind(int32_t kind)
{
    Reset();
    type = kind;
}

void SquadUnitTask::Set(int32_t kind)
{
    // moveStance is left as it was, like the squad order, so a caller that needs a certain stance
    // sets it as well.
    ResetGeneric();
    type = kind;
    targetField = SFieldId{};
    targetNodeId = targetPassageId = targetUnitId = targetAreaId = -1;
    idealDist = 0.0f;
}

void UnitAITask::Reset()
{
    ResetGeneric();
    type = kTaskNone;
    targetField = SFieldId{};
    targetDirection = -1;
    targetUnitId = -1;
    // The node restriction belongs to one task, so AddEnterOnlyNode must come after the setter,
    // not before it.
    enterOnlyLogicNodesIds.clear();
    idealDist = 0;
}

void UnitAITask::SetNone() { Reset(); }

void UnitAITask::SetGoToField(const SFieldId& field, int32_t stance, int32_t direction)
{
    Reset();
    type = kTaskGoToField;
    targetField = field;
    moveStance = stance;
    targetDirection = direction;
}

void UnitAITask::SetAttack(int32_t unitId)
{
    Reset();
    type = kTaskAttack;
    targetUnitId = unitId;
}

void UnitAITask::SetUseItem(int32_t unitId)
{
    Reset();
    type = kTaskUseItem;
    targetUnitId = unitId;
}

void UnitAITask::SetPickUp(const SFieldId& field)
{
    Reset();
    type = kTaskPickUp;
    targetField = field;
}

bool UnitAITask::MustWait(bool busy) const
{
    // Only reads waitTime; counting it down is up to the caller. For a busy unit with no time
    // left, kWaitBusyAndTime lets go while kWaitBusyOrTime still holds. An unknown rule does not
    // wait.
    switch (waitType) {
    case kWaitAlways: return true;
    case kWaitTime: return waitTime > 0;
    case kWaitBusy: return busy;
    case kWaitBusyAndTime: return busy && waitTime > 0;
    case kWaitBusyOrTime: return busy || waitTime > 0;
    default: return false;
    }
}

void UnitAITask::AddEnterOnlyNode(int32_t nodeId)
{
    // Skips -1, the answer for a field without a node, and keeps each node once.
    if (nodeId >= 0 &&
        std::find(enterOnlyLogicNodesIds.begin(), enterOnlyLogicNodesIds.end(), nodeId) == enterOnlyLogicNodesIds.end())
        enterOnlyLogicNodesIds.push_back(nodeId);
}
