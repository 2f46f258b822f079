// Skinning a 10,000-vertex mesh (position, texture set, normal) over 30
// animated bones with up to four weights per vertex: the skinned mesh's
// update and upload, which blends one matrix per distinct weight combination,
// against a naive loop that blends every vertex's bone matrices itself, and
// against memcpy of the vertex bytes as the memory bound; and the vertex loop
// without the bone update. Items are vertices.
// The weights follow a limb as an exporter leaves them: each vertex takes a
// run of neighbouring bones with one of eight weight patterns.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jrxkit/core/models/BasicSkeleton.h"
#include "jrxkit/core/models/MeshAnim.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

constexpr int kVertices = 10000;
constexpr int kBones = 30;
constexpr int kPatterns = 8;
const float kWeights[kPatterns][4] = {{1, 0, 0, 0},          {0.5f, 0.5f, 0, 0},          {0.7f, 0.3f, 0, 0},
                                      {0.6f, 0.3f, 0.1f, 0}, {0.4f, 0.3f, 0.2f, 0.1f},    {0.25f, 0.25f, 0.25f, 0.25f},
                                      {0.8f, 0.1f, 0.1f, 0}, {0.55f, 0.25f, 0.15f, 0.05f}};

std::string Number(float v) { return std::to_string(v); }

std::string RigText()
{
    std::string text = "SKELETON \"Limb\"\n";
    for (int b = 0; b < kBones; ++b) {
        const std::string name = "\"b" + std::to_string(b) + "\"";
        const std::string at = Number(float(b)) + " 0 1 0 " + Number(float(b) * 0.5f) + " 0 0 1 " + Number(0.25f * b);
        text += "BONE " + name + " PIVOT 1 0 0 " + at + " 0 0 0 1\nANIMATION 2\n1 0 0 " + at + " 0 0 0 1\n0 -1 0 " +
                at + " 0 0 0 1\nEND_OF_ANIMATION\nEND_OF_BONE " + name + "\n";
    }
    return text + "END_OF_SKELETON\n";
}

std::string MeshText()
{
    std::string text = "\"limb\"\nLINKINFO LINK_TYPE SKIN BONES " + std::to_string(kBones) + "\n";
    for (int b = 0; b < kBones; ++b)
        text += "BONE \"b" + std::to_string(b) + "\" PIVOT 1 0 0 " + Number(float(b)) + " 0 1 0 0 0 0 1 0 0 0 0 1 " +
                "END_OF_BONE\n";
    text += "END_OF_BONES END_OF_LINKINFO\nFIXED_VERTEX_ATTRIBS 7 3 2 3 0 0 0 0\nWVERTS " + std::to_string(kVertices) +
            "\n";
    for (int v = 0; v < kVertices; ++v) {
        const int base = v * kBones / kVertices;
        const float* w = kWeights[v % kPatterns];
        int count = 0;
        while (count < 4 && w[count] > 0) ++count;
        text += Number(base + (v % 17) * 0.05f) + " " + Number((v % 13) * 0.1f) + " " + Number((v % 7) * 0.2f) +
                " 0.5 0.5 0 0.6 0.8 " + std::to_string(count);
        for (int j = 0; j < count; ++j) {
            char pair[64];
            std::snprintf(pair, sizeof(pair), " %g \"b%d\"", double(w[j]), (base + j) % kBones);
            text += pair;
        }
        text += "\n";
    }
    return text + "PRIMITIVE_GEOMETRY_GROUPS 0\nEND_OF_MESH \"limb\"\n";
}

struct SLimb {
    jrx::Skeleton rig;
    jrx::MeshAnim mesh;
    SLimb()
    {
        rig.LoadFromText(RigText().c_str());
        const std::string text = MeshText();
        jrx::CTextLoadStream stream(text.c_str(), text.size());
        if (mesh.Read(stream) != 0 || mesh.BindSkeleton(rig) != 0) std::abort();
    }
};

SLimb& Limb()
{
    static SLimb limb;
    return limb;
}

void BM_SkinnedMeshUpload(benchmark::State& state)
{
    SLimb& limb = Limb();
    float time = 0.0f;
    for (auto _ : state) {
        limb.mesh.UpdateLink(time);
        limb.mesh.Upload();
        benchmark::DoNotOptimize(limb.mesh.GetVertices());
        time = time < 1.0f ? time + 0.01f : 0.0f;
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    state.counters["combinations"] = float(limb.mesh.GetLink()->GetCombinationCount());
}
BENCHMARK(BM_SkinnedMeshUpload);

// The vertex loop alone: the bones stay where one update put them.
void BM_SkinnedMeshUploadOnly(benchmark::State& state)
{
    SLimb& limb = Limb();
    limb.mesh.UpdateLink(0.5f);
    for (auto _ : state) {
        limb.mesh.Upload();
        benchmark::DoNotOptimize(limb.mesh.GetVertices());
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_SkinnedMeshUploadOnly);

// Every vertex blends its own bone matrices from the link's bone matrices,
// then carries its bind position and normal, as a skinner without a
// combination palette would.
void BM_NaiveBlendPerVertex(benchmark::State& state)
{
    SLimb& limb = Limb();
    const jrx::LinkInfo& link = *limb.mesh.GetLink();
    const float* bind = limb.mesh.GetBindPose();
    std::vector<float> out(size_t(kVertices) * 8);
    float time = 0.0f;
    for (auto _ : state) {
        limb.mesh.UpdateLink(time);
        for (int v = 0; v < kVertices; ++v) {
            const jrx::SVertexWeights& w = limb.mesh.GetWeights(v);
            jrx::SMat4_4 blend;
            blend.SetZero();
            for (int j = 0; j < w.boneCount; ++j)
                blend.AddScaled(*link.GetBoneMatrix(w.boneIndices[j]), w.boneWeights[j]);
            const float* p = bind + size_t(v) * 6;
            const jrx::SVec3 position = blend.TransformPoint({p[0], p[1], p[2]});
            jrx::SVec3 normal;
            blend.TransformNormal({p[3], p[4], p[5]}, normal);
            float* o = out.data() + size_t(v) * 8;
            o[0] = position.x;
            o[1] = position.y;
            o[2] = position.z;
            o[5] = normal.x;
            o[6] = normal.y;
            o[7] = normal.z;
        }
        benchmark::DoNotOptimize(out.data());
        time = time < 1.0f ? time + 0.01f : 0.0f;
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_NaiveBlendPerVertex);

// The memory bound: the skinned vertex bytes copied once.
void BM_MemcpyVertexBytes(benchmark::State& state)
{
    SLimb& limb = Limb();
    const size_t bytes = size_t(kVertices) * size_t(limb.mesh.GetVertexSize()) * sizeof(float);
    std::vector<float> out(bytes / sizeof(float));
    for (auto _ : state) {
        std::memcpy(out.data(), limb.mesh.GetVertices(), bytes);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(BM_MemcpyVertexBytes);

}  // namespace
