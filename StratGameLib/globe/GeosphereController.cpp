/*
 * Turns steering requests into smooth motions of zoom, latitude (xrot) and longitude (zrot).
 * Requests change only the desired values; StartMotion then works out, for each axis, the distance
 * and a peak speed that covers it in motionTime, whatever the distance. Update computes the
 * current values from the time since motionStart, and GetGlobeMatrix turns them into a matrix.
 * Update also compares held keys with those of the previous call, so it should run once per frame.
 */
#include "StratGameLib/globe/GeosphereController.h"

#include <algorithm>
#include <cmath>

#include "StratGameLib/geography/GeoPoint.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"

namespace {

// Zooming in raises the step. GetGlobeMatrix scales by the entry plus 1, from 0.2 at step 0 to
// 1.167 at step 8, so entries must stay above -1.
constexpr float kZoomTable[CGeosphereController::kZoomSteps] = {-0.8f,   -0.77f,  -0.72f, -0.667f, -0.5f,
                                                                -0.333f, -0.167f, 0.0f,   0.167f};
constexpr double kRadToDeg = 57.29577951308232;
constexpr float kMaxLattitude = 90.0f;

// Into [-180, 180] by one turn at most.
float WrapOnce(float degrees)
{
    // 190 becomes -170, but 550 becomes only 190, so callers must not be more than one turn out.
    if (degrees > 180.0f) return degrees - 360.0f;
    if (degrees < -180.0f) return degrees + 360.0f;
    return degrees;
}

CGUIWndManager* GuiManager()
{
    BasicApp* app = BasicApp::GetApp();
    DesktopWnd* window = app ? app->GetMainWindow() : nullptr;
    return window ? window->GetGUI() : nullptr;
}

}  // namespace

CGeosphereController::CGeosphereController()
{
    // Must come first, since the zoom values below are read from the table.
    ResetZoomTable();
    zoomFactor = desiredZoomFactor = oldZoomFactor = zoomTable[0];
}

void CGeosphereController::ResetZoomTable() { zoomTable.assign(std::begin(kZoomTable), std::end(kZoomTable)); }

std::array<CGeosphereController::SAxisMotion, 3> CGeosphereController::Axes()
{
    // Each row lists start, start speed, peak speed, distance and current value, as pointers into
    // this object. yrot has no row: it jumps to its target when Update finds no motion running.
    return {{{&oldZoomFactor, &zoomFactorV0, &zoomFactorVMax, &zoomFactorS, &zoomFactor},
             {&startXRot, &xrotV0, &xrotMax, &xrotS, &xrot},
             {&startZRot, &zrotV0, &zrotMax, &zrotS, &zrot}}};
}

void CGeosphereController::Rotate(float longitude, float lattitude, uint32_t time)
{
    desiredRot = longitude;
    desiredXRot = lattitude;
    desiredZoomFactor = zoomTable[size_t(desiredZoomStep)];
    StartMotion(time);
}

void CGeosphereController::Rotate(const CGeoPoint& point, uint32_t time)
{
    Rotate(point.longitude, point.lattitude, time);
}

void CGeosphereController::ForceRotate(float longitude, float lattitude)
{
    desiredRot = zrot = longitude;
    desiredXRot = xrot = lattitude;
    // zoomFactor itself is not set here; with `moving` off, the next Update copies the target into
    // it.
    desiredZoomFactor = zoomTable[size_t(desiredZoomStep)];
    // A forced view ends any motion, also one started less than a motion's
    // length after the GUI clock began.
    motionStart = 0;
    moving = false;
}

void CGeosphereController::ForceRotate(const CGeoPoint& point) { ForceRotate(point.longitude, point.lattitude); }

void CGeosphereController::RotateToPicked(const jrx::SVec3& p0, const jrx::SVec3& p1, float radius, uint32_t time)
{
    float longitude = 0.0f, lattitude = 0.0f;
    // A ray that misses the globe leaves the view and any running motion alone.
    if (IntersectRayWithGlobe(longitude, lattitude, p0, p1, radius)) Rotate(longitude, lattitude, time);
}

