/*
 * Steers a view from a negated pivot, pitch, yaw and orbit distance. Command handlers mostly just
 * set velocities or flags, and Update integrates them with the mouse movement, clamps the result
 * and hands a fresh view matrix to SceneCamera. The stored matrix is separate from that per-frame
 * view: SetMatrix fills it, and SyncFromMatrix turns it back into pivot and angles. Saving packs
 * the stored matrix and the pose into one float list, and loading unpacks it and runs Update with
 * zero time.
 */
#include "jrxkit/core/scene/ControllableCamera.h"

#include <cmath>

#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/scene/CameraHost.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace jrx {

namespace {

constexpr float kNormalMove = 2700.0f, kNormalTurn = 210.0f, kNormalZoom = 150.0f;
constexpr float kSlowMove = 200.0f, kSlowTurn = 20.0f, kSlowZoom = 10.0f;
// 16 matrix values, 1 zoom, 3 translation and 3 angles; StoreState and RestoreState must agree on
// this order.
constexpr int kPoseValueCount = 23;

SMat4_4 Rotation(float degrees, const SVec3& axis)
{
    SMat4_4 m;
    m.SetRotationDeg(degrees, axis);
    return m;
}

// a * b: b applied first.
SMat4_4 MatrixProduct(const SMat4_4& a, const SMat4_4& b)
{
    SMat4_4 out;
    a.PreMultiplyTo(b, out);
    return out;
}

// Takes a vector from the rotated view's axes back to world axes, where translation is kept.
SVec3 InverseRotate(const SMat4_4& rotation, const SVec3& v)
{
    SMat4_4 inverse;
    rotation.Inverse(inverse);
    SVec3 out;
    inverse.RotateVectorTo(v, out);
    return out;
}

}  // namespace

ControllableCamera::ControllableCamera()
{
    storedMatrix.SetIdentity();
    ControllableCamera::Reset();
    freeCursor = false;
}

ControllableCamera::~ControllableCamera() = default;

int ControllableCamera::Load(CLoadStream& stream)
{
    // The sync runs whatever the block's result is, and it reads storedMatrix, not the angles held
    // before.
    const int result = SceneCamera::Load(stream);
    SyncFromMatrix();
    return result;
}

void ControllableCamera::Reset()
{
    SceneCamera::Reset();
    panMode = mouseLook = false;
    SMat4_4 identity;
    identity.SetIdentity();
    // This sets the view without going through SetMatrix, so storedMatrix survives a reset.
    SetViewMatrix(&identity);
    pitch = roll = yaw = 0.0f;
    translation = linearVelocity = angularVelocity = {0.0f, 0.0f, 0.0f};
    zoomVelocity = zoom = 0.0f;
    // The speeds keep their values: after a reset in slow mode they stay
    // slow until slow mode is switched on and off again.
    slowMode = 0;
}

void ControllableCamera::SetMatrix(const SMat4_4* m)
{
    // Null leaves the stored matrix as it was but is still passed on. Pivot and angles do not
    // follow here; without SyncFromMatrix the next Update rebuilds the view from the old ones.
    if (m) storedMatrix = *m;
    SceneCamera::SetMatrix(m);
}

void ControllableCamera::LookAt(const SVec3& eye, const SVec3& target, const SVec3&)
{
    translation = -eye;
    const SVec3 d = target - eye;
    // The length test gives a level view when eye and target coincide. A target straight below has
    // elevation -90 and so pitch 0; a level one gives -90, one straight above -180.
    const float elevation = d.Length() > 0.0001f ? std::atan2(d.z, std::sqrt(d.x * d.x + d.y * d.y)) : 0.0f;
    // With x as the first argument, heading is measured from +Y: a target along +X gives a yaw of
    // about 90.
    const float heading = std::atan2(d.x, d.y);
    roll = 0.0f;
    pitch = -(elevation * kRoundPiDegreesPerRadian + 90.0f);
    yaw = heading * kRoundPiDegreesPerRadian;
}

