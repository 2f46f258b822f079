// The model manager: sharing by file name, private copies, references,
// release, purge and damaged files; and full models driving their skinned
// meshes and linked helpers from an attached skeleton.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/tests/models/ModelFixture.h"

namespace jrx {
namespace {

using modeltest::World;

// Writes a set of model files and one skeleton for each test. The World is new each time, so
// manager counts start at zero, and its destructor deletes the files again.
class ModelManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        world.Write("mm_tank.mdl", modeltest::TankFile(false));
        world.Write("mm_unit.mdl", modeltest::TankFile(true));
        // The one file that opens with DUMMY_MODEL; it stands for the second model kind, 256,
        // where the tank and unit files give 257.
        world.Write("mm_flat.mdl",
                    "DUMMY_MODEL \"flat\" MATERIAL_LIST MATERIAL 0 \"x\" END_OF_MATERIAL "
                    "END_OF_MATERIAL_LIST MATERIAL_TABLE MESH 0 USES 0 END_OF_MATERIAL_TABLE MESH " +
                        modeltest::PlainMesh("p", 0) + "END_OF_MODEL");
        world.Write("mm_rig.skl", skintest::RigText());
    }
    ModelManager& models() { return *world.models; }

    World world;
};

// Follows one shared model through loads, both forms of duplication and a save under a new name,
// checking the user count after the steps that change it.
TEST_F(ModelManagerTest, SharedLoadsCountUsersWhatEverTheLetterCase)
{
    struct Step {
        const char* file;
        int count;
    };
    CBasicModel* first = nullptr;
    // The third name differs only in letter case and still has to return the same object with one
    // more user.
    for (const Step& step : {Step{"mm_tank.mdl", 1}, Step{"mm_tank.mdl", 2}, Step{"MM_Tank.MDL", 3}}) {
        CBasicModel* model = models().LoadModel(step.file, true);
        ASSERT_NE(model, nullptr) << step.file;
        if (!first) first = model;
        EXPECT_EQ(model, first) << step.file;
        EXPECT_EQ(model->GetRefCount(), step.count) << step.file;
    }
    EXPECT_EQ(first->GetKind(), 257);
    EXPECT_EQ(first->GetManager(), &models());
    EXPECT_EQ(models().GetSharedCount(), 1u);
    // Starts as true so that the false checked below must have been written by FindList.
    bool isPrivate = true;
    EXPECT_TRUE(models().FindList(first, isPrivate));
    EXPECT_FALSE(isPrivate);

    // Duplicate without a new instance is one more user; with one, a
    // private copy.
    EXPECT_EQ(first->Duplicate(false, false), first);
    EXPECT_EQ(first->GetRefCount(), 4);
    // A new instance gets meshes of its own and starts at one user; it is listed as private and
    // leaves the original's count alone.
    CBasicModel* copy = first->Duplicate(true, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetMesh(0), first->GetMesh(0));
    EXPECT_EQ(copy->GetRefCount(), 1);
    // Asking for one more user of a private model is refused with null, and its count stays at 1.
    EXPECT_EQ(models().Duplicate(copy, false, true), nullptr) << "a private model has a single user";
    EXPECT_EQ(copy->GetRefCount(), 1);
    // ReleaseModel takes the pointer by reference and clears it, which guards the caller against
    // using a model that is gone.
    EXPECT_TRUE(models().ReleaseModel(copy, false)) << "a private model goes at its first release";
    EXPECT_EQ(copy, nullptr);
    EXPECT_EQ(models().GetPrivateCount(), 0u);

    // A model renamed by saving is found under its new name.
    world.Forget("mm_saved.mdl");
    // Forget above only lists the file for removal when the World goes, as the model writes it and
    // not World::Write.
    ASSERT_EQ(first->SaveFile("mm_saved.mdl", false), 0);
    EXPECT_EQ(models().FindShared("mm_tank.mdl"), nullptr);
    EXPECT_EQ(models().FindShared("MM_SAVED.mdl"), first);
}

