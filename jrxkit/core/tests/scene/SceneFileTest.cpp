// The SCENE file with its side files: the fixture scene saved, read back,
// advanced, saved and read again; edge cases of the format; damaged scenes;
// saves that cannot write a side file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/scene/SceneFileFixture.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/StderrReport.h"

namespace jrx {
namespace {

using scenetest::kSceneFolder;

// Kind, name and children of every node, in tree order.
std::string Signature(const SceneNode& node)
{
    // A node without children ends after its name, others add their children's signatures in
    // brackets. A node of kind 3 named "a" with two childless children of kind 0 gives "3:a(0:b
    // 0:c)", so a changed order or depth changes the text as surely as a changed name.
    std::string text = std::to_string(node.GetKind()) + ":" + node.GetName().CStr();
    if (node.GetChildCount() == 0) return text;
    text += "(";
    for (int i = 0; i < node.GetChildCount(); ++i) text += (i ? " " : "") + Signature(*node.GetChild(i));
    return text + ")";
}

// Searches depth first, testing the node itself before its children, so among equal names the
// first in tree order wins. The whole name has to match: "fx" does not find "fx_kept". Returns
// nullptr when nothing matches, which the tests also use to show that a node has gone.
SceneNode* FindNamed(SceneNode* node, const char* name)
{
    if (std::strcmp(node->GetName().CStr(), name) == 0) return node;
    for (int i = 0; i < node->GetChildCount(); ++i)
        if (SceneNode* found = FindNamed(node->GetChild(i), name)) return found;
    return nullptr;
}

class SceneFileTest : public scenetest::SceneFileWorld {
protected:
    // Returns the scene's own result, 0 for a good read. The scene gets the same model manager
    // that Build gives the saved one, so both work on one set of managers and material ids can be
    // compared between them.
    int Load(UScene& scene, const std::string& name, const char* materialOverride = nullptr)
    {
        scene.SetModelManager(world.models.get());
        return scene.Load(Path(name).c_str(), materialOverride, nullptr);
    }

    // Writes `body` as the SCENE file `name` (after the "SCENE" title) and
    // an empty material list beside it.
    int LoadText(UScene& scene, const std::string& name, const std::string& body)
    {
        // Both files are rewritten from the start on each call, so a table of cases can reuse one
        // file name and nothing of a longer earlier body remains. The body starts after the
        // material list's name and has to bring its own END_OF_SCENE.
        WriteFile(Path("empty.mat"), "END_OF_ALL_MATERIALS\n");
        WriteFile(Path(name), "SCENE \"t\"\nMATERIALS_RELFILENAME \"empty.mat\"\n" + body);
        return Load(scene, name);
    }