void ControllableCamera::Update(int milliseconds)
{
    float viewport[4];
    GetViewport(viewport);
    const float w = viewport[2], h = viewport[3];
    // Both sizes are divisors below. Returning here also skips the base class's Update.
    if (w <= 0.0f || h <= 0.0f) return;
    const float t = float(milliseconds) * 0.001f;
    // Translation is the pivot negated, so steps act in reverse on the pivot. At yaw 0 in orbit, a
    // y velocity of 2700 over 10 ms gives d.y = 27; translation.y falls by 27 and the pivot moves
    // 27 along +Y.
    const SVec3 d = t * linearVelocity;
    if (zoomVelocity != 0.0f) zoom = std::fmax(0.0f, zoom + t * zoomVelocity);
    if (mouseLook) {
        // Must come before the subtraction, since it refreshes cursorX and cursorY. When the
        // cursor is held, they keep the position read before it was put back on the anchor.
        PollCursor();
        int dx = cursorX - anchorX, dy = cursorY - anchorY;
        if (freeCursor) {
            dx = cursorX - lastX;
            dy = cursorY - lastY;
            lastX = cursorX;
            lastY = cursorY;
        }
        // Width cancels out of the yaw formula, so both axes turn equally per pixel: 10 pixels at
        // height 600 and fovY 60 give 10 / 600 * 60 * 4 = 4 degrees.
        pitch += float(dy) / h * fovY * 4.0f;
        yaw += float(dx) / w * fovY * (w / h) * 4.0f;
    }
    pitch += t * angularVelocity.x;
    roll += t * angularVelocity.y;
    yaw += t * angularVelocity.z;
    // Clamped after both mouse and velocity have been added, so neither can tip the view past
    // straight down or straight up.
    pitch = std::fmin(0.0f, std::fmax(-180.0f, pitch));

    const SMat4_4 rz = Rotation(yaw, yawAxis);
    // Yaw is applied first, about the world's vertical axis, then pitch; the reverse order would
    // tilt the horizon.
    const SMat4_4 r = MatrixProduct(Rotation(pitch, pitchAxis), rz);
    // In orbit the step is turned by the yaw alone, so movement stays level.
    if (zoom > 0.0f)
        translation += InverseRotate(rz, {d.x, -d.y, d.z});
    else
        translation += InverseRotate(r, {d.x, d.z, d.y});

    SMat4_4 view = r;
    view.TranslateVec(translation);
    // Moves the world away along the view's depth axis by zoom, which leaves the pivot at the
    // centre of the view.
    if (zoom > 0.0f) view.TranslateVec(InverseRotate(r, {0.0f, 0.0f, -zoom}));
    // The base version is called directly so that storedMatrix is not overwritten by each frame's
    // view.
    SceneCamera::SetMatrix(&view);
    SceneCamera::Update(milliseconds);
    changed = true;
}

uint8_t ControllableCamera::SyncFromMatrix()
{
    zoom = 0.0f;
    SceneCamera::SetMatrix(&storedMatrix);
    SVec3 eye;
    float rotation[4];
    GetEyeAndRotation(&eye, rotation);
    translation = -eye;
    roll = 0.0f;
    // The rotation is used as an axis and an angle: axis (1, 0, 0) with -90 gives pitch -90 and
    // yaw 0. The pitch is not clamped until the next Update.
    pitch = rotation[0] * rotation[3];
    yaw = rotation[2] * rotation[3];
    return 0;
}

void ControllableCamera::SetSlowMode(bool on)
{
    const bool wasOn = slowMode != 0;
    slowMode = on ? 1 : 0;
    // Repeating the same mode must not scale the velocities again. A running move of 2700 becomes
    // 200 when slow mode starts and 2700 again when it ends.
    if (on == wasOn) return;
    moveSpeed = on ? kSlowMove : kNormalMove;
    turnSpeed = on ? kSlowTurn : kNormalTurn;
    zoomSpeed = on ? kSlowZoom : kNormalZoom;
    linearVelocity *= on ? kSlowMove / kNormalMove : kNormalMove / kSlowMove;
    angularVelocity *= on ? kSlowTurn / kNormalTurn : kNormalTurn / kSlowTurn;
}

void ControllableCamera::SetAngles(const SVec4& v)
{
    pitch = v.x;
    roll = v.y;
    yaw = v.z;
}

// --- mouse look -------------------------------------------------------------------

