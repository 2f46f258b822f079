/*
 * Checks how model nodes and unit nodes turn a model into a subtree: SetModel makes one leaf for
 * each mesh and takes over the model's helpers. Unit nodes also sort the vertices into zones
 * around some of the helpers, and can be picked and marked by a ray. The models are written as
 * short texts by the two functions at the top, so the helper and vertex indices in the checks
 * follow from the order of the text. Mesh reference counts show who still holds a mesh.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/SceneUnitNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/tests/scene/SceneNodeFixture.h"

namespace jrx {
namespace {

std::string BasicHelperText(const char* name, float z)
{
    const std::string at = std::to_string(z);
    // The pivot is a 4 x 4 matrix written row by row, with the translation in the last column.
    // Only its z is set, so a helper always stands on the z axis.
    return std::string("BASIC_HELPER \"") + name + "\" TYPE 0 PIVOT 1 0 0 0  0 1 0 0  0 0 1 " + at +
           "  0 0 0 1 END_OF_HELPER \"" + name + "\"\n";
}

// A mesh of one square facing +z at height `z` (vertex normals), its four
// corners at (+-1, +-1); `extra` adds vertices on the z axis.
std::string SquareMesh(const char* name, float z, const std::string& extraVertices = "", int extraCount = 0)
{
    const std::string h = std::to_string(z);
    std::string verts;
    const char* corners[4] = {"-1 -1 ", "1 -1 ", "1 1 ", "-1 1 "};
    for (const char* corner : corners) verts += std::string(corner) + h + " 0 0 1  ";
    // The seven counts give each vertex a position and a normal, six floats, so extraVertices must
    // hold six floats for each of extraCount. The corners are vertices 0 to 3 and the extras start
    // at 4. The triangles use only the corners, so extras never change the surface.
    return std::string("MESH \"") + name + "\" FIXED_VERTEX_ATTRIBS 7 3 0 3 0 0 0 0 VERTS " +
           std::to_string(4 + extraCount) + " " + verts + extraVertices +
           " PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_LIST COUNT 6 0 1 2 0 2 3 END_OF_GROUP 0 END_OF_MESH \"" + name +
           "\"\n";
}

class ModelNodeTest : public scenetest::NodeWorld {};

TEST_F(ModelNodeTest, SetModelReplacesTheLeavesAndKeepsAChildAtAHelper)
{
    CBasicModel* tank = Model("node_tank.model", modeltest::TankFile(false));
    ASSERT_NE(tank, nullptr);
    SceneModelNode node;
    node.SetModel(tank, true, false);
    ASSERT_EQ(node.GetChildCount(), 3);
    ASSERT_EQ(node.GetHelperCount(), 2);
    EXPECT_EQ(node.FindHelperIndex("Gun"), 1);
    EXPECT_EQ(node.FindHelperIndex("Barrel"), -1);
    EXPECT_EQ(node.GetHelper(-1), nullptr);
    EXPECT_EQ(node.GetHelper(2), nullptr);
    auto* gun = new SceneNode;
    // Both models have "Gun" at index 1, so the attached node's helper index still fits after the
    // exchange.
    gun->SetHelperIndex(node.FindHelperIndex("Gun"));
    node.AddChild(gun, nullptr, false);
    EXPECT_EQ(tank->GetMeshAt(0)->refCount, 2) << "the model's and the leaf's";

    CBasicModel* other = Model("node_other.model", "MODEL \"other\" " + BasicHelperText("S_Hand", 1) +
                                                       BasicHelperText("Gun", 2) + SquareMesh("a", 0) + "END_OF_MODEL");
    ASSERT_NE(other, nullptr);
    node.SetModel(other, true, false);
    // The three old leaves are gone, the attached node stays and one new leaf is appended, which
    // makes two.
    ASSERT_EQ(node.GetChildCount(), 2);
    EXPECT_EQ(node.GetChild(0), gun) << "the attached node stays, first now";
    EXPECT_EQ(node.GetChild(1)->GetKind(), uint32_t(SceneNode::kFullLeaf));
    EXPECT_EQ(static_cast<SceneModelLeaf*>(node.GetChild(1))->GetMesh(), other->GetMeshAt(0));
    EXPECT_EQ(tank->GetMeshAt(0)->refCount, 1) << "the old leaves gave their meshes back";
    EXPECT_STREQ(node.GetInterName().CStr(), "node_other.model");
    world.models->ReleaseModel(tank, true);
    world.models->ReleaseModel(other, true);
}

TEST_F(ModelNodeTest, UnitZonesGroupVerticesAroundTheSHelpers)
{
    // Vertices on the z axis at 9 (near S_Head at 10), 1 (near S_Torso at 0)
    // and 5, at equal distance: the first zone wins.
    const std::string extra = "0 0 9 0 0 1  0 0 1 0 0 1  0 0 5 0 0 1 ";
    // The corners lie at z -20, 30 from S_Head and 20 from S_Torso, so they go to the torso. The
    // extras are vertices 4, 5 and 6 at z 9, 1 and 5. "Gun" stands exactly at vertex 6 and still
    // gets nothing, because its name lacks the S_ prefix.
    CBasicModel* model =
        Model("unit_zones.model", "MODEL \"u\" " + BasicHelperText("S_Head", 10) + BasicHelperText("Gun", 5) +
                                      BasicHelperText("S_Torso", 0) + SquareMesh("body", -20, extra, 3) + "END_OF_MODEL");
    ASSERT_NE(model, nullptr);
    SceneUnitNode unit;
    unit.SetModel(model, true, false);
    // Zones are indexed like helpers, with null for a helper that forms none, so a helper index
    // can be used directly as a zone index.
    ASSERT_EQ(unit.GetZoneCount(), 3);
    ASSERT_NE(unit.GetZone(0), nullptr);
    EXPECT_EQ(unit.GetZone(1), nullptr);
    ASSERT_NE(unit.GetZone(2), nullptr);
    std::vector<int> head, torso;
    for (const auto& ref : unit.GetZone(0)->vertices) head.push_back(ref.vertex);
    for (const auto& ref : unit.GetZone(2)->vertices) torso.push_back(ref.vertex);
    EXPECT_EQ(head, (std::vector<int>{4, 6}));
    EXPECT_EQ(torso, (std::vector<int>{0, 1, 2, 3, 5}));
    // The box encloses just the zone's own vertices, at z 9 and 5. The helper at 10 does not widen
    // it.
    EXPECT_EQ(unit.GetZone(0)->box.max.z, 9.0f);
    EXPECT_EQ(unit.GetZone(0)->box.min.z, 5.0f);

    std::unique_ptr<SceneNode> copy(unit.Clone());
    const auto& copied = static_cast<SceneUnitNode&>(*copy);
    ASSERT_EQ(copied.GetZoneCount(), 3);
    EXPECT_EQ(copied.GetZone(0)->vertices.size(), 2u);
    EXPECT_EQ(copied.GetZone(0)->box, unit.GetZone(0)->box) << "a copy keeps the box of its references";
    EXPECT_EQ(copied.GetZone(1), nullptr);
    world.models->ReleaseModel(model, true);

    // "S_" in the middle of a name does not count, only at its start.
    CBasicModel* plain =
        Model("unit_plain.model", "MODEL \"p\" " + BasicHelperText("Head_S_", 1) + SquareMesh("m", 0) + "END_OF_MODEL");
    ASSERT_NE(plain, nullptr);
    SceneUnitNode none;
    none.SetModel(plain, true, false);
    EXPECT_EQ(none.GetZoneCount(), 0) << "no S_ helper: no zones, not a vector of nulls";
    world.models->ReleaseModel(plain, true);
}

TEST_F(ModelNodeTest, AUnitIsPickedAndMarkedInItsDamageChannel)
{
    CBasicModel* model = Model("unit_pick.model", "MODEL \"u\" " + SquareMesh("m", 0) + "END_OF_MODEL", false);
    ASSERT_NE(model, nullptr);
    UScene scene;
    auto* unit = new SceneUnitNode;
    EXPECT_EQ(unitMarkChannel, markChannel) << "the constructor found udmgCoef";
    unit->SetModel(model, true, false);
    world.models->ReleaseModel(model, true);
    // The rays below are in world coordinates. With this offset the square covers x 99 to 101, so
    // the ray at x 0.5 passes it by, though it would hit the square in its own space.
    const SMat4_4 at(100.0f, 0.0f, 0.0f);
    scene.GetRoot()->AddChild(unit, &at, true);
    // The channel must exist on the meshes before anything can be marked, and the meshes come with
    // SetModel, hence this order.
    unit->AddMarkChannel();
    MeshBase* mesh = static_cast<SceneModelLeaf*>(unit->GetChild(0))->GetMesh();
    ASSERT_TRUE(mesh->HasGenericAttrib(markChannel));

    SVec3 normal, hit;
    EXPECT_FALSE(unit->PickMesh({0.5f, 0.5f, 10.0f}, {0.5f, 0.5f, -10.0f}, normal, hit)) << "the unit stands at x 100";
    // The ray goes through (101, 1), which is corner 2, (1, 1), moved by 100. Corner 0 is about
    // 2.83 units away and must stay unmarked.
    ASSERT_TRUE(unit->PickAndMarkMesh({101.0f, 1.0f, 10.0f}, {101.0f, 1.0f, -10.0f}, 1.0f, 3, hit, normal));
    EXPECT_NEAR(hit.x, 101.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-4f);
    ASSERT_NE(mesh->GetGenericAttribData(2, markChannel), nullptr);
    EXPECT_EQ(mesh->GetGenericAttribData(2, markChannel)[1], 3.0f) << "the corner at the hit";
    EXPECT_EQ(mesh->GetGenericAttribData(0, markChannel)[0], 1.0f) << "the far corner keeps its default";
}

}  // namespace
}  // namespace jrx
