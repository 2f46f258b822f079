/*
 * Checks the mass and inertia formulas of the bones against closed forms, and against Eigen
 * matrices in double precision. The inertia tests follow the order in which the values are built:
 * principal moments, turned into the bone's frame along its axis, then combined with mass and
 * centre of mass into a spatial inertia. Random trials with a kinetic energy check cover that last
 * step. A table of group pairs settles which bones may collide.
 */
#include "anim/ragdoll/BoneInertia.h"

#include <Eigen/Dense>
#include <cmath>

#include "anim/ragdoll/PhysConstants.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

using namespace bone_inertia;
using jrx::SVec3;

Eigen::Matrix3d ToEigen(const jrx::SMat3_3& m)
{
    Eigen::Matrix3d e;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) e(r, c) = m.Get(r, c);
    return e;
}

Eigen::Vector3d ToEigen(const SVec3& v) { return {v.x, v.y, v.z}; }

// The matrix whose product with u is v x u. It is antisymmetric, so its transpose stands for the
// opposite cross product.
Eigen::Matrix3d Cross(const Eigen::Vector3d& v)
{
    Eigen::Matrix3d m;
    m << 0, -v.z(), v.y(), v.z(), 0, -v.x(), -v.y(), v.x(), 0;
    return m;
}

// A capsule weighs as much as the larger of a cylinder and a sphere of its radius. For radius 2
// the sphere has a volume of about 33.5: length 10 gives a cylinder of 125.7, which wins, and
// length 1 only 12.6. The rows spell the density out as 0.00035, so they hold only while
// kPhysBoneDensity has that value.
TEST(BoneInertia, MassesOfRootAndCapsuleBones)
{
    const float rho = phys::kPhysBoneDensity;
    // The short pi matters: it differs from the full one by more than EXPECT_FLOAT_EQ allows.
    EXPECT_FLOAT_EQ(RootBoneMass(rho), rho * 2.0f * 3.14159f);
    const struct {
        float radius, length, mass;
    } cases[] = {
        {2.0f, 10.0f, static_cast<float>(0.00035 * 3.141592653589793 * 4 * 10)},
        {2.0f, 1.0f, static_cast<float>(0.00035 * 4.1887902047863905 * 8)},  // the sphere wins
        {0.0f, 0.0f, 1.0f},
        {-1.0f, 0.0f, 1.0f},
        {0.0f, 5.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CapsuleMass(c.radius, c.length, rho), c.mass) << c.radius << " " << c.length;
}

TEST(BoneInertia, PrincipalMomentsAndTurnedTensor)
{
    anim_test::ExpectNear(RootBonePrincipalInertia(12.0f), SVec3{6.0f, 4.0f, 4.0f}, 1e-6f);
    // These give 9 + 3 = 12 for both cross moments and 6 about z, the capsule's own axis. The two
    // values are far enough apart to show which axis is which after turning.
    const float m = 3.0f, r = 2.0f, L = 6.0f;
    const SVec3 p = CapsulePrincipalInertia(m, r, L);
    anim_test::ExpectNear(p, SVec3{m * L * L / 12 + m * r * r / 4, m * L * L / 12 + m * r * r / 4, m * r * r / 2},
                          1e-5f);

    // Along +z nothing turns; along -z and x the symmetric moment follows the axis.
    const struct {
        SVec3 axis;
        int symmetric;
    } cases[] = {{{0, 0, 5}, 2}, {{0, 0, -5}, 2}, {{4, 0, 0}, 0}, {{0, 0, 0}, 2}};
    for (const auto& c : cases) {
        // A zero axis has no direction and is treated like +z, as the last row expects.
        const Eigen::Matrix3d I = ToEigen(TurnedInertia(p, CapsuleAxisFrame(c.axis)));
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(I(k, k), k == c.symmetric ? p.z : p.x, 1e-5) << k;
        EXPECT_NEAR((I - I.transpose()).norm(), 0.0, 1e-6);
    }
    // Any axis: the moment about the axis itself is the symmetric one.
    const SVec3 axis{1.0f, -2.0f, 0.5f};
    const Eigen::Vector3d n = ToEigen(axis).normalized();
    const Eigen::Matrix3d I = ToEigen(TurnedInertia(p, CapsuleAxisFrame(axis)));
    EXPECT_NEAR(n.dot(I * n), p.z, 1e-5);
    // Turning a tensor keeps its trace, here 12 + 12 + 6 = 30.
    EXPECT_NEAR(I.trace(), p.x + p.y + p.z, 1e-4);
}

TEST(BoneInertia, SpatialInertiaHasTheParallelAxisBlocks)
{
    anim_test::CRandom random;
    for (int trial = 0; trial < 20; ++trial) {
        const float m = random.Uniform(0.1f, 5.0f);
        const SVec3 c = random.Vec(10.0f);
        const SVec3 p{random.Uniform(0.5f, 3.0f), random.Uniform(0.5f, 3.0f), random.Uniform(0.5f, 3.0f)};
        const jrx::SMat3_3 Ic = TurnedInertia(p, CapsuleAxisFrame(random.Vec(1.0f)));
        const SpatialMatrix I = SpatialInertia(m, Ic, c);

        const Eigen::Matrix3d cx = Cross(ToEigen(c));
        // The moment about the origin is the one about the centre of mass plus the parallel axis
        // term. Its entries grow with the square of the distance, hence the widest tolerance of
        // the four blocks.
        EXPECT_NEAR((ToEigen(I.M00) - (ToEigen(Ic) + m * cx * cx.transpose())).norm(), 0.0, 1e-3);
        EXPECT_NEAR((ToEigen(I.M01) - m * cx).norm(), 0.0, 1e-4);
        EXPECT_NEAR((ToEigen(I.M10) - m * cx.transpose()).norm(), 0.0, 1e-4);
        EXPECT_NEAR((ToEigen(I.M11) - m * Eigen::Matrix3d::Identity()).norm(), 0.0, 1e-6);

        // Twice the kinetic energy of a motion (omega, velocity of the origin).
        const SVec3 omega = random.Vec(1.0f), v = random.Vec(1.0f);
        const SpatialVector motion(omega, v);
        const SpatialVector momentum = I.Apply(motion);
        const double twiceEnergy = omega.Dot(momentum.a) + v.Dot(momentum.b);
        const Eigen::Vector3d w = ToEigen(omega);
        // v is the velocity of the origin, so the centre of mass moves at v + omega x c.
        const Eigen::Vector3d vc = ToEigen(v) + w.cross(ToEigen(c));
        EXPECT_NEAR(twiceEnergy, m * vc.squaredNorm() + w.dot(ToEigen(Ic) * w), 1e-3 * (1.0 + twiceEnergy));
    }
}

// In these rows group 0 collides with nothing, not even 127, which otherwise meets each group
// tried. Group 3 meets itself, group 1 does not, and different ordinary groups stay apart. Each
// pair is asked both ways round, as the answer must not depend on the order.
TEST(BoneInertia, CollisionGroupTable)
{
    const struct {
        int a, b;
        bool collide;
    } cases[] = {{0, 127, false},  {0, 0, false}, {127, 5, true}, {1, 1, false}, {1, 127, true},
                 {127, 127, true}, {3, 3, true},  {3, 4, false},  {1, 3, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(GroupsCollide(c.a, c.b), c.collide) << c.a << " " << c.b;
        EXPECT_EQ(GroupsCollide(c.b, c.a), c.collide) << c.b << " " << c.a;
    }
}

}  // namespace
