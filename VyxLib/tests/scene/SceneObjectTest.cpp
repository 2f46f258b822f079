// Scene objects: every call is safe without a scene or node; showing,
// cameras, model placement and the render-mode toggles.
#include <functional>
#include <memory>

#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/scene/SceneCamera.h"

namespace scene_test {
namespace {

constexpr const char* kCrate = "Scenes/Demo/Crate.mdl";

TEST(SceneObjectWithoutScene, EveryCallIsANoOp)
{
    SceneObject object;
    jrx::SceneNode node;
    jrx::SVec3 position{7.0f, 7.0f, 7.0f};
    int index = 0;
    const struct {
        const char* what;
        std::function<bool()> quiet;
    } cases[] = {
        {"AddModelNode", [&] { return object.AddModelNode(&node, "h", nullptr, nullptr, 0, false, true) == nullptr; }},
        {"AddModel", [&] { return object.AddModel(nullptr, &node, nullptr, 0, false, false, true) == nullptr; }},
        {"CloneNode", [&] { return object.CloneNode(&node) == nullptr; }},
        {"IsNodeHidden", [&] { return !object.IsNodeHidden(&node); }},
        {"WasNodeSeen", [&] { return !object.WasNodeSeen(&node); }},
        {"HasHelper", [&] { return !object.HasHelper(&node, "h"); }},
        {"GetHelperPosition", [&] { return !object.GetHelperPosition(&node, "h", position); }},
        {"FindModelChild", [&] { return object.FindModelChild(&node, index) == nullptr; }},
        {"GetCamera", [&] { return object.GetCamera(0) == nullptr; }},
        {"GetCameraCount", [&] { return object.GetCameraCount() == 0; }},
        {"HideNode",
         [&] {
             object.HideNode(&node);
             return !node.IsHidden();
         }},
        {"DisableNode",
         [&] {
             object.DisableNode(&node);
             return !node.IsDisabled();
         }},
        {"SetNodeVisionClass",
         [&] {
             object.SetNodeVisionClass(&node, 2, true);
             return node.GetUserDataSize() == 0;
         }},
        {"SetNodeFlag80",
         [&] {
             object.SetNodeFlag80(&node, true);
             return !(node.GetFlags() & 0x80);
         }},
        {"toggles",
         [&] {
             object.ToggleWireframe();
             object.ToggleDebugDraw();
             object.HideScene();
             object.ClearScene();
             object.RenderFrame();
             object.RemoveCamera(0);
             return !object.IsWireframe();
         }},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.quiet()) << c.what;
    EXPECT_EQ(position.x, 7.0f);
    // With a scene, null nodes are as quiet.
    EXPECT_FALSE(object.IsNodeHidden(nullptr));
    EXPECT_EQ(SceneObject::GetNodeMatrix(nullptr), nullptr);
    EXPECT_EQ(SceneObject::GetNodeBounds(&node), &node.GetBoundBox()) << "bounds need only the node";
}

class SceneObjectTest : public GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        object = std::make_unique<SceneObject>();
        object->CreateScene();
    }
    void TearDown() override
    {
        object.reset();
        GameSceneWorld::TearDown();
    }
    jrx::SceneNode* AddPlain(jrx::SceneNode* parent)
    {
        auto* node = new jrx::SceneNode;
        parent->AddChild(node, nullptr, false);
        return node;
    }

    std::unique_ptr<SceneObject> object;
};

TEST_F(SceneObjectTest, ANullNodeIsQuietWithAScene)
{
    EXPECT_EQ(object->AddModelNode(nullptr, nullptr, nullptr, nullptr, 0, false, true), nullptr);
    object->HideNode(nullptr);
    object->DeleteNode(nullptr);
    object->SetNodeTransform(nullptr, nullptr);
    EXPECT_FALSE(object->WasNodeSeen(nullptr));
    EXPECT_EQ(object->CloneNode(nullptr), nullptr);
}

TEST_F(SceneObjectTest, ShowingANodeInsideAHiddenParentNeedsTheWholeTree)
{
    jrx::SceneNode* parent = AddPlain(object->GetScene()->GetRoot());
    jrx::SceneNode* child = AddPlain(parent);
    object->HideNode(child);
    object->HideNode(parent);
    object->ShowNode(child);
    EXPECT_TRUE(object->IsNodeHidden(child)) << "the parent still hides it";
    object->ShowNodeTree(parent);
    EXPECT_FALSE(object->IsNodeHidden(parent));
    EXPECT_FALSE(object->IsNodeHidden(child));
    object->DisableNode(parent);
    EXPECT_TRUE(object->IsNodeHidden(child));
    object->EnableNode(parent);
    EXPECT_FALSE(object->IsNodeHidden(child));
}

