/*
 * Tests the visibility of boxes and spheres against a view frustum. MakeFrustum fills in the
 * redundant members of the frustum, such as planes and absolute normals, from a few numbers, and
 * the tests then call BoxInFrustum and SphereInFrustum. Hand-placed boxes cover the plain cases
 * and the two special modes. Random turned and stretched boxes are compared with ReferenceOverlap,
 * a slower test that projects the corner points and uses none of the derived members except the
 * plane normals.
 */
#include <initializer_list>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "jrxkit/core/math/AABox.h"
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

// lBound and uBound are half sizes at distance dMin, so 1, 1 and 1 give sides that open at 45
// degrees. The camera looks along -z. dMin must not be 0, as the ratio divides by it.
SFrustum MakeFrustum(SVec3 origin, float lBound, float uBound, float dMin, float dMax)
{
    // The braces initialise the members not assigned below, noCulling and testType among them.
    SFrustum f{};
    f.eye = origin;
    f.left = {1.0f, 0.0f, 0.0f};
    f.down = {0.0f, 1.0f, 0.0f};
    f.dir = {0.0f, 0.0f, -1.0f};
    f.halfWidth = lBound;
    f.halfHeight = uBound;
    f.nearDist = dMin;
    f.farDist = dMax;
    f.farNearRatio = dMax / dMin;
    f.farWidthTerm = -2.0f * lBound * dMax;
    f.farHeightTerm = -2.0f * uBound * dMax;
    const SVec3& L = f.left;
    const SVec3& U = f.down;
    const SVec3& D = f.dir;
    // Inward normals: near, far, left, right, bottom, top.
    const SVec3 normals[6] = {
        D, -D, dMin * L + lBound * D, -dMin * L + lBound * D, dMin * U + uBound * D, -dMin * U + uBound * D};
    // A point p is inside when normal . p + d >= 0: with the eye at the origin and dMin = 1, the
    // near plane has d = -1. The side planes pass through the eye, so the loop works out their d
    // and the zeros here go unused. Their normals are not of unit length.
    const float offsets[6] = {-D.Dot(origin + dMin * D), D.Dot(origin + dMax * D), 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
        f.planes[i].normal = normals[i];
        f.planes[i].d = i < 2 ? offsets[i] : -normals[i].Dot(origin);
        f.absNormals[i] = {std::fabs(normals[i].x), std::fabs(normals[i].y), std::fabs(normals[i].z)};
    }
    return f;
}

SAABox3 Cube(SVec3 centre, float half)
{
    SAABox3 b;
    b.Set(centre - SVec3{half, half, half}, centre + SVec3{half, half, half});
    return b;
}

// Reference: separating-axis test of two convex polyhedra from their corner
// points and edge directions, projected point by point.
bool ReferenceOverlap(const std::vector<SVec3>& a, const std::vector<SVec3>& aEdges, const std::vector<SVec3>& aNormals,
                      const std::vector<SVec3>& b, const std::vector<SVec3>& bEdges, const std::vector<SVec3>& bNormals)
{
    // The candidates are the face normals of both bodies and the cross products of their edge
    // directions. Parallel edges give a zero axis, on which everything projects to 0, so it cannot
    // separate them.
    std::vector<SVec3> axes = aNormals;
    axes.insert(axes.end(), bNormals.begin(), bNormals.end());
    for (const SVec3& ea : aEdges)
        for (const SVec3& eb : bEdges) axes.push_back(ea.Cross(eb));
    for (const SVec3& axis : axes) {
        float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
        for (const SVec3& p : a) amin = std::min(amin, p.Dot(axis)), amax = std::max(amax, p.Dot(axis));
        for (const SVec3& p : b) bmin = std::min(bmin, p.Dot(axis)), bmax = std::max(bmax, p.Dot(axis));
        // The axes are not normalised, so the tolerance grows with the projections. Bodies that
        // merely touch count as overlapping.
        const float tol = 1e-4f * (1.0f + std::fabs(amin) + std::fabs(amax));
        if (amax < bmin - tol || bmax < amin - tol) return false;
    }
    return true;
}

