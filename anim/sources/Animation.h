#pragma once
// A keyframe animation of a skeleton: frames with one phase (0..1,
// ascending) each and a length in milliseconds, evaluated at a phase by
// interpolating the two frames around it. Read from ANIMATION records (text
// files, binary in packs) or sampled from a skeleton export carrying matrix
// tracks (frames 40 ms apart).
#include <memory>
#include <vector>

#include "anim/frames/Frame.h"
#include "anim/sources/NamedAnimSource.h"

class CStdAnimType;
class CSkeletonMask;

namespace ZYMO {

struct SMatrixTracks;

class CAnimation : public CNamedAnimSource {
public:
    // No frames, no skeleton and no current frame until SetSkeleton.
    CAnimation() = default;
    explicit CAnimation(CSkeleton* target);
    ~CAnimation() override;

    int GetKind() const override { return kAnimation; }
    bool IsKindOf(int kind) const override { return kind == kAnimation || CNamedAnimSource::IsKindOf(kind); }
    // Without frames, or without a target and current frame, nothing changes.
    void SetPhase(float phase, CFrame* target) override;
    // Root position interpolated linearly; without frames `out` is unchanged.
    void GetRootPosition(float phase, jrx::SVec3& out) override;
    // Records the skeleton and replaces the current frame by a new one for it.
    void SetSkeleton(CSkeleton* target) override;
    // The ANIMATION record. 0, or -1: frames, times and length are dropped
    // (a SKELETON name other than the skeleton's keeps the frames read).
    // LENGTH must be finite and within 0 .. 4294967295; counts must fit the
    // input left.
    int Read(jrx::CLoadStream& stream) override;
    // Always 0. Without a skeleton the SKELETON line is left out.
    int Write(jrx::CSaveStream& stream) override;
    // "ZYMO::CAnimation" (64 + 4 per frame) and the rows of the frames.
    CMemoryStats& AddMemoryStats(CMemoryStats& stats) override;
    // Turns every joint of every frame by `angle` (radians) about z.
    virtual void RotateAllFrames(float angle);
    virtual void OffsetAllRoots(const jrx::SVec3& v);
    // The current frame becomes a copy of frame `index`; out of range (or
    // without a current frame) nothing changes.
    virtual void SetFrame(int index);

    // Clamps `phase` into [0, 1] and finds the frames around it and the
    // fraction between them (equal times give 0; below the first time it
    // extrapolates). One frame: 0, 0 and 1. No frames: 0, 0 and 0.
    void FindFrames(float phase, int& first, int& second, float& fraction) const;
    // Frame `index`, or null outside the frame list.
    CFrame* GetFrame(int index) const;
    // Milliseconds until the next frame (until the end for the last);
    // the whole length for any other index.
    float GetFrameDuration(int index) const;
    // Drops all frames and makes room for `n`; length 0.
    void Reserve(int n);
    // Appends a copy of `frame` at phase `time`.
    void AddFrame(const CFrame& frame, float time);
    void ApplyMask(const CSkeletonMask& mask);
    // fileName = path and ReadSkeletonExport; -1 when it cannot be opened.
    int LoadFromSkeletonExport(const tvk::CString& path, const CStdAnimType* node);
    // Samples a skeleton export with matrix tracks for this animation's
    // skeleton (which must be set). 0 or -1 (no frames then).
    int ReadSkeletonExport(jrx::CLoadStream& stream, const CStdAnimType* node);

    int GetFrameCount() const { return static_cast<int>(frameCount); }
    int GetCapacity() const { return static_cast<int>(frames.size()); }
    float GetTime(int index) const { return times[static_cast<size_t>(index)]; }

private:
    void FreeFrames();
    // Grows the arrays to `n` frames for the skeleton.
    void Allocate(size_t n);
    int ReadBody(jrx::CLoadStream& stream);
    int ReadFrameTimes(jrx::CLoadStream& stream);
    int ReadFrames(jrx::CLoadStream& stream);
    int SampleTracks(const SMatrixTracks& tracks, int count, const jrx::SMat4_4& normalization);

    uint32_t frameCount = 0;
    std::vector<std::unique_ptr<CFrame>> frames;  // capacity entries
    std::vector<float> times;                     // capacity entries
    std::unique_ptr<CFrame> ownFrame;             // currentFrame
};

}  // namespace ZYMO
