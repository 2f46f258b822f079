#pragma once
// An animation request: play an animation (an advanced custom animation the
// request owns) over a span of a subject's time, blending in from the
// previous request and out into the next one, limited by an optional mask,
// placing the subject's root (translation, a rotation about z or a turn
// from a start to an end orientation), lifting it by an offset faded in
// over part of the span, and turning bones by rotation modifiers.
//
// The phase is the position in the span: 0 at the start time, 1 at the end.
// Record: REQUEST ... END_OF_REQUEST (Read: 0 or -1, keeping what was read
// before a failure; Write: always 0).
#include <memory>
#include <vector>

#include "anim/requests/SubjectRequest.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

class CAdvCustomAnimation;
class CAnimModifier;
class CSkeletonMask;

class CAnimRequest : public CSubjectRequest {
public:
    // Fields as a new request holds them; then SetOwner(subject), which must
    // be given.
    explicit CAnimRequest(CSubject* subject);
    ~CAnimRequest() override;

    // Also creates the animation: an advanced custom animation with two
    // entries on the pool and skeleton of the subject's skeleton type (no
    // pool and no skeleton when the subject has no type).
    void SetOwner(CSubject* subject) override;
    // Also the animation's length.
    void SetLength(uint32_t length) override;
    // Shortens the span to end at `time` (not before the start); a time not
    // before the end changes nothing. The animation's maxPhase becomes the
    // share of the old span that is kept.
    void SetEnd(uint32_t time) override;
    int Read(jrx::CLoadStream& stream) override;
    int Write(jrx::CSaveStream& stream, bool isCurrent) override;
    bool IsAnimRequest() const override { return true; }

    // lift := `v` while lifts are enabled, else zero.
    void SetLift(const jrx::SVec3& v);
    // The lift's weight at `phase` by the curve liftWeightType: 0 before
    // liftRelStart, 1 from liftRelEnd on (and at both when they are equal).
    float GetLiftWeight(float phase) const;
    // The lift at `phase`; a downward z grows with the weight to the power
    // 1.5.
    void GetLift(float phase, jrx::SVec3& out) const;
    void ClearModifiers();
    // Appends a modifier, which the request then owns.
    void AddModifier(CAnimModifier* modifier);
    // The mask the request uses (the owned one or one kept elsewhere).
    void SetMask(const CSkeletonMask* value) { mask = value; }

    CAdvCustomAnimation* GetAnimation() const { return animation.get(); }
    int GetModifierCount() const { return static_cast<int>(modifiers.size()); }
    CAnimModifier* GetModifier(int i) const { return modifiers[static_cast<size_t>(i)].get(); }

    const CSkeletonMask* mask = nullptr;  // not owned (may be ownedMask)
    uint32_t blendToPrev = 0;             // ms
    uint32_t blendToNext = 0;             // ms
    bool useTransformations = true;
    bool hasStartEndRotation = false;
    jrx::SQuat startRotation{0.0f, 0.0f, 0.0f, 1.0f};
    jrx::SQuat endRotation{0.0f, 0.0f, 0.0f, 1.0f};
    float rotation = 0.0f;  // radians about z
    jrx::SVec3 translation{0.0f, 0.0f, 0.0f};
    jrx::SVec3 lift{0.0f, 0.0f, 0.0f};
    int32_t liftWeightType = 0;  // 0 linear, 1 smooth, 2 smooth start, 3 smooth end
    float liftRelStart = 0.0f;
    float liftRelEnd = 1.0f;

private:
    int ReadEntry(jrx::CLoadStream& stream, int keyword);
    int ReadMask(jrx::CLoadStream& stream);
    int ReadModifier(jrx::CLoadStream& stream);

    std::unique_ptr<CAdvCustomAnimation> animation;
    std::vector<std::unique_ptr<CAnimModifier>> modifiers;
    std::unique_ptr<CSkeletonMask> ownedMask;
};