    // The render modes, cameras and optimized meshes of `a` and `b` agree.
    static void ExpectSameSettings(UScene& a, UScene& b)
    {
        // The counts are asserted before the loops because `b` is indexed up to the count of `a`.
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles here only
        // because the function returns void.
        ASSERT_EQ(a.GetRenderModeCount(), b.GetRenderModeCount());
        for (int i = 0; i < a.GetRenderModeCount(); ++i) {
            EXPECT_EQ(a.GetRenderModes()[i].flags, b.GetRenderModes()[i].flags) << i;
            for (int c = 0; c < 4; ++c) EXPECT_EQ(a.GetRenderModes()[i].colour[c], b.GetRenderModes()[i].colour[c]);
        }
        ASSERT_EQ(a.GetCameraCount(), b.GetCameraCount());
        EXPECT_EQ(a.GetCurrentCameraIndex(), b.GetCurrentCameraIndex());
        for (int i = 0; i < a.GetCameraCount(); ++i) {
            EXPECT_EQ(a.GetCamera(i)->GetKind(), b.GetCamera(i)->GetKind()) << i;
            EXPECT_STREQ(a.GetCamera(i)->GetAnimationFileName().CStr(), b.GetCamera(i)->GetAnimationFileName().CStr());
        }
        // Only the number of records is compared; a test that cares about their materials or
        // meshes has to look at them itself.
        EXPECT_EQ(a.GetOptimizedMeshes().size(), b.GetOptimizedMeshes().size());
    }
};

// The parameter is passed on as the `binary` argument of Save: false writes text, true the binary
// form.
class SceneRoundTrip : public SceneFileTest, public testing::WithParamInterface<bool> {};

TEST_P(SceneRoundTrip, TheFixtureSceneSurvivesSaveUpdateAndSave)
{
    const bool binary = GetParam();
    UScene original;
    Build(original, "world.scene");
    // The cast is unchecked and relies on the third child of the tank node being a leaf of this
    // kind. The tank file and this index have to change together.
    auto* tankLeaf = static_cast<SceneDummyModelLeaf*>(FindNamed(original.GetRoot(), "tank")->GetChild(2));
    // The record is moved from the material Build gave it to the one the tank's leaf uses. After
    // the read, the loaded record can then be expected to carry exactly the leaf's material id.
    original.GetOptimizedMeshes()[0].materialId = -1;
    original.SetRecordMaterial(original.GetOptimizedMeshes()[0], tankLeaf->GetMaterial());
    // A null node saves the whole scene; other tests pass a node here to save only its subtree.
    ASSERT_EQ(original.Save(Path("world.scene").c_str(), binary, nullptr), 0);
    for (const char* side : {"world.mat", "world.optm", "world.lps"})
        EXPECT_TRUE(std::filesystem::exists(Path(side))) << side;
    EXPECT_FALSE(std::filesystem::exists(Path("world.scene.tmp")));
    if (!binary) {
        const std::string text = Text(Path("world.scene"));
        // These follow from Build: camera 1 is current and is the first-person one, and the camera
        // file is named relative to the scene's folder although it was loaded with that folder in
        // its path. NODE_ID belongs to camera 0, the only one attached to a node.
        for (const char* expected : {"CURRENT_CAMERA 1", "FPF_CAMERA_DESC 1", "FILENAME \"flight.cam\"", "NODE_ID 2",
                                     "SHADER_LIGHTS_PARAMS \"world.shl\"", "SKYBOX", "BOUNDBOX"})
            EXPECT_NE(text.find(expected), std::string::npos) << expected;
    }

    UScene loaded;
    ASSERT_EQ(Load(loaded, "world.scene"), 0);
    // The signature covers the children below the model node too, so a model that came back with
    // other parts would show here as well as a lost scene node.
    EXPECT_EQ(Signature(*loaded.GetRoot()), Signature(*original.GetRoot()));
    ExpectSameSettings(original, loaded);
    // Build wrote COLOR0 0.5 0.25 0.125 1 to world.shl, so index 1 has to be 0.25.
    EXPECT_EQ(loaded.GetLightData().colour0[1], 0.25f) << "the light parameters are read";
    EXPECT_EQ(loaded.GetLightData().ambientIntensity, 0.75f);
    SceneNode* tankNode = FindNamed(loaded.GetRoot(), "tank");
    SceneNode* walls = FindNamed(loaded.GetRoot(), "walls");
    ASSERT_TRUE(tankNode && walls);
    EXPECT_EQ(loaded.GetCamera(0)->GetKind(), int(FrustumSupplier::kSceneCamera));
    EXPECT_EQ(loaded.GetCamera(1)->GetKind(), int(FrustumSupplier::kFpfCamera));
    EXPECT_EQ(loaded.FindNodeByStreamId(tankNode->GetStreamId()), tankNode);
    ASSERT_NE(walls->GetTreeConvTable(), nullptr);
    // Build filled the table with pointers to the tank and the walls. The loaded table has to
    // point at the nodes of the loaded scene, in the same order, including the entry by which the
    // walls name themselves.
    EXPECT_EQ(walls->GetTreeConvTable()[0].node, tankNode) << "stream ids resolved to nodes";
    EXPECT_EQ(walls->GetTreeConvTable()[1].node, walls);
    ASSERT_EQ(loaded.GetOptimizedMeshes().size(), 1u);
    EXPECT_EQ(loaded.GetOptimizedMeshes()[0].materialId, tankLeaf->GetMaterial());
    EXPECT_EQ(loaded.GetSkyBoxRoot()->GetChildCount(), 1);
    EXPECT_FALSE(loaded.GetOrderedGroups().empty());

    auto* spinner = static_cast<SceneAnimatedNode*>(FindNamed(loaded.GetRoot(), "spinner"));
    ASSERT_NE(spinner, nullptr);
    // Axis and rate are those of Build, given again before the clock runs, so that the time check
    // below does not rest on the read having kept them.
    spinner->SetRotation({0, 0, 1}, 0.1f);
    // 120 frames of 16 ms make 1920 ms. The effects reach their end time of 300 ms in the 19th
    // frame (19 * 16 = 304), long before the loop is over, and the spinner's time passes its
    // period once: 1920 - 1000 = 920.
    for (int frame = 0; frame < 120; ++frame) loaded.Update(16, 0);
    EXPECT_EQ(FindNamed(loaded.GetRoot(), "fx"), nullptr) << "a finished effect leaves";
    EXPECT_NE(FindNamed(loaded.GetRoot(), "fx_kept"), nullptr) << "FLAGS 0x4 keeps it";
    EXPECT_EQ(spinner->GetTime(), 920u) << "1920 ms wrap at the 1000 ms period";

    ASSERT_EQ(loaded.Save(Path("again.scene").c_str(), binary, nullptr), 0);
    UScene again;
    ASSERT_EQ(Load(again, "again.scene"), 0);
    // The comparison is with `loaded`, not `original`, since the finished effect has left the tree
    // in between.
    EXPECT_EQ(Signature(*again.GetRoot()), Signature(*loaded.GetRoot()));
    ExpectSameSettings(loaded, again);
    EXPECT_EQ(again.GetCamera(0)->GetKind(), int(FrustumSupplier::kSceneCamera));
    // Build wrote world.shl only, so nothing named again.shl exists and the intensity is 1 instead
    // of the 0.75 read the first time. This is also why ExpectSameSettings leaves the light data
    // out.
    EXPECT_EQ(again.GetLightData().ambientIntensity, 1.0f) << "no light parameters beside the second save";
}

// Bool() yields false and then true, so the text form runs as instance 0 and the binary form as
// instance 1.
INSTANTIATE_TEST_SUITE_P(TextAndBinary, SceneRoundTrip, testing::Bool());

TEST_F(SceneFileTest, WhatTheWriterLeavesOut)
{
    {
        // Nothing is set on this scene, so sections for cameras, sky box, light parameters and
        // optimized meshes have to be missing altogether. The render modes are the exception:
        // their block is written even with a count of 0.
        UScene scene;
        ASSERT_EQ(scene.Save(Path("bare.scene").c_str(), false, nullptr), 0);
        const std::string text = Text(Path("bare.scene"));
        for (const char* absent :
             {"CAMERAS", "CURRENT_CAMERA", "OPTIMIZED_MESHES_RELFILE", "SKYBOX", "SHADER_LIGHTS_PARAMS"})
            EXPECT_EQ(text.find(absent), std::string::npos) << absent;
        EXPECT_NE(text.find("REND_MODES 0"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(Path("bare.lps")));
        UScene loaded;
        EXPECT_EQ(Load(loaded, "bare.scene"), 0);
        EXPECT_EQ(loaded.GetRenderModeCount(), 0);
    }
    UScene scene;
    // The camera is attached to no node and never made current, which is why the text has CAMERAS
    // 1 but neither CURRENT_CAMERA nor NODE_ID.
    scene.AddCamera(new SceneCamera, nullptr);
    // Material 0 is written as position -1 and read back as material 0.
    scene.AddOptimizedMesh(new MeshBase, 0);
    ASSERT_EQ(scene.Save(Path("one.scene").c_str(), false, nullptr), 0);
    const std::string text = Text(Path("one.scene"));
    EXPECT_NE(text.find("CAMERAS 1"), std::string::npos);
    EXPECT_EQ(text.find("CURRENT_CAMERA"), std::string::npos);
    EXPECT_EQ(text.find("NODE_ID"), std::string::npos);
    EXPECT_NE(Text(Path("one.optm")).find("MAT_ID_REF -1"), std::string::npos);
    UScene loaded;
    ASSERT_EQ(Load(loaded, "one.scene"), 0);
    ASSERT_EQ(loaded.GetOptimizedMeshes().size(), 1u);
    EXPECT_EQ(loaded.GetOptimizedMeshes()[0].materialId, 0);
}

TEST_F(SceneFileTest, ASubtreeTakesOnlyTheRecordsItOwns)
{
    UScene scene;
    Build(scene, "world.scene");
    // Adds an octree record owned by the walls next to the plain record from Build. Saving the
    // walls and then the tank shows the rule for subtrees: an octree record goes with its owner, a
    // plain record has no owner and is written only with the whole scene.
    scene.GetOctreeMeshes().push_back({});
    scene.GetOctreeMeshes().back().mesh = new MeshBase(*tank->GetMeshAt(0));
    scene.GetOctreeMeshes().back().owner = FindNamed(scene.GetRoot(), "walls");
    SceneNode* walls = FindNamed(scene.GetRoot(), "walls");
    ASSERT_EQ(scene.Save(Path("walls.scene").c_str(), false, walls), 0);
    const std::string optimized = Text(Path("walls.optm"));
    // The two leading spaces matter. Without them the search would also hit the ends of
    // OCT_OPTIMIZED_MESH and END_OF_OPTIMIZED_MESH, which are expected in this file.
    EXPECT_EQ(optimized.find("  OPTIMIZED_MESH\r\n"), std::string::npos) << "plain records need the whole scene";
    EXPECT_NE(optimized.find("OCT_OPTIMIZED_MESH"), std::string::npos);
    ASSERT_EQ(scene.Save(Path("tank.scene").c_str(), false, FindNamed(scene.GetRoot(), "tank")), 0);
    // Here the spaces are left out on purpose: the shorter text matches plain records, octree
    // records and their end lines alike, so not finding it means no record of either sort was
    // written.
    EXPECT_EQ(Text(Path("tank.optm")).find("OPTIMIZED_MESH\r\n"), std::string::npos)
        << "the octree record's owner is outside";
}

TEST_F(SceneFileTest, HandWrittenScenes)
{
    const char* const kTail = "ROOT_NODE NODE END_OF_NODE\n";
    const struct {
        const char* name;
        std::string body;
        // The results show which losses a scene survives. Missing light parameters or a missing
        // camera file still give 0, while missing optimized meshes or a camera file outside the
        // folder give -1. Fewer render modes than announced pass, a negative count does not. An
        // index has to lie inside its list: with one camera, CURRENT_CAMERA 0 is read and
        // CURRENT_CAMERA 1 fails.
        int result;
    } cases[] = {
        {"minimal", std::string(kTail) + "END_OF_SCENE\n", 0},
        {"scene current", std::string(kTail) + "END_OF_SCENE\nSCENE_CURRENT END_OF_SCENE_CURRENT\n", 0},
        {"scene current in the body", "SCENE_CURRENT END_OF_SCENE\n", -1},
        {"no end", kTail, -1},
        {"unknown keyword", "LAYERS 3 END_OF_SCENE\n", -1},
        {"no render modes", "REND_MODES 0 END_OF_REND_MODES END_OF_SCENE\n", 0},
        {"fewer modes than announced", "REND_MODES 2 REND_MODE VALUE 1 END_OF_REND_MODE END_OF_REND_MODES END_OF_SCENE",
         0},
        {"an extra mode", "REND_MODES 1 REND_MODE END_OF_REND_MODE REND_MODE END_OF_REND_MODE END_OF_REND_MODES", -1},
        {"negative mode count", "REND_MODES -1 END_OF_REND_MODES END_OF_SCENE", -1},
        {"mode block without its end", "REND_MODES 1 REND_MODE VALUE 1 END_OF_SCENE", -1},
        {"modes without their end", "REND_MODES 1 REND_MODE END_OF_REND_MODE BOUNDBOX 1 1 1 0 0 0 END_OF_SCENE", -1},
        {"current camera without cameras", "CURRENT_CAMERA 0 END_OF_SCENE", -1},
        {"current camera past the list",
         "CURRENT_CAMERA 1 CAMERAS 1 CAMERA_DESC 0 END_OF_CAMERA_DESC END_OF_CAMERAS END_OF_SCENE", -1},
        {"current camera in the list",
         "CURRENT_CAMERA 0 CAMERAS 1 CAMERA_DESC 0 END_OF_CAMERA_DESC END_OF_CAMERAS END_OF_SCENE", 0},
        {"foreign camera keyword", "CAMERAS 1 CAMERA_DESC 0 VALUE 1 END_OF_CAMERA_DESC END_OF_CAMERAS END_OF_SCENE",
         -1},
        {"optimized meshes outside the folder", "OPTIMIZED_MESHES_RELFILE \"../x.optm\" END_OF_SCENE", -1},
        {"missing optimized meshes", "OPTIMIZED_MESHES_RELFILE \"none.optm\" END_OF_SCENE", -1},
        {"missing light parameters", "SHADER_LIGHTS_PARAMS \"none.shl\" END_OF_SCENE", 0},
        {"light parameters outside the folder", "SHADER_LIGHTS_PARAMS \"/etc/passwd\" END_OF_SCENE", 0},
        {"cut inside the bound box", "BOUNDBOX 1 2", -1},
        {"camera file outside the folder",
         "CAMERAS 1 CAMERA_DESC 0 FILENAME \"../flight.cam\" END_OF_CAMERA_DESC END_OF_CAMERAS END_OF_SCENE", -1},
        {"camera file by an absolute name",
         "CAMERAS 1 CAMERA_DESC 0 FILENAME \"/tmp/flight.cam\" END_OF_CAMERA_DESC END_OF_CAMERAS END_OF_SCENE", -1},
        {"missing camera file",
         "CAMERAS 1 CAMERA_DESC 0 FILENAME \"none.cam\" END_OF_CAMERA_DESC END_OF_CAMERAS "
         "END_OF_SCENE",
         0},
        {"root of an unknown kind", "ROOT_NODE WHATEVER END_OF_SCENE", -1},
    };
    for (const auto& c : cases) {
        UScene scene;
        EXPECT_EQ(LoadText(scene, "hand.scene", c.body), c.result) << c.name;
    }
    UScene scene;
    // NODE_ID 99 names no node of this scene, yet the read succeeds and the camera stays. Without
    // CURRENT_CAMERA no camera is current, so the index is -1 even though the list has one entry.
    ASSERT_EQ(LoadText(scene, "hand.scene",
                       std::string(kTail) + "CAMERAS 1 CAMERA_DESC 0 NODE_ID 99 END_OF_CAMERA_DESC END_OF_CAMERAS\n"
                                            "REND_MODES 2 REND_MODE VALUE 9 COLOR 1 0 0 1 END_OF_REND_MODE REND_MODE "
                                            "END_OF_REND_MODE END_OF_REND_MODES END_OF_SCENE"),
              0);
    ASSERT_EQ(scene.GetCameraCount(), 1);
    EXPECT_EQ(scene.GetCurrentCameraIndex(), -1);
    ASSERT_EQ(scene.GetRenderModeCount(), 2);
    EXPECT_EQ(scene.GetRenderModes()[1].flags, 9) << "a block without VALUE repeats the previous";
    EXPECT_EQ(scene.GetRenderModes()[1].colour[1], 0.0f);
}

TEST_F(SceneFileTest, EveryCutOfASavedSceneEndsTheRead)
{
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        {
            // The scene lives only in this block, so it is gone before its file is replaced by
            // shortened copies.
            UScene scene;
            Build(scene, "cut.scene");
            ASSERT_EQ(scene.Save(Path("cut.scene").c_str(), binary, nullptr), 0);
        }
        const std::string whole = Text(Path("cut.scene"));
        // Spreads at most 97 cuts over the file, whatever its size. A file of 970 bytes gives a
        // stride of 970 / 97 + 1 = 11 and cuts at 0, 11, up to 968. The added 1 keeps the stride
        // from being 0, and the loop from never ending, for files under 97 bytes.
        const size_t stride = whole.size() / 97 + 1;
        for (size_t cut = 0; cut < whole.size(); cut += stride) {
            // Only the scene file is cut; its side files stay whole, so a failure comes from the
            // scene's own text. The first cut is 0 and leaves an empty file.
            WriteFile(Path("cut.scene"), whole.substr(0, cut));
            UScene scene;
            EXPECT_NE(Load(scene, "cut.scene"), 0) << cut;
        }
    }
}

TEST_F(SceneFileTest, MaterialLists)
{
    const struct {
        const char* text;
        int result;
        // The number of ids handed out, which can be above 0 for a failed read: the fourth case
        // lacks END_OF_ALL_MATERIALS and returns -1, but its material was already read and is in
        // the list.
        size_t materials;
    } cases[] = {
        {"END_OF_ALL_MATERIALS", 0, 0},
        {"junk 12 END_OF_ALL_MATERIALS", 0, 0},
        {"MATERIAL_LIST MATERIAL 0 \"a\" ALPHAREF 0.125 END_OF_MATERIAL END_OF_MATERIAL_LIST END_OF_ALL_MATERIALS", 0,
         1},
        {"MATERIAL_LIST MATERIAL 0 \"a\" ALPHAREF 0.125 END_OF_MATERIAL END_OF_MATERIAL_LIST", -1, 1},
        {"DUMMY_MATERIALS END_OF_ALL_MATERIALS", -1, 0},
        {"", -1, 0},
    };
    for (const auto& c : cases) {
        UScene scene;
        std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(c.text, 0));
        std::vector<int> materials, dummies;
        EXPECT_EQ(scene.ReadMaterialList(*stream, materials, dummies), c.result) << c.text;
        EXPECT_EQ(materials.size(), c.materials) << c.text;
        // The caller owns a reference for each id in the list, after a failed read too. It is
        // released here so that one case does not add to the counts of the next.
        for (const int id : materials) {
            EXPECT_EQ(world.materials.GetRefCount(id), 1) << "the list holds one reference";
            world.materials.ReleaseMaterial(id, false);
        }
    }
}

TEST_F(SceneFileTest, OptimizedMeshFiles)
{
    const std::string mesh = "MESH " + modeltest::PlainMesh("m", 0);
    const struct {
        std::string text;
        int result;
        // The records the scene holds afterwards. A record that fails is not kept, and an octree
        // record counts even when it is empty, as in the first case.
        size_t plain, octree;
    } cases[] = {
        {"OPTIMIZED_MESHES_ARRAY OPTIMIZED_MESH MAT_ID_REF 0 " + mesh +
             "END_OF_OPTIMIZED_MESH OCT_OPTIMIZED_MESH END_OF_OPTIMIZED_MESH END_OF_OPTIMIZED_MESHES_ARRAY",
         0, 1, 1},
        {"OPTIMIZED_MESH END_OF_OPTIMIZED_MESH", -1, 0, 0},
        {"OPTIMIZED_MESHES_ARRAY OPTIMIZED_MESH MAT_ID_REF 1 END_OF_OPTIMIZED_MESH", -1, 0, 0},
        {"OPTIMIZED_MESHES_ARRAY OPTIMIZED_MESH MAT_ID_REF -2 END_OF_OPTIMIZED_MESH", -1, 0, 0},
        {"OPTIMIZED_MESHES_ARRAY OPTIMIZED_MESH VALUE END_OF_OPTIMIZED_MESH", -1, 0, 0},
        {"OPTIMIZED_MESHES_ARRAY OPTIMIZED_MESH " + mesh, -1, 0, 0},
    };
    const int material = Material(0.25f);
    for (const auto& c : cases) {
        UScene scene;
        std::unique_ptr<CLoadStream> stream(CLoadStream::CreateLoadStream(c.text.c_str(), 0));
        // MAT_ID_REF is a position in this list, not a material id. With one entry, 0 is the only
        // position in the list, so 1 is past its end, and -2 is refused as well.
        EXPECT_EQ(scene.ReadOptimizedMeshes(*stream, {material}), c.result) << c.text;
        EXPECT_EQ(scene.GetOptimizedMeshes().size(), c.plain) << c.text;
        EXPECT_EQ(scene.GetOctreeMeshes().size(), c.octree) << c.text;
    }
    // Each scene ended with its pass of the loop, so the record that the first case read has given
    // up its reference too.
    EXPECT_EQ(world.materials.GetRefCount(material), 0) << "failed records give their material back";
}

TEST_F(SceneFileTest, ASaveThatFailsAtAnyFileKeepsTheSavedSceneWhole)
{
    UScene scene;
    Build(scene, "keep.scene");
    ASSERT_EQ(scene.Save(Path("keep.scene").c_str(), false, nullptr), 0);
    char bsp[64];
    // The tree of the walls has a file of its own, named with the node's stream id as eight hex
    // digits: an id of 5 would give keep_00000005.bspt. The id is taken after the first save so
    // that it matches the file on disk.
    std::snprintf(bsp, sizeof bsp, "keep_%08X.bspt", unsigned(FindNamed(scene.GetRoot(), "walls")->GetStreamId()));
    const std::vector<std::string> files{"keep.scene", "keep.lps", "keep.mat", bsp, "keep.optm"};
    std::vector<std::string> saved;
    for (const std::string& file : files) saved.push_back(Text(Path(file)));
    // Every file of the next save differs from the one saved.
    scene.SetRenderModeCount(0);
    // The changes are spread over the files: no render modes for the scene file, a second profile
    // for keep.lps, and a mesh with a new material for keep.optm and keep.mat. The collision tree
    // stays as it was, so its file is the one left out of the comparison at the end.
    scene.GetLightingProfiles().push_back({"night", "dark"});
    scene.AddOptimizedMesh(new MeshBase(*tank->GetMeshAt(1)), Material(0.75f));
    // A folder in a file's place fails the save at that file, after the
    // files before it were written.
    std::vector<std::string> blocks;
    for (const std::string& file : files) blocks.push_back(file + ".tmp");
    // This folder leaves all the .tmp names free, so the failure comes from the .old name instead.
    blocks.push_back("keep.optm.old");
    for (const std::string& blocked : blocks) {
        std::filesystem::create_directory(Path(blocked));
        EXPECT_EQ(scene.Save(Path("keep.scene").c_str(), false, nullptr), -1) << blocked;
        for (size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(Text(Path(files[i])), saved[i]) << files[i] << " after " << blocked;
            // The one .tmp name that may exist is the blocking folder itself; others would be
            // leftovers of the failed save.
            EXPECT_FALSE(std::filesystem::exists(Path(files[i] + ".tmp")) && blocked != files[i] + ".tmp")
                << files[i] << " after " << blocked;
        }
        // The folder has to go before the next pass, or two names would be blocked and the failure
        // could not be told apart.
        std::filesystem::remove(Path(blocked));
    }
    // The same scene object is saved after six failed attempts, so those must not have spoiled it
    // in memory either.
    ASSERT_EQ(scene.Save(Path("keep.scene").c_str(), false, nullptr), 0);
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i] != bsp) {
            EXPECT_NE(Text(Path(files[i])), saved[i]) << "the new save took the name " << files[i];
        }
        EXPECT_FALSE(std::filesystem::exists(Path(files[i] + ".old"))) << files[i];
    }
}

