/*
 * Measures animations by posing the type's shared working skeleton and writes the results into the
 * animation's parameters with mark 2. Both entry points look up what they need first and return
 * with nothing stored if a piece is missing. They then pose the skeleton from the source, read
 * bone positions and pass the numbers to Store. The working skeleton keeps the last pose applied,
 * so a position must be read before the next pose is set.
 */
#include "anim/types/DerivedParams.h"

#include <cmath>

#include "anim/skeleton/Skeleton.h"
#include "anim/sources/AnimSource.h"
#include "anim/types/AnimInfo.h"
#include "anim/types/HumanoidSkeletonType.h"

namespace {

constexpr int kHitSamples = 100;
constexpr float kHitStep = 0.01f;
// Entry h here pairs with entry h of kHitNames and with best[h] in ComputeHitTiming, so both
// tables must keep the same order and length.
constexpr float kHitOffsets[] = {0.0f, 40.0f, 80.0f};
constexpr const char* kHitNames[] = {"HIT_TIME0", "HIT_TIME40", "HIT_TIME80"};
constexpr float kVerticalWeight = 0.25f;
constexpr float kDegrees = 0.01745328f;
constexpr int32_t kDerivedMark = 2;

float ParamValue(const AnimParams& params, int p)
{
    const bool isInt = g_animParamDefs[static_cast<size_t>(p)].type == SAnimParamDef::kInt;
    return isInt ? static_cast<float>(params.GetInt(p)) : params.GetFloat(p);
}

// Integer parameters get the nearest whole number, halves going away from zero: 2.5 is stored as
// 3. An unknown name is ignored.
void Store(AnimParams& params, const char* name, float value)
{
    const int p = FindAnimParam(name);
    if (p < 0) return;
    if (g_animParamDefs[static_cast<size_t>(p)].type == SAnimParamDef::kInt)
        params.SetInt(p, static_cast<int32_t>(std::lround(value)), kDerivedMark, false);
    else
        params.SetFloat(p, value, kDerivedMark, false);
}

// The type's working skeleton with heading, orientation and offset reset.
ZYMO::CSkeleton* WorkingSkeleton(CAnimInfo& info)
{
    CSkeletonType* type = info.GetSkeletonType();
    if (!type) return nullptr;
    ZYMO::CSkeleton* skeleton = type->GetWorkingSkeleton();
    skeleton->heading = 0.0f;
    skeleton->orientation = jrx::SQuat{0.0f, 0.0f, 0.0f, 1.0f};
    skeleton->offset.Set(0.0f, 0.0f, 0.0f);
    return skeleton;
}

// Distance of `w` from the ray, its vertical part weighted down.
float HitDistance(const jrx::SVec3& origin, const jrx::SVec3& direction, const jrx::SVec3& w)
{
    const float along = std::max(0.0f, (w - origin).Dot(direction));
    jrx::SVec3 d = origin + direction * along - w;
    d.z *= kVerticalWeight;
    return std::sqrt(d.LengthSq());
}

// Turns about the z axis, counterclockwise seen from above: (0,1,0) by 90 degrees becomes
// (-1,0,0). The height is kept.
jrx::SVec3 Turned(const jrx::SVec3& v, float degrees)
{
    const float a = degrees * kDegrees;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a), v.z};
}

void StoreSteps(AnimParams& params, const jrx::SVec3& step, const jrx::SVec3& next)
{
    Store(params, "STEP_LENGTH", step.y);
    Store(params, "STEP_WIDTH", step.x);
    Store(params, "STEP_HEIGHT", step.z);
    Store(params, "NEXT_STEP_LENGTH", next.y);
    Store(params, "NEXT_STEP_WIDTH", next.x);
    Store(params, "NEXT_STEP_HEIGHT", next.z);
}

}  // namespace

