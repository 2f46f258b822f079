// Drawing 2,000 static leaves over 20 materials: merged into the scene's
// optimized meshes (one record per material, one index range per leaf, the
// material begun once per group) against a naive draw that begins the
// material and pushes the matrix for every leaf. GL calls are counted through
// wrappers of the entry points: the core functions are interposed here (the
// engine library is linked statically) and the extension pointers swapped
// for counting ones. llvmpipe timings say little; the counts are the figure.
//
// Counters per frame: "draws" (glDrawElements, glDrawArrays, glBegin),
// "states" (every other wrapped call: enables, colours, matrices, arrays,
// bindings, programs), "ratio" (states of the optimized draw / states of the
// naive one, in the optimized run).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "bench/scene/GLCallCounter.h"
#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/gl/GLEntryPoints.h"
#include "jrxkit/core/gl/GLExtensions.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/models/MeshServices.h"
#include "jrxkit/core/render/materials/MaterialDesc.h"
#include "jrxkit/core/render/materials/MaterialManager.h"
#include "jrxkit/core/render/programs/ProgramManager.h"
#include "jrxkit/core/render/textures/TexAnimManager.h"
#include "jrxkit/core/render/textures/TextureManager.h"
#include "jrxkit/core/scene/SceneServices.h"
#include "jrxkit/core/scene/UScene.h"
#include "platform/window/HiddenGLContext.h"

namespace {

constexpr int kMaterials = 20;
constexpr int kLeavesPerMaterial = 100;

// The world: 20 optimized meshes of 100 small quads each; leaf i of
// material m is quad i of mesh m, also drawn alone by the naive draw under
// its own matrix.
class CDrawWorld {
public:
    CDrawWorld()
    {
        extensions.Init(gl.GetWindow());
        for (const char* name : {"GL_ARB_multitexture", "GL_ARB_vertex_buffer_object", "GL_ARB_shader_objects"})
            extensions.IsSupported(name);
        textures.Init(&extensions, 1);
        arrays.SetMode(extensions, false);
        jrx::SetMeshServices(&arrays, &programs);
        jrx::SSceneServices services;
        services.materials = &materials;
        jrx::SetSceneServices(services);
        WrapGLExtensions();
        scene.SetRenderModeCount(1);
        for (int m = 0; m < kMaterials; ++m) {
            jrx::CMaterialDesc desc(&textures, &programs);
            desc.colour = {float(m) / kMaterials, 0.5f, 1.0f - float(m) / kMaterials, 1.0f};
            ids[size_t(m)] = materials.AddMaterial(desc);
            scene.AddOptimizedMesh(Mesh(m).release(), ids[size_t(m)]);
            leafMeshes.push_back(Mesh(m));
        }
        scene.BuildOrderedGroupList();
        glViewport(0, 0, 256, 256);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~CDrawWorld()
    {
        scene.ReleaseOptimizedMeshes(true);
        jrx::SetSceneServices(jrx::SSceneServices());
        jrx::SetMeshServices(nullptr, nullptr);
    }

    // What the BSP walk would collect: every leaf's range in pass 0.
    void FillRanges()
    {
        for (jrx::SOptimizedMesh& record : scene.GetOptimizedMeshes()) {
            record.drawLists[0].clear();
            for (int i = 0; i < kLeavesPerMaterial; ++i) record.drawLists[0].push_back({i * 6, 6});
            record.flags |= jrx::SOptimizedMesh::kHasRanges;
        }
    }
    void DrawOptimized() { scene.DrawOptimized(0); }
    // Begin the material and push the matrix for every leaf.
    void DrawNaive()
    {
        const int32_t groupCounts[1] = {6};
        for (int m = 0; m < kMaterials; ++m)
            for (int i = 0; i < kLeavesPerMaterial; ++i) {
                glPushMatrix();
                glMultMatrixf(leafMatrix.m);
                leafMeshes[size_t(m)]->Render(materials, 0, ids[size_t(m)], groupCounts, 0);
                glPopMatrix();
            }
    }
    void Finish() { glFinish(); }

private:
    static std::unique_ptr<jrx::MeshBase> Mesh(int m)
    {
        auto mesh = std::make_unique<jrx::MeshBase>();
        const int32_t format[jrx::kVertexComponents] = {3, 0, 0, 0, 0, 0, 0};
        mesh->SetVertexFormat(format, 1.0f);
        mesh->AllocVertices(kLeavesPerMaterial * 4);
        std::vector<uint32_t> indices;
        for (int i = 0; i < kLeavesPerMaterial; ++i) {
            const float x = -1.0f + 0.02f * float(i), y = -1.0f + 0.1f * float(m);
            const uint32_t base = uint32_t(mesh->GetVertexCount());
            const float corners[4][3] = {{x, y, 0}, {x + 0.015f, y, 0}, {x + 0.015f, y + 0.08f, 0}, {x, y + 0.08f, 0}};
            for (const auto& c : corners) mesh->AddVertex(c);
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        mesh->AddPrimitiveGroups(1);
        jrx::SPrimitiveGroup group = jrx::SPrimitiveGroup::Make(jrx::gtList, 2, indices.data(), int(indices.size()));
        mesh->SetPrimitiveGroup(group, 0);
        return mesh;
    }

    plat::HiddenGLContext gl{256, 256};
    jrx::CGLExtensions extensions;
    jrx::CTextureManager textures{true, false, 1};
    jrx::TexAnimManager animations{&textures};
    jrx::CProgramManager programs;
    jrx::CMaterialManager materials{&animations, &programs};
    jrx::CVertexArrayManager arrays;
    jrx::UScene scene;
    std::array<int, kMaterials> ids{};
    std::vector<std::unique_ptr<jrx::MeshBase>> leafMeshes;
    jrx::SMat4_4 leafMatrix{1.0f};
};

CDrawWorld& World()
{
    static CDrawWorld world;
    return world;
}

SGLCallCounts CountFrame(void (CDrawWorld::*draw)())
{
    CDrawWorld& world = World();
    world.FillRanges();
    GLCallCounts() = {};
    (world.*draw)();
    const SGLCallCounts counted = GLCallCounts();
    world.Finish();
    return counted;
}

void Report(benchmark::State& state, const SGLCallCounts& counts)
{
    state.counters["draws"] = double(counts.draws);
    state.counters["states"] = double(counts.states);
}

void BM_OptimizedMeshes(benchmark::State& state)
{
    const SGLCallCounts naive = CountFrame(&CDrawWorld::DrawNaive);
    const SGLCallCounts counts = CountFrame(&CDrawWorld::DrawOptimized);
    for (auto _ : state) {
        World().FillRanges();
        World().DrawOptimized();
        World().Finish();
    }
    Report(state, counts);
    state.counters["ratio"] = double(counts.states) / double(naive.states);
    state.counters["naive_draws"] = double(naive.draws);
}
BENCHMARK(BM_OptimizedMeshes)->Unit(benchmark::kMillisecond);

void BM_NaiveLeaves(benchmark::State& state)
{
    const SGLCallCounts counts = CountFrame(&CDrawWorld::DrawNaive);
    for (auto _ : state) {
        World().DrawNaive();
        World().Finish();
    }
    Report(state, counts);
}
BENCHMARK(BM_NaiveLeaves)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