// Both ways into the private table: a skinned model lands there even when a shared load is asked
// for, and so does a load with sharing turned off.
TEST_F(ModelManagerTest, SkinnedAndUnsharedModelsArePrivate)
{
    CBasicModel* a = models().LoadModel("mm_unit.mdl", true);
    CBasicModel* b = models().LoadModel("mm_unit.mdl", true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "a skinned model is read for every user";
    EXPECT_EQ(models().GetPrivateCount(), 2u);
    EXPECT_EQ(models().GetSharedCount(), 0u);

    // Unshared loads: the first reads the file, the next copies it deeply
    // while it is held, and once it is gone the file is read again.
    CBasicModel* own = models().LoadModel("mm_tank.mdl", false);
    CBasicModel* second = models().LoadModel("mm_tank.mdl", false);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, own);
    // Different mesh pointers show that the copy is deep and not a second model over the same
    // meshes.
    EXPECT_NE(second->GetMesh(1), own->GetMesh(1));
    EXPECT_STREQ(second->GetFileName(), "mm_tank.mdl");
    // Two skinned models and two unshared tanks.
    EXPECT_EQ(models().GetPrivateCount(), 4u);
    // Loops over the addresses of the variables because ReleaseModel clears the pointer it is
    // given.
    for (CBasicModel** held : {&a, &b, &own, &second}) EXPECT_TRUE(models().ReleaseModel(*held, false));
    EXPECT_EQ(models().GetPrivateCount(), 0u);
    CBasicModel* again = models().LoadModel("mm_tank.mdl", false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetRefCount(), 1);
    EXPECT_TRUE(models().ReleaseModel(again, true));
}

// Shows the two fates of a shared model whose count reaches 0 without deletion: a new user revives
// it, or a purge removes it.
TEST_F(ModelManagerTest, ReleaseWithoutDeletionWaitsForAPurgeOrANewUser)
{
    struct Case {
        bool purgeFirst;
        bool expectFound;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.purgeFirst);
        CBasicModel* model = models().LoadModel("mm_tank.mdl", true);
        ASSERT_NE(model, nullptr);
        // A second pointer goes into the release and is cleared; `model` can still be read because
        // releasing with false keeps the object in memory.
        CBasicModel* holder = model;
        EXPECT_TRUE(models().ReleaseModel(holder, false));
        EXPECT_EQ(holder, nullptr);
        EXPECT_EQ(model->GetRefCount(), 0);
        EXPECT_EQ(models().GetSharedCount(), 1u) << "still listed at count 0";
        if (c.purgeFirst) {
            // The result is the number of models deleted, here the single idle one.
            EXPECT_EQ(models().PurgeUnused(), 1);
        }
        CBasicModel* found = models().FindShared("mm_tank.mdl");
        EXPECT_EQ(found != nullptr, c.expectFound);
        if (found) {
            // FindShared counts as a new user, taking the model from 0 back to 1, so it needs a
            // matching release.
            EXPECT_EQ(found->GetRefCount(), 1);
            // With true the last release deletes the model at once, with no purge needed.
            EXPECT_TRUE(models().ReleaseModel(found, true));
        }
        EXPECT_EQ(models().GetSharedCount(), 0u);
        EXPECT_EQ(world.meshes.GetMeshCount(), 0u) << "a deleted model gives its meshes back";
    }

    // A private model goes at its first release, whoever else holds it.
    CBasicModel* own = models().LoadModel("mm_tank.mdl", false);
    ASSERT_NE(own, nullptr);
    models().AddReference(own);
    EXPECT_EQ(own->GetRefCount(), 2);
    // The count is 2 at this point, yet a single release empties the private table. Other pointers
    // to a private model are therefore dangling after its first release.
    EXPECT_TRUE(models().ReleaseModel(own, false));
    EXPECT_EQ(models().GetPrivateCount(), 0u);

    // A model no table holds changes nothing.
    Model stray(nullptr, &world.materials, &world.meshes);
    // The stray lives on the stack and was never registered with the manager. Release must refuse
    // it and leave the pointer as it was, because deleting it would free memory that does not come
    // from the heap.
    CBasicModel* pointer = &stray;
    EXPECT_FALSE(models().ReleaseModel(pointer, true));
    EXPECT_EQ(pointer, &stray);
    EXPECT_EQ(models().Duplicate(&stray, true, true), nullptr);
    EXPECT_EQ(models().GetPrivateCount(), 0u);
    CBasicModel* none = nullptr;
    // Releasing null succeeds and does nothing.
    EXPECT_TRUE(models().ReleaseModel(none, true));
}