TEST_F(SceneObjectTest, RemovingTheCurrentOfTwoCamerasMakesTheFirstCurrent)
{
    object->SelectCamera(new jrx::SceneCamera);
    object->SelectCamera(new jrx::SceneCamera);
    EXPECT_EQ(object->GetCurrentCameraIndex(), 1);
    object->RemoveCamera(1);
    EXPECT_EQ(object->GetCurrentCameraIndex(), 0);
    EXPECT_EQ(object->GetScene()->GetCurrentCameraIndex(), 0);
    EXPECT_NE(object->GetCamera(0), nullptr);
    object->RemoveCamera(0);
    EXPECT_EQ(object->GetCurrentCameraIndex(), -1);
    EXPECT_EQ(object->GetCameraCount(), 0);
}

TEST_F(SceneObjectTest, AMissingHelperStillAddsTheModelUnderTheParent)
{
    jrx::ModelManager& models = *window->GetModelManager();
    jrx::CBasicModel* crate = models.LoadModel(kCrate, true);
    ASSERT_NE(crate, nullptr) << kCrate;
    jrx::SceneNode* parent = object->AddModel(crate, nullptr, nullptr, 0, false, false, true);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetParent(), object->GetScene()->GetRoot());
    EXPECT_TRUE(parent->GetFlags() & jrx::SceneNode::kMainTree);
    EXPECT_TRUE(parent->GetFlags() & jrx::SceneNode::kShadowReceiver);

    jrx::SceneNode* child = object->AddModelNode(parent, "no such helper", crate, nullptr, 2, false, true);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_TRUE(child->GetFlags() & 0x80);
    EXPECT_EQ(GetNodeGameData(child)->visionClass, 2);
    int index = 0;
    EXPECT_EQ(object->FindModelChild(parent, index), child);
    EXPECT_EQ(index, parent->IndexOfChild(child));
    models.ReleaseModel(crate, true);
}

TEST_F(SceneObjectTest, ASecondModelIsNamedAndFlagged)
{
    jrx::ModelManager& models = *window->GetModelManager();
    SAddModelParams params;
    params.model = models.LoadModel(kCrate, true);
    params.secondModel = models.LoadModel(kCrate, true);
    ASSERT_NE(params.secondModel, nullptr);
    jrx::SceneNode* second = nullptr;
    params.outSecondNode = &second;
    params.nodeName = "box";
    params.releaseModels = true;
    jrx::SceneNode* node = object->AddModelWithParts(params);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, node);
    EXPECT_STREQ(node->GetName().CStr(), "box");
    EXPECT_STREQ(second->GetName().CStr(), "box");
    EXPECT_TRUE(second->GetFlags() & jrx::SceneNode::kTransparentSelect);
    EXPECT_FALSE(node->GetFlags() & jrx::SceneNode::kTransparentSelect);
    const int children = object->GetScene()->GetRoot()->GetChildCount();
    object->DeleteNode(second);
    EXPECT_EQ(object->GetScene()->GetRoot()->GetChildCount(), children - 1);
}

TEST_F(SceneObjectTest, ModelsFromFilesAndTheirReplacement)
{
    constexpr const char* kStalk = "Scenes/Demo/Stalk.mdl";
    jrx::SceneNode* second = nullptr;
    jrx::SceneNode* node =
        object->AddModelFromFiles(nullptr, nullptr, kCrate, kCrate, &second, "crate", nullptr, 0, false);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(node->GetFileName().CStr(), kCrate);
    EXPECT_EQ(object->AddModelFromFiles(nullptr, nullptr, "no/such.mdl", nullptr, nullptr, "x", nullptr, 0, false),
              nullptr);

    object->ReplaceModel(node, second, kStalk, true, "");
    EXPECT_STREQ(node->GetFileName().CStr(), kStalk);
    EXPECT_TRUE(second->GetFlags() & jrx::SceneNode::kTransparentSelect);
    EXPECT_TRUE(node->GetFlags() & jrx::SceneNode::kAdvancedLighting);
    object->ReplaceModel(node, nullptr, "no/such.mdl", true, nullptr);
    EXPECT_STREQ(node->GetFileName().CStr(), kStalk) << "a model that does not load changes nothing";
}

TEST_F(SceneObjectTest, ToggleWireframeTwiceRestoresEveryRenderMode)
{
    VyxUScene& scene = *object->GetScene();
    scene.SetRenderModeCount(3);
    scene.SetRenderMode(1, 0x8, nullptr);
    object->ToggleWireframe();
    for (int mode = 0; mode < 3; ++mode) EXPECT_TRUE(scene.GetRenderModes()[mode].flags & 0x1) << mode;
    object->ToggleWireframe();
    EXPECT_EQ(scene.GetRenderModes()[0].flags, 0);
    EXPECT_EQ(scene.GetRenderModes()[1].flags, 0x8);
    EXPECT_EQ(scene.GetRenderModes()[2].flags, 0);
}

}  // namespace
}  // namespace scene_test
