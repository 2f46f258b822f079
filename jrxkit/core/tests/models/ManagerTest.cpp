// The skeleton and mesh managers: sharing, reference counts, release and
// purge, lookups by name and key, and the growing mesh table.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/Bone.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {
namespace {

// "Forearm" comes before its parent "Upper", so the parent's name refers to a bone that has not
// been read yet. The first test checks that the two still get connected.
constexpr const char* kRig =
    "SKELETON \"Rig\"\n"
    "  BONE \"Forearm\"\n"
    "    PARENT \"Upper\"\n"
    "  END_OF_BONE \"Forearm\"\n"
    "  BONE \"Upper\"\n"
    "  END_OF_BONE \"Upper\"\n"
    "END_OF_SKELETON\n";

// Skeleton files in the working folder, read through the global file system.
class SkeletonManagerTest : public testing::Test {
protected:
    // The previous global file system is saved before it is replaced, so that TearDown can put it
    // back.
    void SetUp() override
    {
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&fileSystem);
        Write("models_manager_rig.skl", kRig);
        // The closing name "b" does not match the opening "a", and the skeleton is never closed.
        Write("models_manager_bad.skl", "SKELETON s BONE a END_OF_BONE b\n");
        // This file is readable but begins with a keyword other than SKELETON.
        Write("models_manager_other.skl", "MESH m\n");
    }
    void TearDown() override
    {
        for (const std::string& file : files) std::remove(file.c_str());
        // The global pointer has to leave fileSystem here, because that member is destroyed
        // together with the fixture soon after.
        tvk::SetGlobalFileSystem(previous);
    }
    // Writes with the C library, not through the file system under use. Binary mode keeps the line
    // ends as given, and a name is noted for removal once its file has been written.
    void Write(const char* file, const char* text)
    {
        std::FILE* out = std::fopen(file, "wb");
        // A failure here leaves Write only; SetUp goes on with the next file.
        ASSERT_NE(out, nullptr);
        std::fputs(text, out);
        std::fclose(out);
        files.emplace_back(file);
    }

    tvk::CVirtualFileSystem fileSystem;
    tvk::CVirtualFileSystem* previous = nullptr;
    std::vector<std::string> files;
    SkeletonManager manager;
};

TEST_F(SkeletonManagerTest, SharedLoadsCountPrivateLoadsReadAgain)
{
    // The flag true asks for a shared skeleton: the first call reads the file, and the second
    // returns the same object with its count raised from 1 to 2.
    BasicSkeleton* first = manager.GetSkeleton("models_manager_rig.skl", true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetManager(), &manager);
    EXPECT_STREQ(first->GetName(), "Rig");
    EXPECT_EQ(first->FindBone("Forearm")->GetParent(), first->FindBone("Upper"));
    BasicSkeleton* second = manager.GetSkeleton("models_manager_rig.skl", true);
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_EQ(manager.FindSkeleton("MODELS_MANAGER_RIG.skl"), nullptr) << "file names match in exact case";

    // With false the file is read again into an object of its own. It is listed under the same
    // name too, so the count is 2 while lookups still answer the earlier entry.
    BasicSkeleton* own = manager.GetSkeleton("models_manager_rig.skl", false);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, first);
    EXPECT_EQ(own->GetRefCount(), 1);
    EXPECT_EQ(manager.GetSkeletonCount(), 2);
    EXPECT_EQ(manager.FindSkeleton("models_manager_rig.skl"), first) << "the first listed is found";

    CMemoryStats stats;
    manager.ReportMemory(stats);
    EXPECT_NE(stats.Find("SkeletonManager"), nullptr);
    EXPECT_NE(stats.Find("Skeleton"), nullptr);

    // Releases: the pointer is cleared; the last one deletes and unlists.
    EXPECT_TRUE(manager.ReleaseSkeleton(second));
    // Only the holder that was passed is cleared. first still points to the skeleton, which now
    // has one reference.
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(first->GetRefCount(), 1);
    EXPECT_TRUE(manager.ReleaseSkeleton(first));
    EXPECT_EQ(first, nullptr);
    // The shared skeleton is gone, so the name now leads to the private one.
    EXPECT_EQ(manager.FindSkeleton("models_manager_rig.skl"), own) << "later entries move down";
    EXPECT_TRUE(manager.ReleaseSkeleton(own));
    EXPECT_EQ(manager.GetSkeletonCount(), 0);
    // Releasing a null holder counts as success and changes nothing.
    BasicSkeleton* none = nullptr;
    EXPECT_TRUE(manager.ReleaseSkeleton(none));
}

