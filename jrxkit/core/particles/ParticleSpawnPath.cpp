// The path generator: a jagged line from B to E, made once per system, on
// which particle i always starts at the fraction i / (NUM_OF_PARTICLES - 1)
// of its length.
#include <algorithm>
#include <utility>

#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/math/VectorRoutines.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

namespace {

// Inner points beyond this count are not made (B and E add two).
constexpr float kMaxInnerPoints = 498.0f;
// P6 and P7 count points per 100 units of length.
constexpr float kDensityUnit = 0.01f;
// Inner points move off the line by this many units per unit of P8.
constexpr float kJitterScale = 100.0f;

// 2 + the truncated count of inner points, at most 500; a negative or NaN
// count of inner points makes none.
size_t PathPointCount(float length, float density)
{
    const float inner = kDensityUnit * length * density;
    return 2 + (inner >= 1.0f ? size_t(std::min(inner, kMaxInnerPoints)) : 0);
}

}  // namespace

void CParticleSystem::BuildPath(const SParticleGenerator& generator)
{
    const float* p = generator.params;
    const SVec3 begin = generator.Base();
    const SVec3 d = SVec3{p[3], p[4], p[5]} - begin;
    const float extra = p[7] != 0.0f ? DrawParticleUnit() * p[7] : 0.0f;
    const size_t count = PathPointCount(d.Length(), p[6] + extra);
    pathPoints.assign(count, begin);
    pathPoints.back() = begin + d;
    for (size_t k = 1; k + 1 < count; ++k) {
        const float u1 = DrawParticleUnit();
        const float u2 = DrawParticleUnit();
        const float u3 = DrawParticleUnit();
        const float u4 = DrawParticleUnit();
        SVec3 offset = SVec3{u3, u2, u1}.Cross(d);
        NormalizeVec3(&offset);
        pathPoints[k] = begin + u4 * d + offset * (RandomSpread(1.0f) * p[8] * kJitterScale);
    }
    // Inner points by increasing distance from B; this exchange order
    // decides which of equal distances comes first.
    for (size_t k = 1; k + 1 < count; ++k)
        for (size_t later = k + 1; later + 1 < count; ++later)
            if (pathPoints[later].DistanceSq(begin) < pathPoints[k].DistanceSq(begin))
                std::swap(pathPoints[k], pathPoints[later]);
    pathParams.assign(count, 0.0f);
    for (size_t k = 1; k < count; ++k) pathParams[k] = pathParams[k - 1] + pathPoints[k].Distance(pathPoints[k - 1]);
    const float total = pathParams.back();
    // A path of no length keeps every point at B, and every fraction at 0.
    for (float& along : pathParams) along = total > 0.0f ? along / total : 0.0f;
    pathParams.back() = 1.0f;
}

SVec3 CParticleSystem::SamplePath(int i, const SParticleGenerator& generator)
{
    if (pathPoints.empty()) BuildPath(generator);
    // A system of one particle puts it at B.
    const float t = numParticles > 1 ? float(i) / float(numParticles - 1) : 0.0f;
    // Of two segments meeting at t the later one wins: the last point at or
    // before t starts the segment.
    const size_t last = pathPoints.size() - 2;
    const size_t upper = size_t(std::upper_bound(pathParams.begin(), pathParams.end(), t) - pathParams.begin());
    const size_t k = std::min(upper > 0 ? upper - 1 : 0, last);
    const float t0 = pathParams[k];
    const float t1 = pathParams[k + 1];
    if (!(t0 <= t && t <= t1)) return pathPoints.front();
    const SVec3& from = pathPoints[k];
    return t1 > t0 ? from + ((t - t0) / (t1 - t0)) * (pathPoints[k + 1] - from) : from;
}

}  // namespace jrx
