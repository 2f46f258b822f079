// Composition of a pose from the active requests: the base request's whole
// frame, the overlays blended in by their masks and blend weights, then the
// base request's root motion and modifiers.
#include <cmath>

#include "anim/custom/CustomAnimation.h"
#include "anim/frames/FastQuat.h"
#include "anim/frames/Frame.h"
#include "anim/requests/AnimModifier.h"
#include "anim/requests/AnimRequest.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/skeleton/SkeletonMask.h"
#include "anim/subjects/Subject.h"
#include "jrxkit/core/math/Clamp.h"

namespace {

// A missing mask weighs each bone 0, so a frame blended by it leaves the pose as it was.
float WeightOf(const CSkeletonMask* mask, int bone) { return mask ? mask->GetWeight(bone) : 0.0f; }

// Moves bone `id` toward rotation `q` (and pivot toward `translation` when
// given) by weight `u`.
void MoveBone(ZYMO::CSkeleton& s, int id, const jrx::SQuat& q, const jrx::SVec3* translation, float u)
{
    // Ids come from a frame's joints and need not exist in this skeleton. BlendBoth and BlendShare
    // pass them on unchecked and rely on this test.
    if (id < 0 || id >= s.GetBoneCount()) return;
    ZYMO::CBone& bone = *s.GetBone(id);
    ZYMO::InterpolateRotation(bone.rotation, bone.rotation, q, u);
    if (translation) {
        jrx::SVec3& p = bone.pivot;
        // Weight 0 keeps the pivot and 1 lands on the translation: x at 10 with a target of 20 and
        // u at 0.25 becomes 12.5.
        p.Set(p.x + u * (translation->x - p.x), p.y + u * (translation->y - p.y), p.z + u * (translation->z - p.z));
    }
}

const jrx::SVec3* TranslationOf(const ZYMO::CFrame& f, int k)
{
    return f.HasTranslations() ? &f.Translation(k) : nullptr;
}

// Not in a blend: the request's own frame by its mask.
void BlendMasked(ZYMO::CSkeleton& s, const ZYMO::CFrame& f, const CSkeletonMask* m)
{
    for (int k = 0; k < f.GetCount(); ++k) {
        const int j = f.Joint(k).id;
        const float u = WeightOf(m, j);
        // The negated test also skips a NaN weight. The range check is needed here because the
        // full-weight path writes to the bone without going through MoveBone.
        if (!(u > 0.0f) || j < 0 || j >= s.GetBoneCount()) continue;
        if (u == 1.0f) {
            s.GetBone(j)->rotation = f.Joint(k).rotation;
            if (f.HasTranslations()) s.GetBone(j)->pivot = f.Translation(k);
        } else {
            MoveBone(s, j, f.Joint(k).rotation, TranslationOf(f, k), u);
        }
    }
}

// Both requests masked: their frames interpolated by the partner's share w.
void BlendBoth(ZYMO::CSkeleton& s, const ZYMO::CFrame& f, const CSkeletonMask* m, const ZYMO::CFrame& h,
               const CSkeletonMask* n, float w)
{
    for (int k = 0; k < f.GetCount(); ++k) {
        const int j = f.Joint(k).id;
        const float u = WeightOf(m, j);
        const int kh = h.FindJoint(j);
        if (kh >= 0 && u > 0.0f) {
            jrx::SQuat q;
            ZYMO::InterpolateRotation(q, f.Joint(k).rotation, h.Joint(kh).rotation, w);
            jrx::SVec3 mixed;
            const jrx::SVec3* t = nullptr;
            // Without translations in both frames there is no pair to mix: t stays null and
            // MoveBone leaves the pivot alone.
            if (f.HasTranslations() && h.HasTranslations()) {
                const jrx::SVec3& a = f.Translation(k);
                const jrx::SVec3& b = h.Translation(kh);
                mixed.Set(a.x + w * (b.x - a.x), a.y + w * (b.y - a.y), a.z + w * (b.z - a.z));
                t = &mixed;
            }
            // The masks are mixed by the same share as the frames: with w 0.25, u 1 and a partner
            // weight of 0.5 the bone moves by 0.75 + 0.125 = 0.875.
            MoveBone(s, j, q, t, (1.0f - w) * u + w * WeightOf(n, j));
        } else if (kh >= 0) {
            MoveBone(s, j, h.Joint(kh).rotation, TranslationOf(h, kh), w * WeightOf(n, j));
        } else if (u > 0.0f) {
            MoveBone(s, j, f.Joint(k).rotation, TranslationOf(f, k), (1.0f - w) * u);
        }
    }
}

// Only the frame `f` of mask `m`, weighted by `share`.
void BlendShare(ZYMO::CSkeleton& s, const ZYMO::CFrame& f, const CSkeletonMask* m, float share)
{
    for (int k = 0; k < f.GetCount(); ++k) {
        const int j = f.Joint(k).id;
        const float u = share * WeightOf(m, j);
        // The null translation makes this a blend of rotations only; pivots keep their place.
        if (u > 0.0f) MoveBone(s, j, f.Joint(k).rotation, nullptr, u);
    }
}

}  // namespace

