// Plain sprites four at a time: the same field of four records side by side
// in one vector register, every lane taking the operations of the
// one-by-one walk in its order, so that the results match it bit for bit.
// A quad with anything unusual (a particle dying, born again, resting, as
// old as the system, hitting a plane or outside its keys) is left untouched
// for the one-by-one walk.
#include <emmintrin.h>

#include <cstddef>

#include "jrxkit/core/particles/ParticleStepMath.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

using namespace particle_math;

namespace {

// The most planes of a plain walk.
constexpr int kPlanes = 4;
// Seconds per millisecond, as the one-by-one walk converts.
constexpr float kMsToSeconds = 0.001f;

// The four-float chunks of a record read and written whole; lanes the quad
// does not change pass through as they were.
// x, y, z of the velocity, then the matrix's m[0].
constexpr size_t kVelocityChunk = offsetof(SParticle, velocity);
// x, y, z of the position, then the matrix's m[15].
constexpr size_t kPositionChunk = offsetof(SParticle, matrix) + 12 * sizeof(float);
// angle, angleSpeed, invMass, age.
constexpr size_t kMotionChunk = offsetof(SParticle, angle);
// life, size, colorDif, sizeDif.
constexpr size_t kLifeChunk = offsetof(SParticle, life);
static_assert(offsetof(SParticle, matrix) == kVelocityChunk + 3 * sizeof(float));
static_assert(offsetof(SParticle, angleSpeed) == kMotionChunk + 4 && offsetof(SParticle, invMass) == kMotionChunk + 8 &&
              offsetof(SParticle, age) == kMotionChunk + 12);
static_assert(offsetof(SParticle, size) == kLifeChunk + 4 && offsetof(SParticle, colorDif) == kLifeChunk + 8 &&
              offsetof(SParticle, sizeDif) == kLifeChunk + 12);

// field[f] holds field f of the four records, record r in lane r.
struct SQuadChunk {
    __m128 field[4];
};

const float* ChunkOf(const SParticle& record, size_t offset)
{
    return reinterpret_cast<const float*>(reinterpret_cast<const char*>(&record) + offset);
}

float* ChunkOf(SParticle& record, size_t offset)
{
    return reinterpret_cast<float*>(reinterpret_cast<char*>(&record) + offset);
}

SQuadChunk Gather(const SParticle* records, size_t offset)
{
    SQuadChunk chunk{_mm_loadu_ps(ChunkOf(records[0], offset)), _mm_loadu_ps(ChunkOf(records[1], offset)),
                     _mm_loadu_ps(ChunkOf(records[2], offset)), _mm_loadu_ps(ChunkOf(records[3], offset))};
    _MM_TRANSPOSE4_PS(chunk.field[0], chunk.field[1], chunk.field[2], chunk.field[3]);
    return chunk;
}

void Scatter(SParticle* records, size_t offset, SQuadChunk chunk)
{
    _MM_TRANSPOSE4_PS(chunk.field[0], chunk.field[1], chunk.field[2], chunk.field[3]);
    for (int r = 0; r < 4; ++r) _mm_storeu_ps(ChunkOf(records[r], offset), chunk.field[r]);
}

bool AllLanes(__m128 mask) { return _mm_movemask_ps(mask) == 0xF; }
bool AllLanes(__m128i mask) { return AllLanes(_mm_castsi128_ps(mask)); }

__m128 Splat(float value) { return _mm_set1_ps(value); }

// A key blended lane by lane: value = minStart + minRate * d, and towards
// maxStart + maxRate * d by the record's dif when the key is random.
struct SQuadKey {
    __m128 startTime;
    __m128 endTime;
    __m128 minStart;
    __m128 minRate;
    __m128 maxStart;
    __m128 maxRate;
};

SQuadKey MakeQuadKey(float startTime, float endTime, float minStart, float minRate, float maxStart, float maxRate)
{
    return {Splat(startTime), Splat(endTime), Splat(minStart), Splat(minRate), Splat(maxStart), Splat(maxRate)};
}

// Everything four records share in one walk, in every lane, made once so
// that each quad reads it straight from memory.
struct SQuadWalk {
    __m128i milliseconds;
    __m128i time;
    __m128 dt;
    __m128 forceSum[3];
    __m128 damping[3];
    __m128 gravity[3];
    __m128 billboardAngle;
    // x, y, z and distance of each plane.
    __m128 planes[kPlanes][4];
    int planeCount;
    SQuadKey color[4];
    SQuadKey size;
    int32_t blend;
    bool respawning;
    bool looks;
    bool sameLives;
    bool damps;
    bool colorAnimated;
    bool colorRandom;
    bool sizeAnimated;
    bool sizeRandom;
};

// value = minStart + minRate * d, or its blend towards the maximum by `dif`;
// as the keys blend one by one.
__m128 KeyValue(const SQuadKey& key, __m128 d, bool random, __m128 dif)
{
    const __m128 low = _mm_add_ps(key.minStart, _mm_mul_ps(key.minRate, d));
    if (!random) return low;
    const __m128 high = _mm_add_ps(key.maxStart, _mm_mul_ps(key.maxRate, d));
    return _mm_add_ps(low, _mm_mul_ps(_mm_sub_ps(high, low), dif));
}

// The window start < fraction <= end for every lane.
bool Covered(const SQuadKey& key, __m128 fraction)
{
    return AllLanes(_mm_and_ps(_mm_cmplt_ps(key.startTime, fraction), _mm_cmple_ps(fraction, key.endTime)));
}

// Writes the colours of the four records to their corners.
void StoreColors(const SQuadWalk& walk, __m128 fraction, __m128 dif, float* corners)
{
    const __m128 d = _mm_sub_ps(fraction, walk.color[0].startTime);
    __m128 rgba[4];
    for (int c = 0; c < 4; ++c) rgba[c] = KeyValue(walk.color[c], d, walk.colorRandom, dif);
    if (walk.blend != 0) {
        // BLEND_TYPE 1 weighs the colour by its alpha, 2 by the rest.
        const __m128 factor = walk.blend == 1 ? rgba[3] : _mm_sub_ps(Splat(1.0f), rgba[3]);
        for (int c = 0; c < 3; ++c) rgba[c] = _mm_mul_ps(rgba[c], factor);
        rgba[3] = Splat(1.0f);
    }
    // From channels side by side to one colour per record.
    _MM_TRANSPOSE4_PS(rgba[0], rgba[1], rgba[2], rgba[3]);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k) _mm_storeu_ps(corners + 16 * r + 4 * k, rgba[r]);
}