TEST_F(SkeletonManagerTest, FilesThatFailGiveNullAndListNothing)
{
    // The three files fail at different points: opening, reading a bone and recognizing the first
    // keyword. Shared and private loads must both leave the list empty.
    for (const char* file : {"models_manager_missing.skl", "models_manager_bad.skl", "models_manager_other.skl"}) {
        EXPECT_EQ(manager.GetSkeleton(file, true), nullptr) << file;
        EXPECT_EQ(manager.GetSkeleton(file, false), nullptr) << file;
    }
    EXPECT_EQ(manager.GetSkeletonCount(), 0);
}

TEST_F(SkeletonManagerTest, CreatedSkeletonsAreUnlistedAndKeptAtZero)
{
    // Kind 2 is refused, while kind 1 below is accepted.
    EXPECT_EQ(manager.CreateSkeleton(2), nullptr);
    BasicSkeleton* created = manager.CreateSkeleton(1);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetKind(), 1);
    EXPECT_EQ(created->GetRefCount(), 1);
    EXPECT_EQ(manager.GetSkeletonCount(), 0);
    // The count is now 2. The first release takes it to 1, returns true and clears its holder; the
    // second takes it to 0 but returns false and leaves the holder set.
    manager.AddReference(created);
    BasicSkeleton* holder = created;
    EXPECT_TRUE(manager.ReleaseSkeleton(holder));
    EXPECT_EQ(holder, nullptr);
    holder = created;
    EXPECT_FALSE(manager.ReleaseSkeleton(holder)) << "an unlisted skeleton is kept at 0";
    EXPECT_EQ(holder, created);
    EXPECT_EQ(created->GetRefCount(), 0);
    // The manager does not delete an unlisted skeleton when its count reaches 0, so the test has
    // to.
    delete created;
}

TEST_F(SkeletonManagerTest, CreateFromStreamPutsTheKeywordBack)
{
    for (const char* text : {kRig, "MESH m\n", ""}) {
        const tvk::CString source(text);  // the stream reads it in place
        std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(source));
        ASSERT_NE(stream, nullptr);
        // This call looks at the first keyword and gives a skeleton or null; the bones are read by
        // the Load below.
        std::unique_ptr<BasicSkeleton> skeleton(manager.CreateFromStream(*stream));
        // Compares addresses, not characters. That works because the loop list holds kRig itself.
        EXPECT_EQ(skeleton != nullptr, text == kRig) << text;
        if (skeleton) {
            EXPECT_EQ(skeleton->Load(*stream), 0) << "the reader sees \"SKELETON\" again";
            EXPECT_EQ(skeleton->GetBoneCount(), 2);
        }
    }
}

// The manager leaves referenced meshes to their holders: the tests drop
// their references and purge before it goes.
void DropAll(MeshManager& manager, const std::vector<MeshBase*>& meshes)
{
    // The counts are set directly, however many references the lookups added. Each pointer must
    // still be alive, since this writes into the mesh.
    for (MeshBase* mesh : meshes) mesh->refCount = 0;
    manager.PurgeUnreferenced();
    EXPECT_EQ(manager.GetMeshCount(), 0u);
}

// Plain meshes registered under a model's file name and their position.
TEST(MeshManager, FindsByNameAndKeyInSlotOrder)
{
    MeshManager manager;
    MeshBase* a0 = manager.CreateNamedMesh(0, nullptr, "units/tank.mdl", 0);
    MeshBase* a1 = manager.CreateNamedMesh(0, nullptr, "units/tank.mdl", 1);
    // Same name and same key as a0, but created later and so in a higher slot.
    MeshBase* twin = manager.CreateNamedMesh(0, nullptr, "units/tank.mdl", 0);
    MeshBase* anonymous = manager.CreateMesh(0, nullptr);
    ASSERT_TRUE(a0 && a1 && twin && anonymous);
    // Type 2 is refused and takes no slot, so the count below stays at 4.
    EXPECT_EQ(manager.CreateMesh(2, nullptr), nullptr);
    EXPECT_EQ(manager.GetMeshCount(), 4u);

    // Name and key must both match, and case matters in the name. An empty name and a null name
    // mean the same: with key -1 they find the mesh created without a name.
    const struct {
        const char* name;
        int32_t key;
        MeshBase* found;
    } cases[] = {
        {"units/tank.mdl", 0, a0},      {"units/tank.mdl", 1, a1}, {"units/tank.mdl", 2, nullptr},
        {"UNITS/tank.mdl", 0, nullptr}, {"", -1, anonymous},       {nullptr, -1, anonymous},
    };
    for (const auto& c : cases) {
        // A successful lookup hands out a reference, so the count must rise by exactly 1. It is
        // read before the call for that reason.
        const int32_t before = c.found ? c.found->refCount : 0;
        EXPECT_EQ(manager.FindMesh(c.name, c.key), c.found) << (c.name ? c.name : "null") << " " << c.key;
        if (c.found) {
            EXPECT_EQ(c.found->refCount, before + 1);
        }
    }
    EXPECT_EQ(twin->refCount, 1) << "the lower slot wins";
    DropAll(manager, {a0, a1, twin, anonymous});
}