TEST(BoxInFrustum, FacesAndSimpleCases)
{
    const SFrustum f = MakeFrustum({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 1.0f, 100.0f);
    struct Case {
        SVec3 centre;
        float half;
        bool visible;
        const char* what;
    };
    // At depth 10 the side planes lie at x = 10 and -10, so the straddling cube, from 9.7 to 10.7,
    // is cut by one. The cube in the near gap reaches only depth 0.2, short of the near plane at
    // 1.
    const Case cases[] = {
        {{0.0f, 0.0f, -10.0f}, 0.5f, true, "ahead"},
        {{0.0f, 0.0f, 10.0f}, 0.5f, false, "behind"},
        {{0.0f, 0.0f, -200.0f}, 0.5f, false, "beyond the far plane"},
        {{50.0f, 0.0f, -10.0f}, 0.5f, false, "off to the right"},
        {{10.2f, 0.0f, -10.0f}, 0.5f, true, "straddling the right plane"},
        {{0.0f, -20.0f, -10.0f}, 1.5f, false, "below"},
        {{0.0f, 0.0f, 0.0f}, 0.2f, false, "inside the near gap"},
        {{0.0f, 0.0f, 0.0f}, 5.0f, true, "around the camera"},
    };
    for (const Case& c : cases) EXPECT_EQ(BoxInFrustum(nullptr, Cube(c.centre, c.half), f), c.visible) << c.what;

    // The matrix places the box; scaled axes scale the extents.
    const SMat4_4 move(0.0f, 0.0f, -10.0f);
    EXPECT_TRUE(BoxInFrustum(&move, Cube({0.0f, 0.0f, 0.0f}, 0.5f), f));
    // The cube's nearest face is at depth 102, beyond 100. Scaled by 4 it comes forward to 99 and
    // is visible, as the scale leaves the translation alone.
    SMat4_4 far(0.0f, 0.0f, -103.0f);
    EXPECT_FALSE(BoxInFrustum(&far, Cube({0.0f, 0.0f, 0.0f}, 1.0f), f));
    far.ScaleUniform(4.0f);
    EXPECT_TRUE(BoxInFrustum(&far, Cube({0.0f, 0.0f, 0.0f}, 1.0f), f));
}

TEST(BoxInFrustum, AlwaysVisibleAndSphereMode)
{
    SFrustum f = MakeFrustum({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 1.0f, 100.0f);
    f.noCulling = 1;
    EXPECT_TRUE(BoxInFrustum(nullptr, Cube({0.0f, 0.0f, 500.0f}, 1.0f), f));
    f.noCulling = 0;
    // This mode looks only at distance, so a cube behind the camera can count as visible.
    f.testType = 1;
    EXPECT_TRUE(BoxInFrustum(nullptr, Cube({0.0f, 0.0f, 10.0f}, 1.0f), f));   // behind, but near
    EXPECT_TRUE(BoxInFrustum(nullptr, Cube({0.0f, 0.0f, 101.0f}, 1.0f), f));  // within farDist + diagonal
    // Half the cube's diagonal is about 1.73, which puts the limit near 101.73, between the two
    // distances tried.
    EXPECT_FALSE(BoxInFrustum(nullptr, Cube({0.0f, 0.0f, 102.0f}, 1.0f), f));
}

TEST(BoxInFrustum, AgreesWithAPointwiseSeparatingAxisReference)
{
    const SFrustum f = MakeFrustum({1.0f, -2.0f, 3.0f}, 0.8f, 0.6f, 1.0f, 20.0f);
    // Near corners come first, at 0 to 3, and far corners follow at 4 to 7 in the same order. The
    // edge loop below depends on this when it pairs i with 4 + i.
    std::vector<SVec3> fPoints;
    for (const float s : {1.0f, f.farNearRatio})
        for (const float a : {-1.0f, 1.0f})
            for (const float b : {-1.0f, 1.0f})
                fPoints.push_back(f.eye +
                                  s * (f.nearDist * f.dir + (a * f.halfWidth) * f.left + (b * f.halfHeight) * f.down));
    std::vector<SVec3> fEdges = {f.left, f.down};
    for (int i = 0; i < 4; ++i) fEdges.push_back(fPoints[4 + i] - fPoints[i]);
    std::vector<SVec3> fNormals;
    for (int i = 0; i < 6; ++i) fNormals.push_back(f.planes[i].normal);

    std::mt19937 gen(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    int visible = 0, hidden = 0;
    for (int run = 0; run < 400; ++run) {
        SQuat q{u(gen), u(gen), u(gen), u(gen) + 0.1f};
        const float k = 1.0f / std::sqrt(q.Dot(q));
        q = {q.x * k, q.y * k, q.z * k, q.w * k};
        SMat4_4 m;
        q.ToMatrix(m);
        // The factors stay between 0.5 and 1.5 on x and y and between 1 and 5 on z, so no box
        // collapses.
        m.Scale({1.0f + u(gen) * 0.5f, 1.0f + u(gen) * 0.5f, 3.0f + 2.0f * u(gen)});
        // Depths run from 4 behind the eye to 24 ahead, past the far plane at 20, so boxes land on
        // both sides of it.
        m.SetTranslation(f.eye + SVec3{12.0f * u(gen), 12.0f * u(gen), -10.0f + 14.0f * u(gen)});
        const SAABox3 box = Cube({0.0f, 0.0f, 0.0f}, 1.0f);
        std::vector<SVec3> bPoints;
        for (int i = 0; i < 8; ++i)
            bPoints.push_back(
                m.TransformPoint({(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f}));
        std::vector<SVec3> bAxes;
        // The columns are the box's scaled edge directions. Scaling along its own axes keeps them
        // perpendicular, so they also serve as its face normals.
        for (int c = 0; c < 3; ++c) bAxes.push_back({m.m[4 * c], m.m[4 * c + 1], m.m[4 * c + 2]});
        const bool expected = ReferenceOverlap(fPoints, fEdges, fNormals, bPoints, bAxes, bAxes);
        EXPECT_EQ(BoxInFrustum(&m, box, f), expected) << "run " << run;
        (expected ? visible : hidden)++;
    }
    EXPECT_GT(visible, 50);  // the sample exercises both answers
    EXPECT_GT(hidden, 50);
}

// 0 is outside, 2 wholly inside and 1 crossing a plane. The first plane crossed settles the
// answer, so 1 does not prove that the sphere is visible.
TEST(SphereInFrustum, FirstCrossedPlaneAnswers)
{
    const SFrustum f = MakeFrustum({0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, 1.0f, 100.0f);
    EXPECT_EQ(SphereInFrustum(f, {0.0f, 0.0f, -10.0f}, 1.0f), 2);
    EXPECT_EQ(SphereInFrustum(f, {0.0f, 0.0f, 10.0f}, 1.0f), 0);
    EXPECT_EQ(SphereInFrustum(f, {9.8f, 0.0f, -10.0f}, 1.0f), 1);
    // Crossing the near plane while wholly outside the right plane: 1.
    EXPECT_EQ(SphereInFrustum(f, {50.0f, 0.0f, -1.0f}, 0.5f), 1);
}

}  // namespace
}  // namespace jrx
