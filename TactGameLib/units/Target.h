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
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

struct Target {
    // doNotEnterFields becomes the ids of the non-null `cells`, in order;
    // nothing changes while the battle has no grid.
    void SetDoNotEnterFields(std::span<const Field* const> cells);

    // Save record "Target". Saving first takes the node ids from the
    // working lists (null entries passed over); loading rebuilds the working
    // lists from the loaded ids through the battle's logic node tree (ids
    // naming no node passed over) and keeps the ids.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
    void OnBeforeSave(int objFlags);
    void OnAfterLoad(int objFlags);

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
