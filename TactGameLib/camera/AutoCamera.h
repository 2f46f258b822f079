#pragma once
// AutoCamera: the battle's game camera (camera type 7). It orbits a look-at
// point at a zoom distance, steered by the player's keys and mouse, kept
// inside the camera limits and inside the tilt band of its zoom
// (CameraRules.h), riding 200 above the ground under the look-at point,
// gliding to requested views, and, when the player has left it alone for
// more than 500 ms, turning or zooming by itself so that walls and roofs do
// not hide the look-at point (the obstruction table in AutoCameraSearch.cpp).
//
// State: the look-at point (world), the angles (tilt, roll, rotation; the
// roll is not used for the view), the zoom; the eye lies at look-at + zoom x
// ViewAxis(tilt, rotation). Three transitions (look-at, angles, zoom) glide
// by 0.4% of the remaining way per millisecond and end within 50, 0.1 and 10
// of their targets. Through the engine camera interface the position is the
// look-at point negated, so a controllable camera given this camera's
// position, angles and zoom shows the same view. Times are milliseconds,
// distances world units, angles degrees. The probe scene is borrowed; without
// one the ground ride, the ground clearance and the obstruction search are
// skipped. Main thread only.
#include <cstdint>
#include <limits>
#include <vector>

#include "TactGameLib/camera/TactCameraBase.h"

class AutoCamera : public TactCameraBase {
public:
    // A candidate view of the obstruction search.
    struct SCandidate {
        float tilt = 0.0f;
        float roll = 0.0f;
        float rotation = 0.0f;
        float zoom = 0.0f;
        float penalty = 0.0f;

        // The record "AutoCameraCandidate": the five values.
        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
    };

    // Default limits, no probe scene, then Reset (the view matrix starts as
    // the identity until the camera file sets one).
    AutoCamera();
    ~AutoCamera() override;

    // The record "AutoCamera": the look-at point, the rotation and the zoom
    // (the engine camera's "DebugCamera" fields are not part of it), then
    // what a camera under way carries on with: the glides' targets and
    // flags, the obstruction view and the player's view it left, the clock
    // of the idle delay and the obstruction search under way. The view
    // follows from them at the next update, so a camera loaded in the middle
    // of a glide ends it where it would have ended; a save without the later
    // fields loads a camera at rest.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);
    // A loaded search cursor outside the table, or more candidates than the
    // table has entries, starts the search over.
    void OnAfterLoad(int objFlags);

    // --- engine camera operations --------------------------------------------------
    // The engine camera takes its angles from its stored matrix; clock and
    // activity 0; no transition, obstruction change or candidate; zoom 600;
    // the look-at point and the tilt and rotation decomposed from `lastView`;
    // ApplyLimits; nothing saved; the history emptied.
    void Reset() override;
    // Camera command 38 (reset): Reset.
    uint8_t SyncFromMatrix() override;
    // Copies `m` into `lastView` (null keeps it) and hands it to the engine camera.
    void SetMatrix(const jrx::SMat4_4* m) override;
    void Update(int milliseconds) override;
    // Zoom step: zoom -= amount x zoom speed, at least 100; ApplyLimits.
    uint8_t ZoomBy(float amount) override;
    // Glide to MinZoomDistance, to MaxZoomDistance, or stop that glide.
    uint8_t ZoomIn() override;
    uint8_t ZoomOut() override;
    uint8_t ZoomStop() override;
    // The look-at point negated.
    jrx::SVec3 GetTranslation() const override { return -curLookAt; }
    void SetTranslation(const jrx::SVec3& v) override { curLookAt = -v; }
    // (tilt, roll, rotation, 0).
    jrx::SVec4 GetAngles() const override { return {curRotation.x, curRotation.y, curRotation.z, 0.0f}; }
    void SetAngles(const jrx::SVec4& v) override { curRotation = {v.x, v.y, v.z}; }
    float GetZoom() const override { return curZoom; }
    void SetZoom(float value) override { curZoom = value; }

