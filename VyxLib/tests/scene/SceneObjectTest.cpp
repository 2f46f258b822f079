// Scene objects: every call is safe without a scene or node; showing,
// cameras, model placement, poses, the render-mode and view toggles, the
// sound listener and the collision trees.
#include <cmath>
#include <functional>
#include <memory>

#include "VyxLib/scene/NodeGameData.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"
#include "jrxkit/core/models/LinkInfo.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/scene/CollisionTree.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "VyxLib/tests/scene/DemoModels.h"

namespace scene_test {
namespace {

using demomodels::kCrate;
using demomodels::kStalk;

// Exercises SceneObject in two settings: first with no scene, then on a scene created in the world
// that GameSceneWorld sets up. The table of lambdas in the first test checks that queries answer
// null, zero or false and that changing calls leave the node as it was. The fixture after it
// creates the scene in SetUp; its tests add nodes below the root, call SceneObject and read the
// effect back from the nodes, the scene, the mesh links or the sound engine. The sound test
// extends that fixture by an engine, which has to be set before the listener can be placed.
TEST(SceneObjectWithoutScene, EveryCallIsANoOp)
{
    SceneObject object;
    jrx::SceneNode node;
    // Starts at 7 so that the check after the loop can tell an untouched output from one that was
    // zeroed.
    jrx::SVec3 position{7.0f, 7.0f, 7.0f};
    int index = 0;
    // Each row pairs a name for the failure message with a call that yields true when nothing
    // happened. The rows share the object, the node and the position by reference, so a row that
    // did change the node could disturb the rows after it.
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
             // The node is asked directly, so the check does not depend on what the object answers
             // without a scene.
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
             // A user data size of 0 shows that the call attached nothing to the node.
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
             // The results of these calls are not looked at: the row passes by getting through all
             // of them. The one state it reads is the wireframe switch, which must still be off
             // after a single toggle.
             object.ToggleWireframe();
             object.ToggleViewMode();
             object.UpdateSoundListener(true);
             object.BuildCollisionTrees();
             object.ApplyNodePose(&node, 0.5f);
             object.ToggleDebugDraw();
             object.HideScene();
             object.ClearScene();
             object.RenderFrame();
             object.RemoveCamera(0);
             return !object.IsWireframe();
         }},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.quiet()) << c.what;
    // GetHelperPosition answered false in the table, and on that answer it must leave its output
    // parameter alone.
    EXPECT_EQ(position.x, 7.0f);
    // With a scene, null nodes are as quiet.
    EXPECT_FALSE(object.IsNodeHidden(nullptr));
    // Both getters are called on the class, so they need no object. A null node gives a null
    // matrix, and the bounds come back as a pointer to the node's own box, not to a copy.
    EXPECT_EQ(SceneObject::GetNodeMatrix(nullptr), nullptr);
    EXPECT_EQ(SceneObject::GetNodeBounds(&node), &node.GetBoundBox()) << "bounds need only the node";
}

