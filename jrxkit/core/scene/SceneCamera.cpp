/*
 * Holds a camera's projection, view and playback state and hands the matrices to the camera host
 * in Apply. Projection setters drop a cached matrix, which the next Apply rebuilds. Update only
 * moves the playback position; Apply then looks up the animation key for it and falls back to the
 * view matrix. Commands enter through Execute, which checks the lock, reports the code to
 * OnCommand and calls a handler from a table. In this class those handlers answer 0, and only
 * SetLocked changes any state.
 */
#include "jrxkit/core/scene/SceneCamera.h"

#include <cmath>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/Animation.h"
#include "jrxkit/core/scene/CameraHost.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/math/Angles.h"

namespace jrx {

namespace {

// Vertical angle in degrees that Reset restores.
constexpr float kDefaultFov = 53.0f;

float DegToRad(float degrees) { return degrees * kPi / 180.0f; }

float RadToDeg(float radians) { return radians * 180.0f / kPi; }

// The vector is held by reference, to the caller's or to a local one in Execute, so a handler must
// not keep these arguments after it returns.
struct SCommandArgs {
    const SVec3& v;
    int a, b;
    float c;
    bool d;
};

using Handler = uint8_t (*)(SceneCamera&, const SCommandArgs&);

// Indexed by command code - 1.
const Handler kHandlers[38] = {
    [](SceneCamera& k, const SCommandArgs&) { return k.BeginMouseLook(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.EndMouseLook(); },
    [](SceneCamera& k, const SCommandArgs& x) { return k.MouseMove(x.a, x.b); },
    [](SceneCamera& k, const SCommandArgs&) { return k.PanModeOn(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.PanModeOff(); },
    [](SceneCamera& k, const SCommandArgs& x) { return k.Pan(x.v); },
    [](SceneCamera& k, const SCommandArgs& x) { return k.ChangeFov(x.c); },
    [](SceneCamera& k, const SCommandArgs& x) { return k.SetAngularVelocity(x.v); },
    [](SceneCamera& k, const SCommandArgs&) { return k.YawPlus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.YawMinus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.PitchMinus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.PitchPlus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.RollMinus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.RollPlus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.StopTurning(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.StopYaw(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.StopPitch(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.StopRoll(); },
    [](SceneCamera& k, const SCommandArgs& x) { return k.SetLinearVelocity(x.v); },
    [](SceneCamera& k, const SCommandArgs&) { return k.MoveXPlus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.MoveXMinus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.MoveZPlus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.MoveZMinus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.MoveYPlus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.MoveYMinus(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.StopMoving(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.StopMoveX(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.StopMoveZ(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.StopMoveY(); },
    [](SceneCamera& k, const SCommandArgs& x) { return k.ZoomBy(x.c); },
    [](SceneCamera& k, const SCommandArgs&) { return k.ZoomIn(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.ZoomOut(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.ZoomStop(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.SlowModeOn(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.SlowModeOff(); },
    [](SceneCamera& k, const SCommandArgs&) { return k.Command36(); },
    [](SceneCamera& k, const SCommandArgs& x) { return k.SetLocked(x.d); },
    [](SceneCamera& k, const SCommandArgs&) { return k.SyncFromMatrix(); },
};

}  // namespace

SceneCamera::SceneCamera() : name("noname") { kind = kSceneCamera; }

SceneCamera::~SceneCamera() = default;

// --- projection and view --------------------------------------------------------

void SceneCamera::Apply()
{
    CameraHost& host = CameraHost::Get();
    float viewport[4];
    host.GetViewport(viewport);
    // A viewport without height has no aspect: the previous one stays.
    if (!fixedAspect && viewport[3] != 0.0f) {
        // Settled before the cache is looked at, since a new shape drops it: going from 800 x 600
        // to 1600 x 900 changes the aspect from 1.33 to 1.78. In the other order one frame would
        // be drawn with the old proportions.
        const float viewAspect = viewport[2] / viewport[3];
        if (viewAspect != aspect) {
            aspect = viewAspect;
            DropProjectionCache();
        }
    }
    if (projectionCache) {
        host.LoadProjection(*projectionCache);
    } else {
        projectionCache = std::make_unique<SMat4_4>();
        if (perspective) {
            host.BuildPerspective(fovY, aspect, zNear, zFar, *projectionCache);
        } else {
            int x = 0, y = 0, width = 0, height = 0;
            host.GetMainWindowRect(x, y, width, height);
            const float s = host.GetModelScale();
            // Zooming narrows the visible box. With s = 2 and zoomFactor 0.5 the shrink is 0.75,
            // so a window 800 wide shows 800 / 2 * 0.75 = 300 units, from -150 to 150.
            const float shrink = 1.0f - zoomFactor / s;
            const double w = double(float(width) / s * shrink), h = double(float(height) / s * shrink);
            // The depth limits are fixed in this branch; zNear and zFar count only for the
            // perspective one.
            host.BuildOrtho(-w / 2, w / 2, -h / 2, h / 2, 0.1, 250.0, *projectionCache);
        }
    }
    // An animation key wins over the view matrix. Without a key the view matrix is used, and with
    // neither the host's model view is left as it was.
    if (const SMat4_4* key = animation ? animation->GetKey(currentFrame) : nullptr)
        host.LoadModelView(*key);
    else if (viewMatrix)
        host.LoadModelView(*viewMatrix);
}

// Answers the two diagonal scales of a perspective matrix. A vertical angle of 90 degrees gives y
// = 1 / tan(45) = 1, and with aspect 2 x is 0.5.
void SceneCamera::GetProjectionScales(float* xScale, float* yScale) const
{
    *yScale = 1.0f / std::tan(DegToRad(fovY) / 2.0f);
    *xScale = *yScale / aspect;
}

float SceneCamera::GetHorizontalFov() const
{
    // The aspect scales the tangent of the half angle, not the angle itself: 90 degrees vertical
    // at aspect 2 gives 2 * atan(2), about 126.9 degrees, not 180.
    return RadToDeg(2.0f * std::atan(std::tan(DegToRad(fovY) / 2.0f) * aspect));
}

void SceneCamera::SetHorizontalFov(float degrees)
{
    // The inverse of GetHorizontalFov at the current aspect. Only the vertical angle is stored, so
    // a later change of aspect changes the horizontal angle again.
    const float vertical = RadToDeg(2.0f * std::atan(std::tan(DegToRad(degrees) / 2.0f) / aspect));
    if (vertical != fovY) {
        fovY = vertical;
        changed = true;
        DropProjectionCache();
    }
}

void SceneCamera::SetVerticalFov(float degrees)
{
    if (degrees != fovY) {
        fovY = degrees;
        changed = true;
    }
    // Stands outside the test, so setting the same angle again still forces a rebuild, though it
    // does not mark the camera as changed.
    DropProjectionCache();
}

// The value lasts only with fixedAspect set; otherwise the next Apply replaces it by the
// viewport's aspect, if the viewport has a height.
void SceneCamera::SetAspect(float value)
{
    if (value != aspect) {
        aspect = value;
        changed = true;
        DropProjectionCache();
    }
}

void SceneCamera::SetPerspective(bool on)
{
    if (on != perspective) {
        perspective = on;
        changed = true;
        DropProjectionCache();
    }
}

void SceneCamera::SetDepthRange(double nearValue, double farValue)
{
    // There is no comparison with the old values, so each call marks the camera as changed and
    // costs a rebuild.
    zNear = nearValue;
    zFar = farValue;
    changed = true;
    DropProjectionCache();
}

// Needs a view matrix, so SetViewMatrix or LookAt has to come first; the same holds for the two
// getters below. The translation of a view matrix is not the eye position, which GetEyeAndRotation
// answers.
SVec3 SceneCamera::GetViewTranslation() const { return viewMatrix->GetTranslation(); }

SVec4 SceneCamera::GetViewRotation() const
{
    SVec4 out;
    viewMatrix->GetRotationAxisAngle4(out);
    return out;
}

void SceneCamera::GetEyeAndRotation(SVec3* eye, float rotation[4]) const
{
    DecomposeViewMatrix(*viewMatrix, *eye, rotation);
}

// Copies the matrix, so the caller keeps its own. Null removes the view matrix, and marks a change
// only if there was one.
void SceneCamera::SetViewMatrix(const SMat4_4* m)
{
    if (m) {
        if (!viewMatrix) viewMatrix = std::make_unique<SMat4_4>();
        *viewMatrix = *m;
        changed = true;
    } else if (viewMatrix) {
        viewMatrix.reset();
        changed = true;
    }
}

void SceneCamera::SetMatrix(const SMat4_4* m) { SetViewMatrix(m); }

void SceneCamera::LookAt(float eyeX, float eyeY, float eyeZ, float targetX, float targetY, float targetZ, float upX,
                         float upY, float upZ)
{
    LookAt(SVec3{eyeX, eyeY, eyeZ}, SVec3{targetX, targetY, targetZ}, SVec3{upX, upY, upZ});
}

// Builds the view matrix from three perpendicular unit vectors. Eye and target must differ, and up
// must not be parallel to the line between them, or there is no direction to normalise. For eye
// (0, 0, 5), target at the origin and up (0, 1, 0), f is (0, 0, -1), s is (1, 0, 0) and u is (0,
// 1, 0).
void SceneCamera::LookAt(const SVec3& eye, const SVec3& target, const SVec3& up)
{
    SVec3 f = target - eye;
    f.SetLength(1.0f);
    SVec3 s = f.Cross(up);
    s.SetLength(1.0f);
    // Computed anew because the given up vector need not be perpendicular to the view direction. s
    // and f are perpendicular unit vectors, so this one has length 1 already.
    const SVec3 u = s.Cross(f);
    SMat4_4 view;
    view.SetIdentity();
    // The third row is the reversed direction, as an OpenGL camera looks along its negative z
    // axis.
    const SVec3 rows[3] = {s, u, -f};
    for (int row = 0; row < 3; ++row) {
        view.At(row, 0) = rows[row].x;
        view.At(row, 1) = rows[row].y;
        view.At(row, 2) = rows[row].z;
    }
    view.Translate(-eye.x, -eye.y, -eye.z);
    if (!viewMatrix) viewMatrix = std::make_unique<SMat4_4>();
    *viewMatrix = view;
    changed = true;
}

// --- playback ----------------------------------------------------------------------

void SceneCamera::Update(int milliseconds)
{
    if (!playing) return;
    // Playback stops at its ends and does not wrap: with playTime 2000, tick 1900 plus 200 gives
    // 2000, and backwards tick 100 less 200 gives 0. The playing flag stays set there.
    if (forward)
        currentTick = currentTick + milliseconds < playTime ? currentTick + milliseconds : playTime;
    else
        currentTick = milliseconds >= currentTick ? 0 : currentTick - milliseconds;
    // A fraction of the play time from 0 to 1, not a frame number: tick 500 of 2000 is 0.25. A
    // play time of 0 gives 0 and avoids the division.
    currentFrame = playTime != 0 ? float(currentTick) / float(playTime) : 0.0f;
    changed = true;
}

void SceneCamera::Reset()
{
    // The view matrix, aspect and depth range are not touched and outlive a reset.
    fovY = kDefaultFov;
    animStart = keyCount = currentTick = 0;
    zoomFactor = 0.0f;
    animation.reset();
    DropProjectionCache();
    changed = true;
}

int SceneCamera::LoadAnimation(const char* file)
{
    CLoadStream* stream = CLoadStream::CreateLoadStream(nullptr, file);
    if (!stream) return -1;
    // Stored once the stream is open but before it is read, so the name also stays after a failed
    // Load. If the stream cannot be opened, the old name is kept.
    fileName = file;
    const int result = Load(*stream);
    delete stream;
    return result;
}

CMemoryStats& SceneCamera::ReportMemory(CMemoryStats& stats) const
{
    FrustumSupplier::ReportMemory(stats);
    // The base class has just reported its own part, so its size is taken off to avoid counting it
    // twice. The animation adds its own entry below.
    int32_t bytes = int32_t(sizeof(SceneCamera) - sizeof(FrustumSupplier) + name.GetLength());
    if (viewMatrix) bytes += int32_t(sizeof(SMat4_4));
    if (projectionCache) bytes += int32_t(sizeof(SMat4_4));
    stats.Add(bytes, "SceneCamera");
    if (animation) animation->ReportMemory(stats);
    return stats;
}

// --- commands ------------------------------------------------------------------------

uint8_t SceneCamera::Execute(int code, const SVec3* v, int a, int b, float c, bool d)
{
    // A locked camera answers 1 and does nothing, not even call OnCommand. The lock command has to
    // pass, or the camera could not be unlocked through Execute.
    if (locked && code != cmdSetLocked) return locked ? 1 : 0;
    // Called before the range check, so it also gets codes that have no handler.
    OnCommand(code);
    if (code < 1 || code > 38) return 0;
    const SVec3 zero{0.0f, 0.0f, 0.0f};
    // Handlers take a reference, so a null vector is replaced by zero here.
    const SCommandArgs args{v ? *v : zero, a, b, c, d};
    // Codes start at 1 and the table at 0: code 7 reaches entry 6, ChangeFov. The order of the
    // table therefore fixes the meaning of the codes.
    return kHandlers[code - 1](*this, args);
}

uint8_t SceneCamera::Execute(int code) { return Execute(code, 0.0f); }

uint8_t SceneCamera::Execute(int code, float c)
{
    const SVec3 zero{0.0f, 0.0f, 0.0f};
    // The flag is true in both short forms, so they can lock the camera; unlocking needs the full
    // form with d false.
    return Execute(code, &zero, 0, 0, c, true);
}

bool SceneCamera::IsMouseLookActive() const { return false; }
// Sets the flag directly; SlowModeOn and SlowModeOff in this class do not go through it.
void SceneCamera::SetSlowMode(bool on) { slowMode = on ? 1 : 0; }
// From here on the command handlers change nothing and answer 0, which Execute passes on. It is
// the same answer as for an unknown code.
uint8_t SceneCamera::BeginMouseLook() { return 0; }
uint8_t SceneCamera::EndMouseLook() { return 0; }
uint8_t SceneCamera::MouseMove(int, int) { return 0; }
uint8_t SceneCamera::PanModeOn() { return 0; }
uint8_t SceneCamera::PanModeOff() { return 0; }
uint8_t SceneCamera::Pan(const SVec3&) { return 0; }
uint8_t SceneCamera::ChangeFov(float) { return 0; }
uint8_t SceneCamera::SetAngularVelocity(const SVec3&) { return 0; }
uint8_t SceneCamera::YawPlus() { return 0; }
uint8_t SceneCamera::YawMinus() { return 0; }
uint8_t SceneCamera::PitchMinus() { return 0; }
uint8_t SceneCamera::PitchPlus() { return 0; }
uint8_t SceneCamera::RollMinus() { return 0; }
uint8_t SceneCamera::RollPlus() { return 0; }
uint8_t SceneCamera::StopTurning() { return 0; }
uint8_t SceneCamera::StopYaw() { return 0; }
uint8_t SceneCamera::StopPitch() { return 0; }
uint8_t SceneCamera::StopRoll() { return 0; }
uint8_t SceneCamera::SetLinearVelocity(const SVec3&) { return 0; }
uint8_t SceneCamera::MoveXPlus() { return 0; }
uint8_t SceneCamera::MoveXMinus() { return 0; }
uint8_t SceneCamera::MoveZPlus() { return 0; }
uint8_t SceneCamera::MoveZMinus() { return 0; }
uint8_t SceneCamera::MoveYPlus() { return 0; }
uint8_t SceneCamera::MoveYMinus() { return 0; }
uint8_t SceneCamera::StopMoving() { return 0; }
uint8_t SceneCamera::StopMoveX() { return 0; }
uint8_t SceneCamera::StopMoveZ() { return 0; }
uint8_t SceneCamera::StopMoveY() { return 0; }
uint8_t SceneCamera::ZoomBy(float) { return 0; }
uint8_t SceneCamera::ZoomIn() { return 0; }
uint8_t SceneCamera::ZoomOut() { return 0; }
uint8_t SceneCamera::ZoomStop() { return 0; }
uint8_t SceneCamera::SlowModeOn() { return 0; }
uint8_t SceneCamera::SlowModeOff() { return 0; }
uint8_t SceneCamera::SyncFromMatrix() { return 0; }
// Execute ignores this result, so it cannot hold a command back.
uint8_t SceneCamera::OnCommand(int) { return 0; }
uint8_t SceneCamera::Command36() { return 0; }

uint8_t SceneCamera::SetLocked(bool on)
{
    // The lock is tested only in Execute; direct calls of the setters, LookAt or Update still work
    // on a locked camera.
    locked = on;
    return 0;
}

}  // namespace jrx