void CGeosphereController::ZoomIn(int count, uint32_t time)
{
    // Does not touch keyHeld, so the step is not repeated as a held key's would be.
    StepKey(kZoomInKey, count);
    StartMotion(time);
}

void CGeosphereController::ZoomOut(int count, uint32_t time)
{
    StepKey(kZoomOutKey, count);
    StartMotion(time);
}

// Changes targets only; the caller must start the motion. Latitude stops at the poles, while
// longitude may run past 180 and is wrapped by StartMotion.
void CGeosphereController::StepKey(EKey key, int count)
{
    const float degrees = rotateStep * float(count);
    switch (key) {
    case kZoomInKey:
    case kZoomOutKey:
        // The step is clamped because it indexes the table: from step 7, zooming in by 3 stops at
        // 8.
        desiredZoomStep = std::clamp(desiredZoomStep + (key == kZoomInKey ? count : -count), 0, kZoomSteps - 1);
        desiredZoomFactor = zoomTable[size_t(desiredZoomStep)];
        break;
    case kWestKey: desiredRot -= degrees; break;
    case kEastKey: desiredRot += degrees; break;
    case kNorthKey: desiredXRot = std::min(kMaxLattitude, desiredXRot + degrees); break;
    case kSouthKey: desiredXRot = std::max(-kMaxLattitude, desiredXRot - degrees); break;
    default: break;
    }
}

void CGeosphereController::PressKey(EKey key, int count, uint32_t time)
{
    // Only the first press steps. Further presses before the release are ignored, and repeating is
    // left to RepeatHeldKeys.
    if (!keyHeld[key]) {
        StepKey(key, count);
        StartMotion(time);
    }
    keyHeld[key] = true;
}

void CGeosphereController::ResetKeys()
{
    keyHeld.fill(false);
    // Cleared too, or a key pressed again before the next Update would count as held since the
    // last one.
    keyHeldBefore.fill(false);
}

void CGeosphereController::StartMotion(uint32_t time)
{
    desiredRot = WrapOnce(desiredRot);
    zrot = WrapOnce(zrot);
    const uint32_t duration = uint32_t(motionTime);
    const float d = float(motionTime);
    // Unsigned subtraction, so the result stays right when the millisecond clock wraps.
    const uint32_t elapsed = time - motionStart;
    const float e = float(elapsed);
    zoomFactorS = desiredZoomFactor - zoomFactor;
    xrotS = desiredXRot - xrot;
    zrotS = desiredRot - zrot;
    // Takes the shorter way round: from 170 to -170 the difference is -340, which becomes +20
    // across the 180 meridian.
    if (zrotS < -180.0f)
        zrotS = desiredRot + 360.0f - zrot;
    else if (zrotS > 180.0f)
        zrotS = desiredRot - (zrot + 360.0f);
    for (SAxisMotion& axis : Axes()) {
        // The new start speed is the running motion's current speed, so a change of target causes
        // no jerk. It is computed from the old peak and the old motionStart, so both may be
        // replaced only afterwards.
        float& v0 = *axis.startSpeed;
        float& peak = *axis.peakSpeed;
        // The speed the running motion has now.
        if (!moving)
            v0 = 0.0f;
        else if (elapsed < duration / 2)
            v0 = v0 + 2.0f * e * (peak - v0) / d;
        else if (elapsed < duration)
            v0 = (d - e) * peak * 2.0f / d;
        else
            v0 = 0.0f;
        // Speed goes evenly from v0 to the peak in the first half and down to 0 in the second,
        // covering d * (v0 / 4 + peak / 2). For 20 degrees in 500 ms from rest the peak is 0.08
        // degrees per ms. A motionTime of 0 must not reach the division.
        peak = motionTime != 0 ? 2.0f * *axis.distance / d - v0 / 2.0f : 0.0f;
        if (motionTime == 0) v0 = 0.0f;
    }
    oldZoomFactor = zoomFactor;
    startXRot = xrot;
    startZRot = zrot;
    motionStart = time;
    moving = true;
}

