#pragma once
// A humanoid skeleton type for subjects ("Subj.txt" below the test-made
// "Units/Anims/" tree): a spine, a head, feet and hands, the two upper-body
// masks, and animations made from analytic poses:
//   Walk (DIFF_BY SPEED): walk0 (root 0 -> 50 along y), walk1 (0 -> 20);
//   Stride (DIFF_BY STEP_LENGTH -20 or 20, then SPEED; no WALK flag, which
//   would measure the lengths from the feet): back0
//   and back1 (root 0 -> -10, -20 along y), fore0 and fore1 (0 -> 10, 20);
//   Stand: still; Bow: Spine2 turned 30 degrees about x over the span;
//   Wave: both hands turned 90 degrees about z; Look: the head turned 1
//   radian about x; Tilt: the root leaning 0.7 radians about x.
#include <string>
#include <vector>

#include "anim/tests/types/AnimTreeFixture.h"
#include "anim/subjects/UnitAnimRecords.h"

class CAnimType;
class CPhysSystem;
class CSkeletonType;

namespace anim_test {

enum ESubjectBone { kSRoot, kSpine1, kSpine2, kHead, kSLeftToe, kSRightToe, kSFinger, kSLeftHand, kSubjectBoneCount };

// One frame: time (phase), root position, and bone rotations (others
// identity).
struct SBonePose {
    float time;
    jrx::SVec3 rootPosition;
    std::vector<std::pair<int, jrx::SQuat>> rotations;
};

class CSubjectTest : public CAnimTreeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static std::string SubjectSkeletonText();
    std::string PoseText(const char* name, const std::vector<SBonePose>& frames, uint32_t length = 1000) const;
    // The root type called `name` of the subject type.
    CAnimType* Type(const char* name) const;
    // A request description for `type` with `params`, span [start, start +
    // length).
    static SAnimRequestDesc Desc(CAnimType* type, uint32_t start, uint32_t length);
    static AnimParams Speed(float value);

    ZYMO::CSkeleton subjectSkeleton;
    CSkeletonType* type = nullptr;
    // Set before SetUp: the system opens with this physics system and the
    // type gets the ragdoll body "subj.body" (humanoid15, see below).
    CPhysSystem* physics = nullptr;
};

jrx::SQuat TurnX(float radians);

// The humanoid15 body with its bones mapped to the subject's: pelvis to
// the root, spine to Spine1, chest to Spine2, head to the head, l_hand to
// the left hand, r_forearm to the finger, l_shin and r_foot to the toes;
// the others have no animation bone. The free root joint has no friction.
std::string SubjectBodyText();
// Animation bone of each humanoid15 bone (-1 none).
extern const int kSubjectBodyMap[15];

}  // namespace anim_test
