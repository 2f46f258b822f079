// Flashes, smoke, smoke plumes, exhausts, vapour and the plasma stream:
// the sprite types (two vectors per particle).
#include <cmath>

#include "VyxLib/effects/EffectSystemSupport.h"
#include "VyxLib/effects/EffectSystems.h"
#include "VyxLib/effects/FlashRays.h"
#include "jrxkit/core/math/Angles.h"

namespace {

constexpr uint32_t kMuzzleFlashMs = 60;
constexpr uint32_t kBlastFlashMs = 80;
// Age at which plume and exhaust particles end. Their rate is 32 divided by a lifetime in ms, so
// an 800 ms particle ages 0.04 per ms.
constexpr float kAgeEnd = 32.0f;
const jrx::SVec3 kHidden{-10000, -10000, -10000};

using Pool = CGameParticleSystemPool;

// Zero size and a far-off place take the sprite out of view. The particle state stays as it is, so
// the caller must already have marked it as ended.
void Hide(SGameParticleSystem& s, int p)
{
    SetVector(ParticleVector(s, p, 0), kHidden, 0);
    ParticleVector(s, p, 1) = {};
}

// --- flashes -------------------------------------------------------------------------

struct SFlashLook {
    // Row is the middle of one of sixteen equal bands, (n + 0.5) / 16: 0.15625 is n = 2 and
    // 0.03125 is n = 0.
    float row, brightness;
};

SFlashLook FlashLook(int kind, int variant)
{
    switch (kind) {
    case 120: return {0.15625f, 0.4f};
    case 170:
    case 180:
    case 190: return {0.09375f, 0.4f};
    case 450:
    case 460:
    case 470:
    case 480: return {0.34375f, 0.4f};
    case 520: return {0.21875f, 0.4f};
    case 810: return {0.53125f, 0.25f};
    case 811: return {0.84375f, 0.25f};
    case 812:
    case 813: return {0.40625f, 0.25f};
    case 815: return {0.90625f, 0.25f};
    case 820:
    case 832: return {0.65625f, 0.12f};
    case 830:
    case 831: return {0.78125f, 0.12f};
    case 840: return {0.09375f, 0.3f};
    case 850:
    case 851: return {0.71875f, 0.12f};
    case 860: return {0.21875f, 0.12f};
    case 870: return {0.34375f, 0.2f};
    default: break;
    }
    if (kind > 800) return {0.53125f, 0.2f};
    return {variant == 1 ? 0.21875f : 0.03125f, 0.4f};
}

// Flashes were uploaded whole at creation: they only count down.
void UpdateFlash(Pool& pool, SGameParticleSystem& s, int)
{
    // Both limits must pass, so a flash can outlast its time on slow frames: with the counter at 1
    // it survives the first update however long that frame was.
    --s.frameCounter;
    if (s.frameCounter < 0 && pool.GetTime() >= s.endTime) pool.KillSystem(s);
}

int CreateFlash(Pool& pool, SEffectSpawnParams& spawn, bool blast)
{
    int index;
    SGameParticleSystem* s = TakeSystem(pool, spawn, Pool::kSimpleMesh, 2, 100, index);
    if (!s) return -1;
    const SEffectRequest& request = *spawn.request;
    const SFlashLook look = FlashLook(s->kind, request.colourVariant);
    const int material = pool.MakeSystemMaterial(
        *s, Pool::kFlash, {{"prtFlash1Params0", {look.row, look.brightness, 0, 0}}}, Pool::kEffect);
    if (blast)
        AddBlastRays(pool, *s, spawn, request, s->kind);
    else
        AddFlashRays(pool, *s, spawn, request, s->kind);
    s->endTime = pool.GetTime() + (blast ? kBlastFlashMs : kMuzzleFlashMs);
    return pool.FinishSystem(index, material, UpdateFlash, spawn);
}

// --- smoke -----------------------------------------------------------------------------

void StartSmokeTiming(Pool& pool, const SEffectSpawnParams& spawn, SParticleState& st)
{
    // Each time is drawn evenly between two bounds: time0 100 and time1 300 with a draw of 0.5
    // give 200 ms. The totals keep the starting values, which UpdateSmoke divides by to get the
    // alpha.
    st.fadeInTotal = st.fadeIn = float(spawn.time0) + pool.U01() * float(spawn.time1 - spawn.time0);
    st.total = st.life = float(spawn.time2) + pool.U01() * float(spawn.time3 - spawn.time2);
    st.spin = pool.USigned() * 0.001f;
    st.spin2 = pool.USigned() * 0.0003f;
}

// Adds count2 particles after the first spawn.count and moves count on, so another call with the
// same record continues where this one stopped. The cloud is a cone along the direction, m long,
// widening by size1 and filled more densely towards the far end.
void SpawnSmoke(Pool& pool, SGameParticleSystem& s, SEffectSpawnParams& spawn)
{
    const jrx::SVec3 d = Normalised(spawn.direction);
    const float m = std::fmax(spawn.size0, spawn.size2);
    const jrx::SVec3 base = spawn.origin + d * spawn.size2;
    const float side = m != 0 ? spawn.rate0 / m * spawn.size1 : 0.0f;
    // Clamped so that first <= total <= capacity: count 90 and count2 20 in a system of 100 fill
    // entries 90 to 99. The sum is made in float, where large counts can't overflow an int.
    const int first = BoundedInt(float(spawn.count), 0, s.capacity);
    const int total = BoundedInt(float(first) + float(spawn.count2), first, s.capacity);
    for (int p = first; p < total; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        const float size = pool.Vary(0.3f) * spawn.size2;
        const float u = pool.U01();
        // Squaring favours the far end: a draw of 0.5 gives 0.75. The same share scales place,
        // width and speed, so particles farther out start faster and spread more to the sides.
        const float l = 1.0f - u * u;
        const jrx::SVec3 place =
            base + d * (m * l) + pool.RandomUnit() * ((l * spawn.size1 + spawn.size2 / 2) * pool.U01());
        st.velocity = d * (spawn.rate0 * (1 + l) / 2 * pool.Vary(0.2f)) + pool.RandomUnit() * (l * side * pool.U01());
        const float rotation = pool.USigned() * jrx::kPi;
        const float variation = pool.U01();
        StartSmokeTiming(pool, spawn, st);
        SetVector(ParticleVector(s, p, 0), place, size);
        ParticleVector(s, p, 1).Set(rotation, variation, 0, 0.3f);
    }
    s.active = total;
    spawn.count = total;
}

void SpawnBlastSmoke(Pool& pool, SGameParticleSystem& s, SEffectSpawnParams& spawn)
{
    const SEffectRequest& request = *spawn.request;
    const jrx::SVec3 d = StartDirection(request);
    const jrx::SVec3 base = StartPoint(request) + d * 30.0f;
    const int first = BoundedInt(float(spawn.count), 0, s.capacity);
    const int total = BoundedInt(float(first) + float(spawn.count2), first, s.capacity);
    for (int p = first; p < total; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        const jrx::SVec3 dir = Normalised(pool.RandomUnit() + d * 0.4f);
        const float v = pool.U01() + 0.1f;
        st.velocity = dir * (v * spawn.rate0);
        const float rotation = pool.USigned() * jrx::kPi;
        const float variation = pool.U01();
        StartSmokeTiming(pool, spawn, st);
        SetVector(ParticleVector(s, p, 0), base - st.velocity * 10.0f, spawn.size0);
        ParticleVector(s, p, 1).Set(rotation, variation, 0, 0.1f);
    }
    s.active = total;
    spawn.count = total;
}

// Runs a particle through its fade-in and then its life, with alpha rising to maxAlpha and falling
// back towards 0. Life doesn't count down while the fade-in lasts, so the time on screen is the
// sum of both.
void UpdateSmoke(Pool& pool, SGameParticleSystem& s, int)
{
    const float dt = float(pool.GetFrameTime());
    const SSystemTypeParams& k = s.params;
    s.live = 0;
    for (int p = 0; p < s.active; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        jrx::SVec4& v0 = ParticleVector(s, p, 0);
        jrx::SVec4& v1 = ParticleVector(s, p, 1);
        if (st.life < 1) {
            SetVector(v0, kHidden, 0);
            continue;
        }
        // Damping is applied once per step, not once per frame: 0.9 over three steps leaves 0.729
        // of the speed.
        for (int i = 0; i < pool.GetSteps(); ++i) st.velocity *= k.damping;
        jrx::SVec3 place = Xyz(v0) + st.velocity * dt;
        place.z += k.rise * dt;
        if (st.fadeIn > 0) {
            st.fadeIn -= dt;
            // The fade-in's overshoot is negative here and comes off the life: ending at -4 costs
            // 4 ms, so long frames don't stretch the total time.
            if (st.fadeIn < 0) st.life += st.fadeIn;
            v1.w = st.fadeInTotal > 0 ? (1 - std::fmax(st.fadeIn, 0.0f) / st.fadeInTotal) * k.maxAlpha : k.maxAlpha;
        } else {
            st.life -= dt;
            v1.w = st.total > 0 ? st.life / st.total * k.maxAlpha : 0.0f;
        }
        SetVector(v0, place, v0.w + k.growth * dt);
        v1.x += st.spin * dt;
        v1.y += st.spin2 * dt;
        ++s.live;
    }
    pool.FinishUpdate(s);
}

int CreateSmokeOf(Pool& pool, SEffectSpawnParams& spawn, bool blast)
{
    int index;
    SGameParticleSystem* s = TakeSystem(pool, spawn, Pool::kSimpleMesh, 2, 100, index);
    if (!s) return -1;
    s->emitting = 0;
    SSystemTypeParams& k = s->params;
    k.damping = spawn.rate3;
    k.rise = spawn.rate2;
    const float times = float(spawn.time0) + float(spawn.time1) + float(spawn.time2) + float(spawn.time3);
    // Half the sum of the four times is the mean of fade-in plus life, so blast smoke reaches
    // size1 at the end of an average particle: sizes 10 to 40 with times 100, 100, 400 and 600
    // grow 0.05 per ms over 600 ms.
    k.growth = !blast ? spawn.rate1 : times != 0 ? (spawn.size1 - spawn.size0) * 2 / times : 0.0f;
    k.maxAlpha = spawn.alpha;
    if (!blast) {
        s->start = spawn.origin;
        s->startDirection = spawn.direction;
    }
    const int material = pool.MakeSystemMaterial(
        *s, Pool::kSmoke,
        {{"prtSmoke1Params0",
          {spawn.smokeParams0[0], spawn.smokeParams0[1], spawn.smokeParams0[2], spawn.smokeParams0[3]}},
         {"prtSmoke1Pars1",
          {spawn.smokeParams1[0], spawn.smokeParams1[1], spawn.smokeParams1[2], spawn.smokeParams1[3]}}},
        Pool::kLighting | Pool::kEffect | Pool::kLit);
    if (blast)
        SpawnBlastSmoke(pool, *s, spawn);
    else
        SpawnSmoke(pool, *s, spawn);
    return pool.FinishSystem(index, material, UpdateSmoke, spawn);
}

// --- smoke plumes -------------------------------------------------------------------------

constexpr int kPlumeCount = 20;

// Lays up to twenty chains of five to nine puffs from the start point outwards, cut short when the
// system is full. Age isn't set here, so the particles must come in with life 0.
void SpawnPlumes(Pool& pool, SGameParticleSystem& s)
{
    int p = 0;
    for (int plume = 0; plume < kPlumeCount && p < s.capacity; ++plume) {
        jrx::SVec3 dir = pool.RandomUnit();
        if (dir.Dot(s.startDirection) < 0) dir = -dir;
        dir = Normalised(dir);
        const int n = std::min(5 + pool.RandBelow(5), s.capacity - p);
        float delay = 1, speed = 0.04f;
        float lifeBase = 800 + float(pool.RandBelow(200));
        float step = 60 + pool.U01() * 10, spread = 42 + pool.U01() * 5;
        jrx::SVec3 walk = s.start + s.startDirection * spread;
        for (int i = 0; i < n; ++i, ++p) {
            SParticleState& st = s.particles[size_t(p)];
            walk += dir * step;
            const jrx::SVec3 place = walk + pool.RandomUnit() * (spread * 0.4f * pool.U01());
            st.velocity = (pool.RandomUnit() * 0.2f + dir) * speed;
            st.rate = 32.0f / float(pool.RandBelow(40) + int(lifeBase));
            st.startSize = std::round(pool.Vary(0.3f) * spread);
            st.growth = 0.04f;
            st.spin = pool.USigned() * 0.005f;
            // Delays run 1, 13, 25 ms and so on, so a chain appears from the inside out. Size is 0
            // until then; UpdatePlume puts startSize in when the delay is over.
            st.timer = int(delay);
            SetVector(ParticleVector(s, p, 0), place, 0);
            ParticleVector(s, p, 1).Set(pool.U01() * jrx::kTwoPi, 1, 0, 0);
            // Puffs farther along the chain lie closer together and are on average smaller and
            // shorter-lived, but faster: steps of 60, 42 and 29.4, speeds of 0.04, 0.06 and 0.09.
            step *= 0.7f;
            lifeBase -= 5;
            spread *= 0.85f;
            delay += 12;
            speed *= 1.5f;
        }
    }
    s.active = p;
}

void UpdatePlume(Pool& pool, SGameParticleSystem& s, int flags)
{
    // Flag 1 marks the first call, which is when the puffs are made; CreateSmokePlumeSystem adds
    // none itself.
    if (flags & 1) SpawnPlumes(pool, s);
    const float dt = float(pool.GetFrameTime());
    s.live = 0;
    for (int p = 0; p < s.active; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        jrx::SVec4& v0 = ParticleVector(s, p, 0);
        jrx::SVec4& v1 = ParticleVector(s, p, 1);
        if (st.life >= kAgeEnd) continue;
        ++s.live;
        if (st.timer > 0) {
            st.timer -= int(dt);
            if (st.timer <= 0) v0.w = st.startSize;
            continue;
        }
        st.life += st.rate * dt;
        if (st.life >= kAgeEnd) {
            Hide(s, p);
            continue;
        }
        const float a = st.life / kAgeEnd;
        // The speed factor falls with age from 0.6 and stops at 0.05, reached at 55 percent of the
        // life, so old puffs still drift.
        const float f = std::fmax(0.6f - a, 0.05f);
        SetVector(v0, Xyz(v0) + st.velocity * (f * dt), v0.w + st.growth * dt);
        v1.x += (0.6f - a) * st.spin * dt;
        v1.w = 2 * a;
    }
    pool.FinishUpdate(s);
}

// --- exhaust and vapour: emission along the frame --------------------------------------

// New particles this frame from the carry (none while `flags` forbids it).
int EmitCount(Pool& pool, SGameParticleSystem& s)
{
    if (!s.emitting) return 0;
    // Whole particles are taken and the fraction waits: 0.05 per ms over 16 ms frames carries 0.8
    // and emits none, then 1.6 and emits one, leaving 0.6.
    s.params.carry += s.params.emissionRate * float(pool.GetFrameTime());
    const int n = BoundedInt(s.params.carry, 0, s.capacity);
    s.params.carry -= float(n);
    // When the count was cut to the capacity, the rest is dropped rather than saved for a burst in
    // the next frame. Written as a negated test, it also resets a carry that isn't a number.
    if (!(s.params.carry >= 0 && s.params.carry < 1)) s.params.carry = 0;
    return n;
}

// Hands out entries in order and overwrites the oldest even if it is still in use. Capacity must
// not be 0 because of the modulo.
int NextRing(SGameParticleSystem& s)
{
    const int p = s.ringCursor;
    s.ringCursor = (s.ringCursor + 1) % s.capacity;
    return p;
}

// Spreads the frame's particles along the way from the last start point to the present one, so a
// fast mover leaves a line instead of clumps.
void EmitExhaust(Pool& pool, SGameParticleSystem& s, int n)
{
    const SSystemTypeParams& k = s.params;
    const float dt = float(pool.GetFrameTime());
    for (int i = 0; i < n; ++i) {
        const int p = NextRing(s);
        SParticleState& st = s.particles[size_t(p)];
        const float share = float(i + 1) / float(n);
        st.velocity = (pool.RandomUnit() * k.jitter - s.startDirection) * (pool.Vary(0.3f) * k.speed);
        const float lifetime = pool.Vary(0.4f) * float(k.lifetime);
        st.rate = lifetime != 0 ? kAgeEnd / lifetime : kAgeEnd;
        st.startSize = pool.Vary(0.4f) * k.size;
        st.growth = lifetime != 0 ? (pool.Vary(0.4f) * k.endSize - st.startSize) / lifetime : 0.0f;
        st.spin = pool.USigned() * k.rotationRange;
        st.life = 0;
        // Total is no time here but the in-use mark that AgeExhaust and CountInUse test.
        st.total = 1;
        const jrx::SVec3 along = s.previousStart + (s.start - s.previousStart) * share;
        // A particle with a small share left earlier in the frame and has flown longer: of four,
        // the first (0.25) gets three quarters of the frame's travel and the last none.
        SetVector(ParticleVector(s, p, 0), along + st.velocity * ((1 - share) * dt), st.startSize);
        ParticleVector(s, p, 1).Set(pool.U01() * jrx::kTwoPi, k.frameBase, 0, 0);
    }
}

// A non-zero total is the in-use mark shared by exhaust, vapour and plasma, so the code that
// spawns them must set it. The loop covers the whole capacity, since the ring leaves live and free
// entries mixed.
int CountInUse(const SGameParticleSystem& s)
{
    int live = 0;
    for (int p = 0; p < s.capacity; ++p) live += s.particles[size_t(p)].total != 0;
    return live;
}

// The exhaust's particles age towards 32 and slow down as they do.
void AgeExhaust(Pool& pool, SGameParticleSystem& s)
{
    const float dt = float(pool.GetFrameTime());
    for (int p = 0; p < s.capacity; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        if (st.total == 0) continue;
        st.life += st.rate * dt;
        if (st.life > kAgeEnd) {
            ClearParticle(s, p);
            continue;
        }
        jrx::SVec4& v0 = ParticleVector(s, p, 0);
        jrx::SVec4& v1 = ParticleVector(s, p, 1);
        // The factor scales speed and spin but not growth: at age 24 a particle moves at a quarter
        // of its speed and still grows in full.
        const float a = 1 - st.life / kAgeEnd;
        SetVector(v0, Xyz(v0) + st.velocity * (a * dt), v0.w + st.growth * dt);
        v1.x += a * st.spin * dt;
        v1.w = st.life / kAgeEnd * 2;
    }
}

// The first call only remembers where the trail starts: a new exhaust
// shows nothing before its second frame.
void UpdateExhaust(Pool& pool, SGameParticleSystem& s, int flags)
{
    if (!(flags & 1)) {
        // Ageing goes before emission because EmitExhaust has already moved the new particles
        // through their part of the frame. The old start point, needed for that, is replaced
        // afterwards.
        AgeExhaust(pool, s);
        EmitExhaust(pool, s, EmitCount(pool, s));
    }
    s.previousStart = s.start;
    s.previousStartDirection = s.startDirection;
    s.live = CountInUse(s);
    pool.FinishUpdate(s);
}

void EmitVapour(Pool& pool, SGameParticleSystem& s, int n)
{
    const SSystemTypeParams& k = s.params;
    for (int i = 0; i < n; ++i) {
        const int p = NextRing(s);
        SParticleState& st = s.particles[size_t(p)];
        st.velocity = (pool.RandomUnit() + jrx::SVec3{0, 0, 1.3f}) * (pool.Vary(0.3f) * k.speed);
        const jrx::SVec3 place = s.start + s.startDirection * (k.height * pool.U01()) + pool.RandomUnit() * k.spread;
        st.fadeInTotal = st.fadeIn = pool.Vary(0.3f) * float(k.fadeIn);
        st.total = st.life = pool.Vary(0.2f) * float(k.lifetime);
        const float span = st.fadeIn + st.life;
        st.growth = span != 0 ? (k.endSize - k.size) / span : 0.0f;
        const float frame = float(pool.RandBelow(8));
        SetVector(ParticleVector(s, p, 0), place, k.size);
        ParticleVector(s, p, 1).Set(pool.U01() * jrx::kTwoPi, frame, 0, 0);
        st.spin = pool.USigned() * k.rotationRange;
        if (!(st.total > 0)) st.total = st.life = 1;  // keeps "in use" for one frame
    }
}

// Works much like UpdateSmoke, but the overshoot of the fade-in isn't taken off the life, and an
// ended particle is cleared instead of hidden.
void AgeVapour(Pool& pool, SGameParticleSystem& s)
{
    const float dt = float(pool.GetFrameTime());
    for (int p = 0; p < s.capacity; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        if (st.total == 0) continue;
        jrx::SVec4& v0 = ParticleVector(s, p, 0);
        jrx::SVec4& v1 = ParticleVector(s, p, 1);
        if (st.fadeIn > 0) {
            st.fadeIn -= dt;
            v1.w = st.fadeInTotal > 0 ? 1 - std::fmax(st.fadeIn, 0.0f) / st.fadeInTotal : 1.0f;
        } else {
            st.life -= dt;
            if (!(st.life > 0)) {
                ClearParticle(s, p);
                continue;
            }
            v1.w = st.life / st.total;
        }
        SetVector(v0, Xyz(v0) + st.velocity * dt, v0.w + st.growth * dt);
        v1.x += st.spin * dt;
    }
}

// Vapour emits from its first call on.
void UpdateVapour(Pool& pool, SGameParticleSystem& s, int flags)
{
    // New vapour isn't aged in the frame it is made. With flag 2 EmitCount isn't called either, so
    // no carry builds up meanwhile.
    AgeVapour(pool, s);
    if (!(flags & 2)) EmitVapour(pool, s, EmitCount(pool, s));
    s.live = CountInUse(s);
    pool.FinishUpdate(s);
}

// --- plasma stream ---------------------------------------------------------------------

void MovePlasma(SGameParticleSystem& s, int p, float ms)
{
    SParticleState& st = s.particles[size_t(p)];
    jrx::SVec4& v0 = ParticleVector(s, p, 0);
    jrx::SVec4& v1 = ParticleVector(s, p, 1);
    // At 0.003 per ms a particle ends after about 333 ms. Rate, floored into the second vector,
    // drops by some 67 over that time, so from its start between 100 and 116 it stays well above
    // 0.
    st.life += 0.003f * ms;
    st.rate -= 0.2f * ms;
    if (st.life > 1) {
        ClearParticle(s, p);
        return;
    }
    SetVector(v0, Xyz(v0) + st.velocity * ms, v0.w + s.params.growth * ms);
    v1.Set(v1.x + st.spin * ms, std::floor(st.rate), st.life, 0);
}

void SpawnPlasma(Pool& pool, SGameParticleSystem& s, uint32_t at)
{
    const int p = NextRing(s);
    SParticleState& st = s.particles[size_t(p)];
    const float speed = pool.Vary(0.3f) * s.params.speed;
    const jrx::SVec3 dir = s.startDirection + pool.RandomUnit() * (0.4f * pool.U01());
    st.velocity = dir * speed;
    const float size = pool.Vary(0.3f) * 20;
    st.spin = pool.USigned() * 0.005f;
    st.rate = 100 + pool.U01() * 16;
    st.life = 0;
    st.total = 1;
    SetVector(ParticleVector(s, p, 0), s.start, size);
    ParticleVector(s, p, 1).Set(0, std::floor(st.rate), 0, 0);
    // Moves the particle by the time since it was due, so several spawned in one frame lie strung
    // out along the stream instead of on one spot.
    MovePlasma(s, p, MsSince(pool, at));
}

void UpdatePlasma(Pool& pool, SGameParticleSystem& s, int flags)
{
    const float dt = float(pool.GetFrameTime());
    // The first call starts the clock, so the first particle comes one interval later.
    if (flags & 1) s.lastSpawnTime = pool.GetTime();
    for (int p = 0; p < s.capacity; ++p)
        if (s.particles[size_t(p)].total != 0) MovePlasma(s, p, dt);
    // 64 bits keep lastSpawnTime + interval from wrapping when the interval is INT32_MAX.
    const uint64_t interval = uint64_t(s.params.interval);
    // A frame never spawns more than the ring holds.
    for (int spawned = 0; s.emitting && spawned < s.capacity && s.lastSpawnTime + interval <= pool.GetTime();
         ++spawned) {
        // Advances by the interval rather than to the present: with interval 10, last spawn at 100
        // and time 135, particles are due at 110, 120 and 130, and the odd 5 ms count towards the
        // next.
        s.lastSpawnTime += uint32_t(interval);
        SpawnPlasma(pool, s, s.lastSpawnTime);
    }
    // Still being behind means that the ring limit was hit or emission is off; the backlog is
    // dropped so that it doesn't come out as a burst later.
    if (s.lastSpawnTime + interval <= pool.GetTime()) s.lastSpawnTime = pool.GetTime();
    s.live = CountInUse(s);
    pool.FinishUpdate(s);
}

// Plumes and exhausts share the lit smoke look with no extra tint.
int MakeLitSmokeMaterial(Pool& pool, SGameParticleSystem& s)
{
    return pool.MakeSystemMaterial(s, Pool::kSmoke2, {{"prtSmoke2Params1", {0, 0, 0, 0}}},
                                   Pool::kLighting | Pool::kEffect | Pool::kLit);
}

}  // namespace

