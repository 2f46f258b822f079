/*
 * Runs whole ragdoll bodies through the physics system and compares them with results known in
 * closed form or set by the scene: a pendulum's period and energy, free flight, resting height on
 * springs, contact with level geometry. The last tests save, reload and damage a body's record in
 * mid-fall. Forces and velocities are set first, StartFromCurrentPose then begins the simulation,
 * and AdvanceBody is called with rising target times. Results are read at the entry's t1, which
 * may lie past the target asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "anim/collision/BoneContacts.h"
#include "anim/physics/PhysSystem.h"
#include "anim/ragdoll/CapsuleBone.h"
#include "anim/ragdoll/PhysConstants.h"
#include "anim/tests/physics/PhysTestBodies.h"
#include "anim/tests/physics/PhysTestScenes.h"

namespace {

using jrx::SVec3;
using phys_test::FreeCapsule;
using phys_test::RootPosition;

// A capsule hanging from a frictionless hinge (about x) on the fixed root
// bone, under gravity only.
struct SPendulum {
    explicit SPendulum(float theta0)
    {
        // One bone hangs 30 below its joint at height 100, which puts the centre of mass 15 below
        // the hinge, the value of d used for inertia and energy.
        body_builder::Build(body, {{1, -1, {0, 0, 100}, {0, 0, -30}, 2}});
        body.GetJoint(0)->friction = 0.0f;
        body.SetApplicableForces(CRagdollBody::kForceGravity);
        // The angle is written straight into the state, so the transforms worked out for the old
        // angle have to be invalidated before the start reads the pose.
        body.GetState().Coordinates()[0] = theta0;
        body.InvalidateTransforms();
        const CRagdollBone& bob = *body.GetBone(0);
        mass = bob.mass;
        d = 15.0f;
        // Parallel axis theorem: the inertia about the hinge is the one about the centre of mass
        // plus mass times the squared distance.
        inertia = bob.inertia.m[0] + mass * d * d;
        index = system.RegisterBody(&body);
        system.StartFromCurrentPose(index, 0.0f, true);
    }
    // Kinetic plus potential energy, with the potential zero when the pendulum hangs straight
    // down. At release the rate is zero, so the whole energy is potential.
    double Energy()
    {
        const CBodyState& s = body.GetArchiveState();
        const double theta = s.Coordinates()[0], rate = s.Velocities()[0];
        return 0.5 * inertia * rate * rate + mass * phys::kPhysGravity * d * (1.0 - std::cos(theta));
    }

    CPhysSystemBase system;
    CRagdollBody body;
    int index = -1;
    double mass, d, inertia;
};

TEST(PhysDynamics, HingePendulumKeepsTheEllipticPeriodAndItsEnergy)
{
    // The larger swing takes about 10 percent longer than the small-angle formula says and the
    // smaller one about 0.6 percent. Both exceed the 0.2 percent allowed below, so the small-angle
    // period would fail.
    for (const float theta0 : {0.3f, 1.2f}) {
        SPendulum p(theta0);
        // The exact period is 4 * sqrt(I / (m g d)) * K(k) with k = sin(theta0 / 2).
        // std::comp_ellint_1 takes the modulus k itself, not its square.
        const double period = 4.0 * std::sqrt(p.inertia / (p.mass * phys::kPhysGravity * p.d)) *
                              std::comp_ellint_1(std::sin(theta0 / 2.0));
        const double e0 = p.Energy();
        CPhysBodyEntry& entry = *p.system.GetEntry(p.index);
        // Upward zero crossings of the angle, placed inside each step by the
        // cubic through both ends' angles and rates.
        std::vector<double> crossings;
        double worstEnergy = 0.0;
        double ta = 0.0, qa = theta0, va = 0.0;
        // Released at a positive angle, the pendulum first crosses zero upward after 0.75 periods
        // and then once each period. The tenth crossing comes at 9.75, so 10.5 periods leave room
        // for the ten required.
        while (entry.t1 < 10.5 * period) {
            // A target just past t1 and a limit of one step let the loop look at the state after
            // each step instead of once per frame.
            ASSERT_EQ(p.system.AdvanceBody(p.index, entry.t1 + 0.01f, 1), kPhysDone);
            const CBodyState& s = p.body.GetArchiveState();
            const double tb = entry.t1, qb = s.Coordinates()[0], vb = s.Velocities()[0];
            // The strict test on one side only counts a step that lands exactly on zero once, not
            // again on the step that leaves it.
            if (qa < 0.0 && qb >= 0.0) {
                const double h = tb - ta;
                // Hermite cubic over u from 0 to 1. The rates are per unit of time, so they are
                // multiplied by h to become slopes in u.
                auto at = [&](double u) {
                    const double u2 = u * u, u3 = u2 * u;
                    return (2 * u3 - 3 * u2 + 1) * qa + (u3 - 2 * u2 + u) * h * va + (-2 * u3 + 3 * u2) * qb +
                           (u3 - u2) * h * vb;
                };
                double lo = 0.0, hi = 1.0;
                // Bisection keeps the curve negative at lo and not negative at hi. Sixty halvings
                // bring the bracket down to the limits of a double.
                for (int k = 0; k < 60; ++k) ((at((lo + hi) / 2) < 0.0) ? lo : hi) = (lo + hi) / 2;
                crossings.push_back(ta + lo * h);
            }
            worstEnergy = std::max(worstEnergy, std::fabs(p.Energy() - e0));
            ta = tb;
            qa = qb;
            va = vb;
        }
        ASSERT_GE(crossings.size(), 10u);
        // Ten crossings enclose nine periods, hence the size less one. Taking the first and last
        // spreads the error of placing a crossing over all the periods between.
        const double measured = (crossings.back() - crossings.front()) / static_cast<double>(crossings.size() - 1);
        EXPECT_NEAR(measured, period, 2e-3 * period) << "theta0 " << theta0;
        EXPECT_LT(worstEnergy, 0.01 * e0) << "theta0 " << theta0;
    }
}

TEST(PhysDynamics, AFreeBodyWithoutGravityKeepsItsMomentum)
{
    CPhysSystemBase system;
    auto body = FreeCapsule({0, 0, 100});
    body->SetApplicableForces(0);
    const int index = system.RegisterBody(body.get());
    body->SetRootVelocity({0.02f, -0.01f, 0.005f});
    // A spin about the capsule's axis keeps the velocity of the centre of
    // mass unchanged too.
    body->GetJoint(0)->velocities[1] = 0.002f;
    // The last argument is false here because velocities were set beforehand; the tests that start
    // from rest pass true.
    ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, false), kPhysDone);
    ASSERT_EQ(system.AdvanceBody(index, 1000.0f), kPhysDone);
    const CPhysBodyEntry& entry = *system.GetEntry(index);
    const CBodyState& s = body->GetArchiveState();
    // The last step may end past 1000, so the expected positions use the time actually reached.
    const float t = entry.t1;
    // Entries 4 to 6 hold the root's translation along x, y and z, in the rates as in the
    // coordinates.
    EXPECT_NEAR(s.Velocities()[4], 0.02f, 1e-6f);
    EXPECT_NEAR(s.Velocities()[5], -0.01f, 1e-6f);
    EXPECT_NEAR(s.Velocities()[6], 0.005f, 1e-6f);
    EXPECT_NEAR(s.Coordinates()[4], 0.02f * t, 1e-3f);
    EXPECT_NEAR(s.Coordinates()[6], 100.0f + 0.005f * t, 1e-3f);
}

// Drops a capsule lying along x and runs it for `ms` in 16 ms frames.
void Settle(CPhysSystemBase& system, int index, float ms)
{
    // Frames begin at 16, so the body must have been started at time 0. The last frame is the
    // largest multiple of 16 within ms: 2992 for 3000. A failed assertion leaves only this
    // function, and the calling test goes on.
    for (float t = 16.0f; t <= ms; t += 16.0f) ASSERT_EQ(system.AdvanceBody(index, t), kPhysDone) << t;
}

// The caller owns the body and must keep it alive while the system it is registered with advances
// it. The default radius of 4 is the resting height the tests expect before the springs give way.
std::unique_ptr<CRagdollBody> Lying(const SVec3& at, float length = 40.0f, float radius = 4.0f)
{
    auto body = FreeCapsule(at, length, radius);
    body->SetApplicableForces(CRagdollBody::kForceGravity | CRagdollBody::kForceGround | CRagdollBody::kForceDrag);
    return body;
}

TEST(PhysDynamics, ACapsuleOnTheGroundPlaneSinksByTheDeflectionOfHalfItsWeight)
{
    CPhysSystemBase system;
    // Without drag: it acts at the bone origin (one end) and tilts a
    // capsule that rocks.
    auto body = Lying({0, 0, 6});
    body->RemoveApplicableForces(CRagdollBody::kForceDrag);
    const int index = system.RegisterBody(body.get());
    ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, true), kPhysDone);
    Settle(system, index, 2000.0f);
    // The integrator's tolerances (1 cm, 0.01 cm/ms) leave the capsule
    // rocking on its springs by a tenth of the deflection: the mean over two
    // seconds is the resting height.
    const CCapsuleBone& bone = static_cast<const CCapsuleBone&>(*body->GetBone(0));
    double sum[2] = {0.0, 0.0};
    int samples = 0;
    // Sampling goes on from the last settled frame and takes 125 samples at even intervals.
    for (float t = 2016.0f; t <= 4000.0f; t += 16.0f, ++samples) {
        ASSERT_EQ(system.AdvanceBody(index, t), kPhysDone) << t;
        // The end points are read through the bone's transform, which has to be brought up to the
        // advanced state first.
        body->UpdateTransforms();
        sum[0] += bone.ToWorldPoint(bone.capEnd1).z;
        sum[1] += bone.ToWorldPoint(bone.capEnd2).z;
    }
    // Each end carries half the weight on its own spring, so the deflection is m g / 2 / k. At
    // 0.75 the ends should rest at 4 - 0.75 = 3.25.
    const float sink = bone.mass * phys::kPhysGravity / 2.0f / bone.collisionSpring.GetK();
    EXPECT_NEAR(sink, 0.75f, 1e-3f) << "the rigidity is the deflection under the whole weight";
    for (const double s : sum) EXPECT_NEAR(s / samples, 4.0 - sink, 0.03);
    // Rocking lifts one end while it lowers the other, so it largely cancels in the mean of both
    // and a tighter bound holds.
    EXPECT_NEAR((sum[0] + sum[1]) / (2 * samples), 4.0 - sink, 0.01);
}

TEST(PhysDynamics, CapsulesRestAboveTheLevelGeometry)
{
    phys_test::COctreeMap map;
    ASSERT_TRUE(map.ok);
    PhysicsScene step;
    step.AddNode(phys_test::StepNode(), nullptr);
    struct SCase {
        const char* name;
        PhysicsScene* scene;
        SVec3 at;
        float surface;
    };
    // Each capsule starts some way above its surface, so it has to fall and be caught. The two
    // step cases use the same scene on either side of the riser.
    const SCase cases[] = {
        {"octree floor", &map.scene, {500, 500, 30}, 0.0f},
        {"upper step", &step, {-100, 0, 40}, 20.0f},
        {"lower step", &step, {100, 0, 30}, 0.0f},
    };
    for (const SCase& c : cases) {
        CPhysSystem system;
        system.SetScene(c.scene);
        auto body = Lying(c.at);
        const int index = system.RegisterBody(body.get());
        ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, true), kPhysDone);
        Settle(system, index, 3000.0f);
        body->UpdateTransforms();
        const CCapsuleBone& bone = static_cast<const CCapsuleBone&>(*body->GetBone(0));
        // Both ends are checked, since a capsule propped up at one end could pass with the other.
        // On the upper step an end must lie above 23 and below 24 plus the rigidity.
        for (const SVec3& end : {bone.ToWorldPoint(bone.capEnd1), bone.ToWorldPoint(bone.capEnd2)}) {
            // Contacts start at the radius plus the spring's rigidity.
            EXPECT_GT(end.z, c.surface + 3.0f) << c.name;
            EXPECT_LT(end.z, c.surface + 4.0f + bone.GetCollisionRigidity()) << c.name;
        }
        EXPECT_TRUE(body->AllBonesSlowerThan(phys::kPhysRestSpeedSq)) << c.name;
        // Two of the surfaces lie at height 0, where the ground plane also holds a capsule. The
        // counter shows that terrain contacts were really worked out.
        EXPECT_GT(system.TerrainContact()->counters.endCalls, 0) << c.name;
    }
}

TEST(PhysDynamics, AFastCapsuleDoesNotPassAThinWall)
{
    phys_test::COctreeMap map;
    ASSERT_TRUE(map.ok);
    CPhysSystem system;
    system.SetScene(&map.scene);
    auto body = Lying({900, 700, 150});
    body->RemoveApplicableForces(CRagdollBody::kForceGravity);
    const int index = system.RegisterBody(body.get());
    // At 1.5 per ms the capsule covers 24 in a frame. Its far end starts at 940, 60 short of the
    // wall, and gets there after about 40 ms.
    body->SetRootVelocity({1.5f, 0, 0});
    ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, false), kPhysDone);
    float largest = 0.0f;
    for (float t = 16.0f; t <= 1000.0f; t += 16.0f) {
        ASSERT_EQ(system.AdvanceBody(index, t), kPhysDone) << t;
        // The furthest point over the run is kept, because the final position alone would not show
        // a capsule that went through and came back.
        largest = std::max(largest, RootPosition(*body).x);
    }
    // The capsule reaches 40 from its root towards the wall at x = 1000, and the end may press in
    // by no more than its radius of 4.
    EXPECT_LT(largest + 40.0f, 1000.0f + 4.0f) << "the far end never crossed the wall";
    EXPECT_LT(body->GetJoint(0)->velocities[4], 0.0f) << "bounced back";
}

TEST(PhysDynamics, ABodyFallenOutOfTheWorldStopsWithAStepUnderflow)
{
    CPhysSystem system;
    auto body = FreeCapsule({0, 0, -20000});
    const int index = system.RegisterBody(body.get());
    ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, true), kPhysDone);
    EXPECT_EQ(system.AdvanceBody(index, 100.0f), kPhysStepUnderflow);
    // The time has not moved, so no step was accepted before the underflow was reported.
    EXPECT_EQ(system.GetEntry(index)->t1, 0.0f);
}

// What a save holds of a falling body: its simulation and its bones'
// contact states.
std::string SaveFall(const CPhysSystem& system, int index)
{
    // Both records go into one text, and LoadFall has to read them in the same order.
    return anim_test::WriteText([&](jrx::CSaveStream& s) {
        system.SaveBodyState(index, s);
        system.SaveContactStates(index, s);
    });
}

int LoadFall(CPhysSystem& system, int index, const std::string& text)
{
    auto stream = anim_test::ReadText(text);
    const int result = system.LoadBodyState(index, *stream);
    // Contacts are read only once the body's record has loaded, since they follow it in the same
    // stream. A failure there is passed on unchanged.
    return result != 0 ? result : system.LoadContactStates(index, *stream);
}

TEST(PhysDynamics, ABodySavedWhileItTumblesOffAStepGoesOnAsTheUnsavedOne)
{
    PhysicsScene step;
    step.AddNode(phys_test::StepNode(), nullptr);
    // Two separate systems, so the loaded body can get its contacts from the saved text alone and
    // not from state left by the first run.
    CPhysSystem unsaved, loaded;
    unsaved.SetScene(&step);
    loaded.SetScene(&step);
    // Half over the riser: it lands on the edge and tips down it, touching
    // faces and the edge for the whole time compared.
    auto body = Lying({-15, 0, 40});
    const int index = unsaved.RegisterBody(body.get());
    ASSERT_EQ(unsaved.StartFromCurrentPose(index, 0.0f, true), kPhysDone);
    Settle(unsaved, index, 480.0f);
    // Makes sure the save is taken with contacts already in play; otherwise the comparison would
    // not exercise the contact record.
    ASSERT_GT(unsaved.TerrainContact()->counters.endCalls, 0);
    const std::string saved = SaveFall(unsaved, index);

    // The copy is placed elsewhere and never started from its pose, so its position and motion
    // must come from the record.
    auto copy = Lying({0, 0, 0});
    const int other = loaded.RegisterBody(copy.get());
    ASSERT_EQ(LoadFall(loaded, other, saved), 0) << saved;
    // Saving again straight after loading must give the same text, which catches a value that is
    // written but not restored.
    EXPECT_EQ(SaveFall(loaded, other), saved);
    for (float t = 496.0f; t <= 2000.0f; t += 16.0f) {
        ASSERT_EQ(unsaved.AdvanceBody(index, t), kPhysDone) << t;
        ASSERT_EQ(loaded.AdvanceBody(other, t), kPhysDone) << t;
        const SVec3 a = RootPosition(*body), b = RootPosition(*copy);
        // Compared without tolerance: a value rounded on its way through the text would soon drive
        // the two falls apart.
        ASSERT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z)
            << t << ": (" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", " << b.y << ", " << b.z
            << ")";
    }
    EXPECT_LT(RootPosition(*body).z, 20.0f) << "the fall went down the step";
}

TEST(PhysDynamics, ContactRecordsMissingGoOnWithoutContactsAndDamagedOnesAreRefused)
{
    PhysicsScene step;
    step.AddNode(phys_test::StepNode(), nullptr);
    CPhysSystem system;
    system.SetScene(&step);
    auto body = Lying({-15, 0, 40});
    const int index = system.RegisterBody(body.get());
    ASSERT_EQ(system.StartFromCurrentPose(index, 0.0f, true), kPhysDone);
    Settle(system, index, 480.0f);

    // An older save ends the body's record without contacts: the token
    // after it is left to the caller.
    auto older = anim_test::ReadText("NEXT_FIELD");
    // A result of 1 means that no contact record was found, apart from 0 for one that loaded and
    // -1 for a damaged one.
    EXPECT_EQ(system.LoadContactStates(index, *older), 1);
    char token[32] = {};
    older->ReadKeyword(token, sizeof token);
    EXPECT_STREQ(token, "NEXT_FIELD");

    const std::string ends = " 1 1 1 1  0 0 40 0 0 40 0 0 40 10  0 0 40 0 0 40 0 0 40 10 ";
    const std::string good = "BEGIN_BONE_CONTACTS CONTACT_BONE 0" + ends + "0 0 40 40 END_BONE_CONTACTS";
    // The sound record must load first, so that the refusals below can be put down to the damage
    // in each text.
    ASSERT_EQ(system.LoadContactStates(index, *anim_test::ReadText(good)), 0) << good;
    // Each text departs from the sound one in a single place: the bone number, a leading flag, a
    // value that is NaN or far too large, a negative last number, a missing tail, or a wrong or
    // absent closing keyword.
    const std::string bad[] = {
        "BEGIN_BONE_CONTACTS CONTACT_BONE 1" + ends + "0 0 40 40 END_BONE_CONTACTS",
        "BEGIN_BONE_CONTACTS CONTACT_BONE -1" + ends + "0 0 40 40 END_BONE_CONTACTS",
        "BEGIN_BONE_CONTACTS CONTACT_BONE 0 2 1 1 1  0 0 40 0 0 40 0 0 40 10  0 0 40 0 0 40 0 0 40 10 0 0 40 40 "
        "END_BONE_CONTACTS",
        "BEGIN_BONE_CONTACTS CONTACT_BONE 0" + ends + "0 0 nan 40 END_BONE_CONTACTS",
        "BEGIN_BONE_CONTACTS CONTACT_BONE 0" + ends + "0 0 1e30 40 END_BONE_CONTACTS",
        "BEGIN_BONE_CONTACTS CONTACT_BONE 0" + ends + "0 0 40 -1 END_BONE_CONTACTS",
        "BEGIN_BONE_CONTACTS CONTACT_BONE 0" + ends + "0 0 40",
        "BEGIN_BONE_CONTACTS CONTACT_BONE 0" + ends + "0 0 40 40 GARBAGE",
        "BEGIN_BONE_CONTACTS CONTACT_BONE 0" + ends + "0 0 40 40",
    };
    // Every cut of the sound record after its first keyword is refused too.
    std::vector<std::string> refused(std::begin(bad), std::end(bad));
    // Cutting at each space gives prefixes from the opening keyword alone up to the record without
    // its closing keyword. Where two spaces meet, the second is skipped, as it would only repeat
    // the same tokens.
    for (size_t cut = good.find(' '); cut != std::string::npos; cut = good.find(' ', cut + 1))
        if (good[cut - 1] != ' ') refused.push_back(good.substr(0, cut));
    for (const std::string& text : refused) {
        EXPECT_EQ(system.LoadContactStates(index, *anim_test::ReadText(text)), -1) << text;
        // A record can fail after its first values were read without trouble, for example at the
        // closing keyword. The state is inspected directly to show that none of those values stay
        // behind.
        const auto& state =
            *static_cast<const BoneContactState*>(static_cast<const CCapsuleBone*>(body->GetBone(0))->contactRecord);
        EXPECT_EQ(state.ends[0].committedValid, 0) << "a refused record leaves no contacts: " << text;
        EXPECT_EQ(state.edgeQuery.list.Size(), 0) << text;
    }
    // The body goes on from a refused record as from a fresh start.
    EXPECT_EQ(system.AdvanceBody(index, 496.0f), kPhysDone);
}

}  // namespace
