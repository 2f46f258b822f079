/*
 * Moves a vehicle along its track, one great-circle leg at a time. SetTrack places it at the first
 * point and leaves it stopped, Start sets the clock, and Drift spends the game seconds passed
 * since, calling Arrive at each goal until the time or the track runs out. The current position,
 * the goal and `bearing` must describe the same leg, so whatever starts a new leg computes the
 * axis again.
 */
#include "StratGameLib/vehicles/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "StratGameLib/globe/GeosphereScene.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// A height factor of 1 puts the mark on the globe's surface.
constexpr float kVehicleMarkHeight = 1.0f;

// Infinities are refused as well as NaN, and both coordinates have to pass.
bool IsNumber(const CGeoPoint& point) { return std::isfinite(point.longitude) && std::isfinite(point.lattitude); }

}  // namespace

void CVehicleController::GetMatrices(jrx::SMat4_4& out) const
{
    out = jrx::SMat4_4();
    if (const CGeosphereScene* scene = GGeosphereScene())
        scene->GetMarkMatrix(currentPos.point, kVehicleMarkHeight, facing, out);
}

void CVehicleController::SetTrack(const TPathPointList& newTrack)
{
    if (newTrack.empty()) return;
    currentPos = newTrack[0];
    if (newTrack.size() >= 2) desiredPos = newTrack[1];
    GetGreatCircleAxis(currentPos.point, desiredPos.point, bearing);
    track = newTrack;
    stopped = true;
}

void CVehicleController::Start(int now, bool)
{
    lastTickCount = now;
    stopped = false;
}

// Leaves `justStopped` as it was, so a halt does not count as an arrival.
void CVehicleController::Halt()
{
    track.assign(1, currentPos);
    desiredPos = currentPos;
    stopped = true;
    target = tHalted;
}

void CVehicleController::Drift(int now)
{
    int steps = now - lastTickCount;
    while (steps > 0 && !stopped) {
        // Equal or opposite points give no great circle to move on (the
        // axis is not a unit vector): the goal counts as reached at once,
        // so no point of the motion becomes a NaN.
        const bool noCircle = !(bearing.Length() > 0.5f);
        CGeoPoint moved;
        if (!noCircle && MoveOnGreatCircle(bearing, currentPos.point, speed, steps, desiredPos.point, moved, facing)) {
            currentPos.point = moved;
            break;
        }
        // Passed: bisect for the steps that still end short of the goal.
        int lo = 0;
        // With 10 steps and a goal passed at the 7th, the probes 5, 7 and 6 end with lo = 6, and 4
        // steps remain for the next leg. Without a circle the loop is skipped and no time is
        // spent.
        int hi = noCircle ? 0 : steps;
        while ((hi - lo) / 2 != 0) {
            const int mid = lo + (hi - lo) / 2;
            // Probes turn a copy, so the trial moves leave `facing` alone.
            float heading = facing;
            if (MoveOnGreatCircle(bearing, currentPos.point, speed, mid, desiredPos.point, moved, heading))
                lo = mid;
            else
                hi = mid;
        }
        steps -= lo;
        Arrive();
    }
    // The clock follows even while stopped, so time spent standing is not made up later.
    lastTickCount = now;
}

// A track A, B, C becomes B, C with C as the goal; A, B becomes just B and the journey ends. Each
// call either shortens the track or leaves the vehicle stopped, which is what ends the loop in
// Drift.
void CVehicleController::Arrive()
{
    currentPos = desiredPos;
    stopped = justStopped = true;
    if (track.size() <= 1) return;
    track.erase(track.begin());
    if (track.size() <= 1) return;
    desiredPos = track[1];
    GetGreatCircleAxis(currentPos.point, desiredPos.point, bearing);
    stopped = justStopped = false;
}

void CVehicleController::DropPointsNotNumbers()
{
    // The positions are repaired first because the bearing below may be computed from them.
    for (NVehiclePath::SPathPoint* p : {&currentPos, &desiredPos})
        if (!IsNumber(p->point)) p->point = CGeoPoint();
    std::erase_if(track, [](const NVehiclePath::SPathPoint& p) { return !IsNumber(p.point); });
    if (!std::isfinite(bearing.x) || !std::isfinite(bearing.y) || !std::isfinite(bearing.z))
        GetGreatCircleAxis(currentPos.point, desiredPos.point, bearing);
    if (!std::isfinite(facing)) facing = 0.0f;
    if (!std::isfinite(speed)) speed = kSpeedUnit;
}

int SVec3Saveable::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "SVec3Saveable", fieldName, objFlags, jrx::MDSField("x", x),
                            jrx::MDSField("y", y), jrx::MDSField("z", z));
}

int CVehicleController::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    using jrx::MDSRecordField;
    return jrx::MDSRecordOf(
        this, flags, archive, "CVehicleController", fieldName, objFlags, MDSField("(int&)target", target),
        MDSField("(int&)targetSlotId", targetSlotId), MDSField("targetTerritoryOffs", targetTerritoryOffs),
        MDSField("track", track, true), MDSRecordField("currentPos", currentPos),
        MDSRecordField("desiredPos", desiredPos), MDSField("speed", speed), MDSField("stopped", stopped),
        MDSField("awayToSpace", awayToSpace), MDSField("justStopped", justStopped), MDSRecordField("bearing", bearing),
        MDSField("facing", facing), jrx::MDSIntegerItemField("lastTickCount", lastTickCount));
}
