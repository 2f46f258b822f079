/*
 * Checks how model leaves pick a material variant and a render layer, and how they are written to
 * and read from streams. The id given to SetMaterial is a request: the leaf may hold a variant of
 * it whose effects fit its constants space, so the tests ask GetMaterial for the id really held.
 * In files a material is a position in a table passed to Load and Save, not an id. Reference
 * counts in the material manager show whether a leaf took and gave back what it should.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/streams/SaveStream.h"
#include "jrxkit/core/tests/scene/SceneNodeFixture.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace jrx {
namespace {

class MeshLeafTest : public scenetest::NodeWorld {
protected:
    bool Has(int material, int effect) const { return world.materials.HasEffect(material, effect, false); }
    // A registered anonymous mesh with one reference.
    MeshBase* Mesh() { return world.meshes.CreateMesh(0, nullptr); }
};

TEST_F(MeshLeafTest, MaterialsFollowTheConstantsSpace)
{
    const int plain = Material(0.5f);
    // Material 0 never gets a variant, so the checks below would mean nothing with it.
    ASSERT_GT(plain, 0);
    SceneModelLeaf leaf;
    EXPECT_TRUE(leaf.GetFlags() & SceneNode::kWorldConstants);
    // A new leaf works in world space, so it takes a variant that has "localMatrix" and lacks
    // "inverseMatrix".
    leaf.SetMaterial(plain, false);
    const int worldVariant = leaf.GetMaterial();
    EXPECT_NE(worldVariant, plain);
    EXPECT_TRUE(Has(worldVariant, localMatrix));
    EXPECT_FALSE(Has(worldVariant, inverseMatrix));
    EXPECT_EQ(leaf.GetRenderLayer(), UScene::kSolidLayer);

    // Changing to object space exchanges the two effects on the material already held. The count
    // of 1 shows that the leaf is the only holder of the new variant.
    leaf.SetConstantsSpace(false, true, false);
    const int object = leaf.GetMaterial();
    EXPECT_TRUE(Has(object, inverseMatrix));
    EXPECT_FALSE(Has(object, localMatrix));
    EXPECT_EQ(world.materials.GetRefCount(object), 1);

    // With both spaces off there is no effect to ask for, so nothing is exchanged and the id
    // stays.
    leaf.SetConstantsSpace(false, false, false);
    EXPECT_EQ(leaf.GetMaterial(), object) << "neither space leaves the material";
    const int references = world.materials.GetRefCount(object);
    // Setting the id already held must neither add nor drop a reference. An extra one would keep
    // the variant alive after the leaf is gone.
    leaf.SetMaterial(object, false);
    EXPECT_EQ(world.materials.GetRefCount(object), references) << "the current id changes nothing";
}

// Effect lists come with the game's data. One without "localMatrix" cannot
// give a world-space leaf its effect: the leaf only drops "inverseMatrix"
// and keeps the material it then has, instead of making variants forever.
TEST(MeshLeafEffects, AListWithoutTheWantedEffectLeavesTheMaterial)
{
    // A world of its own, with "inverseMatrix" registered and "localMatrix" left out.
    modeltest::World world;
    const int inverseMatrix = world.programs.RegisterEffect("inverseMatrix", false, {});
    SSceneServices services;
    services.materials = &world.materials;
    services.dummyMaterials = &world.lists;
    services.meshes = &world.meshes;
    services.programs = &world.programs;
    SetSceneServices(services);
    {
        // The inner block destroys the leaf while the services are still set. They are withdrawn
        // only after it.
        CMaterialDesc plainDesc(&world.textures, &world.programs);
        const int plain = world.materials.AddMaterial(plainDesc);
        CMaterialDesc objectDesc(&world.textures, &world.programs);
        objectDesc.colour = {0.5f, 1.0f, 1.0f, 1.0f};
        objectDesc.AddEffect(inverseMatrix, false);
        const int object = world.materials.AddMaterial(objectDesc);

        SceneModelLeaf leaf;
        ASSERT_TRUE(leaf.GetFlags() & SceneNode::kWorldConstants);
        // This material has no "inverseMatrix" to drop and "localMatrix" cannot be added, so the
        // leaf keeps the very id it was given.
        leaf.SetMaterial(plain, false);
        EXPECT_EQ(leaf.GetMaterial(), plain);
        // Here there is something to drop: the leaf moves to a variant without "inverseMatrix" and
        // stops there, although the effect it wants is still absent.
        leaf.SetMaterial(object, false);
        EXPECT_NE(leaf.GetMaterial(), object);
        EXPECT_FALSE(world.materials.HasEffect(leaf.GetMaterial(), inverseMatrix, false));
    }
    SetSceneServices({});
}

TEST_F(MeshLeafTest, MaterialsChooseTheRenderLayer)
{
    const int blended = Material(0.25f, 1);
    const struct {
        int material;
        uint8_t layerBefore;
        bool merged;
        uint8_t expected;
    } cases[] = {
        {0, 0, false, UScene::kSolidLayer},                            // material 0: solid, no variant
        {blended, 0, false, UScene::kTransparentLayer},                // blended
        {blended, UScene::kSkyBoxLayer, false, UScene::kSkyBoxLayer},  // the scene's layer 10 stays
        {Material(0.75f), 0, true, UScene::kOptimizedLayer},           // merged
        {-1, 42, false, 42},                                           // none: the layer stays
    };
    for (const auto& c : cases) {
        SceneModelLeaf leaf;
        // Layer and merged mark must be set before SetMaterial, since that call decides from them:
        // a blended material moves a leaf from layer 0 to the transparent layer but leaves one in
        // the sky box layer alone.
        leaf.SetRenderLayer(c.layerBefore);
        leaf.SetMerged(c.merged);
        leaf.SetMaterial(c.material, false);
        EXPECT_EQ(leaf.GetRenderLayer(), c.expected) << c.material;
        if (c.material == 0) {
            EXPECT_EQ(leaf.GetMaterial(), 0);
        }
    }
}

TEST_F(MeshLeafTest, ModelIndexCountsLeavesWithoutMesh)
{
    // The leaves are handed to the parent and not deleted here.
    SceneModelNode parent;
    std::vector<SceneModelLeaf*> leaves;
    for (int i = 0; i < 3; ++i) {
        leaves.push_back(new SceneModelLeaf);
        if (i != 1) leaves.back()->SetMesh(Mesh());
        leaves.back()->SetMaterial(0, false);
        parent.AddChild(leaves.back(), nullptr, false);
    }
    std::vector<int> materials, dummies;
    parent.CollectMaterialIds(materials, dummies);
    EXPECT_EQ(materials, (std::vector<int>{0, 0})) << "the leaf without mesh writes no reference";
    // One position for each collected reference, in the order of the collection: the first leaf
    // writes 7 and the third writes 8. The values are arbitrary and only their number matters.
    std::vector<int> positions{7, 8};
    int counter = 0, dummyCounter = 0;
    // The index counts every leaf of the parent, so the third writes 2 and not 1, although only
    // one leaf with a mesh stands before it. Otherwise a reader would fetch the wrong mesh of the
    // model.
    const std::string texts[3] = {"MODEL_INDEX 0", "", "MODEL_INDEX 2"};
    for (int i = 0; i < 3; ++i) {
        CMemSaveStream save(false);
        ASSERT_EQ(leaves[size_t(i)]->Save(save, &positions, &dummies, &counter, &dummyCounter, false), 0);
        const std::string text(save.GetBuffer(), size_t(save.GetSize()));
        if (texts[i].empty())
            EXPECT_EQ(text.find("MODEL_INDEX"), std::string::npos) << text;
        else
            EXPECT_NE(text.find(texts[i]), std::string::npos) << text;
    }
    // Only leaves that write a reference advance the counter: 0 to 1 at the first, unchanged at
    // the second, 2 after the third. Saving in another order than CollectMaterialIds would pair
    // leaves with the wrong materials.
    EXPECT_EQ(counter, 2);
}

TEST_F(MeshLeafTest, MaterialPositionsReadThroughTheTable)
{
    const std::vector<int> table{Material(0.1f), Material(0.2f)};
    constexpr int kFails = -1000;
    // A position is good from 0 to the table's size less one, and -1 stands for no entry. With two
    // entries, 2 and -7 must fail and not index outside the table. In the last case the position
    // is good and the read fails for another reason, so it also checks that no reference is left
    // behind.
    const struct {
        const char* reference;
        int expected;
    } cases[] = {
        {"MAT_ID_REF 1", table[1]},
        {"MAT_ID_REF -1", 0},
        {"DUMMY_MAT_ID_REF -1", -2},  // the dummy manager's empty material
        {"MAT_ID_REF 2", kFails},
        {"MAT_ID_REF -7", kFails},
        {"DUMMY_MAT_ID_REF 0", kFails},  // the dummy table is empty
        {"MAT_ID_REF 1 VALID_MESH", kFails},
    };
    // This reference gives the count a base that does not depend on the leaves, so a reference
    // kept or dropped once too often shows up.
    world.materials.AddRefMaterial(table[1]);  // someone else's
    const int references = world.materials.GetRefCount(table[1]);
    for (const auto& c : cases) {
        const std::string text = std::string("MODEL_LEAF DUMMY_MODEL_LEAF ") + c.reference +
                                 " MESH \"m\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 3 0 0 0 1 0 0 0 1 0"
                                 " END_OF_MESH \"m\" END_OF_DUMMY_MODEL_LEAF END_OF_MODEL_LEAF";
        std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(text.c_str(), 0));
        auto leaf = std::make_unique<SceneModelLeaf>();
        const std::vector<int> none;
        const int result = leaf->Load(*in, &table, &none, nullptr);
        if (c.expected == kFails) {
            EXPECT_EQ(result, -1) << c.reference;
            leaf.reset();  // the caller deletes a leaf that failed
            EXPECT_EQ(world.materials.GetRefCount(table[1]), references) << "a failed read held no reference";
            continue;
        }
        ASSERT_EQ(result, 0) << c.reference;
        // The id is exactly the table's: reading does not exchange it for a variant as SetMaterial
        // does.
        EXPECT_EQ(leaf->GetMaterial(), c.expected) << c.reference;
        EXPECT_TRUE(leaf->OwnsMesh());
        ASSERT_NE(leaf->GetMesh(), nullptr);
        EXPECT_EQ(leaf->GetMesh()->GetVertexCount(), 3);
    }
}

TEST_F(MeshLeafTest, ALeafWithoutMeshFindsItInItsModel)
{
    CBasicModel* model = Model("leaf_tank.model", modeltest::TankFile(false));
    ASSERT_NE(model, nullptr);
    // There is no MESH block, so the leaf looks up the model by its INTER_NAME and takes the mesh
    // at MODEL_INDEX. No material is named either, which is why the null tables suffice and the
    // material stays -1.
    const std::string text =
        "DUMMY_MODEL_LEAF MODEL_INDEX 2 NODE INTER_NAME \"leaf_tank.model\" END_OF_NODE "
        "END_OF_DUMMY_MODEL_LEAF";
    std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(text.c_str(), 0));
    auto leaf = std::make_unique<SceneDummyModelLeaf>();
    ASSERT_EQ(leaf->Load(*in, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(leaf->GetMesh(), model->GetMeshAt(2));
    EXPECT_EQ(leaf->GetMaterial(), -1);
    // The leaf goes before the model whose mesh it uses is released.
    leaf.reset();
    world.models->ReleaseModel(model, true);

    // No model has this name, so no mesh can be found and the read has to fail instead of giving a
    // leaf without one.
    const std::string missing =
        "DUMMY_MODEL_LEAF NODE INTER_NAME \"nowhere.model\" END_OF_NODE "
        "END_OF_DUMMY_MODEL_LEAF";
    std::unique_ptr<CLoadStream> none(CLoadStream::CreateLoadStream(missing.c_str(), 0));
    SceneDummyModelLeaf orphan;
    EXPECT_EQ(orphan.Load(*none, nullptr, nullptr, nullptr), -1);
}

}  // namespace
}  // namespace jrx
