#pragma once
// One body position of the non-humanoid planner: where the body is when an
// animation of it ends, the animation and how it is played. The planner
// owns its positions in its AnimPosQueue. Times are game milliseconds.
#include <cstdint>

#include "anim/system/AnimParams.h"
#include "jrxkit/core/math/Quat.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class CAnimType;
class CSkeletonMask;
class CSkeletonType;
namespace jrx {
class CMDSArchive;
}

struct AnimPos {
    CAnimType* animType = nullptr;  // not owned; null: no animation
    AnimParams params;
    bool inverted = false;
    float aMK = 1.0f;
    int32_t time = 0;    // end of this position's animation
    int32_t length = 0;  // of its animation
    jrx::SVec3 unitPosition{0.0f, 0.0f, 0.0f};
    bool processed = false;      // handed to the subject
    bool computed = false;       // ground height and tilt computed
    bool changed = false;        // changed after it was handed over
    int32_t unitDirection = -1;  // 45-degree direction index, -1 none
    jrx::SQuat bodyRotation{0.0f, 0.0f, 0.0f, 1.0f};
    jrx::SQuat rearRotation{0.0f, 0.0f, 0.0f, 1.0f};  // extra rotation of the rear body
    const CSkeletonMask* mask = nullptr;              // not owned
    int32_t materialIndex = -1;                       // ground material, looked up on first sound
    bool soundPlayed = false;
    bool playSound = false;
    int32_t soundFlag = 1;
    SFieldId field;

    // The saved record "AnimPos" (aT, params, aInv, aMK, time, lng, field,
    // uPos, proc, com, chn, uDir, rotB, aRot, aMask, matId, soundPlayed,
    // playSound, soundFlag). Saving writes the animation's and the mask's
    // names; loading keeps them for Resolve.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
    void OnBeforeSave(int objFlags);
    void OnAfterSave(int objFlags);
    // The animation and mask of `type` by the loaded names (none when a
    // name is empty or unknown); the names are emptied.
    void Resolve(const CSkeletonType* type);

    tvk::CString animTypeName;  // aT while a loaded position waits for Resolve
    tvk::CString maskName;      // aMask likewise
};
