// What the battle shows, as the game data archive holds it, read back
// through the engine's own readers: the soldiers' bodies skinned to the
// humanoid bones with a head, a torso, arms and legs where those bones
// are; the ground rolling over the play area and rising into hills around
// it out to the horizon, inside the sky; the sky's picture, blue above the
// horizon and land below it; the blob shadow's soft round edge; the
// loading screen's pictures of the colony's land under the sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "tools/contentgen/ContentManagers.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {

constexpr float kMapSide = 1500.0f;

class BattleLooksContentTest : public testing::Test {
protected:
    BattleLooksContentTest()
    {
        previous = tvk::GetGlobalFileSystem();
        tvk::SetGlobalFileSystem(&archive);
    }
    ~BattleLooksContentTest() override { tvk::SetGlobalFileSystem(previous); }

    tvk::CFatVirtualFileSystem archive{VYX_GAME_DATA, tvk::afRead};
    tvk::CVirtualFileSystem* previous = nullptr;
    contentgen::CContentManagers managers;
};

struct SRange {
    float low = 1e9f, high = -1e9f;
    void Add(float value) { low = std::min(low, value), high = std::max(high, value); }
};

// Per bone of a skinned mesh, the range of its vertices along `axis`.
std::map<std::string, SRange> BoneRanges(const jrx::MeshAnim& mesh, int axis)
{
    std::vector<tvk::CString> names;
    mesh.GetBoneNames(names);
    std::map<std::string, SRange> ranges;
    for (int v = 0; v < mesh.GetVertexCount() && v < mesh.GetWeightCount(); ++v) {
        const jrx::SVertexWeights& weights = mesh.GetWeights(v);
        if (weights.boneCount < 1 || weights.boneIndices[0] >= int(names.size())) continue;
        ranges[names[size_t(weights.boneIndices[0])].GetText()].Add(mesh.GetVertex(v)[axis]);
    }
    return ranges;
}

TEST_F(BattleLooksContentTest, SoldiersStandOnTheirFeetWithAHeadATorsoArmsAndLegs)
{
    struct SBody {
        const char* file;
        bool ownHead;
    };
    for (const SBody& body :
         {SBody{"units/models/humans/combat_suit.txt", true}, SBody{"units/models/humans/light_vest.txt", true},
          SBody{"units/models/humans/female_n.txt", true}}) {
        jrx::CBasicModel* model = managers.models->Load(body.file, false, 0);
        ASSERT_NE(model, nullptr) << body.file;
        const auto* mesh = dynamic_cast<const jrx::MeshAnim*>(model->GetMesh(0));
        ASSERT_NE(mesh, nullptr) << body.file << ": a skinned mesh";
        EXPECT_EQ(managers.materials.GetTextureCount(model->GetMaterialId(0)), 1) << body.file;
        EXPECT_GT(mesh->GetVertexCount(), 300) << body.file << ": shaped, not a few boxes";
        const std::map<std::string, SRange> height = BoneRanges(*mesh, 2), across = BoneRanges(*mesh, 0);
        for (const char* bone :
             {"Bip01", "Bip01 Spine1", "Bip01 Spine2", "Bip01 Head", "Bip01 L Thigh", "Bip01 L Calf", "Bip01 L Toe0",
              "Bip01 R Thigh", "Bip01 R Calf", "Bip01 R Toe0", "Bip01 L UpperArm", "Bip01 L Forearm", "Bip01 L Hand",
              "Bip01 R UpperArm", "Bip01 R Forearm", "Bip01 R Finger0"})
            ASSERT_EQ(height.count(bone), 1u) << body.file << ": nothing on " << bone;
        // The legs reach the ground from the hips, one on each side, the
        // thigh above the knee and the shin below it, so that they bend there.
        for (const char* side : {"L", "R"}) {
            const std::string leg = std::string("Bip01 ") + side;
            const SRange &foot = height.at(leg + " Toe0"), &shin = height.at(leg + " Calf"),
                         &thigh = height.at(leg + " Thigh");
            EXPECT_NEAR(foot.low, 0.0f, 1.0f) << body.file << " " << leg;
            EXPECT_GT(thigh.high, 80.0f) << body.file << " " << leg;
            EXPECT_LT(thigh.high, 100.0f) << body.file << " " << leg;
            EXPECT_LT(shin.low, 20.0f) << body.file << " " << leg << ": the shin reaches the boot";
            EXPECT_LT(shin.high, thigh.high - 25.0f) << body.file << " " << leg << ": the knee is below the hip";
            EXPECT_LT(thigh.low, shin.high) << body.file << " " << leg << ": the thigh meets the knee";
        }
        EXPECT_LT(across.at("Bip01 L Toe0").high, 0.0f) << body.file;
        EXPECT_GT(across.at("Bip01 R Toe0").low, 0.0f) << body.file;
        // The torso between the hips and the shoulders, the arms beside it
        // from the shoulders through the elbows to the hands' height, the
        // head on top.
        EXPECT_GT(height.at("Bip01 Spine2").high, 140.0f) << body.file;
        EXPECT_LT(height.at("Bip01 Spine1").low, 105.0f) << body.file;
        for (const char* side : {"L", "R"}) {
            const std::string arm = std::string("Bip01 ") + side;
            const SRange& upper = height.at(arm + " UpperArm");
            const SRange& hand = height.at(side == std::string("L") ? "Bip01 L Hand" : "Bip01 R Finger0");
            EXPECT_GT(upper.high, 140.0f) << body.file << " " << arm << ": the arm starts at the shoulder";
            EXPECT_LT(height.at(arm + " Forearm").low, upper.low + 5.0f) << body.file << " " << arm << ": the elbow";
            EXPECT_LT(hand.low, 125.0f) << body.file << " " << arm << ": and reaches the hand";
        }
        EXPECT_LT(across.at("Bip01 L Hand").low, -20.0f) << body.file;
        EXPECT_GT(across.at("Bip01 R Finger0").high, 20.0f) << body.file;
        if (body.ownHead) {
            EXPECT_GT(height.at("Bip01 Head").high, 170.0f) << body.file;
            EXPECT_LT(height.at("Bip01 Head").high, 185.0f) << body.file;
        }
        EXPECT_TRUE(managers.models->ReleaseModel(model, false));
    }
}

