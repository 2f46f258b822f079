#pragma once
// FreeCamera: the battle's camera type 6, flying freely with the engine
// camera's movement rules, kept at most 1000 beyond the camera limits in x
// and y, below their top and 200 above the ground when it would sink under
// it. It can glide to a point ("fly to"). Positions through its interface are
// in the engine camera convention (world coordinates negated); the viewing
// axis is ViewAxis(pitch, yaw) (CameraRules.h) added in that convention. The
// engine's orbit distance serves as the distance of PlaceInFrontOf (100).
// The probe scene is borrowed. Main thread only.
#include "TactGameLib/map/CollisionQuery.h"
#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/scene/ControllableCamera.h"

class FreeCamera : public jrx::ControllableCamera {
public:
    // Default limits (CameraRules.h), no probe scene, then Reset.
    FreeCamera();
    ~FreeCamera() override;

    // Position and angles from the stored matrix, distance 100, no glide,
    // ApplyLimits.
    void Reset() override;
    // Camera command 38 (reset): Reset.
    uint8_t SyncFromMatrix() override;
    // The engine camera's update, a glide step, ApplyLimits.
    void Update(int milliseconds) override;
    // These end a glide.
    uint8_t BeginMouseLook() override;
    uint8_t SetLinearVelocity(const jrx::SVec3& v) override;
    // Moves by amount x 500 along the viewing axis.
    uint8_t ZoomBy(float amount) override;

    // The camera limits (world); the camera then resets.
    virtual void SetLimits(const jrx::SAABox3& box);
    // Null is ignored.
    virtual void SetProbeScene(const CollisionQuery* scene);
    // Whether the position changed to keep it within the rules above.
    virtual bool ApplyLimits();

    // The position `point` plus the distance along the viewing axis.
    void PlaceInFrontOf(const jrx::SVec3& point);
    // Glides (or jumps when `immediate`) to 500 back from `point` along the
    // viewing axis, no lower than the camera is now.
    void FlyTo(const jrx::SVec3& point, bool immediate);

    bool IsFlying() const { return flying; }
    const jrx::SVec3& GetFlyTarget() const { return flyTarget; }
    const jrx::SAABox3& GetLimits() const { return limits; }

private:
    jrx::SVec3 ViewingAxis() const;

    const CollisionQuery* probeScene = nullptr;
    jrx::SAABox3 limits;
    jrx::SVec3 flyTarget{0.0f, 0.0f, 0.0f};
    bool flying = false;
};
