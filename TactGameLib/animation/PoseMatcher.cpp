/*
 * Finds the animation whose opening pose is closest to a body's present one. The constructor looks
 * up the bones once, and Match then compares offsets between them, which cancels position but not
 * rotation.
 */
#include "TactGameLib/animation/PoseMatcher.h"

#include "VyxLib/animation/AnimSubject.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/Subject.h"
#include "anim/types/AnimType.h"

PoseMatcher::PoseMatcher(const AnimSubject& subject, const char* a, const char* b, const char* c)
{
    const CSubject* skeletal = subject.GetSkeletalSubject();
    if (!skeletal) return;
    const char* names[3] = {a, b, c};
    for (size_t i = 0; i < 3; ++i) bones[i] = skeletal->GetPose().FindBone(tvk::CString(names[i]));
}

bool PoseMatcher::IsValid() const { return bones[0] >= 0 && bones[1] >= 0 && bones[2] >= 0; }

int PoseMatcher::Match(const AnimSubject& subject, CAnimType* folder, float& distance, int32_t& timeOffset) const
{
    // `distance` and `timeOffset` stay untouched on this return.
    if (!IsValid() || !folder) return -1;
    std::array<jrx::SVec3, 3> body{};
    for (size_t i = 0; i < 3; ++i) subject.GetBonePosition(bones[i], body[i]);
    int best = -1;
    float bestDistance = kLimit;
    std::array<jrx::SVec3, 3> first{};
    for (int type = 0; type < folder->GetChildCount(); ++type) {
        // A skipped animation still counts in the numbering, so the result remains a valid child
        // index.
        if (!subject.FirstPoseBones(folder, type, bones, first)) continue;
        float sum = 0.0f;
        // Starts at 1 because the first bone's offset from itself is zero. On equal sums the
        // earlier animation is kept.
        for (size_t i = 1; i < 3; ++i) sum += ((first[i] - first[0]) - (body[i] - body[0])).Length();
        if (sum < bestDistance) {
            bestDistance = sum;
            best = type;
        }
    }
    distance = bestDistance;
    timeOffset = 0;
    return best;
}