void ComputeHitTiming(CAnimInfo& info)
{
    const int direction = FindAnimParam("HIT_DIRECTION");
    const int height = FindAnimParam("HIT_HEIGHT");
    if (direction < 0 || height < 0) return;
    for (const char* name : kHitNames)
        if (FindAnimParam(name) < 0) return;
    CAnimSource* source = info.GetSource();
    ZYMO::CSkeleton* skeleton = WorkingSkeleton(info);
    if (!source || !skeleton) return;
    const float angle = ParamValue(info.params, direction) * kDegrees;
    const jrx::SVec3 origin{0.0f, 0.0f, ParamValue(info.params, height)};
    // Angle 0 points along +y and 90 degrees along +x; the vector has unit length, as HitDistance
    // needs.
    const jrx::SVec3 along{std::sin(angle), std::cos(angle), 0.0f};
    const int finger = skeleton->FindBone(tvk::CString("Bip01 R Finger0"));
    if (finger < 0) return;
    int best[3] = {0, 0, 0};
    float bestDistance[3] = {INFINITY, INFINITY, INFINITY};
    // Samples phases 0.00 to 0.99; phase 1 is not tried. A missing frame leaves before anything is
    // stored, so the parameters are never half updated.
    for (int i = 0; i < kHitSamples; ++i) {
        source->SetPhase(static_cast<float>(i) * kHitStep, nullptr);
        if (!source->currentFrame) return;
        skeleton->ApplyFrame(*source->currentFrame);
        skeleton->rootHeading = 0.0f;
        skeleton->UpdatePose(true, true);
        const jrx::SMat4_4& world = skeleton->GetBone(finger)->worldMatrix;
        for (int h = 0; h < 3; ++h) {
            const float distance = HitDistance(origin, along, world.TransformPoint({0.0f, 0.0f, kHitOffsets[h]}));
            // Strictly less, so among equally near samples the earliest phase wins.
            if (distance < bestDistance[h]) {
                bestDistance[h] = distance;
                best[h] = i;
            }
        }
    }
    for (int h = 0; h < 3; ++h) Store(info.params, kHitNames[h], static_cast<float>(best[h]) * kHitStep);
}

void ComputeSteps(CAnimInfo& info, EStepKind kind)
{
    const int legParam = FindAnimParam("LEG");
    auto* type = dynamic_cast<CHumanoidSkeletonType*>(info.GetSkeletonType());
    CAnimSource* source = info.GetSource();
    ZYMO::CSkeleton* skeleton = WorkingSkeleton(info);
    if (legParam < 0 || !type || !source || !skeleton) return;
    const int leg = info.params.GetInt(legParam);
    // Only 0 and 1 are feet, and 1 - leg gives the opposite one; the end bones 2 and 3 belong to
    // the hands.
    if (leg < 0 || leg > 1) return;
    const int foot = type->GetEndBone(leg);
    const int other = type->GetEndBone(1 - leg);
    if (foot < 0 || other < 0) return;
    auto position = [skeleton](int bone) {
        jrx::SVec3 p;
        skeleton->GetBoneWorldPosition(bone, p, true);
        return p;
    };
    const int directionParam = FindAnimParam("STEP_DIRECTION");
    const bool turn = directionParam >= 0 && info.params.GetMark(directionParam) != 0;
    const float degrees = turn ? ParamValue(info.params, directionParam) : 0.0f;
    source->PoseSkeleton(*skeleton, 0.0f, false);
    // The other foot's place at phase 0 is the reference for both measurements, so it must be read
    // before the skeleton is posed at phase 1.
    const jrx::SVec3 a = position(other);
    if (kind == EStepKind::kStance) {
        const jrx::SVec3 d = position(foot) - a;
        StoreSteps(info.params, d, d);
        return;
    }
    const jrx::SVec3 b = Turned(position(foot) - a, degrees);
    source->PoseSkeleton(*skeleton, 1.0f, false);
    const jrx::SVec3 c = Turned(position(foot) - a, degrees);
    if (kind == EStepKind::kWalk)
        StoreSteps(info.params, b, c);
    else
        StoreSteps(info.params, {c.x, -c.y, -c.z}, c);
}
