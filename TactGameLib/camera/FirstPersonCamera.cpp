/*
 * Puts the view at the eyes of the selection's main unit and lets the player look around relative
 * to where the unit faces. Update changes the angles by mouse look, turning or recentring, limits
 * them, then builds the view matrix anew from the unit's present eyes and heading, so the view
 * follows the unit. When no main unit is left, the camera manager is told to switch cameras
 * instead.
 */
#include "TactGameLib/camera/FirstPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/camera/CameraMotion.h"
#include "TactGameLib/camera/CameraRules.h"
#include "TactGameLib/game/TactGame.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/scene/CameraHost.h"

namespace {

constexpr float kStraight = -90.0f;
constexpr float kMinPitch = -135.0f, kMaxPitch = -45.0f;
constexpr float kMaxYaw = 90.0f;
constexpr float kRecentreRate = 11.111111f;
constexpr float kEyesAhead = 40.0f, kEyesUp = 80.0f;
// The plan step kind during which the view does not recentre.
constexpr int32_t kStepKindHoldingView = 2;

TactUnit* MainUnit() { return TactGame::Exists() ? TactGame::GetSelection()->GetMainUnit() : nullptr; }

bool BattleRunning() { return TactGame::Exists() && TactGame::GetTactGame()->running; }

// One recentring step of `angle` towards `goal`: it snaps to the goal when
// the step would pass it from below; a step from above may pass it.
void Recentre(float& angle, float goal, float seconds)
{
    if (angle == goal) return;
    const float rest = goal - angle;
    // From -100 towards -90 in a 16 ms frame the step is 10 * 0.016 * 11.11, about 1.8, giving
    // -98.2. From below, the snap needs a frame longer than 90 ms.
    const float step = rest * seconds * kRecentreRate;
    if (std::fabs(rest) < step)
        angle = goal;
    else
        angle += step;
}

}  // namespace

FirstPersonCamera::FirstPersonCamera() { FirstPersonCamera::Reset(); }

FirstPersonCamera::~FirstPersonCamera() = default;

void FirstPersonCamera::Reset()
{
    pitch = kStraight;
    roll = yaw = 0.0f;
}

uint8_t FirstPersonCamera::SyncFromMatrix()
{
    Reset();
    return 0;
}

void FirstPersonCamera::Update(int milliseconds)
{
    float viewport[4];
    jrx::GetViewport(viewport);
    if (viewport[2] <= 0.0f || viewport[3] <= 0.0f) return;
    if (mouseLook) {
        PollCursor();
        // Both axes divide by the viewport height, so equal cursor distances turn the view by
        // equal angles: 60 pixels at height 600 and fovY 60 give 60 / 600 * 60 * 4 = 24 degrees.
        pitch += static_cast<float>(cursorY - anchorY) / viewport[3] * fovY * kMouseLookScale;
        yaw += static_cast<float>(cursorX - anchorX) / viewport[3] * fovY * kMouseLookScale;
    } else {
        const float seconds = static_cast<float>(milliseconds) * 0.001f;
        const bool turning = angularVelocity.x != 0.0f || angularVelocity.y != 0.0f || angularVelocity.z != 0.0f;
        const TactUnit* unit = MainUnit();
        const bool holdingView =
            unit && unit->GetCurrentPlan() && unit->GetCurrentPlan()->action == kStepKindHoldingView;
        // Turning takes precedence over recentring. With neither, as when the battle is not
        // running, the angles stay as they are.
        if (!turning && BattleRunning() && !holdingView) {
            Recentre(pitch, kStraight, seconds);
            Recentre(yaw, 0.0f, seconds);
        } else if (turning) {
            pitch += seconds * angularVelocity.x;
            roll += seconds * angularVelocity.y;
            yaw += seconds * angularVelocity.z;
        }
    }
    // The limits come before placement, so the matrix never shows an angle outside them.
    ClampAngles();
    PlaceAtEyes();
}

void FirstPersonCamera::ClampAngles()
{
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    yaw = std::clamp(yaw, -kMaxYaw, kMaxYaw);
}

void FirstPersonCamera::PlaceAtEyes()
{
    const TactUnit* unit = MainUnit();
    if (!unit) {
        if (TactGame::Exists() && TactGame::GetCameraMng())
            TactGame::GetCameraMng()->SetCameraType(CameraMng::kAutoCamera);
        return;
    }
    if (!unit->GetModel()) return;
    const jrx::SVec3 looking = unit->GetViewDirection();
    const jrx::SVec2 facing{looking.x, looking.y};
    // The x component goes first, so heading 0 is along +y and 90 along +x; (-1, 0) gives -90,
    // which becomes 270.
    float heading = std::atan2(facing.x, facing.y) * jrx::kDegreesPerRadian;
    if (heading < 0.0f) heading += 360.0f;
    const float length = std::sqrt(facing.x * facing.x + facing.y * facing.y);
    jrx::SVec3 eye = unit->GetEyesPosition();
    // A unit looking straight up or down has no horizontal direction; the eye is then only raised,
    // which avoids a division by zero.
    if (length > 0.0f) {
        eye.x += facing.x / length * kEyesAhead;
        eye.y += facing.y / length * kEyesAhead;
    }
    eye.z += kEyesUp;
    const jrx::SMat4_4 view = ViewMatrix(pitch, heading + yaw, eye);
    SceneCamera::SetViewMatrix(&view);
    changed = true;
}
