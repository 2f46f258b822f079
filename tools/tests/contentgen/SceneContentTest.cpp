// The demo scene's files as the game data archive holds them, read back
// through the engine's own readers: the models contentgen wrote with their
// textured materials, the stalk bending on its skeleton, the fountain effect
// and the camera flight; the scene materials' mipmapped textures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "jrxkit/core/models/Animation.h"
#include "tools/contentgen/ContentManagers.h"
#include "tools/contentgen/DemoScene.h"
#include "tools/contentgen/GameTextures.h"
#include "tools/contentgen/SceneModels.h"
#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/Model.h"
#include "jrxkit/core/models/SkeletonManager.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/scene/SceneAnimatedNode.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneModelNode.h"
#include "jrxkit/core/scene/SceneParticleNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/video/TexAnimVideoOgg.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

constexpr float kPi = 3.14159265f;

// The archive as the global file system and the managers of a window,
// made without GL.
class SceneContentTest : public testing::Test {
protected:
    SceneContentTest()
    {
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
    }
    ~SceneContentTest() override { tvk::SetGlobalFileSystem(previous); }

    // The model of `file`, read privately; expects one mesh whose material
    // shows a texture.
    jrx::CBasicModel* LoadTexturedModel(const char* file)
    {
        jrx::CBasicModel* model = managers.models->Load(file, false, 0);
        EXPECT_NE(model, nullptr) << file;
        if (!model) return nullptr;
        EXPECT_EQ(model->GetKind(), jrx::CBasicModel::kModel) << file;
        EXPECT_EQ(model->GetMeshCount(), 1) << file;
        EXPECT_EQ(managers.materials.GetTextureCount(model->GetMaterialId(0)), 1) << file << ": the texture was found";
        return model;
    }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    contentgen::CContentManagers managers;
    jrx::SkeletonManager skeletons;
};

// The debug view's and the markers' materials load their textures with
// mipmaps: the files carry the whole chain.
TEST_F(SceneContentTest, MipmappedTexturesLoadWithTheirChains)
{
    for (const char* file : {contentgen::kDebugTexture, contentgen::kGui3dTexture}) {
        jrx::DdsImage image;
        EXPECT_EQ(image.Load(file, true, 0, false), 0) << file;
    }
}

TEST_F(SceneContentTest, ModelsAreTexturedAndSized)
{
    struct SCase {
        const char* file;
        jrx::SVec3 boxMax, boxMin;
    };
    const SCase cases[] = {
        {"Scenes/Demo/Ground.mdl", {5000, 5000, 0}, {-5000, -5000, 0}},
        {"Scenes/Demo/Crate.mdl", {50, 50, 100}, {-50, -50, 0}},
    };
    for (const SCase& c : cases) {
        jrx::CBasicModel* model = LoadTexturedModel(c.file);
        ASSERT_NE(model, nullptr);
        const jrx::MeshBase* mesh = model->GetMesh(0);
        EXPECT_EQ(mesh->GetComponentCount(jrx::vcTexSet0), 2) << c.file;
        EXPECT_EQ(mesh->GetComponentCount(jrx::vcNormal), 3) << c.file;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ((&mesh->GetBoxMax().x)[axis], (&c.boxMax.x)[axis]) << c.file << " axis " << axis;
            EXPECT_FLOAT_EQ((&mesh->GetBoxMin().x)[axis], (&c.boxMin.x)[axis]) << c.file << " axis " << axis;
        }
        EXPECT_TRUE(managers.models->ReleaseModel(model, false));
    }
}

