/*
 * Runs the picking functions on CTestMesh, an in-memory mesh that hands out its own arrays and
 * stores the marks written to it. Each test adds triangles, lists the meshes as SPickEntry items
 * with a flag value, and casts a ray given by its start and a second point. It then checks the
 * hit, the normal, the marks and the number of change notices. Marking also depends on the global
 * unitMarkChannel, which the fixture sets before and resets after each test.
 */
#include <initializer_list>
#include <vector>

#include "jrxkit/core/math/MeshPicking.h"
#include "jrxkit/core/tests/math/MathTestUtil.h"

namespace jrx {
namespace {

constexpr int kChannel = 5;
constexpr int kStride = 6;  // position, normal

// A mesh of loose triangles with a two-float mark attribute.
class CTestMesh : public CPickableMesh {
public:
    void AddVertex(SVec3 p, SVec3 n)
    {
        for (const float f : {p.x, p.y, p.z, n.x, n.y, n.z}) vertices.push_back(f);
    }
    void AddTriangle(SVec3 a, SVec3 b, SVec3 c, SVec3 n)
    {
        for (const SVec3& p : {a, b, c}) {
            // The index is taken before AddVertex makes the array longer, so it names the vertex
            // about to be added. Triangles never share vertices, and each can have its own normal
            // and marks.
            indices.push_back(static_cast<uint16_t>(vertices.size() / kStride));
            AddVertex(p, n);
        }
    }
    // The output points into the mesh's own vectors, so it holds only until vertices or indices
    // are added. The group is a mutable member because this const method fills it and its address
    // must outlive the call.
    void GetPickData(SPickMeshData& out) const override
    {
        group = {1, static_cast<int>(indices.size()), indices.data()};
        out.vertices = vertices.data();
        out.stride = kStride;
        out.normalOffset = 3;
        out.vertexCount = static_cast<int>(vertices.size() / kStride);
        out.hasNormals = true;
        out.groups = &group;
        out.groupCount = 1;
        // Without a bone matrix the count is 0, so the null pointer is not announced as a bone.
        out.boneCount = bone ? 1 : 0;
        out.boneMatrix = bone;
    }
    float* GetGenericAttribData(int vertex, int attribute) override
    {
        if (attribute != kChannel || marks.empty()) return nullptr;
        // Two floats per vertex; the caller can write through the pointer.
        return &marks[2 * vertex];
    }
    bool HasGenericAttrib(int attribute) const override { return attribute == kChannel && !marks.empty(); }
    void AddGenericAttrib(int attribute, int, const float value[4]) override
    {
        // A second request must not reset marks that are already there.
        if (attribute != kChannel || !marks.empty()) return;
        for (size_t i = 0; i < vertices.size() / kStride; ++i) {
            marks.push_back(value[0]);
            marks.push_back(value[1]);
        }
    }
    void VertexDataChanged() override { ++changes; }

