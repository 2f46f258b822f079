#pragma once
// An animation source that shows one frame of another animation (a
// frame-set animation) as a still pose: the phase does not matter. It holds
// a reference on the skeleton type whose pool owns the animation (through
// the registry, when the type is registered) and a pool reference on a
// pooled animation; an animation outside the pool is its own.
//
// The FRAME_SET record: FRAME_IDX i, SOURCE_SKEL_TYPE key, then
// SOURCE_ANIMATION name or an inline ANIMATION record, END_OF_FRAME_SET.
#include "anim/sources/AnimSource.h"

class CSkeletonType;

namespace ZYMO {
class CAnimation;
}

class CFrameSetSource : public CAnimSource {
public:
    CFrameSetSource() = default;
    CFrameSetSource(CAnimSource* animation, CSkeletonType* type);
    ~CFrameSetSource() override;

    int GetKind() const override { return kFrameSet; }
    bool IsKindOf(int kind) const override { return kind == kFrameSet || kind == kBase; }
    // The frame into `target` (a copy) and as the current frame. A frame
    // index outside the animation leaves both unchanged.
    void SetPhase(float phase, ZYMO::CFrame* target) override;
    void GetRootPosition(float phase, jrx::SVec3& out) override;
    // 0, or -1 (what was read stays for the destructor to free).
    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) override;
    // The frame shown and its share of the animation's length.
    void SetFrameIndex(int index);

    CAnimSource* GetAnimation() const { return animation; }
    CSkeletonType* GetSkeletonType() const { return skeletonType; }
    int GetFrameIndex() const { return frameIndex; }

private:
    ZYMO::CAnimation* Keyframes() const;
    void SetSkeletonType(CSkeletonType* type);
    void ReleaseAnimation();
    int ReadSourceAnimation(jrx::CLoadStream& stream);
    int ReadInlineAnimation(jrx::CLoadStream& stream);

    CAnimSource* animation = nullptr;
    CSkeletonType* skeletonType = nullptr;
    bool holdsTypeReference = false;
    int32_t frameIndex = 0;
};
