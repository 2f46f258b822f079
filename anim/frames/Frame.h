#pragma once
// One pose of a skeleton: a model-space rotation per joint it covers, sorted
// by joint id (the bone index in the skeleton's bone list), the root's
// position and heading, and optionally a translation (the bone's pivot) per
// joint. A frame may be partial; only a frame whose first joint has id 0
// carries the root, and only such a frame moves root position and heading
// when it is blended or interpolated.
//
// Arrays are owned. Resize keeps them while the new count fits, so a frame
// that is evaluated every game frame allocates only when it grows.
#include <cstdint>
#include <memory>

#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

class CMemoryStats;
class CSkeletonMask;

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

namespace ZYMO {

class CSkeleton;

class CFrame {
public:
    struct SJoint {
        jrx::SQuat rotation{0.0f, 0.0f, 0.0f, 1.0f};  // model space, not chained
        int32_t id = 0;
    };

    CFrame() = default;
    explicit CFrame(CSkeleton* skeleton) : skeleton(skeleton) {}
    virtual ~CFrame() = default;
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;

    // Index of the joint with `id`, or -1 (also for a frame without joints).
    int FindJoint(int id) const;
    // Room for `count` joints and count = `count`. A count beyond the
    // capacity replaces the joints by `count` identity joints of id 0;
    // otherwise the joints stay. The translation array is kept or allocated
    // (contents unset) with translations, released without. Negative counts
    // act as 0.
    void Resize(int count, bool withTranslations);
    // An exact copy of `other`, skeleton pointer included.
    void CopyFrom(const CFrame& other);
    // The interpolation from `a` (t = 0) to `b` (t = 1); outside [0, 1] it
    // extrapolates. Joints pair by index. t = 0 and t = 1 copy exactly.
    // Frames of different counts leave this frame unchanged. `a` and `b` must
    // differ from this frame.
    void Interpolate(const CFrame& a, const CFrame& b, float t);
    // Moves this frame toward `other` by `t`. A frame of another count is
    // taken as partial: each of its joints blends into the joint of the same
    // id here; ids this frame lacks are skipped.
    void BlendWith(const CFrame& other, float t);
    // Drops the joints whose mask weight is exactly 0; ids beyond the mask's
    // weights are kept.
    void ApplyMask(const CSkeletonMask& mask);
    // Bone rotations (and pivots with translations) by joint id, then the
    // root position and heading. Ids outside the skeleton are ignored.
    void ApplyToSkeleton(CSkeleton& target) const;
    // The skeleton's whole current pose, joint i = bone i.
    void ReadFromSkeleton(CSkeleton& source, bool withTranslations);
    // Every rotation r becomes r * q.
    void RotateJoints(const jrx::SQuat& q);
    void OffsetRoot(const jrx::SVec3& v) { rootPosition += v; }

    // The FRAME record. Read returns 0, or -1 with what was read kept; joint
    // ids must be non-negative and strictly ascending, counts must fit the
    // input left. Write always returns 0.
    int Read(jrx::CLoadStream& stream);
    int Write(jrx::CSaveStream& stream) const;
    // One row "ZYMO::CFrame": the object, plus a joint (and translation) per
    // joint in use.
    void AddMemoryStats(CMemoryStats& stats) const;

    int GetCount() const { return count; }
    int GetCapacity() const { return capacity; }
    bool HasTranslations() const { return translations != nullptr; }
    bool HasRoot() const { return count > 0 && joints[0].id == 0; }
    SJoint& Joint(int index) { return joints[index]; }
    const SJoint& Joint(int index) const { return joints[index]; }
    // Entry `index` of the translations; valid only when HasTranslations().
    jrx::SVec3& Translation(int index) { return translations[index]; }
    const jrx::SVec3& Translation(int index) const { return translations[index]; }

    float heading = 0.0f;
    jrx::SVec3 rootPosition{0.0f, 0.0f, 0.0f};
    CSkeleton* skeleton = nullptr;  // not owned

private:
    void Release();
    int ReadJoints(jrx::CLoadStream& stream, bool useTranslations);
    void BlendPartial(const CFrame& other, float t);
    void MoveRootToward(const CFrame& other, float t);

    int32_t capacity = 0;
    int32_t count = 0;
    std::unique_ptr<jrx::SVec3[]> translations;
    std::unique_ptr<SJoint[]> joints;
};

}  // namespace ZYMO
