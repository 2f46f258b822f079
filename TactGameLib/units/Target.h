#pragma once
// The goal of a move (save record "Target"): the field to reach within
// `radius` world units of its position, or a door, with the fields and
// logic nodes the path may not end on, may only enter or may not enter,
// and the path search's limits. The orders and the task planning fill it;
// the path search reads it. The two node lists are the path search's
// working lists, resolved from the saved node ids; they are not saved.
// A copy copies every member, the working lists included.
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"

class LogicNode;
struct Field;

struct Target {
    // doNotEnterFields becomes the ids of the non-null `cells`, in order;
    // nothing changes while the battle has no grid.
    void SetDoNotEnterFields(std::span<const Field* const> cells);

    SFieldId centerFieldId;
    float radius = 0.0f;  // world units around the centre field's position
    bool door = false;
    int32_t doorId = -1;                          // index into the door manager
    std::vector<SFieldId> doNotEnterFields;       // may be crossed, never the end
    std::vector<LogicNode*> enterOnlyLogicNodes;  // not owned
    std::vector<int32_t> enterOnlyLogicNodesIds;
    std::vector<LogicNode*> doNotEnterLogicNodes;  // not owned
    std::vector<int32_t> doNotEnterLogicNodesIds;
    int32_t popsToGiveUp = INT_MAX;
    int32_t popsToGiveUpAfterEntryToTargetArea = -1;
    bool markFieldsByShapeDistance = false;
    int32_t shapeId = -1;
};
