// Ribbons: segment counts, the texture length running on across arcs, the
// mitred rings where arcs meet, and kinds that build nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "StratGameLib/globe/GlobeRibbon.h"
#include "StratGameLib/tests/globe/GlobeWorld.h"
#include "jrxkit/core/models/MeshBase.h"

namespace {

constexpr int kBorderPoints = 7;
// Floats per vertex. The tests below read u at index 3, w at 5 and q at 6.
constexpr int kVertexFloats = 10;
constexpr float kRadius = 100.1f;

// Every mesh a test builds goes into `meshes` and is released by the destructor. Its body runs
// before the members are destroyed, so `world` still exists at that point.
class GlobeRibbonTest : public ::testing::Test {
protected:
    ~GlobeRibbonTest() override
    {
        for (jrx::MeshBase*& mesh : meshes) ReleaseRibbonMesh(mesh);
    }

    // Builds one border arc and keeps it for release. `previous` and `next` hold the points of the
    // neighbouring arcs, which turn the end rings. A start length of 0 continues the running
    // length of the ribbon built before; another value starts afresh from it.
    jrx::MeshBase* Border(const CGeoPoint& start, const CGeoPoint& end, std::list<CGeoPoint> previous = {},
                          std::list<CGeoPoint> next = {}, float startLength = 1.0f, int side = 1)
    {
        jrx::MeshBase* mesh = nullptr;
        BuildRibbon({SRibbonStyle::kBorderRibbon, side}, mesh, start, end, kRadius, previous, next, 1.0f, 1.0f,
                    startLength);
        meshes.push_back(mesh);
        return mesh;
    }
    static int Rings(const jrx::MeshBase& mesh) { return mesh.GetVertexCount() / kBorderPoints; }
    // Texture u of point `j` of ring `ring`.
    static float U(const jrx::MeshBase& mesh, int ring, int j) { return mesh.GetVertex(ring * kBorderPoints + j)[3]; }
    // The side direction of a ring: from its first profile point to its last.
    static jrx::SVec3 Side(const jrx::MeshBase& mesh, int ring)
    {
        // Normalised, so that rings can be compared by direction alone, whatever their width.
        const jrx::SVec3 across =
            mesh.GetPosition(ring * kBorderPoints + kBorderPoints - 1) - mesh.GetPosition(ring * kBorderPoints);
        return across / across.Length();
    }

