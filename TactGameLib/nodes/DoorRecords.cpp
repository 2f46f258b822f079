// The save records of the doors: "DoorMng" with its array "Doors", "Door"
// and the schedule entries "State".
#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "jrxkit/core/streams/MDSListForms.h"

int Door::State::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "State", fieldName, objFlags, jrx::MDSField("state", state),
                            jrx::MDSField("tactUnitId", tactUnitId), jrx::MDSAsIntField("tick", tick));
}

int Door::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(
        this, flags, archive, "Door", fieldName, objFlags, jrx::MDSField("id", id), jrx::MDSField("state", state),
        jrx::MDSField("stateLastSeenByPlayer", stateLastSeenByPlayer),
        jrx::MDSField("updateVisibilityTick", updateVisibilityTick),
        jrx::MDSField("lastSeenByPlayer", lastSeenByPlayer),
        jrx::MDSVec3Field("averageFieldsPoint", &averageFieldsPoint.x),
        jrx::MDSField("doorFieldsIds", doorFieldsIds, true), jrx::MDSListField("stateList", stateList, true));
}

void Door::OnBeforeSave(int)
{
    doorFieldsIds.clear();
    if (const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr) FillFieldIds(*grid);
}

// Without the battle's grid the ids stay, so that a later load can still
// turn them into fields.
void Door::OnAfterLoad(int)
{
    if (FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr) RestoreFieldsFromIds(*grid);
}

void Door::OnAfterSave(int) { doorFieldsIds.clear(); }

int DoorMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "DoorMng", fieldName, objFlags, jrx::MDSField("Doors", doors, true));
}

void DoorMng::OnAfterLoad(int)
{
    if (!TactGame::Exists() || !TactGame::GetNodesInfoMng()) return;
    const std::vector<NodeInfo*> nodes = DoorNodes();
    nameMap.clear();
    const size_t bound = std::min(nodes.size(), doors.size());
    for (size_t i = 0; i < bound; ++i) {
        Door& door = doors[i];
        door.node = nodes[i];
        door.ComputeBoxes();
        door.UpdateVisual();
        door.ApplyReservations();
        door.name = nodes[i]->slotPath.CStr();
        // The place in the list, not the saved id: lookups index the list.
        nameMap.emplace(door.name, static_cast<int>(i));
    }
}