TEST_F(BattleLooksContentTest, TheGroundRollsOverTheMapAndRisesIntoHillsToTheHorizonInsideTheSky)
{
    jrx::CBasicModel* ground = managers.models->Load("Game/Maps/Excavation/ground.txt", false, 0);
    ASSERT_NE(ground, nullptr);
    SRange x, highest, inside, edge;
    for (int m = 0; m < ground->GetMeshCount(); ++m) {
        const jrx::MeshBase* mesh = ground->GetMesh(m);
        EXPECT_EQ(mesh->GetComponentCount(jrx::vcTexSet0), 2) << "mesh " << m << " is textured";
        EXPECT_EQ(managers.materials.GetTextureCount(ground->GetMaterialId(m)) > 0, true) << "mesh " << m;
        for (int v = 0; v < mesh->GetVertexCount(); ++v) {
            const float* p = mesh->GetVertex(v);
            x.Add(p[0]);
            const bool within = p[0] >= 0 && p[0] <= kMapSide && p[1] >= 0 && p[1] <= kMapSide;
            const bool onEdge = within && (p[0] == 0 || p[0] == kMapSide || p[1] == 0 || p[1] == kMapSide);
            (within ? inside : highest).Add(p[2]);
            if (onEdge) edge.Add(p[2]);
        }
    }
    // Low dunes a squad walks over, meeting the land around level at the edge.
    EXPECT_GT(inside.high, 10.0f) << "the play area rolls";
    EXPECT_LT(inside.low, -10.0f) << "the play area rolls";
    EXPECT_LT(std::max(inside.high, -inside.low), 75.0f) << "no dune is a cliff";
    EXPECT_EQ(edge.low, 0.0f) << "level at the map's edge";
    EXPECT_EQ(edge.high, 0.0f) << "level at the map's edge";
    EXPECT_LT(x.low, -5000.0f) << "the land goes on beyond the map";
    EXPECT_GT(x.high, kMapSide + 5000.0f);
    EXPECT_GT(highest.high, 300.0f) << "hills stand around the map";
    const float reach = std::max(-x.low, x.high);
    EXPECT_TRUE(managers.models->ReleaseModel(ground, false));

    for (const char* file : {"Game/Maps/Excavation/skybox_day.txt", "Game/Maps/Excavation/skybox_night.txt"}) {
        jrx::CBasicModel* sky = managers.models->Load(file, false, 0);
        ASSERT_NE(sky, nullptr) << file;
        const jrx::MeshBase* dome = sky->GetMesh(0);
        EXPECT_EQ(managers.materials.GetTextureCount(sky->GetMaterialId(0)), 1) << file;
        // Around the camera, beyond the land and well inside the battle
        // camera's far plane (50,000).
        EXPECT_GT(dome->GetBoxMax().z, reach) << file;
        EXPECT_LT(dome->GetBoxMin().z, -reach) << file;
        EXPECT_LT(dome->GetBoxMax().x * std::sqrt(3.0f), 50000.0f) << file;
        EXPECT_TRUE(managers.models->ReleaseModel(sky, false));
    }
}