TEST(MeshManager, ReleaseDeletesAtZeroOrLeavesItToThePurge)
{
    MeshManager manager;
    MeshBase* mesh = manager.CreateNamedMesh(0, nullptr, "m", 3);
    // With false no copy is made: the same mesh comes back with its count raised from 1 to 2.
    MeshBase* second = manager.CloneMesh(mesh, false);
    EXPECT_EQ(second, mesh);
    EXPECT_EQ(mesh->refCount, 2);
    // ReleaseMesh clears the pointer it is given, so a separate holder is passed and mesh keeps
    // the address for the checks below. After the deletion that address is only looked up, not
    // followed.
    MeshBase* first = mesh;
    EXPECT_TRUE(manager.ReleaseMesh(&first, true));
    EXPECT_EQ(first, nullptr);
    EXPECT_TRUE(manager.ContainsMesh(mesh)) << "one holder is left";
    EXPECT_TRUE(manager.ReleaseMesh(&second, true));
    EXPECT_EQ(second, nullptr);
    EXPECT_FALSE(manager.ContainsMesh(mesh));
    EXPECT_EQ(manager.GetMeshCount(), 0u);

    MeshBase* kept = manager.CreateNamedMesh(0, nullptr, "m", 4);
    MeshBase* holder = kept;
    // With false a mesh that reaches 0 stays in its slot until the next purge.
    EXPECT_TRUE(manager.ReleaseMesh(&holder, false));
    EXPECT_EQ(kept->refCount, 0);
    EXPECT_EQ(manager.FindMesh("m", 4), kept) << "released without deletion, still findable";
    // The successful FindMesh above raised the count to 1 again. Without this second release the
    // purge would find a referenced mesh and leave it.
    holder = kept;
    manager.ReleaseMesh(&holder, false);
    EXPECT_EQ(manager.PurgeUnreferenced(), 1);
    EXPECT_FALSE(manager.ContainsMesh(kept));

    MeshBase* none = nullptr;
    EXPECT_TRUE(manager.ReleaseMesh(&none, true));
    // This mesh lives on the stack and is in no slot, so the release must refuse it and leave the
    // holder as it was.
    MeshBase stranger;
    MeshBase* strangerHolder = &stranger;
    EXPECT_FALSE(manager.ReleaseMesh(&strangerHolder, true));
    EXPECT_EQ(strangerHolder, &stranger);
}

TEST(MeshManager, CopiesAreAnonymousAndOwnTheirData)
{
    MeshManager manager;
    MeshBase* mesh = manager.CreateNamedMesh(0, nullptr, "m", 0);
    // The remaining components are 0, so a vertex is three floats, as many as v holds.
    const int32_t format[kVertexComponents] = {3};
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(1);
    const float v[3] = {1.0f, 2.0f, 3.0f};
    mesh->AddVertex(v);
    // With true the data is copied into a new mesh with a count of 1, and the count of the
    // original does not change.
    MeshBase* copy = manager.CloneMesh(mesh, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, mesh);
    EXPECT_EQ(copy->refCount, 1);
    EXPECT_EQ(mesh->refCount, 1);
    EXPECT_EQ(copy->GetVertexCount(), 1);
    EXPECT_NE(copy->GetVertices(), mesh->GetVertices());
    // The copy takes over neither the name "m" nor the key 0, so it answers to the empty name and
    // -1.
    EXPECT_EQ(manager.FindMesh("", -1), copy);
    DropAll(manager, {mesh, copy});
}

