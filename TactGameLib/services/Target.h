#pragma once
// Stand-in of the goal region of a unit task (tactical units and orders,
// subsystem 23: Target), which replaces this header. The path search reads
// it; its owner resolves the logic node ids into the node lists.
#include <climits>
#include <cstdint>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"

class LogicNode;

struct Target {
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
