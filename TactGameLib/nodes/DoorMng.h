#pragma once
// DoorMng: the battle's doors, one Door per door map object in tree order,
// their names (a door's slotPath; the first door of a name wins) and the
// open and close sounds. Each tactical tick advances every door. Unknown
// names, indices and models answer -1 or null. Main thread only.
#include <string>
#include <unordered_map>
#include <vector>

#include "TactGameLib/nodes/Door.h"
#include "VyxLib/sound/SoundSet.h"

class DoorMng {
public:
    static constexpr const char* kOpenSoundFile = "Sound/environment/OpenDoorUniversal.wav";
    static constexpr const char* kCloseSoundFile = "Sound/environment/CloseDoorUniversal.wav";

    DoorMng();

    // Mission start: a door for every door object of the node information
    // manager, with boxes, fields and visibility phases.
    void CreateDoors();
    Door* GetDoor(int index);
    const Door* GetDoor(int index) const;
    int GetDoorCount() const { return static_cast<int>(doors.size()); }
    int FindByName(const std::string& name) const;
    // The first door whose state model is `model`; -1.
    int FindDoorByModel(const jrx::SceneNode* model) const;
    int FindDoorByField(const Field* field) const;
    int FindDoorTouchingShape(const SFieldId& placeId, int shape) const;
    // Over the fields `shape` covers on `field`, the owner of the first door
    // reservation covering `tick`; -1 without one, a field or a valid shape.
    int DoorAtShape(int shape, const Field* field, TTick tick) const;

    // Once per tactical tick, in list order.
    void Update();
    void UpdateAllVisuals();
    void ComputeAllBoxes();
    void CollectAllFields();
    void ApplyAllReservations();
    void SetAllStatesNow(TTick tick);
    // Every door's schedule starts again from its present state at `tick`,
    // its closed interval reserved: SetAllStatesNow, then
    // ApplyAllReservations. Each change scheduled after it keeps its door's
    // reservations in step with the schedule.
    void RestartSchedules(TTick tick);
    // Door fields of no logic type become door fields (6).
    void MarkDoorFields();
    // Phases 0..59 spread evenly over the doors.
    void SpreadUpdatePhases();
    void DebugDrawAll() const;

    // The record "DoorMng": the array "Doors", emptied before loading.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // After loading, with the battle's node information manager: door i
    // is bound to door object i for the first min(objects, doors), takes
    // its boxes, look, reservations and name from it and enters the name
    // index. Doors and objects are matched by position only.
    void OnAfterLoad(int objFlags);

    // The sound of a change into `state`: open for 0 and 1, else close.
    CSoundSet& SoundFor(int32_t state) { return Door::CountsAsOpen(state) ? openSound : closeSound; }

    std::vector<Door> doors;

private:
    std::vector<NodeInfo*> DoorNodes() const;

    std::unordered_map<std::string, int> nameMap;
    CSoundSet openSound;
    CSoundSet closeSound;
};
