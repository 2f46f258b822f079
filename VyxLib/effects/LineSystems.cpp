// Sparks, spark showers, fragments, debris and streaks: the line types (a
// head and a tail per particle).
#include <algorithm>

#include "VyxLib/effects/EffectRequest.h"
#include "VyxLib/effects/EffectSystemSupport.h"
#include "VyxLib/effects/EffectSystems.h"
#include "VyxLib/effects/LineMaterial.h"

namespace {

using Pool = CGameParticleSystemPool;

constexpr int kLineCapacity = 100;
// Velocities are in units per millisecond, so multiplying by this gives the length of a falling
// line: a speed of 0.5 draws 20 units.
constexpr float kTailMs = 40.0f;
constexpr float kMaxBrightness = 5.0f;
constexpr int kShowerFlicker = 200;

SGameParticleSystem* TakeLineSystem(Pool& pool, const SEffectSpawnParams& spawn, int& index)
{
    return TakeSystem(pool, spawn, Pool::kLineMesh1, 2, kLineCapacity, index);
}

// The lower bound also protects SpreadLifetime, which divides by the count. A request for 0
// particles therefore still makes two.
int ClampedCount(int count) { return std::clamp(count, 2, kLineCapacity); }

// --- sparks ------------------------------------------------------------------------------

void UpdateSparks(Pool& pool, SGameParticleSystem& s, int)
{
    // Bit 0 of the mode attaches the sparks to the effect's end instead of its start. Place and
    // direction are read again on each update, so a spark that respawns follows a moving effect,
    // while one still waiting for its timer stays where it was drawn.
    const SSystemTypeParams& k = s.params;
    const bool atEnd = (k.mode & 1) != 0;
    const jrx::SVec3 point = atEnd ? s.end : s.start;
    const jrx::SVec3 a = Normalised(atEnd ? s.endDirection : s.startDirection);
    s.live = 0;
    for (int p = 0; p < s.active; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        st.timer -= int(pool.GetFrameTime());
        if (st.timer <= 0) {
            // Once the system stops emitting, an expired spark is cleared instead of respawned, so
            // `live` runs down to 0 as the timers end.
            if (!s.emitting) {
                ClearParticle(s, p);
                continue;
            }
            // CreateSparkSystem sets base and range to the same value, so a respawn time of 50
            // gives waits of 50 to 99 ms.
            st.timer = k.respawnBase + pool.RandBelow(k.respawnRange);
            const jrx::SVec3 d = Normalised(pool.RandomUnit() * k.spread + a);
            const float along = d.Dot(a);
            // The squared cosine shortens sparks that leave the axis: one at 60 degrees has
            // `along` = 0.5 and gets a quarter of the length. It also keeps the length from
            // turning negative for a spark that points backwards.
            const float length = along * along * k.speed * pool.Vary(0.5f);
            SetVector(ParticleVector(s, p, 0), point + d * length, pool.Vary(0.2f) * k.size);
            const float frame = k.frameBase + float(pool.RandBelow(int(k.frameRange)));
            SetVector(ParticleVector(s, p, 1), point, frame * 0.25f);
        }
        ++s.live;
    }
    pool.FinishUpdate(s);
}

// --- falling lines: spark shower, fragments, debris ----------------------------------

// Gravity, the head moved on, the tail 40 ms behind it.
void Fall(SGameParticleSystem& s, int p, float dt)
{
    SParticleState& st = s.particles[size_t(p)];
    // The velocity changes before the move, so head and tail are both placed with the new velocity
    // and the line lies along its present path. The `w` values pass through untouched, because
    // they carry brightness or size and frame, which the callers set.
    st.velocity.z -= kEffectGravity * dt;
    jrx::SVec4& head = ParticleVector(s, p, 0);
    const jrx::SVec3 moved = Xyz(head) + st.velocity * dt;
    SetVector(head, moved, head.w);
    SetVector(ParticleVector(s, p, 1), moved - st.velocity * kTailMs, ParticleVector(s, p, 1).w);
}

// Brightness from the time left; flicker between dark and a lit frame.
void Glitter(Pool& pool, SGameParticleSystem& s, int p, int dt)
{
    SParticleState& st = s.particles[size_t(p)];
    // The brightness falls in a straight line to 0 at the end time, but the cap holds it at 5
    // while plenty of time is left. With a rate of 0.02 a spark stays at 5 until 250 ms before its
    // end.
    ParticleVector(s, p, 0).w = std::min(st.rate * MsUntil(pool, st.endTime), kMaxBrightness);
    jrx::SVec4& tail = ParticleVector(s, p, 1);
    st.timer -= dt;
    if (st.timer > 0) return;
    // A tail `w` of 0 means dark, and the lit frames are 0.25, 0.5 and 0.75, so the small
    // threshold tells the two states apart. A lit phase lasts 40 ms, a dark one a random time
    // below 800 ms.
    if (tail.w < 0.01f) {
        tail.w = float(pool.RandBelow(3) + 1) * 0.25f;
        st.timer = 40;
    } else {
        tail.w = 0;
        st.timer = pool.RandBelow(800);
    }
}

// Moves the falling particles among the first `count` on, clears those whose time is up and
// lets `shine` set the brightness of the rest.
template <class Shine>
void FallLive(Pool& pool, SGameParticleSystem& s, int count, Shine shine)
{
    const float dt = float(pool.GetFrameTime());
    s.live = 0;
    for (int p = 0; p < count; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        // A `total` of 0 marks a slot without a particle. The spawning code sets it to 1, and
        // without that the slot would be skipped here and never move.
        if (st.total == 0) continue;
        if (pool.GetTime() >= st.endTime) {
            ClearParticle(s, p);
            continue;
        }
        Fall(s, p, dt);
        shine(p, dt);
        ++s.live;
    }
}

void UpdateFalling(Pool& pool, SGameParticleSystem& s)
{
    // The whole capacity is walked, because the shower's ring cursor may have put particles into
    // any slot.
    FallLive(pool, s, s.capacity, [&](int p, float dt) { Glitter(pool, s, p, int(dt)); });
}

void EmitShower(Pool& pool, SGameParticleSystem& s, int n)
{
    const SSystemTypeParams& k = s.params;
    const bool atEnd = (k.mode & 1) != 0;
    const jrx::SVec3 point = atEnd ? s.end : s.start;
    const jrx::SVec3 dir = atEnd ? s.endDirection : s.startDirection;
    const float dt = float(pool.GetFrameTime());
    for (int i = 0; i < n; ++i) {
        // Slots are taken in a ring, so when the system is full a new spark replaces the one
        // emitted longest ago. The cursor wraps from capacity - 1 to 0.
        const int p = s.ringCursor;
        s.ringCursor = (s.ringCursor + 1) % s.capacity;
        SParticleState& st = s.particles[size_t(p)];
        // With bit 1 of the mode set, about 19 sparks in 100 scatter with speedB instead of
        // speedA. The saw set-up uses this with speedB six times as high, for a few far-flying
        // sparks among many slow ones.
        const float speed = (k.mode & 2) && pool.RandBelow(100) < 19 ? k.speedB : k.speedA;
        st.velocity = dir * k.speed + pool.RandomUnit() * (pool.U01() * speed);
        const int life = 5 + pool.RandBelow(k.lifeRange);
        st.endTime = pool.GetTime() + uint32_t(life);
        st.rate = k.brightnessRate;
        st.total = 1;
        st.timer = pool.RandBelow(kShowerFlicker);
        SetVector(ParticleVector(s, p, 0), point + st.velocity * dt, k.brightnessRate * float(life));
        SetVector(ParticleVector(s, p, 1), point, 0);
    }
}

void UpdateShower(Pool& pool, SGameParticleSystem& s, int flags)
{
    int n = 0;
    if (!(flags & 1) && s.emitting) {
        // The fraction of a particle is carried to the next update, so a low rate is not rounded
        // away. At 0.03 per ms and 16 ms frames the carry goes 0.48, 0.96, 1.44; the third update
        // emits one spark and keeps 0.44.
        s.params.carry += s.params.emissionRate * float(pool.GetFrameTime());
        n = BoundedInt(s.params.carry, 0, s.capacity);
        s.params.carry -= float(n);
        // After a very long frame the count is cut to the capacity and the carry stays above 1;
        // that backlog is dropped instead of bursting out later. The negated test also catches
        // NaN, for which both comparisons are false.
        if (!(s.params.carry >= 0 && s.params.carry < 1)) s.params.carry = 0;
    }
    // New sparks are emitted before the falling pass, so that pass already moves them and caps
    // their starting brightness in the same update.
    EmitShower(pool, s, n);
    UpdateFalling(pool, s);
    pool.FinishUpdate(s);
}

void UpdateFragments(Pool& pool, SGameParticleSystem& s, int)
{
    UpdateFalling(pool, s);
    pool.FinishUpdate(s);
}

// Lifetimes from time1 down towards time0 over the particles.
float SpreadLifetime(Pool& pool, const SEffectSpawnParams& spawn, int i, int count)
{
    // With 800 to 1200 ms and 100 particles a step is 4 ms: particle 0 gets 1200 to 1204 ms and
    // particle 99 gets 804 to 808 ms. The random part stays within one step, so the end times are
    // spread evenly without a visible rhythm.
    const float step = (float(spawn.time1) - float(spawn.time0)) / float(count);
    return float(spawn.time1) - float(i) * step + pool.U01() * step;
}

// The bound comes before the unsigned conversion, since converting a negative float to uint32_t is
// undefined. A negative time thus becomes 0 and ends at once.
uint32_t EndAfter(const Pool& pool, float ms) { return pool.GetTime() + uint32_t(BoundedInt(ms, 0, INT32_MAX)); }

void SpawnFragments(Pool& pool, SGameParticleSystem& s, const SEffectSpawnParams& spawn)
{
    const int count = ClampedCount(spawn.count);
    const jrx::SVec3 dir = Normalised(spawn.direction);
    for (int i = 0; i < count; ++i) {
        SParticleState& st = s.particles[size_t(i)];
        const float lifetime = SpreadLifetime(pool, spawn, i, count);
        st.endTime = EndAfter(pool, lifetime);
        st.velocity = dir * spawn.spread0 + pool.RandomUnit() * (spawn.spread1 * pool.U01());
        st.rate = spawn.spread2;
        st.total = 1;
        st.timer = pool.RandBelow(spawn.time2);
        // The head starts 20 ms of flight ahead, so the line has a length from the start. Its
        // brightness is rate times lifetime, the product Glitter works out again later, and the
        // tail's 0 keeps the fragment dark until its timer runs out.
        SetVector(ParticleVector(s, i, 0), spawn.origin + st.velocity * 20.0f, spawn.spread2 * lifetime);
        SetVector(ParticleVector(s, i, 1), spawn.origin, 0);
    }
    s.active = count;
}

void UpdateDebris(Pool& pool, SGameParticleSystem& s, int)
{
    FallLive(pool, s, s.active, [&](int p, float) {
        const SParticleState& st = s.particles[size_t(p)];
        // Unlike fragments, debris does not flicker: the frame in the tail's `w` stays as
        // SpawnDebris chose it, and just the head's value shrinks.
        ParticleVector(s, p, 0).w = std::min(MsUntil(pool, st.endTime) * st.rate, st.startSize);
    });
    pool.FinishUpdate(s);
}

void SpawnDebris(Pool& pool, SGameParticleSystem& s, const SEffectSpawnParams& spawn)
{
    const int count = ClampedCount(spawn.count);
    const jrx::SVec3 start = spawn.origin + Normalised(spawn.direction) * spawn.spread3;
    for (int i = 0; i < count; ++i) {
        SParticleState& st = s.particles[size_t(i)];
        st.endTime = EndAfter(pool, SpreadLifetime(pool, spawn, i, count));
        // The main speed is spread0 times 0.1 to 1.1, so even the slowest piece moves along the
        // direction. The direction is used as given here, so its length scales the speed, whereas
        // the starting offset normalises it.
        st.velocity =
            spawn.direction * (spawn.spread0 * (pool.U01() + 0.1f)) + pool.RandomUnit() * (spawn.spread1 * pool.U01());
        st.startSize = pool.Vary(0.5f) * spawn.spread2;
        // 0.0025 is 1 / 400, so a piece keeps its full size until 400 ms before its end and then
        // shrinks evenly; at 200 ms left it is half as large.
        st.rate = st.startSize * 0.0025f;
        st.total = 1;
        const float frame = float(pool.RandBelow(4)) * 0.25f;
        SetVector(ParticleVector(s, i, 0), start + st.velocity * 20.0f, st.startSize);
        SetVector(ParticleVector(s, i, 1), start, frame);
    }
    s.active = count;
}

// --- streaks ------------------------------------------------------------------------------

void UpdateStreaks(Pool& pool, SGameParticleSystem& s, int)
{
    const float dt = float(pool.GetFrameTime());
    s.live = 0;
    for (int p = 0; p < s.active; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        // A streak whose life ran out in the last update was still drawn once at the lowest alpha
        // and is cleared here. The negated test clears a NaN life as well.
        if (!(st.life > 0)) {
            ClearParticle(s, p);
            continue;
        }
        float alpha;
        // The two phases run one after the other: life does not start to count down until the
        // fade-in is used up. With a fade-in of 100 ms, 25 ms of it gone gives an alpha of 0.25.
        // The max keeps a frame that overshoots the fade-in at exactly 1.
        if (st.fadeIn > 0) {
            st.fadeIn -= dt;
            alpha = st.fadeInTotal > 0 ? (st.fadeInTotal - std::max(st.fadeIn, 0.0f)) / st.fadeInTotal : 1.0f;
        } else {
            st.life -= dt;
            alpha = st.total > 0 ? st.life / st.total : 0.0f;
        }
        jrx::SVec4& head = ParticleVector(s, p, 0);
        SetVector(head, Xyz(head) + pool.RandomUnit() * (s.params.jitter * dt * pool.U01()), head.w);
        ParticleVector(s, p, 1).w = std::clamp(alpha, 0.01f, 1.0f);
        ++s.live;
    }
    pool.FinishUpdate(s);
}

void SpawnStreaks(Pool& pool, SGameParticleSystem& s, const SEffectSpawnParams& spawn)
{
    const int count = ClampedCount(spawn.count);
    for (int i = 0; i < count; ++i) {
        SParticleState& st = s.particles[size_t(i)];
        const jrx::SVec3 d = Normalised(pool.RandomUnit() * spawn.spread0 + spawn.direction);
        // In mode 1 a streak gets shorter the further it leaves the direction, down to a tenth,
        // which also covers those pointing backwards. Other modes give a burst of the same reach
        // on every side.
        const float g = spawn.mode == 1 ? std::max(0.1f, d.Dot(spawn.direction)) : 1.0f;
        SetVector(ParticleVector(s, i, 0), spawn.origin + d * (g * pool.Vary(0.5f) * spawn.size0), spawn.size1);
        SetVector(ParticleVector(s, i, 1), spawn.origin, 0.01f);
        st.fadeInTotal = st.fadeIn = pool.Vary(0.5f) * float(spawn.time0);
        st.total = st.life = pool.Vary(0.5f) * float(spawn.time1);
    }
    s.active = count;
}

}  // namespace

int CreateSparkSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeLineSystem(pool, spawn, index);
    if (!s) return -1;
    SSystemTypeParams& k = s->params;
    k.mode = spawn.mode;
    k.speed = spawn.size0;
    k.spread = spawn.size1;
    k.size = spawn.size2;
    s->active = BoundedInt(float(spawn.count), 0, kLineCapacity);
    k.respawnBase = k.respawnRange = spawn.respawn;
    k.frameBase = float(spawn.row);
    k.frameRange = float(spawn.rowRange);
    const int material = MakeLineMaterial(pool, *s, s->kind, spawn.mode & 0xFFFF);
    return pool.FinishSystem(index, material, UpdateSparks, spawn);
}

int CreateSparkShowerSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeLineSystem(pool, spawn, index);
    if (!s) return -1;
    SSystemTypeParams& k = s->params;
    k.mode = spawn.mode;
    // Power 50 at scale 1 gives c = 1 and half = 1, the values as set up. Power 0 gives no
    // emission but half the speed, and power 100 doubles the emission while speed and life grow by
    // half. `spawn.request` must be set, as it is read here.
    const float c = float(spawn.request->power) * spawn.scale * 0.02f;
    const float half = (1 + c) / 2;
    k.emissionRate = c * spawn.spread0;
    k.speed = half * spawn.rate0;
    k.speedA = half * spawn.rate1;
    k.speedB = half * spawn.rate2;
    k.lifeRange = BoundedInt(half * float(spawn.time1), 0, INT32_MAX);
    // The guard avoids dividing by a zero life time. With half = 1 and time1 = 350 the rate is
    // about 0.023, so the cap of 5 holds until about 219 ms are left.
    k.brightnessRate = spawn.time1 != 0 ? half * 8 / float(spawn.time1) : 0.0f;
    s->active = s->capacity;
    const int material = MakeLineMaterial(pool, *s, 0, 0);
    return pool.FinishSystem(index, material, UpdateShower, spawn);
}

int CreateFragmentSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeLineSystem(pool, spawn, index);
    if (!s) return -1;
    // The particles are spawned once here and nothing refills their slots, so the system is marked
    // as not emitting from the start.
    s->emitting = 0;
    SpawnFragments(pool, *s, spawn);
    const int material = MakeLineMaterial(pool, *s, s->kind, spawn.mode & 0xFFFF);
    return pool.FinishSystem(index, material, UpdateFragments, spawn);
}

int CreateDebrisSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeLineSystem(pool, spawn, index);
    if (!s) return -1;
    s->emitting = 0;
    s->endTime = EndAfter(pool, float(spawn.time1));
    SpawnDebris(pool, *s, spawn);
    const int material = MakeLineMaterial(pool, *s, s->kind, spawn.mode & 0xFFFF);
    return pool.FinishSystem(index, material, UpdateDebris, spawn);
}

int CreateStreakSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeSystem(pool, spawn, Pool::kLineMesh1b, 2, kLineCapacity, index);
    if (!s) return -1;
    s->emitting = 0;
    // The system's end allows for both phases, fade-in and life, and half as much again: 150 and
    // 800 ms give 1425 ms.
    s->endTime = EndAfter(pool, 1.5f * (float(spawn.time0) + float(spawn.time1)));
    s->params.jitter = spawn.spread1;
    SpawnStreaks(pool, *s, spawn);
    const int material = pool.MakeSystemMaterial(
        *s, Pool::kLineB, {{"prtLine1bParams0", {0, 0, 0, 0}}, {"prtLine1bColor", {1, 1, 1, 1}}}, 0);
    return pool.FinishSystem(index, material, UpdateStreaks, spawn);
}
