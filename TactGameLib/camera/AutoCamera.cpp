/*
 * Turns steering, view requests and the ground below into one view matrix per frame. Requests such
 * as a look-at or a zoom key set targets and flags; the frame update then applies mouse look,
 * ground ride, movement and turning before it glides the current look-at, angles and zoom towards
 * those targets. The limits are applied after steering and after glide steps, and a correction
 * ends the glide it interrupts. Player input stamps a clock, and once that stamp is old enough and
 * the look-at rests, the obstruction search may pick another view while the player's own stays
 * saved for the way back.
 */
#include "TactGameLib/camera/AutoCamera.h"

#include <cmath>

#include "TactGameLib/camera/CameraMotion.h"
#include "TactGameLib/camera/CameraRules.h"
#include "TactGameLib/camera/GroundProbe.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "VyxLib/database/GameConstants.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/scene/CameraHost.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

constexpr float kStartZoom = 600.0f;
constexpr float kMinStepZoom = 100.0f;
constexpr float kHorizontal = -90.0f;
constexpr float kRideHeight = 200.0f;
constexpr float kRideDeadBand = 20.0f;
constexpr float kEyeClearance = 150.0f;
constexpr float kLookAtStop = 50.0f, kRotationStop = 0.1f, kZoomStop = 10.0f;
constexpr int32_t kIdleDelay = 500;

// The two overloads let Glide measure the remaining way of a vector and of a plain float with the
// same code.
float Magnitude(const jrx::SVec3& v) { return v.Length(); }
float Magnitude(float v) { return std::fabs(v); }

// One step of a glide of `value` towards `goal` (the way measured) and
// `target` (where a full step lands): false when the glide ends.
template <typename T>
bool Glide(T& value, const T& goal, const T& target, float u, float stopDistance)
{
    // A long frame can push u to 1 or beyond (300 ms at 0.4% per millisecond give 1.2), and a step
    // that large would overshoot, so the value lands on the target instead.
    if (u >= 1.0f) {
        value = target;
        return false;
    }
    const T rest = goal - value;
    // The value stays where it is without a snap to the goal, so a look-at glide may end almost 50
    // units short.
    if (Magnitude(rest) < stopDistance) return false;
    value = value + rest * u;
    return true;
}

bool IsZero(const jrx::SVec3& v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

// Clock sums and differences wrap instead of overflowing.
int32_t AddClockTime(int32_t a, int32_t b)
{
    // Signed overflow is undefined in C++, so the sum is made in unsigned arithmetic; Elapsed does
    // the same and stays right across the wrap of the clock.
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t Elapsed(int32_t now, int32_t since)
{
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(since));
}

// The smallest zoom that keeps the eye within kOverhang beyond each vertical
// side of `limits` it lies beyond; `zoom` when none.
float OverhangZoom(const jrx::SAABox3& limits, const jrx::SVec3& eye, const jrx::SVec3& lookAt, float zoom)
{
    struct SSide {
        float side, eye, lookAt;
    };
    // Example with a side at x = 0, the look-at at x = 1000, the eye at x = -2000, a zoom of 3000
    // and an overhang of 1000: the reach is 3000, so this side allows (1000 + 1000) / 3000 * 3000
    // = 2000, which puts the eye at x = -1000.
    const SSide sides[] = {{limits.min.x, eye.x, lookAt.x},
                           {limits.max.x, eye.x, lookAt.x},
                           {limits.min.y, eye.y, lookAt.y},
                           {limits.max.y, eye.y, lookAt.y}};
    float shortest = zoom;
    for (const SSide& s : sides) {
        if (!(std::fabs(s.eye - s.side) > kOverhang)) continue;
        const float reach = std::fabs(s.eye - s.lookAt);
        // With eye and look-at level on this axis the zoom does not move the eye along it, and the
        // division below would be by zero.
        if (reach == 0.0f) continue;
        shortest = std::fmin(shortest, (std::fabs(s.lookAt - s.side) + kOverhang) / reach * zoom);
    }
    return shortest;
}

// The building level the battle shows; 0 without a battle.
int32_t ShownLevel()
{
    const NodesInfoMng* nodes = TactGame::Exists() ? TactGame::GetNodesInfoMng() : nullptr;
    return nodes ? nodes->actualMainLevel : 0;
}

}  // namespace