// The colour of the picture's pixel at (x, y) from 0 to 1, y = 0 its bottom row.
struct SColourAt {
    int r, g, b, a;
};
SColourAt PixelOf(const jrx::TgaImage& image, float x, float y)
{
    const int column = std::min(int(x * float(image.width)), image.width - 1);
    const int row = std::min(int(y * float(image.height)), image.height - 1);
    const uint8_t* p = image.data.get() + size_t(row) * image.pitch + size_t(column) * 4;
    return {p[2], p[1], p[0], p[3]};
}

TEST_F(BattleLooksContentTest, TheSkyIsBlueAboveTheHorizonAndLandBelowItAndTheShadowFadesAtItsEdge)
{
    jrx::TgaImage sky;
    ASSERT_EQ(sky.LoadAnySize("Game/Textures/Sky/excavation_sky_day.tga"), 0);
    ASSERT_EQ(sky.header.pixelDepth, 32);
    const SColourAt zenith = PixelOf(sky, 0.5f, 0.98f), land = PixelOf(sky, 0.5f, 0.3f);
    EXPECT_GT(zenith.b, zenith.r + 60) << "a blue sky overhead";
    EXPECT_GT(land.r, land.b) << "the far land below the horizon";

    jrx::TgaImage shadow;
    ASSERT_EQ(shadow.LoadAnySize("units/models/textures/shadow1x1.tga"), 0);
    EXPECT_EQ(PixelOf(shadow, 0.5f, 0.5f).a, 255) << "dark in the middle";
    EXPECT_EQ(PixelOf(shadow, 0.02f, 0.02f).a, 0) << "clear at the corners";
    EXPECT_EQ(PixelOf(shadow, 0.25f, 0.25f).a, 255) << "dark out to three quarters of its radius";
    EXPECT_GT(PixelOf(shadow, 0.06f, 0.5f).a, 0) << "fading at its rim";
    EXPECT_LT(PixelOf(shadow, 0.06f, 0.5f).a, 255);
}

// Each loading picture is a view: dark land along the bottom, a sky above
// it that is not the land's colour, and a cupola's lit windows; no two
// pictures share their sky.
TEST_F(BattleLooksContentTest, TheLoadingPicturesShowTheColonysLandUnderTheirOwnSkies)
{
    std::vector<SColourAt> skies;
    for (const char* file : {"Interface/Textures/Loading/Loading_01.tga", "Interface/Textures/Loading/Loading_02.tga",
                             "Interface/Textures/Loading/Loading_03.tga"}) {
        SCOPED_TRACE(file);
        jrx::TgaImage picture;
        ASSERT_EQ(picture.LoadAnySize(file), 0);
        ASSERT_GE(picture.width, 640);
        const SColourAt land = PixelOf(picture, 0.5f, 0.05f), sky = PixelOf(picture, 0.05f, 0.8f);
        EXPECT_LT(land.r + land.g + land.b, 100) << "dark land at the bottom";
        EXPECT_GT(std::abs(sky.r - land.r) + std::abs(sky.g - land.g) + std::abs(sky.b - land.b), 40) << "a sky above";
        int windows = 0;
        for (float y = 0.0f; y < 1.0f; y += 1.0f / float(picture.height))
            for (float x = 0.0f; x < 1.0f; x += 1.0f / float(picture.width)) {
                const SColourAt p = PixelOf(picture, x, y);
                windows += p.r > 220 && p.g > 170 && p.b < 150 && y < 0.5f ? 1 : 0;
            }
        EXPECT_GT(windows, 30) << "lit windows on the land";
        for (const SColourAt& other : skies)
            EXPECT_FALSE(other.r == sky.r && other.g == sky.g && other.b == sky.b) << "a sky of its own";
        skies.push_back(sky);
    }
}

}  // namespace
