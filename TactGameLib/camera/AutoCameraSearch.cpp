// The automatic camera's obstruction search: when the player leaves the
// camera alone, it tries views turned or tilted away from the player's view
// in groups of growing penalty until a ray from the look-at point to the eye
// passes the walls and roofs, or a shorter zoom ends in front of them.
#include <cmath>
#include <iterator>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraRules.h"
#include "TactGameLib/camera/GroundProbe.h"
#include "VyxLib/database/GameConstants.h"

namespace {

// One adjustment of the player's view: added tilt and rotation, its penalty
// and the penalty limit of its group (entries with equal limits form one
// group, searched in one call).
struct SAdjustment {
    float tilt, rotation, penalty, groupLimit;
};

constexpr SAdjustment kAdjustments[] = {
    {0, 0, 0, 2},       {10, 0, 1, 2},       {-10, 0, 2, 2},       {0, 10, 1.5f, 2},   {0, -10, 1.5f, 2},
    {20, 0, 2, 4},      {0, 20, 3, 4},       {0, -20, 3, 4},       {30, 0, 3, 4},      {10, 10, 4, 4},
    {10, -10, 4, 4},    {40, 0, 4, 6},       {-20, 0, 3.5f, 6},    {-10, 10, 2.5f, 6}, {-10, -10, 2.5f, 6},
    {0, 30, 4.5f, 6},   {0, -30, 4.5f, 6},   {25, 15, 5, 6},       {25, -15, 5, 6},    {0, 40, 7, 8},
    {0, -40, 7, 8},     {-30, 0, 6.5f, 8},   {50, 0, 5.5f, 8},     {15, 30, 6, 8},     {15, -30, 6, 8},
    {40, 20, 8, 8},     {40, -20, 8, 8},     {0, 60, 8, 10},       {0, -60, 8, 10},    {65, 0, 7.5f, 10},
    {-50, 0, 9, 10},    {-20, 30, 7, 10},    {-20, -30, 7, 10},    {40, 40, 9.5f, 10}, {40, -40, 9.5f, 10},
    {80, 0, 10, 13},    {60, 30, 10, 13},    {60, -30, 10, 13},    {0, 80, 12, 13},    {0, -80, 12, 13},
    {-70, 0, 13, 13},   {30, 70, 12.5f, 13}, {30, -70, 12.5f, 13}, {-10, 100, 20, 99}, {-10, -100, 20, 99},
    {-35, 60, 18, 99},  {-35, -60, 18, 99},  {60, 60, 19, 99},     {60, -60, 19, 99},  {35, 105, 21, 99},
    {35, -105, 21, 99},
};
constexpr int kAdjustmentCount = static_cast<int>(std::size(kAdjustments));
static_assert(kAdjustmentCount == 51);

constexpr float kZoomPenaltyScale = 100.0f;

}  // namespace

bool AutoCamera::TryCandidate(int entry, const jrx::SVec3& lookAt, const jrx::SVec3& angles, float zoom,
                              SCandidate& out) const
{
    const SAdjustment& a = kAdjustments[entry];
    const float tilt = LimitTilt(angles.x + a.tilt, zoom);
    const float rotation = angles.z + a.rotation;
    const jrx::SVec3 eye = lookAt + ViewAxis(tilt, rotation) * zoom;
    SCollisionHit hit;
    float extraPenalty = 0.0f;
    float candidateZoom = zoom;
    if (probeScene->RayCast(lookAt, eye, hit, kCameraRayClasses, 0)) {
        float ground = 0.0f;
        if (GroundHeightBelow(probeScene, eye.x, eye.y, eye.z, ground) && ground > eye.z) return false;
        const float distance = hit.point.Distance(lookAt);
        const float limited = std::fmin(std::fmax(distance, MinZoomDistance), MaxZoomDistance);
        if (distance < limited) return false;
        extraPenalty = zoom != 0.0f ? (1.0f - limited / zoom) * AutoZoomWeight * kZoomPenaltyScale : 0.0f;
        candidateZoom = limited;
    }
    out = {tilt, 0.0f, rotation, std::trunc(candidateZoom), a.penalty + extraPenalty};
    return true;
}

void AutoCamera::SearchClearView()
{
    if (!probeScene) return;
    jrx::SVec3 lookAt = curLookAt;
    if (unliftedHeight != kNoHeight) lookAt.z = unliftedHeight;
    const jrx::SVec3 angles{tiltSaved ? savedTilt : curRotation.x, 0.0f, rotationSaved ? savedRotation : curRotation.z};
    const float zoom = zoomSaved ? savedZoom : curZoom;

    const float groupLimit = kAdjustments[candidateCursor].groupLimit;
    bool appended = false;
    while (candidateCursor < kAdjustmentCount && kAdjustments[candidateCursor].groupLimit == groupLimit) {
        SCandidate candidate;
        if (!TryCandidate(candidateCursor++, lookAt, angles, zoom, candidate)) continue;
        if (!appended) {
            candidates.push_back(candidate);
            appended = true;
        } else if (candidate.penalty < candidates.back().penalty) {
            candidates.back() = candidate;
        }
        if (candidate.penalty <= groupLimit && candidates.size() == 1) break;
    }

    for (size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].penalty <= groupLimit) {
            AcceptCandidate(i);
            return;
        }
    }
    // The search starts over at the first group with an empty list, so an
    // idle camera that accepts nothing cannot grow it without end.
    if (candidateCursor >= kAdjustmentCount) {
        candidateCursor = 0;
        candidates.clear();
    }
}

void AutoCamera::OnAfterLoad(int /*objFlags*/)
{
    if (candidateCursor < 0 || candidateCursor >= kAdjustmentCount ||
        candidates.size() > static_cast<size_t>(kAdjustmentCount)) {
        candidateCursor = 0;
        candidates.clear();
    }
}

void AutoCamera::AcceptCandidate(size_t index)
{
    const SCandidate accepted = candidates[index];
    if (index == 0 && accepted.penalty == 0.0f) {
        StartReturn();
    } else {
        if (!tiltSaved && !rotationSaved && !zoomSaved) {
            savedTilt = curRotation.x;
            savedRotation = curRotation.z;
            savedZoom = curZoom;
            tiltSaved = rotationSaved = zoomSaved = true;
        }
        const jrx::SVec3 angles{accepted.tilt, accepted.roll, accepted.rotation};
        if (!(angles == curRotation)) {
            targetRotation = angles;
            rotationMoving = true;
        }
        if (accepted.zoom != curZoom) {
            targetZoom = accepted.zoom;
            zoomMoving = true;
        }
        avoiding = true;
    }
    candidates.clear();
    candidateCursor = 0;
}

// Back to the player's view when the obstruction view was shown.
void AutoCamera::StartReturn()
{
    if (!tiltSaved && !rotationSaved && !zoomSaved) return;
    if (tiltSaved || rotationSaved) {
        if (!rotationMoving) targetRotation = curRotation;
        if (rotationSaved) targetRotation.z = savedRotation;
        if (tiltSaved) targetRotation.x = savedTilt;
        rotationMoving = true;
    }
    if (zoomSaved) {
        targetZoom = savedZoom;
        zoomMoving = true;
    }
    restoring = true;
}
