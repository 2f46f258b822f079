/*
 * Owns the battle's doors in one list, where a door's id is its index, and answers searches with
 * an id or -1. CreateDoors builds the list from the map's door nodes and computes the boxes before
 * the fields, because fields are picked with the closed box. The remaining calls mostly pass over
 * the whole list. Rebuilding it invalidates pointers obtained from GetDoor.
 */
#include "TactGameLib/nodes/DoorMng.h"

#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/NodesInfoMng.h"

DoorMng::DoorMng()
{
    openSound.SetFile(kOpenSoundFile);
    closeSound.SetFile(kCloseSoundFile);
}

std::vector<NodeInfo*> DoorMng::DoorNodes() const
{
    std::vector<NodeInfo*> nodes;
    if (const NodesInfoMng* manager = TactGame::GetNodesInfoMng()) manager->CollectByKind(NodeInfo::kDoor, nodes);
    return nodes;
}

// New doors are closed but have an empty schedule, which reads as open, until SetAllStatesNow or
// RestartSchedules gives them a first entry.
void DoorMng::CreateDoors()
{
    doors.clear();
    nameMap.clear();
    for (NodeInfo* node : DoorNodes()) {
        Door& door = doors.emplace_back();
        door.id = static_cast<int32_t>(doors.size()) - 1;
        door.node = node;
        door.name = node->slotPath.CStr();
        // For doors sharing a name, emplace keeps the first, so FindByName returns the lowest id.
        nameMap.emplace(door.name, door.id);
    }
    ComputeAllBoxes();
    CollectAllFields();
    SpreadUpdatePhases();
}

Door* DoorMng::GetDoor(int index)
{
    // The -1 of a failed search gives null here, so results can be passed straight on.
    return index >= 0 && index < GetDoorCount() ? &doors[static_cast<size_t>(index)] : nullptr;
}

const Door* DoorMng::GetDoor(int index) const
{
    return index >= 0 && index < GetDoorCount() ? &doors[static_cast<size_t>(index)] : nullptr;
}

int DoorMng::FindByName(const std::string& name) const
{
    const auto found = nameMap.find(name);
    return found == nameMap.end() ? -1 : found->second;
}

int DoorMng::FindDoorByModel(const jrx::SceneNode* model) const
{
    for (const Door& door : doors)
        if (door.IsStateModel(model)) return door.id;
    return -1;
}

int DoorMng::FindDoorByField(const Field* field) const
{
    for (const Door& door : doors)
        if (door.HasField(field)) return door.id;
    return -1;
}

int DoorMng::FindDoorTouchingShape(const SFieldId& placeId, int shape) const
{
    for (const Door& door : doors)
        if (door.ShapeTouches(placeId, shape)) return door.id;
    return -1;
}

int DoorMng::DoorAtShape(int shape, const Field* field, TTick tick) const
{
    const ShapeMng* shapes = TactGame::GetShapeMng();
    if (!field || !shapes || shape < 0 || shape >= shapes->ShapeCount()) return -1;
    std::vector<Field*> covered;
    shapes->GetCoveredFields(*field, shape, covered);
    // Asks the covered cells who holds them at `tick`, unlike FindDoorTouchingShape, which ignores
    // time and whether the door is closed.
    for (const Field* cell : covered)
        if (const int owner = cell->GetDoorOwnerAt(tick); owner >= 0) return owner;
    return -1;
}

void DoorMng::Update()
{
    for (Door& door : doors) door.Update(*this);
}

void DoorMng::UpdateAllVisuals()
{
    for (Door& door : doors) door.UpdateVisual();
}

void DoorMng::ComputeAllBoxes()
{
    for (Door& door : doors) door.ComputeBoxes();
}

void DoorMng::CollectAllFields()
{
    for (Door& door : doors) door.CollectFields();
}

void DoorMng::ApplyAllReservations()
{
    for (Door& door : doors) door.ApplyReservations();
}

void DoorMng::SetAllStatesNow(TTick tick)
{
    for (Door& door : doors) door.SetStateNow(tick);
}

void DoorMng::RestartSchedules(TTick tick)
{
    // This pass only releases the old reservations; the next one adds those of the new schedules.
    SetAllStatesNow(tick);
    ApplyAllReservations();
}

void DoorMng::MarkDoorFields()
{
    for (const Door& door : doors)
        for (Field* field : door.fields)
            if (field && field->logicType == 0) field->logicType = Field::kLogicDoor;
}

void DoorMng::SpreadUpdatePhases()
{
    if (doors.empty()) return;
    // Eight doors give a step of 7.5 and phases 0, 7, 15, 22, 30, 37, 45 and 52.
    const float step = static_cast<float>(Door::kVisibilityPeriod) / static_cast<float>(doors.size());
    float phase = 0.0f;
    for (Door& door : doors) {
        door.updateVisibilityTick = static_cast<int32_t>(std::floor(phase));
        phase += step;
        // A phase of 60 would never equal a tick modulo 60, so accumulated rounding is capped at
        // 59.
        if (phase >= static_cast<float>(Door::kVisibilityPeriod)) phase = Door::kVisibilityPeriod - 1;
    }
}

void DoorMng::DebugDrawAll() const
{
    for (const Door& door : doors) door.DebugDraw();
}
