// The request-building helpers every subject and planner shares.
#include <cmath>

#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/GameAnimParams.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/frames/FastQuat.h"
#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/Subject.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/types/AnimInfo.h"
#include "anim/types/AnimType.h"
#include "anim/types/SkeletonType.h"

namespace {

// The weight curve of a blend's second animation that rises from 0 to 1 like a cosine.
constexpr int kSmoothRise = 2;

}  // namespace

std::unique_ptr<CCustomAnimation> AnimSubject::Select(CAnimType* folder, const AnimParams& params) const
{
    CSkeletonType* type = skeletal ? skeletal->GetSkeletonType() : nullptr;
    if (!folder || !type) return nullptr;
    // The caller's parameters stay unscaled, so the same set can be used for several selections.
    AnimParams scaled = params;
    skeletal->ScaleParams(scaled);
    auto selection = std::make_unique<CCustomAnimation>(type->GetPool(), 2);
    selection->SetSkeleton(type->GetSkeleton());
    CCustomAnimation* holder = selection.get();
    // SelectAnimation takes the address of a plain pointer, hence `holder`; ownership stays with
    // `selection`, which frees the custom animation when the folder cannot choose.
    if (!folder->SelectAnimation(scaled, &holder, false)) return nullptr;
    return selection;
}

// The selection becomes the only sub-animation of the request's root animation. The caller still
// has to set the span and placement before enqueuing.
std::unique_ptr<CAnimRequest> AnimSubject::NewRequest(std::unique_ptr<CCustomAnimation> selection, bool inverted,
                                                      float relStart, float relLength, float speed) const
{
    if (!selection || !skeletal) return nullptr;
    auto request = std::make_unique<CAnimRequest>(skeletal);
    CAdvCustomAnimation& root = *request->GetAnimation();
    root.Clear();
    // The root takes over the released selection. The last two arguments are its range within the
    // parent, here the whole of 0 to 1, whereas relStart and relLength pick the part of the
    // selection that is played.
    root.AddSubAnim(selection.release(), 0, 1, relStart, relLength, speed, 1.0f, true, inverted, 0.0f, 1.0f);
    request->useTransformations = true;
    return request;
}

std::unique_ptr<CAnimRequest> AnimSubject::NewBlendRequest(std::unique_ptr<CCustomAnimation> a,
                                                           std::unique_ptr<CCustomAnimation> b, int weightTypeB,
                                                           float parentStartB, float parentEndB) const
{
    // One selection is enough here, so a caller that needs a real blend has to check both itself,
    // as PlayPhysicsRecoveryBlend does.
    if ((!a && !b) || !skeletal) return nullptr;
    auto request = std::make_unique<CAnimRequest>(skeletal);
    CAdvCustomAnimation& root = *request->GetAnimation();
    root.Clear();
    if (a) root.AddSubAnim(a.release(), 0, 1, 0.0f, 1.0f, 1.0f, 1.0f, true, false, 0.0f, 1.0f);
    // B comes after A and differs from it only in its weight curve and parent range: a range of
    // 0.5 to 1 would bring it in for the second half of the request only.
    if (b) root.AddSubAnim(b.release(), 0, weightTypeB, 0.0f, 1.0f, 1.0f, 1.0f, true, false, parentStartB, parentEndB);
    request->useTransformations = true;
    return request;
}

CAnimRequest* AnimSubject::Enqueue(int queueIndex, std::unique_ptr<CAnimRequest> request) const
{
    CAnimQueue* queue = skeletal ? skeletal->GetQueue(queueIndex) : nullptr;
    // The queue gets the bare pointer while the unique_ptr still owns the request, so a refusal
    // deletes it on return. Ownership is given up only after the queue has accepted.
    if (!request || !queue || !queue->AddRequest(request.get(), false)) return nullptr;
    return request.release();
}

void AnimSubject::SetSpan(CAnimRequest& request, int32_t start, int32_t duration)
{
    request.startTime = ToAnimTime(start);
    // The qualified name picks the base class's SetLength, whatever CAnimRequest itself declares
    // under that name. A negative duration would turn into a huge unsigned length, so callers pass
    // zero or more.
    request.CSubjectRequest::SetLength(ToAnimTime(duration));
}

void AnimSubject::AddModifier(CAnimRequest& request, std::unique_ptr<CRotAnimModifier> modifier)
{
    request.AddModifier(modifier.release());
}

std::unique_ptr<CRotAnimModifier> AnimSubject::MakeRotationModifier(const jrx::SQuat& start, const jrx::SQuat& end,
                                                                    const CSkeletonMask* mask)
{
    auto modifier = std::make_unique<CRotAnimModifier>();
    modifier->startRotation = start;
    modifier->endRotation = end;
    modifier->mask = mask;
    modifier->animateRotation = true;
    return modifier;
}