// Compares Load, which picks the model kind from the file, with LoadModel, which takes one kind
// only, and checks which material manager each kind is given.
TEST_F(ModelManagerTest, LoadersCreatorsAndTheMemoryReport)
{
    CBasicModel* flat = models().Load("mm_flat.mdl", true, 0);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->GetKind(), 256);
    // Kind 256 works with the plain material lists and kind 257 with the real material manager;
    // the created models below split the same way.
    EXPECT_EQ(flat->GetMaterialManager(), &world.lists);
    // Dummy models are shared by name regardless of case too.
    EXPECT_EQ(models().Load("mm_FLAT.mdl", true, 0), flat);
    EXPECT_EQ(models().LoadModel("mm_flat.mdl", false), nullptr) << "the full-model loader takes MODEL files only";
    EXPECT_EQ(models().Load("mm_missing.mdl", true, 0), nullptr);

    CBasicModel* full = models().CreateModel(257, true, 0);
    CBasicModel* dummy = models().CreateModel(256, false, 0);
    // A kind other than the two known ones gives null.
    EXPECT_EQ(models().CreateModel(82, true, 0), nullptr);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(full->GetMaterialManager(), &world.materials);
    EXPECT_EQ(dummy->GetMaterialManager(), &world.lists);
    EXPECT_EQ(full->GetRefCount(), 1);
    EXPECT_EQ(models().FindShared(""), nullptr) << "models without a file name are never found";
    // The value World passes to the manager's constructor.
    EXPECT_EQ(models().GetCreationParam(), 100.0f);

    CMemoryStats stats;
    // Models of both kinds are alive here and the flat one holds a mesh, so each row named below
    // has something to report.
    models().ReportMemory(stats);
    for (const char* row : {"ModelManager", "Model", "DummyModel", "BasicModelBase", "MeshBase"})
        EXPECT_NE(stats.Find(row), nullptr) << row;
    ASSERT_NE(stats.Find("ModelManager"), nullptr);
    EXPECT_GE(stats.Find("ModelManager")->bytes, int32_t(4 * (1000 + 100)));
}

// Each text breaks off or goes wrong at a different stage of loading. Whatever was built up to
// that point must be given back: no model may stay registered and no mesh may stay counted.
TEST_F(ModelManagerTest, DamagedFilesGiveNullAndRegisterNothing)
{
    // Holds one material, so position 0 is the only valid one and the table entry USES 1 is past
    // the end.
    const std::string list = "MATERIAL_LIST MATERIAL 0 \"a\" TWO_SIDED END_OF_MATERIAL END_OF_MATERIAL_LIST ";
    // An intact mesh block. In the case of the helper without its end it follows where
    // END_OF_HELPER is expected.
    const std::string mesh = "MESH " + modeltest::PlainMesh("m", 0);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"another kind of file", "MESH \"m\" END_OF_MESH"},
        {"empty", ""},
        {"no name", "MODEL"},
        {"negative mesh index", "MODEL \"t\" " + list + "MATERIAL_TABLE MESH -1 USES 0 END_OF_MATERIAL_TABLE"},
        {"repeated mesh index",
         "MODEL \"t\" " + list + "MATERIAL_TABLE MESH 1 USES 0 MESH 1 USES 0 END_OF_MATERIAL_TABLE"},
        {"position past the list", "MODEL \"t\" " + list + "MATERIAL_TABLE MESH 0 USES 1 END_OF_MATERIAL_TABLE"},
        {"table without a list", "MODEL \"t\" MATERIAL_TABLE MESH 0 USES 0 END_OF_MATERIAL_TABLE"},
        {"MESH without USES", "MODEL \"t\" " + list + "MATERIAL_TABLE MESH 0 0 END_OF_MATERIAL_TABLE"},
        {"table cut short", "MODEL \"t\" " + list + "MATERIAL_TABLE MESH 0 USES"},
        {"damaged list", "MODEL \"t\" MATERIAL_LIST MATERIAL 0 \"a\" BOGUS END_OF_MATERIAL END_OF_MATERIAL_LIST"},
        {"mesh cut short", "MODEL \"t\" MESH \"m\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 3 0 0 0 1"},
        {"export version without a number", "MODEL \"t\" EXPORT_VERSION"},
        {"helper without its end", "MODEL \"t\" BASIC_HELPER \"h\" TYPE 0 " + mesh},
        {"helper with POINT", "MODEL \"t\" HELPER \"h\" POINT 1 2 3 END_OF_HELPER \"h\""},
        {"helper link failing", "MODEL \"t\" HELPER \"h\" LINKINFO LINK_TYPE SKIN BONES -1 END_OF_HELPER \"h\""},
        {"unknown bone in a skin",
         "MODEL \"t\" ANIMATED_MESH \"s\" LINKINFO LINK_TYPE SKIN BONES 1 BONE \"a\" PIVOT 1 0 0 0 0 1 0 0 0 0 1 0 0 "
         "0 0 1 END_OF_BONE END_OF_BONES END_OF_LINKINFO FIXED_VERTEX_ATTRIBS 1 3 WVERTS 1 0 0 0 1 1 \"b\" "
         "END_OF_MESH \"s\""},
    };
    for (const auto& c : cases) {
        // Reuses one file name, overwriting the text each time. Had a failed load registered the
        // name, later cases could be answered from the table instead of from the new text.
        world.Write("mm_damaged.mdl", c.text);
        // Each text goes through the shared path of Load and the unshared path of LoadModel, since
        // the two register models in different tables.
        EXPECT_EQ(models().Load("mm_damaged.mdl", true, 0), nullptr) << c.what;
        EXPECT_EQ(models().LoadModel("mm_damaged.mdl", false), nullptr) << c.what;
        EXPECT_EQ(models().GetSharedCount() + models().GetPrivateCount(), 0u) << c.what;
        EXPECT_EQ(world.meshes.GetMeshCount(), 0u) << c.what;
    }
}