AutoCamera::AutoCamera() : limits(DefaultCameraLimits()), unliftedHeight(kNoHeight)
{
    // Must come before Reset, which decomposes this matrix into the starting look-at and angles.
    lastView.SetIdentity();
    AutoCamera::Reset();
}

AutoCamera::~AutoCamera() = default;

int AutoCamera::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    using jrx::MDSField;
    using jrx::MDSVec3Field;
    return jrx::MDSRecordOf(
        this, flags, archive, "AutoCamera", name, objFlags, MDSVec3Field("curLookAt", &curLookAt.x),
        MDSVec3Field("curRotation", &curRotation.x), MDSField("curZoom", curZoom),
        MDSVec3Field("targetLookAt", &targetLookAt.x), MDSVec3Field("targetRotation", &targetRotation.x),
        MDSField("targetZoom", targetZoom), MDSField("lookAtMoving", lookAtMoving),
        MDSField("rotationMoving", rotationMoving), MDSField("zoomMoving", zoomMoving), MDSField("avoiding", avoiding),
        MDSField("restoring", restoring), MDSField("tiltSaved", tiltSaved), MDSField("rotationSaved", rotationSaved),
        MDSField("zoomSaved", zoomSaved), MDSField("savedTilt", savedTilt), MDSField("savedRotation", savedRotation),
        MDSField("savedZoom", savedZoom), MDSField("clock", clock), MDSField("activityTime", activityTime),
        MDSField("candidates", candidates, true), MDSField("candidateCursor", candidateCursor));
}

int AutoCamera::SCandidate::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    using jrx::MDSField;
    return jrx::MDSRecordOf(this, flags, archive, "AutoCameraCandidate", name, objFlags, MDSField("tilt", tilt),
                            MDSField("roll", roll), MDSField("rotation", rotation), MDSField("zoom", zoom),
                            MDSField("penalty", penalty));
}

void AutoCamera::Reset()
{
    // The base version is named explicitly: this class's own SyncFromMatrix calls Reset, so a
    // virtual call here would recurse without end.
    ControllableCamera::SyncFromMatrix();
    activityTime = clock = 0;
    targetLookAt = targetRotation = {0.0f, 0.0f, 0.0f};
    targetZoom = 0.0f;
    lookAtMoving = rotationMoving = zoomMoving = avoiding = restoring = false;
    candidates.clear();
    candidateCursor = 0;
    curZoom = kStartZoom;
    SceneCamera::SetViewMatrix(&lastView);
    jrx::SVec3 eye;
    float rotation[4];
    jrx::DecomposeViewMatrix(lastView, eye, rotation);
    curLookAt = eye;
    curRotation = {rotation[0] * rotation[3], 0.0f, rotation[2] * rotation[3]};
    unliftedHeight = kNoHeight;
    // Runs once look-at, angles and zoom all have their new values, because it corrects the three
    // against each other.
    ApplyLimits();
    tiltSaved = rotationSaved = zoomSaved = false;
    history.clear();
    historyCursor = -1;
}

uint8_t AutoCamera::SyncFromMatrix()
{
    Reset();
    return 0;
}

void AutoCamera::SetMatrix(const jrx::SMat4_4* m)
{
    if (m) lastView = *m;
    SceneCamera::SetViewMatrix(m);
}

void AutoCamera::SetProbeScene(const CollisionQuery* scene)
{
    // A null scene is ignored and the one set earlier stays in use.
    if (scene) probeScene = scene;
}

