// Material remapping over model leaves, optimized meshes and static
// surfaces, and the debug effect switch built on it.
#include <memory>
#include <utility>
#include <vector>

#include "VyxLib/scene/VyxUScene.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/scene/OptimizedMesh.h"

namespace scene_test {
namespace {

// A scene with three materials told apart by name. A remap function is given a material id and
// returns the id to use instead, and the tests mostly turn a into c and leave b alone.
class MaterialRemapTest : public GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        scene = std::make_unique<VyxUScene>(1024);
        a = ColourMaterial(1.0f, 0.0f, 0.0f, "a");
        b = ColourMaterial(0.0f, 1.0f, 0.0f, "b");
        c = ColourMaterial(0.0f, 0.0f, 1.0f, "c");
    }
    void TearDown() override
    {
        // The leaves draw meshes that the base class frees, so the scene holding them goes first.
        scene.reset();
        GameSceneWorld::TearDown();
    }

    // The fixture keeps the mesh, while the leaf itself is handed to the parent node.
    jrx::SceneModelLeaf* AddLeaf(jrx::SceneNode* parent, int material)
    {
        jrx::SceneModelLeaf* leaf = Leaf(Square(0.0f, 0.0f, 1.0f), material);
        parent->AddChild(leaf, nullptr, false);
        return leaf;
    }

    // A static surface (octree) record of that material.
    void AddSurface(int material)
    {
        scene->GetOctreeMeshes().emplace_back();
        // The material is set through the scene on the record in its place in the list, not on a
        // copy.
        scene->SetRecordMaterial(scene->GetOctreeMeshes().back(), material);
    }

    // Reads the material through the index that AddOptimizedMesh returned, which still names the
    // same record after it has moved to another group.
    int OptimizedMaterial(int record) { return scene->GetOptimizedMeshes()[size_t(record)].materialId; }

    // Finds the floats of "dbSwitch" in two steps: the name gives a parameter index, and that
    // gives a position within the material's debug effect. The result is null if the material
    // lacks the parameter. The tests ask again after each switch instead of keeping the pointer.
    const float* DebugSwitch(int material) const
    {
        const int effect = scene->GetDebugEffectId();
        const int position =
            Materials().FindEffectParameter(material, effect, Programs().GetParameterIndex("dbSwitch"));
        return position < 0
                   ? nullptr
                   : static_cast<const float*>(Materials().GetEffectParameterValue(material, effect, position));
    }

    std::unique_ptr<VyxUScene> scene;
    int a = -1, b = -1, c = -1;
};

TEST_F(MaterialRemapTest, LeavesAreRemappedExceptThoseFlagged0x20)
{
    jrx::SceneNode* group = new jrx::SceneNode;
    scene->AddNode(group, nullptr);
    jrx::SceneModelLeaf* plain = AddLeaf(group, a);
    jrx::SceneModelLeaf* other = AddLeaf(group, b);
    jrx::SceneModelLeaf* flagged = AddLeaf(scene->GetRoot(), a);
    // The flagged leaf uses a as well, so only its flag can be what keeps it from turning into c.
    flagged->SetFlags(jrx::SceneNode::kTransparentSelect, true, false);

    std::vector<int> seen;
    scene->RemapMaterials([&](int id, jrx::SceneNode*) {
        seen.push_back(id);
        // Returning the id unchanged leaves the leaf as it is, which is how b stays b.
        return id == a ? c : id;
    });
    EXPECT_EQ(seen, (std::vector<int>{a, b})) << "one call per leaf, the flagged one skipped";
    EXPECT_EQ(plain->GetMaterial(), c);
    EXPECT_EQ(other->GetMaterial(), b);
    EXPECT_EQ(flagged->GetMaterial(), a);
}

