/*
 * Checks CDummyMaterialManager, which keeps materials as a name, one texture and a reference
 * count, and reads and writes them as text lists. Ids are negative: slot 0 is the permanent empty
 * material with id -2, and slot n has id -n - 2. Adding a material gives it no reference; a model
 * takes one with AddRefMaterial and gives it back with ReleaseMaterial. Materials read from a list
 * also stay in a loaded list until PurgeLoadedMaterials empties it and drops those that gained no
 * reference. Textures come from a CTextureManager that several managers can share.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "jrxkit/core/tests/render/RenderFixtures.h"
#include "platform/window/HiddenGLContext.h"

using jrx::CDummyMaterialManager;

namespace {

class DummyMaterialManagerTest : public ::testing::Test {
protected:
    // The textures need a working GL context, so that is checked first; a failed ASSERT here keeps
    // the test body from running. The two image files must exist before a material names them.
    void SetUp() override
    {
        ASSERT_TRUE(gl.IsValid()) << plat::GetVideoError();
        textures.Init(nullptr, 1);
        ASSERT_TRUE(files.WriteTga("dm_rock.tga", 10, 20, 30));
        ASSERT_TRUE(files.WriteTga("dm_moss.tga", 40, 50, 60));
    }

    int Read(const std::string& text)
    {
        std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
        return materials->ReadMaterialList(*s);
    }
    // Rewrites `ids` in place: each material id becomes its index in the written list.
    std::string Write(std::vector<int32_t>& ids)
    {
        jrx::CMemSaveStream out(false);
        EXPECT_EQ(materials->WriteMaterialList(out, ids), 0);
        return std::string(out.GetBuffer(), out.GetSize());
    }
    // The id must belong to a live material, because the result is dereferenced unchecked.
    int RefCount(int id) const { return materials->GetMaterial(id)->refCount; }

    // The order of these members matters. They are destroyed in reverse, so the materials go
    // before the texture manager they point to, and the GL context goes last.
    plat::HiddenGLContext gl{16, 16};
    render_test::FolderFixture files;
    jrx::CTextureManager textures{false, false, 1};
    std::unique_ptr<CDummyMaterialManager> materials = std::make_unique<CDummyMaterialManager>(&textures);
};

}  // namespace

TEST_F(DummyMaterialManagerTest, IdsNamesAndTheEmptyMaterial)
{
    EXPECT_TRUE(materials->IsMaterialId(-2));
    EXPECT_FALSE(materials->IsMaterialId(-1));
    EXPECT_FALSE(materials->IsMaterialId(0));
    EXPECT_FALSE(materials->IsMaterialId(-3));

    const int rock = materials->AddMaterial("rock", "dm_rock.tga");
    // The empty material holds slot 0, so the first one added gets slot 1 and id -3.
    EXPECT_EQ(rock, -3);
    // The second file name is ignored: the first texture stays with the name.
    EXPECT_EQ(materials->AddMaterial("rock", "dm_moss.tga"), rock) << "an existing name keeps its material";
    EXPECT_EQ(RefCount(rock), 0);
    EXPECT_GE(materials->GetMaterial(rock)->texture, 0);
    EXPECT_EQ(materials->GetMaterial(materials->AddMaterial("bare", ""))->texture, -1);

    // The empty material loses a reference but is never removed.
    ASSERT_TRUE(materials->AddRefMaterial(-2));
    // The count drops to 0 with the delete flag set, which would remove an ordinary material.
    EXPECT_TRUE(materials->ReleaseMaterial(-2, true));
    EXPECT_EQ(RefCount(-2), 0);
    EXPECT_TRUE(materials->IsMaterialId(-2));
    materials->RemoveUnusedMaterials();
    EXPECT_TRUE(materials->IsMaterialId(-2));
    // Rock never got a reference, so the sweep removes it, and its old id is refused by the calls
    // below.
    EXPECT_FALSE(materials->IsMaterialId(rock));

    EXPECT_FALSE(materials->ReleaseMaterial(-1, true));
    EXPECT_FALSE(materials->ReleaseMaterial(rock, true)) << "removed";
    EXPECT_FALSE(materials->ReleaseMaterial(-4000, true));
    EXPECT_FALSE(materials->AddRefMaterial(rock));
}

TEST_F(DummyMaterialManagerTest, ReleaseRemovesOnlyWhenAskedAndGivesTheTextureBack)
{
    const int rock = materials->AddMaterial("rock", "dm_rock.tga");
    // The texture id is saved now because the material can no longer be asked for it after its
    // removal.
    const int texture = materials->GetMaterial(rock)->texture;
    ASSERT_TRUE(materials->AddRefMaterial(rock));
    ASSERT_TRUE(materials->AddRefMaterial(rock));
    // Two references are returned without the delete flag, so the count reaches 0 and the material
    // stays. A new reference released with the flag then removes it.
    EXPECT_TRUE(materials->ReleaseMaterial(rock, false));
    EXPECT_TRUE(materials->ReleaseMaterial(rock, false));
    EXPECT_TRUE(materials->IsMaterialId(rock)) << "kept without the delete flag";
    ASSERT_TRUE(materials->AddRefMaterial(rock));
    EXPECT_TRUE(materials->ReleaseMaterial(rock, true));
    EXPECT_FALSE(materials->IsMaterialId(rock));
    // The texture stays cached in the texture manager, without references.
    EXPECT_EQ(textures.Release(texture, false), -1);
    // The freed slot is taken again.
    EXPECT_EQ(materials->AddMaterial("moss", "dm_moss.tga"), rock);
}

TEST_F(DummyMaterialManagerTest, ListsReadKeepNamesAndTextureFiles)
{
    // The end word alone is a valid, empty list.
    EXPECT_EQ(Read("END_OF_MATERIAL_LIST"), 0);
    EXPECT_TRUE(materials->GetLoadedList().empty());

    ASSERT_EQ(Read("MATERIAL 0 \"unused\" DIFFUSE_COLOR 1 1 1 SPECULAR_LEVEL 0.5 END_OF_MATERIAL\n"
                   "MATERIAL 1 \"rock\" AMBIENT_COLOR 0 0 0\n"
                   "  TEXTURE 0 FILE_NAME \"dm_moss.tga\" U_WRAP V_WRAP END_OF_TEXTURE\n"
                   "  TEXTURE 1 FILE_NAME \"dm_rock.tga\" END_OF_TEXTURE\n"
                   "END_OF_MATERIAL\n"
                   "END_OF_MATERIAL_LIST"),
              0);
    // A copy is needed: the purge below empties the manager's list, while these ids are still
    // checked afterwards.
    const std::vector<int32_t> loaded = materials->GetLoadedList();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(materials->GetMaterial(loaded[0])->texture, -1);
    const char* file = textures.GetFileName(materials->GetMaterial(loaded[1])->texture);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file, "dm_rock.tga") << "the last FILE_NAME wins";

    // A model takes the second material only; ending its load drops the first.
    ASSERT_TRUE(materials->AddRefMaterial(loaded[1]));
    // The first material has no reference and is removed. The second keeps the count of 1 taken
    // above, so the loaded list adds none of its own. The result is true when there was a list to
    // clear, and false on the second call.
    EXPECT_TRUE(materials->PurgeLoadedMaterials());
    EXPECT_FALSE(materials->IsMaterialId(loaded[0]));
    EXPECT_EQ(RefCount(loaded[1]), 1);
    EXPECT_TRUE(materials->GetLoadedList().empty());
    EXPECT_FALSE(materials->PurgeLoadedMaterials());

    // Each text must fail as a whole, even where its first part is well formed.
    const char* broken[] = {
        "MATERIAL 0 \"a\" END_OF_MATERIAL",                                 // no list end
        "MATERIAL 0 \"a\" TWO_SIDED END_OF_MATERIAL END_OF_MATERIAL_LIST",  // a full-list item
        "MATERIAL 0 \"a\" TEXTURE 0 MIN_FILTER LINEAR END_OF_TEXTURE END_OF_MATERIAL END_OF_MATERIAL_LIST",
        "MATERIAL 0 \"a\" TEXTURE 0 FILE_NAME",  // input ends in a texture
        "MATERIAL 0",                            // no name
        "END_OF_MATERIAL",
    };
    for (const char* text : broken) EXPECT_EQ(Read(text), -1) << text;

    // What was read before the failure stays registered and listed (the list
    // grows until the model ends its load).
    const size_t before = materials->GetLoadedList().size();
    // The first record is complete and stays. The second has one number for a colour, where
    // DIFFUSE_COLOR above has three, and adds nothing to the list. The count is relative because
    // the broken texts above may have left entries too.
    ASSERT_EQ(Read("MATERIAL 0 \"kept\" END_OF_MATERIAL MATERIAL 1 \"b\" SPECULAR_COLOR 1 END_OF_MATERIAL"), -1);
    ASSERT_EQ(materials->GetLoadedList().size(), before + 1);
    EXPECT_STREQ(materials->GetMaterial(materials->GetLoadedList().back())->name.CStr(), "kept");
}

TEST_F(DummyMaterialManagerTest, ListsWriteEveryDistinctIdOnceAndReadBack)
{
    const int rock = materials->AddMaterial("rock", "dm_rock.tga");
    const int bare = materials->AddMaterial("bare", "");
    std::vector<int32_t> ids = {rock, rock, bare};
    const std::string text = Write(ids);
    // Rock appears twice but is written once, so both of its entries become 0 and bare becomes 1.
    EXPECT_EQ(ids, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(text,
              "  MATERIAL 0 \"rock\"\r\n"
              "  TEXTURE 0\r\n"
              "    FILE_NAME \"dm_rock.tga\"\r\n"
              "  END_OF_TEXTURE\r\n"
              "  END_OF_MATERIAL\r\n"
              "  MATERIAL 1 \"bare\"\r\n"
              "  END_OF_MATERIAL\r\n"
              "END_OF_MATERIAL_LIST\r\n");

    // A second manager on the same texture manager starts without these materials, so what it
    // finds must come from the text.
    CDummyMaterialManager other(&textures);
    std::unique_ptr<jrx::CLoadStream> s(jrx::CLoadStream::CreateLoadStream(text.c_str(), 0));
    ASSERT_EQ(other.ReadMaterialList(*s), 0);
    ASSERT_EQ(other.GetLoadedList().size(), 2u);
    EXPECT_STREQ(other.GetMaterial(other.GetLoadedList()[0])->name.CStr(), "rock");
    EXPECT_EQ(other.GetMaterial(other.GetLoadedList()[0])->texture, materials->GetMaterial(rock)->texture)
        << "the texture is shared by file name";
}

TEST_F(DummyMaterialManagerTest, ApplyBindsTheTextureAndAsksForNormals)
{
    const int rock = materials->AddMaterial("rock", "dm_rock.tga");
    const int bare = materials->AddMaterial("bare", nullptr);
    jrx::AttributeBindingList attributes;
    // The mask starts at 1. Each case adds 4, and the textured one also adds 2 and sets units[0]
    // to texture unit 0.
    struct Case {
        int id;
        int mask;
        int unitSet0;
        bool bound;
    } cases[] = {{rock, 1 | 4 | 2, 0, true}, {bare, 1 | 4, -1, false}, {-2, 1 | 4, -1, false}};
    for (const Case& c : cases) {
        // Clears the binding left by the previous case, so that a texture found afterwards was
        // bound by this call.
        glBindTexture(GL_TEXTURE_2D, 0);
        int mask = 1;
        int32_t units[16];
        // Filled with -1 because 0 is a real texture unit; an entry left alone can then be told
        // apart.
        std::fill(std::begin(units), std::end(units), -1);
        EXPECT_EQ(materials->ApplyMaterial(c.id, 0, mask, units, attributes), 0);
        EXPECT_EQ(mask, c.mask) << c.id;
        EXPECT_EQ(units[0], c.unitSet0) << c.id;
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound != 0, c.bound) << c.id;
        EXPECT_EQ(unsigned(bound), c.bound ? textures.GetGLName(materials->GetMaterial(rock)->texture) : 0u);
    }
}

TEST_F(DummyMaterialManagerTest, FullTableGrowsByTenUpToItsLimit)
{
    // Starts at 1 because the empty material already fills slot 0. Ids must run on without a gap
    // while the table grows.
    for (uint32_t i = 1; i < CDummyMaterialManager::kMaxSlots; ++i)
        ASSERT_EQ(materials->AddMaterial(("m" + std::to_string(i)).c_str(), ""), -int(i) - 2);
    // With the table full the result is -1, which is not a valid material id.
    EXPECT_EQ(materials->AddMaterial("one too many", ""), -1);
    // The name lookup comes before the search for a free slot, so m7 in slot 7 still gives -9.
    EXPECT_EQ(materials->AddMaterial("m7", ""), -9) << "existing names are still found";
}
