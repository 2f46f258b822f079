#pragma once
// The fall handling of one unit (save record "CUnitFallMng"). While the
// unit's body tumbles as a ragdoll it keeps the unit on a valid field of the
// grid: the last field found valid under the body, the position where it
// was found, and how often no field was found. It holds a hit's request to
// push the unit over, and stops the physics when a fall lasts too long or
// the body drops through the floor. Times are the unit's animation
// milliseconds (TactUnit::GetAnimationTime). The animation planners drive
// the fall; the unit's current step receives the field the unit ends on.
// Main thread only.
#include <cstdint>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CMDSArchive;
}
class TactUnit;

class CUnitFallMng {
public:
    // fallState: 0 standing, 1 and 2 the falling phases, 3 landed.
    enum EState { kNormal = 0, kFalling = 1, kLying = 2, kGettingUp = 3 };
    static constexpr int32_t kBaseFallDuration = 10000, kFallDurationStep = 5000, kMaxFallDuration = 30000;

    explicit CUnitFallMng(TactUnit& owner) : unit(&owner) {}

    // A fall begins: the last valid field becomes the current step's field
    // (unless `keepField` and it names a field), the last valid position the
    // unit's; 10000 ms allowed.
    void StartFall(bool keepField = false);
    // The body at `position` with test point `testPoint`: true when a field
    // valid for the unit's footprint (180 free height) lies under it, which
    // becomes the last valid field; moves of less than 1 unit change nothing.
    bool TrackPosition(const jrx::SVec3& testPoint, const jrx::SVec3& position);
    // The field the unit can end its fall on; false when none fits.
    bool FindFieldAfterFall(SFieldId& out) const;
    // The unit's current step moves to the field under its body.
    void SnapToField();
    // A hit's request to push the unit over, from `source` with `strength`.
    void RequestFall(const jrx::SVec3& source, float strength);
    // Whether the fall is played with physics (the unit shown to the player,
    // physics falls on and a body that can be simulated).
    bool IsFallShown() const;
    // Whether a physical fall is running (a body exists for it).
    bool IsPhysicalFallActive() const { return bodyIndex != -1 && animFallState == 1; }
    // Once per drawn frame: the time cap and the drop-through check.
    void UpdateFrame();
    // 5000 ms more, at most 30000.
    void ExtendMaxFallDuration();
    // Inside the render pass: the last valid and the current cell outlined,
    // vertical marks through the last valid (green) and the last tested
    // point (red).
    void DebugDraw() const;
    // The record "CUnitFallMng": fallState, animFallState, lastValidField,
    // lastValidPos, lastTestingPoint, invalidPosNum, fieldAfterFall,
    // dirAfterFall, fallStart, maxFallDuration, firstInvalidPosTime,
    // fallRequested, fallRequestedSource, fallRequestedStrength.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int32_t fallState = kNormal;
    int32_t animFallState = kNormal;
    SFieldId lastValidField;
    jrx::SVec3 lastValidPos{0.0f, 0.0f, 0.0f};
    jrx::SVec3 lastTestingPoint{0.0f, 0.0f, 0.0f};
    int32_t invalidPosNum = 0;
    int32_t firstInvalidPosTime = 0;
    SFieldId fieldAfterFall;
    int32_t dirAfterFall = -1;
    int32_t fallStart = 0;
    int32_t maxFallDuration = 0;  // set when a fall starts
    bool fallRequested = false;
    jrx::SVec3 fallRequestedSource{0.0f, 0.0f, 0.0f};
    float fallRequestedStrength = 1.0f;
    // Not saved.
    int32_t bodyIndex = -1;
    bool traceFailed = false;
    bool fellThrough = false;

private:
    void RecordInvalidPosition();
    // Stops the ragdoll body.
    void DeactivateBody();
    TactUnit* unit;  // not owned
};
