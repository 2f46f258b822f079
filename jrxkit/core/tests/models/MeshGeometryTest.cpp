/*
 * Checks mesh queries against small meshes whose answers can be worked out by hand: triangle
 * lists, ray hits, vertical hit tests, area, tangents, and picking with marking. MakeMesh and
 * AddGroup turn plain floats and indices into a MeshBase, and the query under test then runs on
 * that mesh. The fixture installs the program manager for the length of a test, and the tangent
 * and marking tests look up their attribute index there before they touch a mesh. Several tests
 * use 4-byte indices as well as 2-byte ones, because the queries have to read both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "jrxkit/core/math/MeshPicking.h"
#include "jrxkit/core/tests/models/MeshTestSupport.h"

using jrx::MeshBase;
using jrx::STriangle;
using jrx::SVec3;
using meshtest::AddGroup;
using meshtest::MakeMesh;

namespace {

// gtest builds a new fixture for each test, so the services are installed before the test body
// runs and taken out again after it.
class MeshGeometryTest : public ::testing::Test {
protected:
    meshtest::CMeshServicesScope services;
};

// Turns the mesh's triangle list into nested vectors, which EXPECT_EQ can compare and print whole.
// Triangle order and corner order both count in the comparison.
std::vector<std::vector<uint32_t>> Triangles(const MeshBase& mesh)
{
    jrx::TriangleList list;
    mesh.BuildTriangleList(list);
    std::vector<std::vector<uint32_t>> out;
    for (const STriangle& t : list) out.push_back({t.v[0], t.v[1], t.v[2]});
    return out;
}

// Two unit squares facing +z: one at z = 0 (vertices 0-3) and one at
// z = `z2` (vertices 4-7), each as a list of two triangles.
std::unique_ptr<MeshBase> TwoSquares(float z2)
{
    std::vector<float> vertices;
    // Three floats a vertex, matching the 3 that opens the format below; 24 floats make 8
    // vertices.
    for (const float z : {0.0f, z2}) vertices.insert(vertices.end(), {0, 0, z, 1, 0, z, 1, 1, z, 0, 1, z});
    auto mesh = MakeMesh({3, 0, 0, 0, 0, 0, 0}, vertices);
    AddGroup(*mesh, jrx::gtList, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    return mesh;
}

// A flat quad in the xy plane, normal +z, u along x and v along y (or -y).
std::unique_ptr<MeshBase> FlatQuad(float vSign)
{
    std::vector<float> vertices;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Eight floats a vertex in the order position, texture coordinates, normal, as the format {3,
    // 2, 3, ...} lays them out. Only v takes the sign, so the shape and the normal stay the same
    // when the texture is mirrored.
    for (const auto& c : corners) vertices.insert(vertices.end(), {c[0], c[1], 0, c[0], vSign * c[1], 0, 0, 1});
    auto mesh = MakeMesh({3, 2, 3, 0, 0, 0, 0}, vertices);
    AddGroup(*mesh, jrx::gtQuads, {0, 1, 2, 3});
    return mesh;
}

}  // namespace

TEST_F(MeshGeometryTest, TriangleListsOfEveryGroupType)
{
    // Expected results: a list drops indices left over after the last whole triple (7 indices give
    // 2 triangles), a strip reverses its second triangle to keep the winding (3, 2, 1 instead of
    // 1, 2, 3), a fan keeps its first index in each triangle, and a quad splits along its 0-2
    // diagonal. A strip of two indices and the unknown type 7 give nothing.
    const struct {
        int type;
        std::vector<uint32_t> indices;
        std::vector<std::vector<uint32_t>> triangles;
    } cases[] = {
        {jrx::gtList, {0, 1, 2, 3, 4, 0, 1}, {{0, 1, 2}, {3, 4, 0}}},
        {jrx::gtStrip, {0, 1, 2, 3, 4}, {{0, 1, 2}, {3, 2, 1}, {2, 3, 4}}},
        {jrx::gtFan, {0, 1, 2, 3, 4}, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
        {jrx::gtQuads, {0, 1, 2, 3}, {{0, 1, 2}, {0, 2, 3}}},
        {jrx::gtStrip, {0, 1}, {}},
        {7, {0, 1, 2}, {}},
    };
    for (const auto& c : cases) {
        for (const int size : {2, 4}) {
            // Five vertices cover the highest index in the table, 4.
            auto mesh = meshtest::MakeLineMesh(5, {});
            AddGroup(*mesh, c.type, c.indices, size);
            // The line mesh's own empty list group adds nothing.
            EXPECT_EQ(Triangles(*mesh), c.triangles) << "type " << c.type << " size " << size;
        }
    }
}

TEST_F(MeshGeometryTest, RayIntersectTakesTheNearestHitWithinItsBounds)
{
    const auto mesh = TwoSquares(-2.0f);
    const SVec3 down{0, 0, -1};
    SVec3 point{9, 9, 9};
    float t = -1;
    // The shared edge of the first square's two triangles, and its corner.
    EXPECT_TRUE(mesh->RayIntersect({0.5f, 0.5f, 5}, down, point, t, 0, 100));
    // The direction has length 1, so t reads as a distance: from z = 5 down to the square at z = 0
    // is 5.
    EXPECT_FLOAT_EQ(t, 5.0f);
    EXPECT_TRUE(mesh->RayIntersect({1, 1, 5}, down, point, t, 0, 100));
    EXPECT_EQ(point, (SVec3{1, 1, 0}));
    // Both bounds count; the far square answers when the near one is cut off.
    EXPECT_TRUE(mesh->RayIntersect({0.25f, 0.75f, 5}, down, point, t, 5, 5));
    // Both squares are in range here, at distances 5 and 7, and the smaller one wins.
    EXPECT_TRUE(mesh->RayIntersect({0.25f, 0.75f, 5}, down, point, t, 0, 7));
    EXPECT_FLOAT_EQ(t, 5.0f);
    // A lower bound of 5.5 rules out the hit at 5, leaving the square at z = -2, whose distance 7
    // equals the upper bound.
    EXPECT_TRUE(mesh->RayIntersect({0.25f, 0.75f, 5}, down, point, t, 5.5f, 7));
    EXPECT_FLOAT_EQ(t, 7.0f);
    EXPECT_FALSE(mesh->RayIntersect({0.25f, 0.75f, 5}, down, point, t, 7.5f, 100));

    // Facing: with facingMin 0 the back faces (normal +z against facing -z) are skipped.
    SVec3 normal{0, 0, 0};
    const SVec3 facingDown{0, 0, -1}, facingUp{0, 0, 1};
    // The normal +z and facingDown have a dot product of -1, below the minimum of 0; with facingUp
    // it is 1 and the hit counts.
    EXPECT_FALSE(mesh->RayIntersect({0.5f, 0.25f, 5}, down, point, t, 0, 100, &normal, &facingDown, 0.0f));
    EXPECT_TRUE(mesh->RayIntersect({0.5f, 0.25f, 5}, down, point, t, 0, 100, &normal, &facingUp, 0.0f));
    EXPECT_EQ(normal, (SVec3{0, 0, 1}));

    // A line that misses the box leaves the outputs alone.
    point = {9, 9, 9};
    // Earlier hits have overwritten both outputs, so they get recognisable values again before the
    // miss.
    t = -1;
    EXPECT_FALSE(mesh->RayIntersect({5, 5, 5}, down, point, t, 0, 100));
    EXPECT_EQ(point, (SVec3{9, 9, 9}));
    EXPECT_EQ(t, -1.0f);

    // Equal distances: the first triangle in list order is reported.
    const auto twins = TwoSquares(0.0f);
    // At (0.75, 0.25) y is less than x, so the ray meets the lower right half of each square:
    // triangles 0 and 2 of the list, at the same distance.
    EXPECT_TRUE(twins->RayIntersect({0.75f, 0.25f, 5}, down, point, t, 0, 100, &normal));
    jrx::TriangleList list;
    twins->BuildTriangleList(list);
    SVec3 firstPoint;
    float firstT;
    // Tested one by one, triangle 0 (vertices 0, 1, 2) contains the point and triangle 1 (vertices
    // 0, 2, 3), the other half of the same square, does not.
    EXPECT_TRUE(twins->IntersectTriangle(list[0], {0.75f, 0.25f, 5}, down, firstPoint, firstT, 0, 100));
    EXPECT_FALSE(twins->IntersectTriangle(list[1], {0.75f, 0.25f, 5}, down, firstPoint, firstT, 0, 100));
}

TEST_F(MeshGeometryTest, QueriesReadFourByteIndicesOfLargeMeshes)
{
    // The only triangle uses vertices past 65,536.
    std::vector<float> vertices(size_t(70000) * 3, 0.0f);
    const float corners[3][3] = {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}};
    for (int k = 0; k < 3; ++k) std::copy(corners[k], corners[k] + 3, vertices.begin() + (69997 + k) * 3);
    auto mesh = MakeMesh({3, 0, 0, 0, 0, 0, 0}, vertices);
    // Cut to 16 bits, 69997 would become 4461, a vertex left at the origin like its neighbours,
    // and the triangle would shrink to a point with no area and no hit. The last two indices are
    // swapped to make the winding clockwise seen from +z.
    AddGroup(*mesh, jrx::gtList, {69997, 69999, 69998}, 4);
    SVec3 point;
    float t;
    EXPECT_TRUE(mesh->RayIntersect({1, 1, 5}, {0, 0, -1}, point, t, 0, 100));
    // Half of 10 times 10.
    EXPECT_FLOAT_EQ(mesh->GetSurfaceArea(), 50.0f);
    EXPECT_TRUE(mesh->HitTestVertical(1, 1)) << "clockwise in xy";
    // The long side runs along x + y = 10, and 8 + 8 is past it.
    EXPECT_FALSE(mesh->HitTestVertical(8, 8));
}

TEST_F(MeshGeometryTest, SurfaceAreaCountsListsOnly)
{
    auto mesh = TwoSquares(-2.0f);
    EXPECT_FLOAT_EQ(mesh->GetSurfaceArea(), 2.0f);
    auto strips = TwoSquares(0.0f);
    // Starts the groups afresh: the area of 0 below holds only if the list group from TwoSquares
    // no longer counts beside the strip.
    strips->AllocPrimitiveGroups(1);
    AddGroup(*strips, jrx::gtStrip, {0, 1, 3, 2});
    EXPECT_EQ(strips->GetSurfaceArea(), 0.0f);
    AddGroup(*mesh, 7, {0, 1, 2});
    // One group of unknown type turns the whole result into -1, although the two squares of the
    // list group are still there.
    EXPECT_EQ(mesh->GetSurfaceArea(), -1.0f);
}

TEST_F(MeshGeometryTest, TangentsOfAFlatQuad)
{
    const int tangent = services.Parameter("tangent");
    ASSERT_GE(tangent, 0);
    // The tangent follows u, so it is +x in both cases. Normal cross tangent is then +y, which
    // agrees with v for sign 1 and opposes it for sign -1; w records that as 1 or -1.
    for (const auto& [vSign, w] : {std::pair{1.0f, 1.0f}, std::pair{-1.0f, -1.0f}}) {
        auto mesh = FlatQuad(vSign);
        mesh->ComputeTangents(tangent, jrx::vcTexSet0);
        for (int v = 0; v < 4; ++v) {
            const float* t = mesh->GetGenericAttribData(v, tangent);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(std::vector<float>(t, t + 4), (std::vector<float>{1, 0, 0, w})) << "v sign " << vSign;
        }
    }
    auto mesh = FlatQuad(1.0f);
    // With vcNormal in place of a texture set the attribute exists afterwards, but its four floats
    // stay zero.
    mesh->ComputeTangents(tangent, jrx::vcNormal);
    const float* t = mesh->GetGenericAttribData(2, tangent);
    EXPECT_EQ(std::vector<float>(t, t + 4), (std::vector<float>{0, 0, 0, 0})) << "texComponent 2 only adds";
}

TEST_F(MeshGeometryTest, TangentsStayFiniteWithoutTextureExtent)
{
    const int tangent = services.Parameter("tangent");
    // All texture coordinates equal (zero determinant); normals straight
    // down, along -x and zero, where the fallback formulas divide by zero.
    const float normals[4][3] = {{0, 0, -1}, {-1, 0, 0}, {0, 0, 0}, {0, 1, 0}};
    std::vector<float> vertices;
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int v = 0; v < 4; ++v)
        vertices.insert(vertices.end(),
                        {corners[v][0], corners[v][1], 0, 0.5f, 0.5f, normals[v][0], normals[v][1], normals[v][2]});
    auto mesh = MakeMesh({3, 2, 3, 0, 0, 0, 0}, vertices);
    AddGroup(*mesh, jrx::gtQuads, {0, 1, 2, 3});
    mesh->ComputeTangents(tangent, jrx::vcTexSet0);
    for (int v = 0; v < 4; ++v) {
        const float* t = mesh->GetGenericAttribData(v, tangent);
        const SVec3 tv{t[0], t[1], t[2]};
        // A NaN fails these comparisons too, so a division by zero that slips through is caught
        // here. For the zero normal the dot product is trivially 0, which leaves the length and w
        // as the real checks.
        EXPECT_NEAR(tv.Length(), 1.0f, 1e-5f) << v;
        const SVec3 n{normals[v][0], normals[v][1], normals[v][2]};
        EXPECT_NEAR(tv.Dot(n), 0.0f, 1e-5f) << v;
        EXPECT_TRUE(t[3] == 1.0f || t[3] == -1.0f) << v;
    }
    // For a normal straight down the fallback tangent is fixed at +x, not merely some vector at
    // right angles to it.
    const float* down = mesh->GetGenericAttribData(0, tangent);
    EXPECT_EQ(std::vector<float>(down, down + 3), (std::vector<float>{1, 0, 0}));
}

TEST_F(MeshGeometryTest, UnitPickingAndMarkingAtEitherIndexSize)
{
    const int channel = services.Parameter("udmgCoef");
    ASSERT_GE(channel, 0);
    // The mark channel is a global that outlives the test, so its value is kept and put back after
    // the loop.
    const int saved = jrx::unitMarkChannel;
    jrx::unitMarkChannel = channel;
    // The two counts lead to 2-byte and 4-byte indices in AddGroup below.
    for (const int vertexCount : {100, 70000}) {
        SCOPED_TRACE(vertexCount);
        // A square facing +z, normal in the vertex, at the last four vertices.
        std::vector<float> vertices(size_t(vertexCount) * 6, 0.0f);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int k = 0; k < 4; ++k) {
            // Six floats a vertex, position then normal, so v[5] is the normal's z. Vertices
            // before the last four stay zero and no triangle uses them.
            float* v = vertices.data() + size_t(vertexCount - 4 + k) * 6;
            v[0] = corners[k][0];
            v[1] = corners[k][1];
            v[5] = 1.0f;
        }
        auto mesh = MakeMesh({3, 0, 3, 0, 0, 0, 0}, vertices);
        const uint32_t a = uint32_t(vertexCount - 4);
        AddGroup(*mesh, jrx::gtList, {a, a + 1, a + 2, a, a + 2, a + 3}, vertexCount > 65536 ? 4 : 2);
        jrx::SPickEntry entry{jrx::kPickEntryFlags, mesh.get()};
        // Adds the channel as a vertex attribute of the mesh; marking writes into it, so this
        // comes before the picks.
        jrx::AddUnitMarkChannel(&entry, 1);
        ASSERT_TRUE(mesh->HasGenericAttrib(channel));
        jrx::SMat4_4 world;
        world.SetIdentity();
        SVec3 normal, hit;
        // The two points span a vertical line at x = y = 0.5 that crosses the square at z = 0. The
        // normal is the first output and the hit the second.
        ASSERT_TRUE(jrx::PickUnitMesh(&world, &entry, 1, {0.5f, 0.5f, 10}, {0.5f, 0.5f, 0}, normal, hit));
        EXPECT_NEAR(hit.z, 0.0f, 1e-4f);
        EXPECT_NEAR(hit.x, 0.5f, 1e-4f);
        // Aims at the corner (1, 1), which is vertex vertexCount - 2. The value 3 shows up in
        // component 1 of its mark, while the opposite corner (-1, -1), about 2.83 away, keeps 1 in
        // component 0.
        ASSERT_TRUE(jrx::PickAndMarkUnitMesh(&world, &entry, 1, {1, 1, 10}, {1, 1, 0}, 1.0f, 3, hit, normal));
        const float* corner = mesh->GetGenericAttribData(vertexCount - 2, channel);
        EXPECT_EQ(corner[1], 3.0f) << "the corner at the hit is marked";
        EXPECT_EQ(mesh->GetGenericAttribData(vertexCount - 4, channel)[0], 1.0f) << "the far corner is not";
    }
    jrx::unitMarkChannel = saved;
}