TEST_F(SceneFileTest, ASaveIntoAMissingFolderFails)
{
    UScene scene;
    Build(scene, "absent.scene");
    EXPECT_EQ(scene.Save(Path("absent/absent.scene").c_str(), false, nullptr), -1);
    // The failed save must not create the folder on its way.
    EXPECT_FALSE(std::filesystem::exists(Path("absent")));
}

TEST_F(SceneFileTest, SubtreesOfEveryRootKindReadBack)
{
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        UScene scene;
        Build(scene, "parts.scene");
        // The tank, a model node, carries the first camera; the walls do not.
        SceneNode* tankNode = FindNamed(scene.GetRoot(), "tank");
        ASSERT_EQ(scene.Save(Path("tank.scene").c_str(), binary, tankNode), 0);
        if (!binary) {
            EXPECT_NE(Text(Path("tank.scene")).find("NODE_ID 1"), std::string::npos);
        }
        // This scene hides the fixture's `tank` model for the rest of the loop body. Build, which
        // uses the member, has already run in this pass.
        UScene tank;
        ASSERT_EQ(Load(tank, "tank.scene"), 0);
        // A model node cannot be read into the root, so the loaded scene has a root of its own
        // with the tank as its single child. The signature is therefore compared one level down,
        // unlike for the walls below.
        ASSERT_EQ(tank.GetRoot()->GetChildCount(), 1);
        EXPECT_EQ(Signature(*tank.GetRoot()->GetChild(0)), Signature(*tankNode));

        SceneNode* walls = FindNamed(scene.GetRoot(), "walls");
        ASSERT_EQ(scene.Save(Path("walls.scene").c_str(), binary, walls), 0);
        if (!binary) {
            EXPECT_EQ(Text(Path("walls.scene")).find("NODE_ID"), std::string::npos) << "the tank is outside";
        }
        UScene wallsScene;
        ASSERT_EQ(Load(wallsScene, "walls.scene"), 0);
        EXPECT_STREQ(wallsScene.GetRoot()->GetName().CStr(), "walls") << "a plain node is read into the root";
        EXPECT_NE(wallsScene.GetRoot()->GetBSPTree(), nullptr);
    }
}

