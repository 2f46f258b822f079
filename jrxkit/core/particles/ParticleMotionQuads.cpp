// Plain sprites four at a time, straight from the lanes of the records
// (ParticleRecords.h): the same field of four records side by side in one
// vector register, every lane taking the operations of the one-by-one walk
// in its order, so that the results match it bit for bit. Bounces off
// planes happen in the lanes that hit, colours go to the colour lanes
// (ParticleColors.h). A particle born again in this step moves with its
// quad and then takes the one-by-one walk alone; a quad with anything else
// unusual (a particle dying for good, resting, as old as the system or
// outside its keys) is left untouched for the one-by-one walk over its
// records.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "jrxkit/core/particles/ParticleStepMath.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

namespace {

// The most planes of a plain walk.
constexpr int kPlanes = 4;

__m128 LoadLanes(const float (&lanes)[4]) { return _mm_load_ps(lanes); }
__m128i LoadLanes(const int32_t (&lanes)[4]) { return _mm_load_si128(reinterpret_cast<const __m128i*>(lanes)); }
void StoreLanes(float (&lanes)[4], __m128 value) { _mm_store_ps(lanes, value); }
void StoreLanes(int32_t (&lanes)[4], __m128i value) { _mm_store_si128(reinterpret_cast<__m128i*>(lanes), value); }

bool AllLanes(__m128 mask) { return _mm_movemask_ps(mask) == 0xF; }

__m128 Splat(float value) { return _mm_set1_ps(value); }

// A key blended lane by lane: value = minStart + minRate * d, and towards
// maxStart + maxRate * d by the record's dif when the key is random.
struct SQuadKey {
    __m128 startTime;
    __m128 minStart;
    __m128 minRate;
    __m128 maxStart;
    __m128 maxRate;
};

SQuadKey MakeQuadKey(float startTime, float minStart, float minRate, float maxStart, float maxRate)
{
    return {Splat(startTime), Splat(minStart), Splat(minRate), Splat(maxStart), Splat(maxRate)};
}

// The fractions start < fraction <= end, in every lane.
struct SQuadWindow {
    __m128 start;
    __m128 end;
};

// The fractions both windows cover, one window again. A NaN bound covers
// nothing and stays NaN.
SQuadWindow Overlap(float startA, float endA, float startB, float endB)
{
    const float start = std::isnan(startA) || std::isnan(startB) ? NAN : std::max(startA, startB);
    const float end = std::isnan(endA) || std::isnan(endB) ? NAN : std::min(endA, endB);
    return {Splat(start), Splat(end)};
}

// A plane in every lane.
struct SQuadPlane {
    __m128 normal[3];
    __m128 distance;
    __m128 keep;
    __m128 resilience;
    __m128 cutoffSq;
    // CUTOFF is not 0: slow tangential parts are kept whole.
    bool cuts;
};

// Everything four records share in one walk, in every lane, made once so
// that each quad reads it straight from memory.
struct SQuadWalk {
    __m128i milliseconds;
    __m128i time;
    __m128 dt;
    __m128 forceSum[3];
    __m128 damping[3];
    // Gravity's pull along z; along x and y it is always +0, whose
    // subtraction changes no float.
    __m128 gravity;
    __m128 billboardAngle;
    __m128 contactCoef;
    SQuadPlane planes[kPlanes];
    int planeCount;
    // CONTACT_COEF 0: a bounce stops the particle.
    bool stops;
    // Bounced particles slow enough come to rest.
    bool rests;
    SQuadKey color[4];
    SQuadKey size;
    // The fractions the animated keys all cover.
    SQuadWindow keys;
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

// The tests on how a quad changes its looks, settled for a whole walk. A
// walk that fits none of the settled sets takes its tests from SQuadWalk
// itself, whose members these names mirror; a walk that fits one runs a
// loop of its own with the tests folded away.
// A sub-step before the final one: colour and size stay.
struct SStillLooks {
    static constexpr bool looks = false;
    static constexpr bool sameLives = false;
    static constexpr bool colorAnimated = false;
    static constexpr bool colorRandom = false;
    static constexpr bool sizeAnimated = false;
    static constexpr bool sizeRandom = false;
    static constexpr int32_t blend = 0;
};

// Colour and size both drawn between two keys, unblended, lives apart: the
// usual fading sprite on its final sub-step.
struct SFadingLooks {
    static constexpr bool looks = true;
    static constexpr bool sameLives = false;
    static constexpr bool colorAnimated = true;
    static constexpr bool colorRandom = true;
    static constexpr bool sizeAnimated = true;
    static constexpr bool sizeRandom = true;
    static constexpr int32_t blend = 0;
};

// The tests on how a quad moves, settled the same way.
// Particles born again when they die, slowed by damping, never resting.
struct SRespawningMotion {
    static constexpr bool respawning = true;
    static constexpr bool damps = true;
    static constexpr bool rests = false;
};

template <class Settled>
bool Fits(const SQuadWalk& walk)
{
    return walk.looks == Settled::looks &&
           (!walk.looks || (walk.sameLives == Settled::sameLives && walk.colorAnimated == Settled::colorAnimated &&
                            walk.colorRandom == Settled::colorRandom && walk.sizeAnimated == Settled::sizeAnimated &&
                            walk.sizeRandom == Settled::sizeRandom && walk.blend == Settled::blend));
}

template <class Settled>
bool FitsMotion(const SQuadWalk& walk)
{
    return walk.respawning == Settled::respawning && walk.damps == Settled::damps && walk.rests == Settled::rests;
}

// value = minStart + minRate * d, or its blend towards the maximum by `dif`;
// as the keys blend one by one.
__m128 KeyValue(const SQuadKey& key, __m128 d, bool random, __m128 dif)
{
    const __m128 low = _mm_add_ps(key.minStart, _mm_mul_ps(key.minRate, d));
    if (!random) return low;
    const __m128 high = _mm_add_ps(key.maxStart, _mm_mul_ps(key.maxRate, d));
    return _mm_add_ps(low, _mm_mul_ps(_mm_sub_ps(high, low), dif));
}

// The lanes whose fraction is in the window.
__m128 Covered(const SQuadWindow& window, __m128 fraction)
{
    return _mm_and_ps(_mm_cmplt_ps(window.start, fraction), _mm_cmple_ps(fraction, window.end));
}

// Writes the colours of the four records to their lanes.
template <class Looks>
[[gnu::always_inline]] inline void StoreColors(const SQuadWalk& walk, const Looks& looks, __m128 fraction, __m128 dif,
                                               SColorQuad& colors)
{
    const __m128 d = _mm_sub_ps(fraction, walk.color[0].startTime);
    __m128 rgba[4];
    for (int c = 0; c < 4; ++c) rgba[c] = KeyValue(walk.color[c], d, looks.colorRandom, dif);
    if (looks.blend != 0) {
        // BLEND_TYPE 1 weighs the colour by its alpha, 2 by the rest.
        const __m128 factor = looks.blend == 1 ? rgba[3] : _mm_sub_ps(Splat(1.0f), rgba[3]);
        for (int c = 0; c < 3; ++c) rgba[c] = _mm_mul_ps(rgba[c], factor);
        rgba[3] = Splat(1.0f);
    }
    for (int c = 0; c < 4; ++c) StoreLanes(colors.channel[c], rgba[c]);
}

// Lanes of `a` where `mask` is set, of `b` elsewhere.
__m128 Select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

// x, y, z of a vector of each of the four records.
struct SQuadVector {
    __m128 axis[3];
};

// a.x * b.x + a.y * b.y + a.z * b.z in the order SVec3::Dot sums them.
__m128 Dot(const SQuadVector& a, const __m128 (&b)[3])
{
    return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a.axis[0], b[0]), _mm_mul_ps(a.axis[1], b[1])),
                      _mm_mul_ps(a.axis[2], b[2]));
}

