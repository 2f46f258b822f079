// Dummy and full models: boxes, meshes and their materials, copies, the
// MODEL body in both variants and both stream forms, and the helpers.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/models/ModelFixture.h"

namespace jrx {
namespace {

using modeltest::World;

// Parses the text as a model body straight from memory, so a test needs no file on disk. The
// result is what Load returned, and the tests here take 0 as success. The stream belongs to this
// call and is gone when it returns, so the model must have taken what it needs by then.
int ReadBody(CBasicModel& model, const std::string& text)
{
    std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(text.c_str(), 0));
    return model.Load(*stream);
}

// Binary mode hands back the bytes as written, with no line-end translation. A file that cannot be
// opened yields an empty string, so a check that some word is absent means something only next to
// one that finds a word in the same text.
std::string FileText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A registered plain mesh: a unit right triangle at (x, y, z).
MeshBase* Triangle(MeshManager& meshes, float x, float y, float z)
{
    MeshBase* mesh = meshes.CreateMesh(0, nullptr);
    // Both legs are one unit long, so a triangle has area 0.5 and spans one unit in x and y and
    // none in z. The box, area and ray checks are worked out from these numbers.
    const float corners[3][3] = {{x, y, z}, {x + 1, y, z}, {x, y + 1, z}};
    mesh->AllocVertices(3);
    for (const auto& corner : corners) mesh->AddVertex(corner);
    const uint32_t indices[3] = {0, 1, 2};
    mesh->AllocPrimitiveGroups(1);
    SPrimitiveGroup group = SPrimitiveGroup::Make(gtList, 2, indices, 3);
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

std::string MaterialName(const CBasicModel& model, int index)
{
    const auto* record = static_cast<const CMaterialManager::SMatRecord*>(model.GetMeshMaterial(index));
    return record ? record->name : "<none>";
}

TEST(DummyModel, BoxesMeshesAndMaterialReferences)
{
    World world;
    const int grass = world.lists.AddMaterial("grass", ""), rock = world.lists.AddMaterial("rock", "");
    // Reads the count afresh on every call, so the same expression shows the value before and
    // after a change.
    auto refs = [&](int id) { return world.lists.GetMaterial(id)->refCount; };
    DummyModel model(nullptr, &world.lists, &world.meshes);
    EXPECT_EQ(model.GetKind(), 256);
    EXPECT_EQ(model.GetRefCount(), -1);
    EXPECT_EQ(model.CountPrimitives(), 0);
    EXPECT_EQ(model.GetSurfaceArea(), 0.0f);
    // With no meshes the box ends up inside out, max at -FLT_MAX and min at FLT_MAX. The first
    // real corner is then larger than one and smaller than the other and sets both.
    model.RecomputeBoundBox(true);
    EXPECT_EQ(model.GetBoxMax().x, -FLT_MAX);
    EXPECT_EQ(model.GetBoxMin().z, FLT_MAX);

    model.AddMesh(nullptr, grass);  // appended, counted, box untouched
    EXPECT_EQ(model.GetMeshCount(), 1);
    EXPECT_EQ(refs(grass), 1);
    EXPECT_EQ(model.GetBoxMax().x, -FLT_MAX);
    model.AddMesh(Triangle(world.meshes, 2, 3, 4), rock);
    model.AddMesh(Triangle(world.meshes, -1, 0, 1), rock);
    EXPECT_EQ(refs(rock), 2);
    // The null entry adds nothing to the totals: two triangles give 2 primitives, 2 x 3 = 6
    // vertices and an area of 0.5 + 0.5 = 1.
    EXPECT_EQ(model.CountPrimitives(), 2);
    EXPECT_EQ(model.CountVertices(), 6);
    EXPECT_FLOAT_EQ(model.GetSurfaceArea(), 1.0f);
    // Three entries use indices 0 to 2. One past the end and one before the start must both answer
    // null instead of reading outside the list.
    EXPECT_EQ(model.GetMesh(3), nullptr);
    EXPECT_EQ(model.GetMeshAt(-1), nullptr);
    // The triangle at (2, 3, 4) reaches from there to (3, 4, 4), the one at (-1, 0, 1) to (0, 1,
    // 1). Their union runs from (-1, 0, 1) to (3, 4, 4).
    SModelBox box{};
    model.GetBoundBox(box);
    EXPECT_EQ(box.max.x, 3.0f);
    EXPECT_EQ(box.max.y, 4.0f);
    EXPECT_EQ(box.min.x, -1.0f);
    EXPECT_EQ(box.min.z, 1.0f);

    EXPECT_TRUE(model.SetMaterialId(1, rock));  // the same id: no count changes
    EXPECT_EQ(refs(rock), 2);
    // A real change moves one reference from the old material to the new: rock goes from 2 to 1
    // and grass from 1 to 2, the second being the null entry's.
    EXPECT_TRUE(model.SetMaterialId(1, grass));
    EXPECT_EQ(refs(rock), 1);
    EXPECT_EQ(refs(grass), 2);

    model.RemoveMesh(0);  // the null entry: its id goes back, the box stays
    EXPECT_EQ(refs(grass), 1);
    // Removing an entry shortens the model's list from 3 to 2, while the manager still holds both
    // triangles because the removed entry had no mesh to give back.
    EXPECT_EQ(model.GetMeshCount(), 2);
    EXPECT_EQ(world.meshes.GetMeshCount(), 2u);
}

// A model gives every mesh back as it goes: the manager's lose one
// reference each (the last deletes them), those no manager lists are the
// model's own.
TEST(DummyModel, GivesListedMeshesBackToTheManagerAndKeepsTheRestItsOwn)
{
    World world;
    MeshBase* shared = Triangle(world.meshes, 0, 0, 0);
    MeshBase* twice = Triangle(world.meshes, 1, 0, 0);
    // Lives on the stack and is unknown to the manager, so nothing may delete it. Starting at two
    // references keeps the model's release from taking the count to zero.
    MeshBase stranger;
    stranger.refCount = 2;  // the test's and the model's
    {
        DummyModel model(nullptr, &world.lists, &world.meshes);
        // CloneMesh with false returns the same mesh with one more reference. The model owns that
        // added one, and the reference from Triangle stays with the test.
        model.AddMesh(world.meshes.CloneMesh(shared, false), -2);
        model.AddMesh(twice, -2);
        model.AddMesh(nullptr, -2);
        model.AddMesh(&stranger, -2);
        // The same mesh is now in the list twice, holding two references, and the model owns both.
        // It has to release once per entry: releasing once per distinct mesh would leave this one
        // registered.
        model.AddMesh(world.meshes.CloneMesh(twice, false), -2);
        model.AddMesh(Triangle(world.meshes, 2, 0, 0), -2);
        // Five of the six entries are not null, yet the manager counts 3: shared, twice and the
        // last triangle. The clones only raised counts, and the stranger is not the manager's.
        EXPECT_EQ(world.meshes.GetMeshCount(), 3u);
    }
    // Only shared is left, held by the test's reference. Its count went from 2 back to 1, while
    // twice went from 2 to 0 and the last triangle from 1 to 0.
    EXPECT_EQ(world.meshes.GetMeshCount(), 1u);
    EXPECT_TRUE(world.meshes.ContainsMesh(shared));
    EXPECT_EQ(shared->refCount, 1);
    EXPECT_EQ(stranger.refCount, 1);
    ASSERT_TRUE(world.meshes.ReleaseMesh(&shared, true));
    EXPECT_EQ(world.meshes.GetMeshCount(), 0u);
}

TEST(DummyModel, BoxMovesAndRaysTestTheBoxFirst)
{
    World world;
    DummyModel model(nullptr, &world.lists, &world.meshes);
    model.AddMesh(Triangle(world.meshes, 0, 0, 0), -2);
    model.AddMesh(Triangle(world.meshes, 0, 0, -2), -2);
    SVec3 hit{}, normal{};
    // The ray starts above both triangles and passes through x = y = 0.25, inside each because
    // 0.25 + 0.25 is less than 1. It meets the planes z = 0 and z = -2, and the first is nearer to
    // the origin.
    const SVec3 origin{0.25f, 0.25f, 5.0f}, down{0.0f, 0.0f, -1.0f};
    ASSERT_TRUE(model.RayIntersect(origin, down, hit, -100.0f, 100.0f, &normal, nullptr, 0.0f));
    EXPECT_FLOAT_EQ(hit.z, 0.0f) << "the nearer mesh wins";
    // Only the size of the z component is compared, so the test does not depend on which side the
    // normal points to.
    EXPECT_FLOAT_EQ(std::fabs(normal.z), 1.0f);

    // Box (0,0,-2)-(1,1,0) moved by (1, 2, 3): the line through the meshes
    // now misses the box, and with it every mesh.
    model.MoveBoundBox(1, 2, 3);
    // Both corners shift by the same amounts: min (0, 0, -2) becomes (1, 2, 1) and max (1, 1, 0)
    // becomes (2, 3, 3). The ray at x = 0.25 now passes beside the box, which starts at x = 1.
    EXPECT_EQ(model.GetBoxMin().x, 1.0f);
    EXPECT_EQ(model.GetBoxMin().y, 2.0f);
    EXPECT_EQ(model.GetBoxMin().z, 1.0f);
    EXPECT_EQ(model.GetBoxMax().y, 3.0f);
    EXPECT_EQ(model.GetBoxMax().z, 3.0f);
    // Values no hit could produce here, so a miss that still wrote its output would show.
    hit = {9, 9, 9};
    EXPECT_FALSE(model.RayIntersect(origin, down, hit, -100.0f, 100.0f, nullptr, nullptr, 0.0f));
    EXPECT_EQ(hit.x, 9.0f) << "outputs untouched on a miss";
    // Moving the box left the vertices where they were. Recomputing derives it from the meshes
    // again, and the ray that just missed hits once more.
    model.RecomputeBoundBox(false);
    EXPECT_TRUE(model.RayIntersect(origin, down, hit, -100.0f, 100.0f, nullptr, nullptr, 0.0f));
}

TEST(DummyModel, ClonesShareOrCopyMeshesAndReferenceTheMaterials)
{
    World world;
    const int grass = world.lists.AddMaterial("grass", "");
    // Held by pointer so that the original can be destroyed while the world is still there to be
    // inspected.
    auto original = std::make_unique<DummyModel>(nullptr, &world.lists, &world.meshes);
    original->AddMesh(Triangle(world.meshes, 0, 0, 0), grass);
    original->SetName("field");
    for (const bool copyMeshes : {false, true}) {
        SCOPED_TRACE(copyMeshes);
        // The clone ends with each pass. The second pass expects the material count to be 2 again,
        // not 3, so this also proves that the first clone returned its material reference.
        std::unique_ptr<CBasicModel> clone(original->Clone(copyMeshes));
        EXPECT_EQ(clone->GetKind(), 256);
        EXPECT_STREQ(clone->GetName(), "field");
        EXPECT_EQ(clone->GetMaterialId(0), grass);
        EXPECT_EQ(world.lists.GetMaterial(grass)->refCount, 2);
        // Sharing gives one mesh with two references and one entry in the manager; copying gives
        // two meshes, the original still at one reference.
        EXPECT_EQ(clone->GetMesh(0) == original->GetMesh(0), !copyMeshes);
        EXPECT_EQ(original->GetMesh(0)->refCount, copyMeshes ? 1 : 2);
        EXPECT_EQ(world.meshes.GetMeshCount(), copyMeshes ? 2u : 1u);
    }
    EXPECT_EQ(world.meshes.GetMeshCount(), 1u) << "each clone gave its meshes back";
    original.reset();
    EXPECT_EQ(world.meshes.GetMeshCount(), 0u);
    EXPECT_NE(world.lists.GetMaterial(grass), nullptr) << "materials stay until their manager purges";
}

// The fixture read through the full model: helpers, list, gap-filled table.
TEST(ModelFormat, TheFixtureReadsEveryPart)
{
    World world;
    for (const bool skinned : {false, true}) {
        SCOPED_TRACE(skinned);
        Model model(nullptr, &world.materials, &world.meshes);
        // Must come before the body is read: a body from memory brings no file name, and the
        // meshes are registered under the name set here.
        model.SetFileName("tank.mdl");
        ASSERT_EQ(ReadBody(model, modeltest::TankBody(skinned)), 0);
        EXPECT_STREQ(model.GetName(), "tank");
        EXPECT_STREQ(model.GetTimestamp().CStr(), "monday");
        ASSERT_EQ(model.GetMeshCount(), 3);
        EXPECT_EQ(model.GetMesh(0)->GetMeshType(), skinned ? 1 : 0);
        EXPECT_EQ(model.HasSkinnedMesh(), skinned);
        EXPECT_EQ(MaterialName(model, 0), "track");
        // The table has no line for mesh 1, and the full model gives such a mesh id 0.
        EXPECT_EQ(model.GetMaterialId(1), 0) << "the gap";
        EXPECT_EQ(MaterialName(model, 2), "hull");
        EXPECT_TRUE(world.materials.GetLoadedList().empty()) << "the end of the body purges the list";
        // Meshes are registered under the file name and their position.
        MeshBase* found = world.meshes.FindMesh("tank.mdl", 2);
        EXPECT_EQ(found, model.GetMesh(2));
        // Gives back the reference taken by the lookup. The model still holds its own, so the mesh
        // stays alive for the checks below.
        world.meshes.ReleaseMesh(&found, false);

        ASSERT_EQ(model.GetHelperCount(), 2);
        EXPECT_EQ(model.GetHelper(0)->GetType(), BasicHelper::kLinked);
        EXPECT_EQ(model.FindHelperIndex("S_Hand"), 0);
        EXPECT_EQ(model.FindHelper("Gun"), model.GetHelper(1));
        EXPECT_EQ(model.FindHelperIndex("gun"), -1) << "helper names compare exactly";
        EXPECT_EQ(model.GetHelper(1)->GetMatrix().GetTranslation().z, 4.0f);
        std::vector<tvk::CString> bones;
        model.GetBoneNames(bones);
        std::vector<std::string> names;
        for (const tvk::CString& bone : bones) names.emplace_back(bone.CStr());
        // Bone names come from skinned meshes and from linked helpers. The plain variant has only
        // the helper's "Forearm". The skinned one adds the mesh's bones, and "Forearm", used by
        // both, is listed once.
        EXPECT_EQ(names,
                  skinned ? (std::vector<std::string>{"Upper", "Forearm"}) : (std::vector<std::string>{"Forearm"}));
    }
}

// A scene reads its material list through the same manager and leaves the
// ids listed; a model read next must map its table through its own list.
TEST(ModelFormat, AListLeftByAnotherReaderDoesNotShiftTheTable)
{
    World world;
    std::unique_ptr<CLoadStream> other(CLoadStream::CreateLoadStream(
        "MATERIAL 0 \"left\" END_OF_MATERIAL MATERIAL 1 \"behind\" END_OF_MATERIAL END_OF_MATERIAL_LIST", 0));
    ASSERT_EQ(world.materials.ReadMaterialList(*other), 0);
    // Confirms that two ids really are left over. With an empty list the rest of the test would
    // pass without proving anything.
    ASSERT_EQ(world.materials.GetLoadedList().size(), 2u);
    Model model(nullptr, &world.materials, &world.meshes);
    model.SetFileName("tank.mdl");
    ASSERT_EQ(ReadBody(model, modeltest::TankBody(false)), 0);
    // Table entries are positions in the list that was just read. Counted from the start of the
    // leftover ids, the low positions would give "left" or "behind" instead of the tank's own
    // materials.
    EXPECT_EQ(MaterialName(model, 0), "track");
    EXPECT_EQ(MaterialName(model, 2), "hull");
}

TEST(ModelFormat, TablesFillGapsInTheFullModelAndCountBlocksInTheDummy)
{
    World world;
    // Three mesh blocks, but a table line for mesh 2 only. The two model classes treat the missing
    // lines for 0 and 1 differently, which is what the checks compare.
    const std::string body =
        "\"gaps\" MATERIAL_LIST MATERIAL 0 \"only\" TWO_SIDED END_OF_MATERIAL END_OF_MATERIAL_LIST "
        "MATERIAL_TABLE MESH 2 USES 0 END_OF_MATERIAL_TABLE MESH " +
        modeltest::PlainMesh("a", 0) + "MESH " + modeltest::PlainMesh("b", 1) + "MESH " + modeltest::PlainMesh("c", 2) +
        "END_OF_MODEL";
    Model full(nullptr, &world.materials, &world.meshes);
    ASSERT_EQ(ReadBody(full, body), 0);
    ASSERT_EQ(full.GetMeshCount(), 3);
    EXPECT_EQ(full.GetMaterialId(0), 0);
    EXPECT_EQ(full.GetMaterialId(1), 0);
    // USES 0 means the first material of the body's list, not id 0 of the manager. The name proves
    // that the position was mapped.
    EXPECT_EQ(MaterialName(full, 2), "only");

    const std::string dummyBody =
        "\"gaps\" MATERIAL_LIST MATERIAL 0 \"only\" END_OF_MATERIAL END_OF_MATERIAL_LIST "
        "MATERIAL_TABLE MESH 2 USES 0 END_OF_MATERIAL_TABLE MESH " +
        modeltest::PlainMesh("a", 0) + "MESH " + modeltest::PlainMesh("b", 1) + "MESH " + modeltest::PlainMesh("c", 2) +
        "END_OF_MODEL";
    // Reads through world.lists, a different material manager from the full model's, but registers
    // its meshes with the same mesh manager. That is why the mesh counts below cover both models.
    DummyModel dummy(nullptr, &world.lists, &world.meshes);
    ASSERT_EQ(ReadBody(dummy, dummyBody), 0);
    ASSERT_EQ(dummy.GetMeshCount(), 1) << "blocks without an entry are read, not kept";
    // The dummy makes one entry per table line and fills them in block order. The single line says
    // MESH 2, yet the entry receives the first block, "a", along with the material of that line.
    EXPECT_STREQ(dummy.GetMeshName(0), "a");
    EXPECT_STREQ(world.lists.GetMaterial(dummy.GetMaterialId(0))->name.CStr(), "only");
    EXPECT_EQ(world.meshes.GetMeshCount(), 4u) << "the full model's three and the dummy's one";

    // Only a name: an empty model; reading again gives back what was held.
    ASSERT_EQ(ReadBody(full, "\"bare\" END_OF_MODEL"), 0);
    EXPECT_STREQ(full.GetName(), "bare");
    EXPECT_EQ(full.GetMeshCount(), 0);
    EXPECT_EQ(full.GetHelperCount(), 0);
    // The second read released the full model's three meshes first, so the count drops from 4 to 1
    // and the dummy's mesh remains.
    EXPECT_EQ(world.meshes.GetMeshCount(), 1u);
}

// Saves through SaveFile, reads back through LoadFile, and compares what
// the format carries.
TEST(ModelFormat, RoundTripsInTextAndBinary)
{
    World world;
    Model source(nullptr, &world.materials, &world.meshes);
    ASSERT_EQ(ReadBody(source, modeltest::TankBody(true)), 0);
    DummyModel dummySource(nullptr, &world.lists, &world.meshes);
    // The table is crossed, mesh 0 using "y" and mesh 1 using "x", so that a swap on the way
    // through the file would show. The text ends after the last mesh without END_OF_MODEL, and the
    // read still succeeds.
    ASSERT_EQ(ReadBody(dummySource,
                       "\"flat\" MATERIAL_LIST MATERIAL 0 \"x\" END_OF_MATERIAL MATERIAL 1 \"y\" "
                       "END_OF_MATERIAL END_OF_MATERIAL_LIST MATERIAL_TABLE MESH 0 USES 1 MESH 1 USES 0 "
                       "END_OF_MATERIAL_TABLE MESH " +
                           modeltest::PlainMesh("p", 0) + "MESH " + modeltest::PlainMesh("q", 3)),
              0);
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary);
        const std::string file = binary ? "model_round_trip.bin" : "model_round_trip.txt";
        world.Forget(file);
        ASSERT_EQ(source.SaveFile(file.c_str(), binary), 0);
        // Saving also renames the model to the file it was written to.
        EXPECT_STREQ(source.GetFileName(), file.c_str());
        if (!binary) {
            const std::string text = FileText(file);
            EXPECT_NE(text.find("SOURCE_FILE \"#jrxsave#\""), std::string::npos);
            EXPECT_NE(text.find("EXPORT_VERSION 5"), std::string::npos);
            EXPECT_EQ(text.find("MESH 1 USES"), std::string::npos) << "material 0 has no table line";
            // The opening quote in the searched text matters: without it END_OF_MODEL would match
            // too.
            EXPECT_EQ(text.find("MODEL \""), std::string::npos) << "the body only";
        }
        Model back(nullptr, &world.materials, &world.meshes);
        ASSERT_EQ(back.LoadFile(file.c_str()), 0);
        EXPECT_STREQ(back.GetName(), "tank");
        EXPECT_STREQ(back.GetTimestamp().CStr(), "monday");
        ASSERT_EQ(back.GetMeshCount(), 3);
        EXPECT_EQ(back.GetMesh(0)->GetMeshType(), 1);
        EXPECT_EQ(back.GetMesh(0)->GetVertexCount(), 8);
        EXPECT_EQ(back.GetMesh(0)->GetLink()->GetBoneLinkCount(), 2);
        for (int i = 0; i < 3; ++i) {
            // Names are compared, not ids: an id belongs to the manager, while the name is what
            // the file carries.
            EXPECT_EQ(MaterialName(back, i), MaterialName(source, i)) << i;
            EXPECT_STREQ(back.GetMeshName(i), source.GetMeshName(i)) << i;
        }
        ASSERT_EQ(back.GetHelperCount(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_STREQ(back.GetHelper(i)->GetName().CStr(), source.GetHelper(i)->GetName().CStr());
            EXPECT_EQ(back.GetHelper(i)->GetType(), source.GetHelper(i)->GetType());
            // The elements are compared for exact equality, so the text form has to write enough
            // digits to restore the same floats.
            for (int k = 0; k < 16; ++k)
                EXPECT_EQ(back.GetHelper(i)->GetMatrix().m[k], source.GetHelper(i)->GetMatrix().m[k]);
        }
        // The cast relies on helper 0 being a linked helper, whose type the loop above has just
        // compared with the source.
        const auto& link = static_cast<Helper*>(back.GetHelper(0))->GetLink();
        EXPECT_EQ(link.GetLinkType(), LinkInfo::kNormal);
        EXPECT_EQ(link.GetBoneLink(0).boneName, "Forearm");

        const std::string dummyFile = binary ? "dummy_round_trip.bin" : "dummy_round_trip.txt";
        world.Forget(dummyFile);
        ASSERT_EQ(dummySource.SaveFile(dummyFile.c_str(), binary), 0);
        DummyModel dummyBack(nullptr, &world.lists, &world.meshes);
        ASSERT_EQ(dummyBack.LoadFile(dummyFile.c_str()), 0);
        ASSERT_EQ(dummyBack.GetMeshCount(), 2);
        EXPECT_STREQ(dummyBack.GetMeshName(1), "q");
        // Here the ids themselves agree. Source and copy use the same manager, so reading the file
        // found the materials already held instead of adding new ones.
        EXPECT_EQ(dummyBack.GetMaterialId(0), dummySource.GetMaterialId(0));
        EXPECT_EQ(dummyBack.GetMaterialId(1), dummySource.GetMaterialId(1));
    }

    // No name: written and read back as "noname model".
    DummyModel unnamed(nullptr, &world.lists, &world.meshes);
    world.Forget("model_unnamed.txt");
    ASSERT_EQ(unnamed.SaveFile("model_unnamed.txt", false), 0);
    // Loads into the object that was just saved: it had no name before, so the one found below
    // must come from the file.
    ASSERT_EQ(unnamed.LoadFile("model_unnamed.txt"), 0);
    EXPECT_STREQ(unnamed.GetName(), "noname model");
    EXPECT_EQ(unnamed.LoadFile("model_missing_file.txt"), -1);
}

TEST(ModelColours, OnlyMaterialsWithoutTheColourAreReplaced)
{
    World world;
    Model model(nullptr, &world.materials, &world.meshes);
    ASSERT_EQ(ReadBody(model, modeltest::TankBody(false)), 0);
    const std::vector<int> before = {model.GetMaterialId(0), model.GetMaterialId(1), model.GetMaterialId(2)};
    model.SetColor(1.0f, 1.0f, 1.0f, 1.0f);  // the colour they have
    EXPECT_EQ((std::vector<int>{model.GetMaterialId(0), model.GetMaterialId(1), model.GetMaterialId(2)}), before);

    // Three different channel values, with green and blue away from the 1.0 the materials started
    // with, so the checks below cannot pass on an unchanged or misordered colour.
    model.SetColor(1.0f, 0.5f, 0.25f, 1.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int id = model.GetMaterialId(i);
        // The new colour arrives as another material under another id. The old record is not
        // edited in place, so other users of it keep their colour.
        EXPECT_NE(id, before[size_t(i)]);
        const float* colour = world.materials.GetColorAddress(id);
        ASSERT_NE(colour, nullptr);
        EXPECT_EQ(colour[1], 0.5f);
        EXPECT_EQ(colour[2], 0.25f);
    }
    EXPECT_EQ(MaterialName(model, 0), "track") << "the rest of the material is kept";
    // The recoloured material is held by this one mesh entry alone.
    EXPECT_EQ(world.materials.GetRefCount(model.GetMaterialId(0)), 1);
}

TEST(ModelHelpers, BodiesKeepTheirTypeAndPivot)
{
    World world;
    const std::string link = "LINKINFO LINK_TYPE NONE END_OF_LINKINFO";
    // The translation is the last number of each of the first three rows, here (7, 8, 9). Three
    // different values make a mixed-up axis visible.
    const std::string pivot = "PIVOT 1 0 0 7  0 1 0 8  0 0 1 9  0 0 0 1";
    // "Before" has its pivot ahead of the link block and "After" behind it, so the loop below
    // shows that the order of the two inside a helper does not matter.
    const std::string body = "\"h\" BASIC_HELPER \"Seven\" TYPE 7 " + pivot + " END_OF_HELPER \"other\" " +
                             "HELPER \"Before\" TYPE 1 " + pivot + " " + link + " END_OF_HELPER \"Before\" " +
                             "HELPER \"After\" TYPE 1 " + link + " " + pivot + " END_OF_HELPER \"After\" END_OF_MODEL";
    Model model(nullptr, &world.materials, &world.meshes);
    ASSERT_EQ(ReadBody(model, body), 0);
    ASSERT_EQ(model.GetHelperCount(), 3);
    EXPECT_EQ(model.GetHelper(0)->GetType(), 0) << "the TYPE value is not taken";
    // Starts at 1 because the cast is valid only for the two HELPER blocks; entry 0 was read from
    // BASIC_HELPER.
    for (int i = 1; i < 3; ++i) {
        const auto* helper = static_cast<const Helper*>(model.GetHelper(i));
        EXPECT_EQ(helper->GetPivot().GetTranslation().y, 8.0f) << i;
        EXPECT_EQ(helper->GetMatrix().GetTranslation().z, 9.0f) << i;
    }
    model.Update(0.5f);  // a NONE link leaves the helper at its pivot
    EXPECT_EQ(model.GetHelper(2)->GetMatrix().GetTranslation().x, 7.0f);

    // A moved linked helper is written with its present matrix, which is
    // the pivot of what reads it back.
    auto* moved = static_cast<Helper*>(model.GetHelper(1));
    moved->SetMatrix(SMat4_4(1.0f, 2.0f, 3.0f));
    world.Forget("model_helpers.txt");
    ASSERT_EQ(model.SaveFile("model_helpers.txt", false), 0);
    const std::string text = FileText("model_helpers.txt");
    EXPECT_NE(text.find("BASIC_HELPER \"Seven\""), std::string::npos);
    // The type is saved as the number the helper holds, 0, and not as the 7 of the text it was
    // read from.
    EXPECT_NE(text.find("TYPE 0"), std::string::npos);
    EXPECT_EQ(text.find("POINT"), std::string::npos);
    Model back(nullptr, &world.materials, &world.meshes);
    ASSERT_EQ(back.LoadFile("model_helpers.txt"), 0);
    // The old pivot had y = 8. Reading 2 proves that the file carries the matrix set above and
    // that the reader uses it as the pivot.
    EXPECT_EQ(static_cast<const Helper*>(back.GetHelper(1))->GetPivot().GetTranslation().y, 2.0f);
}

}  // namespace
}  // namespace jrx
