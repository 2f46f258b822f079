// Step and walk requests of humanoid subjects, built from the movement
// planner's footsteps: the step parameters by which the animation types
// choose, and the placement that keeps the standing foot where the
// previous step put it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "anim/custom/CustomAnimation.h"
#include "anim/frames/Frame.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/sources/Animation.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/StepDirection.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/system/AnimTuning.h"
#include "anim/types/AnimType.h"
#include "anim/types/HumanoidSkeletonType.h"
#include "jrxkit/core/math/Angles.h"

namespace {

constexpr int kStepMark = 8;
constexpr float kSideShift = 20.0f;
// The longest blend between two strides, in ms: steps come from saves, and
// a huge or endless distance must not overflow the animation's length.
constexpr float kMaxBetweenLength = 1.0e9f;

struct SStepParams {
    int leg, direction, length, width, height;
    SStepParams()
        : leg(FindAnimParam("LEG")),
          direction(FindAnimParam("STEP_DIRECTION")),
          length(FindAnimParam("STEP_LENGTH")),
          width(FindAnimParam("STEP_WIDTH")),
          height(FindAnimParam("STEP_HEIGHT"))
    {}
};

using step_direction::Unturn;

// Direction, length, width and height of the step from `from` to `to`
// (the footstep whose heading frames it), into the current or next slots.
// `frame`: the heading against which the direction is measured;
// `correction`: degrees added to a measured direction.
void SetStep(AnimParams& params, const FootStep& from, const FootStep& to, int directionIndex, float side, float frame,
             float correction, bool next)
{
    const SStepParams ids;
    const jrx::SVec3 travel = to.plantedPosition - from.plantedPosition;
    const float direction = step_direction::Measure(directionIndex, travel, frame, side, correction);
    params.SetFloat(ids.direction, direction, kStepMark, next);
    float turn = to.heading;
    if (directionIndex >= 0) turn += direction / jrx::kRoundPiDegreesPerRadian;
    const jrx::SVec3 local = Unturn(travel, turn);
    params.SetFloat(ids.length, local.y, kStepMark, next);
    params.SetFloat(ids.width, local.x, kStepMark, next);
    params.SetFloat(ids.height, travel.z, kStepMark, next);
}

float Side(int leg, bool into) { return (leg != 0) == into ? -kSideShift : kSideShift; }

// The parameters with which the walk through `f` into `n` chooses.
AnimParams WalkParams(const FootStep& own, const FootStep& p, const FootStep& f, const FootStep& n)
{
    AnimParams params = own.params;
    const int legF = CHumanoidSubject::GetFootstepLeg(f);
    const int legN = CHumanoidSubject::GetFootstepLeg(n);
    // Walks measure their directions against the line through the
    // neighbouring footsteps: the heading that looks along it.
    float frameF = f.heading;
    float frameN = n.heading;
    float correction = 0.0f;
    const jrx::SVec3 line = n.plantedPosition - p.plantedPosition;
    if (f.HasKind(FootStep::kWalk) && g_animStepDirectionFromLine && (line.x != 0.0f || line.y != 0.0f)) {
        frameF = frameN = std::atan2(-line.x, line.y);
        correction = step_direction::WalkCorrection(p, f, n);
    }
    SetStep(params, p, f, f.direction, Side(legF, true), frameF, correction, false);
    SetStep(params, f, n, f.nextDirection, Side(legN, false), frameN, 0.0f, true);
    params.SetInt(SStepParams().leg, legF, kStepMark, false);
    return params;
}

// A new custom animation filled by `type`'s choice for `params` (its next
// values when `next`), on the skeleton and pool of `source`; null when
// nothing can be chosen.
std::unique_ptr<CCustomAnimation> Choose(CAnimType& type, const AnimParams& params, bool next,
                                         CAdvCustomAnimation& source)
{
    std::unique_ptr<CCustomAnimation> chosen(new CCustomAnimation(source.GetPool(), 2));
    chosen->SetSkeleton(source.skeleton);
    CCustomAnimation* holder = chosen.get();
    if (!type.SelectAnimation(params, &holder, next)) return nullptr;
    return chosen;
}

// The step length of `params` (its next slot when `next`) made positive
// (`strict`; a zero or undefined length becomes the least positive float)
// or not negative (undefined: 0): the stride then chosen steps forward.
void DecideLengthSign(AnimParams& params, bool next, bool strict)
{
    const int length = SStepParams().length;
    float value = std::fabs(params.GetFloat(length, next));
    if (strict && !(value > 0.0f)) value = std::numeric_limits<float>::min();
    if (!(value >= 0.0f)) value = 0.0f;
    params.SetFloat(length, value, kStepMark, next);
}

}  // namespace