// Gives each test an object whose scene already exists. GoogleTest builds a new fixture for every
// test, so the object and its scene start fresh each time.
class SceneObjectTest : public GameSceneWorld {
protected:
    void SetUp() override
    {
        // The base goes first, because the object's scene is created in the world it sets up; the
        // window the tests use is inherited from there too.
        GameSceneWorld::SetUp();
        object = std::make_unique<SceneObject>();
        object->CreateScene();
    }
    void TearDown() override
    {
        // Released in the reverse order of SetUp. Left to the unique_ptr's destructor, the object
        // would live on after the base had torn its world down.
        object.reset();
        GameSceneWorld::TearDown();
    }
    // Adds a bare node without a model. The node is handed to the parent and no test deletes it;
    // the returned pointer is for passing to calls and comparing.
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

// Whether a node is hidden depends on its ancestors as well as on itself, so the child has two
// reasons to be hidden here and ShowNode on the child cannot remove the parent's.
TEST_F(SceneObjectTest, ShowingANodeInsideAHiddenParentNeedsTheWholeTree)
{
    jrx::SceneNode* parent = AddPlain(object->GetScene()->GetRoot());
    jrx::SceneNode* child = AddPlain(parent);
    object->HideNode(child);
    object->HideNode(parent);
    object->ShowNode(child);
    EXPECT_TRUE(object->IsNodeHidden(child)) << "the parent still hides it";
    // One call on the parent has to clear the whole branch, so the child needs no second ShowNode.
    object->ShowNodeTree(parent);
    EXPECT_FALSE(object->IsNodeHidden(parent));
    EXPECT_FALSE(object->IsNodeHidden(child));
    // Disabling hides by a separate route: the child counts as hidden while its parent is
    // disabled, and EnableNode alone undoes that, with no ShowNode in between.
    object->DisableNode(parent);
    EXPECT_TRUE(object->IsNodeHidden(child));
    object->EnableNode(parent);
    EXPECT_FALSE(object->IsNodeHidden(child));
}

// SelectCamera also adds a camera the scene does not have yet, so the second one selected gets
// index 1 and is current. Removing it moves the current index back to 0.
TEST_F(SceneObjectTest, RemovingTheCurrentOfTwoCamerasMakesTheFirstCurrent)
{
    // A removed camera is the caller's again.
    auto first = std::make_unique<jrx::SceneCamera>();
    auto second = std::make_unique<jrx::SceneCamera>();
    object->SelectCamera(first.get());
    object->SelectCamera(second.get());
    EXPECT_EQ(object->GetCurrentCameraIndex(), 1);
    object->RemoveCamera(1);
    EXPECT_EQ(object->GetCurrentCameraIndex(), 0);
    // The object and the scene each report a current index; both are checked so that they cannot
    // drift apart.
    EXPECT_EQ(object->GetScene()->GetCurrentCameraIndex(), 0);
    EXPECT_EQ(object->GetCamera(0), first.get());
    // The unique_ptrs delete both cameras when the test ends, while the scene lives on until
    // TearDown, so the scene must have let go of each camera by then. With none left the index is
    // -1, not 0.
    object->RemoveCamera(0);
    EXPECT_EQ(object->GetCurrentCameraIndex(), -1);
    EXPECT_EQ(object->GetCameraCount(), 0);
}

TEST_F(SceneObjectTest, AMissingHelperStillAddsTheModelUnderTheParent)
{
    jrx::ModelManager& models = *window->GetModelManager();
    jrx::CBasicModel* crate = models.LoadModel(kCrate, true);
    ASSERT_NE(crate, nullptr) << kCrate;
    // The null second argument stands for the parent: the model then goes directly under the
    // scene's root.
    jrx::SceneNode* parent = object->AddModel(crate, nullptr, nullptr, 0, false, false, true);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetParent(), object->GetScene()->GetRoot());
    EXPECT_TRUE(parent->GetFlags() & jrx::SceneNode::kMainTree);
    EXPECT_TRUE(parent->GetFlags() & jrx::SceneNode::kShadowReceiver);

    // The crate has no helper of this name, and the call falls back to the parent node instead of
    // returning null. The 2 passed here is read back below as the node's visionClass.
    jrx::SceneNode* child = object->AddModelNode(parent, "no such helper", crate, nullptr, 2, false, true);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_TRUE(child->GetFlags() & 0x80);
    EXPECT_EQ(GetNodeGameData(child)->visionClass, 2);
    // FindModelChild returns the child and writes its position here. The position is compared with
    // IndexOfChild rather than a fixed number, because a model's own leaves can be children of the
    // same node.
    int index = 0;
    EXPECT_EQ(object->FindModelChild(parent, index), child);
    EXPECT_EQ(index, parent->IndexOfChild(child));
    // The model was loaded by hand and is given back by hand; the next test leaves this to
    // releaseModels.
    models.ReleaseModel(crate, true);
}

TEST_F(SceneObjectTest, ASecondModelIsNamedAndFlagged)
{
    jrx::ModelManager& models = *window->GetModelManager();
    SAddModelParams params;
    params.model = models.LoadModel(kCrate, true);
    params.secondModel = models.LoadModel(kCrate, true);
    ASSERT_NE(params.secondModel, nullptr);
    // Filled by the call through outSecondNode. It starts null, so the assertion below can tell
    // whether it was written.
    jrx::SceneNode* second = nullptr;
    params.outSecondNode = &second;
    params.nodeName = "box";
    // With this set the test makes no ReleaseModel calls for the two loads above.
    params.releaseModels = true;
    jrx::SceneNode* node = object->AddModelWithParts(params);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, node);
    EXPECT_STREQ(node->GetName().CStr(), "box");
    EXPECT_STREQ(second->GetName().CStr(), "box");
    // Both nodes are named "box", so the name does not tell them apart; this flag, set on the
    // second alone, does.
    EXPECT_TRUE(second->GetFlags() & jrx::SceneNode::kTransparentSelect);
    EXPECT_FALSE(node->GetFlags() & jrx::SceneNode::kTransparentSelect);
    // Compared as a difference, since the root may hold other children. Deleting the second node
    // must take away exactly one and leave the first in place; the pointer to the second is not
    // used after that.
    const int children = object->GetScene()->GetRoot()->GetChildCount();
    object->DeleteNode(second);
    EXPECT_EQ(object->GetScene()->GetRoot()->GetChildCount(), children - 1);
}

