// Reads arbitrary bytes as a SCENE file (text or, after a "#!BIN" header,
// binary) with its side files served from a memory file system. Input:
// four side files, each preceded by two bytes (little endian) giving its
// length: "maps/s.mat", "maps/s.optm", "maps/s.shl" and "maps/side.bspt";
// the rest is the SCENE file "maps/s.scene". A model "tank.model" (the sky
// box and model nodes), a particle definition "fx.particle" and a camera
// file "cam.cam" are served too. The scene is a physics scene, so NODE
// blocks may carry octrees. A scene that loads is advanced by a few frames,
// its collision trees are asked which octree mesh records are in view and
// its statistics are counted. Without a log facility the fatal reports of
// the reader return -1 and the read fails.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "anim/collision/PhysicsScene.h"
#include "fuzz/scene/SceneFuzzWorld.h"
#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/scene/CollisionTree.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneStatistics.h"

namespace {

const char* const kModel =
    "MODEL \"tank\"\n"
    "MATERIAL_LIST MATERIAL 0 \"hull\" END_OF_MATERIAL END_OF_MATERIAL_LIST\n"
    "MATERIAL_TABLE MESH 0 USES 0 END_OF_MATERIAL_TABLE\n"
    "MESH \"hull\" FIXED_VERTEX_ATTRIBS 1 3 VERTS 3 0 0 0 1 0 0 0 1 0\n"
    "  PRIMITIVE_GEOMETRY_GROUPS 1 GROUP 0 TYPE_LIST COUNT 3 0 1 2 END_OF_GROUP 0 END_OF_MESH \"hull\"\n"
    "END_OF_MODEL\n";
const char* const kEffect = "PARTICLE \"\" NUM_OF_PARTICLES 2 END_TIME_MS 100 CYCLE FALSE END_OF_PARTICLE\n";
const char* const kCamera = "CAMERA POS 0 -10 5 ROTAXIS 1 0 0 ROTANGLE 1 FOV 1 END_OF_CAMERA\n";
const char* const kSideFiles[4] = {"maps/s.mat", "maps/s.optm", "maps/s.shl", "maps/side.bspt"};

struct SWorld : fuzzscene::SSceneFuzzWorld {
    jrx::ParticleManager particles{&models};
};

SWorld* gWorld = nullptr;

// Takes the statistics lines and drops them.
class CNullOverlay : public jrx::ITextOverlay {
public:
    int AddLine(const char16_t*) override { return next++; }
    void SetLineText(int, const char16_t*) override {}
    void ShowLine(int, bool) override {}
    void RemoveLine(int) override {}
    int next = 0;
};

// What a frame asks of the collision trees, without GL: every tree marks
// the octree mesh records it holds in view (a frustum that culls nothing)
// and counts their faces; the statistics read the lists before the frame
// ends. The scene takes its lines out of `overlay` when it goes, so the
// overlay outlives it.
void QueryTrees(PhysicsScene& scene, CNullOverlay& overlay)
{
    jrx::SFrustum everything{};
    everything.noCulling = 1;
    for (const jrx::SceneNode* node : scene.GetCollisionNodes())
        if (const jrx::Tree* tree = node->GetCollisionTree()) {
            tree->CollectVisibleBatches(everything, scene.GetOctreeMeshes());
            tree->CountBatchTriangles(scene.GetOctreeMeshes());
        }
    scene.SetTextOverlay(&overlay);
    scene.SetStatisticsVisible(true);
    scene.UpdateStatistics();
    scene.EndFrame();
    scene.SetStatisticsVisible(false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gWorld = new SWorld;
    gWorld->Serve("tank.model", kModel);
    gWorld->Serve("fx.particle", kEffect);
    gWorld->Serve("cam.cam", kCamera);
    gWorld->Install();
    jrx::SetParticleServices({&gWorld->textures, &gWorld->animations, &gWorld->materials, nullptr, &gWorld->particles});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t at = 0;
    for (const char* name : kSideFiles) {
        if (size - at < 2) return 0;
        const size_t length = size_t(data[at]) | size_t(data[at + 1]) << 8;
        at += 2;
        if (length > size - at) return 0;
        gWorld->files.files[name].assign(data + at, data + at + length);
        at += length;
    }
    gWorld->files.files["maps/s.scene"].assign(data + at, data + size);
    {
        CNullOverlay overlay;
        PhysicsScene scene;
        scene.SetModelManager(&gWorld->models);
        if (scene.Load("maps/s.scene", nullptr, nullptr) == 0) {
            for (int frame = 0; frame < 3; ++frame) scene.Update(40, 0);
            QueryTrees(scene, overlay);
        }
    }
    gWorld->meshes.PurgeUnreferenced();
    gWorld->models.PurgeUnused();
    return 0;
}