int CHumanoidSubject::GetFootstepLeg(const FootStep& footstep)
{
    const int leg = FindAnimParam("LEG");
    return footstep.params.GetMark(leg) != 0 ? footstep.params.GetInt(leg) : 2;
}

void CHumanoidSubject::SetFootstepLeg(FootStep& footstep, int leg)
{
    footstep.params.SetInt(FindAnimParam("LEG"), leg, kStepMark, false);
}

bool CHumanoidSubject::FootPosition(const CAnimRequest& request, float phase, int leg, jrx::SVec3& out)
{
    const auto* type = dynamic_cast<const CHumanoidSkeletonType*>(GetSkeletonType());
    const int foot = type ? type->GetEndBone(leg) : -1;
    if (foot < 0) return false;
    ZYMO::CSkeleton& pose = GetPose();
    pose.offset = request.translation;
    pose.rootPosition.Set(0.0f, 0.0f, 0.0f);
    pose.rootHeading = 0.0f;
    SetSkeletonHeading(pose, request.rotation);
    CAdvCustomAnimation& source = *request.GetAnimation();
    source.SetPhase(phase, nullptr);
    if (source.currentFrame) pose.ApplyFrame(*source.currentFrame);
    // With the placement: the callers measure the foot against footsteps in
    // the world, and a foot read without its request's translation puts a
    // body the whole distance from the origin away from where it walks.
    pose.GetBoneWorldPosition(foot, out, true);
    return true;
}

CAnimRequest* CHumanoidSubject::Queue(CAnimRequest* request)
{
    std::unique_ptr<CAnimRequest> held(request);
    if (!baseQueue || !baseQueue->AddRequest(request, false)) return nullptr;
    return held.release();
}

CAnimRequest* CHumanoidSubject::AddStepRequest(const FootStep& previous, const FootStep& footstep)
{
    if (!footstep.animType) return nullptr;
    auto request = std::make_unique<CAnimRequest>(this);
    const SStepParams ids;
    AnimParams params = footstep.params;
    const jrx::SVec3 local = Unturn(footstep.plantedPosition - previous.basePosition, footstep.heading);
    params.SetFloat(ids.length, local.y, kStepMark, false);
    params.SetFloat(ids.width, local.x, kStepMark, false);
    params.SetFloat(ids.height, footstep.plantedPosition.z - previous.plantedPosition.z, kStepMark, false);
    params.SetInt(ids.leg, GetFootstepLeg(footstep), kStepMark, false);
    ScaleParams(params);
    CAdvCustomAnimation& source = *request->GetAnimation();
    CCustomAnimation* chosen = new CCustomAnimation(source.GetPool(), 2);
    chosen->SetSkeleton(source.skeleton);
    if (!footstep.animType->SelectAnimation(params, &chosen, false)) {
        delete chosen;
        return nullptr;
    }
    source.AddSubAnim(chosen, 0, 1, 0.0f, 1.0f, 1.0f, 1.0f, true, false, 0.0f, 1.0f);
    request->rotation = footstep.heading;
    source.SetRotation(0.0f, source.rotStart, source.rotEnd);
    request->translation.Set(0.0f, 0.0f, 0.0f);
    jrx::SVec3 foot;
    if (FootPosition(*request, 0.0f, GetFootstepLeg(previous), foot))
        request->translation = previous.basePosition - foot;
    request->startTime = footstep.endTime - footstep.length;
    request->CSubjectRequest::SetLength(footstep.length);
    request->blendToPrev = 0;
    request->blendToNext = 0;
    return Queue(request.release());
}

