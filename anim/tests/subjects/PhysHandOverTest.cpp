// Subjects with a ragdoll body: the hand-over of the pose to the physics
// system and back, saving the body with the subject, ray hits against the
// capsules and reduced copies of the body.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "anim/frames/Frame.h"
#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/RagdollBody.h"
#include "anim/ragdoll/SixDofJoint.h"
#include "anim/requests/PhysAnimStateInfo.h"
#include "anim/requests/PhysRequest.h"
#include "anim/skeleton/Bone.h"
#include "anim/skeleton/Skeleton.h"
#include "anim/subjects/AnimQueue.h"
#include "anim/subjects/HumanoidSubject.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "anim/system/AnimTuning.h"
#include "anim/tests/AnimTestUtil.h"
#include "anim/tests/subjects/PhysSubjectFixture.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"

namespace {

using anim_test::kSRoot;

// Checks that a subject's pose and its ragdoll body stay in agreement as control passes between
// them. Most tests queue an animation, update the subject to 1000 so that the body has a pose to
// start from, add a physics request and step on in 16 ms, comparing skeleton bones with the body's
// joints. Others skip the requests and convert frames to body snapshots directly, save and reload
// a falling subject, cast rays at the capsules or switch the level of detail.
class PhysHandOverTest : public anim_test::CPhysSubjectTest {
protected:
    void ConfigureSubject(CHumanoidSubject& subject) override
    {
        // Queue 0 takes the animation requests made by Add. Breathing is off because it scales the
        // chest over time, which would disturb the comparisons of bone positions.
        subject.SetQueueCount(2);
        subject.breathing = false;
    }
    void Add(CSubject& subject, const char* animType, uint32_t start, uint32_t length)
    {
        ASSERT_NE(subject.AddRequest(0, Desc(Type(animType), start, length), false, true), nullptr);
    }
    const CPhysBodyEntry* Entry() const { return physics->GetEntry(held->GetPhysicsBody()->bodyIndex); }
    // Reads the root joint's own translation, not a bone transform; this is the value the
    // skeleton's root height is compared with. Joint 0 must be the six-degree joint, as the cast
    // is unchecked.
    float BodyRootZ() const
    {
        const auto* root = static_cast<const CSixDofJoint*>(held->GetPhysicsBody()->body->GetJoint(0));
        return root->Translation().z;
    }
};

TEST_F(PhysHandOverTest, SubjectsOfATypeWithABodyRegisterIt)
{
    // Body bones and animation bones are numbered separately and not every body bone has a
    // partner: the head is body bone 4, while body bone 3, the neck, maps to -1.
    CSubjectPhysBody* body = held->GetPhysicsBody();
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->bodyIndex, 0);
    EXPECT_EQ(physics->GetBody(body->bodyIndex), body->body);
    EXPECT_EQ(body->GetRootAnimBone(), kSRoot);
    EXPECT_EQ(body->AnimToPhysBone(anim_test::kHead), 4);
    EXPECT_EQ(body->PhysToAnimBone(3), -1);
    EXPECT_EQ(body->FirstMappedAnimBone(), kSRoot);
    // The neck has no animation bone: the head's ancestor one step up is
    // the chest.
    EXPECT_EQ(body->FindMappedAncestor(anim_test::kHead, 1), anim_test::kSpine2);
    // Kept in a local because the body dies with the subject. The empty slot afterwards shows that
    // destroying the subject also ends its registration.
    const int index = body->bodyIndex;
    held.reset();
    EXPECT_EQ(physics->GetBody(index), nullptr);
}

TEST_F(PhysHandOverTest, RagdollRequestsFallToTheGroundAndStop)
{
    // Leaning: the body topples instead of balancing on its legs.
    Add(*held, "Tilt", 0, 100000);
    // Brings the skeleton into the leaning pose before the request is added, and gives the
    // standing height that the fall is measured from.
    held->Update(1000, true, false);
    const float standing = held->GetPose().GetBone(kSRoot)->worldMatrix.GetTranslation().z;
    ASSERT_NE(held->AddRagdollRequest(1000, 10000, false, false, 0), nullptr);
    for (uint32_t t = 1000; t <= 3000; t += 16) {
        held->Update(t, true, false);
        // The pose follows the body: the root stands where the body's root
        // joint has moved it.
        EXPECT_NEAR(held->GetPose().GetBone(kSRoot)->worldMatrix.GetTranslation().z, BodyRootZ(), 1e-2f) << t;
    }
    // The pelvis (12 above its joint, radius 12) lies on the ground.
    EXPECT_LT(BodyRootZ(), standing - 60.0f);
    // The lower bound catches a body that sinks through the ground instead of coming to rest on
    // it.
    EXPECT_GT(BodyRootZ(), -95.0f);
    // The entry has gone inactive by 3000, before the time 10000 given to the request.
    EXPECT_FALSE(Entry()->active);
}