uint8_t ControllableCamera::BeginMouseLook()
{
    CameraHost& host = CameraHost::Get();
    mouseLook = true;
    // The start position is recorded before any Update, so the first frame sees only movement made
    // after this call.
    host.GetGuiCursor(cursorX, cursorY);
    if (freeCursor) {
        lastX = cursorX;
        lastY = cursorY;
    } else {
        anchorX = cursorX;
        anchorY = cursorY;
    }
    host.HideCursorFully();
    return 0;
}

uint8_t ControllableCamera::EndMouseLook()
{
    mouseLook = false;
    CameraHost::Get().ShowCursorFully();
    return 0;
}

void ControllableCamera::PollCursor()
{
    CameraHost& host = CameraHost::Get();
    host.GetGuiCursor(cursorX, cursorY);
    // With the anchor at 400 and a reading of 410, cursorX stays 410 for Update's difference of 10
    // while the cursor returns to 400, ready for the next frame.
    if (!freeCursor && (cursorX != anchorX || cursorY != anchorY)) host.SetCursorFromGui(anchorX, anchorY);
}

// --- command handlers ----------------------------------------------------------------

uint8_t ControllableCamera::PanModeOn()
{
    panMode = true;
    return 0;
}

uint8_t ControllableCamera::PanModeOff()
{
    panMode = false;
    return 0;
}

uint8_t ControllableCamera::Pan(const SVec3& v)
{
    // The vector is added in world axes, without scaling by time or speed; the pivot itself moves
    // by -v.
    if (panMode)
        translation += v;
    else
        panMode = true;
    return 0;
}

uint8_t ControllableCamera::ChangeFov(float degrees)
{
    // Mouse look scales with fovY, so a narrower field also makes it turn more slowly.
    SetVerticalFov(fovY + degrees);
    return 0;
}

uint8_t ControllableCamera::SetAngularVelocity(const SVec3& v)
{
    angularVelocity = v;
    return 0;
}

uint8_t ControllableCamera::YawPlus()
{
    // Only this component changes, so turns on different axes combine, and it runs until stopped
    // or replaced. The speed is copied now; SetSlowMode rescales it later if needed.
    angularVelocity.z = turnSpeed;
    return 0;
}
uint8_t ControllableCamera::YawMinus()
{
    angularVelocity.z = -turnSpeed;
    return 0;
}
uint8_t ControllableCamera::PitchMinus()
{
    angularVelocity.x = -turnSpeed;
    return 0;
}
uint8_t ControllableCamera::PitchPlus()
{
    angularVelocity.x = turnSpeed;
    return 0;
}
uint8_t ControllableCamera::RollMinus()
{
    angularVelocity.y = -turnSpeed;
    return 0;
}
uint8_t ControllableCamera::RollPlus()
{
    angularVelocity.y = turnSpeed;
    return 0;
}
uint8_t ControllableCamera::StopTurning()
{
    angularVelocity = {0.0f, 0.0f, 0.0f};
    return 0;
}
uint8_t ControllableCamera::StopYaw()
{
    angularVelocity.z = 0.0f;
    return 0;
}
uint8_t ControllableCamera::StopPitch()
{
    angularVelocity.x = 0.0f;
    return 0;
}
uint8_t ControllableCamera::StopRoll()
{
    angularVelocity.y = 0.0f;
    return 0;
}

uint8_t ControllableCamera::SetLinearVelocity(const SVec3& v)
{
    linearVelocity = v;
    return 0;
}

uint8_t ControllableCamera::MoveXPlus()
{
    linearVelocity.x = moveSpeed;
    return 0;
}
uint8_t ControllableCamera::MoveXMinus()
{
    linearVelocity.x = -moveSpeed;
    return 0;
}
uint8_t ControllableCamera::MoveZPlus()
{
    // In orbit this component stays on the world's vertical axis; in free flight Update feeds it
    // to the view's vertical axis, and y to its depth.
    linearVelocity.z = moveSpeed;
    return 0;
}
uint8_t ControllableCamera::MoveZMinus()
{
    linearVelocity.z = -moveSpeed;
    return 0;
}
uint8_t ControllableCamera::MoveYPlus()
{
    linearVelocity.y = moveSpeed;
    return 0;
}
uint8_t ControllableCamera::MoveYMinus()
{
    linearVelocity.y = -moveSpeed;
    return 0;
}
uint8_t ControllableCamera::StopMoving()
{
    linearVelocity = {0.0f, 0.0f, 0.0f};
    return 0;
}
uint8_t ControllableCamera::StopMoveX()
{
    linearVelocity.x = 0.0f;
    return 0;
}
uint8_t ControllableCamera::StopMoveZ()
{
    linearVelocity.z = 0.0f;
    return 0;
}
uint8_t ControllableCamera::StopMoveY()
{
    linearVelocity.y = 0.0f;
    return 0;
}

