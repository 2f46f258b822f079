// Throughput of the engine's hot math paths. Each benchmark walks a ring of
// prepared inputs so that nothing folds into constants; the Eigen and plain
// Moller-Trumbore variants are the yardsticks.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <Eigen/Geometry>
#include <cmath>
#include <random>
#include <vector>

#include "jrxkit/core/math/GeometryTests.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/Quat.h"
#include "jrxkit/core/math/Transform.h"
#include "jrxkit/core/math/VectorRoutines.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace {

using jrx::SMat4_4;
using jrx::SQuat;
using jrx::SVec3;

// Compares math routines by feeding them one shared, read-only set of inputs, built by In() on
// first use. A typical timed loop takes entry i, passes the result to DoNotOptimize so the work is
// not discarded, and steps i with a mask. The mask wraps only because the ring size is a power of
// two: (255 + 1) & 255 is 0. Routines with two operands pair entry i with its successor, and the
// Eigen variants receive the same values, so paired timings cover the same data.
constexpr size_t kRing = 256;  // a power of two

// Entry i of the matrices, points and quaternions sits at index i, while triangle i starts at 3 *
// i and ray i at 2 * i. Loops index with these strides unchecked, so every ring step must push
// exactly three corners and two ray vectors.
struct Inputs {
    std::vector<SMat4_4> matrices;
    std::vector<Eigen::Matrix4f> eigenMatrices;
    std::vector<SVec3> points;
    std::vector<SQuat> quats;
    std::vector<SVec3> triangles;  // three corners each
    std::vector<SVec3> rays;       // origin and direction each

    Inputs()
    {
        // The fixed seed repeats the same inputs on each run. Every draw advances the generator,
        // so adding or reordering draws changes all the later values.
        std::mt19937 gen(1);
        std::uniform_real_distribution<float> u(-1.0f, 1.0f);
        for (size_t i = 0; i < kRing; ++i) {
            // The offset keeps w at 0.5 or more, so the length is never zero and the division
            // below stays finite.
            SQuat q{u(gen), u(gen), u(gen), u(gen) + 1.5f};
            const float k = 1.0f / std::sqrt(q.Dot(q));
            q = {q.x * k, q.y * k, q.z * k, q.w * k};
            quats.push_back(q);
            SMat4_4 m;
            q.ToMatrix(m);
            // Scale factors lie between 0.5 and 2.5, never zero, which keeps the matrices
            // invertible for the inverse benchmarks.
            m.Scale({1.5f + u(gen), 1.5f + u(gen), 1.5f + u(gen)});
            m.SetTranslation({10 * u(gen), 10 * u(gen), 10 * u(gen)});
            matrices.push_back(m);
            // Map views the 16 floats in memory order, column by column, and push_back copies them
            // into a matrix of its own.
            eigenMatrices.push_back(Eigen::Map<const Eigen::Matrix4f>(m.m));
            points.push_back({10 * u(gen), 10 * u(gen), 10 * u(gen)});
            // Corners have z between -4 and -2. The rays below start at z = 0 and head towards -z,
            // so the triangles lie in front of them.
            for (int c = 0; c < 3; ++c) triangles.push_back({u(gen), u(gen), u(gen) - 3.0f});
            rays.push_back({0.3f * u(gen), 0.3f * u(gen), 0.0f});
            rays.push_back({0.2f * u(gen), 0.2f * u(gen), -1.0f});
        }
    }
};

const Inputs& In()
{
    // Built once, on the first call. The benchmarks call In() before their loops, so the
    // construction is not timed.
    static const Inputs inputs;
    return inputs;
}