TEST_F(SceneFileTest, SavingOverALinkReplacesTheLinkOnly)
{
    WriteFile("scenefile_outside.txt", "untouched");
    // A relative link target is resolved from the folder of the link, so the leading ".." leads
    // from the scene folder back to the file written above.
    std::filesystem::create_symlink("../scenefile_outside.txt", Path("linked.scene"));
    UScene scene;
    EXPECT_EQ(scene.Save(Path("linked.scene").c_str(), false, nullptr), 0);
    EXPECT_EQ(Text("scenefile_outside.txt"), "untouched");
    EXPECT_FALSE(std::filesystem::is_symlink(Path("linked.scene")));
    // The file lies outside the scene folder, so the fixture's clean-up would not remove it.
    std::filesystem::remove("scenefile_outside.txt");
}

using tvk::test::PrintReport;

// A scene comes with a map, which a mod may bring: a material list that is
// not there fails the scene's read, with a log line naming both files,
// while a report facility runs, and the program goes on.
TEST_F(SceneFileTest, AMissingMaterialListFailsTheReadAndEndsNothing)
{
    WriteFile(Path("nomat.scene"), "SCENE \"t\" MATERIALS_RELFILENAME \"nomat.mat\" END_OF_SCENE");
    {
        // The facility exists only inside this block, so the read of up.scene below runs without
        // one and covers the other way of failing.
        tvk::LogFacility facility(nullptr, PrintReport, "test", nullptr);
        UScene scene;
        // A fatal report would end this test's program here.
        EXPECT_EQ(scene.Load(Path("nomat.scene").c_str(), nullptr, nullptr), -1);
    }
    WriteFile(Path("up.scene"), "SCENE \"t\" MATERIALS_RELFILENAME \"../x.mat\" END_OF_SCENE");
    UScene scene;
    EXPECT_EQ(scene.Load(Path("up.scene").c_str(), nullptr, nullptr), -1) << "without a facility the read fails";
    WriteFile(Path("elsewhere.mat"), "END_OF_ALL_MATERIALS");
    UScene overridden;
    // nomat.scene still names a list that does not exist. The read succeeds because the second
    // argument supplies the list in its place.
    EXPECT_EQ(overridden.Load(Path("nomat.scene").c_str(), Path("elsewhere.mat").c_str(), nullptr), 0);
}

}  // namespace
}  // namespace jrx
