// The globe scene without GL: the globe mesh, the mark placement, the
// terraform state and its shader parameters, the node tree, the cameras and
// rebuilding without leaking materials.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "StratGameLib/geography/GeoPoint.h"
#include "StratGameLib/globe/GeosphereController.h"
#include "StratGameLib/globe/GeosphereScene.h"
#include "StratGameLib/globe/GlobeMesh.h"
#include "StratGameLib/globe/StratCameras.h"
#include "StratGameLib/tests/globe/GlobeWorld.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/streams/TextSaveStream.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

using globe_test::CGlobeWorld;

TEST(GlobeMeshTest, SphereWithASeamAtLongitudeZeroAndOneTriangleAtEachPole)
{
    CGlobeWorld world;
    jrx::MeshBase* mesh = BuildGlobeMesh(&world.meshes, 100.0f);
    ASSERT_NE(mesh, nullptr);
    // 121 columns of 73 rows make 8833 vertices. Between them lie 120 * 72 cells of two triangles,
    // less one triangle per column at each pole: 120 * 142 = 17040.
    EXPECT_EQ(mesh->GetVertexCount(), 8833);
    EXPECT_EQ(mesh->GetTriangleCount(), 17040);
    constexpr int rows = SGlobeMeshShape::kRows;
    // Vertices run down a column before the next begins, so column 120 starts at 120 * rows. Only
    // even rows are sampled, because odd ones are shifted and do not start at u = 0.
    for (int row : {0, 2, 36, 72}) {
        const float* first = mesh->GetVertex(row);
        const float* last = mesh->GetVertex(120 * rows + row);
        EXPECT_FLOAT_EQ(first[3], 0.0f) << row;
        EXPECT_FLOAT_EQ(last[3], 1.0f) << row;
        // The first and last columns share their places but not their u. Without the doubled
        // column the last strip would run the texture backwards from near 1 to 0.
        EXPECT_NEAR(mesh->GetPosition(row).Distance(mesh->GetPosition(120 * rows + row)), 0.0f, 1e-3f) << row;
    }
    // Rows are not evenly spaced: the 9 next to a pole span 9 degrees, the 54 between rows 9 and
    // 63 span 162, or 3 each on average.
    EXPECT_FLOAT_EQ(GlobeRowLattitude(9), 81.0f);
    EXPECT_FLOAT_EQ(GlobeRowLattitude(63), -81.0f);
    // Vertex 1 is row 1 of column 0. A column is 360 / 120 = 3 degrees wide, so half of one is 1.5
    // degrees.
    EXPECT_FLOAT_EQ(mesh->GetVertex(1)[3], -1.5f / 360.0f) << "odd rows half a column west";
    int north = 0, south = 0;
    const jrx::SPrimitiveGroup& group = mesh->GetGroup(0);
    for (int i = 0; i < group.indexCount; i += 3) {
        bool touchesNorth = false, touchesSouth = false;
        for (int k = 0; k < 3; ++k) {
            // The remainder gives the row because each column holds `rows` consecutive vertices.
            const int row = int(group.Index(i + k)) % rows;
            touchesNorth = touchesNorth || row == 0;
            touchesSouth = touchesSouth || row == rows - 1;
        }
        // A triangle counts once however many of its corners lie on the pole.
        north += touchesNorth;
        south += touchesSouth;
    }
    EXPECT_EQ(north, 120) << "one per column pair";
    EXPECT_EQ(south, 120);
    // 97 and 73 have no common factor, so the 92 samples move through all the rows instead of
    // staying in a few.
    for (int v = 0; v < mesh->GetVertexCount(); v += 97) EXPECT_NEAR(mesh->GetPosition(v).Length(), 100.0f, 1e-3f);
    // The mesh goes back to the manager it was built with, while `world` still holds that manager.
    world.meshes.ReleaseMesh(&mesh, true);
}