TEST_F(MaterialRemapTest, OptimizedMeshesMoveToTheGroupOfTheirNewMaterial)
{
    // Empty meshes will do, since nothing is drawn and only the records and their groups are
    // looked at.
    const int first = scene->AddOptimizedMesh(new jrx::MeshBase, a);
    const int second = scene->AddOptimizedMesh(new jrx::MeshBase, a);
    const int third = scene->AddOptimizedMesh(new jrx::MeshBase, b);
    // The order is built while a still has records. Without this the list would not hold a to
    // begin with, and its absence later would prove nothing.
    scene->BuildOrderedGroupList();
    AddSurface(a);
    AddSurface(0);  // material 0 is never remapped

    int calls = 0;
    scene->RemapMaterials([&](int id, jrx::SceneNode*) {
        ++calls;
        return id == a ? c : id;
    });
    // The two records that share a are asked about separately, so calls go by record and not by
    // material: three records plus the surface of a, without that of material 0.
    EXPECT_EQ(calls, 4) << "three records and one surface, each once";
    EXPECT_EQ(OptimizedMaterial(first), c);
    EXPECT_EQ(OptimizedMaterial(second), c);
    EXPECT_EQ(OptimizedMaterial(third), b);
    // Groups are indexed by material id: both records of a move to c, which leaves the group of a
    // empty.
    EXPECT_TRUE(scene->GetMaterialGroups()[size_t(a)].empty());
    EXPECT_EQ(scene->GetMaterialGroups()[size_t(c)].size(), 2u);
    const std::vector<int>& ordered = scene->GetOrderedGroups();
    EXPECT_EQ(std::count(ordered.begin(), ordered.end(), a), 0) << "the draw order was rebuilt";
    // No record used c before, so the rebuilt order has to gain it, and only once although two
    // records moved there.
    EXPECT_EQ(std::count(ordered.begin(), ordered.end(), c), 1);
    EXPECT_EQ(scene->GetOctreeMeshes()[0].materialId, c);
    EXPECT_EQ(scene->GetOctreeMeshes()[1].materialId, 0);
}

TEST_F(MaterialRemapTest, DebugSwitchSelectsOneViewAndSixteenSwitchesThemOff)
{
    ASSERT_GE(scene->GetDebugEffectId(), 0) << "the effect list has \"debug\"";
    jrx::SceneModelLeaf* leaf = AddLeaf(scene->GetRoot(), a);
    jrx::SceneModelLeaf* excluded = AddLeaf(scene->GetRoot(), b);
    excluded->SetFlags(jrx::SceneNode::kNeverDrawn, true, false);
    scene->AddOptimizedMesh(new jrx::MeshBase, b);
    scene->BuildOrderedGroupList();

    scene->SetDebugEffectMode(3);
    const int debugLeaf = leaf->GetMaterial();
    EXPECT_NE(debugLeaf, a) << "a variant with the effect";
    EXPECT_TRUE(Materials().HasEffect(debugLeaf, scene->GetDebugEffectId(), true));
    // The optimized record also starts with b and does get the effect, so it is the node's flag
    // that excludes and not the material.
    EXPECT_EQ(excluded->GetMaterial(), b) << "excluded leaves keep theirs";
    const int debugRecord = scene->GetOptimizedMeshes()[0].materialId;
    EXPECT_TRUE(Materials().HasEffect(debugRecord, scene->GetDebugEffectId(), true));
    for (const int material : {debugLeaf, debugRecord}) {
        const float* values = DebugSwitch(material);
        ASSERT_NE(values, nullptr);
        // Mode 3 sets element 3 to 1 and every other one to 0, so a single view is on at a time.
        for (int i = 0; i < VyxUScene::kDebugSwitchSize; ++i) EXPECT_EQ(values[i], i == 3 ? 1.0f : 0.0f) << i;
    }

    // All ids less the free ones give the number of materials in use.
    const int capacity = Materials().GetCapacity() - int(Materials().GetFreeIds().size());
    // 16 sets every element to 0 but leaves the effect in the material, so the next switch finds
    // the variant ready.
    scene->SetDebugEffectMode(16);
    EXPECT_EQ(leaf->GetMaterial(), debugLeaf) << "the variant stays in use";
    for (int i = 0; i < VyxUScene::kDebugSwitchSize; ++i) EXPECT_EQ(DebugSwitch(debugLeaf)[i], 0.0f) << i;
    // Mode 5 is set before each value out of range. Its element staying at 1 shows that such a
    // value is ignored and does not switch the views off as 16 does.
    for (const int ignored : {17, -1}) {
        scene->SetDebugEffectMode(5);
        scene->SetDebugEffectMode(ignored);
        EXPECT_EQ(DebugSwitch(debugLeaf)[5], 1.0f) << ignored << " changes nothing";
    }
    // Five more mode calls have been made since the count was taken, and all of them had to reuse
    // the variants made by the first.
    EXPECT_EQ(Materials().GetCapacity() - int(Materials().GetFreeIds().size()), capacity)
        << "switching again makes no material";
}

}  // namespace
}  // namespace scene_test
