/*
 * Turns stored velocities and mouse travel into a view matrix. The velocity and mouse commands
 * just record state; Update integrates it into rotation and pan, combines those with defaultMatrix
 * and hands the result to the scene camera. A velocity therefore keeps acting until another
 * command, a Reset or a load replaces it. Saving and loading go through two keyword tables that
 * agree in their first eight words.
 */
#include "jrxkit/core/scene/FpfCamera.h"

#include "jrxkit/core/math/VectorZero.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/CameraHost.h"
#include "jrxkit/core/streams/KeywordTable.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/streams/StreamVectors.h"

namespace jrx {

namespace {

// The values are the 1-based positions of the words in gFpfReaderKeywords, so the enum and that
// table must change together. The first eight also index the writer's table.
enum EFpfCameraKeyword {
    kFpfCurrent = 1,
    kDefCamera,
    kFpfRotation,
    kPan,
    kMoveSpeed,
    kTurnSpeed,
    kDragEnabled,
    kPanEnabled,
    kFpfCameraCurrent,
    kEndOfFpfCurrent,
};
SKeywordTable<10> gFpfReaderKeywords({"FPF_CAMERA_CURRENT", "DEF_CAMERA", "CAMERA", "PAN", "MOVE_SPEED", "TURN_SPEED",
                                      "DRAG_ENABLED", "PAN_ENABLED", "CAMERA_CURRENT", "END_OF_FPF_CAMERA_CURRENT"});
// The writer's table ends with "END_OF_FPF_CAMERA_CURRENT" as keyword 9.
enum { kWriterEnd = 9 };
SKeywordTable<9> gFpfWriterKeywords({"FPF_CAMERA_CURRENT", "DEF_CAMERA", "CAMERA", "PAN", "MOVE_SPEED", "TURN_SPEED",
                                     "DRAG_ENABLED", "PAN_ENABLED", "END_OF_FPF_CAMERA_CURRENT"});

// Left-multiplies `m` by the rotation of `degrees` about `axis`: a turn
// about the camera's own axis.
void TurnAbout(SMat4_4& m, float degrees, const SVec3& axis)
{
    SMat4_4 turn;
    turn.SetRotationDeg(degrees, axis);
    m *= turn;
}

}  // namespace

FpfCamera::FpfCamera()
{
    kind = kFpfCamera;
    rotation.SetIdentity();
    defaultMatrix.SetIdentity();
    // The qualified name binds the call to this class's version, which is also what a virtual call
    // would reach while the constructor runs.
    FpfCamera::Reset();
}

FpfCamera::~FpfCamera() = default;

CMemoryStats& FpfCamera::ReportMemory(CMemoryStats& stats) const
{
    SceneCamera::ReportMemory(stats);
    // Adds just the bytes this class has beyond its base, since the base call above makes its own
    // report.
    stats.Add(int32_t(sizeof(FpfCamera) - sizeof(SceneCamera)), "SceneCamera", true);
    return stats;
}

// The base goes first, so the fields below end at these values whatever it does. The cursor fields
// need no reset: BeginMouseLook sets them anew before a drag uses them.
void FpfCamera::Reset()
{
    SceneCamera::Reset();
    defaultMatrix.SetIdentity();
    rotation.SetIdentity();
    pan = linearVelocity = angularVelocity = {0.0f, 0.0f, 0.0f};
    dragging = false;
    panEnabled = true;
    SMat4_4 identity;
    identity.SetIdentity();
    SetViewMatrix(&identity);
}

// A null `m` keeps the old default placement but is still passed on to the base.
void FpfCamera::SetMatrix(const SMat4_4* m)
{
    if (m) defaultMatrix = *m;
    SceneCamera::SetMatrix(m);
}

void FpfCamera::RecomputeOffsets()
{
    CameraHost& host = CameraHost::Get();
    int x = 0, y = 0, windowX = 0, windowY = 0, width = 0, height = 0;
    host.GetCursorScreenPos(x, y);
    host.GetMainWindowRect(windowX, windowY, width, height);
    // With a window at x = 100 that is 800 wide, the centre is at 500, so a cursor at 510 gives
    // offsetX = 10.
    offsetX = x - windowX - width / 2;
    offsetY = y - windowY - height / 2;
}

void FpfCamera::Update(int milliseconds)
{
    CameraHost& host = CameraHost::Get();
    float viewport[4];
    host.GetViewport(viewport);
    const float h = viewport[3];
    // Seconds, so velocities count per second: 900 units/s over 16 ms is a step of 14.4 units.
    const float t = float(milliseconds) * 0.001f;

    // linearVelocity runs along the camera's own axes, while pan is applied before the rotation.
    // The inverse rotation carries the step into pan's space; without it, flying forward would
    // ignore where the camera looks. The step uses the rotation from before this call's turns.
    SMat4_4 inverse;
    rotation.Inverse(inverse);
    SVec3 step;
    inverse.RotateVectorTo(t * linearVelocity, step);
    pan += step;

    // The components of angularVelocity are yaw, pitch and roll, so x turns about the y axis and y
    // about the x axis. Rotations do not commute; another order gives another view.
    TurnAbout(rotation, t * angularVelocity.x, axisY);
    TurnAbout(rotation, t * angularVelocity.y, axisX);
    TurnAbout(rotation, t * angularVelocity.z, axisZ);

    // With a viewport height of 0 a drag neither turns nor ends: lastX and lastY stay, and the
    // travel counts once the height is positive again.
    if (dragging && h > 0.0f) {
        const int dx = cursorX - lastX, dy = cursorY - lastY;
        // Dragging half the viewport height turns by one fovY. For example, 60 pixels at height
        // 600 and fovY 45 give 60 / 600 * 45 * 2 = 9 degrees.
        TurnAbout(rotation, float(dx) / h * fovY * 2.0f, axisY);
        TurnAbout(rotation, float(dy) / h * fovY * 2.0f, axisX);
        lastX = cursorX;
        lastY = cursorY;
        int windowX = 0, windowY = 0, width = 0, height = 0;
        host.GetMainWindowRect(windowX, windowY, width, height);
        // Centring the system cursor keeps a long drag from stopping at the screen edge. cursorX
        // and cursorY are running totals and are not moved with it.
        host.SetCursorScreenPos(windowX + width / 2, windowY + height / 2);
    } else if (!dragging) {
        EndMouseLook();
    }

    SMat4_4 view = rotation;
    view.TranslateVec(pan);
    view.PreMultiply(defaultMatrix);
    // Calls the base version on purpose: this class's SetMatrix would store the finished view as
    // the default placement, and rotation and pan would then pile up with each update.
    SceneCamera::SetMatrix(&view);
    SceneCamera::Update(milliseconds);
    // Set on each update, even when nothing moved.
    changed = true;
}

// --- mouse and commands -------------------------------------------------------------

uint8_t FpfCamera::BeginMouseLook()
{
    CameraHost::Get().GetCursorScreenPos(cursorX, cursorY);
    // Equal last and current positions make the first Update of a drag see no travel.
    lastX = cursorX;
    lastY = cursorY;
    dragging = true;
    RecomputeOffsets();
    return 0;
}

uint8_t FpfCamera::EndMouseLook()
{
    dragging = false;
    offsetX = offsetY = 0;
    return 0;
}

uint8_t FpfCamera::MouseMove(int dx, int dy)
{
    if (dragging) {
        // The offset added is the one left by the previous event. If offsetX is 10 and, after the
        // centring, an event brings dx = -10, the sum is 0 and the jump back does not turn the
        // camera.
        cursorX += dx + offsetX;
        cursorY += dy + offsetY;
        RecomputeOffsets();
    }
    return 0;
}

uint8_t FpfCamera::PanModeOn()
{
    panEnabled = true;
    return 0;
}
uint8_t FpfCamera::PanModeOff()
{
    panEnabled = false;
    return 0;
}
// `v` is added as it is, in pan's space, unlike linearVelocity, which Update first turns by the
// inverse rotation.
uint8_t FpfCamera::Pan(const SVec3& v)
{
    pan += v;
    return 0;
}
uint8_t FpfCamera::ChangeFov(float degrees)
{
    SetVerticalFov(fovY + degrees);
    return 0;
}
// In degrees per second: x is yaw, y pitch, z roll.
uint8_t FpfCamera::SetAngularVelocity(const SVec3& v)
{
    angularVelocity = v;
    return 0;
}
// Sets the speed rather than adding to it, so repeated calls do not speed up. Yaw "plus" is the
// negative direction, whereas pitch and roll "plus" are positive.
uint8_t FpfCamera::YawPlus()
{
    angularVelocity.x = -turnSpeed;
    return 0;
}
uint8_t FpfCamera::YawMinus()
{
    angularVelocity.x = turnSpeed;
    return 0;
}
uint8_t FpfCamera::PitchMinus()
{
    angularVelocity.y = -turnSpeed;
    return 0;
}
uint8_t FpfCamera::PitchPlus()
{
    angularVelocity.y = turnSpeed;
    return 0;
}
uint8_t FpfCamera::RollMinus()
{
    angularVelocity.z = -turnSpeed;
    return 0;
}
uint8_t FpfCamera::RollPlus()
{
    angularVelocity.z = turnSpeed;
    return 0;
}
uint8_t FpfCamera::StopTurning()
{
    angularVelocity = {0.0f, 0.0f, 0.0f};
    return 0;
}
uint8_t FpfCamera::StopYaw()
{
    angularVelocity.x = 0.0f;
    return 0;
}
uint8_t FpfCamera::StopPitch()
{
    angularVelocity.y = 0.0f;
    return 0;
}
uint8_t FpfCamera::StopRoll()
{
    angularVelocity.z = 0.0f;
    return 0;
}
uint8_t FpfCamera::SetLinearVelocity(const SVec3& v)
{
    linearVelocity = v;
    return 0;
}
uint8_t FpfCamera::MoveXPlus()
{
    linearVelocity.x = moveSpeed;
    return 0;
}
uint8_t FpfCamera::MoveXMinus()
{
    linearVelocity.x = -moveSpeed;
    return 0;
}
// The Z commands drive linearVelocity.y with the sign reversed, and the Y commands drive
// linearVelocity.z. StopMoveZ and StopMoveY follow the same pairing.
uint8_t FpfCamera::MoveZPlus()
{
    linearVelocity.y = -moveSpeed;
    return 0;
}
uint8_t FpfCamera::MoveZMinus()
{
    linearVelocity.y = moveSpeed;
    return 0;
}
uint8_t FpfCamera::MoveYPlus()
{
    linearVelocity.z = moveSpeed;
    return 0;
}
uint8_t FpfCamera::MoveYMinus()
{
    linearVelocity.z = -moveSpeed;
    return 0;
}
uint8_t FpfCamera::StopMoving()
{
    linearVelocity = {0.0f, 0.0f, 0.0f};
    return 0;
}
uint8_t FpfCamera::StopMoveX()
{
    linearVelocity.x = 0.0f;
    return 0;
}
uint8_t FpfCamera::StopMoveZ()
{
    linearVelocity.y = 0.0f;
    return 0;
}
uint8_t FpfCamera::StopMoveY()
{
    linearVelocity.z = 0.0f;
    return 0;
}

// --- FPF_CAMERA_CURRENT -------------------------------------------------------------

int FpfCamera::SaveCurrent(CSaveStream& stream)
{
    gFpfWriterKeywords.Install(stream);
    stream.WriteKeywordLine(kFpfCurrent);
    stream.IndentIn();
    SceneCamera::SaveCurrent(stream);
    // The nested block may leave another table installed, so this one is put back before more
    // keywords go out.
    gFpfWriterKeywords.Install(stream);
    stream.WriteKeyword(kDefCamera);
    stream.WriteMatrixLine(defaultMatrix.m);
    stream.WriteKeyword(kFpfRotation);
    stream.WriteMatrixLine(rotation.m);
    // Zero vectors and flags at their Reset values are left out. LoadCurrent does not touch a
    // field whose keyword is missing, so such a block restores the saved state when loaded into a
    // reset camera.
    if (!IsZero(pan)) stream.WriteKeywordFloat3Line(kPan, pan.x, pan.y, pan.z);
    if (!IsZero(linearVelocity))
        stream.WriteKeywordFloat3Line(kMoveSpeed, linearVelocity.x, linearVelocity.y, linearVelocity.z);
    if (!IsZero(angularVelocity))
        stream.WriteKeywordFloat3Line(kTurnSpeed, angularVelocity.x, angularVelocity.y, angularVelocity.z);
    if (dragging) stream.WriteKeywordBoolLine(kDragEnabled, true);
    if (!panEnabled) stream.WriteKeywordBoolLine(kPanEnabled, false);
    stream.IndentOut();
    stream.WriteKeywordLine(kWriterEnd);
    return 0;
}

int FpfCamera::LoadCurrent(CLoadStream& stream)
{
    gFpfReaderKeywords.Install(stream);
    if (stream.ReadKeyword() != kFpfCurrent) return -1;
    // Items may come in any order, and a repeated one overwrites the earlier value. The loaded pan
    // and rotation enter the view at the next Update.
    for (;;) {
        bool ok = true;
        switch (stream.ReadKeyword()) {
        case kDefCamera: ok = stream.ReadMatrix(defaultMatrix.m); break;
        case kFpfRotation: ok = stream.ReadMatrix(rotation.m); break;
        case kPan: ok = ReadVec3(stream, pan); break;
        // MOVE_SPEED and TURN_SPEED carry the current velocity vectors, not the scalar moveSpeed
        // and turnSpeed.
        case kMoveSpeed: ok = ReadVec3(stream, linearVelocity); break;
        case kTurnSpeed: ok = ReadVec3(stream, angularVelocity); break;
        case kDragEnabled: dragging = stream.ReadBool(); break;
        case kPanEnabled: panEnabled = stream.ReadBool(); break;
        case kFpfCameraCurrent:
            // The base reads its opening keyword itself, so the one just consumed goes back first.
            stream.UnreadToken();
            ok = SceneCamera::LoadCurrent(stream) == 0;
            gFpfReaderKeywords.Install(stream);
            break;
        case kEndOfFpfCurrent: return 0;
        default: return -1;
        }
        if (!ok) return -1;
    }
}

}  // namespace jrx