    // --- the game operations -------------------------------------------------------
    void SetProbeScene(const CollisionQuery* scene) override;
    // Copies the box and resets.
    void SetLimits(const jrx::SAABox3& box) override;
    using TactCameraBase::LookAt;
    // Nothing when `point` is the current position; otherwise the view is
    // stored and the look-at glides (or jumps) to the point, or to the
    // nearest point within the limits.
    void LookAt(const jrx::SVec3& point, bool immediate) override;
    // Unless point and rotation are the current ones: the view is stored, the
    // look-at glides to the point (within the limits), the rotation becomes
    // the target without a glide of its own.
    void LookAtWithRotation(const jrx::SVec3& point, const jrx::SVec3& rotation) override;
    // Zoom into the limits and tilt into its band; an eye beyond a side of
    // the limits by more than 1000 shortens the zoom until it sticks out by
    // exactly 1000. Whether anything changed.
    bool ApplyLimits() override;
    // ApplyViewRecord: glide to the record's look-at and zoom (its rotation
    // becomes the target without a glide), store the view left, show the
    // record's building level, no history position.
    void PlayTo(const SViewRecord& record) override;
    // Keeps only the newest stored view, then appends the current one.
    void PushViewRecord() override;

    // --- state for the manager and tests ---------------------------------------------
    jrx::SVec3 GetEye() const;
    const jrx::SVec3& GetLookAt() const { return curLookAt; }
    const jrx::SVec3& GetRotation() const { return curRotation; }
    const jrx::SAABox3& GetLimits() const { return limits; }
    const std::vector<SCandidate>& GetCandidates() const { return candidates; }
    int GetCandidateCursor() const { return candidateCursor; }
    bool IsLookAtMoving() const { return lookAtMoving; }
    bool IsRotationMoving() const { return rotationMoving; }
    bool IsZoomMoving() const { return zoomMoving; }
    bool IsAvoiding() const { return avoiding; }
    bool IsRestoring() const { return restoring; }
    bool IsAnythingSaved() const { return tiltSaved || rotationSaved || zoomSaved; }
    const jrx::SVec3& GetTargetLookAt() const { return targetLookAt; }
    const jrx::SVec3& GetTargetRotation() const { return targetRotation; }
    float GetTargetZoom() const { return targetZoom; }
    const jrx::SMat4_4& GetLastView() const { return lastView; }

private:
    // `unliftedHeight` when the ground clearance raised nothing.
    static constexpr float kNoHeight = std::numeric_limits<float>::max();

    // The parts of Update, in order.
    void MouseLook(float width, float height);
    void RideAndClear(const jrx::SVec3& eye);
    void Move(float seconds);
    void Turn(float seconds);
    void RunTransitions(float u);
    void WatchObstruction(bool lookingUp);
    // One group of the obstruction table (AutoCameraSearch.cpp).
    void SearchClearView();
    // The candidate of table entry `entry` from the reference view; false
    // when it is skipped.
    bool TryCandidate(int entry, const jrx::SVec3& lookAt, const jrx::SVec3& angles, float zoom, SCandidate& out) const;
    void AcceptCandidate(size_t index);
    void StartReturn();

    int32_t activityTime = 0;
    int32_t clock = 0;
    const CollisionQuery* probeScene = nullptr;
    jrx::SAABox3 limits;
    jrx::SVec3 targetLookAt{0.0f, 0.0f, 0.0f};
    jrx::SVec3 targetRotation{0.0f, 0.0f, 0.0f};
    float targetZoom = 0.0f;
    bool lookAtMoving = false, rotationMoving = false, zoomMoving = false;
    bool avoiding = false, restoring = false;
    jrx::SVec3 curLookAt{0.0f, 0.0f, 0.0f};
    jrx::SVec3 curRotation{0.0f, 0.0f, 0.0f};  // tilt, roll, rotation
    float curZoom = 600.0f;
    // The look-at height wanted before the ground clearance raised it;
    // kNoHeight for none.
    float unliftedHeight;
    // The last view matrix built, or the one handed in by SetMatrix (the
    // camera file's).
    jrx::SMat4_4 lastView;
    bool tiltSaved = false, rotationSaved = false, zoomSaved = false;
    float savedTilt = 0.0f, savedRotation = 0.0f, savedZoom = 0.0f;
    // The best candidate of each group searched since the last acceptance;
    // emptied when the search starts over at the first group.
    std::vector<SCandidate> candidates;
    int candidateCursor = 0;
};
