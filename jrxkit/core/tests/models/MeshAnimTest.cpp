/*
 * Checks skinned meshes without GL, from reading their text to releasing them through the manager.
 * A mesh is read, bound to the rig by bone name, given bone matrices for a time by UpdateLink, and
 * skinned by Upload, after which its vertices hold the posed values. The tests compare those with
 * Expected, which works out the same blend one vertex at a time. Since Upload overwrites what
 * GetPosition returns, bind values have to be saved before the first upload.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/models/MeshTestSupport.h"
#include "jrxkit/core/tests/models/SkinFixture.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/StderrReport.h"

namespace jrx {
namespace {

// Returns the mesh even when the read fails, so the caller must look at status: 0 for success, -1
// for a damaged input.
std::unique_ptr<MeshAnim> ReadSkinned(const std::string& text, int& status)
{
    auto mesh = std::make_unique<MeshAnim>();
    status = meshtest::ReadBytes(*mesh, text, false);
    return mesh;
}

// Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
// returns a mesh. A failed read is recorded and the test goes on.
std::unique_ptr<MeshAnim> ReadFixture()
{
    int status = -1;
    auto mesh = ReadSkinned(skintest::SkinMeshText(), status);
    EXPECT_EQ(status, 0);
    return mesh;
}

// The bone names and weights of vertex v, in file order.
std::string WeightsOf(const MeshAnim& mesh, int v)
{
    std::string text;
    const SVertexWeights& w = mesh.GetWeights(v);
    // A bone index counts within the mesh's own link, not within the skeleton. std::to_string
    // writes six decimals, hence "0.250000" in the expected texts, and a vertex without weights
    // gives an empty string.
    for (int j = 0; j < w.boneCount; ++j)
        text += mesh.GetLink()->GetBoneLink(w.boneIndices[j]).boneName + ":" + std::to_string(w.boneWeights[j]) + " ";
    return text;
}

// A new fixture is built for each test, so every test starts with a freshly loaded rig and empty
// vertex arrays.
class MeshAnimTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(rig.LoadFromText(tvk::CString(skintest::RigText().c_str())), 0); }

    // Where `bind` goes at `time`: each weighted bone carries it by its
    // matrix times the inverse of its link's pivot, and the results blend
    // by weight. The normal turns by the same blend.
    SVec3 Expected(const MeshAnim& mesh, int v, const SVec3& bind, float time, SVec3* normal = nullptr,
                   const SVec3* bindNormal = nullptr)
    {
        const SVertexWeights& w = mesh.GetWeights(v);
        // A vertex without weights stays where it was read. Whoever passes `normal` must pass
        // `bindNormal` too, since it is dereferenced without a check.
        if (w.boneCount == 0) {
            if (normal) *normal = *bindNormal;
            return bind;
        }
        // The sums start at zero and take each bone's result times its weight. With weights 0.25
        // and 0.75, bones that carry the point to x = 2 and x = 4 give 0.5 + 3 = 3.5.
        SVec3 sum{0.0f, 0.0f, 0.0f}, turned{0.0f, 0.0f, 0.0f};
        for (int j = 0; j < w.boneCount; ++j) {
            const LinkInfo::SBoneLink& link = mesh.GetLink()->GetBoneLink(w.boneIndices[j]);
            SMat4_4 unpivot;
            // The inverse pivot is applied first, taking the bind point into the bone's own space.
            // The bone matrix then takes it to its posed place. Swapping the two would turn the
            // point about the wrong centre.
            link.pivot.Inverse(unpivot);
            const SMat4_4& bone = rig.FindBone(link.boneName.c_str())->GetMatrix(time);
            const SVec3 p = bone.TransformPoint(unpivot.TransformPoint(bind));
            sum = sum + p * w.boneWeights[j];
            if (normal) {
                SVec3 n;
                // A normal is a direction, so it is only rotated, never shifted by the pivot or
                // the bone. The second rotation works in place on n.
                unpivot.RotateVectorTo(*bindNormal, n);
                bone.RotateVector(n);
                turned = turned + n * w.boneWeights[j];
            }
        }
        // A blend of unit vectors is shorter than 1 when they differ: (1, 0, 0) and (0, 1, 0) at
        // one half each have length 0.707. The sum is therefore scaled back to unit length.
        if (normal) *normal = turned * (1.0f / std::sqrt(turned.Dot(turned)));
        return sum;
    }

    CVertexArrayManager arrays;  // system memory: no GL
    meshtest::CMeshServicesScope services{&arrays};
    Skeleton rig;
};

// Compares within 1e-4 per component, because the skinning and Expected may round differently.
// `what` names the failing vertex and time.
void ExpectNearMeshAnim(const SVec3& actual, const SVec3& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// The normal starts at float 5, after three position and two texture floats. This holds only for
// meshes whose format begins 3 2 3.
SVec3 NormalOf(const MeshBase& mesh, int v)
{
    const float* n = mesh.GetVertex(v) + 5;
    return {n[0], n[1], n[2]};
}

// Weights keep the order of the file, so vertex 4 lists "Forearm" before "Upper". Vertices with
// the same bones and weights share one combination, and a vertex without weights belongs to a
// combination with a count of 0.
TEST_F(MeshAnimTest, ReadsWeightsIntoSharedCombinations)
{
    auto mesh = ReadFixture();
    ASSERT_EQ(mesh->GetMeshType(), 1);
    ASSERT_EQ(mesh->GetVertexCount(), 8);
    ASSERT_EQ(mesh->GetWeightCount(), 8);
    const LinkInfo* link = mesh->GetLink();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetLinkType(), LinkInfo::kSkin);
    EXPECT_EQ(WeightsOf(*mesh, 0), "");
    EXPECT_EQ(WeightsOf(*mesh, 3), "Upper:0.250000 Forearm:0.750000 ");
    EXPECT_EQ(WeightsOf(*mesh, 4), "Forearm:0.500000 Upper:0.500000 ");
    // None, Upper, Forearm, three blends: vertices 5 and 7 reuse 3 and 2.
    EXPECT_EQ(link->GetCombinationCount(), 6);
    EXPECT_EQ(mesh->GetWeights(5).combination, mesh->GetWeights(3).combination);
    EXPECT_EQ(mesh->GetWeights(7).combination, mesh->GetWeights(2).combination);
    EXPECT_EQ(link->GetCombination(mesh->GetWeights(0).combination).count, 0);
    EXPECT_EQ(mesh->GetGroupCount(), 2);
    EXPECT_EQ(mesh->GetGroup(1).Index(3), 7u);
}

TEST_F(MeshAnimTest, RoundTripsWeightsNamesAndCombinationsInTextAndBinary)
{
    auto mesh = ReadFixture();
    // Both formats must give back the same mesh. Combination numbers are compared as well as
    // weights, so the second read has to build its combinations in the same order as the first.
    for (bool binary : {false, true}) {
        MeshAnim back;
        ASSERT_EQ(meshtest::ReadBytes(back, meshtest::WriteBytes(*mesh, binary), binary), 0) << binary;
        ASSERT_EQ(back.GetVertexCount(), 8);
        ASSERT_EQ(back.GetLink()->GetCombinationCount(), mesh->GetLink()->GetCombinationCount());
        for (int v = 0; v < 8; ++v) {
            EXPECT_EQ(WeightsOf(back, v), WeightsOf(*mesh, v)) << v;
            EXPECT_EQ(back.GetWeights(v).combination, mesh->GetWeights(v).combination) << v;
            // Exact equality, in text as well: the written digits must be enough to restore every
            // float bit for bit.
            for (int k = 0; k < 8; ++k) EXPECT_EQ(back.GetVertex(v)[k], mesh->GetVertex(v)[k]) << v;
        }
        ASSERT_EQ(back.GetGroupCount(), 2);
        for (int g = 0; g < 2; ++g)
            for (int i = 0; i < mesh->GetGroup(g).indexCount; ++i)
                EXPECT_EQ(back.GetGroup(g).Index(i), mesh->GetGroup(g).Index(i));
        EXPECT_STREQ(back.GetName().CStr(), "arm");
    }
}

TEST_F(MeshAnimTest, SkinsEveryVertexByTheBlendOfItsBones)
{
    auto mesh = ReadFixture();
    ASSERT_EQ(mesh->BindSkeleton(rig), 0);
    // Saved before the first Upload, which replaces the positions and normals in the mesh by posed
    // ones.
    std::vector<SVec3> bind, bindNormals;
    for (int v = 0; v < 8; ++v) {
        bind.push_back(mesh->GetPosition(v));
        bindNormals.push_back(NormalOf(*mesh, v));
    }
    // Two times in a row show that the second pose starts from the bind pose. Skinning the
    // vertices left by time 1.0 again would miss the expected values at 0.5.
    for (float time : {1.0f, 0.5f}) {
        mesh->UpdateLink(time);
        mesh->Upload();
        EXPECT_NE(mesh->GetVertexMemId(), -1);
        for (int v = 0; v < 8; ++v) {
            SVec3 normal;
            const SVec3 expected = Expected(*mesh, v, bind[size_t(v)], time, &normal, &bindNormals[size_t(v)]);
            const std::string what = "vertex " + std::to_string(v) + " at " + std::to_string(time);
            ExpectNearMeshAnim(mesh->GetPosition(v), expected, what);
            ExpectNearMeshAnim(NormalOf(*mesh, v), normal, what + " normal");
        }
    }
    // The texture coordinates ride along untouched.
    EXPECT_EQ(mesh->GetVertex(6)[3], 0.3f);
    EXPECT_EQ(mesh->GetVertex(6)[4], 0.9f);
}

// A mesh of `count` vertices whose combinations interleave (vertex v takes
// weight pattern v % 4), with or without normals: each combination holds
// more vertices than the vertex loop works on at once.
std::string InterleavedMeshText(int count, bool normals)
{
    // Indexed by v % 4, so neighbouring vertices never share a combination. With 300 vertices,
    // each of the four patterns gets 75.
    static const char* const kWeights[4] = {"1 1 \"Upper\"", "1 1 \"Forearm\"", "2 0.25 \"Upper\" 0.75 \"Forearm\"",
                                            "0"};
    std::string text = "\"limb\"\n" + skintest::SkinLinkText() + "FIXED_VERTEX_ATTRIBS 7 3 2 " + (normals ? "3" : "0") +
                       " 0 0 0 0\nWVERTS " + std::to_string(count) + "\n";
    for (int v = 0; v < count; ++v) {
        char line[160];
        // Gives position and texture coordinates that differ from vertex to vertex. Vertex 9 gets
        // position (0.9, 1.55, 1) and texture (0.09, 0.5), so a result written to the wrong vertex
        // shows up.
        std::snprintf(line, sizeof(line), "%g %g %g %g %g ", 0.1 * v, 2.0 - 0.05 * v, 0.5 * (v % 7), 0.01 * v, 0.5);
        text += line;
        // Both normals have unit length, as 0.36 + 0.64 = 1. The count of weights follows directly
        // after these floats.
        if (normals) text += v % 2 ? "0 0.6 0.8 " : "0.8 0 -0.6 ";
        text += std::string(kWeights[v % 4]) + "\n";
    }
    // No groups are needed, because the mesh is skinned but never drawn.
    return text + "PRIMITIVE_GEOMETRY_GROUPS 0\nEND_OF_MESH \"limb\"\n";
}

TEST_F(MeshAnimTest, InterleavedCombinationsSkinLikeEachVertexAlone)
{
    constexpr int kCount = 300;
    for (const bool normals : {true, false}) {
        int status = -1;
        auto mesh = ReadSkinned(InterleavedMeshText(kCount, normals), status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(mesh->BindSkeleton(rig), 0);
        std::vector<SVec3> bind, bindNormals;
        std::vector<float> texture;
        for (int v = 0; v < kCount; ++v) {
            bind.push_back(mesh->GetPosition(v));
            // Without normals a vertex has five floats, and NormalOf would read past them into the
            // next vertex. A fixed normal fills the list instead and is not compared later.
            bindNormals.push_back(normals ? NormalOf(*mesh, v) : SVec3{0, 0, 1});
            texture.push_back(mesh->GetVertex(v)[3]);
        }
        mesh->UpdateLink(0.5f);
        mesh->Upload();
        // A copy builds its own working layout and skins alike.
        MeshAnim copy(*mesh);
        // The copy is posed without a BindSkeleton of its own, so it must have taken over the
        // binding. It gets another time than the original, and both are checked only afterwards:
        // if they shared vertex storage, the original would now show the pose for 1.0.
        copy.UpdateLink(1.0f);
        copy.Upload();
        // Spelling out the pair type of the first entry fixes the element type of the list, which
        // lets the second be written as plain braces.
        for (const auto& [skinned, time] : {std::pair<const MeshAnim*, float>{mesh.get(), 0.5f}, {&copy, 1.0f}}) {
            for (int v = 0; v < kCount; ++v) {
                SVec3 normal;
                const SVec3 expected = Expected(*skinned, v, bind[size_t(v)], time, &normal, &bindNormals[size_t(v)]);
                const std::string what = "vertex " + std::to_string(v) + (normals ? " with" : " without") +
                                         " normals at " + std::to_string(time);
                ExpectNearMeshAnim(skinned->GetPosition(v), expected, what);
                if (normals) ExpectNearMeshAnim(NormalOf(*skinned, v), normal, what + " normal");
                EXPECT_EQ(skinned->GetVertex(v)[3], texture[size_t(v)]) << what;
                EXPECT_EQ(skinned->GetVertex(v)[4], 0.5f) << what;
            }
        }
    }
}

TEST_F(MeshAnimTest, TheBindPoseSurvivesCopiesReuploadsAndWriting)
{
    auto mesh = ReadFixture();
    // Taken before any skinning, as the reference for what writing must still produce at the end.
    const std::string asRead = meshtest::WriteText(*mesh);
    ASSERT_EQ(mesh->BindSkeleton(rig), 0);
    mesh->UpdateLink(1.0f);
    mesh->Upload();
    const SVec3 posed = mesh->GetPosition(3);

    // A re-upload after the vertex block went skins from the bind pose again.
    mesh->FreeVertexMem();
    // There is no UpdateLink in between, so the bone matrices of time 1.0 must still be held by
    // the link. Skinning the posed vertices instead of the bind pose would apply the bones twice.
    mesh->Upload();
    ExpectNearMeshAnim(mesh->GetPosition(3), posed, "after FreeVertexMem");

    // A copy made after skinning starts from the same bind pose.
    MeshAnim copy(*mesh);
    ASSERT_EQ(copy.BindSkeleton(rig), 0);
    copy.UpdateLink(1.0f);
    copy.Upload();
    ExpectNearMeshAnim(copy.GetPosition(3), posed, "copy");

    // The file keeps the mesh as read, not the frame on show.
    EXPECT_EQ(meshtest::WriteText(*mesh), asRead);
}

TEST_F(MeshAnimTest, SkinnedTangentsStayUnitWithTheirHandedness)
{
    auto mesh = ReadFixture();
    const int tangent = services.Programs().GetTangentParameter();
    ASSERT_GE(tangent, 0);
    // The first three floats have unit length, as 0.36 + 0.64 = 1. The fourth is the handedness, a
    // sign that must not be blended or scaled.
    const float initial[4] = {0.6f, 0.0f, -0.8f, -1.0f};
    mesh->AddGenericAttrib(tangent, 0, initial);
    ASSERT_EQ(mesh->BindSkeleton(rig), 0);
    // Coming back to 1.0 after 0.5 shows that the tangents, like the positions, start from their
    // bind values each time.
    for (float time : {1.0f, 0.5f, 1.0f}) {
        mesh->UpdateLink(time);
        mesh->Upload();
        for (int v = 0; v < 8; ++v) {
            const float* t = mesh->GetGenericAttribData(v, tangent);
            EXPECT_NEAR(t[0] * t[0] + t[1] * t[1] + t[2] * t[2], 1.0f, 1e-5f) << v;
            EXPECT_EQ(t[3], -1.0f) << v;
        }
    }
    // Vertex 1 follows "Upper" alone: its tangent turns as its normal does.
    SVec3 expected;
    const SVec3 bindTangent{0.6f, 0.0f, -0.8f};
    // Only the direction matters here: the tangent goes in as the normal, the point is a dummy and
    // the returned position is dropped. The time must be 1.0, the last one posed in the loop
    // above.
    Expected(*mesh, 1, {0.0f, 0.0f, 0.0f}, 1.0f, &expected, &bindTangent);
    const float* t = mesh->GetGenericAttribData(1, tangent);
    ExpectNearMeshAnim({t[0], t[1], t[2]}, expected, "tangent of vertex 1");
}

TEST_F(MeshAnimTest, ASingleBoneSkinBecomesARigidLink)
{
    // The link has one bone and both vertices follow it with weight 1. In a vertex line, six
    // floats of position and normal come first, then the weight count, the weight and the bone
    // name.
    const std::string text =
        "\"hand\"\nLINKINFO LINK_TYPE SKIN BONES 1 BONE \"Forearm\" PIVOT "
        "1 0 0 0  0 1 0 0  0 0 1 0  0 0 0 1 END_OF_BONE END_OF_BONES END_OF_LINKINFO\n"
        "FIXED_VERTEX_ATTRIBS 7 3 0 3 0 0 0 0\nWVERTS 2\n"
        "1 2 3 0 0 1 1 1 \"Forearm\"\n4 5 6 0 1 0 1 1 \"Forearm\"\nEND_OF_MESH \"hand\"\n";
    int status = -1;
    auto mesh = ReadSkinned(text, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(mesh->GetLink()->GetLinkType(), LinkInfo::kNormal);
    const std::string written = meshtest::WriteText(*mesh);
    EXPECT_NE(written.find("LINK_TYPE NORMAL"), std::string::npos) << written;
    EXPECT_NE(written.find("VERTS 2"), std::string::npos) << written;
    // Needed beside the check before it, because "WVERTS 2" also contains "VERTS 2". Only both
    // together prove that the weights are no longer written.
    EXPECT_EQ(written.find("WVERTS"), std::string::npos) << written;

    // Rigid meshes are not skinned: the vertices stay, the bone is in the pick data.
    ASSERT_EQ(mesh->BindSkeleton(rig), 0);
    mesh->UpdateLink(1.0f);
    mesh->Upload();
    EXPECT_EQ(mesh->GetPosition(1).x, 4.0f);
    SPickMeshData pick;
    mesh->GetPickData(pick);
    EXPECT_EQ(pick.boneCount, 1);
    ASSERT_EQ(pick.boneMatrix, mesh->GetLink()->GetBoneMatrix(0));
    // The link's pivot is the identity, so taking its inverse changes nothing and the link's
    // matrix has to equal the rig's own.
    EXPECT_TRUE(pick.boneMatrix->EqualsWithin(rig.FindBone("Forearm")->GetMatrix(1.0f), 1e-5f));
    EXPECT_EQ(pick.vertexCount, 2);

    MeshAnim unlinked;
    // Reuses the filled pick data on purpose: a mesh without a link must reset the count and
    // pointer left by the mesh before, not just leave them alone. Binding such a mesh fails too.
    unlinked.GetPickData(pick);
    EXPECT_EQ(pick.boneCount, 0);
    EXPECT_EQ(pick.boneMatrix, nullptr);
    EXPECT_EQ(unlinked.BindSkeleton(rig), -1);
    EXPECT_EQ(unlinked.SetBindPose(rig, 0.0f), -1);
}

TEST_F(MeshAnimTest, AMissingBoneFailsTheBindButKeepsTheOthers)
{
    auto mesh = ReadFixture();
    Skeleton upperOnly;
    ASSERT_EQ(upperOnly.LoadFromText("SKELETON \"U\" BONE \"Upper\" END_OF_BONE \"Upper\" END_OF_SKELETON"), 0);
    // The failure concerns "Forearm", which this skeleton lacks. The link still lists both names
    // afterwards, so a failed bind does not remove bones from the mesh.
    EXPECT_EQ(mesh->BindSkeleton(upperOnly), -1);
    std::vector<tvk::CString> names;
    mesh->GetBoneNames(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[1].CStr(), "Forearm");
}

// Damaged blocks end in -1, each after a well-formed start.
TEST_F(MeshAnimTest, DamagedBlocksFail)
{
    // Correct up to the vertex section, so a failure comes from the damage that follows and not
    // from the link or the format line.
    const std::string head = "\"arm\"\n" + skintest::SkinLinkText() + "FIXED_VERTEX_ATTRIBS 7 3 2 3 0 0 0 0\n";
    const std::string tail = skintest::SkinGroupsText() + "END_OF_MESH \"arm\"\n";
    const std::string full = skintest::SkinMeshText();
    // Each case breaks one rule. An index of 8 is one past the last of the eight vertices. "VERTS
    // 0" fails although it adds no vertex, because a vertex section has already been read. A SKIN
    // link needs weighted vertices, so a plain VERTS section is refused.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"unknown bone", head + "WVERTS 1\n 1 2 3 0 0 0 0 1 1 1 \"Elbow\"\n" + tail},
        {"negative bone count", head + "WVERTS 1\n 1 2 3 0 0 0 0 1 -1\n" + tail},
        {"SKIN link without weights", head + "VERTS 1\n 1 2 3 0 0 0 0 1\n" + tail},
        {"damaged LINKINFO", "\"arm\"\nLINKINFO LINK_TYPE SKIN BONES 2 END_OF_BONES END_OF_LINKINFO\n"},
        {"second vertex section", head + skintest::SkinVertexLines() + "VERTS 0\n" + tail},
        {"vertex count beyond the input", head + "WVERTS 100000\n 1 2 3\n"},
        {"cut inside a vertex", full.substr(0, full.find("0.25 \"Upper\" 0.75"))},
        {"cut before END_OF_MESH", full.substr(0, full.find("END_OF_MESH"))},
        {"index beyond the vertices",
         head + skintest::SkinVertexLines() +
             "PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_LIST COUNT 3 0 1 8 END_OF_GROUP 0\nEND_OF_MESH \"arm\"\n"},
    };
    for (const auto& c : cases) {
        // Starts at the success value, so a read that never set the status would fail the check.
        int status = 0;
        ReadSkinned(c.text, status);
        EXPECT_EQ(status, -1) << c.what;
    }
}

TEST_F(MeshAnimTest, FatalReportsFailTheReadWithoutALogFacility)
{
    // With a facility in place, the same reports end the process, as the death test below shows.
    // Here they must come back as an ordinary failed read.
    ASSERT_EQ(tvk::LogFacility::GetInstance(), nullptr);
    const std::string early = "\"arm\"\nFIXED_VERTEX_ATTRIBS 7 3 2 3 0 0 0 0\nWVERTS 0\nEND_OF_MESH \"arm\"\n";
    // Five weights of 0.2 add up to 1, so the number of entries is what is wrong with this vertex,
    // not their total.
    const std::string five = "\"arm\"\n" + skintest::SkinLinkText() +
                             "FIXED_VERTEX_ATTRIBS 7 3 0 0 0 0 0 0\nWVERTS 1\n1 2 3 5 "
                             "0.2 \"Upper\" 0.2 \"Upper\" 0.2 \"Upper\" 0.2 \"Upper\" 0.2 \"Upper\"\n";
    for (const std::string& text : {early, five}) {
        int status = 0;
        ReadSkinned(text, status);
        EXPECT_EQ(status, -1) << text;
    }
}

using tvk::test::PrintReport;

// Runs in the child process of a death test. If the read comes back, the process leaves with 0,
// which does not match the expected exit code, so a report that failed to be fatal is caught.
void ReadUnderFacility(const std::string& text)
{
    tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
    int status = 0;
    ReadSkinned(text, status);
    std::exit(0);
}

TEST(MeshAnimDeathTest, WeightsBeforeTheLinkAndFiveBonesAreFatal)
{
    // The pattern is a regular expression matched against the child's error output, hence the
    // escaped bracket. The first text has WVERTS with no LINKINFO before it. The second has a link
    // but gives one vertex five bone entries.
    EXPECT_EXIT(ReadUnderFacility("\"arm\"\nWVERTS 1\n1 2 3 0 0 0 0 1 0\n"), testing::ExitedWithCode(66),
                "missing linkinfo! \\(found WVERTS, but no linkinfo is loaded!");
    EXPECT_EXIT(ReadUnderFacility("\"arm\"\n" + skintest::SkinLinkText() +
                                  "FIXED_VERTEX_ATTRIBS 7 3 0 0 0 0 0 0\nWVERTS 1\n1 2 3 5 1 \"Upper\" 1 \"Upper\" 1 "
                                  "\"Upper\" 1 \"Upper\" 1 \"Upper\"\n"),
                testing::ExitedWithCode(66), "bonelinks>MAX_VERTEX_BONES");
}

// Follows the reference count of one mesh: creating gives 1, cloning without a copy 2 and finding
// it by name 3. A real copy is a mesh of its own and starts at 1.
TEST_F(MeshAnimTest, TheMeshManagerMakesCopiesAndFindsSkinnedMeshes)
{
    MeshManager manager;
    MeshBase* made = manager.CreateNamedMesh(1, nullptr, "units/arm.mdl", 3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetMeshType(), 1);
    EXPECT_EQ(made->refCount, 1);
    ASSERT_EQ(meshtest::ReadBytes(*made, skintest::SkinMeshText(), false), 0);
    // The cast is valid because type 1 was asked for and GetMeshType confirmed it.
    auto* skinned = static_cast<MeshAnim*>(made);
    ASSERT_EQ(skinned->BindSkeleton(rig), 0);
    skinned->UpdateLink(1.0f);
    skinned->Upload();

    MeshBase* copy = manager.CloneMesh(made, true);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, made);
    EXPECT_EQ(copy->GetMeshType(), 1);
    EXPECT_EQ(copy->refCount, 1);
    ASSERT_NE(copy->GetLink(), nullptr);
    EXPECT_NE(copy->GetLink(), made->GetLink()) << "the link is copied, not shared";
    EXPECT_EQ(copy->GetLink()->GetCombinationCount(), 6);
    EXPECT_EQ(static_cast<MeshAnim*>(copy)->GetBindPose()[6], skinned->GetBindPose()[6]);

    EXPECT_EQ(manager.CloneMesh(made, false), made);
    EXPECT_EQ(made->refCount, 2);
    EXPECT_EQ(manager.FindMesh("units/arm.mdl", 3), made);
    EXPECT_EQ(made->refCount, 3);
    EXPECT_EQ(manager.CreateMesh(2, nullptr), nullptr);

    // Three references need three releases. Each is given a local pointer, since ReleaseMesh takes
    // the pointer's address and could change it.
    for (int i = 0; i < 3; ++i) {
        MeshBase* held = made;
        EXPECT_TRUE(manager.ReleaseMesh(&held, true));
    }
    // `made` now serves only as an address to look up and must not be dereferenced any more.
    EXPECT_FALSE(manager.ContainsMesh(made));
    EXPECT_TRUE(manager.ReleaseMesh(&copy, true));
    EXPECT_EQ(manager.GetMeshCount(), 0u);
}

}  // namespace
}  // namespace jrx
