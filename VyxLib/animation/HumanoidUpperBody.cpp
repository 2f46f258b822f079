// The humanoid's upper body (queue 1): carrying a weapon while the legs
// walk, kneel or stand, and handing the upper body back to queue 0.
#include "VyxLib/animation/GameAnimParams.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/custom/CustomAnimation.h"
#include "anim/requests/AnimRequest.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/UnitAnimRecords.h"

namespace {

constexpr int kUpperBodyQueue = 1;

SAnimRequestDesc UpperBodyDesc(CAnimType* folder, int32_t start, int32_t duration, int32_t blendIn, int32_t blendOut)
{
    SAnimRequestDesc desc;
    desc.animType = folder;
    desc.startTime = AnimSubject::ToAnimTime(start);
    desc.length = AnimSubject::ToAnimTime(duration);
    desc.blendToPrev = AnimSubject::ToAnimTime(blendIn);
    desc.blendToNext = AnimSubject::ToAnimTime(blendOut);
    return desc;
}

}  // namespace

// Without a unit nothing is added, and the caller's set goes to the selection as it came.
void HumanoidAnimSubject::SetCarryWeaponParams(AnimParams& params) const
{
    if (!unit) return;
    SetParamInt(params, kAnimParamWeaponType, unit->GetWeaponAnimTypeCarry(0));
    SetParamInt(params, kAnimParamWeaponMode, 0);
    SetParamInt(params, kAnimParamArmor, 0);
}

// A request without an animation type still takes its span in queue 1, and that is what leaves the
// upper body to queue 0 for this time.
void HumanoidAnimSubject::ReleaseUpperBody(int32_t start, int32_t duration, int32_t blendIn, int32_t blendOut)
{
    humanoid->AddRequest(kUpperBodyQueue, UpperBodyDesc(nullptr, start, duration, blendIn, blendOut), false, true);
}

// A null folder queues nothing and so does not release the upper body either; a caller that wants
// that has to call ReleaseUpperBody, as PlayCarry does.
void HumanoidAnimSubject::PlayUpperBody(CAnimType* folder, const AnimParams& params, int32_t start, int32_t duration,
                                        int32_t blendIn, int32_t blendOut)
{
    if (!folder || !humanoid->GetSkeletonType()) return;
    SAnimRequestDesc desc = UpperBodyDesc(folder, start, duration, blendIn, blendOut);
    desc.params = params;
    desc.mask = humanoid->upperBodyMask;
    humanoid->AddRequest(kUpperBodyQueue, desc, false, true);
}

// Kneeling decides before `civil`, and any stance but 1, lying included, takes a standing folder.
// Weapon type 0 or a missing folder releases the upper body with the same span and blends.
void HumanoidAnimSubject::PlayCarry(int leg, float height, int kneeling, int weaponType, int32_t start,
                                    int32_t duration, bool civil, int32_t blendIn, int32_t blendOut)
{
    CAnimType* folder = GetSlot(kneeling == 1 ? kCarryKneel : (civil ? kCarryCiv : kCarryMil));
    if (weaponType == 0 || !folder) {
        ReleaseUpperBody(start, duration, blendIn, blendOut);
        return;
    }
    AnimParams params;
    SetParamInt(params, kStepLeg, leg);
    SetParamInt(params, kAnimParamWeaponType, weaponType);
    SetParamFloat(params, kStepHeight, height);
    PlayUpperBody(folder, params, start, duration, blendIn, blendOut);
}

// The height is the rise since the previous step: from 100 to 112 gives 12. The stance goes in as
// `kneeling`, where only 1 makes a difference.
void HumanoidAnimSubject::PlayCarryForStep(const FootStep& prev, const FootStep& step, int weaponType, int32_t blendIn,
                                           int32_t blendOut)
{
    const int32_t lng = static_cast<int32_t>(step.length);
    PlayCarry(LegOf(step), step.plantedPosition.z - prev.plantedPosition.z, step.stance, weaponType,
              StartOf(step.endTime, step.length), lng, false, blendIn, blendOut);
}