TEST(MeshManager, GrowsByHundredSlotsAndKeepsEveryMeshFindable)
{
    MeshManager manager;
    EXPECT_EQ(manager.GetSlotCount(), 1000u);
    std::vector<MeshBase*> meshes;
    // The first 1000 meshes fill the table and the last one forces it to grow, which gives 1000 +
    // 100 = 1100 slots.
    for (int i = 0; i < 1001; ++i) meshes.push_back(manager.CreateNamedMesh(0, nullptr, "many", i));
    EXPECT_EQ(manager.GetSlotCount(), 1100u);
    // The steps 0, 100, ... 1000 cover the old slots and the first one added by the growth.
    for (int i = 0; i < 1001; i += 100) EXPECT_EQ(manager.FindMesh("many", i), meshes[size_t(i)]) << i;
    EXPECT_EQ(manager.FindMesh("many", 1000), meshes.back());

    CMemoryStats stats;
    manager.ReportMemory(stats);
    ASSERT_NE(stats.Find("MeshManager"), nullptr);
    // The report has to cover at least the descriptors of all 1100 slots, used or not.
    EXPECT_GE(stats.Find("MeshManager")->bytes, int32_t(1100 * sizeof(SMeshDesc)));
    EXPECT_NE(stats.Find("MeshBase"), nullptr);
    DropAll(manager, meshes);
}

// Freed slots are taken lowest first, whatever the order they were freed
// in, so that FindMesh keeps answering the earliest of equal meshes.
TEST(MeshManager, ReusesTheLowestFreeSlotFirst)
{
    MeshManager manager;
    std::vector<MeshBase*> meshes;
    for (int i = 0; i < 1001; ++i) meshes.push_back(manager.CreateNamedMesh(0, nullptr, "many", i));
    // The higher slot is freed first, so reusing slots in the order they were freed would give 700
    // before 5.
    for (const size_t freed : {700, 5}) {
        MeshBase* holder = meshes[freed];
        ASSERT_TRUE(manager.ReleaseMesh(&holder, true));
        EXPECT_FALSE(manager.ContainsMesh(meshes[freed]));
    }
    // Slot 300 is freed through the purge, so both ways of freeing take part.
    meshes[300]->refCount = 0;
    EXPECT_EQ(manager.PurgeUnreferenced(), 1);
    // Erasing from the highest index down keeps the lower indices valid; removing 5 first would
    // shift the other two.
    for (const size_t freed : {700, 300, 5}) meshes.erase(meshes.begin() + std::ptrdiff_t(freed));

    std::vector<MeshBase*> twins;
    // The twins should land in the slots 5, 300 and 700, and the fourth in 1001, the first one not
    // used yet. None of this makes the table grow beyond 1100.
    for (int i = 0; i < 4; ++i) twins.push_back(manager.CreateNamedMesh(0, nullptr, "twin", 0));
    EXPECT_EQ(manager.GetSlotCount(), 1100u);
    for (size_t i = 0; i < twins.size(); ++i) {
        // All twins share one name and key, so the answer shows which of those left has the lowest
        // slot. Releasing it lets the next one show.
        EXPECT_EQ(manager.FindMesh("twin", 0), twins[i]) << i;
        // The lookup made the count 2, so two releases are needed. The count is copied before the
        // loop, because the mesh must not be read once the last release has deleted it.
        for (int32_t held = twins[i]->refCount; held > 0; --held) {
            MeshBase* holder = twins[i];
            ASSERT_TRUE(manager.ReleaseMesh(&holder, true));
        }
        EXPECT_FALSE(manager.ContainsMesh(twins[i]));
    }
    EXPECT_EQ(manager.FindMesh("twin", 0), nullptr);
    DropAll(manager, meshes);
}

// Meshes created and released in bulk, as text and scenes do each frame:
// every mesh still registered stays findable and released ones are gone,
// whatever order the releases come in.
TEST(MeshManager, KeepsTrackOfEveryMeshThroughBulkRelease)
{
    MeshManager manager;
    std::vector<MeshBase*> meshes;
    const auto create = [&](int count) {
        for (int i = 0; i < count; ++i) meshes.push_back(manager.CreateMesh(0, nullptr));
    };
    create(3000);
    std::vector<MeshBase*> released;
    // The condition tests i before lowering it, so the loop runs from the last index to 0 without
    // wrapping. Going backward also means that an erase shifts only meshes already visited.
    for (size_t i = meshes.size(); i-- > 0;) {
        // Of the indices 0 to 2999, 1000 are multiples of 3, 429 of 7 and 143 of both, so 1286
        // meshes are released in a scattered pattern.
        if (i % 3 == 0 || i % 7 == 0) {
            released.push_back(meshes[i]);
            MeshBase* holder = meshes[i];
            ASSERT_TRUE(manager.ReleaseMesh(&holder, false)) << i;
            meshes.erase(meshes.begin() + std::ptrdiff_t(i));
        }
    }
    // The releases above passed false, so these meshes are still listed at count 0 and the purge
    // must remove every one of them.
    EXPECT_EQ(manager.PurgeUnreferenced(), int(released.size()));
    // This adds to the 1714 survivors, giving 3214 meshes, with freed slots available for reuse.
    create(1500);
    EXPECT_EQ(manager.GetMeshCount(), uint32_t(meshes.size()));
    for (size_t i = 0; i < meshes.size(); ++i) ASSERT_TRUE(manager.ContainsMesh(meshes[i])) << i;
    // Every second mesh is now deleted at once, without a purge. The pointers stay in the vector
    // so that their absence can be checked by address.
    for (size_t i = 0; i < meshes.size(); i += 2) {
        MeshBase* holder = meshes[i];
        ASSERT_TRUE(manager.ReleaseMesh(&holder, true)) << i;
        EXPECT_FALSE(manager.ContainsMesh(meshes[i])) << i;
    }
    // Checked again after all releases, because removing one mesh could have lost track of
    // another.
    for (size_t i = 1; i < meshes.size(); i += 2) ASSERT_TRUE(manager.ContainsMesh(meshes[i])) << i;
    std::vector<MeshBase*> kept;
    for (size_t i = 1; i < meshes.size(); i += 2) kept.push_back(meshes[i]);
    DropAll(manager, kept);
}