TEST_F(PhysHandOverTest, BlendedRequestsReturnToTheAnimatedPose)
{
    // A twin with the same animation and no physics request, stepped at the same times, shows
    // where the pose would be without the ragdoll.
    auto animated = MakeSubject();
    for (CSubject* subject : {static_cast<CSubject*>(held.get()), static_cast<CSubject*>(animated.get())})
        Add(*subject, "Tilt", 0, 100000);
    held->Update(1000, true, false);
    ASSERT_NE(held->AddBlendedPhysicsRequest(1000, 3000, 1000, 2000), nullptr);
    float farthest = 0.0f;
    for (uint32_t t = 1000; t < 3000; t += 16) {
        held->Update(t, true, false);
        animated->Update(t, true, false);
        const float apart = (held->GetPose().GetBone(kSRoot)->worldMatrix.GetTranslation() -
                             animated->GetPose().GetBone(kSRoot)->worldMatrix.GetTranslation())
                                .Length();
        // Tracks the largest gap between the roots over the whole run. Without it the test would
        // also pass if the physics never moved the subject.
        farthest = std::max(farthest, apart);
        // From 2600 on every bone must be within 1 unit of the twin's. Earlier steps may differ by
        // any amount.
        if (t < 2600) continue;
        for (int bone = 0; bone < anim_test::kSubjectBoneCount; ++bone)
            anim_test::ExpectNear(held->GetPose().GetBone(bone)->worldMatrix.GetTranslation(),
                                  animated->GetPose().GetBone(bone)->worldMatrix.GetTranslation(), 1.0f);
    }
    // It did leave the animation on the way.
    EXPECT_GT(farthest, 1.0f);
}

TEST_F(PhysHandOverTest, FramesRoundTripThroughTheBody)
{
    CSubjectPhysBody& body = *held->GetPhysicsBody();
    anim_test::CRandom random;
    ZYMO::CFrame frame;
    frame.ReadFromSkeleton(held->GetPose(), false);
    // Free rotations for the joints that can take any; bones on hinges
    // (and the bones below unmapped bones) follow their parents.
    const jrx::SQuat pelvis = random.UnitQuat();
    const jrx::SQuat chest = random.UnitQuat();
    // Pairs of animation bone and the body bone it follows, 2 for the chest and 0 for the pelvis.
    // Such a bone gets the very rotation of the part it follows, so no turn is asked of the joints
    // between them; a free rotation there could not survive the round trip.
    const int follow[][2] = {{anim_test::kHead, 2},
                             {anim_test::kSLeftHand, 2},
                             {anim_test::kSFinger, 2},
                             {anim_test::kSLeftToe, 0},
                             {anim_test::kSRightToe, 0}};
    frame.Joint(kSRoot).rotation = pelvis;
    frame.Joint(anim_test::kSpine1).rotation = random.UnitQuat();
    frame.Joint(anim_test::kSpine2).rotation = chest;
    for (const auto& [bone, parent] : follow) frame.Joint(bone).rotation = parent == 2 ? chest : pelvis;
    frame.rootPosition.Set(12.0f, -7.0f, 3.0f);
    // The same frame goes through an unturned placement and one turned 0.9 radians about z. Both
    // must give back the original frame, so reading has to undo the placement that the snapshot
    // applied.
    for (const float turn : {0.0f, 0.9f}) {
        jrx::SMat4_4 placement;
        placement.SetIdentity();
        // The matrix holds its axes one after another with the translation in m[12] to m[14]. At
        // 0.9 the x axis becomes about (0.62, 0.78, 0).
        placement.m[0] = placement.m[5] = std::cos(turn);
        placement.m[1] = std::sin(turn);
        placement.m[4] = -std::sin(turn);
        placement.m[12] = 40.0f;
        placement.m[14] = -5.0f;
        CPhysAnimStateInfo state(frame, 1.0f, placement, 500);
        SBodyPoseSnapshot snapshot;
        body.MakeSnapshot(state, snapshot);
        EXPECT_EQ(snapshot.time, 500.0f);
        body.body->SetPose(snapshot, CRagdollBody::kPoseAll);
        ZYMO::CFrame back;
        back.CopyFrom(frame);
        // Cleared so that a joint or root that ReadFrame fails to write does not pass on the value
        // copied from the original.
        for (int i = 0; i < back.GetCount(); ++i) back.Joint(i).rotation.SetIdentity();
        back.rootPosition.Set(0.0f, 0.0f, 0.0f);
        body.ReadFrame(state, back);
        for (int i = 0; i < frame.GetCount(); ++i)
            anim_test::ExpectSameRotation(back.Joint(i).rotation, frame.Joint(i).rotation, 1e-4f);
        anim_test::ExpectNear(back.rootPosition, frame.rootPosition, 1e-3f);
    }
}