TEST(GlobeSceneTest, MarksStandOnTheSurfaceFacingOutwardsWithNorthUp)
{
    // The scene is never built: placing a mark needs only the globe's radius.
    const CGeosphereScene scene;
    const struct {
        float height, longitude, lattitude;
        jrx::SVec3 origin;
    } cases[] = {
        {1.0f, 0.0f, 0.0f, {100.0f, 0.0f, 0.0f}},
        {1.0f, 90.0f, 0.0f, {0.0f, 100.0f, 0.0f}},
        {2.0f, 0.0f, 90.0f, {0.0f, 0.0f, 200.0f}},
        {1.0f, 180.0f, -45.0f, {-70.710678f, 0.0f, -70.710678f}},
    };
    // The height is a factor on the radius of 100, not a distance added to it: 2 at the north pole
    // gives z = 200. At 180, -45 both x and z are -100 * 0.7071.
    for (const auto& c : cases) {
        jrx::SMat4_4 m;
        scene.GetMarkMatrix(m, c.height, c.longitude, c.lattitude, 0.0f);
        EXPECT_NEAR(m.TransformPoint({0, 0, 0}).Distance(c.origin), 0.0f, 1e-3f) << c.longitude << " " << c.lattitude;
    }
    jrx::SMat4_4 m;
    // The overload that takes a point also has the matrix last. In the mark's own axes z is up and
    // y is north; at (0, 0) these become +x, away from the globe, and +z.
    scene.GetMarkMatrix(CGeoPoint(0.0f, 0.0f), 1.0f, 0.0f, m);
    jrx::SVec3 up{0, 0, 1}, north{0, 1, 0};
    m.RotateVector(up);
    m.RotateVector(north);
    EXPECT_NEAR(up.Distance({1, 0, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(north.Distance({0, 0, 1}), 0.0f, 1e-5f);
    scene.GetMarkMatrix(m, 1.0f, 0.0f, 0.0f, 90.0f);
    // RotateVector works in place, so `north` has to be set again before it is reused.
    north = {0, 1, 0};
    m.RotateVector(north);
    // Only the axis is checked: the mark's north now lies east-west, in either sense.
    EXPECT_NEAR(std::fabs(north.y), 1.0f, 1e-5f) << "the heading turns the mark about its up axis";
}

TEST(GlobeSceneTest, TerraformPhaseAndAtmosphere)
{
    CGeosphereScene scene;
    // The phase rises from 0 to 1.2 over each 1.75 of level: 0.875 is half of that and gives 0.6.
    // At 1.75 it starts again from 0, while 3.5 keeps the full 1.2. The colours are blended in the
    // same two stages, so 0.875 gives the mean of the rows for 0 and 1.75.
    const struct {
        float level, phase;
        jrx::SVec4 atmosphere;
    } cases[] = {
        {0.0f, 0.0f, {0.95f, 0.6f, 0.3f, 0.6f}},
        {0.875f, 0.6f, {0.725f, 0.6f, 0.525f, 0.775f}},
        {1.75f, 0.0f, {0.5f, 0.6f, 0.75f, 0.95f}},
        {3.5f, 1.2f, {0.4f, 0.6f, 0.95f, 1.2f}},
    };
    for (const auto& c : cases) {
        scene.SetTerraformPhase(c.level);
        EXPECT_NEAR(scene.GetTerraformPhase(), c.phase, 1e-5f) << c.level;
        const jrx::SVec4& a = scene.GetAtmosphereColour();
        EXPECT_NEAR(a.x, c.atmosphere.x, 1e-5f) << c.level;
        EXPECT_NEAR(a.y, c.atmosphere.y, 1e-5f) << c.level;
        EXPECT_NEAR(a.z, c.atmosphere.z, 1e-5f) << c.level;
        EXPECT_NEAR(a.w, c.atmosphere.w, 1e-5f) << c.level;
    }
    scene.SetTerraformLevel(3.5f);
    // The level is kept as a tenth of what was set.
    EXPECT_FLOAT_EQ(scene.GetTerraformLevel(), 0.35f);
}

// Puts an in-memory file system in place of the global one for the length of a test, so that
// cameras are read from files the test writes itself.
class BuiltGlobeTest : public ::testing::Test {
protected:
    BuiltGlobeTest() { tvk::SetGlobalFileSystem(&files); }
    // Runs before `files` is destroyed, so the global pointer never refers to a file system that
    // is gone.
    ~BuiltGlobeTest() override { tvk::SetGlobalFileSystem(previous); }

    // Saves a real camera looking at the origin and stores the bytes under `path`. A different
    // `eyeX` gives each file its own view matrix, by which the tests tell the cameras apart.
    void WriteCamera(const char* path, float eyeX)
    {
        jrx::SceneCamera camera;
        camera.LookAt(eyeX, -400.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        jrx::CMemSaveStream out(false);
        camera.Save(out);
        files.files[path].assign(out.GetBuffer(), out.GetBuffer() + out.GetSize());
    }
    void AddCamera(const char* name, const char* path)
    {
        SubCamera& entry = cameras.cameras.emplace_back();
        entry.name = name;
        entry.path = path;
        entry.isDefault = entry.name == SubCamera::kDefaultName;
    }
    // Registered materials.
    int LiveMaterials(const CGlobeWorld& world) const
    {
        int live = 0;
        // Goes over the full capacity, so that ids freed in between do not end the count early.
        for (int id = 0; id < world.materials.GetCapacity(); ++id) live += world.materials.IsValidMaterial(id);
        return live;
    }
    // The value as the first globe material holds it, not as the scene remembers it. A parameter
    // that can't be read gives -1 in all four places, which no expected value matches.
    const jrx::SVec4 TerraformValue(const CGlobeWorld& world, const CGeosphereScene& scene) const
    {
        const int effect = world.programs.GetEffectId("sfxVeskar");
        const auto* value = static_cast<const float*>(world.materials.GetEffectParameterValue(
            scene.GetGlobeMaterials()[0], effect, scene.GetTerraformHandles()[0]));
        return value ? jrx::SVec4{value[0], value[1], value[2], value[3]} : jrx::SVec4{-1, -1, -1, -1};
    }

    // Member initialisers run before the constructor's body, so this holds the old file system
    // before the body replaces it.
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    vfstest::CMemoryFileSystem files;
    CGeosphereController controller;
    CStratCameraList cameras{false};
};

TEST_F(BuiltGlobeTest, NodeTreeCamerasAndParameters)
{
    CGlobeWorld world;
    WriteCamera("first.TXT", 100.0f);
    WriteCamera("default.TXT", -100.0f);
    AddCamera("Overview", "first.TXT");
    // The default is second in the list on purpose: a scene that simply took the first camera
    // would fail below.
    AddCamera("EventDefault", "default.TXT");
    CGeosphereScene scene;
    scene.Build(controller, cameras);
    ASSERT_TRUE(scene.IsSceneLoaded());
    EXPECT_STREQ(scene.GetGlobeRoot()->GetName().CStr(), "geosphere");
    EXPECT_EQ(scene.GetGlobeNode()->GetParent(), scene.GetGlobeRoot());
    EXPECT_STREQ(scene.GetGlobeNode()->GetFileName().CStr(), "VeskarGlobe");
    EXPECT_TRUE(scene.GetGlobeLowNode()->IsHidden());
    EXPECT_EQ(scene.GetMarkNode()->GetParent(), scene.GetGlobeRoot());
    for (const jrx::SceneNode* node : {scene.GetBorderNode(), scene.GetAquaductNode(), scene.GetSlotNode(),
                                       scene.GetMissionNode(), scene.GetVehicleNode()})
        EXPECT_EQ(node->GetParent(), scene.GetMarkNode()) << node->GetName().CStr();
    EXPECT_STREQ(scene.GetVehicleNode()->GetName().CStr(), "vehicleNode");
    EXPECT_EQ(scene.GetGlobeMaterialCount(), 1);

    // The default camera is current and gives the base matrix.
    EXPECT_EQ(cameras.cameras[0].sceneCameraIndex, 0);
    EXPECT_EQ(cameras.cameras[1].sceneCameraIndex, 1);
    ASSERT_NE(scene.GetCurrentCamera(), nullptr);
    EXPECT_EQ(scene.GetCurrentCamera(), scene.GetCamera(1));
    EXPECT_TRUE(scene.GetBaseCameraMatrix().EqualsWithin(*scene.GetCamera(1)->GetViewMatrix(), 1e-6f));
    EXPECT_TRUE(scene.GetFirstCameraMatrix()->EqualsWithin(*scene.GetCamera(0)->GetViewMatrix(), 1e-6f));

    ASSERT_EQ(scene.GetGlobeMaterials().size(), 1u);
    EXPECT_GE(scene.GetSelectDirHandles()[0], 0);
    EXPECT_GE(scene.GetSelectColourHandles()[0], 0);
    ASSERT_GE(scene.GetTerraformHandles()[0], 0);
    // Level and phase share one parameter, so setting the phase must keep the level already in x.
    // For 1.0, x is 1 / 10 and y is 1 / 1.75 * 1.2, about 0.686.
    scene.SetTerraformLevel(1.0f);
    scene.SetTerraformPhase(1.0f);
    const jrx::SVec4 value = TerraformValue(world, scene);
    EXPECT_FLOAT_EQ(value.x, 0.1f);
    EXPECT_NEAR(value.y, 0.5714286f * 1.2f, 1e-5f);
    EXPECT_EQ(value.z, 0.0f);

    // A mark whose model is missing still gets its node, named and flagged.
    jrx::SMat4_4 at;
    scene.GetMarkMatrix(at, 1.0f, 10.0f, 20.0f, 0.0f);
    jrx::SceneNode* mark = scene.AddMarkModel(scene.GetSlotNode(), "missing.txt", true, &at, true);
    ASSERT_NE(mark, nullptr);
    EXPECT_STREQ(mark->GetName().CStr(), CGeosphereScene::kMarkNodeName);
    EXPECT_TRUE(mark->IsHidden());
    // Masked to the two flag groups asked for, so other flags on the node don't matter.
    EXPECT_EQ(mark->GetFlags() & (CGeosphereScene::kMarkFlag | CGeosphereScene::kExtraFlags),
              CGeosphereScene::kMarkFlag | CGeosphereScene::kExtraFlags);
    // With no parent to hang it on, no node is made.
    EXPECT_EQ(scene.AddMarkModel(nullptr, "missing.txt", false, nullptr, false), nullptr);
}

TEST_F(BuiltGlobeTest, WithoutADefaultCameraTheBaseMatrixIsTheIdentity)
{
    CGlobeWorld world;
    // No such file was written, yet the entry still gets its scene camera index, 0.
    AddCamera("eventdefault", "nowhere.TXT");
    CGeosphereScene scene;
    scene.Build(controller, cameras);
    jrx::SMat4_4 identity;
    identity.SetIdentity();
    EXPECT_TRUE(scene.GetBaseCameraMatrix().EqualsWithin(identity, 0.0f));
    EXPECT_EQ(cameras.cameras[0].sceneCameraIndex, 0);
}

TEST_F(BuiltGlobeTest, AMaterialWithoutTheTerraformParameterIsSkipped)
{
    CGlobeWorld world(false);
    CGeosphereScene scene;
    scene.Build(controller, cameras);
    ASSERT_EQ(scene.GetTerraformHandles().size(), 1u);
    // The missing parameter keeps its place in the list as -1, so that handles and materials go on
    // matching by index.
    EXPECT_EQ(scene.GetTerraformHandles()[0], -1);
    EXPECT_GE(scene.GetSelectDirHandles()[0], 0);
    // With the handle at -1 nothing can be written to the material, but the scene must still
    // record the level: 2 / 10 = 0.2.
    scene.SetTerraformLevel(2.0f);
    scene.SetTerraformPhase(2.0f);
    scene.SetSelection({1, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 0});
    EXPECT_FLOAT_EQ(scene.GetTerraformLevel(), 0.2f);
}

TEST_F(BuiltGlobeTest, RebuildingAndRetexturingLeakNoMaterials)
{
    CGlobeWorld world;
    CGeosphereScene scene;
    scene.Build(controller, cameras);
    scene.DestroyScene();
    // The baseline is taken after one full build and teardown, so that materials which stay
    // registered after a first build don't count as a leak.
    const int live = LiveMaterials(world);
    for (int round = 0; round < 3; ++round) {
        scene.Build(controller, cameras);
        // Each switch changes the globe's material. One that is replaced but not released would
        // raise the count by the end of the round.
        scene.SetTerraformed(true);
        scene.SetTerraformed(false);
        scene.SetTerraformed(true);
        EXPECT_EQ(scene.GetGlobeMaterials().size(), 1u);
        scene.DestroyScene();
        EXPECT_EQ(LiveMaterials(world), live) << round;
        // The node pointers must be cleared with the scene, or a later call would reach a deleted
        // node.
        EXPECT_EQ(scene.GetGlobeNode(), nullptr);
    }
    EXPECT_TRUE(scene.IsTerraformed()) << "the state outlives the scene";
}

}  // namespace