void CGeosphereController::Update(uint32_t now)
{
    const uint32_t duration = uint32_t(motionTime);
    const uint32_t elapsed = now - motionStart;
    // Once the time is up the targets are copied exactly, so no rounding error remains.
    if (moving && motionTime != 0 && elapsed < duration) {
        if (startZRot < -180.0f) startZRot += 360.0f;
        if (zrot < -180.0f) zrot += 360.0f;
        const float d = float(motionTime), e = float(elapsed);
        // The two formulas meet at half time: with 20 degrees, 500 ms and a peak of 0.08, both
        // give 10 degrees at 250 ms.
        const bool firstHalf = elapsed < duration / 2;
        for (SAxisMotion& axis : Axes()) {
            const float v0 = *axis.startSpeed, peak = *axis.peakSpeed;
            *axis.value = firstHalf ? *axis.start + v0 * e + (peak - v0) * e * e / d
                                    : *axis.start + *axis.distance - peak * (d - e) * (d - e) / d;
        }
        // Repeating before the motion has run out hands its speed to the next one, so a held key
        // turns the globe without stopping at each step.
        if (!firstHalf) RepeatHeldKeys(now);
    } else {
        zrot = desiredRot;
        xrot = desiredXRot;
        yrot = desiredYRot;
        zoomFactor = desiredZoomFactor;
        moving = false;
    }
    // Wrapping the shown value does not disturb a running motion, which is computed from startZRot
    // and not from the last zrot.
    zrot = WrapOnce(zrot);
    // Must follow RepeatHeldKeys, which needs the state of the previous call. A key pressed and
    // released between two updates therefore gives just its first step.
    keyHeldBefore = keyHeld;
}

void CGeosphereController::RepeatHeldKeys(uint32_t now)
{
    for (int first = 0; first < kKeyCount; first += 2) {
        const int second = first + 1;
        // Neighbouring EKey values, starting from an even one, form a pair; when both keys are
        // held they cancel out.
        if (keyHeld[size_t(first)] == keyHeld[size_t(second)]) continue;
        const EKey held = keyHeld[size_t(first)] ? EKey(first) : EKey(second);
        if (!keyHeldBefore[held]) continue;
        StepKey(held, 1);
        // With keys of two pairs held this runs twice in one call. The second time no time has
        // elapsed, so the speeds are kept and both axes move together.
        StartMotion(now);
    }
}

void CGeosphereController::GetGlobeMatrix(jrx::SMat4_4& out, const jrx::SMat4_4& camera) const
{
    out = jrx::SMat4_4(kGlobeScale);
    jrx::SMat4_4 rotation = camera;
    // Only the camera's orientation is to be undone, not its place.
    rotation.SetTranslation({0.0f, 0.0f, 0.0f});
    jrx::SMat4_4 inverse;
    rotation.Inverse(inverse);
    out *= inverse;
    out.RotateDeg(xrot - 90.0f, {1.0f, 0.0f, 0.0f});
    out.RotateDeg(-zrot - 90.0f, {0.0f, 0.0f, 1.0f});
    // Applies the zoom as a scale; being uniform, it does not distort the rotation.
    out.ScaleUniform(zoomFactor + 1.0f);
}

int CGeosphereController::GetWindowX(int screenX) const
{
    if (!hostWindow) return screenX;
    int rect[4];
    hostWindow->GetWindowRect(rect);
    return screenX - rect[0];
}

int CGeosphereController::GetWindowY(int screenY, bool flip) const
{
    if (!hostWindow) return screenY;
    int rect[4];
    hostWindow->GetWindowRect(rect);
    const int y = screenY - rect[1];
    return flip ? rect[3] - y : y;
}

int CGeosphereController::GetCursorWindowX() const
{
    const CGUIWndManager* gui = GuiManager();
    // Without a GUI the cursor counts as screen x 0, which is still converted and can come out
    // negative.
    return GetWindowX(gui ? gui->GetCursorX() : 0);
}

int CGeosphereController::GetCursorWindowY(bool flip) const
{
    const CGUIWndManager* gui = GuiManager();
    return GetWindowY(gui ? gui->GetCursorY() : 0, flip);
}

