#pragma once
// Everything a request can play: evaluated at a phase (0 at the start, 1 at
// the end) or a time in milliseconds into a frame, placed on a skeleton, and
// identified by a kind number instead of compiler type information:
// 0 the base, 1 custom, 2 advanced custom, 3 named, 4 keyframe animation,
// 6 frame-set view.
#include <cstdint>

#include "jrxkit/core/math/Vector.h"

class CMemoryStats;

namespace jrx {
class CLoadStream;
class CSaveStream;
}  // namespace jrx

namespace ZYMO {
class CFrame;
class CSkeleton;
}  // namespace ZYMO

class CAnimSource {
public:
    enum EKind { kBase = 0, kCustom = 1, kAdvancedCustom = 2, kNamed = 3, kAnimation = 4, kFrameSet = 6 };

    CAnimSource() = default;
    virtual int GetKind() const { return kBase; }
    virtual bool IsKindOf(int kind) const { return kind == kBase; }
    virtual ~CAnimSource() = default;
    CAnimSource(const CAnimSource&) = delete;
    CAnimSource& operator=(const CAnimSource&) = delete;

    // SetPhase(time / length, target); a source of length 0 evaluates phase 0.
    virtual void SetTime(uint32_t time, ZYMO::CFrame* target);
    // Evaluates the source at `phase` into `target`, or into currentFrame
    // when `target` is null.
    virtual void SetPhase(float phase, ZYMO::CFrame* target) = 0;
    virtual void GetRootPosition(float phase, jrx::SVec3& out) = 0;
    virtual void SetSkeleton(ZYMO::CSkeleton* target) { skeleton = target; }
    virtual int Read(jrx::CLoadStream& stream) = 0;
    virtual int Write(jrx::CSaveStream& stream) = 0;
    virtual CMemoryStats& AddMemoryStats(CMemoryStats& stats) { return stats; }

    // Places the pose at `phase` on `target`: its root position, offset and
    // headings are zeroed (orientation and scale stay), the pose goes
    // through currentFrame into the bones, and the pose is updated with the
    // scale applied and the placement when `updatePlacement` is set.
    void PoseSkeleton(ZYMO::CSkeleton& target, float phase, bool updatePlacement);

    uint32_t length = 0;                   // milliseconds
    ZYMO::CFrame* currentFrame = nullptr;  // owned by the subclass that creates it
    ZYMO::CSkeleton* skeleton = nullptr;   // not owned
    bool useTranslations = false;
};