TEST_F(SceneObjectTest, ModelsFromFilesAndTheirReplacement)
{
    jrx::SceneNode* second = nullptr;
    jrx::SceneNode* node =
        object->AddModelFromFiles(nullptr, nullptr, kCrate, kCrate, &second, "crate", nullptr, 0, false);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(node->GetFileName().CStr(), kCrate);
    // A file that cannot be loaded gives null, not a node without a model.
    EXPECT_EQ(object->AddModelFromFiles(nullptr, nullptr, "no/such.mdl", nullptr, nullptr, "x", nullptr, 0, false),
              nullptr);

    // The models are exchanged inside the existing nodes, so pointers held from before stay
    // usable: the checks below read the new file name and the flags through the old pointers.
    object->ReplaceModel(node, second, kStalk, true, "");
    EXPECT_STREQ(node->GetFileName().CStr(), kStalk);
    EXPECT_TRUE(second->GetFlags() & jrx::SceneNode::kTransparentSelect);
    EXPECT_TRUE(node->GetFlags() & jrx::SceneNode::kAdvancedLighting);
    // A null second node is accepted here. The name expected afterwards is the stalk's, from the
    // replacement just made, not the crate's.
    object->ReplaceModel(node, nullptr, "no/such.mdl", true, nullptr);
    EXPECT_STREQ(node->GetFileName().CStr(), kStalk) << "a model that does not load changes nothing";
}

TEST_F(SceneObjectTest, ToggleWireframeTwiceRestoresEveryRenderMode)
{
    VyxUScene& scene = *object->GetScene();
    // Mode 1 alone starts with a flag, 0x8, so the starting flags are 0, 0x8, 0. The first toggle
    // must set bit 0x1 in all three and the second must bring back exactly 0, 0x8, 0; a toggle
    // that simply zeroed the flags would lose the 0x8 and fail.
    scene.SetRenderModeCount(3);
    scene.SetRenderMode(1, 0x8, nullptr);
    object->ToggleWireframe();
    for (int mode = 0; mode < 3; ++mode) EXPECT_TRUE(scene.GetRenderModes()[mode].flags & 0x1) << mode;
    object->ToggleWireframe();
    EXPECT_EQ(scene.GetRenderModes()[0].flags, 0);
    EXPECT_EQ(scene.GetRenderModes()[1].flags, 0x8);
    EXPECT_EQ(scene.GetRenderModes()[2].flags, 0);
}

TEST_F(SceneObjectTest, ToggleViewModeInvertsTheScenesViewSwitch)
{
    EXPECT_FALSE(object->GetScene()->GetViewMode());
    object->ToggleViewMode();
    EXPECT_TRUE(object->GetScene()->GetViewMode());
    object->ToggleViewMode();
    EXPECT_FALSE(object->GetScene()->GetViewMode());
}

TEST_F(SceneObjectTest, APoseReachesTheSkinnedLeavesOfEveryModelBelowTheNode)
{
    // A plain node between the root and the stalk: the pose is applied to this one and has to find
    // the model further down.
    jrx::SceneNode* holder = AddPlain(object->GetScene()->GetRoot());
    jrx::SceneNode* stalk =
        object->AddModelFromFiles(holder, nullptr, kStalk, nullptr, nullptr, "stalk", nullptr, 0, false);
    ASSERT_NE(stalk, nullptr);
    jrx::BasicSkeleton* skeleton = window->GetSkeletonManager()->GetSkeleton("Scenes/Demo/Stalk.skl", true);
    ASSERT_NE(skeleton, nullptr);
    object->SetNodeSkeleton(stalk, skeleton);
    // The reference from GetSkeleton is given back at once; the rest of the test works through the
    // mesh's link and does not touch this pointer again.
    window->GetSkeletonManager()->ReleaseSkeleton(skeleton);
    const jrx::LinkInfo* link = nullptr;
    // Stops at the first skinned leaf. The cast to a leaf relies on the stalk's children all being
    // leaves, and the mesh type must be 1 before the mesh may be treated as a MeshAnim.
    for (int i = 0; i < stalk->GetChildCount() && !link; ++i) {
        auto* leaf = static_cast<jrx::SceneModelLeaf*>(stalk->GetChild(i));
        if (leaf->GetMesh() && leaf->GetMesh()->GetMeshType() == 1)
            link = static_cast<const jrx::MeshAnim*>(leaf->GetMesh())->GetLink();
    }
    ASSERT_NE(link, nullptr) << "the stalk has a skinned leaf";
    // The last bone link is taken as the tip, so the link needs at least one. The number is copied
    // out before the pose, as GetBoneMatrix only gives a pointer.
    const float tipBefore = link->GetBoneMatrix(link->GetBoneLinkCount() - 1)->m[13];

    object->ApplyNodePose(holder, 0.25f);
    // The time reaches the link unchanged, 0.25 in and 0.25 out. The matrix check after it shows
    // that the bones were recomputed too, not just the time stored.
    EXPECT_FLOAT_EQ(link->GetTime(), 0.25f) << "posed through the plain node above";
    EXPECT_NE(link->GetBoneMatrix(link->GetBoneLinkCount() - 1)->m[13], tipBefore) << "the tip swayed";
}

