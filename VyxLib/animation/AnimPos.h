#pragma once
// One body position of the non-humanoid planner: where the body is when an
// animation of it ends, the animation and how it is played. The planner
// owns its positions in its AnimPosQueue. Times are game milliseconds.
#include <cstdint>

#include "anim/system/AnimParams.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/strings/String.h"

class CAnimType;
class CSkeletonMask;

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
};