void AutoCamera::SetLimits(const jrx::SAABox3& box)
{
    limits = box;
    // The reset also drops running glides, the saved player view and the history, and starts again
    // from lastView.
    Reset();
}

jrx::SVec3 AutoCamera::GetEye() const { return curLookAt + ViewAxis(curRotation.x, curRotation.z) * curZoom; }

// --- player input and requests -------------------------------------------------------

uint8_t AutoCamera::ZoomBy(float amount)
{
    curZoom = std::fmax(kMinStepZoom, curZoom - amount * zoomSpeed);
    ApplyLimits();
    activityTime = clock;
    // The player has chosen a new zoom, so a later return from an obstruction view must not bring
    // the old one back.
    zoomSaved = false;
    return 0;
}

uint8_t AutoCamera::ZoomIn()
{
    targetZoom = MinZoomDistance;
    zoomMoving = true;
    return 0;
}

uint8_t AutoCamera::ZoomOut()
{
    targetZoom = MaxZoomDistance;
    zoomMoving = true;
    return 0;
}

uint8_t AutoCamera::ZoomStop()
{
    zoomMoving = false;
    return 0;
}

// A look-at glide ends as soon as the limits move the look-at, so a target
// beyond them would stop the glide at its first step wherever the look-at
// already stands at that side (a click on the minimap's edge, next to the
// look-at's own): the target is the nearest point within the limits.
void AutoCamera::LookAt(const jrx::SVec3& point, bool immediate)
{
    if (point == GetTranslation()) return;
    PushViewRecord();
    // Points arrive in the engine's negated form: a place at (100, 200, 0) comes in as (-100,
    // -200, 0) and is turned back here.
    targetLookAt = ClampToBox(limits, -point);
    lookAtMoving = !immediate;
    // The target is set as well, and the cleared flag above cancels a glide under way, so nothing
    // pulls the look-at off again.
    if (immediate) curLookAt = targetLookAt;
}

void AutoCamera::LookAtWithRotation(const jrx::SVec3& point, const jrx::SVec3& rotation)
{
    if (point == GetTranslation() && rotation == curRotation) return;
    PushViewRecord();
    targetLookAt = ClampToBox(limits, -point);
    // No rotation glide is started, but one already running heads for this new target from its
    // next step on.
    targetRotation = rotation;
    lookAtMoving = true;
}

void AutoCamera::PlayTo(const SViewRecord& record)
{
    // Records hold the look-at itself, as PushViewRecord stores it, so there is no sign change
    // here as there is in LookAt.
    targetLookAt = record.position;
    targetRotation = record.rotation;
    targetZoom = record.zoom;
    lookAtMoving = zoomMoving = true;
    PushViewRecord();
    if (NodesInfoMng* nodes = TactGame::Exists() ? TactGame::GetNodesInfoMng() : nullptr)
        nodes->ShowLevel(record.level);
    historyCursor = -1;
}

void AutoCamera::PushViewRecord()
{
    // The history holds at most two views: with A and B stored, adding C drops A and leaves B and
    // C.
    if (history.size() > 1) history.erase(history.begin(), history.end() - 1);
    history.push_back({curLookAt, curRotation, curZoom, lastView, ShownLevel()});
}

// --- limits --------------------------------------------------------------------------

bool AutoCamera::ApplyLimits()
{
    const float enteredZoom = curZoom;
    // The eye is taken before any correction, so it belongs to the zoom the call was entered with;
    // the overhang ratio below relies on that pair.
    const jrx::SVec3 eye = GetEye();
    const float zoom = std::fmin(std::fmax(curZoom, MinZoomDistance), MaxZoomDistance);
    float tilt = LimitTilt(curRotation.x, zoom);
    const jrx::SVec3 lookAt = ClampToBox(limits, curLookAt);
    // A tilt below -90 looks upwards; when that view has its eye outside the limits, it is
    // levelled to the horizontal.
    if (!(ClampToBox(limits, eye) == eye) && tilt < kHorizontal) tilt = kHorizontal;
    bool changed = false;
    if (!(lookAt == curLookAt)) {
        curLookAt = lookAt;
        changed = true;
    }
    if (tilt != curRotation.x) {
        curRotation.x = tilt;
        changed = true;
    }
    if (zoom != curZoom) {
        curZoom = zoom;
        changed = true;
    }
    const float overhangZoom = OverhangZoom(limits, eye, lookAt, enteredZoom);
    if (overhangZoom != enteredZoom) {
        curZoom = overhangZoom;
        return true;
    }
    return changed;
}