// The top of the stalk bends by the same angle at both joints: at a quarter
// of the sway the angle is 25 degrees, and the top point, 100 above the tip
// joint, lands where the two bends carry it.
TEST_F(SceneContentTest, StalkBendsOnItsSkeleton)
{
    jrx::CBasicModel* model = LoadTexturedModel("Scenes/Demo/Stalk.mdl");
    ASSERT_NE(model, nullptr);
    auto* mesh = dynamic_cast<jrx::MeshAnim*>(model->GetMesh(0));
    ASSERT_NE(mesh, nullptr) << "a skinned mesh";
    jrx::BasicSkeleton* skeleton = skeletons.GetSkeleton(contentgen::kStalkSkeleton, false);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetBoneCount(), 3);
    ASSERT_EQ(model->AttachSkeleton(skeleton), 0) << "every bone the mesh names is in the skeleton";

    const int top = mesh->GetVertexCount() - 11;  // first column of the top ring
    const jrx::SVec3 rest = mesh->GetPosition(top);
    EXPECT_FLOAT_EQ(rest.z, 300.0f);
    const float normal[3] = {1, 0, 0};
    struct SCase {
        float time, angle;
    };
    for (const SCase c : {SCase{0.0f, 0.0f}, SCase{0.25f, 25.0f}, SCase{0.75f, -25.0f}}) {
        model->Update(c.time);
        jrx::SVec3 posed, turned;
        mesh->GetLink()->TransformVertex(rest, {normal[0], normal[1], normal[2]}, posed, turned,
                                         mesh->GetWeights(top).combination);
        const float a = c.angle * kPi / 180.0f;
        EXPECT_NEAR(posed.x, rest.x, 0.01f) << c.time;
        EXPECT_NEAR(posed.y, -100.0f * (std::sin(a) + std::sin(2 * a)), 0.05f) << c.time;
        EXPECT_NEAR(posed.z, 100.0f * (1 + std::cos(a) + std::cos(2 * a)), 0.05f) << c.time;
    }
    model->ReleaseSkeleton();
    EXPECT_TRUE(skeletons.ReleaseSkeleton(skeleton));
    EXPECT_TRUE(managers.models->ReleaseModel(model, false));
}

// The fountain throws sprites up from the ground and keeps them above it.
TEST_F(SceneContentTest, FountainRisesAndStaysAboveTheGround)
{
    jrx::CParticleSystem fountain(managers.models.get());
    std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(&archive, "Scenes/Demo/Fountain.prt"));
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(fountain.Load(*stream), 0);
    EXPECT_TRUE(fountain.IsSpriteSystem());
    float highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        fountain.Advance(16);
        for (int i = 0; i < fountain.GetCreatedCount(); ++i) {
            const jrx::SVec3 p = fountain.GetParticles()[i].Position();
            EXPECT_GE(p.z, -5.0f) << "particle " << i << " at frame " << frame;
            highest = std::fmax(highest, p.z);
        }
    }
    EXPECT_GT(fountain.GetCreatedCount(), 0);
    EXPECT_GT(highest, 100.0f);
    EXPECT_LT(highest, 450.0f) << "inside the effect's box";
}

// Every key of the flight is a view from the circle around the scene that
// looks at its centre.
TEST_F(SceneContentTest, FlightCirclesTheSceneLookingAtItsCentre)
{
    jrx::SceneCamera camera;
    ASSERT_EQ(camera.LoadAnimation("Scenes/Demo/Flight.cam"), 0);
    const jrx::Animation* flight = camera.GetAnimation();
    ASSERT_NE(flight, nullptr);
    ASSERT_GT(flight->GetKeyCount(), 100);
    for (int key = 0; key < flight->GetKeyCount(); ++key) {
        const jrx::SVec3 centre = flight->GetKeyAt(key).TransformPoint({0, 0, 120});
        EXPECT_NEAR(centre.x, 0.0f, 0.5f) << "key " << key;
        EXPECT_NEAR(centre.y, 0.0f, 0.5f) << "key " << key;
        EXPECT_LT(centre.z, -800.0f) << "in front of the camera, key " << key;
    }
}