// Deleted plain meshes come back from CreateMesh: whatever they held, they
// must be what a new mesh is, and a skinned mesh never comes back as plain.
TEST(MeshManager, ReusedMeshesAreAsNew)
{
    MeshManager manager;
    MeshBase* used = manager.CreateNamedMesh(0, nullptr, "used", 7);
    // The sizes add up to 3 + 2 + 3 + 4 = 12 floats, which is the length of vertex below.
    const int32_t format[kVertexComponents] = {3, 2, 3, 4, 0, 0, 0};
    used->SetVertexFormat(format, 1.0f);
    used->AllocVertices(1);
    const float vertex[12] = {1, 2, 3, 0, 0, 0, 0, 1, 1, 1, 1, 1};
    used->AddVertex(vertex);
    used->AddGenericAttrib(5, 0, nullptr);
    used->AllocPrimitiveGroups(1);
    const uint32_t indices[3] = {0, 0, 0};
    SPrimitiveGroup group = SPrimitiveGroup::Make(gtList, 2, indices, 3);
    used->SetPrimitiveGroup(group, 0);
    MeshBase* skinned = manager.CreateMesh(1, nullptr);
    // The loop variable is a copy, so the releases clear the copy; used and skinned keep addresses
    // that are not followed afterwards.
    for (MeshBase* holder : {used, skinned}) ASSERT_TRUE(manager.ReleaseMesh(&holder, true));

    // A mesh built directly, outside the manager, is the measure for the ones handed out.
    const MeshBase reference;
    std::vector<MeshBase*> made;
    // One plain mesh was released but three are created, so reused and newly made meshes go
    // through the same checks.
    for (int i = 0; i < 3; ++i) {
        MeshBase* mesh = manager.CreateMesh(0, nullptr);
        made.push_back(mesh);
        EXPECT_EQ(mesh->GetMeshType(), 0);
        EXPECT_TRUE(mesh->IsFormatEqual(reference.GetComponents())) << i;
        EXPECT_EQ(mesh->GetVertexSize(), reference.GetVertexSize()) << i;
        EXPECT_EQ(mesh->GetVertexCount(), 0) << i;
        EXPECT_EQ(mesh->GetVertices(), nullptr) << i;
        EXPECT_EQ(mesh->GetGroupSlots(), 0) << i;
        EXPECT_EQ(mesh->GetGroupCount(), 0) << i;
        EXPECT_TRUE(mesh->GetGenericAttribs().empty()) << i;
        EXPECT_EQ(mesh->GetGenericData(), nullptr) << i;
        EXPECT_STREQ(mesh->GetName().CStr(), "") << i;
        EXPECT_EQ(mesh->GetBoxMax(), reference.GetBoxMax()) << i;
        EXPECT_EQ(mesh->GetBoxMin(), reference.GetBoxMin()) << i;
        EXPECT_EQ(mesh->refCount, 1) << i;
    }
    // The name must be gone together with the mesh that carried it.
    EXPECT_EQ(manager.FindMesh("used", 7), nullptr);
    MeshBase* second = manager.CreateMesh(1, nullptr);
    EXPECT_EQ(second->GetMeshType(), 1);
    made.push_back(second);
    DropAll(manager, made);
}

