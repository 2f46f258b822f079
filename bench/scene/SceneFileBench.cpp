// Loading a generated SCENE of 5,000 nodes with a 200,000-vertex optimized
// mesh, against tokenising the same bytes (the SCENE, its material list and
// its optimized meshes) with the keyword streams in the same run; and the
// linking after a load (the stream-id table of 100,000 nodes, numbered in
// tree order as a save numbers them) against std::sort of 100,000 ints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "jrxkit/core/models/DummyMaterialManager.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

using namespace jrx;

constexpr int kNodes = 5000;
constexpr int kVertices = 200000;
constexpr int kLinkedNodes = 100000;
constexpr const char* kFolder = "scene_file_bench";
const std::string kScene = std::string(kFolder) + "/big.scene";

// The files and managers that the loading benchmarks share. Members are built in the order
// written, and later ones take pointers to earlier ones, so textures must stay ahead of
// animations, and animations and programs ahead of materials.
struct SWorld {
    tvk::CVirtualFileSystem files;
    CTextureManager textures{false, false, 1};
    TexAnimManager animations{&textures};
    CProgramManager programs;
    CMaterialManager materials{&animations, &programs};
    CDummyMaterialManager lists{nullptr};
    MeshManager meshes;
    ModelManager models{&materials, &lists, &meshes, 100.0f};

    SWorld()
    {
        textures.Init(nullptr, 4);
        SSceneServices services;
        services.materials = &materials;
        services.dummyMaterials = &lists;
        services.meshes = &meshes;
        services.models = &models;
        services.programs = &programs;
        // Registered before WriteScene, which builds and saves a scene and so may already need the
        // managers.
        SetSceneServices(services);
        SetMeshServices(nullptr, &programs);
        files.MakeDirectory(kFolder, 1);
        WriteScene();
    }
    // Runs before the members are destroyed, so the global services are cleared while the managers
    // they point to still exist. The files go before the folder that holds them.
    ~SWorld()
    {
        for (const char* side : {"big.scene", "big.mat", "big.optm"})
            files.Remove((std::string(kFolder) + "/" + side).c_str());
        files.RemoveDirectory(kFolder);
        SetMeshServices(nullptr, nullptr);
        SetSceneServices({});
    }

    // A row of groups, each holding twenty named nodes with matrices, and
    // one strip mesh of kVertices positions and normals.
    void WriteScene()
    {
        UScene scene;
        SceneNode* group = nullptr;
        for (int i = 0; i < kNodes; ++i) {
            // True for node 0, so group is set before its first use; 5,000 nodes make 250 groups.
            if (i % 20 == 0) group = scene.AddNode(new SceneNode, nullptr);
            auto* node = new SceneNode;
            node->SetName(("node" + std::to_string(i)).c_str(), false);
            const SMat4_4 at(float(i), float(i % 17), 0.0f);
            group->AddChild(node, &at, false);
        }
        auto* mesh = new MeshBase;
        // Three floats of position and three of normal, the six values p[0] to p[5] written for
        // each vertex below.
        const int32_t components[7] = {3, 0, 3, 0, 0, 0, 0};
        mesh->SetVertexFormat(components, 1.0f);
        mesh->AllocVertices(kVertices);
        float* vertices = mesh->GetVertices();
        for (int v = 0; v < kVertices; ++v) {
            float* p = vertices + size_t(v) * size_t(mesh->GetVertexSize());
            // Lays the vertices out 1,000 to a row in 200 rows: v = 123456 gives x 456, y 123 and
            // z 123456 % 7 = 4.
            p[0] = float(v % 1000);
            p[1] = float(v / 1000);
            p[2] = float(v % 7);
            p[3] = 0.0f;
            p[4] = 0.0f;
            p[5] = 1.0f;
        }
        scene.AddOptimizedMesh(mesh, -1);
        scene.Save(kScene.c_str(), false, nullptr);
    }
};

// Built on first use and kept until exit, so the files are written once although the library may
// call a benchmark function several times to settle its iteration count. The benchmarks call it
// ahead of their loops to keep the writing out of the timing.
SWorld& World()
{
    static SWorld world;
    return world;
}

void BM_LoadScene(benchmark::State& state)
{
    World();
    for (auto _ : state) {
        // A fresh scene for each pass, so its construction and destruction are timed along with
        // the load.
        UScene scene;
        benchmark::DoNotOptimize(scene.Load(kScene.c_str(), nullptr, nullptr));
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

void BM_TokeniseSceneBytes(benchmark::State& state)
{
    World();
    for (auto _ : state) {
        for (const char* side : {"big.scene", "big.mat", "big.optm"}) {
            std::unique_ptr<CLoadStream> stream(
                CLoadStream::CreateLoadStream(nullptr, (std::string(kFolder) + "/" + side).c_str()));
            int tokens = 0;
            while (stream->ReadString()) ++tokens;
            benchmark::DoNotOptimize(tokens);
        }
    }
}
BENCHMARK(BM_TokeniseSceneBytes)->Unit(benchmark::kMillisecond);

// A tree of 1,000 groups with 100 bare children each; the numbering at the end gives the nodes the
// stream ids that BuildStreamIdTable works from.
struct SLinkWorld {
    UScene scene;
    SLinkWorld()
    {
        SceneNode* group = nullptr;
        for (int i = 0; i < kLinkedNodes; ++i) {
            if (i % 100 == 0) group = scene.AddNode(new SceneNode, nullptr);
            group->AddChild(new SceneNode, nullptr, false);
        }
        SceneNode::NumberForSave(scene.GetRoot());
    }
};

void BM_LinkStreamIds(benchmark::State& state)
{
    static SLinkWorld world;
    for (auto _ : state) {
        world.scene.BuildStreamIdTable();
        // Looks up id 50,000, about the middle of the range, so the built table is put to use
        // within the timed pass.
        benchmark::DoNotOptimize(world.scene.FindNodeByStreamId(kLinkedNodes / 2));
    }
}
BENCHMARK(BM_LinkStreamIds)->Unit(benchmark::kMicrosecond);

void BM_SortInts(benchmark::State& state)
{
    // As many ints as the linked tree has nodes: 100,000 children, 1,000 groups and the root,
    // 101,001 in all.
    std::vector<int> source(size_t(kLinkedNodes) + kLinkedNodes / 100 + 1);
    std::mt19937 random(7);
    for (int& value : source) value = int(random());
    std::vector<int> values;
    for (auto _ : state) {
        // Restores the unsorted order, without which each later pass would sort sorted data. The
        // copy is timed too, but after the first pass it reuses the vector's storage.
        values = source;
        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_SortInts)->Unit(benchmark::kMicrosecond);

}  // namespace
