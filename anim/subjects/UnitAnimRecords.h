#pragma once
// What the unit animation code hands to subjects: the footsteps of the
// humanoid movement planner, the description of a request to add, and the
// heading of a skeleton for walk requests.
#include <compare>
#include <cstdint>

#include "anim/system/AnimParams.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class CAnimType;
class CSkeletonMask;
class CSkeletonType;
namespace ZYMO {
class CSkeleton;
}
namespace jrx {
class CMDSArchive;
}

// A field cell of the battle's grid: grid column x, grid row y and the
// cell's place in its column (0 the lowest floor); -1 each for none.
// Ordered by x, then y, then posInList.
struct SFieldId {
    int32_t x = -1;
    int32_t y = -1;
    int32_t posInList = -1;

    auto operator<=>(const SFieldId&) const = default;
    // Saved as the record "SFieldId" (x, y, posInList).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

// One footstep of the planner. Humanoid subjects read it and write its base
// position back (the foot's position under the step's animation). A step
// crawls when moveStyle is 4 or stance is 2.
struct FootStep {
    // Flags of the step's animation type read by the step requests.
    enum EKindFlag { kWalk = 0, kRun = 1, kStance = 2 };

    CAnimType* animType = nullptr;  // not owned; null: no animation
    AnimParams params;
    float heading = 0.0f;  // radians
    jrx::SVec3 basePosition{0.0f, 0.0f, 0.0f};
    jrx::SVec3 placementOffset{0.0f, 0.0f, 0.0f};
    jrx::SVec3 plantedPosition{0.0f, 0.0f, 0.0f};
    uint32_t endTime = 0;    // ms
    uint32_t length = 0;     // ms
    float turnStart = 0.0f;  // phases of the turn toward the next step
    float turnEnd = 0.0f;
    int32_t direction = -1;      // 45-degree direction index, -1 when absent
    int32_t nextDirection = -1;  // of the following step
    // What the planner decided for the step, read by the game's requests:
    jrx::SVec3 unitPosition{0.0f, 0.0f, 0.0f};  // the body's position when the foot lands
    int32_t moveStyle = 1;                      // 0 stand, 1 walk, 2 run, 4 crawl
    int32_t stance = 0;                         // 0 stand, 1 kneel, 2 prone
    int32_t moveDirKind = 0;                    // 0 forward, 2 right, 4 backward, 6 left
    int32_t unitDirection = -1;                 // 45-degree direction index of the unit, -1 none
    jrx::SQuat bodyRotation{0.0f, 0.0f, 0.0f, 1.0f};
    jrx::SQuat upperBodyRotation{0.0f, 0.0f, 0.0f, 1.0f};
    // The planner's bookkeeping of the step:
    bool processed = false;       // handed to the subject
    bool heightComputed = false;  // the foot was put on the ground
    bool changed = false;         // changed after it was handed over: hand it over again
    bool keepUpperBody = false;   // playing it leaves the upper-body queue alone
    bool tiltComputed = false;    // bodyRotation and upperBodyRotation hold the tilt
    bool playSound = false;       // the step makes a sound ...
    bool soundPlayed = false;     // ... which has been played
    int32_t flags = 0;            // bit 0: drawn in the warning colours
    // What the tactical planner keeps with the step:
    SFieldId field;              // the step's field
    float relativePosition = 0;  // where it lands along its segment, by the segment's length (over 1 past its end)
    float timeFactor = 1.0f;     // of the stride the step was planned with
    float aMK = 1.0f;
    int32_t materialIndex = -1;  // ground material of the field, looked up on the first sound

    // The flag of the animation type (false without one).
    bool HasKind(EKindFlag flag) const;

    // The saved record "FootStep" under the save's names (aT, params, bRot,
    // pPos, lift, pos, time, lng, rrS, rrE, pDir, nDir, rPosIS, tF, field,
    // uPos, proc, zCom, chn, mS, sS, mSty, uDir, kUBA, flags, rotB, rotUB,
    // rotComp, aMK, matId, soundPlayed, playSound): lift is placementOffset,
    // rrS and rrE are turnStart and turnEnd. Saving writes the animation's
    // name as aT; loading leaves the animation alone and keeps the name in
    // animTypeName for ResolveAnimType.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    void OnBeforeSave(int objFlags);
    void OnAfterSave(int objFlags);
    // animType := the folder of `type` named animTypeName (null when the
    // name is empty or `type` has none of it); the name is emptied. Without
    // a `type` nothing changes: the name waits for the body's skeleton.
    void ResolveAnimType(const CSkeletonType* type);

    tvk::CString animTypeName;  // aT while a loaded step waits for ResolveAnimType
};

// A request for CSubject::AddRequest.
struct SAnimRequestDesc {
    CAnimType* animType = nullptr;  // null: the request plays nothing
    AnimParams params;
    float relStart = 0.0f;                // phase of the chosen animation at the start
    float relLength = 1.0f;               // phase it covers
    uint32_t startTime = 0;               // ms (START_TIME)
    uint32_t length = 0;                  // ms
    const CSkeletonMask* mask = nullptr;  // not owned
    uint32_t blendToPrev = 0;             // ms
    uint32_t blendToNext = 0;             // ms
    float rotation = 0.0f;                // radians about z (ROTATION)
};

// heading := `angle` and orientation := the rotation about (0, 0, 1) by it.
void SetSkeletonHeading(ZYMO::CSkeleton& skeleton, float angle);
