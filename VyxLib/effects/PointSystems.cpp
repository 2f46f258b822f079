// Glows, beams and the warp beam and glow: the point types (one vector per
// particle, 200 per system).
#include <algorithm>

#include "VyxLib/effects/EffectSystemSupport.h"
#include "VyxLib/effects/EffectSystems.h"

namespace {

using Pool = CGameParticleSystemPool;

constexpr int kPointCapacity = 200;
constexpr float kWarpBack = 30.0f;
// A place far outside the scene with a `w` of 0, for the slots that a warp beam leaves unused.
const jrx::SVec4 kParked{100000, 100000, -100000, 0};

struct SGlowLook {
    jrx::SVec4 params0, params1;
};

// The variant counts just for kinds 650 and 660; the others have a single look, and unlisted kinds
// get the default one.
SGlowLook GlowLook(int kind, int variant)
{
    switch (kind) {
    case 200: return {{0.625f, 0.125f, 0.125f, 0.125f}, {1, 1, 1, 1}};
    case 210:
    case 230: return {{0.125f, 0.875f, 0.125f, 0.125f}, {1, 1, 1, 1}};
    case 220: return {{0.875f, 0.125f, 0.125f, 0.125f}, {1, 1, 1, 1}};
    case 300:
    case 310: return {{0.125f, 0.375f, 0.125f, 0.125f}, {1, 1, 1, 1}};
    case 650:
    case 660:
        return variant == 1 ? SGlowLook{{0.125f, 0.875f, 0.125f, 0.125f}, {1.4f, 0.9f, 0.7f, 0}}
                            : SGlowLook{{0.375f, 0.875f, 0.125f, 0.125f}, {1, 0.8f, 0.2f, 0}};
    default: return {{0.125f, 0.125f, 0.125f, 0.125f}, {1, 1, 1, 1}};
    }
}

int SimpleMaterial(Pool& pool, SGameParticleSystem& s, int variant)
{
    const SGlowLook look = GlowLook(s.kind, variant);
    return pool.MakeSystemMaterial(
        s, Pool::kSimple, {{"prtSimple1Params0", look.params0}, {"prtSimple1Params1", look.params1}}, Pool::kEffect);
}

// A base and range of 30 give 30 to 59 ms. The random part keeps particles that started together
// from respawning together.
int NextTimer(Pool& pool, const SSystemTypeParams& k) { return k.respawnBase + pool.RandBelow(k.respawnRange); }

void UpdateGlow(Pool& pool, SGameParticleSystem& s, int)
{
    const SSystemTypeParams& k = s.params;
    const int dt = int(pool.GetFrameTime());
    for (int p = 0; p < s.active; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        st.timer -= dt;
        if (st.timer > 0) continue;
        st.timer = NextTimer(pool, k);
        // In mode 0 a particle keeps its share of the line, so the glow stays evenly filled:
        // particle 50 of 200 sits at a quarter of it. Other modes choose a new random share at
        // each respawn.
        const float t = k.mode != 0 ? pool.U01() : float(p) / float(s.active);
        const jrx::SVec3 place = s.start + s.startDirection * (k.speed * t) + pool.RandomUnit() * k.jitter;
        SetVector(ParticleVector(s, p, 0), place, k.size + pool.U01() * k.sizeRange);
    }
    s.live = s.active;
    pool.FinishUpdate(s);
}

void UpdateBeam(Pool& pool, SGameParticleSystem& s, int)
{
    const SSystemTypeParams& k = s.params;
    const float dt = float(pool.GetFrameTime());
    s.live = 0;
    for (int p = 0; p < s.active; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        jrx::SVec4& v = ParticleVector(s, p, 0);
        st.timer -= int(dt);
        if (st.timer > 0) {
            // Between respawns a particle stays in place and just its size changes, by `growth`
            // per millisecond. Once emission has stopped, an expired one gets size 0 and drops out
            // of `live`.
            v.w += k.growth * dt;
        } else if (s.emitting) {
            st.timer = NextTimer(pool, k);
            const jrx::SVec3 place = s.start + (s.end - s.start) * pool.U01() + pool.RandomUnit() * k.jitter;
            SetVector(v, place, pool.Vary(0.2f) * k.size);
        } else {
            v.w = 0;
        }
        s.live += v.w != 0;
    }
    pool.FinishUpdate(s);
}

// Particles along the beam for its length, at most the capacity.
int BeamParticles(const SGameParticleSystem& s, float perUnit)
{
    // A beam of 500 units at 0.2 per unit gets 100 particles; from 1000 units on the cap of 200
    // thins them out. The creating functions call this once, so a beam that stretches later keeps
    // its count.
    return BoundedInt(s.start.Distance(s.end) * perUnit, 0, kPointCapacity);
}

void BuildWarpBeam(Pool& pool, SGameParticleSystem& s)
{
    const int n = s.active;
    // The row begins 30 units behind the start, so the beam does not appear to be cut off there.
    const jrx::SVec3 from = s.start - Normalised(s.end - s.start) * kWarpBack;
    for (int i = 0; i < kPointCapacity; ++i) {
        jrx::SVec4& v = ParticleVector(s, i, 0);
        // The loop covers the whole capacity to park the slots past the active ones. This test
        // also comes before the division by n, so a beam with no particles is harmless.
        if (i >= n) {
            v = kParked;
            continue;
        }
        const jrx::SVec3 place = from + (s.end - from) * (float(i) / float(n)) + pool.RandomUnit() * s.params.jitter;
        SetVector(v, place, pool.U01());
    }
}

void UpdateWarpBeam(Pool& pool, SGameParticleSystem& s, int flags)
{
    if (flags & 1) BuildWarpBeam(pool, s);
    s.live = s.active;
    pool.FinishUpdate(s);
}

void UpdateWarpGlow(Pool& pool, SGameParticleSystem& s, int flags)
{
    const int n = s.active;
    if (flags & 1) {
        for (int i = 0; i < n; ++i) {
            // The scatter widens along the beam: a tenth of the jitter at particle 0, the full
            // jitter at 45 and about four times that at 199.
            const jrx::SVec3 place = s.start + (s.end - s.start) * (float(i) / float(n)) +
                                     pool.RandomUnit() * (s.params.jitter * (0.02f * float(i) + 0.1f));
            SetVector(ParticleVector(s, i, 0), place, float(pool.RandBelow(4)));
        }
    } else if (pool.GetSteps() > 0) {
        // Between rebuilds the places stay and just the random value from 0 to 3 is drawn again,
        // and not in updates where the pool made no step.
        for (int i = 0; i < n; ++i) ParticleVector(s, i, 0).w = float(pool.RandBelow(4));
    }
    s.live = n;
    pool.FinishUpdate(s);
}

SGameParticleSystem* TakePointSystem(Pool& pool, const SEffectSpawnParams& spawn, int& index)
{
    return TakeSystem(pool, spawn, Pool::kSimpleMesh2, 1, kPointCapacity, index);
}

int CreateWarp(Pool& pool, SEffectSpawnParams& spawn, bool glow)
{
    int index;
    SGameParticleSystem* s = TakePointSystem(pool, spawn, index);
    if (!s) return -1;
    // The lower bound of 1 ms keeps the end time later than now, even for a zero or negative
    // duration.
    s->endTime = pool.GetTime() + uint32_t(BoundedInt(float(spawn.time0), 1, INT32_MAX));
    s->params.jitter = spawn.spread0;
    s->active = BeamParticles(*s, spawn.spread1);
    // The creation time goes into the material once, as the last component for the glow and the
    // first for the beam.
    const float now = float(pool.GetTime());
    const int material = glow
                             ? pool.MakeSystemMaterial(*s, Pool::kWarp2, {{"prtWarp2Par0", {0.8f, 0.4f, 0.9f, now}}}, 0)
                             : pool.MakeSystemMaterial(*s, Pool::kWarp1, {{"prtWarp1Par0", {now, 1, 1, 1}}}, 0);
    return pool.FinishSystem(index, material, glow ? UpdateWarpGlow : UpdateWarpBeam, spawn);
}

}  // namespace

int CreateGlowSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakePointSystem(pool, spawn, index);
    if (!s) return -1;
    SSystemTypeParams& k = s->params;
    k.mode = spawn.mode;
    s->active = BoundedInt(float(spawn.count), 0, kPointCapacity);
    // The spawn block's general fields get their meaning here: size0 is the length of the glow's
    // line, size1 the scatter around it, and size2 and size3 the smallest size and the random
    // extra.
    k.speed = spawn.size0;
    k.respawnBase = k.respawnRange = spawn.time0;
    k.jitter = spawn.size1;
    k.size = spawn.size2;
    k.sizeRange = spawn.size3;
    return pool.FinishSystem(index, SimpleMaterial(pool, *s, spawn.mode & 0xFFFF), UpdateGlow, spawn);
}

int CreateBeamSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakePointSystem(pool, spawn, index);
    if (!s) return -1;
    SSystemTypeParams& k = s->params;
    k.jitter = spawn.size0;
    k.size = spawn.size1;
    k.growth = spawn.size2;
    // Unlike the glow, the beam takes base and range from separate times, so a long life with
    // little variation is possible: 500 and 50 give 500 to 549 ms.
    k.respawnBase = spawn.time0;
    k.respawnRange = spawn.time1;
    s->active = BeamParticles(*s, spawn.size3);
    return pool.FinishSystem(index, SimpleMaterial(pool, *s, spawn.mode & 0xFFFF), UpdateBeam, spawn);
}

int CreateWarpBeamSystem(Pool& pool, SEffectSpawnParams& spawn) { return CreateWarp(pool, spawn, false); }

int CreateWarpGlowSystem(Pool& pool, SEffectSpawnParams& spawn) { return CreateWarp(pool, spawn, true); }