// A shaped mesh, new or a spare that held another format, groups and
// attributes, must be what the create and the three shaping calls make.
TEST(MeshManager, ShapedMeshesAreWhatTheStepByStepShapeMakes)
{
    // Three and two floats make a vertex of 5 floats.
    const int32_t format[kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
    for (const bool fromSpare : {false, true}) {
        SCOPED_TRACE(fromSpare);
        MeshManager manager;
        if (fromSpare) {
            MeshBase* used = manager.CreateNamedMesh(0, nullptr, "used", 7);
            // The spare differs in each respect that could be left over: another format, 40
            // vertices against 8, an attribute, and 3 groups against 2.
            const int32_t other[kVertexComponents] = {3, 3, 0, 4, 0, 0, 0};
            used->SetVertexFormat(other, 1.0f);
            used->AllocVertices(40);
            used->AddGenericAttrib(5, 0, nullptr);
            used->AllocPrimitiveGroups(3);
            ASSERT_TRUE(manager.ReleaseMesh(&used, true));
        }
        // Created before stepped, so the one spare, if there is one, goes to the mesh under test.
        MeshBase* shaped = manager.CreateShapedMesh(format, 8, 2);
        MeshBase* stepped = manager.CreateMesh(0, nullptr);
        stepped->SetVertexFormat(format, 1.0f);
        stepped->AllocVerticesUnset(8);
        stepped->AllocPrimitiveGroups(2);
        EXPECT_TRUE(manager.ContainsMesh(shaped));
        EXPECT_EQ(manager.GetMeshCount(), 2u);
        EXPECT_EQ(shaped->refCount, 1);
        EXPECT_TRUE(shaped->IsFormatEqual(stepped->GetComponents()));
        EXPECT_EQ(shaped->GetVertexSize(), 5);
        EXPECT_EQ(shaped->GetVertexCount(), stepped->GetVertexCount());
        // Only the presence of the vertex memory is checked. No values have been written to it, so
        // there is nothing to compare.
        EXPECT_NE(shaped->GetVertices(), nullptr);
        EXPECT_EQ(shaped->GetGroupSlots(), stepped->GetGroupSlots());
        EXPECT_EQ(shaped->GetGroupCount(), 0);
        // The two group slots exist but are empty, which is why the group count above is 0 while
        // slot 1 can be read.
        EXPECT_EQ(shaped->GetGroup(1).indexCount, 0);
        EXPECT_TRUE(shaped->GetGenericAttribs().empty());
        EXPECT_EQ(shaped->GetGenericData(), nullptr);
        EXPECT_STREQ(shaped->GetName().CStr(), "");
        EXPECT_EQ(shaped->GetBoxMax(), stepped->GetBoxMax());
        EXPECT_EQ(shaped->GetBoxMin(), stepped->GetBoxMin());
        EXPECT_EQ(manager.FindMesh("used", 7), nullptr);
        DropAll(manager, {shaped, stepped});
    }
}

// A mesh handed out again writes 2-byte groups into the index room it kept:
// the group must hold exactly the new indices, whatever the old group was.
TEST(MeshManager, TwoByteGroupsOnReusedMeshesHoldOnlyTheirIndices)
{
    // The old group is absent, longer than the new one, shorter, or made of 4-byte indices.
    const struct {
        int oldSize, oldCount;  // the group the mesh held before; count 0: none
    } cases[] = {{2, 0}, {2, 12}, {2, 3}, {4, 12}};
    const uint16_t wanted[6] = {0, 1, 3, 1, 2, 3};
    for (const auto& c : cases) {
        MeshManager manager;
        MeshBase* old = manager.CreateMesh(0, nullptr);
        if (c.oldCount > 0) {
            // The value 9 does not occur in wanted, so an index left over from the old group would
            // be seen.
            const std::vector<uint32_t> indices(size_t(c.oldCount), 9u);
            old->AllocPrimitiveGroups(1);
            SPrimitiveGroup group = SPrimitiveGroup::Make(gtStrip, c.oldSize, indices.data(), c.oldCount);
            old->SetPrimitiveGroup(group, 0);
        }
        ASSERT_TRUE(manager.ReleaseMesh(&old, true));
        MeshBase* mesh = manager.CreateMesh(0, nullptr);
        mesh->AllocPrimitiveGroups(1);
        mesh->SetPrimitiveGroup16(0, gtList, wanted, 6);
        ASSERT_EQ(mesh->GetGroupCount(), 1) << c.oldSize << "/" << c.oldCount;
        const SPrimitiveGroup& group = mesh->GetGroup(0);
        EXPECT_EQ(group.type, gtList);
        EXPECT_EQ(group.indexSize, 2);
        EXPECT_EQ(group.indexCount, 6);
        // Comparing the whole vector also checks its size: after an old group of 12 it must have
        // shrunk to 6.
        EXPECT_EQ(group.indices16, std::vector<uint16_t>(wanted, wanted + 6)) << c.oldSize << "/" << c.oldCount;
        EXPECT_TRUE(group.indices32.empty());
        DropAll(manager, {mesh});
    }
}

// A mesh handed out again keeps the start of an index pattern for the next
// group of that pattern: whatever its first group went through before, the
// new group must hold exactly the pattern's first indices.
TEST(MeshManager, PatternGroupsOnReusedMeshesHoldExactlyThePatternsStart)
{
    // Each six indices describe two triangles over four vertices, and the next six are the same
    // plus 4. Cutting the pattern at 6, 12 or 18 therefore gives whole groups of two triangles.
    static const uint16_t pattern[18] = {0, 1, 3, 1, 2, 3, 4, 5, 7, 5, 6, 7, 8, 9, 11, 9, 10, 11};
    static const uint16_t other[18] = {};
    enum EChange { kNone, kAppend, kOverwrite, kWiden };
    // The first three cases reuse the same pattern at a shorter, longer and equal length. The
    // others make the kept indices differ from the pattern, by another source array, an append, an
    // overwrite or a change of index size, so they may not be taken as already right.
    const struct {
        const uint16_t* oldPattern;
        int oldCount;
        EChange change;  // what happened to the old group after it was set
        int count;
    } cases[] = {{pattern, 12, kNone, 6},  {pattern, 6, kNone, 18},   {pattern, 12, kNone, 12},
                 {other, 12, kNone, 12},   {pattern, 6, kAppend, 12}, {pattern, 12, kOverwrite, 12},
                 {pattern, 12, kWiden, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oldCount << " " << int(c.change) << " " << c.count);
        MeshManager manager;
        MeshBase* old = manager.CreateMesh(0, nullptr);
        // Kept because ReleaseMesh clears old.
        MeshBase* const address = old;
        old->AllocPrimitiveGroups(1);
        old->SetPatternGroup16(0, gtList, c.oldPattern, c.oldCount);
        if (c.change == kAppend) {
            MeshBase more;
            more.AllocPrimitiveGroups(1);
            more.SetPrimitiveGroup16(0, gtList, other, 6);
            // The old group now starts with six pattern indices followed by what was appended. The
            // new group asks for 12, so the second half must be written afresh.
            old->Append(more, false);
        } else if (c.change == kOverwrite) {
            // Same type and same count as before, so neither of them reveals that the indices have
            // changed.
            old->SetPrimitiveGroup16(0, gtList, other, c.oldCount);
        } else if (c.change == kWiden) {
            // The indices become 4 bytes wide, while the new group must hold 2-byte indices again
            // and leave the wide list empty.
            old->SetIndexSize(4);
        }
        ASSERT_TRUE(manager.ReleaseMesh(&old, true));
        MeshBase* mesh = manager.CreateMesh(0, nullptr);
        // If another mesh came back, the case would say nothing about reuse, so it stops here.
        ASSERT_EQ(mesh, address) << "the spare comes back";
        mesh->AllocPrimitiveGroups(1);
        mesh->SetPatternGroup16(0, gtList, pattern, c.count);
        ASSERT_EQ(mesh->GetGroupCount(), 1);
        const SPrimitiveGroup& group = mesh->GetGroup(0);
        EXPECT_EQ(group.type, gtList);
        EXPECT_EQ(group.indexSize, 2);
        EXPECT_EQ(group.indexCount, c.count);
        EXPECT_EQ(group.indices16, std::vector<uint16_t>(pattern, pattern + c.count));
        EXPECT_TRUE(group.indices32.empty());
        DropAll(manager, {mesh});
    }
}

// Freed slots hand their descriptors to later meshes: a descriptor that
// named a mesh must not lend that name to an anonymous one.
TEST(MeshManager, ReusedDescriptorsCarryNothingOver)
{
    MeshManager manager;
    MeshBase* named = manager.CreateNamedMesh(0, nullptr, "units/tank.mdl", 3);
    ASSERT_TRUE(manager.ReleaseMesh(&named, true));
    // The key is 3 again, so only the name tells the new mesh from the old one.
    MeshBase* anonymous = manager.CreateNamedMesh(0, nullptr, "", 3);
    EXPECT_EQ(manager.FindMesh("units/tank.mdl", 3), nullptr);
    EXPECT_EQ(manager.FindMesh("", 3), anonymous);
    DropAll(manager, {anonymous});
}

// A mesh notes the slot of the first manager that lists it; a second
// listing goes into the slot index. Answers must still come from the lowest
// slot, whichever of the two holds it, and from each manager's own listing.
TEST(MeshManager, MeshesListedTwiceAnswerByTheirLowestSlot)
{
    MeshManager manager;
    MeshBase* filler = manager.CreateMesh(0, nullptr);
    MeshBase* mesh = manager.CreateMesh(0, nullptr);
    MeshBase* holder = filler;
    ASSERT_TRUE(manager.ReleaseMesh(&holder, true));
    manager.Register(mesh, "again", 7);  // the freed slot 0, below the noted slot 1
    // Together with the reference from its creation the mesh now has two. The second pass of the
    // loop takes it to 0, which empties slot 0 and leaves slot 1 listed.
    manager.AddReference(mesh);
    for (int i = 0; i < 2; ++i) {
        holder = mesh;
        ASSERT_TRUE(manager.ReleaseMesh(&holder, true));
    }
    EXPECT_EQ(manager.GetMeshCount(), 1u);
    EXPECT_TRUE(manager.ContainsMesh(mesh));
    EXPECT_EQ(manager.FindMesh("again", 7), nullptr) << "the lower slot went";
    EXPECT_EQ(manager.FindMesh("", -1), mesh) << "the noted slot stays";

    // Another manager lists the same mesh through its index: each answers
    // from its own listing, and a release there leaves the first alone.
    {
        MeshManager other;
        MeshBase* own = other.CreateMesh(0, nullptr);
        other.Register(mesh, "", -1);
        EXPECT_TRUE(other.ContainsMesh(mesh));
        // In this manager own has slot 0 and mesh slot 1, both without a name and with key -1, so
        // own must be the answer.
        EXPECT_EQ(other.FindMesh("", -1), own);
        // The count belongs to the mesh and is shared by both managers: it goes from 3 to 2
        // through other, then from 2 to 1 through manager, and so neither release removes a
        // listing.
        mesh->refCount = 3;
        holder = mesh;
        EXPECT_TRUE(other.ReleaseMesh(&holder, false));
        EXPECT_EQ(mesh->refCount, 2);
        holder = mesh;
        EXPECT_TRUE(manager.ReleaseMesh(&holder, true));
        EXPECT_TRUE(manager.ContainsMesh(mesh)) << "one holder is left";
        MeshBase stranger;
        EXPECT_FALSE(other.ContainsMesh(&stranger));
        holder = &stranger;
        EXPECT_FALSE(other.ReleaseMesh(&holder, true));
        // The mesh still has one reference, so the purge may remove own only.
        own->refCount = 0;
        EXPECT_EQ(other.PurgeUnreferenced(), 1);
        EXPECT_EQ(other.GetMeshCount(), 1u) << "the other leaves the held mesh listed";
    }
    // The mesh went to the spares at its release to zero while its other
    // slot kept its address: held there, the teardown deletes it once.
    EXPECT_EQ(manager.FindMesh("", -1), mesh);
}

// Spares come back oldest first, also once their ring has wrapped around,
// and text-shaped spares come back shaped whatever they held.
TEST(MeshManager, SparesComeBackInTheOrderTheyWent)
{
    MeshManager manager;
    const int32_t format[kVertexComponents] = {3, 2, 0, 0, 0, 0, 0};
    std::vector<MeshBase*> previous;
    for (int round = 0; round < 4; ++round) {
        std::vector<MeshBase*> made;
        // The vertex counts run through 0, 4, ... 24 and repeat every seven meshes.
        for (size_t i = 0; i < 1500; ++i) made.push_back(manager.CreateShapedMesh(format, int(i % 7) * 4, 1));
        if (!previous.empty()) {
            // Equal vectors mean the same addresses in the same order, which requires that the
            // spare released first is handed out first. The first round has nothing to compare
            // with.
            EXPECT_EQ(made, previous) << round;
        }
        EXPECT_EQ(manager.GetMeshCount(), made.size());
        // 1499 % 7 is 1, so the last mesh has 4 vertices.
        EXPECT_EQ(made.back()->GetVertexCount(), 1499 % 7 * 4);
        // Copied before the release, which is handed the array of made itself. Releasing in array
        // order sets the order the next round expects.
        previous = made;
        EXPECT_EQ(manager.ReleaseMeshes(made.data(), made.size()), made.size());
    }
    EXPECT_EQ(manager.GetMeshCount(), 0u);
}

}  // namespace
}  // namespace jrx
