/*
 * Tests how CPhysSystemBase links ragdoll bodies into groups, integrates them, and manages forces
 * and drive ramps. Most tests start from three free capsules registered with one system and
 * address them by index. Linked bodies share a CBodyGroup with common times and step size, so
 * advancing one member advances the others. Status codes are checked next to the state they leave
 * behind, including that of rejected calls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "anim/physics/PhysSystemBase.h"
#include "anim/ragdoll/ImpulseForce.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/tests/physics/PhysTestBodies.h"

namespace {

using phys_test::FreeCapsule;
using phys_test::Pose;

// Three capsules 30 apart along x at height 500. They are registered in order, so body i has index
// i, and the tests pass plain numbers on that basis.
struct SThreeBodies {
    SThreeBodies()
    {
        for (int i = 0; i < 3; ++i) {
            bodies.push_back(FreeCapsule({30.0f * static_cast<float>(i), 0.0f, 500.0f}));
            index.push_back(system.RegisterBody(bodies.back().get()));
        }
    }
    CPhysBodyEntry& Entry(int i) { return *system.GetEntry(index[static_cast<size_t>(i)]); }

    CPhysSystemBase system;
    // The fixture owns the bodies and the system gets plain pointers, which stay valid when the
    // vector grows because only the unique_ptrs move. Members are destroyed in reverse order, so
    // the bodies go before the system.
    std::vector<std::unique_ptr<CRagdollBody>> bodies;
    std::vector<int> index;
};

TEST(BodyGroups, PairTableHoldsOneByteForEachUnorderedPair)
{
    struct SPair {
        int i, j, byte;
    };
    // For i >= j the byte is i (i + 1) / 2 + j, and the order of the two does not matter: (2, 1)
    // and (1, 2) both give 3 + 1 = 4. Three members thus need 6 bytes, the diagonal included.
    const SPair pairs[] = {{0, 0, 0}, {0, 1, 1}, {1, 1, 2}, {0, 2, 3}, {2, 0, 3}, {1, 2, 4}, {2, 2, 5}};
    for (const SPair& p : pairs) EXPECT_EQ(CBodyGroup::PairIndex(p.i, p.j), p.byte) << p.i << "," << p.j;
    SThreeBodies three;
    ASSERT_EQ(three.system.LinkBodies(0, 1), kPhysDone);
    ASSERT_EQ(three.system.LinkBodies(2, 1), kPhysDone);
    CBodyGroup* group = three.system.GetGroup(three.Entry(0).group);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->MemberCount(), 3);
    EXPECT_EQ(group->PairTableSize(), 6);
    // A member meets each other member once per evaluation.
    group->CollideMember(*three.bodies[2]);
    // Bytes 3 and 4 are the pairs of member 2 with members 0 and 1. Byte 1, the pair of 0 and 1,
    // stays 0 because member 2 has no part in it.
    EXPECT_EQ(group->PairTable()[3], 1);
    EXPECT_EQ(group->PairTable()[4], 1);
    EXPECT_EQ(group->PairTable()[5], 0) << "no collision with itself";
    EXPECT_EQ(group->PairTable()[1], 0);
    group->ClearPairTable();
    EXPECT_EQ(group->PairTable()[3], 0);
}

TEST(BodyGroups, LinkUnlinkAndDissolve)
{
    SThreeBodies three;
    CPhysSystemBase& system = three.system;
    // Distinct values on body 1 make it visible whose times and step size the new group takes
    // over.
    three.Entry(1).t0 = 4.0f;
    three.Entry(1).t1 = 6.0f;
    three.Entry(1).stepSize = 12.0f;
    ASSERT_EQ(system.LinkBodies(0, 1), kPhysDone);
    const int g = three.Entry(0).group;
    EXPECT_EQ(three.Entry(1).group, g);
    EXPECT_EQ(system.GetGroup(g)->t1, 6.0f) << "the group starts from B's times";
    EXPECT_EQ(system.GetGroup(g)->stepSize, 12.0f);
    EXPECT_EQ(system.LinkBodies(1, 0), kPhysDone) << "already together";

    // Linking A (with B) to the ungrouped C: A leaves, the A-B group
    // dissolves and a new group is made.
    EXPECT_EQ(system.LinkBodies(0, 2), kPhysChangedGroup);
    // A group does not go on with a single member, so body 1 is ungrouped as soon as body 0
    // leaves.
    EXPECT_EQ(three.Entry(1).group, -1);
    EXPECT_EQ(system.GetGroup(g), system.GetGroup(three.Entry(0).group)) << "the freed group index is reused";
    EXPECT_EQ(three.Entry(0).group, three.Entry(2).group);

    // Taking one of two members out frees the other as well, and the group's index then yields
    // nullptr.
    EXPECT_EQ(system.UnlinkBody(2), kPhysDone);
    EXPECT_EQ(three.Entry(0).group, -1);
    EXPECT_EQ(three.Entry(2).group, -1);
    EXPECT_EQ(system.GetGroup(g), nullptr);
    EXPECT_EQ(system.UnlinkBody(2), kPhysDone) << "in no group";
    EXPECT_EQ(system.UnlinkBody(7), kPhysBadIndex);
    EXPECT_EQ(system.LinkBodies(0, 7), kPhysBadIndex);
    EXPECT_EQ(system.JoinGroup(three.Entry(0), 5), kPhysBadGroup);

    // Removing a grouped body dissolves its group.
    ASSERT_EQ(system.LinkBodies(0, 1), kPhysDone);
    EXPECT_EQ(system.RemoveBody(1), kPhysDone);
    EXPECT_EQ(three.Entry(0).group, -1);
}

TEST(BodyGroups, AGroupIsIntegratedAsOneSystem)
{
    SThreeBodies three;
    CPhysSystemBase& system = three.system;
    for (int i = 0; i < 2; ++i) ASSERT_EQ(system.StartFromCurrentPose(i, 0.0f, true), kPhysDone);
    // The group takes its times from a member when it is made, so both bodies are started at time
    // 0 before they are linked.
    ASSERT_EQ(system.LinkBodies(0, 1), kPhysDone);
    for (int i = 0; i < 2; ++i) three.Entry(i).active = true;
    // Only body 0 is advanced, yet both entries must end at the group's time.
    ASSERT_EQ(system.AdvanceBody(0, 100.0f), kPhysDone);
    CBodyGroup& group = *system.GetGroup(three.Entry(0).group);
    EXPECT_GE(group.t1, 100.0f);
    EXPECT_EQ(three.Entry(0).t1, group.t1);
    EXPECT_EQ(three.Entry(1).t1, group.t1);
    // Both fell freely the same way.
    for (int i = 0; i < 2; ++i) {
        // The last step may end beyond 100, so the fall is computed for the time actually reached.
        // At exactly 100 it would be 0.00098 * 10000 / 2 = 4.9, a height of 495.1.
        const double t = group.t1;
        EXPECT_NEAR(three.bodies[static_cast<size_t>(i)]->GetArchiveState().Coordinates()[6],
                    500.0 - 0.00098 * t * t / 2.0, 1e-3)
            << i;
    }
    EXPECT_EQ(three.Entry(1).t0, group.t0);
    EXPECT_EQ(system.AdvanceBody(1, (group.t0 + group.t1) / 2.0f), kPhysDone) << "inside the common step";
}

TEST(BodyGroups, AGroupStepsEachMemberAsItWouldStepAlone)
{
    // Bodies apart under gravity: the group's common step is the single
    // body's step over each member.
    SThreeBodies three;
    CPhysSystemBase& system = three.system;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(system.StartFromCurrentPose(i, 0.0f, true), kPhysDone);
    // Body 2 stays outside the group as the reference. The three share start time and height, so
    // times, step sizes and states can be compared for equality.
    ASSERT_EQ(system.LinkBodies(0, 1), kPhysDone);
    for (int i = 0; i < 3; ++i) three.Entry(i).active = true;
    ASSERT_EQ(system.AdvanceBody(0, 100.0f), kPhysDone);
    ASSERT_EQ(system.AdvanceBody(2, 100.0f), kPhysDone);
    EXPECT_EQ(three.Entry(1).t1, three.Entry(2).t1);
    EXPECT_EQ(three.Entry(1).stepSize, three.Entry(2).stepSize);
    const CBodyState& grouped = three.bodies[1]->GetArchiveState();
    const CBodyState& alone = three.bodies[2]->GetArchiveState();
    for (int i = 0; i < alone.Count(); ++i) {
        if (i == 4) continue;  // x: the bodies stand 30 apart
        EXPECT_EQ(grouped.Coordinates()[i], alone.Coordinates()[i]) << i;
        EXPECT_EQ(grouped.Velocities()[i], alone.Velocities()[i]) << i;
    }
}

TEST(BodyGroups, IntegrationEndsWhereStepsNoLongerMoveTheTimeAndAtAnInfiniteTarget)
{
    // Floats at 2^31 are 256 apart, so adding a step shorter than 128 ms gives the same time
    // again. The target, 4096 further on, is 16 such spacings away and still distinct from the
    // start.
    const float far = 2147483648.0f;  // 2^31 ms
    const struct {
        float start, target;
    } cases[] = {{far, far + 4096.0f}, {0.0f, std::numeric_limits<float>::infinity()}};
    for (const bool grouped : {false, true})
        for (const auto& c : cases) {
            SThreeBodies three;
            CPhysSystemBase& system = three.system;
            for (int i = 0; i < 2; ++i) ASSERT_EQ(system.StartFromCurrentPose(i, c.start, true), kPhysDone);
            if (grouped) {
                ASSERT_EQ(system.LinkBodies(0, 1), kPhysDone);
            }
            for (int i = 0; i < 2; ++i) three.Entry(i).active = true;
            // Both cases must end with a status instead of looping, and the entry's time must
            // still be the start time.
            EXPECT_EQ(system.AdvanceBody(0, c.target, 0), kPhysStepUnderflow) << grouped << " " << c.start;
            EXPECT_EQ(three.Entry(0).t1, c.start) << grouped << " " << c.start;
        }
}

TEST(BodyForces, RegisteredForcesAttachAndDetachEverywhere)
{
    SThreeBodies three;
    CPhysSystemBase& system = three.system;
    const int f = system.AddForce({0, 0, 1}, {0, 0, 0}, 0, 10.0f, 20.0f, 5.0f);
    ASSERT_EQ(f, 0);
    // The cast relies on AddForce having created an impulse, which IsImpulseForce confirms below.
    // The end time is the second time plus the last argument, 20 + 5 = 25.
    auto* impulse = static_cast<CImpulseForce*>(system.GetForce(f));
    EXPECT_EQ(impulse->time0, 10.0f);
    EXPECT_EQ(impulse->time1, 20.0f);
    EXPECT_EQ(impulse->endTime, 25.0f);
    EXPECT_TRUE(system.IsImpulseForce(f));
    EXPECT_FALSE(system.IsImpulseForce(f + 1));
    EXPECT_EQ(system.GetAttachedForces(0), nullptr);

    EXPECT_EQ(system.AttachForce(0, f), kPhysDone);
    // Attaching the same force twice reports success but keeps a single entry in the list.
    EXPECT_EQ(system.AttachForce(0, f), kPhysDone);
    EXPECT_EQ(system.AttachForce(1, f), kPhysDone);
    EXPECT_EQ(system.AttachForce(9, f), kPhysBadIndex);
    EXPECT_EQ(system.AttachForce(0, 4), kPhysBadForce);
    ASSERT_NE(system.GetAttachedForces(0), nullptr);
    EXPECT_EQ(system.GetAttachedForces(0)->size(), 1u);
    EXPECT_TRUE(three.bodies[0]->TestApplicableForces(CRagdollBody::kForceAttached));

    // Stage times move the attached forces.
    three.Entry(0).SetStageTime(22.0f, 0.0f);
    // 22 is past time1 = 20 but before endTime = 25, so the impulse still counts as on.
    EXPECT_TRUE(impulse->isOn);

    // Removing a force also detaches it from the bodies that carry it: their lists go back to
    // nullptr and the attached flag is cleared.
    system.RemoveForce(f);
    EXPECT_EQ(system.GetForce(f), nullptr);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(system.GetAttachedForces(i), nullptr) << i;
        EXPECT_FALSE(three.bodies[static_cast<size_t>(i)]->TestApplicableForces(CRagdollBody::kForceAttached)) << i;
    }
    // The index is already empty; a repeated removal must leave the system usable for the force
    // added next.
    system.RemoveForce(f);

    // Saved forces load back under the next free index; other records fail.
    const int g = system.AddForce({1, 2, 3}, {4, 5, 6}, 0, 1.0f, 2.0f, 3.0f);
    const std::string saved = anim_test::WriteText([&](jrx::CSaveStream& s) { system.SaveForce(g, s); });
    auto stream = anim_test::ReadText(saved);
    const int loaded = system.LoadForce(*stream);
    // The force added above took the freed index 0, so the loaded copy lands at 1.
    ASSERT_EQ(loaded, 1) << saved;
    EXPECT_EQ(static_cast<CImpulseForce*>(system.GetForce(loaded))->force.z, 3.0f);
    auto bad = anim_test::ReadText("BEGIN_SPRING END_SPRING");
    EXPECT_EQ(system.LoadForce(*bad), -1);
    auto broken = anim_test::ReadText("BEGIN_IMPULSE TIME0");
    EXPECT_EQ(system.LoadForce(*broken), -1);
    // The failed loads must not leave a partly read force at the next index.
    EXPECT_EQ(system.GetForce(2), nullptr);
}

TEST(DriveRamps, RampFadesTheDriveInAndPosesTheTargets)
{
    SThreeBodies three;
    CPhysSystemBase& system = three.system;
    CPhysBodyEntry& entry = three.Entry(0);
    EXPECT_EQ(entry.RampValue(-1.0f), phys::kPhysDriveStrength) << "no ramp: full strength";
    const SBodyPoseSnapshot pose = Pose(*three.bodies[0], {0, 0, 10}, 0.0f);
    EXPECT_EQ(system.SetDriveRamp(5, pose, 0.0f, 1.0f, 0.0f, 0), kPhysBadIndex);
    // The capsule has joint 0 only, so 1 is rejected just like -1.
    EXPECT_EQ(system.SetDriveRamp(0, pose, 0.0f, 1.0f, 0.0f, 1), kPhysBadJoint);
    EXPECT_EQ(system.SetDriveRamp(0, pose, 0.0f, 1.0f, 0.0f, -1), kPhysBadJoint);
    // A ramp needs an end later than its start; equal times leave no span to fade over.
    EXPECT_EQ(system.SetDriveRamp(0, pose, 2.0f, 2.0f, 0.0f, 0), kPhysBadTimeRange);
    const float before = phys_test::RootPosition(*three.bodies[0]).z;
    ASSERT_EQ(system.SetDriveRamp(0, pose, 100.0f, 200.0f, 0.0f, 0), kPhysDone);
    EXPECT_EQ(phys_test::RootPosition(*three.bodies[0]).z, before) << "only the pose targets change";
    // The strength drops to 0 as soon as the ramp is set, not when its start time of 100 is
    // reached.
    EXPECT_EQ(three.bodies[0]->driveStrength, 0.0f);
    EXPECT_EQ(entry.RampValue(100.0f), 0.0f);
    // The ramp is linear: 150 is halfway from 100 to 200 and gives half the full strength, and 175
    // below gives three quarters.
    EXPECT_FLOAT_EQ(entry.RampValue(150.0f), 0.6125f);
    EXPECT_EQ(entry.RampValue(200.0f), phys::kPhysDriveStrength);
    three.bodies[0]->AddApplicableForces(CRagdollBody::kForcePoseDrive);
    entry.SetStageTime(175.0f, 0.0f);
    EXPECT_FLOAT_EQ(three.bodies[0]->driveStrength, 0.75f * phys::kPhysDriveStrength);
    // With 0 as the second argument of SetStageTime, the stage step equals the entry's own step
    // size.
    EXPECT_EQ(entry.stageStep, entry.stepSize);
}

}  // namespace
