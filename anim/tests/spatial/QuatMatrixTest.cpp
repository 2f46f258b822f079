// The rotation convention of the animation data, pinned to its table.
#include "anim/spatial/QuatMatrix.h"
#include "anim/tests/AnimTestUtil.h"

namespace {

TEST(QuatMatrix, FollowsTheEngineTableAndReadsBack)
{
    anim_test::CRandom rnd;
    for (int i = 0; i < 200; ++i) {
        const jrx::SQuat q = rnd.UnitQuat();
        const float x = q.x, y = q.y, z = q.z, w = q.w;
        jrx::SMat4_4 expected;
        expected.SetZero();
        expected.m[0] = 1 - 2 * (y * y + z * z);
        expected.m[1] = 2 * (x * y - z * w);
        expected.m[2] = 2 * (x * z + y * w);
        expected.m[4] = 2 * (x * y + z * w);
        expected.m[5] = 1 - 2 * (x * x + z * z);
        expected.m[6] = 2 * (y * z - x * w);
        expected.m[8] = 2 * (x * z - y * w);
        expected.m[9] = 2 * (y * z + x * w);
        expected.m[10] = 1 - 2 * (x * x + y * y);
        expected.m[15] = 1;
        jrx::SMat4_4 m;
        ZYMO::QuatToMatrix(q, m);
        anim_test::ExpectNear(m, expected, 1e-6f);

        const jrx::SQuat back = ZYMO::QuatFromMatrix(m);
        EXPECT_GE(back.w, 0.0f);
        anim_test::ExpectSameRotation(back, q, 1e-5f);
    }
}

TEST(QuatMatrix, IsTheTransposeOfTheTextbookRotation)
{
    // A quarter turn about z: the textbook matrix takes x to y; this one,
    // its transpose, takes x to -y.
    jrx::SQuat q;
    q.FromAxisAngle({0.0f, 0.0f, 1.0f}, 1.5707964f);
    jrx::SMat4_4 m;
    ZYMO::QuatToMatrix(q, m);
    anim_test::ExpectNear(m.TransformPoint({1.0f, 0.0f, 0.0f}), {0.0f, -1.0f, 0.0f}, 1e-6f);
}

}  // namespace