__m128 LengthSq(const SQuadVector& v) { return Dot(v, v.axis); }

// The velocities of the lanes in `hit` bounced off `plane`, the others as
// they were; the operations of particle_math::Bounced lane by lane. Folded
// into the walk: as a call it costs more than a bounce.
[[gnu::always_inline]] inline SQuadVector Bounced(const SQuadPlane& plane, const SQuadWalk& walk, __m128 hit,
                                                  const SQuadVector& velocity)
{
    if (walk.stops) {
        SQuadVector stopped;
        for (int axis = 0; axis < 3; ++axis) stopped.axis[axis] = _mm_andnot_ps(hit, velocity.axis[axis]);
        return stopped;
    }
    const __m128 along = Dot(velocity, plane.normal);
    SQuadVector normalPart;
    SQuadVector tangent;
    for (int axis = 0; axis < 3; ++axis) {
        normalPart.axis[axis] = _mm_mul_ps(along, plane.normal[axis]);
        tangent.axis[axis] = _mm_sub_ps(velocity.axis[axis], normalPart.axis[axis]);
    }
    __m128 keep = plane.keep;
    if (plane.cuts) keep = Select(_mm_cmple_ps(LengthSq(tangent), plane.cutoffSq), Splat(1.0f), keep);
    SQuadVector bounced;
    for (int axis = 0; axis < 3; ++axis) {
        const __m128 kept =
            _mm_sub_ps(_mm_mul_ps(keep, tangent.axis[axis]), _mm_mul_ps(plane.resilience, normalPart.axis[axis]));
        bounced.axis[axis] = Select(hit, _mm_mul_ps(walk.contactCoef, kept), velocity.axis[axis]);
    }
    return bounced;
}