// Picks the blend for one overlay slot. `entry` indexes the requests, partners, weights and flags
// in parallel, and its request must not be null. With the flag off the request's own mask decides
// alone; with it on, the choice depends on which of the two sides has a mask and whether the
// partner has a frame.
void CSubject::BlendOverlay(ZYMO::CSkeleton& s, int entry, uint32_t a)
{
    const auto slot = static_cast<size_t>(entry);
    CAnimRequest& p = *activeRequests[slot];
    CAnimRequest* h = partnerRequests[slot];
    const float w = blendWeights[slot];
    // The phase is set before currentFrame is read below. The partner's animation is read at
    // whatever phase it already has.
    if (p.mask) p.GetAnimation()->SetPhase(PhaseOf(p, a), nullptr);
    const ZYMO::CFrame* f = p.GetAnimation()->currentFrame;
    const ZYMO::CFrame* hf = h ? h->GetAnimation()->currentFrame : nullptr;
    const CSkeletonMask* n = h ? h->mask : nullptr;
    if (!f) return;
    if (!blendFlags[slot])
        BlendMasked(s, *f, p.mask);
    else if (n && p.mask && hf)
        BlendBoth(s, *f, p.mask, *hf, n, w);
    else if (n && hf)
        BlendShare(s, *hf, n, w);
    else
        BlendShare(s, *f, p.mask, 1.0f - w);
}

void CSubject::PlaceRoot(ZYMO::CSkeleton& s, CAnimRequest& base, float t)
{
    jrx::SVec3 v;
    base.GetLift(t, v);
    if (base.useTransformations) {
        s.offset = v + base.translation;
        if (base.hasStartEndRotation) {
            ZYMO::InterpolateRotation(s.orientation, base.startRotation, base.endRotation, t);
        } else {
            s.heading = base.rotation;
            // A turn about z takes the half angle: a rotation of pi/2 gives about (0, 0, 0.707,
            // 0.707).
            s.orientation.Set(0.0f, 0.0f, std::sin(base.rotation / 2.0f), std::cos(base.rotation / 2.0f));
        }
    }
    // Modifiers run last and in index order, so each sees the placed root and the work of those
    // before it. They run even when the request does not use transformations.
    for (int i = 0; i < base.GetModifierCount(); ++i) base.GetModifier(i)->Apply(s, t);
}

bool CSubject::ComposePose(ZYMO::CSkeleton& s, uint32_t a)
{
    CAnimRequest* base = activeCount > 0 ? activeRequests[0] : nullptr;
    if (!base) return false;
    const float t = PhaseOf(*base, a);
    CAdvCustomAnimation& source = *base->GetAnimation();
    source.SetPhase(t, nullptr);
    if (source.currentFrame) s.ApplyFrame(*source.currentFrame);
    // Slot 0 is the base, so overlays start at 1. They move bones away from the pose already in
    // `s`, which is why the base frame has to be applied first.
    for (int i = 1; i < activeCount; ++i) BlendOverlay(s, i, a);
    // The animation got the raw phase, but root motion and modifiers get it held to 0..1, so a
    // phase of 1.2 places the root at its end.
    PlaceRoot(s, *base, jrx::Clamp01(t));
    OnPoseComposed(a);
    return true;
}