    std::vector<float> vertices;
    std::vector<uint16_t> indices;
    mutable SPickGroup group{};
    const SMat4_4* bone = nullptr;
    std::vector<float> marks;
    int changes = 0;
};

const SVec3 kUp{0.0f, 0.0f, 1.0f};

// A small triangle around the Z axis at height z.
void AddSmall(CTestMesh& m, float z, SVec3 n = kUp)
{
    m.AddTriangle({-1.0f, -1.0f, z}, {1.0f, -1.0f, z}, {0.0f, 1.0f, z}, n);
}

class MeshPicking : public ::testing::Test {
protected:
    void SetUp() override { unitMarkChannel = kChannel; }
    // The channel is a global that outlives the test, so it goes back to -1, which turns marking
    // off.
    void TearDown() override { unitMarkChannel = -1; }
    const SMat4_4 identity_ = SMat4_4(1.0f);
};

TEST_F(MeshPicking, NearestCornersWinOverTheNearestHit)
{
    CTestMesh mesh;
    // Hit first along the ray, but its corners are far from the ray start.
    mesh.AddTriangle({-40.0f, -40.0f, 8.0f}, {40.0f, -40.0f, 8.0f}, {0.0f, 40.0f, 8.0f}, kUp);
    AddSmall(mesh, 1.0f);  // nine units away: confirmed on the whole ray
    const SPickEntry entries[] = {{0xA, &mesh}};
    SVec3 normal, hit;
    // The second point lies one unit from the start, yet the hit is nine units away: it gives the
    // direction and does not limit the reach. The large triangle is met at distance 2, but its
    // corners are some 40 units or more from the start, against about 9.1 for the small one.
    ASSERT_TRUE(PickUnitMesh(&identity_, entries, 1, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 9.0f}, normal, hit));
    test::ExpectNear(hit, {0.0f, 0.0f, 1.0f}, 1e-4f);
    test::ExpectNear(normal, kUp);
}

TEST_F(MeshPicking, FilterFacingAndWorldMatrix)
{
    CTestMesh away, mesh;
    AddSmall(away, 5.0f, {0.0f, 0.0f, -1.0f});  // faces along the ray: never hit
    AddSmall(mesh, 1.0f);
    SVec3 normal, hit;
    // Nothing here can be hit: the first mesh faces along the ray, flag 0x2 does not pass the
    // filter, and the last entry has no mesh. The second mesh would be hit if its flag passed, as
    // 0xA and 0xF do.
    const SPickEntry onlyAway[] = {{0xA, &away}, {0x2, &mesh}, {0xA, nullptr}};
    EXPECT_FALSE(PickUnitMesh(&identity_, onlyAway, 3, {0, 0, 10}, {0, 0, 0}, normal, hit));
    EXPECT_FALSE(PickUnitMesh(nullptr, onlyAway, 3, {0, 0, 10}, {0, 0, 0}, normal, hit));

    // The node turned a quarter about X and moved: the mesh's +Z faces world -Y.
    SMat4_4 world(3.0f, 0.0f, 0.0f);
    world.RotateDeg(90.0f, {1.0f, 0.0f, 0.0f});
    // The first mesh now stands at y = -5, in front of the other at y = -1, but its normal still
    // points along the ray and it is passed over.
    const SPickEntry both[] = {{0xA, &away}, {0xF, &mesh}};
    ASSERT_TRUE(PickUnitMesh(&world, both, 2, {3.0f, -10.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, normal, hit));
    test::ExpectNear(hit, {3.0f, -1.0f, 0.0f}, 1e-4f);
    test::ExpectNear(normal, {0.0f, -1.0f, 0.0f});
}

TEST_F(MeshPicking, BoneBoundMeshesAndBadIndices)
{
    CTestMesh mesh;
    AddSmall(mesh, 0.0f);
    const SMat4_4 bone(0.0f, 0.0f, 2.0f);  // lifts the mesh by 2
    mesh.bone = &bone;
    // The mesh has three vertices, so index 999 is out of range. This triangle has to be skipped
    // without spoiling the hit on the valid one.
    mesh.indices.push_back(0);  // a triangle reaching beyond the vertices
    mesh.indices.push_back(1);
    mesh.indices.push_back(999);
    const SPickEntry entries[] = {{0xA, &mesh}};
    SVec3 normal, hit;
    ASSERT_TRUE(PickUnitMesh(&identity_, entries, 1, {0, 0, 10}, {0, 0, 0}, normal, hit));
    test::ExpectNear(hit, {0.0f, 0.0f, 2.0f}, 1e-4f);
}

TEST_F(MeshPicking, MarksVerticesWithinTheRadius)
{
    CTestMesh mesh;
    AddSmall(mesh, 0.0f);                                                                // vertices 0-2
    mesh.AddTriangle({3, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0.0f}, kUp);                     // 3-5
    mesh.AddTriangle({0.2f, 0, 0}, {0, 0.2f, 0}, {0.2f, 0.2f, 0}, {0.0f, 0.0f, -1.0f});  // 6-8 face away
    const SPickEntry entries[] = {{0xA, &mesh}};
    AddUnitMarkChannel(entries, 1);
    // Nine vertices with two floats each. New marks start at 1, the value that stands for
    // untouched below.
    ASSERT_EQ(mesh.marks.size(), 18u);
    EXPECT_EQ(mesh.marks[0], 1.0f);
    // A value the function would not write, to tell kept marks from fresh ones.
    mesh.marks[0] = 7.0f;
    AddUnitMarkChannel(entries, 1);  // present already: kept
    EXPECT_EQ(mesh.marks[0], 7.0f);

    SVec3 hit, normal;
    ASSERT_TRUE(PickAndMarkUnitMesh(&identity_, entries, 1, {0, 0, 10}, {0, 0, 0}, 0.0f, 4, hit, normal));
    EXPECT_EQ(mesh.changes, 0);  // radius 0: the hit without marks

    ASSERT_TRUE(PickAndMarkUnitMesh(&identity_, entries, 1, {0, 0, 10}, {0, 0, 0}, 1.0f, 4, hit, normal));
    EXPECT_EQ(mesh.changes, 1);
    // The ray meets the mesh at the origin, and this corner is sqrt(2), about 1.41, away.
    EXPECT_EQ(mesh.marks[2 * 0], 7.0f);           // (-1, -1): beyond the radius
    EXPECT_EQ(mesh.marks[2 * 2], 1.0f);           // (0, 1): exactly at the radius, not marked
    EXPECT_FLOAT_EQ(mesh.marks[2 * 4], 0.0625f);  // (0.5, 0): (0.25 / 1)^2
    // The second float stores the number passed to the call.
    EXPECT_EQ(mesh.marks[2 * 4 + 1], 4.0f);
    // At distance 0.2 it is well within the radius and would get 0.04 squared = 0.0016; only its
    // normal keeps it out.
    EXPECT_EQ(mesh.marks[2 * 6], 1.0f);  // facing away from the hit normal

    // With the channel off the hit is still reported, but nothing is marked and no change is
    // announced.
    unitMarkChannel = -1;
    mesh.changes = 0;
    ASSERT_TRUE(PickAndMarkUnitMesh(&identity_, entries, 1, {0, 0, 10}, {0, 0, 0}, 1.0f, 4, hit, normal));
    EXPECT_EQ(mesh.changes, 0);
}

}  // namespace
}  // namespace jrx