// A subject turned in the world hands its pose to a body that lies as its
// drawn skeleton does: the body's chest lies from its pelvis where the
// skeleton's chest lies from its root, whichever way the subject faces.
TEST_F(PhysHandOverTest, ATurnedSubjectsBodyLiesAsItsSkeletonIsDrawn)
{
    CSubjectPhysBody& body = *held->GetPhysicsBody();
    ZYMO::CSkeleton& pose = held->GetPose();
    ZYMO::CFrame frame;
    frame.ReadFromSkeleton(pose, false);
    // Lying on the back: every bone turned a quarter about x.
    for (int i = 0; i < frame.GetCount(); ++i) frame.Joint(i).rotation = anim_test::TurnX(1.5708f);
    frame.rootPosition.Set(0.0f, 0.0f, 0.0f);
    for (const float turn : {0.0f, 0.9f, -2.3562f}) {
        SCOPED_TRACE(turn);
        frame.ApplyToSkeleton(pose);
        // A turn about z as a quaternion uses half the angle: 0.9 gives about (0, 0, 0.435,
        // 0.900). Orientation and offset are set before UpdatePose so that the world positions and
        // the placement matrix read below belong to this turn.
        pose.orientation = {0.0f, 0.0f, std::sin(turn / 2.0f), std::cos(turn / 2.0f)};
        pose.offset.Set(40.0f, -10.0f, 5.0f);
        pose.UpdatePose(true, false);
        jrx::SVec3 drawnRoot, drawnChest;
        pose.GetBoneWorldPosition(kSRoot, drawnRoot, false);
        pose.GetBoneWorldPosition(anim_test::kSpine2, drawnChest, false);
        CPhysAnimStateInfo state(frame, 1.0f, pose.placementMatrix, 500);
        SBodyPoseSnapshot snapshot;
        body.MakeSnapshot(state, snapshot);
        body.body->SetPose(snapshot, CRagdollBody::kPoseAll);
        // The bone poses are read directly below, so they are brought up to date with the pose
        // just set.
        body.body->UpdateTransforms();
        jrx::SVec3 drawn = drawnChest - drawnRoot;
        // Body bones 2 and 0 are the chest and the pelvis. Subtracting removes the subject's
        // offset, and scaling both vectors to length 1 leaves only direction, since the distances
        // need not match. A dot product above 0.99 allows about 8 degrees.
        jrx::SVec3 simulated = body.body->GetBone(2)->pose.t - body.body->GetBone(0)->pose.t;
        drawn.SetLength(1.0f);
        simulated.SetLength(1.0f);
        EXPECT_GT(drawn.Dot(simulated), 0.99f)
            << "drawn " << drawn.x << " " << drawn.y << " " << drawn.z << ", simulated " << simulated.x << " "
            << simulated.y << " " << simulated.z;
    }
}

