#pragma once
// What a physics hand-over remembers of an animated pose: the frame, the
// game time it belongs to and the placement of the subject at that moment,
// so that a pose taken while the subject stood elsewhere can be re-placed
// for where it stands now.
//
// Records: BEGIN_PHYS_ANIM_POS_INFO ... END_PHYS_ANIM_POS_INFO and
// BEGIN_PHYS_ANIM_STATE_INFO ... END_PHYS_ANIM_STATE_INFO. Readers return 0,
// or -1 keeping what was read; a failing nested block fails its record.
// Writers return 0.
#include <cstdint>

#include "anim/frames/Frame.h"
#include "jrxkit/core/math/Matrix3.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

class CPhysAnimPosInfo {
public:
    CPhysAnimPosInfo();
    // Computed from the frame, the subject's scale and its world matrix.
    CPhysAnimPosInfo(const ZYMO::CFrame& frame, float scale, const jrx::SMat4_4& worldMatrix);
    virtual ~CPhysAnimPosInfo() = default;
    CPhysAnimPosInfo(const CPhysAnimPosInfo&) = default;
    CPhysAnimPosInfo& operator=(const CPhysAnimPosInfo&) = default;

    // ofMat := the world rotation transposed, scale divided out; ofQuat its
    // normalised quaternion and foQuat the opposite; frameRot the frame's
    // heading; ofVec the world translation; soVec := ofMat^T (scale * root
    // position) - ofVec. A scale of 0 leaves ofMat unscaled.
    void Compute(const ZYMO::CFrame& frame, float scale, const jrx::SMat4_4& worldMatrix);
    void Assign(const CPhysAnimPosInfo& other) { *this = other; }

    int Read(jrx::CLoadStream& stream);
    int Write(jrx::CSaveStream& stream) const;

    jrx::SVec3 soVec{0.0f, 0.0f, 0.0f};
    jrx::SVec3 ofVec{0.0f, 0.0f, 0.0f};
    jrx::SMat3_3 ofMat;
    jrx::SQuat ofQuat{0.0f, 0.0f, 0.0f, 1.0f};
    jrx::SQuat foQuat{0.0f, 0.0f, 0.0f, 1.0f};
    float frameRot = 0.0f;  // radians
    float scale = 1.0f;
};

class CPhysAnimStateInfo {
public:
    // Empty frame, default placement, time -1.
    CPhysAnimStateInfo() = default;
    CPhysAnimStateInfo(const ZYMO::CFrame& frame, const CPhysAnimPosInfo& pos, int32_t time);
    CPhysAnimStateInfo(const ZYMO::CFrame& frame, float scale, const jrx::SMat4_4& worldMatrix, int32_t time);
    virtual ~CPhysAnimStateInfo() = default;
    CPhysAnimStateInfo(const CPhysAnimStateInfo&) = delete;
    CPhysAnimStateInfo& operator=(const CPhysAnimStateInfo&) = delete;

    // time, a copy of the frame, and the placement computed from the copy.
    void Set(const ZYMO::CFrame& source, float scale, const jrx::SMat4_4& worldMatrix, int32_t when);
    // Placement, frame and time copied.
    void Assign(const CPhysAnimStateInfo& other);
    // `out` := the stored frame re-placed for the placement `current`: its
    // heading current.frameRot, its root moved by the difference of the two
    // placements.
    void ToFrame(const CPhysAnimPosInfo& current, ZYMO::CFrame& out) const;

    int Read(jrx::CLoadStream& stream);
    int Write(jrx::CSaveStream& stream) const;

    CPhysAnimPosInfo pos;
    ZYMO::CFrame frame;
    int32_t time = -1;  // ms; -1 not set
};