int CGeosphereController::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    // The record names the start rotations with the targets' keys: each
    // second occurrence of a key is read into the start value.
    const int result = jrx::MDSRecord(
        flags, archive, "GeosphereController", fieldName, groupMask, jrx::MDSField("zoomFactor", zoomFactor),
        jrx::MDSField("xrot", xrot), jrx::MDSField("yrot", yrot), jrx::MDSField("zrot", zrot),
        jrx::MDSField("desiredZoomStep", desiredZoomStep), jrx::MDSField("oldZoomFactor", oldZoomFactor),
        jrx::MDSField("desiredXRot", desiredXRot), jrx::MDSField("desiredYRot", desiredYRot),
        jrx::MDSField("desiredRot", desiredRot), jrx::MDSField("desiredXRot", startXRot),
        jrx::MDSField("desiredYRot", startYRot), jrx::MDSField("desiredRot", startZRot),
        jrx::MDSField("zoomFactorV0", zoomFactorV0), jrx::MDSField("zoomFactorVMax", zoomFactorVMax),
        jrx::MDSField("xrotV0", xrotV0), jrx::MDSField("yrotV0", yrotV0), jrx::MDSField("zrotV0", zrotV0),
        jrx::MDSField("xrotMax", xrotMax), jrx::MDSField("yrotMax", yrotMax), jrx::MDSField("zrotMax", zrotMax),
        jrx::MDSField("zoomFactorS", zoomFactorS), jrx::MDSField("xrotS", xrotS), jrx::MDSField("yrotS", yrotS),
        jrx::MDSField("zrotS", zrotS));
    // From here on the direction in `flags` does not matter: the view comes to rest where it
    // stands, since motionStart is not in the record and no motion could be resumed from it.
    ResetZoomTable();
    // Limited before it is used as an index; a stored step of 12 becomes 8.
    desiredZoomStep = std::clamp(desiredZoomStep, 0, kZoomSteps - 1);
    zoomFactor = desiredZoomFactor = zoomTable[size_t(desiredZoomStep)];
    desiredXRot = xrot;
    desiredRot = zrot;
    motionStart = 0;
    moving = false;
    return result;
}

int IntersectRayWithGlobe(float& longitude, float& lattitude, const jrx::SVec3& p0, const jrx::SVec3& p1, float radius)
{
    const double px = p0.x, py = p0.y, pz = p0.z;
    const double dx = double(p1.x) - px, dy = double(p1.y) - py, dz = double(p1.z) - pz;
    const double r = radius;
    // Coefficients of the quadratic for the points p0 + t * d at distance r from the origin. On a
    // miss the function returns 0 and leaves both outputs unchanged.
    const double a = dx * dx + dy * dy + dz * dz;
    const double b = 2.0 * (px * dx + py * dy + pz * dz);
    const double c = px * px + py * py + pz * pz - r * r;
    const double discriminant = b * b - 4.0 * a * c;
    // A ray without length meets nothing (a degenerate camera must not end the game).
    if (discriminant < 0.0 || a == 0.0) return 0;
    // The smaller root is the near side of the globe for a p0 outside it. t is not limited to 1:
    // from (10,0,0) through (9,0,0) with radius 5 it is 5, a hit at (5,0,0) beyond p1.
    const double t = (-b - std::sqrt(discriminant)) / (2.0 * a);
    const double hx = px + dx * t, hy = py + dy * t, hz = pz + dz * t;
    lattitude = float(std::asin(std::clamp(hz / r, -1.0, 1.0)) * kRadToDeg);
    const double planar = std::sqrt(hx * hx + hy * hy);
    double lon = 0.0;
    // At a pole the longitude has no meaning and stays 0, which also avoids dividing by zero.
    if (planar > 0.0) {
        // Rounding may push the quotient just past 1.
        lon = std::acos(std::clamp(hx / planar, -1.0, 1.0)) * kRadToDeg;
        // acos gives only 0 to 180, so the sign comes from y: a hit at (0,-5,0) is longitude -90.
        if (!(hy > 0.0)) lon = -lon;
    }
    longitude = float(lon);
    return 1;
}