// The quads of a walk that reached a plane, noted as the walk goes.
struct SContactList {
    SParticleQuadContact* entries;
    size_t count;
};

// The lanes of `position` behind `plane`.
__m128 Behind(const SQuadPlane& plane, const SQuadVector& position)
{
    return _mm_cmplt_ps(_mm_add_ps(Dot(position, plane.normal), plane.distance), _mm_setzero_ps());
}

// Moves the four records of quad q by `pull` (seconds times inverse mass).
// A quad that reaches a plane is noted in `contacts` and bounces after the
// walk (BounceQuad): about one quad in four touches the floor, never in a
// pattern a branch could learn, so the walk notes every quad the same way
// and takes no branch on it.
template <int kPlaneCount, class Motion>
[[gnu::always_inline]] inline void MoveBodies(SParticleQuad& lanes, size_t q, const SQuadWalk& walk,
                                              const Motion& motion, __m128 pull, SContactList& contacts)
{
    SParticleQuadContact& contact = contacts.entries[contacts.count];
    for (int axis = 0; axis < 3; ++axis) {
        const __m128 velocity = LoadLanes(lanes.velocity[axis]);
        const __m128 before = LoadLanes(lanes.position[axis]);
        __m128 force = walk.forceSum[axis];
        if (motion.damps) force = _mm_sub_ps(force, _mm_mul_ps(velocity, walk.damping[axis]));
        if (axis == 2) force = _mm_sub_ps(force, walk.gravity);
        StoreLanes(lanes.position[axis], _mm_add_ps(before, _mm_mul_ps(velocity, walk.dt)));
        StoreLanes(lanes.velocity[axis], _mm_add_ps(velocity, _mm_mul_ps(force, pull)));
        if (kPlaneCount != 0) StoreLanes(contact.before[axis], before);
    }
    if (kPlaneCount == 0) return;
    // Until one plane bounces them, every plane sees the records where the
    // step left them.
    SQuadVector position;
    for (int axis = 0; axis < 3; ++axis) position.axis[axis] = LoadLanes(lanes.position[axis]);
    __m128 behind = _mm_setzero_ps();
    for (int k = 0; k < kPlaneCount; ++k) behind = _mm_or_ps(behind, Behind(walk.planes[k], position));
    contact.quad = int32_t(q);
    contacts.count += size_t(_mm_movemask_ps(behind) != 0);
}

// Bounces a quad noted by MoveBodies off the planes as the one-by-one walk
// does: each plane sees where the ones before left the particle. Records
// that come to rest are marked.
template <int kPlaneCount, class Motion>
[[gnu::always_inline]] inline void BounceQuad(SParticleQuad& lanes, const SParticleQuadContact& contact,
                                              const SQuadWalk& walk, const Motion& motion)
{
    SQuadVector velocity;
    SQuadVector before;
    SQuadVector position;
    for (int axis = 0; axis < 3; ++axis) {
        velocity.axis[axis] = LoadLanes(lanes.velocity[axis]);
        before.axis[axis] = LoadLanes(contact.before[axis]);
        position.axis[axis] = LoadLanes(lanes.position[axis]);
    }
    __m128 collided = _mm_setzero_ps();
    for (int k = 0; k < kPlaneCount; ++k) {
        const SQuadPlane& plane = walk.planes[k];
        const __m128 hit = Behind(plane, position);
        if (_mm_movemask_ps(hit) == 0) continue;
        velocity = Bounced(plane, walk, hit, velocity);
        for (int axis = 0; axis < 3; ++axis)
            position.axis[axis] = Select(hit, _mm_add_ps(before.axis[axis], _mm_mul_ps(velocity.axis[axis], walk.dt)),
                                         position.axis[axis]);
        collided = _mm_or_ps(collided, hit);
    }
    for (int axis = 0; axis < 3; ++axis) {
        StoreLanes(lanes.velocity[axis], velocity.axis[axis]);
        StoreLanes(lanes.position[axis], position.axis[axis]);
    }
    if (!motion.rests) return;
    const __m128 resting = _mm_and_ps(collided, _mm_cmplt_ps(LengthSq(velocity), Splat(particle_math::kRestSpeedSq)));
    StoreLanes(lanes.contact, _mm_castps_si128(resting));
}