int CreateMuzzleFlashSystem(Pool& pool, SEffectSpawnParams& spawn) { return CreateFlash(pool, spawn, false); }

int CreateBlastFlashSystem(Pool& pool, SEffectSpawnParams& spawn) { return CreateFlash(pool, spawn, true); }

int CreateSmokeSystem(Pool& pool, SEffectSpawnParams& spawn) { return CreateSmokeOf(pool, spawn, false); }

int CreateBlastSmokeSystem(Pool& pool, SEffectSpawnParams& spawn) { return CreateSmokeOf(pool, spawn, true); }

int CreateSmokePlumeSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeSystem(pool, spawn, Pool::kSimpleMesh, 2, 100, index);
    if (!s) return -1;
    s->emitting = 0;
    const int material = MakeLitSmokeMaterial(pool, *s);
    return pool.FinishSystem(index, material, UpdatePlume, spawn);
}

int CreateExhaustSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeSystem(pool, spawn, Pool::kSimpleMesh, 2, 100, index);
    if (!s) return -1;
    s->active = s->capacity;
    SSystemTypeParams& k = s->params;
    k.mode = spawn.mode;
    k.lifetime = spawn.time0;
    k.speed = spawn.rate0;
    k.rotationRange = spawn.rate1;
    k.size = spawn.size0;
    k.endSize = spawn.size1;
    k.jitter = spawn.size2;
    // Particles per ms, unlike the plasma stream, where spread0 is per second.
    k.emissionRate = spawn.spread0;
    k.frameBase = spawn.spread1;
    const int material = MakeLitSmokeMaterial(pool, *s);
    return pool.FinishSystem(index, material, UpdateExhaust, spawn);
}

int CreateVapourSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeSystem(pool, spawn, Pool::kSimpleMesh, 2, 100, index);
    if (!s) return -1;
    s->active = s->capacity;
    SSystemTypeParams& k = s->params;
    k.mode = spawn.mode;
    k.fadeIn = spawn.time0;
    k.lifetime = spawn.time1;
    k.speed = spawn.rate0;
    k.rotationRange = spawn.rate1;
    k.size = spawn.size0;
    k.endSize = spawn.size1;
    k.height = spawn.size2;
    k.spread = spawn.size3;
    k.emissionRate = spawn.spread0;
    const int material = pool.MakeSystemMaterial(*s, Pool::kSmoke3,
                                                 {{"prtSmoke3Params0", {0.125f, 1, 0.0625f, 0.5f}},
                                                  {"prtSmoke3Params1", {0.5f, 0.5f, 0.5f, 0.5f}},
                                                  {"prtSmoke3Color", {1, 1, 1, 0.66f}}},
                                                 Pool::kLighting | Pool::kEffect | Pool::kLit);
    return pool.FinishSystem(index, material, UpdateVapour, spawn);
}

int CreatePlasmaStreamSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeSystem(pool, spawn, Pool::kSimpleMesh, 2, 100, index);
    if (!s) return -1;
    s->active = s->capacity;
    // The lower bound of 1 puts the stop time ahead of now even for a time1 of 0 or less.
    s->emissionStopTime = pool.GetTime() + uint32_t(BoundedInt(float(spawn.time1), 1, INT32_MAX));
    // Spread0 is particles per second: 50 gives 20 ms. Rates above 1000 are held at 1 ms, and 0 or
    // less gives INT32_MAX, over 24 days, which in practice means no emission.
    s->params.interval = spawn.spread0 > 0 ? BoundedInt(1000.0f / spawn.spread0, 1, INT32_MAX) : INT32_MAX;
    s->params.speed = spawn.spread1;
    s->params.growth = spawn.spread2;
    const int material = pool.MakeSystemMaterial(*s, Pool::kPlasma, {}, 0);
    return pool.FinishSystem(index, material, UpdatePlasma, spawn);
}
