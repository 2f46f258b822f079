// Reading a generated 200,000-vertex MESH text with the mesh reader, against
// a naive std::istringstream reader of the same text and a raw strtof loop
// over its numbers; and a ray cast at a 20,000-triangle mesh with
// RayIntersect, against a plain ray-triangle loop over a prebuilt array.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/streams/TextLoadStream.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

constexpr int kVertices = 200000;
constexpr int kGrid = 100;  // 100 x 100 quads: 20,000 triangles

// A grid of `side` x `rows` vertices (position, texture set, normal) with a
// triangle list over its cells.
std::unique_ptr<jrx::MeshBase> GridMesh(int side, int rows)
{
    auto mesh = std::make_unique<jrx::MeshBase>();
    mesh->SetName("grid");
    const int32_t format[7] = {3, 2, 3, 0, 0, 0, 0};
    mesh->SetVertexFormat(format, 1.0f);
    mesh->AllocVertices(side * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < side; ++x) {
            const float v[8] = {x * 1.25f, y * 0.75f, (x * 7 + y * 3) % 11 * 0.1f, x / float(side), y / float(rows), 0,
                                0,         1};
            mesh->AddVertex(v);
        }
    std::vector<uint32_t> indices;
    for (int y = 0; y + 1 < rows; ++y)
        for (int x = 0; x + 1 < side; ++x) {
            const uint32_t a = uint32_t(y * side + x), b = a + 1, c = a + uint32_t(side), d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    mesh->AllocPrimitiveGroups(1);
    jrx::SPrimitiveGroup group =
        jrx::SPrimitiveGroup::Make(jrx::gtList, side * rows > 65536 ? 4 : 2, indices.data(), int(indices.size()));
    mesh->SetPrimitiveGroup(group, 0);
    return mesh;
}

const std::string& MeshText()
{
    static const std::string text = [] {
        const auto mesh = GridMesh(500, 400);
        jrx::CMemSaveStream out(false);
        mesh->Write(out);
        return std::string(out.GetBuffer(), size_t(out.GetSize()));
    }();
    return text;
}

int VertexCountOfText() { return kVertices; }

void BM_MeshReader(benchmark::State& state)
{
    const std::string& text = MeshText();
    for (auto _ : state) {
        jrx::CTextLoadStream in(text.c_str(), text.size());
        jrx::MeshBase mesh;
        if (mesh.Read(in) != 0) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(mesh.GetVertices());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * VertexCountOfText());
}
BENCHMARK(BM_MeshReader)->Unit(benchmark::kMillisecond);

// Token by token with operator>>: the vertices as floats, the indices as ints.
void BM_NaiveStringStreamReader(benchmark::State& state)
{
    const std::string& text = MeshText();
    for (auto _ : state) {
        std::istringstream in(text);
        std::string token;
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        int count = 0;
        in >> token;           // name
        in >> token >> count;  // FIXED_VERTEX_ATTRIBS 7
        std::vector<int> format(static_cast<size_t>(count));
        int size = 0;
        for (int& c : format) {
            in >> c;
            size += c;
        }
        in >> token >> count;  // VERTS n
        vertices.resize(size_t(count) * size_t(size));
        for (float& f : vertices) in >> f;
        while (in >> token && token != "COUNT") {
        }
        in >> count;
        indices.resize(size_t(count));
        for (uint32_t& i : indices) in >> i;
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * VertexCountOfText());
}
BENCHMARK(BM_NaiveStringStreamReader)->Unit(benchmark::kMillisecond);

// The floor: strtof over every number of the text, words skipped.
void BM_RawStrtofLoop(benchmark::State& state)
{
    const std::string& text = MeshText();
    for (auto _ : state) {
        const char* p = text.c_str();
        float sum = 0.0f;
        while (*p) {
            if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-') {
                char* end = nullptr;
                sum += std::strtof(p, &end);
                p = end;
            } else {
                ++p;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * VertexCountOfText());
}
BENCHMARK(BM_RawStrtofLoop)->Unit(benchmark::kMillisecond);

// A ray along -z through the middle of the grid, which every triangle's
// plane crosses.
const jrx::SVec3 kOrigin{61.7f, 37.3f, 5.0f};
const jrx::SVec3 kDown{0.0f, 0.0f, -1.0f};

void BM_RayIntersect(benchmark::State& state)
{
    const auto mesh = GridMesh(kGrid + 1, kGrid + 1);
    for (auto _ : state) {
        jrx::SVec3 point;
        float t = 0.0f;
        benchmark::DoNotOptimize(mesh->RayIntersect(kOrigin, kDown, point, t, 0.0f, 1e9f));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * mesh->GetTriangleCount());
}
BENCHMARK(BM_RayIntersect);

// Moller-Trumbore over triangles stored as nine floats each.
void BM_PlainTriangleLoop(benchmark::State& state)
{
    const auto mesh = GridMesh(kGrid + 1, kGrid + 1);
    jrx::TriangleList list;
    mesh->BuildTriangleList(list);
    std::vector<jrx::SVec3> corners;
    for (const jrx::STriangle& t : list)
        for (const uint32_t v : t.v) corners.push_back(mesh->GetPosition(int(v)));
    for (auto _ : state) {
        float best = 1e9f;
        for (size_t i = 0; i < corners.size(); i += 3) {
            const jrx::SVec3 e1 = corners[i + 1] - corners[i], e2 = corners[i + 2] - corners[i];
            const jrx::SVec3 p = kDown.Cross(e2);
            const float det = e1.Dot(p);
            if (det > -1e-7f && det < 1e-7f) continue;
            const float inv = 1.0f / det;
            const jrx::SVec3 s = kOrigin - corners[i];
            const float u = s.Dot(p) * inv;
            if (u < 0.0f || u > 1.0f) continue;
            const jrx::SVec3 q = s.Cross(e1);
            const float v = kDown.Dot(q) * inv;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float t = e2.Dot(q) * inv;
            if (t >= 0.0f && t < best) best = t;
        }
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(corners.size() / 3));
}
BENCHMARK(BM_PlainTriangleLoop);

}  // namespace