    globe_test::CGlobeWorld world;
    std::vector<jrx::MeshBase*> meshes;
};

TEST_F(GlobeRibbonTest, ArcsGetOneSegmentPerTwoDegrees)
{
    // 3 degrees are 1.5 pairs of degrees and get 2 segments, 45 are 22.5 and get 23. The shortest
    // arc still gets one.
    const struct {
        float degrees;
        int segments;
    } cases[] = {{0.5f, 1}, {1.0f, 1}, {3.0f, 2}, {45.0f, 23}};
    for (const auto& c : cases) {
        const jrx::MeshBase* mesh = Border({0.0f, 0.0f}, {c.degrees, 0.0f});
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(Rings(*mesh), c.segments + 1) << c.degrees;
        // Seven points across make six quads per segment, each of two triangles: 3 degrees give 2
        // * 6 * 6 = 72 indices.
        EXPECT_EQ(mesh->GetGroup(0).indexCount, c.segments * (kBorderPoints - 1) * 6) << c.degrees;
        EXPECT_EQ(mesh->GetGroup(0).indexSize, 2);
        // The last ring lies on the end point, the profile's base at the ribbon radius.
        const CGeoPoint end(c.degrees, 0.0f);
        const jrx::SVec3 base = mesh->GetPosition((c.segments + 1) * kBorderPoints - 1);
        // The dot product measures the height along the end point's normal, so a sideways offset
        // of the vertex does not count. The expected height is 100.2, 0.1 above the ribbon's
        // radius.
        EXPECT_NEAR(base.Dot(end.GetUnitVector()), kRadius + 0.1f, 1e-3f) << c.degrees;
    }
}

TEST_F(GlobeRibbonTest, TextureRunsOnAcrossTheSegmentsOfABorder)
{
    const CGeoPoint points[] = {{0.0f, 0.0f}, {0.0f, 4.0f}, {3.0f, 6.0f}, {6.0f, 6.0f}};
    float lastEnd = 0.0f;
    for (int k = 0; k < 3; ++k) {
        // The order of the calls matters: the running length is shared by all ribbons, so another
        // ribbon built in between would shift the start of the next segment.
        const jrx::MeshBase* mesh = Border(points[k], points[k + 1], {}, {}, k == 0 ? 1.0f : 0.0f);
        const float start = U(*mesh, 0, 0);
        if (k == 0)
            EXPECT_FLOAT_EQ(start, 1.0f * 0.05f) << "the first segment starts at length 1";
        else
            EXPECT_FLOAT_EQ(start, lastEnd) << "segment " << k << " continues the one before";
        // The angle is in radians, so angle * radius is the ground length. The first arc of 4
        // degrees is about 6.99 long and adds 0.35 to u at 0.05 per unit.
        const float arc = points[k].GetUnitVector().AngleBetween(points[k + 1].GetUnitVector());
        lastEnd = U(*mesh, Rings(*mesh) - 1, 0);
        EXPECT_NEAR(lastEnd - start, arc * kRadius * 0.05f, 1e-3f) << "u grows with the length on the ground";
    }
    EXPECT_NEAR(GetRibbonLength() * 0.05f, lastEnd, 1e-5f);
}

TEST_F(GlobeRibbonTest, NeighbouringArcsShareTheirMitredRing)
{
    const CGeoPoint a(0.0f, 0.0f), b(4.0f, 0.0f), c(6.0f, 4.0f);
    // The first arc is told the point after b and the second the point before it. Both thus work
    // out the ring at b from the same three points.
    const jrx::MeshBase* first = Border(a, b, {}, {c});
    const jrx::MeshBase* second = Border(b, c, {a}, {}, 0.0f);
    const jrx::SVec3 end = Side(*first, Rings(*first) - 1), start = Side(*second, 0);
    EXPECT_NEAR(end.Distance(start), 0.0f, 1e-5f);
    // Compares the last profile point of both rings, index 6 within a ring, so that position is
    // checked as well as direction.
    EXPECT_NEAR(first->GetPosition(Rings(*first) * kBorderPoints - 1).Distance(second->GetPosition(kBorderPoints - 1)),
                0.0f, 1e-3f)
        << "the end ring of one is the start ring of the next";
    // Without neighbours both end rings keep the arc's own side.
    const jrx::MeshBase* plain = Border(a, b);
    EXPECT_NEAR(Side(*plain, 0).Distance(Side(*plain, 1)), 0.0f, 1e-5f);
    EXPECT_GT(Side(*first, Rings(*first) - 1).Distance(Side(*plain, 1)), 0.01f) << "the mitre turns the last ring";
}

TEST_F(GlobeRibbonTest, ProfilesByKindAndSide)
{
    const CGeoPoint a(0.0f, 0.0f), b(0.0f, 4.0f);
    // Northwards along the zero meridian the arc's side points to -y: the
    // first point of a side-1 border lies 0.5 that way, the mirrored
    // profile's first 2.2 the other way.
    const jrx::MeshBase* right = Border(a, b);
    const jrx::MeshBase* left = Border(a, b, {}, {}, 1.0f, 0);
    // At (0, 0) the unit vector is +x, so the y of a difference from this point is purely the
    // sideways offset.
    const jrx::SVec3 ground = kRadius * a.GetUnitVector();
    const jrx::SVec3 rightFirst = right->GetPosition(0) - ground, leftFirst = left->GetPosition(0) - ground;
    EXPECT_NEAR(rightFirst.y, -0.5f, 1e-3f);
    EXPECT_NEAR(leftFirst.y, 2.2f, 1e-3f);

    jrx::MeshBase* aqueduct = nullptr;
    // The start cap is 2 and the end cap 1, so the two can be told apart in the first ring.
    BuildRibbon({SRibbonStyle::kAqueductRibbon, 0}, aqueduct, a, b, kRadius, {}, {}, 2.0f, 1.0f, 0.0f);
    meshes.push_back(aqueduct);
    ASSERT_NE(aqueduct, nullptr);
    // The aqueduct's profile has four points per ring instead of a border's seven.
    EXPECT_EQ(aqueduct->GetVertexCount() % 4, 0);
    EXPECT_FLOAT_EQ(aqueduct->GetVertex(1)[5], 2.0f) << "w scaled by the start cap";
    EXPECT_FLOAT_EQ(aqueduct->GetVertex(1)[6], 1.0f) << "q";

    // A recognisable non-null address that is only compared, never followed. It must stay out of
    // `meshes`, or the destructor would release it as a mesh.
    jrx::MeshBase* untouched = reinterpret_cast<jrx::MeshBase*>(&world);
    const float length = GetRibbonLength();
    // The start length of 5 would show up in the running length if this kind touched it.
    BuildRibbon({0, 1}, untouched, a, b, kRadius, {}, {}, 1.0f, 1.0f, 5.0f);
    EXPECT_EQ(untouched, reinterpret_cast<jrx::MeshBase*>(&world)) << "kind 0 builds nothing";
    EXPECT_EQ(GetRibbonLength(), length);
}

}  // namespace