// --- the frame -----------------------------------------------------------------------

void AutoCamera::Update(int milliseconds)
{
    clock = AddClockTime(clock, milliseconds);
    float viewport[4];
    jrx::GetViewport(viewport);
    // The clock has already advanced, but without a visible viewport nothing moves, and MouseLook
    // is kept from dividing by a zero width or height.
    if (viewport[2] <= 0.0f || viewport[3] <= 0.0f) return;
    if (mouseLook) MouseLook(viewport[2], viewport[3]);
    // Taken before movement, turning and glides, whose limit checks may change the tilt within
    // this frame.
    const bool lookingUp = curRotation.x < kHorizontal;
    // Valid for one frame: RideAndClear may set it and the obstruction search at the end of the
    // same update reads it.
    unliftedHeight = kNoHeight;
    RideAndClear(GetEye());
    const float seconds = static_cast<float>(milliseconds) * 0.001f;
    if (!IsZero(linearVelocity)) Move(seconds);
    if (!IsZero(angularVelocity)) Turn(seconds);
    RunTransitions(static_cast<float>(milliseconds) * kGlidePerMs);
    WatchObstruction(lookingUp);
    lastView = ViewMatrix(curRotation.x, curRotation.z, GetEye());
    SceneCamera::SetViewMatrix(&lastView);
    SceneCamera::Update(milliseconds);
    changed = true;
}

void AutoCamera::MouseLook(float width, float height)
{
    PollCursor();
    // A held cursor is measured from its anchor, a free one from its place in the previous frame,
    // which is why that place is stored below.
    int dx = cursorX - anchorX, dy = cursorY - anchorY;
    if (freeCursor) {
        dx = cursorX - lastX;
        dy = cursorY - lastY;
        lastX = cursorX;
        lastY = cursorY;
    }
    curRotation.x += static_cast<float>(dy) / height * fovY * kMouseLookScale;
    // The width cancels out, leaving dx / height, so a pixel sideways turns the view by the same
    // angle as a pixel up or down.
    curRotation.z += static_cast<float>(dx) / width * (width / height) * fovY * kMouseLookScale;
    ApplyLimits();
    rotationMoving = zoomMoving = false;
    // The saved zoom is kept, since turning the view says nothing about the distance; a later
    // return can still restore it.
    tiltSaved = rotationSaved = false;
    activityTime = clock;
}

// The look-at rides kRideHeight above the ground around it (outside a dead
// band), and is raised when the eye would come closer than kEyeClearance
// to the ground below it.
void AutoCamera::RideAndClear(const jrx::SVec3& eye)
{
    float wanted = curLookAt.z;
    float ground = 0.0f;
    // Example: ground at 100 asks for a look-at at 300. At 290 the gap of 10 is inside the dead
    // band and nothing happens; at 270 the gap of 30 makes 300 the wanted height.
    if (GroundHeightAround(probeScene, curLookAt.x, curLookAt.y, ground)) {
        ground += kRideHeight;
        if (std::fabs(curLookAt.z - ground) > kRideDeadBand) wanted = ground;
    }
    float below = 0.0f;
    if (!avoiding && !restoring && !tiltSaved && !rotationSaved &&
        GroundHeightBelow(probeScene, eye.x, eye.y, eye.z, below)) {
        // The eye rises with the look-at. Example: ground at 500, eye at 600 and look-at at 300
        // give 500 + 150 + 300 - 600 = 350, and the 50 gained lift the eye to 650, exactly 150
        // clear.
        const float cleared = below + kEyeClearance + curLookAt.z - eye.z;
        if (cleared > wanted) {
            if (wanted != curLookAt.z) unliftedHeight = wanted;
            wanted = cleared;
            // During mouse look the height jumps at once instead of gliding, which also makes the
            // comparison below return early.
            if (mouseLook) curLookAt.z = targetLookAt.z = wanted;
        }
    }
    if (wanted == curLookAt.z) return;
    if (lookAtMoving) {
        // A requested glide keeps its horizontal target and takes over just the new height.
        targetLookAt.z = wanted;
    } else {
        targetLookAt = {curLookAt.x, curLookAt.y, wanted};
        lookAtMoving = true;
    }
}