TEST_F(PhysHandOverTest, SavedSubjectsRestoreTheirBodyState)
{
    Add(*held, "Stand", 0, 100000);
    held->Update(1000, true, false);
    ASSERT_NE(held->AddRagdollRequest(1000, 10000, false, false, 0), nullptr);
    for (uint32_t t = 1000; t <= 1400; t += 16) held->Update(t, true, false);
    // The flag is global, so its earlier value is put back right after the save. The load below
    // runs with that earlier value.
    const bool kept = g_animSavePhysicsState;
    g_animSavePhysicsState = true;
    const std::string text = anim_test::WriteText([&](jrx::CSaveStream& s) { EXPECT_EQ(held->Save(s), 0); });
    g_animSavePhysicsState = kept;
    EXPECT_NE(text.find("PHYS_REQUEST"), std::string::npos);
    EXPECT_NE(text.find("BEGIN_PHYS_SYS_BODY_STATE"), std::string::npos);

    // Built bare, without the fixture's MakeSubject, so its body and physics request have to come
    // from the stream. As a local it is destroyed before the fixture's TearDown runs.
    CHumanoidSubject loaded;
    auto stream = anim_test::ReadText(text);
    ASSERT_EQ(loaded.Load(*stream, true), 0);
    ASSERT_NE(loaded.GetPhysicsBody(), nullptr);
    ASSERT_EQ(loaded.GetPhysicsQueue()->GetRequestCount(), 1);
    const CBodyState& original = held->GetPhysicsBody()->body->GetState();
    const CBodyState& restored = loaded.GetPhysicsBody()->body->GetState();
    const int dof = held->GetPhysicsBody()->body->DofCount();
    // Velocities are compared as well as coordinates: a body restored in the right pose but at
    // rest would fall differently from here.
    for (int i = 0; i < dof; ++i) {
        EXPECT_NEAR(restored.Coordinates()[i], original.Coordinates()[i], 1e-5f) << i;
        EXPECT_NEAR(restored.Velocities()[i], original.Velocities()[i], 1e-5f) << i;
    }
    // Compared before `loaded` has had any Update, so the load itself has to restore the drawn
    // pose.
    for (int bone = 0; bone < anim_test::kSubjectBoneCount; ++bone)
        anim_test::ExpectNear(loaded.GetPose().GetBone(bone)->worldMatrix.GetTranslation(),
                              held->GetPose().GetBone(bone)->worldMatrix.GetTranslation(), 1e-2f);
    // Both carry on alike.
    held->Update(1416, true, false);
    // One more 16 ms step on both sides shows that the restored state also continues the fall in
    // the same way.
    loaded.Update(1416, true, false);
    anim_test::ExpectNear(loaded.GetPose().GetBone(kSRoot)->worldMatrix.GetTranslation(),
                          held->GetPose().GetBone(kSRoot)->worldMatrix.GetTranslation(), 1e-2f);
}

TEST_F(PhysHandOverTest, RaysHitTheCapsulesOrReportTheNearestBone)
{
    Add(*held, "Stand", 0, 100000);
    held->Update(1000, true, false);
    const CSubjectPhysBody& body = *held->GetPhysicsBody();
    SPhysHitResult result;
    // Along x at the height of the pelvis capsule (radius 12 about the
    // root's z axis).
    ASSERT_TRUE(body.HitTest({-100.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 0.0f}, result));
    EXPECT_EQ(result.bone, kSRoot);
    // From x = -100 the ray reaches the root's axis after 100 units. The expected t is that
    // nearest point, not the 88 at which it would enter a capsule of radius 12.
    EXPECT_NEAR(result.t, 100.0f, 0.5f);
    EXPECT_LE(result.distance, 12.0f);
    // Far above the head: a miss that names the nearest bone.
    EXPECT_FALSE(body.HitTest({-100.0f, 0.0f, 500.0f}, {1.0f, 0.0f, 0.0f}, result));
    // The result is filled in on a miss too, so a caller has to use the return value to tell a hit
    // from a near bone.
    EXPECT_EQ(result.bone, anim_test::kHead);
    EXPECT_GT(result.distance, 9.0f);
}

TEST_F(PhysHandOverTest, LevelsOfDetailUseReducedCopiesOrTheBodyItself)
{
    CSubjectPhysBody& body = *held->GetPhysicsBody();
    EXPECT_EQ(body.lodBody, nullptr);
    body.SetLod(2);
    ASSERT_NE(body.lodBody, nullptr);
    // Remembered because the copy is gone after the next SetLod, and its old slot must then be
    // empty.
    const int copy = body.lodBodyIndex;
    EXPECT_EQ(physics->GetBody(copy), body.lodBody.get());
    EXPECT_EQ(body.GetActiveIndex(), copy);
    // While a copy exists it is the active body, and it has fewer bones than the full one, so bone
    // indices need not agree between the two.
    EXPECT_LT(body.lodBody->BoneCount(), body.body->BoneCount());
    body.SetLod(6);
    EXPECT_EQ(body.lodBody, nullptr);
    EXPECT_EQ(physics->GetBody(copy), nullptr);

    // With copies switched off, level 2 is applied to the full body itself and no second body is
    // made. The flag is global and is switched back on right after the one call that needs it.
    g_animPhysLodCopies = false;
    body.SetLod(2);
    g_animPhysLodCopies = true;
    EXPECT_EQ(body.lodBody, nullptr);
    EXPECT_EQ(body.body->LodLevel(), 2);
}

}  // namespace
