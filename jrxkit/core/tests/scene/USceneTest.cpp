/*
 * Exercises the scene object through its public calls, with no window or graphics context: the
 * camera list, render modes, the making of nodes, the sky box and the memory report. Nodes are
 * made directly, from a kind number, from a keyword in a stream or from a model, and these ways
 * must agree on the same kind numbers. Calls that cannot do their work answer with null or -1, and
 * the tests also check what the scene holds afterwards. Models and managers are declared before
 * the scene that uses them, so that they are destroyed after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/scene/ODEPhysics.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/models/Helper.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace jrx {
namespace {

// A model with an unnamed helper and a "turret" helper, both 25 up.
std::unique_ptr<Model> HelperModel()
{
    auto model = std::make_unique<Model>(nullptr, nullptr, nullptr);
    for (const char* name : {"", "turret"}) {
        auto* helper = new BasicHelper;
        helper->SetName(name);
        // The three numbers are a translation; the height of 25 ends up in element 14 of the
        // matrix.
        helper->SetMatrix(SMat4_4(0.0f, 0.0f, 25.0f));
        model->AddHelper(helper);
    }
    return model;
}

// The current camera is stored as an index, so removing an earlier entry must lower it to stay on
// the same camera. With current 2 and entry 0 removed, that camera is then found at index 1.
TEST(UScene, RemoveCameraKeepsTheCurrentIndexOnACamera)
{
    const struct {
        int cameras, current, removed, expected;
    } cases[] = {
        {1, 0, 0, -1},  // the only camera
        {3, 1, 1, 0},   // the current one: the first remaining
        {3, 2, 0, 1},   // an earlier one: the current camera moves down
        {3, 0, 2, 0},   // a later one
        {3, 1, 5, 1},   // no such entry
    };
    for (const auto& c : cases) {
        UScene scene;
        std::vector<SceneCamera*> cameras;
        for (int i = 0; i < c.cameras; ++i) {
            cameras.push_back(new SceneCamera);
            scene.AddCamera(cameras.back(), nullptr);
        }
        scene.SetCurrentCamera(c.current);
        // Taken before the removal, to check that the adjusted index still leads to the same
        // object and not just to a valid entry.
        SceneCamera* current = cameras[size_t(c.current)];
        scene.RemoveCamera(c.removed);
        EXPECT_EQ(scene.GetCurrentCameraIndex(), c.expected) << c.removed;
        if (c.removed != c.current && c.removed < c.cameras) {
            EXPECT_EQ(scene.GetCurrentCamera(), current);
        }
        if (c.removed < c.cameras) delete cameras[size_t(c.removed)];  // removal does not delete
    }
}

// A count of zero changes the reported number but leaves the mode array in place, so its address
// and the flags set earlier are still there.
TEST(UScene, RenderModeCountZeroKeepsTheModes)
{
    UScene scene;
    scene.GetOptimizedMeshes().resize(2);
    // The material has to be set before the mode count, because that call sizes the draw lists and
    // passes over meshes without one.
    scene.GetOptimizedMeshes()[0].materialId = 3;
    scene.SetRenderModeCount(3);
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    scene.SetRenderMode(1, 0x8, red);
    // Each mode takes 32 list entries, which makes 96 for three modes.
    EXPECT_EQ(scene.GetOptimizedMeshes()[0].drawLists.size(), 3u * 32u);
    EXPECT_TRUE(scene.GetOptimizedMeshes()[1].drawLists.empty());  // no material
    const SRenderMode* modes = scene.GetRenderModes();
    scene.SetRenderModeCount(0);
    EXPECT_EQ(scene.GetRenderModeCount(), 0);
    EXPECT_EQ(scene.GetRenderModes(), modes);
    EXPECT_EQ(modes[1].flags, 0x8);
    // With no modes the mesh keeps one block of 32 entries, as many as a single mode needs.
    EXPECT_EQ(scene.GetOptimizedMeshes()[0].drawLists.size(), 32u);
}

TEST(UScene, AddModelNodeAtHelperNeedsAModelNodeAndTheHelper)
{
    // The nodes borrow models that no manager lists: they outlive the scene.
    std::unique_ptr<Model> parentModel = HelperModel();
    DummyModel childModelObject(nullptr, nullptr, nullptr);
    DummyModel* childModel = &childModelObject;
    UScene scene;
    SceneNode* plain = scene.AddNode(new SceneNode, nullptr);
    SceneNode* parent = scene.AddModelNode(nullptr, parentModel.get(), nullptr, -1, false, false, true);
    ASSERT_EQ(parent->GetKind(), 20u);
    // Both refusals return null: the first parent has the helper's name asked of it but is no
    // model node, the second is one but has no such helper.
    EXPECT_EQ(scene.AddModelNodeAtHelper(plain, "turret", childModel, nullptr, false, true), nullptr);
    EXPECT_EQ(scene.AddModelNodeAtHelper(parent, "hatch", childModel, nullptr, false, true), nullptr);
    // A refused call must not leave a half-made child behind in either node.
    EXPECT_EQ(parent->GetChildCount(), 0);
    EXPECT_EQ(plain->GetChildCount(), 0);

    SceneNode* turret = scene.AddModelNodeAtHelper(parent, "turret", childModel, nullptr, false, true);
    ASSERT_NE(turret, nullptr);
    // The index is the helper's position in the order of adding, and the turret was added second.
    EXPECT_EQ(turret->GetHelperIndex(), 1);
    ASSERT_NE(turret->GetWorldMatrix(), nullptr);
    EXPECT_EQ(turret->GetWorldMatrix()->m[14], 25.0f);  // placed by the helper
    SceneNode* unnamed = scene.AddModelNodeAtHelper(parent, "", childModel, nullptr, false, true);
    ASSERT_NE(unnamed, nullptr);
    // Index 0 is a real match, so it must not be taken for a failed search. A node without a
    // helper has -1.
    EXPECT_EQ(unnamed->GetHelperIndex(), 0);
}

// The kind number is what ties a node's class, its keyword and its model together. A clone must
// keep the kind, or a copied subtree would turn into other node types.
TEST(UScene, NodesByKindKeywordAndModelKindWord)
{
    for (const uint32_t kind : {1u, 2u, 4u, 10u, 20u, 32u, 64u, 128u, 276u}) {
        std::unique_ptr<SceneNode> node(UScene::CreateNode(kind));
        ASSERT_NE(node, nullptr) << kind;
        EXPECT_EQ(node->GetKind(), kind);
        std::unique_ptr<SceneNode> copy(node->Clone());
        EXPECT_EQ(copy->GetKind(), kind);
    }
    // The number is matched as a whole: 3 yields nothing, although 1 and 2 are both valid kinds.
    EXPECT_EQ(UScene::CreateNode(3), nullptr);
    EXPECT_EQ(UScene::CreateNode(512), nullptr);

    UScene scene;
    // Kind 0 stands for no node. The match is case-sensitive, and UNIT_NODE makes nothing here
    // although units do have a kind, 276.
    const struct {
        const char* keyword;
        uint32_t kind;
    } keywords[] = {
        {"NODE", 1},        {"MODEL_NODE", 20},    {"DUMMY_MODEL_NODE", 4}, {"MODEL_LEAF", 10}, {"DUMMY_MODEL_LEAF", 2},
        {"LIGHT_NODE", 64}, {"PARTICLE_NODE", 32}, {"ANIMATED_NODE", 128},  {"UNIT_NODE", 0},   {"node", 0}};
    for (const auto& k : keywords) {
        const std::string text = std::string(k.keyword) + " 1";
        std::unique_ptr<CLoadStream> in(CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        std::unique_ptr<SceneNode> node(scene.CreateNodeByKeyword(*in));
        EXPECT_EQ(node ? node->GetKind() : 0u, k.kind) << k.keyword;
        // The keyword can be read again whether or not it made a node, so the code that reads the
        // node's block next still finds it at the front.
        EXPECT_STREQ(in->ReadString(), k.keyword);  // pushed back
    }

    // Asking for a unit changes the answer for model kind 257, from 20 to 276, but not for 256,
    // which stays at 4. A kind that matches no special node falls back to the plain one, 1.
    const struct {
        uint32_t modelKind;
        bool asUnit;
        uint32_t nodeKind;
    } models[] = {{257, false, 20}, {257, true, 276}, {256, true, 4},
                  {82, false, 32},  {146, false, 32}, {0x10, false, 1}};
    for (const auto& m : models) EXPECT_EQ(UScene::NodeKindForModel(m.modelKind, m.asUnit), m.nodeKind) << m.modelKind;
    // Without a model the answer is a plain node, not null, even with both flags set.
    std::unique_ptr<SceneNode> none(scene.CreateNodeForModel(nullptr, true, true));
    EXPECT_EQ(none->GetKind(), 1u);
}

TEST(UScene, SkyBoxHangsHiddenUnderItsRootAtLayerTen)
{
    tvk::CVirtualFileSystem fileSystem;
    // The manager reads model files through the global file system, so the test installs its own
    // and puts the previous one back at the end.
    tvk::CVirtualFileSystem* previous = tvk::GetGlobalFileSystem();
    tvk::SetGlobalFileSystem(&fileSystem);
    const char* file = "uscene_sky.model";
    std::FILE* out = std::fopen(file, "wb");
    ASSERT_NE(out, nullptr);
    // This model has no meshes, so loading it gives a node without leaves; one is added by hand
    // below to have something that carries a layer.
    std::fputs("MODEL \"sky\" END_OF_MODEL\n", out);
    std::fclose(out);

    ModelManager models(nullptr, nullptr, nullptr, 1.0f);
    UScene scene;
    scene.SetModelManager(&models);
    EXPECT_TRUE(scene.GetSkyBoxRoot()->IsHidden());
    EXPECT_FALSE(scene.GetSkyBoxRoot()->GetFlags() & SceneNode::kMainTree);
    EXPECT_TRUE(scene.GetRoot()->GetFlags() & SceneNode::kMainTree);
    EXPECT_STREQ(scene.GetRoot()->GetName().CStr(), "#SceneRoot");

    ASSERT_EQ(scene.LoadSkyBox(file), 0);
    ASSERT_EQ(scene.GetSkyBoxRoot()->GetChildCount(), 1);
    SceneNode* sky = scene.GetSkyBoxRoot()->GetChild(0);
    sky->AddChild(new SceneDummyModelLeaf, nullptr, false);
    // The call is made on the sky node and has to reach the leaf below it, where the layer is
    // stored.
    UScene::SetLayerOfSubtree(sky, UScene::kSkyBoxLayer);
    EXPECT_EQ(static_cast<SceneDummyModelLeaf*>(sky->GetChild(0))->GetRenderLayer(), 10);
    EXPECT_TRUE(sky->IsHidden());
    EXPECT_TRUE(sky->GetFlags() & SceneNode::kLightMap);
    EXPECT_EQ(models.GetSharedCount(), 0u) << "the node's leaves hold the meshes; the model went back";

    EXPECT_EQ(scene.LoadSkyBox("missing.model"), -1);
    // The old sky box is gone even though the new one could not be loaded, so after a failure the
    // scene has none.
    EXPECT_EQ(scene.GetSkyBoxRoot()->GetChildCount(), 0);
    EXPECT_EQ(models.GetSharedCount(), 0u) << "the deleted node gave the last reference back";
    UScene plain;  // no main window, no model manager
    EXPECT_EQ(plain.LoadSkyBox(file), -1);
    std::remove(file);
    tvk::SetGlobalFileSystem(previous);
}

TEST(UScene, ReportsItselfItsTreesAndItsWorld)
{
    UScene scene;
    scene.AddCamera(new SceneCamera, nullptr);
    scene.AddNode(new SceneNode, nullptr);
    CMemoryStats stats;
    scene.ReportMemory(stats);
    for (const char* row : {"UScene", "SceneCamera", "FrustumSupplier", "SceneNode", "ODEPhysics"})
        EXPECT_NE(stats.Find(row), nullptr) << row;
    // The three are the scene root, the sky-box root and the node added above; the camera is
    // counted in a row of its own.
    EXPECT_EQ(stats.Find("SceneNode")->blocks, 3);
    // The physics world exists as soon as the scene does, before a step is made or a body added.
    ASSERT_NE(scene.GetPhysics()->GetWorld(), nullptr);
}

}  // namespace
}  // namespace jrx
