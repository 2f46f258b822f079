/*
 * Pins the ragdoll's physical constants to exact floats, recomputing the derived ones from their
 * bases.
 */
#include "anim/ragdoll/PhysConstants.h"

#include <gtest/gtest.h>

namespace {

using namespace phys;

TEST(PhysConstants, DerivedValuesFollowTheirBases)
{
    EXPECT_EQ(kPhysRestSpeedSq, (2.0f * kPhysLinearRateTolerance) * (2.0f * kPhysLinearRateTolerance));
    EXPECT_FLOAT_EQ(kPhysRestSpeedSq, 0.0004f);
    // The product is formed in double and rounded to float once; 0.00098 times 1250 gives 1.225.
    EXPECT_EQ(kPhysDriveStrength, static_cast<float>(static_cast<double>(kPhysGravity) * 1250.0));
    EXPECT_EQ(kPhysDriveStrength, 1.22500002f);
}

TEST(PhysConstants, StoredValuesAreTheFloatsOfTheirDecimals)
{
    const struct {
        float value;
        double stored;
    } cases[] = {
        {kPhysMinStep, 0.00100000005},        {kPhysBoneDensity, 0.000349999988}, {kPhysGravity, 0.000980000012},
        {kPhysDragCoefficient, 0.0130000003}, {kPhysCollisionRigidity, 1.5},      {kPhysCollisionDamping, 0.3f},
    };
    // Exact comparison works because both sides round to the same float.
    for (const auto& c : cases) EXPECT_EQ(c.value, static_cast<float>(c.stored)) << c.stored;
}

}  // namespace