// Moves the four records by `pull` (seconds times inverse mass) and
// answers a bit per record that ends behind a plane, whose position before
// the move is then in `from`.
int MoveBodies(SParticle* records, const SQuadWalk& walk, __m128 pull, Float4 (&from)[4])
{
    SQuadChunk velocity = Gather(records, kVelocityChunk);
    SQuadChunk position = Gather(records, kPositionChunk);
    const SQuadChunk before = position;
    for (int axis = 0; axis < 3; ++axis) {
        __m128 force = walk.forceSum[axis];
        if (walk.damps) force = _mm_sub_ps(force, _mm_mul_ps(velocity.field[axis], walk.damping[axis]));
        force = _mm_sub_ps(force, walk.gravity[axis]);
        position.field[axis] = _mm_add_ps(position.field[axis], _mm_mul_ps(velocity.field[axis], walk.dt));
        velocity.field[axis] = _mm_add_ps(velocity.field[axis], _mm_mul_ps(force, pull));
    }
    Scatter(records, kVelocityChunk, velocity);
    Scatter(records, kPositionChunk, position);
    int hits = 0;
    for (int k = 0; k < walk.planeCount; ++k) {
        const __m128(&plane)[4] = walk.planes[k];
        const __m128 dot =
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(plane[0], position.field[0]), _mm_mul_ps(plane[1], position.field[1])),
                       _mm_mul_ps(plane[2], position.field[2]));
        hits |= _mm_movemask_ps(_mm_cmplt_ps(_mm_add_ps(dot, plane[3]), _mm_setzero_ps()));
    }
    if (hits == 0) return 0;
    SQuadChunk rows = before;
    _MM_TRANSPOSE4_PS(rows.field[0], rows.field[1], rows.field[2], rows.field[3]);
    for (int r = 0; r < 4; ++r) from[r] = Float4{rows.field[r][0], rows.field[r][1], rows.field[r][2], 0.0f};
    return hits;
}

// What a quad did: nothing (left for the one-by-one walk), or moved, with
// the records that must still bounce off a plane.
constexpr int kQuadLeft = -1;