uint8_t ControllableCamera::ZoomBy(float amount)
{
    // At zoomSpeed 150, an amount of 2 takes zoom from 1000 to 700. Reaching 0 ends orbit, and
    // Update then moves along the view's own axes.
    zoom = std::fmax(0.0f, zoom - amount * zoomSpeed);
    return 0;
}

uint8_t ControllableCamera::ZoomIn()
{
    // Negative because zoom is a distance; Update stops it at 0.
    zoomVelocity = -zoomSpeed;
    return 0;
}
uint8_t ControllableCamera::ZoomOut()
{
    zoomVelocity = zoomSpeed;
    return 0;
}
uint8_t ControllableCamera::ZoomStop()
{
    zoomVelocity = 0.0f;
    return 0;
}
uint8_t ControllableCamera::SlowModeOn()
{
    SetSlowMode(true);
    return 0;
}
uint8_t ControllableCamera::SlowModeOff()
{
    SetSlowMode(false);
    return 0;
}

// --- saved state ---------------------------------------------------------------------

void ControllableCamera::StoreState()
{
    // Assigning replaces older contents, so the list always ends up with exactly 23 numbers.
    state.assign(storedMatrix.m, storedMatrix.m + 16);
    state.insert(state.end(), {zoom, translation.x, translation.y, translation.z, pitch, roll, yaw});
}

void ControllableCamera::RestoreState()
{
    // A short list changes nothing, not even part of the pose.
    if (int(state.size()) < kPoseValueCount) return;
    for (int i = 0; i < 16; ++i) storedMatrix.m[i] = state[size_t(i)];
    zoom = state[16];
    translation = {state[17], state[18], state[19]};
    pitch = state[20];
    roll = state[21];
    yaw = state[22];
    // Zero time adds no velocity step but rebuilds the view from the restored pivot, angles and
    // zoom.
    Update(0);
}

namespace {

// The pose travels in the state numbers: packed before saving, unpacked
// after loading. The numbers are emptied before loading so that a record
// giving fewer than a full pose is told from one that gives all of it.
void PackState(void* camera, int, CMDSArchive&) { static_cast<ControllableCamera*>(camera)->StoreState(); }

void UnpackState(void* camera, int, CMDSArchive& archive)
{
    // Valid only because Serialize sets the record pointer from a ControllableCamera; the cast
    // itself checks nothing.
    auto& self = *static_cast<ControllableCamera*>(camera);
    if (int(self.GetState().size()) >= kPoseValueCount) {
        self.RestoreState();
        return;
    }
    // Shared by every camera, so only the first short record in a run is logged.
    static bool reported = false;
    if (!reported) {
        const CLoadStream* load = archive.GetLoadStream();
        tvk::LogPrintf("%s: a camera's \"tmpValues\" hold %d of its %d pose values; the camera keeps its pose\n",
                       load && load->GetFileName() ? load->GetFileName() : "save", int(self.GetState().size()),
                       kPoseValueCount);
        reported = true;
    }
}

}  // namespace

int ControllableCamera::Serialize(int flags, CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    // Otherwise 23 numbers left by an earlier StoreState could pass the size test in UnpackState
    // and bring back an old pose.
    if ((flags & kMDSLoad) && (objFlags & kMDSGroup)) state.clear();
    SMDSRecordForm form = MDSSaveForm();
    form.record = this;
    form.onBeforeSave = &PackState;
    form.onAfterLoad = &UnpackState;
    return MDSRecordAs(form, flags, archive, "DebugCamera", name, objFlags, MDSField("screenLimitsCamera", freeCursor),
                       MDSField("defTurnSpeed", turnSpeed), MDSField("defMoveSpeed", moveSpeed),
                       MDSField("defZoomSpeed", zoomSpeed), MDSField("tmpValues", state), MDSField("playing", playing));
}

}  // namespace jrx
