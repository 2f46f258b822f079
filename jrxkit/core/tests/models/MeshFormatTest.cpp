/*
 * Checks that meshes survive being written and read, and how the reader treats text that is
 * incomplete, unusual or damaged. Round trips build a mesh in code, write it as text or binary,
 * read it back and compare the two field by field. The other tests mostly hand token strings
 * straight to the reader and check its status, 0 for success and -1 for failure, along with the
 * mesh it filled. The services scope in the fixture supplies the parameter indices by which
 * generic attributes are found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/tests/models/MeshTestSupport.h"

using jrx::MeshBase;
using jrx::SGenericAttrib;
using meshtest::AddGroup;
using meshtest::MakeMesh;

namespace {

// The scope is made without an array manager, as none of these tests draws.
class MeshFormatTest : public ::testing::Test {
protected:
    meshtest::CMeshServicesScope services;
};

// Sizes are compared with ASSERT before the loops and vector copies that rely on them. A failed
// ASSERT leaves only this helper, and the calling test goes on. Floats must match exactly, so the
// text form has to keep enough digits for values such as 0.1f.
void ExpectSameMesh(const MeshBase& a, const MeshBase& b)
{
    EXPECT_TRUE(b.IsFormatEqual(a.GetComponents()));
    ASSERT_EQ(b.GetVertexCount(), a.GetVertexCount());
    // Vertex size and generic stride count floats, not bytes: the rich mesh has 5 vertices of 12
    // floats, so 60 values are compared.
    const size_t floats = size_t(a.GetVertexCount()) * size_t(a.GetVertexSize());
    EXPECT_EQ(std::vector<float>(b.GetVertices(), b.GetVertices() + floats),
              std::vector<float>(a.GetVertices(), a.GetVertices() + floats));
    ASSERT_EQ(b.GetGenericAttribs().size(), a.GetGenericAttribs().size());
    for (size_t i = 0; i < a.GetGenericAttribs().size(); ++i) {
        const SGenericAttrib& x = a.GetGenericAttribs()[i];
        const SGenericAttrib& y = b.GetGenericAttribs()[i];
        EXPECT_EQ(y.paramIndex, x.paramIndex);
        EXPECT_EQ(y.semantic, x.semantic);
        EXPECT_EQ(y.offset, x.offset);
        EXPECT_EQ(y.stateOnly, x.stateOnly);
        EXPECT_EQ(y.size, x.size);
    }
    ASSERT_EQ(b.GetStateCount(), a.GetStateCount());
    for (int k = 0; k < a.GetStateCount(); ++k)
        EXPECT_EQ(b.GetStateData()[k], a.GetStateData()[k]) << "state value " << k;
    ASSERT_EQ(b.GetGenericStride(), a.GetGenericStride());
    const size_t generic = size_t(a.GetVertexCount()) * size_t(a.GetGenericStride());
    // Without per-vertex attributes the stride is 0 and there is nothing to compare.
    if (generic) {
        EXPECT_EQ(std::vector<float>(b.GetGenericData(), b.GetGenericData() + generic),
                  std::vector<float>(a.GetGenericData(), a.GetGenericData() + generic));
    }
    ASSERT_EQ(b.GetGroupCount(), a.GetGroupCount());
    for (int g = 0; g < a.GetGroupCount(); ++g) {
        const jrx::SPrimitiveGroup& x = a.GetGroup(g);
        const jrx::SPrimitiveGroup& y = b.GetGroup(g);
        EXPECT_EQ(y.type, x.type) << "group " << g;
        EXPECT_EQ(y.indexSize, x.indexSize) << "group " << g;
        ASSERT_EQ(y.indexCount, x.indexCount) << "group " << g;
        // Index(i) gives the value whatever the storage width, which is why indexSize has its own
        // check above.
        for (int i = 0; i < x.indexCount; ++i) EXPECT_EQ(y.Index(i), x.Index(i)) << "group " << g << " index " << i;
    }
}

// Five vertices of position, one texture set, normal and colour.
std::unique_ptr<MeshBase> MakeRichMesh(meshtest::CMeshServicesScope& services)
{
    std::vector<float> vertices;
    // Vertex 2, for example, has position (2, 4, -1.5), texture coordinates (0.5, 0.5), normal (0,
    // 0, 1) and colour (0.2, 0.5, 1, 1). Nearly every vertex value differs from its neighbour's,
    // so swapped vertices would show.
    for (int v = 0; v < 5; ++v)
        vertices.insert(vertices.end(),
                        {float(v), float(v * v), -1.5f, 0.25f * v, 1.0f - 0.25f * v, 0, 0, 1, 0.1f * v, 0.5f, 1, 1});
    auto mesh = MakeMesh({3, 2, 3, 4, 0, 0, 0}, vertices);
    // The quotes inside the name test the text form, where names are themselves written between
    // quotes.
    mesh->SetName("crate \"big\"");
    // One group of each primitive type, with differing index counts and orders, so a mixed-up
    // group or type is noticed.
    AddGroup(*mesh, jrx::gtList, {0, 1, 2, 2, 3, 4});
    AddGroup(*mesh, jrx::gtStrip, {0, 1, 2, 3, 4});
    AddGroup(*mesh, jrx::gtFan, {4, 3, 2, 1});
    AddGroup(*mesh, jrx::gtQuads, {0, 1, 2, 3});
    const float coef[2] = {0.5f, -2.0f};
    const float binormal[3] = {7.0f, 8.0f, 9.0f};
    const float tangent[4] = {1.0f, 0.0f, 0.0f, -1.0f};
    // The second argument 1 makes an attribute state-only, one value for the whole mesh; 0 makes
    // it per-vertex.
    mesh->AddGenericAttrib(services.Parameter("udmgCoef"), 1, coef);
    mesh->AddGenericAttrib(services.Parameter("binormal"), 1, binormal);
    // Vertex 3 then gets a first component of its own, so a tangent read back at the wrong vertex
    // does not go unnoticed.
    mesh->AddGenericAttrib(services.Parameter("tangent"), 0, tangent);
    *mesh->GetGenericAttribData(3, services.Parameter("tangent")) = 0.75f;
    return mesh;
}

}  // namespace

TEST_F(MeshFormatTest, RoundTripsInTextAndBinary)
{
    // An unknown name has a negative index; stopping here keeps a missing parameter from looking
    // like a format error.
    for (const int parameter :
         {services.Parameter("udmgCoef"), services.Parameter("binormal"), services.Parameter("tangent")})
        ASSERT_GE(parameter, 0);
    const auto mesh = MakeRichMesh(services);
    // The state-only values are two floats of udmgCoef and three of binormal; the per-vertex
    // tangent does not count.
    ASSERT_EQ(mesh->GetStateCount(), 5);
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        // Starts at the failure value, so success has to be reported by the reader itself.
        int status = -1;
        const auto copy = meshtest::RoundTrip(*mesh, binary, status);
        ASSERT_EQ(status, 0);
        EXPECT_STREQ(copy->GetName().CStr(), "crate \"big\"");
        ExpectSameMesh(*mesh, *copy);
        // ExpectSameMesh does not look at the box. With x = v and y = v * v for v up to 4, the
        // maximum is (4, 16), and z is -1.5 throughout.
        EXPECT_EQ(copy->GetBoxMin(), (jrx::SVec3{0.0f, 0.0f, -1.5f}));
        EXPECT_EQ(copy->GetBoxMax(), (jrx::SVec3{4.0f, 16.0f, -1.5f}));
    }
}

TEST_F(MeshFormatTest, EmptyNameComesBackAsNoname)
{
    // No name is set on this mesh, and the copy must still come back with one.
    const auto mesh = MakeMesh({3, 0, 0, 0, 0, 0, 0}, {0, 0, 0});
    int status = -1;
    const auto copy = meshtest::RoundTrip(*mesh, false, status);
    ASSERT_EQ(status, 0);
    EXPECT_STREQ(copy->GetName().CStr(), "noname mesh");
}

TEST_F(MeshFormatTest, IndexSizeFollowsTheVertexCountOfTheFile)
{
    // The two counts sit on either side of the limit: with 65536 vertices the highest index is
    // 65535 and fits in 2 bytes, with 65537 it is 65536 and needs 4.
    for (const auto& [count, size] : {std::pair{65536, 2}, std::pair{65537, 4}}) {
        const auto mesh = meshtest::MakeLineMesh(count, {0, uint32_t(count - 1), uint32_t(count / 2)});
        // Built in code with 2-byte indices either way: the reader decides.
        int status = -1;
        const auto copy = meshtest::RoundTrip(*mesh, false, status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(copy->GetGroupCount(), 1);
        EXPECT_EQ(copy->GetGroup(0).indexSize, size) << count;
        // Index 1 is the highest one in the group. Cut to 2 bytes, 65536 would come back as 0.
        EXPECT_EQ(copy->GetGroup(0).Index(1), uint32_t(count - 1)) << count;
    }
}

TEST_F(MeshFormatTest, ReadsWhatTheFormatLeavesOpen)
{
    // Without FIXED_VERTEX_ATTRIBS a vertex is position, one texture set and normal.
    int status = -1;
    auto mesh = meshtest::ReadText("\"plain\" VERTS 1 1 2 3 4 5 6 7 8 END_OF_MESH \"plain\"", status);
    EXPECT_EQ(status, 0);
    // Position, texture set and normal take 3 + 2 + 3 floats; element 7 below is therefore the
    // last component of the normal.
    EXPECT_EQ(mesh->GetVertexSize(), 8);
    ASSERT_EQ(mesh->GetVertexCount(), 1);
    EXPECT_EQ(mesh->GetVertex(0)[7], 8.0f);

    // GROUP_NEIGHBORS ends the read: the groups after it are not read.
    mesh = meshtest::ReadText(
        "\"n\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 3 0 0 0 1 0 0 0 1 0 GROUP_NEIGHBORS 5 "
        "PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0",
        status);
    // Ending early at this keyword is a success, and the three vertices read before it stay in the
    // mesh.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(mesh->GetVertexCount(), 3);
    EXPECT_EQ(mesh->GetGroupCount(), 0);

    // An unknown type keyword gives a group of type 0.
    mesh = meshtest::ReadText(
        "\"t\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 2 0 0 0 1 0 0 PRIMITIVE_GEOMETRY_GROUPS 1 "
        "GROUP 0 TYPE_LINES COUNT 2 0 1 END_OF_GROUP 0 END_OF_MESH \"t\"",
        status);
    EXPECT_EQ(status, 0);
    // The group is kept and takes its slot, although its type was not recognised.
    ASSERT_EQ(mesh->GetGroupCount(), 1);
    EXPECT_EQ(mesh->GetGroup(0).type, 0);
}

TEST_F(MeshFormatTest, AttributesOfOtherSizesAreReLaidOutAndUnknownNamesSkipped)
{
    // Per vertex: "nosuch" (2 floats, skipped), tangent written with 3 floats
    // (padded to 4), udmgCoef written with 3 (cut to 2). State: binormal with
    // 2 of its 3 floats, then an unknown one.
    const std::string text =
        "\"a\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 2 0 0 0 1 1 1 GENERIC_ATTRIBS "
        "GENERIC_ATTRIB NAME \"nosuch\" SEMANTIC GENERIC FULL_VERT_DATA SIZE 2 GENERIC_ATTRIB_END "
        "GENERIC_ATTRIB NAME \"tangent\" SEMANTIC TANGENT FULL_VERT_DATA SIZE 3 GENERIC_ATTRIB_END "
        "GENERIC_ATTRIB NAME \"udmgCoef\" SEMANTIC GENERIC FULL_VERT_DATA SIZE 3 GENERIC_ATTRIB_END "
        "GENERIC_ATTRIB NAME \"binormal\" SEMANTIC BINORMAL STATE_ONLY SIZE 2 GENERIC_ATTRIB_END "
        "GENERIC_ATTRIB NAME \"other\" STATE_ONLY SIZE 1 GENERIC_ATTRIB_END "
        "GEN_ATTR_STATE_DATA 3 5 6 99 "
        "GEN_ATTR_VERT_DATA 8 16 -1 -2 1 2 3 10 20 30 -3 -4 4 5 6 40 50 60 GENERIC_ATTRIBS_END "
        "END_OF_MESH \"a\"";
    int status = -1;
    auto mesh = meshtest::ReadText(text, status);
    ASSERT_EQ(status, 0);
    // Five attributes are declared, but the two with unknown names leave no entry.
    ASSERT_EQ(mesh->GetGenericAttribs().size(), 3u);
    // Sizes come from the parameters and not from the file: 4 floats for tangent and 2 for
    // udmgCoef, against 8 per vertex in the text.
    EXPECT_EQ(mesh->GetGenericStride(), 6);
    EXPECT_EQ(mesh->GetStateCount(), 3);
    const float* tangent = mesh->GetGenericAttribData(1, services.Parameter("tangent"));
    ASSERT_NE(tangent, nullptr);
    // Vertex 1 is written as -3 -4, 4 5 6, 40 50 60. The first pair belongs to the skipped
    // attribute but must still be stepped over, or tangent would begin at -3. The missing fourth
    // float becomes 0.
    EXPECT_EQ(std::vector<float>(tangent, tangent + 4), (std::vector<float>{4, 5, 6, 0}));
    const float* coef = mesh->GetGenericAttribData(1, services.Parameter("udmgCoef"));
    EXPECT_EQ(std::vector<float>(coef, coef + 2), (std::vector<float>{40, 50}));
    // Binormal takes 5 and 6 and is filled up with 0; the 99 belongs to the unknown attribute and
    // is dropped with it.
    EXPECT_EQ(std::vector<float>(mesh->GetStateData(), mesh->GetStateData() + 3), (std::vector<float>{5, 6, 0}));
    // Attributes are held in strictly rising order of parameter index, whatever their order in the
    // file, so no parameter occurs twice.
    for (size_t i = 1; i < mesh->GetGenericAttribs().size(); ++i)
        EXPECT_LT(mesh->GetGenericAttribs()[i - 1].paramIndex, mesh->GetGenericAttribs()[i].paramIndex);
}

TEST_F(MeshFormatTest, AttributesDeclaredWithoutValuesTakeLaterOnes)
{
    // A state-only and a per-vertex attribute declared, no values given.
    int status = -1;
    auto mesh = meshtest::ReadText(
        "\"v\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 2 0 0 0 1 1 1 GENERIC_ATTRIBS "
        "GENERIC_ATTRIB NAME \"tangent\" STATE_ONLY SIZE 4 GENERIC_ATTRIB_END "
        "GENERIC_ATTRIB NAME \"udmgCoef\" FULL_VERT_DATA SIZE 2 GENERIC_ATTRIB_END GENERIC_ATTRIBS_END",
        status);
    // The text stops after the attribute block without END_OF_MESH, and that is still a complete
    // read.
    ASSERT_EQ(status, 0);
    // Declaring a state-only attribute reserves its four floats even when no values follow.
    EXPECT_EQ(mesh->GetStateCount(), 4);
    EXPECT_EQ(mesh->GetGenericAttribData(0, services.Parameter("udmgCoef")), nullptr) << "no values";
    const float added[3] = {5, 6, 7};
    mesh->AddGenericAttrib(services.Parameter("binormal"), 1, added);
    ASSERT_EQ(mesh->GetStateCount(), 7);
    // The values added later go behind the reserved ones, which read as zero: 4 + 3 = 7 floats.
    EXPECT_EQ(std::vector<float>(mesh->GetStateData(), mesh->GetStateData() + 7),
              (std::vector<float>{0, 0, 0, 0, 5, 6, 7}));
    // The writer leaves out the vertex block too, as there are no per-vertex values to put in it.
    EXPECT_EQ(meshtest::WriteText(*mesh).find("GEN_ATTR_VERT_DATA"), std::string::npos);

    // A second block declares an attribute after the first gave values: every
    // vertex keeps its values and gets room for the new one.
    mesh = meshtest::ReadText(
        "\"w\" FIXED_VERTEX_ATTRIBS 3 3 2 3 VERTS 2 0 0 0 0 0 0 0 1 1 1 1 1 1 0 0 1 GENERIC_ATTRIBS "
        "GENERIC_ATTRIB NAME \"udmgCoef\" FULL_VERT_DATA SIZE 2 GENERIC_ATTRIB_END "
        "GEN_ATTR_VERT_DATA 2 4 1 2 3 4 GENERIC_ATTRIBS_END GENERIC_ATTRIBS "
        "GENERIC_ATTRIB NAME \"tangent\" FULL_VERT_DATA SIZE 4 GENERIC_ATTRIB_END GENERIC_ATTRIBS_END",
        status);
    ASSERT_EQ(status, 0);
    // The stride grows from the 2 floats of udmgCoef to 6 with the 4 of tangent, so the values of
    // each vertex have to move apart.
    EXPECT_EQ(mesh->GetGenericStride(), 6);
    // The mesh has no groups and so no triangle to derive a tangent from; each vertex ends up with
    // the fallback. Writing tangents must leave udmgCoef alone, which still reads 3 and 4 at
    // vertex 1.
    mesh->ComputeTangents(services.Parameter("tangent"), jrx::vcTexSet0);
    const float* coef = mesh->GetGenericAttribData(1, services.Parameter("udmgCoef"));
    EXPECT_EQ(std::vector<float>(coef, coef + 2), (std::vector<float>{3, 4}));
    const float* tangent = mesh->GetGenericAttribData(1, services.Parameter("tangent"));
    EXPECT_EQ(std::vector<float>(tangent, tangent + 4), (std::vector<float>{-1, 0, 0, 1})) << "the fallback tangent";
}

TEST_F(MeshFormatTest, DamagedBlocksFailCleanly)
{
    // A valid start with three vertices, so that in the cases using it the failure comes from what
    // is appended. Valid indices are 0 to 2, which makes 3 the first one out of range.
    const std::string head = "\"d\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 3 0 0 0 1 0 0 0 1 0 ";
    const std::string groups = "PRIMITIVE_GEOMETRY_GROUPS 1 ";
    // Each case breaks one rule: group slots lie below the announced count and are filled once,
    // counts are not negative, a mesh has at most seven components and one vertex section, and
    // opened blocks are closed. The huge counts are followed by little or no data: a billion
    // vertices of 8 floats would take 32 GB, so the count alone is no basis for allocating.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"slot beyond the groups", head + groups + "GROUP 1 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 1"},
        {"negative slot", head + groups + "GROUP -1 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 1"},
        {"group before the count", head + "GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0"},
        {"slot filled twice", head + groups +
                                  "GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0 "
                                  "GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0"},
        {"index at the vertex count", head + groups + "GROUP 0 TYPE_LIST COUNT 3 0 1 3 END_OF_GROUP 0"},
        {"negative index count", head + groups + "GROUP 0 TYPE_LIST COUNT -3 END_OF_GROUP 0"},
        {"indices cut short", head + groups + "GROUP 0 TYPE_LIST COUNT 3 0 1"},
        {"huge group count", head + "PRIMITIVE_GEOMETRY_GROUPS 2000000000 END_OF_MESH \"d\""},
        {"eight components", "\"d\" FIXED_VERTEX_ATTRIBS 8 3 0 0 0 0 0 0 0"},
        {"negative component count", "\"d\" FIXED_VERTEX_ATTRIBS 2 3 -2"},
        {"two-float position", "\"d\" FIXED_VERTEX_ATTRIBS 1 2 VERTS 1 0 0"},
        {"negative vertex count", "\"d\" VERTS -1 END_OF_MESH \"d\""},
        {"huge vertex count", "\"d\" VERTS 1000000000 1 2 3"},
        {"vertices cut short", "\"d\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 2 0 0 0 1"},
        {"second vertex section", head + "VERTS 1 0 0 0 END_OF_MESH \"d\""},
        {"attribute block cut short", head + "GENERIC_ATTRIBS GENERIC_ATTRIB NAME \"tangent\" FULL_VERT_DATA"},
        {"attribute block without its end", head + "GENERIC_ATTRIBS GENERIC_ATTRIB NAME \"tangent\" "
                                                   "FULL_VERT_DATA SIZE 4 GENERIC_ATTRIB_END"},
        {"attribute values cut short",
         head + "GENERIC_ATTRIBS GENERIC_ATTRIB NAME \"udmgCoef\" FULL_VERT_DATA SIZE 2 GENERIC_ATTRIB_END "
                "GEN_ATTR_VERT_DATA 2 6 1 2 3"},
        {"negative attribute size", head + "GENERIC_ATTRIBS GENERIC_ATTRIB SIZE -4 GENERIC_ATTRIB_END "
                                           "GENERIC_ATTRIBS_END"},
        {"negative state count", head + "GENERIC_ATTRIBS GEN_ATTR_STATE_DATA -1 GENERIC_ATTRIBS_END"},
    };
    for (const auto& c : cases) {
        // Starts at the success value, the reverse of the tests above, so the -1 has to come from
        // the reader.
        int status = 0;
        meshtest::ReadText(c.text, status);
        EXPECT_EQ(status, -1) << c.what;
    }

    // Binary streams keep their last string as the token: the end of the
    // data inside the attribute block still ends the read.
    const std::string binary("name\0\x12\0", 7);
    jrx::CBinLoadStream in(binary.data(), binary.size());
    MeshBase mesh;
    EXPECT_EQ(mesh.Read(in), -1);
}
