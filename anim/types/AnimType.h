#pragma once
// Animation types that choose among their children by one parameter
// (DIFF_BY): exact match, nearest value or interpolation between the two
// children that bracket the requested value, by the parameter's
// definition. Each keeps the range of every parameter over its children
// (rangeMin, rangeMax, mark 4), recomputed after reading and after the
// derived parameters.
//
// Records: ANIM_TYPE ... END_OF_ANIM_TYPE (CAnimType) and
// HUMANOID_ANIM_TYPE ... END_OF_HUMANOID_ANIM_TYPE (CHumanoidAnimType), the
// ANIMS body plus "DIFF_BY name" ("NO_PARAM" for none).
#include "anim/system/AnimParams.h"
#include "anim/types/StdAnimType.h"

class CCustomAnimation;

class CAnimType : public CStdAnimType {
public:
    // The outcome of SelectChildren: how many children were picked.
    struct SChoice {
        int count = 0;  // 0 none, 1 `first`, 2 `first` and `second` blended
        int first = -1;
        int second = -1;
        float fraction = 0.0f;  // weight of `second`
    };

    CAnimType(CSkeletonType* owner, CStdAnimType* parentType);

    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) override;
    int ReadBody(jrx::CLoadStream& stream) override;
    int WriteBody(jrx::CSaveStream& stream) override;
    char GetTypeCode() const override { return 'G'; }
    bool HasTypeCode(char code) const override { return code == 'G' || CStdAnimType::HasTypeCode(code); }
    CAnimNode* CreateChild(jrx::CLoadStream& stream) override;
    // Ranges over the whole subtree.
    int FinishRead() override;
    // Each active child's derived parameters, then the ranges of this type.
    void ComputeDerivedParams() override;

    // Fills `*holder` with the animations `params` choose: reset first, or
    // created (an advanced custom animation of two entries on the type's
    // pool, owned by the caller) while null. A chosen type child chooses
    // in turn (into the same holder when it is the only choice, into a
    // nested custom animation for a blend); a chosen info gives its source.
    // False when the type is inactive or nothing can be chosen.
    virtual bool SelectAnimation(const AnimParams& params, CCustomAnimation** holder, bool next);
    // The value of parameter `p` for the child or blend that `params`
    // choose; false when the type is inactive or nothing is chosen.
    virtual bool GetParamValue(const AnimParams& params, int p, float& out, bool next);
    // rangeMin and rangeMax over every child that has a value (child types
    // first when `recursive`).
    virtual void ComputeRanges(bool recursive);
    // An info's value of `p`; a type's mid-range value.
    virtual float GetChildFloat(int p, int child, bool next) const;
    // An info's integer value; a type's when its range is one value, else -1.
    virtual int GetChildInt(int p, int child, bool next) const;

    SChoice SelectChildren(const AnimParams& params, bool next) const;
    // The two active children around `value` (or the two nearest on its
    // side) and the fraction between them: snapped to 0 or 1 within 0.03,
    // clamped to [-1, 2]; 0 when both values are equal.
    void BracketChildren(float value, bool next, SChoice& choice) const;
    int CountActive() const;

    int32_t diffBy = -1;
    AnimParams rangeMin;
    AnimParams rangeMax;

protected:
    void WriteDiffBy(jrx::CSaveStream& stream) const;
    int ReadTypeRecord(jrx::CLoadStream& stream, int end);
    bool ChildValue(const AnimParams& params, int child, int p, float& out, bool next);
    // The holder's animation reset, or a new one.
    CCustomAnimation* ResetHolder(CCustomAnimation** holder) const;
    // Adds child `child` with `weight`; false when it yields nothing.
    bool AddChoice(const AnimParams& params, int child, float weight, bool next, CCustomAnimation& target);
};

class CHumanoidAnimType : public CAnimType {
public:
    CHumanoidAnimType(CSkeletonType* owner, CStdAnimType* parentType) : CAnimType(owner, parentType) {}

    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream) override;
    char GetTypeCode() const override { return 'H'; }
    bool HasTypeCode(char code) const override { return code == 'H' || CAnimType::HasTypeCode(code); }
    CAnimNode* CreateChild(jrx::CLoadStream& stream) override;
    // By the type's flags: WALK or RUN put the planted foot of the first
    // frame at the origin; STANCE does so in every frame (rewriting the
    // tracks); CLIMB lowers the two climbs that end high; CRAWL puts bone 0
    // at the origin. Then the turn about z.
    void ComputeNormalization(const char* fileName, const ZYMO::CSkeleton& skeleton, int frameCount,
                              ZYMO::SMatrixTracks& tracks, jrx::SMat4_4& out) const override;
};