class SceneObjectSoundTest : public SceneObjectTest {
protected:
    void SetUp() override
    {
        SceneObjectTest::SetUp();
        // The GUI takes the engine over, and the pointer kept in the fixture is only borrowed from
        // the window.
        window->GetGUI()->SetSoundEngine(std::make_unique<CNewSoundEngine>());
        sound = window->GetSoundEngine();
    }

    CNewSoundEngine* sound = nullptr;
};

TEST_F(SceneObjectSoundTest, TheListenerStandsAtTheCameraAndLooksAlongIt)
{
    object->UpdateSoundListener(false);
    // The camera below stands at y = -100, so a 0 here cannot be mistaken for a listener that was
    // placed.
    EXPECT_EQ(sound->GetListenerPosition()[1], 0.0f) << "no camera: nothing";

    auto* camera = new jrx::SceneCamera;
    // The eye is at (10, -100, 100) and looks at (10, 0, 0) with z up. The direction is (0, 100,
    // -100), whose length is about 141.42, so normalised it is (0, d, -d) with d = sqrt(0.5),
    // about 0.7071.
    camera->LookAt(10.0f, -100.0f, 100.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    object->SelectCamera(camera);
    const float d = std::sqrt(0.5f);
    // In the flat case the forward vector loses its z part but is not normalised again: it is (0,
    // d, 0), not (0, 1, 0), and up is the plain z axis. Otherwise the camera's up (0, d, d)
    // arrives as (0, -d, -d).
    struct SCase {
        bool flat;
        float forward[3];
        float up[3];
    } cases[] = {{false, {0.0f, d, -d}, {0.0f, -d, -d}},  // the camera's up negated
                 {true, {0.0f, d, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.flat);
        object->UpdateSoundListener(c.flat);
        const float* position = sound->GetListenerPosition();
        // The position is the same for both rows. Its tolerance is wider than that of the
        // directions because the coordinates are around 100 and not at most 1.
        EXPECT_NEAR(position[0], 10.0f, 1e-3f);
        EXPECT_NEAR(position[1], -100.0f, 1e-3f);
        EXPECT_NEAR(position[2], 100.0f, 1e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(sound->GetListenerForward()[i], c.forward[i], 1e-5f) << i;
            EXPECT_NEAR(sound->GetListenerUp()[i], c.up[i], 1e-5f) << i;
        }
    }
}

TEST_F(SceneObjectTest, TheRootGetsAnOctreeOverEveryModelBelowIt)
{
    jrx::SceneNode* crate =
        object->AddModelFromFiles(nullptr, nullptr, kCrate, nullptr, nullptr, "crate", nullptr, 0, false);
    ASSERT_NE(crate, nullptr);
    // The crate is added first, so there is geometry below the root for the tree to cover.
    object->BuildCollisionTrees();
    jrx::SceneNode* root = object->GetScene()->GetRoot();
    const jrx::Tree* tree = root->GetCollisionTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetTreeKind(), jrx::Tree::kOctalTree);
    // The root is the only collision node: the crate is reached through the root's tree and has no
    // entry of its own.
    EXPECT_EQ(object->GetScene()->GetCollisionNodes(), std::vector<jrx::SceneNode*>{root});
    jrx::SAABox3 box;
    crate->GetWorldBox(box);
    jrx::SVec3 centre = 0.5f * (box.min + box.max);
    jrx::SVec3 point, normal;
    // The segment runs straight down through the middle of the crate, from 100 above its top to
    // 100 below its bottom. For a box from z = 0 to z = 50 that would be from 150 to -100, so it
    // crosses the box whatever its size or place.
    const jrx::SVec3 above{centre.x, centre.y, box.max.z + 100.0f};
    EXPECT_TRUE(object->GetScene()->SegmentTest(above, {centre.x, centre.y, box.min.z - 100.0f}, point, normal))
        << "the crate's top is hit";
}

}  // namespace
}  // namespace scene_test