CAnimRequest* CHumanoidSubject::AddWalkRequest(const FootStep& p, FootStep& f, const FootStep& n, bool blendFirst,
                                               bool blendSecond, float turn)
{
    if (!p.animType || !f.animType || !n.animType) return nullptr;
    float firstLength = 1.0f;
    float secondStart = 0.0f;
    float secondLength = 1.0f;
    if (blendFirst && f.HasKind(FootStep::kStance)) {
        secondStart = 0.75f;
        secondLength = 0.25f;
    }
    if (blendSecond && n.HasKind(FootStep::kStance)) firstLength = 0.25f;
    auto request = std::make_unique<CAnimRequest>(this);
    CAdvCustomAnimation& source = *request->GetAnimation();
    AnimParams paramsF = WalkParams(f, p, f, n);
    AnimParams paramsN = WalkParams(n, p, f, n);
    ScaleParams(paramsF);
    ScaleParams(paramsN);
    std::unique_ptr<CCustomAnimation> a = Choose(*f.animType, paramsF, false, source);
    std::unique_ptr<CCustomAnimation> b = a ? Choose(*n.animType, paramsN, true, source) : nullptr;
    if (!a || !b) return nullptr;
    const float overshoot = std::max(a->GetWeightOvershoot(), b->GetWeightOvershoot());
    const jrx::SVec3 w = n.plantedPosition - p.basePosition;
    const float scale = GetScale();
    const bool stance = f.HasKind(FootStep::kStance) || n.HasKind(FootStep::kStance);
    const bool isShort = !stance && w.Length() < 12.0f * scale;
    if (w.Length() < 40.0f * scale * overshoot || (isShort && overshoot > 0.3f)) {
        // Too short for the blend of two strides: a plain move from the end
        // of a forward first step to the start of a forward (or standing)
        // second one, whatever way the footsteps themselves lie.
        if (!f.HasKind(FootStep::kStance)) DecideLengthSign(paramsF, false, true);
        if (!n.HasKind(FootStep::kStance)) DecideLengthSign(paramsN, true, false);
        a = Choose(*f.animType, paramsF, false, source);
        b = a ? Choose(*n.animType, paramsN, true, source) : nullptr;
        if (!a || !b) return nullptr;
        a->SetPhase(1.0f, nullptr);
        b->SetPhase(0.0f, nullptr);
        if (!a->currentFrame || !b->currentFrame) return nullptr;
        auto between = std::make_unique<ZYMO::CAnimation>(source.skeleton);
        between->SetName("#DONT_PERSIST");
        between->Reserve(2);
        between->AddFrame(*a->currentFrame, 0.0f);
        between->AddFrame(*b->currentFrame, 1.0f);
        const float duration = w.Length() / scale * 2.5f + turn * jrx::kRoundPiDegreesPerRadian + 50.0f;
        // Also false for NaN.
        between->length = duration > 0.0f ? static_cast<uint32_t>(std::min(duration, kMaxBetweenLength)) : 0u;
        source.AddSubAnim(between.release(), 0, 1, 0.0f, 1.0f, 1.0f, 1.0f, true, false, 0.0f, 1.0f);
    } else {
        source.AddSubAnim(a.release(), 0, 1, 0.0f, firstLength, 1.0f, 1.0f, true, false, 0.0f, 1.0f);
        source.AddSubAnim(b.release(), 0, 2, secondStart, secondLength, 1.0f, 1.0f, true, false, 0.0f, 1.0f);
    }
    request->rotation = f.heading;
    source.SetRotation(-turn, n.turnStart, n.turnEnd);
    request->mask = nullptr;
    request->translation = f.plantedPosition;
    jrx::SVec3 foot;
    if (FootPosition(*request, 1.0f, GetFootstepLeg(n), foot)) {
        const jrx::SVec3 difference = n.plantedPosition + n.placementOffset - foot;
        request->SetLift(difference);
        jrx::SVec3 own;
        if (FootPosition(*request, 1.0f, GetFootstepLeg(f), own)) f.basePosition = own + difference;
    }
    request->startTime = n.endTime - n.length;
    request->CSubjectRequest::SetLength(n.length);
    request->blendToPrev = 0;
    request->blendToNext = 0;
    return Queue(request.release());
}