// Whether every record of the quad goes on ageing: none rests, dies or is
// born again in this step; those take the one-by-one walk.
template <class Motion>
bool AllAgeing(const Motion& motion, __m128i contact, __m128i oldAge, __m128i age, __m128i lives)
{
    if (motion.respawning) return AllLanes(_mm_castsi128_ps(_mm_andnot_si128(contact, _mm_cmpgt_epi32(lives, age))));
    const __m128i dead = _mm_or_si128(_mm_cmpgt_epi32(oldAge, lives), _mm_cmpgt_epi32(age, lives));
    return _mm_movemask_epi8(_mm_or_si128(contact, dead)) == 0;
}

// Where a walk notes the quads it leaves to the one-by-one walk and those
// it bounces after; room for every quad in each.
struct SWalkLists {
    int32_t* left;
    SParticleQuadContact* contacts;
};

// Lanes of a quad as bits, lane r as bit r.
constexpr int kAllLanes = 0xF;
// An entry of the left list: the quad's number shifted by this, the lanes
// the one-by-one walk takes below.
constexpr int kLaneBits = 4;

// Moves the records of `lanes` after their ages were tested; false with
// nothing changed when their looks need the one-by-one walk. Lanes set in
// `reborn` hold particles that are made again in this step: they move with
// the others but keep their age, so that the one-by-one walk then ages them
// and makes them again, which overwrites every other value of theirs.
template <class Looks, class Motion, int kPlaneCount, bool kSomeReborn>
[[gnu::always_inline]] inline bool MoveLanes(SParticleQuad& lanes, size_t q, CParticleColors::CLaneWriter colors,
                                             const SQuadWalk& walk, const Looks& looks, const Motion& motion,
                                             __m128i oldAge, __m128i age, __m128i reborn, SContactList& contacts)
{
    if (looks.looks) {
        const __m128 shared = _mm_castsi128_ps(_mm_cmpeq_epi32(age, walk.time));
        if (looks.sameLives && _mm_movemask_ps(shared) != 0) return false;
        const __m128 fraction = _mm_div_ps(_mm_cvtepi32_ps(age), _mm_cvtepi32_ps(LoadLanes(lanes.life)));
        __m128 covered = Covered(walk.keys, fraction);
        if (kSomeReborn) covered = _mm_or_ps(covered, _mm_castsi128_ps(reborn));
        if ((looks.colorAnimated || looks.sizeAnimated) && !AllLanes(covered)) return false;
        if (looks.colorAnimated) StoreColors(walk, looks, fraction, LoadLanes(lanes.colorDif), colors.Overwrite(q));
        if (looks.sizeAnimated) {
            const __m128 d = _mm_sub_ps(fraction, walk.size.startTime);
            StoreLanes(lanes.size, KeyValue(walk.size, d, looks.sizeRandom, LoadLanes(lanes.sizeDif)));
        }
    }
    const __m128 pull = _mm_mul_ps(walk.dt, LoadLanes(lanes.invMass));
    StoreLanes(lanes.angle,
               _mm_add_ps(LoadLanes(lanes.angle),
                          _mm_mul_ps(walk.dt, _mm_add_ps(LoadLanes(lanes.angleSpeed), walk.billboardAngle))));
    if (kSomeReborn) age = _mm_or_si128(_mm_and_si128(reborn, oldAge), _mm_andnot_si128(reborn, age));
    StoreLanes(lanes.age, age);
    MoveBodies<kPlaneCount>(lanes, q, walk, motion, pull, contacts);
    return true;
}