void Mat4Multiply(benchmark::State& state)
{
    const auto& m = In().matrices;
    SMat4_4 out;
    size_t i = 0;
    for (auto _ : state) {
        m[i].Multiply(m[(i + 1) & (kRing - 1)], out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Mat4Multiply);

void Mat4Multiply_Eigen(benchmark::State& state)
{
    const auto& m = In().eigenMatrices;
    Eigen::Matrix4f out;
    size_t i = 0;
    for (auto _ : state) {
        // For column vectors this product applies m[i] first. noalias skips the temporary, which
        // is allowed because out is neither operand.
        out.noalias() = m[(i + 1) & (kRing - 1)] * m[i];
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Mat4Multiply_Eigen);

void Mat4Inverse(benchmark::State& state)
{
    const auto& m = In().matrices;
    SMat4_4 out;
    size_t i = 0;
    for (auto _ : state) {
        m[i].Inverse(out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Mat4Inverse);

void Mat4Inverse_Eigen(benchmark::State& state)
{
    const auto& m = In().eigenMatrices;
    Eigen::Matrix4f out;
    size_t i = 0;
    for (auto _ : state) {
        out = m[i].inverse();
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Mat4Inverse_Eigen);

void Mat4InverseAffine(benchmark::State& state)
{
    const auto& m = In().matrices;
    SMat4_4 out;
    size_t i = 0;
    for (auto _ : state) {
        // The inputs are built from rotation, scale and translation alone, so they meet the affine
        // precondition.
        m[i].InverseAffine(out);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Mat4InverseAffine);

void TransformPoint(benchmark::State& state)
{
    const auto& m = In().matrices;
    const auto& p = In().points;
    size_t i = 0;
    for (auto _ : state) {
        // Cycles through just eight matrices while the points use the whole ring: i = 13 pairs
        // matrix 5 with point 13.
        SVec3 out = m[i & 7].TransformPoint(p[i]);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TransformPoint);

void TransformPoint_Eigen(benchmark::State& state)
{
    const auto& m = In().eigenMatrices;
    const auto& p = In().points;
    size_t i = 0;
    for (auto _ : state) {
        // With an affine matrix h.w() comes out as 1, so the division below adds cost without
        // changing the point.
        const Eigen::Vector4f h = m[i & 7] * Eigen::Vector4f(p[i].x, p[i].y, p[i].z, 1.0f);
        Eigen::Vector3f out = h.head<3>() / h.w();
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TransformPoint_Eigen);

void Slerp(benchmark::State& state)
{
    const auto& q = In().quats;
    SQuat out;
    size_t i = 0;
    for (auto _ : state) {
        out.Slerp(q[i], q[(i + 1) & (kRing - 1)], 0.3f);
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Slerp);

void Slerp_Eigen(benchmark::State& state)
{
    const auto& q = In().quats;
    size_t i = 0;
    for (auto _ : state) {
        const SQuat& a = q[i];
        const SQuat& b = q[(i + 1) & (kRing - 1)];
        // Eigen's constructor takes w first, whereas SQuat lists it last. Both conversions happen
        // inside the timed loop.
        Eigen::Quaternionf out =
            Eigen::Quaternionf(a.w, a.x, a.y, a.z).slerp(0.3f, Eigen::Quaternionf(b.w, b.x, b.y, b.z));
        benchmark::DoNotOptimize(out);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Slerp_Eigen);

void DecomposeAffine(benchmark::State& state)
{
    const auto& m = In().matrices;
    jrx::CTransform t;
    size_t i = 0;
    for (auto _ : state) {
        t.SetFromMatrix(m[i]);
        benchmark::DoNotOptimize(t);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecomposeAffine);

// The textbook Moller-Trumbore test with division and early exits.
inline bool PlainMollerTrumbore(const SVec3& o, const SVec3& d, const SVec3& v0, const SVec3& v1, const SVec3& v2)
{
    const SVec3 e1 = v1 - v0, e2 = v2 - v0;
    const SVec3 p = d.Cross(e2);
    const float det = e1.Dot(p);
    // A determinant near zero means the ray is parallel to the plane or the triangle is
    // degenerate. Taking the absolute value accepts both windings.
    if (std::fabs(det) <= 1.1920929e-7f) return false;
    const float inv = 1.0f / det;
    const SVec3 s = o - v0;
    const float u = s.Dot(p) * inv;
    // Testing u first saves the second cross product on a miss.
    if (u < 0.0f || u > 1.0f) return false;
    const SVec3 q = s.Cross(e1);
    const float v = d.Dot(q) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    // Rejects triangles behind the origin. For a ray from (0,0,0) along (0,0,-1) and corners
    // (-1,-1,-3), (1,-1,-3), (-1,1,-3), det is 4, u and v are both 0.5 and the distance is 3: a
    // hit, since u + v = 1 still counts as inside.
    return e2.Dot(q) * inv > 0.0f;
}

// The test is a template argument, so both candidates run in the same loop and the compiler can
// inline one whose body it sees.
template <bool (*Test)(const SVec3&, const SVec3&, const SVec3&, const SVec3&, const SVec3&)>
void RayTriangle(benchmark::State& state)
{
    const auto& tri = In().triangles;
    const auto& ray = In().rays;
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        // Sixteen rays are shared by 256 triangles: i = 20 takes ray 4, at entries 8 and 9, and
        // triangle corners 60 to 62.
        hits += Test(ray[2 * (i & 15)], ray[2 * (i & 15) + 1], tri[3 * i], tri[3 * i + 1], tri[3 * i + 2]);
        i = (i + 1) & (kRing - 1);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations());
    // The share of hits shows how often a test runs to its end instead of leaving early, which
    // affects its timing.
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RayTriangle<jrx::RayHitsTriangle>)->Name("RayHitsTriangle");
BENCHMARK(RayTriangle<PlainMollerTrumbore>)->Name("RayTriangle_PlainMollerTrumbore");

// Normalisation through the routine slot, against the approximate
// reciprocal square root a processor-specific routine would use.
void NormalizeVec3(benchmark::State& state)
{
    const auto& p = In().points;
    size_t i = 0;
    for (auto _ : state) {
        // Normalising works in place, so each pass copies the point first; otherwise later rounds
        // would receive vectors already of unit length.
        SVec3 v = p[i];
        benchmark::DoNotOptimize(jrx::NormalizeVec3(&v));
        benchmark::DoNotOptimize(v);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NormalizeVec3);

#if defined(__SSE__)
float ApproximateNormalize(SVec3* v)
{
    // The estimate is good to about 12 bits and is not refined. The vector must not be zero: the
    // estimate would be infinite and the products NaN.
    const float k = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(v->x * v->x + v->y * v->y + v->z * v->z)));
    v->x *= k;
    v->y *= k;
    v->z *= k;
    return 0.0f;
}

void NormalizeVec3_ApproxRsqrt(benchmark::State& state)
{
    const auto& p = In().points;
    // volatile forces the pointer to be reloaded for each call, so the compiler cannot inline the
    // routine.
    float (*volatile routine)(SVec3*) = &ApproximateNormalize;  // called through a slot too
    size_t i = 0;
    for (auto _ : state) {
        SVec3 v = p[i];
        benchmark::DoNotOptimize(routine(&v));
        benchmark::DoNotOptimize(v);
        i = (i + 1) & (kRing - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NormalizeVec3_ApproxRsqrt);
#endif

}  // namespace
