/*
 * Loads ragdoll bodies from text, checks the values the reader derives from it, and writes bodies
 * out again to show that the text survives a round trip. The sources are a two-bone pendulum, a
 * five-joint chain and a humanoid of 15 bones. Most of the broken inputs are made by replacing a
 * piece of a good fixture, so the replaced strings must match the fixture text exactly, spacing
 * included. A read answers 0 on success and -1 on failure, and a failure inside the body block
 * must leave the body empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "anim/ragdoll/BallSocketJoint.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/HingeJoint.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/ragdoll/BodyFixtures.h"
#include "anim/tests/ragdoll/BodyText.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

using jrx::SVec3;

// Reads into whatever the body already holds, which lets a test try a second read on a loaded
// body.
int ReadBodyBodyFile(CRagdollBody& body, const std::string& text)
{
    auto stream = anim_test::ReadText(text);
    return body.Read(*stream);
}

using anim_test::WriteBody;

// Changes the first match only. When the piece is not found, the check fails and names it, so a
// reworded fixture shows up here and not as a puzzling result from the reader.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The cast is unchecked and relies on the bone being a capsule. The root bone is not among the
// numbered bones, so index 0 is the first bone below it.
CCapsuleBone& CapsuleBodyFile(CRagdollBody& body, int i) { return static_cast<CCapsuleBone&>(*body.GetBone(i)); }

constexpr float kDeg = 0.017453292519943295f;

TEST(BodyFile, PendulumLoads)
{
    CRagdollBody body;
    ASSERT_EQ(ReadBodyBodyFile(body, body_fixtures::kPendulum), 0);
    EXPECT_STREQ(body.name.CStr(), "pendulum");
    EXPECT_STREQ(body.skeletonName.CStr(), "pendulum_skeleton");
    ASSERT_EQ(body.BoneCount(), 2);
    ASSERT_EQ(body.JointCount(), 2);
    // Seven entries for the six-DOF root joint and one for the hinge.
    EXPECT_EQ(body.DofCount(), 8);
    EXPECT_EQ(body.LastDof(), 8);
    const auto& hinge = static_cast<const CHingeJoint&>(*body.GetJoint(1));
    EXPECT_EQ(hinge.kind, CRagdollJoint::kHinge);
    // Hinge limits are converted with 3.14159, while the ball joint limits in the chain test use
    // the longer value in kDeg. At 90 degrees the two differ by about 1.3e-6, more than
    // EXPECT_FLOAT_EQ allows, so the constants cannot be swapped here.
    EXPECT_FLOAT_EQ(hinge.angleMax, 90.0f * 3.14159f / 180.0f);
    // The limits are -90 and 90, so the middle of the range is 0 and the opposite angle lies half
    // a turn away from it.
    EXPECT_FLOAT_EQ(hinge.oppositeAngle, -3.14159f);
    // Position plus the parent's centre of mass.
    EXPECT_EQ(hinge.frameFromParent.t, (SVec3{10.0f, 0.0f, 0.0f}));
    CCapsuleBone& bob = CapsuleBodyFile(body, 1);
    // Density 0.00035 times the volume of a cylinder with squared radius 9 and length 30, about
    // 0.297. The round ends of the capsule add nothing to the mass.
    EXPECT_FLOAT_EQ(bob.mass, static_cast<float>(0.00035 * 3.141592653589793 * 9 * 30));
    // The spring holds a mass of its own, which has to agree with the mass of its bone.
    EXPECT_FLOAT_EQ(bob.collisionSpring.GetMass(), bob.mass);
    EXPECT_FLOAT_EQ(body.TotalMass(), CapsuleBodyFile(body, 0).mass + bob.mass);
    EXPECT_GT(body.Radius(), 30.0f);
    EXPECT_EQ(body.GetJoint(0)->lodLevel, 0);
    EXPECT_EQ(hinge.lodLevel, 6);
    EXPECT_FLOAT_EQ(hinge.friction, phys::kPhysDefaultFriction);
}

TEST(BodyFile, ChainReadsEveryLimitAndCollisionForm)
{
    CRagdollBody body;
    ASSERT_EQ(ReadBodyBodyFile(body, body_fixtures::kChain), 0);
    ASSERT_EQ(body.JointCount(), 5);
    EXPECT_EQ(body.ApplicableForces(), 1023u);
    EXPECT_NE(body.Radius(), 12345.0f);

    const auto& ball = static_cast<const CBallSocketJoint&>(*body.GetJoint(1));
    EXPECT_EQ(ball.frameFromParent.t, (SVec3{0.0f, 0.0f, 20.0f}));
    EXPECT_FLOAT_EQ(ball.frameFromParent.R.Get(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(ball.friction, 0.05f);
    EXPECT_EQ(ball.animJointIndex, 4);
    EXPECT_EQ(ball.lodLevel, 6);
    // kcPrimary records which pair of numbers defines the spring: K and C for the swing, rigidity
    // for the twist below. The round trip test compares this flag as well as the values.
    EXPECT_TRUE(ball.swingSpring.kcPrimary);
    EXPECT_FLOAT_EQ(ball.swingSpring.GetK(), 200e-6f);
    EXPECT_FLOAT_EQ(ball.swingSpring.GetC(), 0.03f);
    EXPECT_FLOAT_EQ(ball.swingMax, 60.0f * kDeg);
    EXPECT_FALSE(ball.twistSpring.kcPrimary);
    EXPECT_FLOAT_EQ(ball.twistSpring.GetRigidity(), 0.2f);
    EXPECT_FLOAT_EQ(ball.twistMin, -45.0f * kDeg);
    EXPECT_FLOAT_EQ(ball.twistMax, 30.0f * kDeg);

    const auto& hinge = static_cast<const CHingeJoint&>(*body.GetJoint(2));
    EXPECT_EQ(hinge.lodLevel, 3);
    EXPECT_TRUE(hinge.angleSpring.kcPrimary);
    EXPECT_FLOAT_EQ(hinge.angleSpring.GetK(), 500e-6f);
    EXPECT_FLOAT_EQ(hinge.angleSpring.GetC(), 0.02f);
    // A quarter turn puts a 1 off the diagonal. The matrix is computed from the file's rotation,
    // hence a tolerance and not an exact match.
    EXPECT_NEAR(hinge.frameFromParent.R.Get(1, 0), 1.0f, 1e-6f);

    // Joints 3 and 4 are fixed as soon as the body is loaded, while the hinge at level 3 can move.
    EXPECT_EQ(body.GetJoint(3)->lodLevel, 7);
    EXPECT_TRUE(body.GetJoint(3)->isFixed);
    EXPECT_TRUE(body.GetJoint(4)->isFixed);
    EXPECT_FALSE(body.GetJoint(2)->isFixed);

    // Collision info: rigidity alone, K and C alone, a spring block.
    EXPECT_FLOAT_EQ(CapsuleBodyFile(body, 0).collisionSpring.GetRigidity(), 2.0f);
    EXPECT_FLOAT_EQ(CapsuleBodyFile(body, 0).collisionSpring.GetDamping(), 0.3f);
    EXPECT_FLOAT_EQ(CapsuleBodyFile(body, 0).mass, 3.0f);
    EXPECT_TRUE(CapsuleBodyFile(body, 1).collisionSpring.kcPrimary);
    EXPECT_FLOAT_EQ(CapsuleBodyFile(body, 1).collisionSpring.GetK(), 0.02f);
    EXPECT_EQ(CapsuleBodyFile(body, 1).collisionGroup, 5);
    EXPECT_FLOAT_EQ(CapsuleBodyFile(body, 2).collisionSpring.GetK(), 0.5f);
    EXPECT_STREQ(CapsuleBodyFile(body, 2).animBoneName.CStr(), "forearm");
    EXPECT_FALSE(CapsuleBodyFile(body, 4).isOn);
}

// Bones and joints are compared by index, so both bodies must also number them in the same order.
void ExpectSameBodies(CRagdollBody& a, CRagdollBody& b)
{
    // The counts are asserted because the loops index both bodies by the counts of the first. A
    // failed assertion leaves this helper only; the calling test goes on.
    ASSERT_EQ(a.BoneCount(), b.BoneCount());
    ASSERT_EQ(a.JointCount(), b.JointCount());
    for (int i = 0; i < a.BoneCount(); ++i) {
        const CCapsuleBone& x = CapsuleBodyFile(a, i);
        const CCapsuleBone& y = CapsuleBodyFile(b, i);
        EXPECT_STREQ(x.name.CStr(), y.name.CStr());
        EXPECT_EQ(x.axis, y.axis);
        EXPECT_EQ(x.radius, y.radius);
        EXPECT_EQ(x.mass, y.mass);
        EXPECT_EQ(x.centerOfMass, y.centerOfMass);
        EXPECT_EQ(x.collisionGroup, y.collisionGroup);
        EXPECT_EQ(x.isOn, y.isOn);
        EXPECT_EQ(x.collisionSpring.kcPrimary, y.collisionSpring.kcPrimary);
        // K and C may be worked out from other stored values, so they get rounding slack, while
        // plain fields such as radius and mass must match exactly.
        EXPECT_FLOAT_EQ(x.collisionSpring.GetK(), y.collisionSpring.GetK());
        EXPECT_FLOAT_EQ(x.collisionSpring.GetC(), y.collisionSpring.GetC());
    }
    for (int j = 0; j < a.JointCount(); ++j) {
        const CRagdollJoint& x = *a.GetJoint(j);
        const CRagdollJoint& y = *b.GetJoint(j);
        EXPECT_EQ(x.kind, y.kind);
        EXPECT_EQ(x.lodLevel, y.lodLevel);
        EXPECT_EQ(x.isFixed, y.isFixed);
        EXPECT_EQ(x.friction, y.friction);
        EXPECT_EQ(x.animJointIndex, y.animJointIndex);
        // The reader adds the parent's centre of mass to the position in the file and builds the
        // matrix from a quaternion, so neither is expected to return bit for bit.
        anim_test::ExpectNear(x.frameFromParent.t, y.frameFromParent.t, 1e-5f);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(x.frameFromParent.R.Get(r, c), y.frameFromParent.R.Get(r, c), 1e-6f);
        if (x.kind == CRagdollJoint::kHinge) {
            const auto& h = static_cast<const CHingeJoint&>(x);
            const auto& g = static_cast<const CHingeJoint&>(y);
            // Hinge limits and the swing maximum must survive the trip through degrees exactly;
            // the twist limits below are allowed a few units of rounding.
            EXPECT_EQ(h.angleMin, g.angleMin);
            EXPECT_EQ(h.angleMax, g.angleMax);
            EXPECT_FLOAT_EQ(h.angleSpring.GetK(), g.angleSpring.GetK());
            EXPECT_FLOAT_EQ(h.angleSpring.GetC(), g.angleSpring.GetC());
        } else if (x.kind == CRagdollJoint::kBallSocket) {
            const auto& h = static_cast<const CBallSocketJoint&>(x);
            const auto& g = static_cast<const CBallSocketJoint&>(y);
            EXPECT_EQ(h.swingMax, g.swingMax);
            EXPECT_FLOAT_EQ(h.twistMin, g.twistMin);
            EXPECT_FLOAT_EQ(h.twistMax, g.twistMax);
            EXPECT_FLOAT_EQ(h.swingSpring.GetK(), g.swingSpring.GetK());
            EXPECT_FLOAT_EQ(h.twistSpring.GetC(), g.twistSpring.GetC());
        }
    }
}

TEST(BodyFile, WrittenBodiesReadBackTheSame)
{
    for (const std::string& text :
         {std::string(body_fixtures::kPendulum), std::string(body_fixtures::kChain), body_fixtures::Humanoid15()}) {
        CRagdollBody first;
        ASSERT_EQ(ReadBodyBodyFile(first, text), 0);
        // The written text, not the fixture, is the reference for the second pass. A fixture may
        // use forms that the writer does not repeat, but the writer's own output must read back
        // and be written again unchanged.
        const std::string written = WriteBody(first);
        CRagdollBody second;
        ASSERT_EQ(ReadBodyBodyFile(second, written), 0) << written;
        ExpectSameBodies(first, second);
        // The same numbers come back out.
        EXPECT_EQ(WriteBody(second), written);
    }
    CRagdollBody chain;
    ASSERT_EQ(ReadBodyBodyFile(chain, body_fixtures::kChain), 0);
    const std::string written = WriteBody(chain);
    // Friction is written in thousandths: the ball joint's 0.05 becomes 50.
    EXPECT_NE(written.find("FRICTION 50"), std::string::npos);
    // Limits are kept in radians but must be printed as whole degrees again, with no rounding
    // residue in the text.
    EXPECT_NE(written.find("SWING_MIN 0 SWING_MAX 60"), std::string::npos) << written;
    EXPECT_NE(written.find("TWIST_MIN -45 TWIST_MAX 30"), std::string::npos);
    EXPECT_NE(written.find("ANGLE_MIN -10 ANGLE_MAX 120"), std::string::npos);
    EXPECT_NE(written.find("LOD_NEVER"), std::string::npos);
    // The chain does have fixed joints, yet the writer never uses this keyword. Their state has to
    // come back by other means, such as the level, since the comparison above also covers isFixed.
    EXPECT_EQ(written.find("FIXED"), std::string::npos);
}

TEST(BodyFile, DamagedFilesLeaveAnEmptyBody)
{
    const std::string p = body_fixtures::kPendulum;
    // Each case breaks one rule of the format. The entry count must come before the tree, because
    // joints take their entries as they are created, and it must cover them: 7 + 1 = 8 here, so 7
    // is too few. Several values sit just past a limit: 9 children where 8 are allowed, level 8
    // where 7 is the highest, and a twist of -181 degrees. The inner Replace calls run while the
    // table is built, so a missing piece is reported before any case is read.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"DOF after the bone tree", Replace(Replace(p, "  DOF 8\n", ""), "END_BONE_TREE", "END_BONE_TREE DOF 8")},
        {"too few entries", Replace(p, "DOF 8", "DOF 7")},
        {"sized again after the tree", Replace(p, "END_BONE_TREE", "END_BONE_TREE DOF 12")},
        {"more entries than the integrator steps", Replace(p, "DOF 8", "DOF 897")},
        {"unknown body keyword", Replace(p, "SKELETON_NAME", "SKELETON")},
        {"negative swing", Replace(std::string(body_fixtures::kChain), "SWING_MIN 0", "SWING_MIN -10")},
        {"twist beyond a half turn", Replace(std::string(body_fixtures::kChain), "TWIST_MIN -45", "TWIST_MIN -181")},
        {"hinge without a maximum", Replace(p, "ANGLE_MAX 90 ", "")},
        {"root bone below a joint", Replace(p, "CHILD_BONE BONE_TYPE CAPSULE\n                BEGIN_BONE",
                                            "CHILD_BONE BONE_TYPE ROOT_BONE\n                BEGIN_BONE")},
        {"child count above 8", Replace(p, "BEGIN_CHILDS 0", "BEGIN_CHILDS 9")},
        {"negative child count", Replace(p, "BEGIN_CHILDS 0", "BEGIN_CHILDS -1")},
        {"level above 7", Replace(p, "LIMITS BEGIN_LIMITS ANGLE_MIN", "LOD 8 LIMITS BEGIN_LIMITS ANGLE_MIN")},
        {"negative level", Replace(p, "LIMITS BEGIN_LIMITS ANGLE_MIN", "LOD -1 LIMITS BEGIN_LIMITS ANGLE_MIN")},
        {"six-DOF limits with content", Replace(std::string(body_fixtures::kChain), "LIMITS BEGIN_LIMITS END_LIMITS",
                                                "LIMITS BEGIN_LIMITS SWING_MAX 3 END_LIMITS")},
        {"truncated", p.substr(0, p.size() / 2)},
        // The hinge fails inside its parent's child block; what follows
        // closes every block, which would leave a joint without its bone.
        {"a failed child block",
         Replace(p, "LIMITS BEGIN_LIMITS ANGLE_MIN -90 ANGLE_MAX 90 END_LIMITS",
                 "LIMITS BEGIN_LIMITS END_LIMITS END_JOINT END_CHILDS END_BONE END_BONE_TREE END_BODY")},
        {"no end of tree", Replace(p, "END_BONE_TREE", "END_BODY")},
    };
    for (const auto& c : cases) {
        // A new body for each case, so nothing left by an earlier read can affect the counts.
        CRagdollBody body;
        EXPECT_EQ(ReadBodyBodyFile(body, c.text), -1) << c.what;
        // Many cases fail after some bones and joints have been created, so the reader has to
        // discard the partly built tree and not merely report the error.
        EXPECT_EQ(body.BoneCount(), 0) << c.what;
        EXPECT_EQ(body.JointCount(), 0) << c.what;
        EXPECT_EQ(body.DofCount(), 0) << c.what;
    }
    // A joint without child bone.
    {
        CRagdollBody body;
        // DOF 7 is exactly what one six-DOF joint needs, which leaves the missing bone as the
        // reason for the refusal.
        const std::string text =
            "BEGIN_BODY DOF 7 BEGIN_BONE_TREE BEGIN_BONE BEGIN_CHILDS 1 JOINT_TYPE SIX_DOF "
            "BEGIN_JOINT END_JOINT END_CHILDS END_BONE END_BONE_TREE END_BODY";
        EXPECT_EQ(ReadBodyBodyFile(body, text), -1);
    }
    // A stream that does not start with the body leaves the body as it was.
    CRagdollBody loaded;
    ASSERT_EQ(ReadBodyBodyFile(loaded, p), 0);
    // Unlike the damaged bodies above, this text fails on its first word, before the reader has
    // cleared anything, so the two pendulum bones remain.
    EXPECT_EQ(ReadBodyBodyFile(loaded, "BEGIN_BONE END_BONE"), -1);
    EXPECT_EQ(loaded.BoneCount(), 2);
}

TEST(BodyFile, EdgeCasesThatLoad)
{
    const std::string p = body_fixtures::kPendulum;
    CRagdollBody body;
    // "IS_FREE" consumes nothing; the transform quaternion is normalised.
    ASSERT_EQ(
        ReadBodyBodyFile(body, Replace(Replace(p, "DOF 8", "IS_FREE DOF 8"), "TRANSFORM_FROM_PARENT 1 0 0 0  5 0 0",
                                       "TRANSFORM_FROM_PARENT 2 0 0 0  1 2 3")),
        0);
    // Had IS_FREE swallowed the word after it, the DOF setting would be lost and the joints would
    // have no entries.
    EXPECT_EQ(body.DofCount(), 8);
    const CRagdollJoint& hinge = *body.GetJoint(1);
    // The position in the file, 1 2 3, plus the parent's centre of mass at 5 0 0. The unchanged
    // pendulum has 5 0 0 there and ends at 10 0 0.
    EXPECT_EQ(hinge.frameFromParent.t, (SVec3{6.0f, 2.0f, 3.0f}));
    EXPECT_FLOAT_EQ(hinge.frameFromParent.R.Get(1, 1), 1.0f);
    // A root bone written and read back.
    const std::string rootBlock =
        "BEGIN_BODY DOF 1 BEGIN_BONE_TREE BEGIN_BONE DIMENSIONS COLLISION_INFO "
        "BEGIN_CHILDS 0 END_CHILDS END_BONE END_BONE_TREE END_BODY";
    // DIMENSIONS and COLLISION_INFO carry no values for a root bone. The single entry is never
    // used, which is allowed: only too few entries are an error.
    CRagdollBody empty;
    EXPECT_EQ(ReadBodyBodyFile(empty, rootBlock), 0);
    // The tree's root bone is part of the body itself and does not count as a bone.
    EXPECT_EQ(empty.BoneCount(), 0);
}

TEST(BodyFile, Humanoid15LevelsAndGroups)
{
    CRagdollBody body;
    ASSERT_EQ(ReadBodyBodyFile(body, body_fixtures::Humanoid15()), 0);
    ASSERT_EQ(body.BoneCount(), 15);
    EXPECT_EQ(body.LodLevel(), 6);
    int fixed = 0;
    for (int j = 0; j < body.JointCount(); ++j) {
        // Row j of the fixture table describes both joint j and the bone below it, so one index
        // serves both checks.
        EXPECT_EQ(body.GetJoint(j)->lodLevel, body_fixtures::kHumanoid15[j].lod);
        EXPECT_EQ(body.GetBone(j)->collisionGroup, body_fixtures::kHumanoid15[j].group);
        fixed += body.GetJoint(j)->isFixed ? 1 : 0;
    }
    EXPECT_EQ(fixed, 2);
    EXPECT_EQ(body.MaxJointLod(), 6);
    // The fixed flags follow the level of the body. At level 0 joint 1 becomes fixed, because its
    // own level is higher, while joint 5 stays movable.
    body.SetLodLevel(0);
    EXPECT_TRUE(body.GetJoint(1)->isFixed);
    EXPECT_FALSE(body.GetJoint(5)->isFixed);
    // Depth-first layout: the subtree of joint 2 (chest) is joints 2..9.
    body.SetBaseJoint(2);
    // LastJoint is one past the end, so a loop over the subtree runs from 2 while the index is
    // below 10. This works only because a joint's descendants directly follow it in the numbering.
    EXPECT_EQ(body.LastJoint(), 10);
    // Pairs only between bones that may collide and lie 4 or more apart.
    body.RebuildCollisionPairs();
    // Without this check an empty list would let the loop below pass without testing anything.
    EXPECT_FALSE(body.CollisionPairs().empty());
    for (const auto& pair : body.CollisionPairs()) {
        EXPECT_GE(body.BoneTreeDistance(pair.first, pair.second), 4);
        EXPECT_TRUE(pair.first->CanCollide(*pair.second));
        // Within a pair the lighter bone comes first; equal masses are accepted in either order.
        EXPECT_LE(pair.first->mass, pair.second->mass);
    }
}

}  // namespace