// Moves the four records of quad q; answers the lanes left to the
// one-by-one walk: none, those born again in this step, or all when nothing
// changed. Every reason to leave the quad is found before anything is
// written. Folded into its loop, so that the settled tests leave no trace
// there.
template <class Looks, class Motion, int kPlaneCount>
[[gnu::always_inline]] inline int MoveQuad(SParticleQuad& lanes, size_t q, CParticleColors::CLaneWriter colors,
                                           const SQuadWalk& walk, const Looks& looks, const Motion& motion,
                                           SContactList& contacts)
{
    const __m128i contact = LoadLanes(lanes.contact);
    const __m128i oldAge = LoadLanes(lanes.age);
    const __m128i lives = LoadLanes(lanes.life);
    const __m128i age = _mm_add_epi32(oldAge, walk.milliseconds);
    const __m128i none = _mm_setzero_si128();
    if (AllAgeing(motion, contact, oldAge, age, lives))
        return MoveLanes<Looks, Motion, kPlaneCount, false>(lanes, q, colors, walk, looks, motion, oldAge, age, none,
                                                            contacts)
                   ? 0
                   : kAllLanes;
    if (!motion.respawning || _mm_movemask_epi8(contact) != 0) return kAllLanes;
    const __m128i reborn = _mm_cmpeq_epi32(_mm_cmpgt_epi32(lives, age), none);
    return MoveLanes<Looks, Motion, kPlaneCount, true>(lanes, q, colors, walk, looks, motion, oldAge, age, reborn,
                                                       contacts)
               ? _mm_movemask_ps(_mm_castsi128_ps(reborn))
               : kAllLanes;
}

// Moves quads 0 .. count - 1, then bounces those that reached a plane;
// answers how many entries it wrote to `left`, one for each quad with lanes
// left to the one-by-one walk. One loop body: as calls its steps cost more
// than the tests they save.
template <class Looks, class Motion, int kPlaneCount>
[[gnu::flatten]] size_t MoveQuads(SParticleQuad* lanes, CParticleColors::CLaneWriter colors, size_t count,
                                  const SQuadWalk& walk, const Looks& looks, const Motion& motion, SWalkLists lists)
{
    size_t leftCount = 0;
    SContactList contacts{lists.contacts, 0};
    for (size_t q = 0; q < count; ++q)
        if (const int laneBits =
                MoveQuad<Looks, Motion, kPlaneCount>(lanes[q], q, colors, walk, looks, motion, contacts))
            lists.left[leftCount++] = int32_t(q << kLaneBits) | laneBits;
    for (size_t k = 0; k < contacts.count; ++k) {
        const SParticleQuadContact& contact = contacts.entries[k];
        BounceQuad<kPlaneCount>(lanes[contact.quad], contact, walk, motion);
    }
    return leftCount;
}

// A loop over a known number of planes unrolls.
template <class Looks, class Motion>
size_t MoveQuadsOverPlanes(SParticleQuad* lanes, CParticleColors::CLaneWriter colors, size_t count,
                           const SQuadWalk& walk, const Looks& looks, const Motion& motion, SWalkLists lists)
{
    switch (walk.planeCount) {
    case 0: return MoveQuads<Looks, Motion, 0>(lanes, colors, count, walk, looks, motion, lists);
    case 1: return MoveQuads<Looks, Motion, 1>(lanes, colors, count, walk, looks, motion, lists);
    case 2: return MoveQuads<Looks, Motion, 2>(lanes, colors, count, walk, looks, motion, lists);
    case 3: return MoveQuads<Looks, Motion, 3>(lanes, colors, count, walk, looks, motion, lists);
    default: return MoveQuads<Looks, Motion, 4>(lanes, colors, count, walk, looks, motion, lists);
    }
}

template <class Motion>
size_t MoveQuadsWithMotion(SParticleQuad* lanes, CParticleColors::CLaneWriter colors, size_t count,
                           const SQuadWalk& walk, const Motion& motion, SWalkLists lists)
{
    if (Fits<SStillLooks>(walk)) return MoveQuadsOverPlanes(lanes, colors, count, walk, SStillLooks{}, motion, lists);
    if (Fits<SFadingLooks>(walk)) return MoveQuadsOverPlanes(lanes, colors, count, walk, SFadingLooks{}, motion, lists);
    return MoveQuadsOverPlanes(lanes, colors, count, walk, walk, motion, lists);
}

SQuadPlane MakeQuadPlane(const SParticleColPlane& plane)
{
    SQuadPlane lanes;
    const float normal[3] = {plane.normal.x, plane.normal.y, plane.normal.z};
    for (int axis = 0; axis < 3; ++axis) lanes.normal[axis] = Splat(normal[axis]);
    lanes.distance = Splat(plane.distance);
    lanes.keep = Splat(plane.keep);
    lanes.resilience = Splat(plane.resilience);
    lanes.cutoffSq = Splat(plane.cutoffSq);
    lanes.cuts = plane.cutoffSq != 0.0f;
    return lanes;
}