// Carries the upper body through two steps, a for the first and b for the second. Each half picks
// its own folder, unless kneeling puts both on the kneeling one.
void HumanoidAnimSubject::PlayCarryBlend(int legA, int legB, float heightA, float heightB, int weaponType, int kneeling,
                                         int walkingA, int walkingB, int32_t start, int32_t duration, bool force)
{
    if (!humanoid->GetSkeletonType() || !unit) return;
    CAnimType* carry = GetSlot(kCarryMil);
    // `force` keeps weapon type 0 from releasing the upper body, but it cannot stand in for a
    // missing folder. The release blends in over half the span, 300 of 600 ms.
    if ((!force && weaponType == 0) || !carry) {
        ReleaseUpperBody(start, duration, duration / 2, 0);
        return;
    }
    // Walking with a pistol (weapon type 1) leaves the arms to the walk.
    CAnimType* const walkArms = GetSlot(kWalkCiv);
    CAnimType* const civil = GetSlot(kCarryCiv);
    CAnimType* a = carry;
    CAnimType* b = carry;
    bool aWalks = false;
    bool bWalks = false;
    if (kneeling == 1) {
        a = b = GetSlot(kCarryKneel);
    } else {
        // The civil folder must exist for either choice; without it a walking half keeps the
        // military carry, even with weapon type 1.
        if (walkingA == 1 && civil) {
            aWalks = weaponType == 1;
            a = aWalks ? walkArms : civil;
        }
        if (walkingB == 1 && civil) {
            bWalks = weaponType == 1;
            b = bWalks ? walkArms : civil;
        }
    }
    if (!a || !b) return;
    // If only the first half walks, the carry blends in over all but one millisecond, 499 of 500.
    // If only the second does, the release blends in over the whole span. If both do, the upper
    // body is released without a blend.
    if (aWalks || bWalks) {
        AnimParams params;
        SetParamInt(params, kStepLeg, legB);
        SetParamInt(params, kAnimParamWeaponType, weaponType);
        SetParamFloat(params, kStepHeight, heightB);
        if (aWalks && bWalks)
            ReleaseUpperBody(start, duration, 0, 0);
        else if (aWalks)
            // 64 bits: the shortest duration has no predecessor in 32.
            PlayUpperBody(carry, params, start, duration, static_cast<int32_t>(int64_t{duration} - 1), 0);
        else
            ReleaseUpperBody(start, duration, duration, 0);
        return;
    }
    AnimParams pa;
    SetParamInt(pa, kStepLeg, legA);
    SetParamInt(pa, kAnimParamWeaponType, weaponType);
    SetParamFloat(pa, kStepHeight, heightA);
    AnimParams pb;
    SetParamInt(pb, kStepLeg, 1 - legB);
    SetParamFloat(pb, kStepHeight, heightB);
    std::unique_ptr<CAnimRequest> request = Blend(a, pa, b, pb, 0.0f, start, duration);
    if (!request) return;
    // Blend also builds the whole-body requests of queue 0, so the limit to the upper body has to
    // be set here, before the request is enqueued.
    request->mask = upperBodyMask;
    request->blendToPrev = ToAnimTime(duration / 2);
    Enqueue(kUpperBodyQueue, std::move(request));
}

// With `fromStep` the passed start and duration are ignored and the span of s2 is used. The stance
// of s1 decides for both halves. Planted heights of 100, 104 and 101 give the step heights 4 and
// -3.
void HumanoidAnimSubject::PlayCarryForSteps(const FootStep& s0, const FootStep& s1, const FootStep& s2, int weaponType,
                                            bool fromStep, int32_t start, int32_t duration, bool force)
{
    if (fromStep) {
        duration = static_cast<int32_t>(s2.length);
        start = StartOf(s2.endTime, s2.length);
    }
    PlayCarryBlend(LegOf(s1), LegOf(s2), s1.plantedPosition.z - s0.plantedPosition.z,
                   s2.plantedPosition.z - s1.plantedPosition.z, weaponType, s1.stance, s1.moveStyle, s2.moveStyle,
                   start, duration, force);
}
