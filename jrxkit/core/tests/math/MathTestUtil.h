/*
 * Gives the math tests componentwise comparisons with an absolute tolerance. A mismatch does not
 * end the test, so one call can report several components.
 */
#pragma once

#include <gtest/gtest.h>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx::test {

inline void ExpectNear(const SVec3& a, const SVec3& b, float eps = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Depends on the sign: q and -q differ here.
inline void ExpectNear(const SQuat& a, const SQuat& b, float eps = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
    EXPECT_NEAR(a.w, b.w, eps);
}

// q or -q: both stand for the same rotation.
inline void ExpectSameRotation(const SQuat& a, const SQuat& b, float eps = 1e-5f)
{
    // A negative dot product means b is nearer to -a, so b is negated before comparing.
    const SQuat n = a.Dot(b) < 0.0f ? SQuat{-b.x, -b.y, -b.z, -b.w} : b;
    ExpectNear(a, n, eps);
}

inline void ExpectNear(const SMat4_4& a, const SMat4_4& b, float eps = 1e-5f)
{
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(a.m[k], b.m[k], eps) << "element " << k;
}

}  // namespace jrx::test
