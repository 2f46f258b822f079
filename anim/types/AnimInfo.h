#pragma once
// Animation information: a leaf of an animation type tree. It names its
// animation (NAME: a pooled animation of the skeleton type; or FRAME: one
// frame of its parent type's frame-set animation) and, from CAnimInfo on,
// the parameter values it is meant for (marks 1 read, 2 derived).
//
// Records: STD_ANIM_INFO / ANIM_INFO / HUMANOID_ANIM_INFO with NAME n,
// FRAME i and (not the plain one) PARAM name value; in packs FILE followed
// by an ANIMATION record, or FILE_STUB.
#include "anim/system/AnimParams.h"
#include "anim/types/AnimNode.h"

class CAnimSource;

class CStdAnimInfo : public CAnimNode {
public:
    explicit CStdAnimInfo(CStdAnimType* owner) : CAnimNode(owner) {}
    // Releases the source.
    ~CStdAnimInfo() override;

    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) override;
    // FRAME: a frame-set view of the parent's frame-set animation (false).
    // NAME: the pooled animation; true only when that lookup failed.
    bool Resolve() override;
    int ReadPackData(jrx::CLoadStream& stream) override;
    int WritePackData(jrx::CSaveStream& stream) override;
    bool IsType() const override { return false; }
    // A whole keyframe animation drops the joints of weight 0.
    void ApplyMask(const CSkeletonMask* mask) override;
    // 1 when the info resolves to an animation, else 0.
    int CountResolved() override;
    const uint8_t* GetFlags() const override;
    // NAME, else "" without a frame index, else "frame: <index>".
    tvk::CString GetName() const override;
    void UpdateActive() override;
    int ReadBody(jrx::CLoadStream& stream) override;
    int WriteBody(jrx::CSaveStream& stream) override;

    // Gives the source back: pooled ones to the pool, others deleted;
    // inactive afterwards.
    virtual void ReleaseSource();
    // The source, resolving first when there is none.
    CAnimSource* GetSource();
    // GetSource with one more pool reference for a pooled animation (null
    // when it is not pooled); a frame-set view is returned as it is.
    CAnimSource* AcquireSource();
    CSkeletonType* GetSkeletonType() const;

    CAnimSource* source = nullptr;
    int32_t frameIndex = -1;
    tvk::CString name;

protected:
    int ReadStdField(jrx::CLoadStream& stream, int keyword);
    void WriteStdFields(jrx::CSaveStream& stream) const;
};

class CAnimInfo : public CStdAnimInfo {
public:
    explicit CAnimInfo(CStdAnimType* owner) : CStdAnimInfo(owner) {}

    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) override;
    int ReadBody(jrx::CLoadStream& stream) override;
    // Hit timing when the parent type has the ATTACK flag.
    void ComputeDerivedParams() override;

    AnimParams params;

protected:
    int ReadInfo(jrx::CLoadStream& stream, int end);
    void WriteInfo(jrx::CSaveStream& stream, int head, int end);
};

class CHumanoidAnimInfo : public CAnimInfo {
public:
    explicit CHumanoidAnimInfo(CStdAnimType* owner) : CAnimInfo(owner) {}

    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) override;
    // Hit timing, then the step geometry by WALK, RUN, STANCE/IDLESTANCE.
    void ComputeDerivedParams() override;
};
