#pragma once
// A door of the battle map: a door map object whose first two children
// carry its models, child 0 the door drawn open and child 1 drawn closed;
// a destructible child 0 lets damage destroy the door. The door's state
// follows a schedule of timed entries; while it is closed or locked its
// fields carry time reservations (owner the door's id, kind 2 closed, 3
// locked) for exactly the closed intervals of the schedule. The player sees
// a change only when one of the player's units sees the door; until then
// the door keeps its last seen look.
//
// Doors are values in DoorMng's list; a copy copies every member. The
// battle's managers are reached through TactGame; operations that need the
// scene or the node information manager do nothing without them. Door
// fields may be null after loading (an id naming no field); every loop
// skips them. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "TactGameLib/map/Ticks.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class DoorMng;
class FieldMng;
class NodeInfo;
struct Field;
namespace jrx {
class CMDSArchive;
class SceneNode;
}  // namespace jrx
namespace tvk {
class CString;
}

class Door {
public:
    enum EState : int32_t { kOpen = 0, kDestroyed = 1, kClosed = 2, kLocked = 3 };
    // One entry of the schedule: `state` holds from `tick` on (save record
    // "State": state, tactUnitId, tick; a fresh entry has unit and tick -1).
    struct State {
        int32_t state = kOpen;
        int32_t tactUnitId = -1;  // the unit that caused it; -1 none
        TTick tick = static_cast<TTick>(-1);

        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    };
    // lastSeenByPlayer of a door never seen.
    static constexpr int32_t kNeverSeen = 0x0FFFFFFF;
    // Visibility of doors that are not changing is refreshed once per this
    // many ticks, each door at its own phase.
    static constexpr int32_t kVisibilityPeriod = 60;
    // IsNearShape's limit and the kept height of a door field below the
    // closed model's box.
    static constexpr float kNearShapeDistance = 90.0f;
    static constexpr float kFieldDepth = 50.0f;

    static bool CountsAsOpen(int32_t state) { return state == kOpen || state == kDestroyed; }

    // --- schedule -----------------------------------------------------------------------------
    // The entry in effect at `tick`: the last whose tick is not greater;
    // before the first, or with none, (open, -1, tick).
    State GetStateEntryAt(TTick tick) const;
    int32_t GetStateAt(TTick tick) const { return GetStateEntryAt(tick).state; }
    // The script's immediate change: the schedule becomes the new state now.
    void SetState(int32_t newState);
    void ScheduleState(int32_t newState, TTick tick, int32_t unitId);
    // Inserted after every entry whose tick is not greater; into an empty
    // schedule with unit -1.
    void AddState(int32_t newState, TTick tick, int32_t unitId);
    // The schedule becomes (state, tick, -1), reservations released first.
    void SetStateNow(TTick tick);
    void ApplyReservations();
    void RemoveReservations();
    // Drops the entries before the one in effect at `tick`, releasing the
    // reservations of the closed ones among them.
    void PruneStates(TTick tick);
    // One tactical tick (see the .cpp); `owner` plays the sounds.
    void Update(DoorMng& owner);

    // --- look ---------------------------------------------------------------------------------
    // Shows the model of stateLastSeenByPlayer; a destructible door's halves
    // are kept at equal hit points, and a destroyed half destroys the door.
    void UpdateVisual();
    // The script's destroy: both halves destroyed, the door open for ever.
    void Destroy();
    // A player unit sees the door now (`unitId` known to the player's squad
    // counts at once), or saw it within the detection inertia.
    bool IsSeenByPlayer(int32_t unitId);
    bool IsStateModel(const jrx::SceneNode* model) const;

    // --- fields -------------------------------------------------------------------------------
    // A placed, active unit other than `exceptUnitId` covers a door field.
    bool IsOccupied(int32_t exceptUnitId) const;
    // A door field holds a unit reservation of kind 0 (`kindZero`) or of
    // another unit kind whose owner is not `unitId`.
    bool FieldsReservedByOthers(bool kindZero, int32_t unitId) const;
    bool HasField(const Field* field) const;
    // The door field at count / 2; null without fields.
    Field* GetMiddleField() const;
    // The smallest 3D distance between a door field and a field covered by
    // `shape` placed on `id`; the largest float when `id` names no field.
    float DistanceToShape(const SFieldId& id, int shape) const;
    bool IsNearShape(const SFieldId& id, int shape) const { return DistanceToShape(id, shape) < kNearShapeDistance; }
    bool ShapeTouches(const SFieldId& id, int shape) const;
    // The open, closed and union boxes from the two models.
    void ComputeBoxes();
    // The fields under the closed model, sorted along the door.
    void CollectFields();
    // The door fields drawn as markers (OpenGL, the caller's context).
    void DebugDraw() const;

    // --- save record ---------------------------------------------------------------------------
    // doorFieldsIds from the door fields (grid column, row, place).
    void FillFieldIds(const FieldMng& grid);
    // The door fields from doorFieldsIds (an id naming no field gives a
    // null entry), then doorFieldsIds emptied.
    void RestoreFieldsFromIds(FieldMng& grid);
    // The record "Door": id, state, stateLastSeenByPlayer,
    // updateVisibilityTick, lastSeenByPlayer, averageFieldsPoint,
    // doorFieldsIds, stateList. The field ids are filled from the door's
    // fields before saving and emptied after; loading turns them back into
    // fields when the battle has its field grid. Name, node and boxes are
    // not saved: the door manager's load binds them.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    void OnBeforeSave(int objFlags);
    void OnAfterLoad(int objFlags);
    void OnAfterSave(int objFlags);

    int32_t id = -1;
    std::string name;
    int32_t state = kClosed;
    int32_t stateLastSeenByPlayer = kClosed;
    NodeInfo* node = nullptr;  // not owned
    std::vector<Field*> fields;
    std::vector<SFieldId> doorFieldsIds;
    std::vector<State> stateList;
    int32_t updateVisibilityTick = 0;
    float openBox[6] = {};
    float closedBox[6] = {};
    float box[6] = {};
    int32_t lastSeenByPlayer = kNeverSeen;
    jrx::SVec3 averageFieldsPoint{0.0f, 0.0f, 0.0f};

private:
    // fn(start, length, kind) for every closed entry from `first` on, up to
    // the first open entry after it (for ever without one).
    template <typename Fn>
    void ForEachClosedInterval(size_t first, size_t end, Fn fn) const;
    void ReserveFields(TTick start, TTick length, int kind, bool add) const;
    NodeInfo* Half(size_t index) const;
    void ShowHalves(bool open) const;
    // The five points IsSeenByPlayer samples for a unit whose eye is at `eye`.
    void SamplePoints(const jrx::SVec3& eye, jrx::SVec3 points[5]) const;
};
