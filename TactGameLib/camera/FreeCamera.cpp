/*
 * Moves a camera through the battle by the player's input or by a glide to a requested point. The
 * inherited translation holds the eye with all signs inverted; ApplyLimits converts it to world
 * coordinates, corrects it and writes it back. FlyTo sets the goal, and Update runs the base
 * class's motion, then the glide, then the limits. Mouse look, a velocity command or a zoom step
 * ends the glide.
 */
#include "TactGameLib/camera/FreeCamera.h"

#include <cmath>

#include "TactGameLib/camera/CameraMotion.h"
#include "TactGameLib/camera/CameraRules.h"
#include "TactGameLib/camera/GroundProbe.h"

namespace {

constexpr float kDistance = 100.0f;
constexpr float kZoomStep = 500.0f;
constexpr float kFlyBack = 500.0f;
constexpr float kGlideStop = 50.0f;
constexpr float kGroundClearance = 200.0f;
// A viewing axis flatter than this has no height to trade along it.
constexpr float kLevelAxis = 0.001f;

}  // namespace

FreeCamera::FreeCamera() : limits(DefaultCameraLimits()) { FreeCamera::Reset(); }

FreeCamera::~FreeCamera() = default;

void FreeCamera::Reset()
{
    // The base version is named explicitly because this class's SyncFromMatrix calls Reset, and an
    // unqualified call would recurse without end.
    ControllableCamera::SyncFromMatrix();
    zoom = kDistance;
    flyTarget = {0.0f, 0.0f, 0.0f};
    flying = false;
    ApplyLimits();
}

uint8_t FreeCamera::SyncFromMatrix()
{
    Reset();
    return 0;
}

jrx::SVec3 FreeCamera::ViewingAxis() const { return ViewAxis(pitch, yaw); }

void FreeCamera::Update(int milliseconds)
{
    ControllableCamera::Update(milliseconds);
    if (flying) {
        // A 16 ms frame covers 0.064 of the remaining way; from 250 ms on, the camera lands on the
        // goal at once.
        const float u = static_cast<float>(milliseconds) * kGlidePerMs;
        const jrx::SVec3 rest = flyTarget - translation;
        if (u >= 1.0f) {
            translation = flyTarget;
            flying = false;
        } else if (rest.Length() < kGlideStop) {
            flying = false;
        } else {
            translation += rest * u;
        }
    }
    ApplyLimits();
}

uint8_t FreeCamera::BeginMouseLook()
{
    flying = false;
    return ControllableCamera::BeginMouseLook();
}

uint8_t FreeCamera::SetLinearVelocity(const jrx::SVec3& v)
{
    flying = false;
    return ControllableCamera::SetLinearVelocity(v);
}

uint8_t FreeCamera::ZoomBy(float amount)
{
    // The axis points from the scene to the eye and translation is the negated eye, so a positive
    // amount moves the eye forward, 500 per unit.
    translation += ViewingAxis() * (amount * kZoomStep);
    ApplyLimits();
    flying = false;
    return 0;
}

void FreeCamera::SetLimits(const jrx::SAABox3& box)
{
    limits = box;
    Reset();
}

void FreeCamera::SetProbeScene(const CollisionQuery* scene)
{
    if (scene) probeScene = scene;
}

bool FreeCamera::ApplyLimits()
{
    const jrx::SVec3 eye = -translation;
    const float x = std::fmin(std::fmax(eye.x, limits.min.x - kOverhang), limits.max.x + kOverhang);
    const float y = std::fmin(std::fmax(eye.y, limits.min.y - kOverhang), limits.max.y + kOverhang);
    float ground = 0.0f;
    const bool hasGround = GroundHeightBelow(probeScene, x, y, eye.z, ground);
    float z = std::fmax(eye.z, limits.min.z);
    // The upper limit wins over the ground. Over ground at 100 an eye at 90 is lifted to 300,
    // while one at 110 stays.
    if (eye.z > limits.max.z)
        z = limits.max.z;
    else if (hasGround && eye.z < ground)
        z = ground + kGroundClearance;
    const jrx::SVec3 limited{x, y, z};
    if (limited == eye) return false;
    translation = -limited;
    return true;
}

void FreeCamera::PlaceInFrontOf(const jrx::SVec3& point)
{
    translation = point + ViewingAxis() * zoom;
    ApplyLimits();
}

void FreeCamera::FlyTo(const jrx::SVec3& point, bool immediate)
{
    const jrx::SVec3 axis = ViewingAxis();
    // If this goal would lower the eye, the distance is recomputed to keep its height: with
    // point.z 0, axis.z 0.5 and translation.z -1000 it becomes 2000, and the goal's z is -1000
    // again.
    flyTarget = point - axis * kFlyBack;
    // Lower in the world is higher in the engine convention.
    if (flyTarget.z > translation.z && std::fabs(axis.z) > kLevelAxis)
        flyTarget = point - axis * ((point.z - translation.z) / axis.z);
    flying = !immediate;
    if (immediate) translation = flyTarget;
}
