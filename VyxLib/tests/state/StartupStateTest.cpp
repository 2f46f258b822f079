/*
 * Checks the globals of StartupState.h as program start leaves them; a test that changed one
 * earlier in the same process would make this one fail.
 */
#include "VyxLib/state/StartupState.h"

#include <gtest/gtest.h>

#include <cmath>

#include "anim/ragdoll/PhysConstants.h"

namespace {

TEST(StartupState, ValuesBeforeAnyComponentRuns)
{
    for (int index : animParamIndex) EXPECT_EQ(index, -1);
    EXPECT_STREQ(kAnimParamNames[kAnimParamTargetHeight], "TARGET_HEIGHT");
    for (float value : skyLightVector) EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(stereoEyeSeparation, 30.0f);
    EXPECT_EQ(haloPassNode, nullptr);
    EXPECT_EQ(weaponAttachPointNames[3], "parent_weapon4");
    // About 70.71, the diagonal of a 50 by 50 square, computed in double and rounded to float
    // once.
    EXPECT_EQ(fieldDiagonalStep, static_cast<float>(std::sqrt(5000.0)));
    EXPECT_EQ(fieldHalfStep * 2.0f, fieldStep);
    EXPECT_EQ(invalidFieldPosition[0], -1);
    EXPECT_EQ(emptyUnitName.GetWide().GetLength(), 0u);
    EXPECT_EQ(emptyItemName.CStr()[0], '\0');
    EXPECT_EQ(phys::kPhysGravity, 0.00098f);
}

}  // namespace
