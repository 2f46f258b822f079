/*
 * Runs the basic mesh operations on small meshes built in memory: converting the vertex format,
 * appending vertices and meshes, counting triangles and adding generic attributes. Vertex and
 * index blocks come from the array manager's system memory mode. Several tests upload first and
 * then check which blocks a change has dropped, since a block that no longer matches its data has
 * to be built again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/tests/models/MeshTestSupport.h"

using jrx::MeshBase;
using meshtest::AddGroup;
using meshtest::MakeMesh;

namespace {

// Meshes with their blocks in system memory: no context needed.
class MeshBaseTest : public ::testing::Test {
protected:
    jrx::CVertexArrayManager arrays;  // mode 0
    meshtest::CMeshServicesScope services{&arrays};
};

// The length follows the mesh's current format, so comparing whole vectors also catches a wrong
// vertex size.
std::vector<float> VertexOf(const MeshBase& mesh, int v)
{
    return std::vector<float>(mesh.GetVertex(v), mesh.GetVertex(v) + mesh.GetVertexSize());
}

}  // namespace

TEST_F(MeshBaseTest, SetVertexFormatConvertsEveryComponent)
{
    // A format is seven float counts and their sum is the vertex size. As the cases show, entry 0
    // is the position, 1 the first texture set, 2 the normal, 3 the colour, and 4 and 5 are
    // texture sets 1 and 2. In the last case 3 + 3 + 1 = 7 floats become 3 + 3 = 6: the normal
    // goes, the 9 of set 1 stays first and two zeros follow it.
    const struct {
        const char* what;
        std::vector<int32_t> from, to;
        std::vector<float> vertex, expected;
    } cases[] = {
        {"added colour gets the alpha default",
         {3, 0, 0, 0, 0, 0, 0},
         {3, 0, 0, 4, 0, 0, 0},
         {1, 2, 3},
         {1, 2, 3, 0, 0, 0, 0.5f}},
        {"three-float colour grows to four",
         {3, 0, 0, 3, 0, 0, 0},
         {3, 0, 0, 4, 0, 0, 0},
         {1, 2, 3, 7, 8, 9},
         {1, 2, 3, 7, 8, 9, 0.5f}},
        {"shrunk texture set keeps its first coordinate",
         {3, 2, 3, 0, 0, 0, 0},
         {3, 1, 3, 0, 0, 0, 0},
         {1, 2, 3, 0.25f, 0.75f, 0, 0, 1},
         {1, 2, 3, 0.25f, 0, 0, 1}},
        {"added normal and set 2 are zero",
         {3, 2, 0, 0, 0, 0, 0},
         {3, 2, 3, 0, 0, 2, 0},
         {1, 2, 3, 4, 5},
         {1, 2, 3, 4, 5, 0, 0, 0, 0, 0}},
        {"dropped normal, grown set 1",
         {3, 0, 3, 0, 1, 0, 0},
         {3, 0, 0, 0, 3, 0, 0},
         {1, 2, 3, 0, 0, 1, 9},
         {1, 2, 3, 9, 0, 0}},
    };
    for (const auto& c : cases) {
        auto mesh = MakeMesh(c.from, c.vertex);
        // The 0.5 fills only the alpha of a colour that had none. Other added floats become 0.
        mesh->SetVertexFormat(c.to.data(), 0.5f);
        EXPECT_TRUE(mesh->IsFormatEqual(c.to.data())) << c.what;
        EXPECT_EQ(mesh->GetVertexSize(), int(c.expected.size())) << c.what;
        EXPECT_EQ(VertexOf(*mesh, 0), c.expected) << c.what;
    }
}

TEST_F(MeshBaseTest, TheSameFormatKeepsTheVertexBlockAndAnotherFreesIt)
{
    auto mesh = MakeMesh({3, 0, 3, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1});
    AddGroup(*mesh, jrx::gtList, {0, 1, 2});
    mesh->Upload();
    const int block = mesh->GetVertexMemId();
    ASSERT_NE(block, -1);
    ASSERT_NE(mesh->GetIndexMemId(), -1);
    const int32_t same[7] = {3, 0, 3, 0, 0, 0, 0};
    // An equal format must leave the uploaded block alone, so that a repeated call costs no new
    // upload.
    mesh->SetVertexFormat(same, 1.0f);
    EXPECT_EQ(mesh->GetVertexMemId(), block);
    const int32_t coloured[7] = {3, 0, 3, 4, 0, 0, 0};
    // Four colour floats raise the vertex size from 6 to 10, so the old block no longer fits and
    // has to go.
    mesh->SetVertexFormat(coloured, 1.0f);
    EXPECT_EQ(mesh->GetVertexMemId(), -1);
    EXPECT_FALSE(arrays.IsValid(block));
    mesh.reset();
    EXPECT_EQ(arrays.GetBufferCount(), 0) << "the destructor frees every block";
}

TEST_F(MeshBaseTest, AppendVertexWidensIndicesAtTheLastShortVertex)
{
    // The largest mesh that still keeps two-byte indices, numbered 0 to 65534. One more vertex
    // must widen them to four bytes without changing their values.
    auto mesh = meshtest::MakeLineMesh(65535, {0, 65534, 7});
    mesh->Upload();
    ASSERT_NE(mesh->GetIndexMemId(), -1);
    const float v[3] = {1, 2, 3};
    const int tangent = services.Parameter("tangent");
    // Set to 5 so that the zeros expected for the appended vertex cannot be mistaken for the
    // initial value.
    const float initial[4] = {5, 5, 5, 5};
    mesh->AddGenericAttrib(tangent, 0, initial);
    mesh->AppendVertex(v);
    EXPECT_EQ(mesh->GetVertexCount(), 65536);
    EXPECT_EQ(mesh->GetGroup(0).indexSize, 4);
    EXPECT_EQ(mesh->GetGroup(0).Index(1), 65534u);
    EXPECT_EQ(mesh->GetGroup(0).Index(2), 7u);
    EXPECT_EQ(mesh->GetIndexMemId(), -1) << "the widened indices are uploaded again";
    EXPECT_EQ(VertexOf(*mesh, 65535), (std::vector<float>{1, 2, 3}));
    const float* added = mesh->GetGenericAttribData(65535, tangent);
    EXPECT_EQ(std::vector<float>(added, added + 4), (std::vector<float>{0, 0, 0, 0}));

    auto small = meshtest::MakeLineMesh(10, {0, 1, 2});
    small->AppendVertex(v);
    EXPECT_EQ(small->GetGroup(0).indexSize, 2);
}

TEST_F(MeshBaseTest, AppendJoinsFirstGroupsAndWidensPastShortIndices)
{
    auto mesh = meshtest::MakeLineMesh(40000, {0, 1, 39999});
    const auto other = meshtest::MakeLineMesh(40000, {2, 3, 39998});
    // A second group on one side only shows that just the first groups are joined: the group count
    // stays 2.
    AddGroup(*mesh, jrx::gtList, {5, 6, 7});
    mesh->Append(*other, false);
    EXPECT_EQ(mesh->GetVertexCount(), 80000);
    EXPECT_EQ(mesh->GetGroupCount(), 2);
    const jrx::SPrimitiveGroup& first = mesh->GetGroup(0);
    ASSERT_EQ(first.indexCount, 6);
    EXPECT_EQ(first.indexSize, 4);
    EXPECT_EQ(first.Index(2), 39999u);
    // The other mesh's indices are shifted by the 40000 vertices already present: 2 becomes 40002
    // and 39998 becomes 79998. The second value no longer fits in two bytes, so the joined group
    // has to be widened.
    EXPECT_EQ(first.Index(3), 40002u);
    EXPECT_EQ(first.Index(5), 79998u);
    EXPECT_EQ(mesh->GetPosition(79999).x, 39999.0f);
    EXPECT_EQ(mesh->GetBoxMax().x, 39999.0f);

    auto small = meshtest::MakeLineMesh(3, {0, 1, 2});
    // The flag `true` uploads as part of the append, so the vertex block exists without a call to
    // Upload.
    small->Append(*meshtest::MakeLineMesh(3, {0, 1, 2}), true);
    EXPECT_EQ(small->GetGroup(0).indexSize, 2) << "short indices stay while they reach";
    EXPECT_EQ(small->GetGroup(0).Index(5), 5u);
    EXPECT_NE(small->GetVertexMemId(), -1) << "rebuilt at once";

    const auto coloured = MakeMesh({3, 0, 0, 4, 0, 0, 0}, {0, 0, 0, 1, 1, 1, 1});
    small->Append(*coloured, false);
    EXPECT_EQ(small->GetVertexCount(), 6) << "a mesh of another format is not joined";
}

TEST_F(MeshBaseTest, TriangleCountsPerGroupType)
{
    // Lists give count / 3 rounded down, so 7 indices make 2 triangles. Strips and fans give count
    // - 2, and quads give two triangles for every four indices. Types that are none or unknown
    // give 0.
    const struct {
        int type, count, triangles;
    } cases[] = {{jrx::gtList, 7, 2},
                 {jrx::gtStrip, 2, 0},
                 {jrx::gtStrip, 6, 4},
                 {jrx::gtFan, 5, 3},
                 {jrx::gtQuads, 8, 4},
                 {jrx::gtNone, 9, 0},
                 {7, 9, 0}};
    auto mesh = meshtest::MakeLineMesh(10, {});
    int total = 0;
    for (const auto& c : cases) {
        std::vector<uint32_t> indices(size_t(c.count), 0);
        AddGroup(*mesh, c.type, indices);
        total += c.triangles;
        // Takes the last group, the one just added, so a group already in the mesh does not
        // disturb the check. The indices are all 0, which shows that the count depends on their
        // number and not on their values.
        EXPECT_EQ(jrx::GetGroupTriangleCount(mesh->GetGroup(mesh->GetGroupCount() - 1)), c.triangles);
    }
    EXPECT_EQ(mesh->GetTriangleCount(), total);
}

TEST_F(MeshBaseTest, GenericAttributes)
{
    auto mesh = MakeMesh({3, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 2, 0, 0});
    const int tangent = services.Parameter("tangent");
    const int coef = services.Parameter("udmgCoef");
    const int binormal = services.Parameter("binormal");
    const float value[4] = {1, 2, 3, 4};
    mesh->AddGenericAttrib(tangent, 0, value);
    for (int v = 0; v < 3; ++v) {
        const float* data = mesh->GetGenericAttribData(v, tangent);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(std::vector<float>(data, data + 4), (std::vector<float>{1, 2, 3, 4})) << v;
    }
    const float other[4] = {9, 9, 9, 9};
    mesh->AddGenericAttrib(tangent, 0, other);
    EXPECT_EQ(*mesh->GetGenericAttribData(2, tangent), 1.0f) << "an existing key is kept";
    EXPECT_EQ(mesh->GetGenericStride(), 4);

    // The first state-only block holds four floats: two from `initial`, then zeros.
    const float two[2] = {7, 8};
    // The second argument 1 makes the attribute state-only: one value for the whole mesh and no
    // data per vertex.
    mesh->AddGenericAttrib(coef, 1, two);
    EXPECT_EQ(mesh->GetStateCount(), 2);
    EXPECT_EQ(std::vector<float>(mesh->GetStateData(), mesh->GetStateData() + 4), (std::vector<float>{7, 8, 0, 0}));
    EXPECT_EQ(mesh->GetGenericAttribData(0, coef), nullptr) << "state-only";
    mesh->AddGenericAttrib(binormal, 1, value);
    EXPECT_EQ(mesh->GetStateCount(), 5);
    // The three binormal floats follow straight after the two already there and take the place of
    // the zeros that padded the block.
    EXPECT_EQ(std::vector<float>(mesh->GetStateData(), mesh->GetStateData() + 5), (std::vector<float>{7, 8, 1, 2, 3}));
    // A state-only attribute has a negative offset, which tells it apart from one stored per
    // vertex.
    EXPECT_EQ(mesh->FindGenericAttrib(binormal)->offset, -4);
    EXPECT_EQ(mesh->FindGenericAttrib(binormal)->semantic, jrx::asBinormal);
    // Strictly rising keys mean that the list is sorted and holds no key twice.
    for (size_t i = 1; i < mesh->GetGenericAttribs().size(); ++i)
        EXPECT_LT(mesh->GetGenericAttribs()[i - 1].paramIndex, mesh->GetGenericAttribs()[i].paramIndex);

    const MeshBase copy(*mesh);
    EXPECT_EQ(copy.refCount, 0);
    EXPECT_EQ(copy.GetStateCount(), 5);
    EXPECT_NE(copy.GetGenericData(), mesh->GetGenericData());
    // With a stride of 4, float 4 is the first tangent float of vertex 1. The copy has its own
    // memory with equal contents, and its reference count starts at 0.
    EXPECT_EQ(copy.GetGenericData()[4], 1.0f);

    CMemoryStats stats;
    mesh->ReportMemory(stats);
    // Three vertices of three floats take 36 bytes, and the report must come to more than that. A
    // missing entry counts as 0 and fails.
    EXPECT_GT(stats.Find("MeshAlloc") ? stats.Find("MeshAlloc")->bytes : 0, 3 * 3 * 4);
}