std::unique_ptr<CRotAnimModifier> AnimSubject::MakeFixedRotationModifier(const jrx::SQuat& rotation,
                                                                         const CSkeletonMask* mask)
{
    // Start and end are the same rotation, so either one read alone gives the fixed value.
    auto modifier = MakeRotationModifier(rotation, rotation, mask);
    modifier->animateRotation = false;
    return modifier;
}

// Poses the skeleton type's one scratch skeleton, so each call overwrites the result of the last.
// Callers read the bones they need before posing again.
ZYMO::CSkeleton* AnimSubject::PoseAt(const CAnimRequest& request, float phase, const jrx::SVec3& translation,
                                     bool withLift) const
{
    CSkeletonType* type = skeletal ? skeletal->GetSkeletonType() : nullptr;
    ZYMO::CSkeleton* pose = type ? type->GetWorkingSkeleton() : nullptr;
    if (!pose) return nullptr;
    // The scratch skeleton still holds the previous request's placement, so root, scale, rotation
    // and offset are all set anew.
    pose->rootPosition.Set(0.0f, 0.0f, 0.0f);
    pose->rootHeading = 0.0f;
    pose->SetScale(skeletal->GetScale());
    // The request turns either from one quaternion to another by phase or by a single fixed
    // heading. In the first case the plain heading is zeroed so that it cannot add to the
    // quaternion.
    if (request.hasStartEndRotation) {
        pose->heading = 0.0f;
        ZYMO::InterpolateRotation(pose->orientation, request.startRotation, request.endRotation, phase);
    } else {
        SetSkeletonHeading(*pose, request.rotation);
    }
    jrx::SVec3 lift{0.0f, 0.0f, 0.0f};
    // Without the lift, the offset is the bare translation, which the fitting methods need in
    // order to measure what the lift must still add.
    if (withLift) request.GetLift(phase, lift);
    pose->offset = translation + lift;
    CAdvCustomAnimation& source = *request.GetAnimation();
    source.SetPhase(phase, nullptr);
    // The frame is read after SetPhase, so that it belongs to the phase asked for.
    if (source.currentFrame) pose->ApplyFrame(*source.currentFrame);
    return pose;
}

bool AnimSubject::BoneOf(ZYMO::CSkeleton* pose, int bone, jrx::SVec3& out)
{
    // Also takes the null that PoseAt and PoseFolder return, so their results can be passed in
    // unchecked. `out` is untouched on failure.
    if (!pose || bone < 0 || bone >= pose->GetBoneCount()) return false;
    pose->GetBoneWorldPosition(bone, out, true);
    return true;
}

bool AnimSubject::EvaluateBoneAt(const CAnimRequest& request, int bone, float relTime, const jrx::SVec3& translation,
                                 jrx::SVec3& out) const
{
    return BoneOf(PoseAt(request, relTime, translation, true), bone, out);
}

void AnimSubject::FitStartTranslation(CAnimRequest& request, int bone, const jrx::SVec3& target) const
{
    jrx::SVec3 at;
    // The translation only shifts the pose, so the gap measured at zero translation is the
    // translation needed: a bone posed at (1, 0, 2) with target (5, 3, 2) gives (4, 3, 0). The
    // request's rotation has to be final by now, because turning it afterwards would move the bone
    // off the target. A bone outside the skeleton leaves the translation as it was.
    if (BoneOf(PoseAt(request, 0.0f, jrx::SVec3{0.0f, 0.0f, 0.0f}, false), bone, at)) request.translation = target - at;
}

void AnimSubject::FitPlacement(CAnimRequest& request, int boneA, const jrx::SVec3& targetA, int boneB,
                               const jrx::SVec3& targetB) const
{
    // The translation must be fitted first, since the end pose below is measured with it in place.
    FitStartTranslation(request, boneA, targetA);
    jrx::SVec3 at;
    // Posed at the end without lift, so a lift set earlier does not count: `boneB` at (4, 3, 0)
    // with target (4, 3, 1) gives a lift of (0, 0, 1).
    if (BoneOf(PoseAt(request, 1.0f, request.translation, false), boneB, at)) request.SetLift(targetB - at);
}

CAnimRequest* AnimSubject::PlayPhysicsRecovery(CAnimType* folder, const AnimParams& params, int32_t start,
                                               int32_t duration, const jrx::SVec3& startPos, const jrx::SVec3& endPos,
                                               const jrx::SQuat& startRotation, const jrx::SQuat& endRotation,
                                               bool inverted, const CSkeletonMask* mask,
                                               const jrx::SQuat& modifierStart, const jrx::SQuat& modifierEnd)
{
    // A folder that cannot choose gives a null selection, which NewRequest passes on as a null
    // request, so one test covers both.
    std::unique_ptr<CAnimRequest> request = NewRequest(Select(folder, params), inverted, 0.0f, 1.0f, 1.0f);
    if (!request) return nullptr;
    PlaceRecovery(*request, start, duration, startPos, endPos, startRotation, endRotation, mask, modifierStart,
                  modifierEnd);
    // The request is placed completely before this call, because afterwards the queue owns it and
    // the returned pointer is only borrowed.
    return Enqueue(0, std::move(request));
}

