#pragma once
// TactCameraBase: the base of the battle's game cameras (the automatic
// camera and the terrain-following camera) over the engine's controllable
// camera. It adds a history of stored views that camera command 36 steps
// back through, the battle's slow-mode speeds, a command hook that ends a
// playing camera flight, and the game operations that the camera manager
// calls; on this base they keep the engine camera as it is, and the
// automatic camera supplies them.
//
// Speeds: normal 1800 move, 140 turn, 110 zoom; slow 180, 20, 10. Entering
// slow mode scales the move velocity by 0.1 and the turn velocity by 1/7,
// leaving it scales them back; the zoom velocity stays. Main thread only.
#include <vector>

#include "TactGameLib/camera/ViewRecord.h"
#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/scene/ControllableCamera.h"

class CollisionQuery;

class TactCameraBase : public jrx::ControllableCamera {
public:
    TactCameraBase();
    ~TactCameraBase() override;

    // --- engine camera operations --------------------------------------------------
    // ResetCameraBase.
    void Reset() override;
    // Only a change of the mode rescales (see the file comment).
    void SetSlowMode(bool on) override;
    // Before every accepted command: any command but 36 forgets the history
    // position and stops a playing flight (turn and move velocities zero).
    uint8_t OnCommand(int code) override;
    // Command 36: StepBack.
    uint8_t Command36() override;

    // --- the game operations -------------------------------------------------------
    // The battle's scene for ground probes and rays (borrowed; null ignored).
    virtual void SetProbeScene(const CollisionQuery* scene);
    // The camera limits box (world); the camera then resets.
    virtual void SetLimits(const jrx::SAABox3& box);
    using ControllableCamera::LookAt;
    // Look at `point` (engine position convention): glide there, or jump when
    // `immediate`.
    virtual void LookAt(const jrx::SVec3& point, bool immediate);
    // Look at `point` (engine convention) with `rotation` (tilt, roll, rotation).
    virtual void LookAtWithRotation(const jrx::SVec3& point, const jrx::SVec3& rotation);
    // The shown building level changed under the camera.
    virtual void StopSteering() {}
    // A saved battle was loaded.
    virtual void RestoreLastView() {}
    // Keeps the view inside the limits; whether anything changed.
    virtual bool ApplyLimits() { return false; }
    // Goes to a stored view (StepBack's target).
    virtual void PlayTo(const SViewRecord& record);
    // Stores the current view in the history.
    virtual void PushViewRecord() {}

    // The engine camera's reset, then no history position.
    void ResetCameraBase();
    // Nothing with an empty history. Otherwise the position moves one record
    // towards the front, or to the last record when there is none or it
    // stands on the first; then PlayTo that record.
    void StepBack();

    const std::vector<SViewRecord>& GetHistory() const { return history; }
    // The index of the record StepBack reached, -1 for none.
    int GetHistoryCursor() const { return historyCursor; }

protected:
    std::vector<SViewRecord> history;
    int historyCursor = -1;
};