// Runs the whole chain: attach a skeleton, Update to move bones and helpers, Upload before reading
// the skinned vertices, then copy and release while the skeleton's user count is followed from 1
// up to 3 and back.
TEST_F(ModelManagerTest, AttachedSkeletonsPoseSkinsAndMoveLinkedHelpers)
{
    BasicSkeleton* skeleton = world.skeletons.GetSkeleton("mm_rig.skl", true);
    ASSERT_NE(skeleton, nullptr);
    CBasicModel* unit = models().LoadModel("mm_unit.mdl", true);
    ASSERT_NE(unit, nullptr);
    // The -1 reports that something in the model did not bind; it does not undo the attachment,
    // which the next checks confirm.
    EXPECT_EQ(unit->AttachSkeleton(skeleton), -1) << "the basic helper has nothing to bind";
    EXPECT_EQ(unit->GetSkeleton(), skeleton) << "attached all the same";
    // One user from GetSkeleton and one from the attached model.
    EXPECT_EQ(skeleton->GetRefCount(), 2);

    // The hand helper sits 2 along x from the forearm's pivot, which turns
    // about z by 0, 45 and 90 degrees.
    const struct {
        // The forearm pivot is (10, 20, 30), so the offset (2, 0, 0) gives (12, 20) at 0 degrees,
        // (10 + 1.414, 20 + 1.414) at 45 and (10, 22) at 90. z stays at 30 since the turn is about
        // z.
        float time, x, y;
    } poses[] = {{0.0f, 12.0f, 20.0f}, {0.5f, 11.41421356f, 21.41421356f}, {1.0f, 10.0f, 22.0f}};
    // Fetched once before the loop: Update changes the helper's matrix in place, so the same
    // pointer shows each new pose.
    const BasicHelper* hand = unit->GetHelper(unit->FindHelperIndex("S_Hand"));
    for (const auto& pose : poses) {
        unit->Update(pose.time);
        const SVec3 at = hand->GetMatrix().GetTranslation();
        EXPECT_NEAR(at.x, pose.x, 1e-4f) << pose.time;
        EXPECT_NEAR(at.y, pose.y, 1e-4f) << pose.time;
        EXPECT_NEAR(at.z, 30.0f, 1e-4f) << pose.time;
    }
    // Vertex 2 hangs on the forearm alone: bind (3, -2, 1) under the link's
    // forearm pivot, carried by the bone at 90 degrees to (5, 27, 23).
    unit->Upload();
    // The skinned mesh comes first in the file, hence index 0. The vertex reflects the last pose
    // of the loop, time 1.0, so a change to the order of `poses` changes the values expected here.
    const float* vertex = unit->GetMesh(0)->GetVertex(2);
    EXPECT_NEAR(vertex[0], 5.0f, 1e-4f);
    EXPECT_NEAR(vertex[1], 27.0f, 1e-4f);
    EXPECT_NEAR(vertex[2], 23.0f, 1e-4f);

    // A copy binds its own links to the same skeleton.
    CBasicModel* copy = unit->Duplicate(true, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSkeleton(), skeleton);
    EXPECT_EQ(skeleton->GetRefCount(), 3);

    // Releasing a model detaches it first.
    EXPECT_TRUE(models().ReleaseModel(copy, true));
    EXPECT_TRUE(models().ReleaseModel(unit, true));
    EXPECT_EQ(skeleton->GetRefCount(), 1);
    EXPECT_TRUE(world.skeletons.ReleaseSkeleton(skeleton));
}

}  // namespace
}  // namespace jrx