CAnimRequest* AnimSubject::PlayPhysicsRecoveryBlend(CAnimType* folderA, const AnimParams& paramsA, CAnimType* folderB,
                                                    const AnimParams& paramsB, int32_t start, int32_t duration,
                                                    const jrx::SVec3& startPos, const jrx::SVec3& endPos,
                                                    const jrx::SQuat& startRotation, const jrx::SQuat& endRotation,
                                                    int32_t liftWeightType, const CSkeletonMask* mask,
                                                    const jrx::SQuat& modifierStart, const jrx::SQuat& modifierEnd)
{
    std::unique_ptr<CCustomAnimation> a = Select(folderA, paramsA);
    std::unique_ptr<CCustomAnimation> b = Select(folderB, paramsB);
    // NewBlendRequest would accept a single selection and play it alone, so the missing half is
    // caught here.
    if (!a || !b) return nullptr;
    // B's curve spans the whole request, so its weight starts at 0 and reaches 1 only at the end.
    std::unique_ptr<CAnimRequest> request = NewBlendRequest(std::move(a), std::move(b), kSmoothRise, 0.0f, 1.0f);
    if (!request) return nullptr;
    PlaceRecovery(*request, start, duration, startPos, endPos, startRotation, endRotation, mask, modifierStart,
                  modifierEnd);
    // The curve shapes how the move from `startPos` to `endPos` is spread over the request;
    // PlayPhysicsRecovery leaves it at the request's default.
    request->liftWeightType = liftWeightType;
    return Enqueue(0, std::move(request));
}

void AnimSubject::PlaceRecovery(CAnimRequest& request, int32_t start, int32_t duration, const jrx::SVec3& startPos,
                                const jrx::SVec3& endPos, const jrx::SQuat& startRotation,
                                const jrx::SQuat& endRotation, const CSkeletonMask* mask,
                                const jrx::SQuat& modifierStart, const jrx::SQuat& modifierEnd)
{
    SetSpan(request, start, duration);
    request.hasStartEndRotation = true;
    request.startRotation = startRotation;
    request.endRotation = endRotation;
    // Without a mask the two modifier rotations are ignored.
    if (mask) AddModifier(request, MakeRotationModifier(modifierStart, modifierEnd, mask));
    request.translation = startPos;
    // The translation holds the start and the lift adds the rest of the way: from (10, 0, 0) to
    // (10, 2, 0) the lift is (0, 2, 0).
    request.SetLift(endPos - startPos);
}

int32_t AnimSubject::GetAnimationLength(CAnimType* folder, int index)
{
    if (!folder || index < 0 || index >= folder->GetChildCount()) return 0;
    // A child of another class gives null here and ends as length 0, like an inactive entry or one
    // without a source. Callers therefore cannot divide by the result unchecked.
    auto* info = dynamic_cast<CStdAnimInfo*>(folder->GetChild(index));
    CAnimSource* source = info && info->active ? info->GetSource() : nullptr;
    return source ? static_cast<int32_t>(source->length) : 0;
}

ZYMO::CSkeleton* AnimSubject::PoseFolder(CAnimType* folder, const AnimParams& params, float phase, float heading) const
{
    std::unique_ptr<CAnimRequest> request = NewRequest(Select(folder, params), false, 0.0f, 1.0f, 1.0f);
    if (!request) return nullptr;
    request->rotation = heading;
    // The request dies on return, but the pose belongs to the skeleton type and stays readable
    // until the next posing.
    return PoseAt(*request, phase, jrx::SVec3{0.0f, 0.0f, 0.0f}, false);
}

bool AnimSubject::FirstPoseBones(CAnimType* folder, int type, const std::array<int, 3>& bones,
                                 std::array<jrx::SVec3, 3>& out) const
{
    AnimParams params;
    SetParamInt(params, kAnimParamType, type);
    ZYMO::CSkeleton* pose = PoseFolder(folder, params, 0.0f, 0.0f);
    if (!pose) return false;
    // Stops at the first bone outside the skeleton, so on false the earlier entries of `out` may
    // already be written. All three are read from one pose, with no other posing in between.
    for (size_t i = 0; i < 3; ++i)
        if (!BoneOf(pose, bones[i], out[i])) return false;
    return true;
}