// The scene file with its material list and light parameters read back:
// the nodes the window program drives are found by name, the stalk takes its skeleton, the
// fountain has its effect and the flight is the current camera.
TEST_F(SceneContentTest, DemoSceneLoadsWithItsNodesAndFlight)
{
    jrx::UScene scene;
    ASSERT_EQ(scene.Load(contentgen::kDemoScene, nullptr, nullptr), 0);
    ASSERT_EQ(scene.GetCameraCount(), 1);
    EXPECT_EQ(scene.GetCurrentCameraIndex(), 0);
    ASSERT_NE(scene.GetCamera(0)->GetAnimation(), nullptr);
    EXPECT_GT(scene.GetCamera(0)->GetAnimation()->GetKeyCount(), 100);
    EXPECT_FLOAT_EQ(scene.GetLightData().fogParams[1], 9000.0f) << "the light parameters beside the scene";

    struct SCase {
        const char* name;
        uint32_t kind;
        int children;  // a model node's leaves, the turntable's crates
    };
    const SCase cases[] = {
        {"Ground", jrx::SceneNode::kModelNode, 1},
        {contentgen::kTurntableNode, jrx::SceneNode::kAnimated, 2},
        {contentgen::kStalkNode, jrx::SceneNode::kModelNode, 1},
        {"Fountain", jrx::SceneNode::kParticle, 0},
    };
    const jrx::SceneNode& root = *scene.GetRoot();
    for (const SCase& c : cases) {
        jrx::SceneNode* found = nullptr;
        for (int i = 0; i < root.GetChildCount() && !found; ++i)
            if (root.GetChild(i)->GetName() == c.name) found = root.GetChild(i);
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->GetKind() & c.kind, c.kind) << c.name;
        EXPECT_EQ(found->GetChildCount(), c.children) << c.name;
        if (c.kind == jrx::SceneNode::kParticle) {
            EXPECT_NE(static_cast<const jrx::SceneParticleNode*>(found)->GetEffect(), nullptr);
        }
        if (std::strcmp(c.name, contentgen::kStalkNode) != 0) continue;
        jrx::BasicSkeleton* skeleton = skeletons.GetSkeleton(contentgen::kStalkSkeleton, false);
        auto* stalk = static_cast<jrx::SceneModelNode*>(found);
        EXPECT_EQ(stalk->BindSkeleton(skeleton), 0);
        stalk->UnbindSkeleton();
        EXPECT_TRUE(skeletons.ReleaseSkeleton(skeleton));
    }
}

}  // namespace

namespace {

// Each situation video is a quad whose texture plays its own clip from the
// archive: the clip's first frame decodes into the texture.
TEST_F(SceneContentTest, EveryUnitVideoIsAQuadPlayingItsClip)
{
    for (const char* folder : contentgen::kUnitVideoFolders)
        for (const char* situation : contentgen::kVideoSituations) {
            const std::string file = std::string(folder) + "/" + situation + "1.txt";
            jrx::CBasicModel* model = LoadTexturedModel(file.c_str());
            ASSERT_NE(model, nullptr) << file;
            EXPECT_EQ(model->GetMesh(0)->GetComponentCount(jrx::vcTexSet0), 2) << file;
            const jrx::CMaterialManager::SMatRecord* material =
                managers.materials.GetMaterialRecord(model->GetMaterialId(0));
            ASSERT_TRUE(material && material->textures.size() == 1) << file;
            auto* video = dynamic_cast<jrx::TexAnimVideoOgg*>(material->textures[0]);
            ASSERT_NE(video, nullptr) << file << ": a video texture";
            EXPECT_EQ(video->GetKind(), jrx::TexAnimBasic::kVideo) << file;
            EXPECT_EQ(video->GetOggFileName(), std::string(folder) + "/" + situation + "1.ogv") << file;
            EXPECT_TRUE(video->IsLooping()) << file;
            video->Start();
            EXPECT_TRUE(video->IsPlaying()) << file << ": the clip decodes";
            video->Stop();
            EXPECT_TRUE(managers.models->ReleaseModel(model, false));
        }
}

}  // namespace
