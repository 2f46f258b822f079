#pragma once
// The motion of one vehicle: it drifts along its track of globe points by
// great circles, at `speed` radians of arc per game second, and notes when
// a journey ends (`justStopped`, cleared by the vehicle's tick).
//
// Saved record "CVehicleController": "(int&)target", "(int&)targetSlotId",
// "targetTerritoryOffs", "track", "currentPos", "desiredPos", "speed",
// "stopped", "awayToSpace", "justStopped", "bearing" (record
// "SVec3Saveable"), "facing", "lastTickCount" (an "ERROR_SIMPLE_TYPE" item);
// "currentPos", "desiredPos" and "bearing" are record fields, the track an
// array of "SPathPoint" records emptied before it is read.
#include "StratGameLib/vehicles/VehiclePath.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Vector.h"

// The axis of the leg under way as the saves hold it. Saved record
// "SVec3Saveable": "x", "y", "z".
struct SVec3Saveable : jrx::SVec3 {
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class CVehicleController {
public:
    // Where the current journey ends.
    enum ETarget : int { tOther = 0, tHome = 1, tHalted = 2 };
    // Radians of arc per game second for a database speed of 1: one degree
    // every 125 game seconds.
    static constexpr float kSpeedUnit = 0.00013962622f;

    // The globe scene's mark matrix at `currentPos`, turned by `facing`;
    // identity without a globe scene.
    void GetMatrices(jrx::SMat4_4& out) const;
    const NVehiclePath::SPathPoint& GetCurrentPos() const { return currentPos; }
    const NVehiclePath::SPathPoint& GetDesiredPos() const { return desiredPos; }
    // Nothing for an empty track. Otherwise the vehicle stands at its first
    // point, heads for the second (when there is one) and is stopped.
    void SetTrack(const TPathPointList& newTrack);
    // Motion is computed from game time `now` on.
    void Start(int now, bool ignored = false);
    // Moves on to game time `now` (seconds); a time not after the last
    // computed one moves nothing. Passing a track point makes the next one
    // the goal with the time left; reaching the last stops the journey and
    // drops the time left.
    void Drift(int now);
    void Stop() { stopped = justStopped = true; }
    void ClearJustStoppedFlag() { justStopped = false; }
    bool IsStopped() const { return stopped; }
    bool IsJustStopped() const { return justStopped; }
    void SetSpeed(float databaseSpeed) { speed = databaseSpeed * kSpeedUnit; }
    // Stops where the vehicle is, with a track of that one point.
    void Halt();
    // After a load: positions that are not numbers become (0, 0), track
    // points that are not numbers are dropped, and a bearing that is not a
    // number is worked out again.
    void DropPointsNotNumbers();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int target = tHome;
    int targetSlotId = 0;  // ETSlot
    int targetTerritoryOffs = -1;
    TPathPointList track;
    NVehiclePath::SPathPoint currentPos;
    NVehiclePath::SPathPoint desiredPos;
    float speed = kSpeedUnit;
    bool stopped = true;
    bool awayToSpace = false;
    bool justStopped = false;
    SVec3Saveable bearing{{0.0f, 0.0f, 0.0f}};  // none until a leg starts
    float facing = 0.0f;                        // degrees, 0 east, 90 north
    int lastTickCount = 0;

private:
    // The goal is reached: the next track point becomes the goal, or the journey ends.
    void Arrive();
};