void AutoCamera::Move(float seconds)
{
    const float r = curRotation.z * jrx::kRoundPiRadiansPerDegree;
    // At rotation 0 a positive x speed moves the look-at along -x, and a positive y speed moves it
    // along +y.
    if (linearVelocity.x != 0.0f)
        curLookAt += jrx::SVec3{-std::cos(r), std::sin(r), 0.0f} * (seconds * linearVelocity.x);
    if (linearVelocity.y != 0.0f)
        curLookAt += jrx::SVec3{std::sin(r), std::cos(r), 0.0f} * (seconds * linearVelocity.y);
    if (ApplyLimits()) linearVelocity = {0.0f, 0.0f, 0.0f};
    // The target follows the steered position, otherwise a running glide would drag the look-at
    // back to where it was headed.
    if (lookAtMoving) {
        targetLookAt.x = curLookAt.x;
        targetLookAt.y = curLookAt.y;
    }
    rotationMoving = zoomMoving = false;
    activityTime = clock;
}

void AutoCamera::Turn(float seconds)
{
    curRotation.x += seconds * angularVelocity.x;
    curRotation.z += seconds * angularVelocity.z;
    ApplyLimits();
    rotationMoving = zoomMoving = false;
    tiltSaved = rotationSaved = false;
    activityTime = clock;
}

void AutoCamera::RunTransitions(float u)
{
    if (lookAtMoving) {
        const bool steered = mouseLook || !IsZero(linearVelocity);
        // While the player steers, the goal takes the current x and y, so a partial step changes
        // the height alone and the horizontal rest does not count towards the stop distance.
        const jrx::SVec3 goal = steered ? jrx::SVec3{curLookAt.x, curLookAt.y, targetLookAt.z} : targetLookAt;
        lookAtMoving = Glide(curLookAt, goal, targetLookAt, u, kLookAtStop);
        if (ApplyLimits()) lookAtMoving = false;
    }
    if (rotationMoving) {
        rotationMoving = Glide(curRotation, targetRotation, targetRotation, u, kRotationStop);
        if (ApplyLimits()) rotationMoving = false;
    }
    if (zoomMoving) {
        zoomMoving = Glide(curZoom, targetZoom, targetZoom, u, kZoomStop);
        if (ApplyLimits()) zoomMoving = false;
    }
}

void AutoCamera::WatchObstruction(bool lookingUp)
{
    // The delay is exclusive: at exactly 500 ms since the last input the camera still counts as
    // busy, and at 501 it may search.
    const bool busy =
        lookAtMoving || mouseLook || !IsZero(linearVelocity) || lookingUp || Elapsed(clock, activityTime) <= kIdleDelay;
    if (busy) {
        avoiding = restoring = false;
        return;
    }
    if (!zoomMoving && !rotationMoving) {
        // A finished return has brought the player's view back, so the saved copy is done with;
        // after a finished avoidance it stays, because the next search starts from it.
        if (restoring) tiltSaved = rotationSaved = zoomSaved = false;
        avoiding = restoring = false;
    }
    if (!avoiding && !restoring) SearchClearView();
}