// The colour and size keys of a walk, each null when it is not animated.
void SetQuadKeys(SQuadWalk& quad, const SParticleColorRamp* ramp, const SParticleSizeKey* size)
{
    // A key that is not animated covers every fraction.
    float window[2][2] = {{-INFINITY, INFINITY}, {-INFINITY, INFINITY}};
    if (ramp) {
        for (int c = 0; c < 4; ++c)
            quad.color[c] =
                MakeQuadKey(ramp->startTime, ramp->minStart[c], ramp->minRate[c], ramp->maxStart[c], ramp->maxRate[c]);
        window[0][0] = ramp->startTime;
        window[0][1] = ramp->endTime;
    }
    if (size) {
        quad.size = MakeQuadKey(size->startTime, size->minStart, size->minRate, size->maxStart, size->maxRate);
        window[1][0] = size->startTime;
        window[1][1] = size->endTime;
    }
    quad.keys = Overlap(window[0][0], window[0][1], window[1][0], window[1][1]);
}

size_t MoveAllQuads(SParticleQuad* lanes, CParticleColors::CLaneWriter colors, size_t count, const SQuadWalk& walk,
                    SWalkLists lists)
{
    if (FitsMotion<SRespawningMotion>(walk))
        return MoveQuadsWithMotion(lanes, colors, count, walk, SRespawningMotion{}, lists);
    return MoveQuadsWithMotion(lanes, colors, count, walk, walk, lists);
}

}  // namespace

int CParticleSystem::WalkQuads(const SWalk& walk)
{
    if (walk.looks &&
        ((walk.colorAnimated && walk.colorRamps.size() != 1) || (walk.sizeAnimated && walk.sizeKeys.size() != 1)))
        return 0;
    static_assert(kPlanes == int(kPlainPlanes) && CParticleColors::kRecordFloats == size_t(kColorFloats));
    SQuadWalk quad{};
    quad.milliseconds = _mm_set1_epi32(walk.milliseconds);
    quad.time = _mm_set1_epi32(walk.time);
    // Seconds as the one-by-one walk makes them.
    const float dt = float(walk.milliseconds) * particle_math::kMsToSeconds;
    quad.dt = Splat(dt);
    for (int axis = 0; axis < 3; ++axis) {
        quad.forceSum[axis] = Splat(walk.forceSum[axis]);
        quad.damping[axis] = Splat(walk.damping[axis]);
    }
    quad.gravity = Splat(walk.gravity[2]);
    quad.billboardAngle = Splat(walk.billboardAngle);
    quad.contactCoef = Splat(walk.contactCoef);
    quad.stops = walk.contactCoef == 0.0f;
    quad.rests = walk.contactCoef <= particle_math::kRestContactCoef;
    quad.planeCount = int(walk.planes.size());
    for (int k = 0; k < quad.planeCount; ++k) quad.planes[k] = MakeQuadPlane(walk.planes[size_t(k)]);
    SetQuadKeys(quad, walk.looks && walk.colorAnimated ? walk.colorRamps.data() : nullptr,
                walk.looks && walk.sizeAnimated ? walk.sizeKeys.data() : nullptr);
    quad.blend = walk.blend;
    quad.respawning = walk.respawning;
    quad.looks = walk.looks != nullptr;
    quad.sameLives = walk.sameLives;
    quad.damps = walk.damps;
    quad.colorAnimated = walk.colorAnimated;
    quad.colorRandom = walk.colorRandom;
    quad.sizeAnimated = walk.sizeAnimated;
    quad.sizeRandom = walk.sizeRandom;

    // Quads left to the one-by-one walk go after all the others: only that
    // walk draws random numbers, and it still takes the quads in order.
    const size_t quadCount = size_t(createdCount) / CParticleRecords::kQuad;
    leftQuads.resize(quadCount);
    contactQuads.resize(quadCount);
    const size_t left = MoveAllQuads(particles.LanesOfQuads(quadCount), colors.Lanes(), quadCount, quad,
                                     {leftQuads.data(), contactQuads.data()});
    if (left < quadCount && quad.looks && quad.colorAnimated) buffersDirty = true;
    for (size_t k = 0; k < left; ++k) {
        const int first = (leftQuads[k] >> kLaneBits) * int(CParticleRecords::kQuad);
        for (int r = 0; r < int(CParticleRecords::kQuad); ++r)
            if (leftQuads[k] & (1 << r)) UpdatePlainSprite(first + r, walk);
    }
    return int(quadCount * CParticleRecords::kQuad);
}

}  // namespace jrx