// Moves the four records from `records` (colour blocks from `corners`);
// kQuadLeft with nothing changed, or a bit per record that hit a plane,
// whose position before the move is then in `from`. Every reason to leave
// the quad is found before anything is written.
int MoveQuad(SParticle* records, float* corners, const SQuadWalk& walk, Float4 (&from)[4])
{
    if (records[0].contact || records[1].contact || records[2].contact || records[3].contact) return kQuadLeft;
    SQuadChunk motion = Gather(records, kMotionChunk);
    SQuadChunk life = Gather(records, kLifeChunk);
    const __m128i oldAge = _mm_castps_si128(motion.field[3]);
    const __m128i lives = _mm_castps_si128(life.field[0]);
    const __m128i age = _mm_add_epi32(oldAge, walk.milliseconds);
    // Particles that die or are born again now take the one-by-one walk.
    const bool ageing = walk.respawning ? AllLanes(_mm_cmplt_epi32(age, lives))
                                        : _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(
                                              _mm_cmpgt_epi32(oldAge, lives), _mm_cmpgt_epi32(age, lives)))) == 0;
    if (!ageing) return kQuadLeft;
    if (walk.looks) {
        const __m128 shared = _mm_castsi128_ps(_mm_cmpeq_epi32(age, walk.time));
        if (walk.sameLives && _mm_movemask_ps(shared) != 0) return kQuadLeft;
        const __m128 fraction = _mm_div_ps(_mm_cvtepi32_ps(age), _mm_cvtepi32_ps(lives));
        if (walk.colorAnimated && !Covered(walk.color[0], fraction)) return kQuadLeft;
        if (walk.sizeAnimated && !Covered(walk.size, fraction)) return kQuadLeft;
        if (walk.colorAnimated) StoreColors(walk, fraction, life.field[2], corners);
        if (walk.sizeAnimated) {
            const __m128 d = _mm_sub_ps(fraction, walk.size.startTime);
            life.field[1] = KeyValue(walk.size, d, walk.sizeRandom, life.field[3]);
            Scatter(records, kLifeChunk, life);
        }
    }
    const __m128 pull = _mm_mul_ps(walk.dt, motion.field[2]);
    motion.field[0] =
        _mm_add_ps(motion.field[0], _mm_mul_ps(walk.dt, _mm_add_ps(motion.field[1], walk.billboardAngle)));
    motion.field[3] = _mm_castsi128_ps(age);
    Scatter(records, kMotionChunk, motion);
    // Particles that hit a plane go on one by one from where the quad moved
    // them, as the one-by-one walk would after its own test of the planes.
    return MoveBodies(records, walk, pull, from);
}

}  // namespace

int CParticleSystem::WalkQuads(const SWalk& walk)
{
    if (walk.looks &&
        ((walk.colorAnimated && walk.colorRamps.size() != 1) || (walk.sizeAnimated && walk.sizeKeys.size() != 1)))
        return 0;
    static_assert(kPlanes == int(kPlainPlanes));
    SQuadWalk quad{};
    quad.milliseconds = _mm_set1_epi32(walk.milliseconds);
    quad.time = _mm_set1_epi32(walk.time);
    // Seconds as the one-by-one walk makes them.
    const float dt = float(walk.milliseconds) * kMsToSeconds;
    quad.dt = Splat(dt);
    for (int axis = 0; axis < 3; ++axis) {
        quad.forceSum[axis] = Splat(walk.forceSum[axis]);
        quad.damping[axis] = Splat(walk.damping[axis]);
        quad.gravity[axis] = Splat(walk.gravity[axis]);
    }
    quad.billboardAngle = Splat(walk.billboardAngle);
    quad.planeCount = int(walk.planes.size());
    for (int k = 0; k < quad.planeCount; ++k) {
        const SParticleColPlane& plane = walk.planes[size_t(k)];
        const float lanes[4] = {plane.normal.x, plane.normal.y, plane.normal.z, plane.distance};
        for (int f = 0; f < 4; ++f) quad.planes[k][f] = Splat(lanes[f]);
    }
    if (walk.looks && walk.colorAnimated) {
        const SParticleColorRamp& ramp = walk.colorRamps[0];
        for (int c = 0; c < 4; ++c)
            quad.color[c] = MakeQuadKey(ramp.startTime, ramp.endTime, ramp.minStart[c], ramp.minRate[c],
                                        ramp.maxStart[c], ramp.maxRate[c]);
    }
    if (walk.looks && walk.sizeAnimated) {
        const SParticleSizeKey& key = walk.sizeKeys[0];
        quad.size = MakeQuadKey(key.startTime, key.endTime, key.minStart, key.minRate, key.maxStart, key.maxRate);
    }
    quad.blend = walk.blend;
    quad.respawning = walk.respawning;
    quad.looks = walk.looks != nullptr;
    quad.sameLives = walk.sameLives;
    quad.damps = walk.damps;
    quad.colorAnimated = walk.colorAnimated;
    quad.colorRandom = walk.colorRandom;
    quad.sizeAnimated = walk.sizeAnimated;
    quad.sizeRandom = walk.sizeRandom;

    int first = 0;
    for (; first + 4 <= createdCount; first += 4) {
        SParticle* records = &particles[size_t(first)];
        Float4 from[4];
        const int hits = MoveQuad(records, &colors[kColorFloats * size_t(first)], quad, from);
        if (hits == kQuadLeft) {
            for (int i = first; i < first + 4; ++i) UpdatePlainSprite(i, walk);
            continue;
        }
        if (quad.looks && quad.colorAnimated) buffersDirty = true;
        for (int r = 0; r < 4; ++r)
            if (hits & (1 << r)) BounceMoved(records[r], from[r], dt, walk);
    }
    return first;
}

}  // namespace jrx
