#include "StratGameLib/vehicles/VehicleController.h"

#include "StratGameLib/services/GlobeScene.h"

namespace {

// A height factor of 1 puts the mark on the globe's surface.
constexpr float kMarkHeight = 1.0f;

}  // namespace

void CVehicleController::GetMatrices(jrx::SMat4_4& out) const
{
    out = jrx::SMat4_4();
    if (const CGeosphereScene* scene = GGeosphereScene())
        scene->GetMarkMatrix(currentPos.point, kMarkHeight, facing, out);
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
        int hi = noCircle ? 0 : steps;
        while ((hi - lo) / 2 != 0) {
            const int mid = lo + (hi - lo) / 2;
            float heading = facing;
            if (MoveOnGreatCircle(bearing, currentPos.point, speed, mid, desiredPos.point, moved, heading))
                lo = mid;
            else
                hi = mid;
        }
        steps -= lo;
        Arrive();
    }
    lastTickCount = now;
}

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
