// Lightning: three main bolts from start to end and short branches from the
// start, rebuilt every 50 ms and re-jittered every 5 ms. Each point is a
// line particle whose tail is the point before it.
#include <algorithm>
#include <cmath>

#include "VyxLib/effects/EffectSystemSupport.h"
#include "VyxLib/effects/EffectSystems.h"
#include "jrxkit/core/math/Angles.h"

namespace {

using Pool = CGameParticleSystemPool;

// Both periods are compared in UpdateLightning with unsigned differences of the pool's time, so
// they stay right when the clock wraps.
constexpr uint32_t kRebuildMs = 50;
constexpr uint32_t kFlickerMs = 5;
constexpr int kMainBolts = 3;
constexpr int kMaxBoltSegments = 25;
constexpr int kBranchBudget = 25;
// Branches take 2 to 4 points at a time until 3 or fewer are left of the budget, so they use 22 to
// 25 points. With 3 * 25 points for the longest main bolts that comes to at most 100, the capacity
// CreateLightningSystem asks for.
constexpr int kBranchStop = 3;
constexpr float kFrameUnit = 0.125f;

// `perpendicular` selects the bowed, widely scattered style of the main bolts; false gives the
// nearly straight branches. `segments` is a wish that BuildBolt cuts down to the free slots.
struct SBolt {
    jrx::SVec3 from, to;
    int segments;
    bool perpendicular;
    float startWidth, endWidth;
};

// Frames 0 to 3 are the usual choice, and about one inner segment in five takes 4 or 5 instead.
// FreeFrame keeps 6 and 7 for a branch's end, so after kFrameUnit the values lie between 0 and
// 0.875.
int PerpendicularFrame(Pool& pool, bool last)
{
    if (!last && pool.RandBelow(100) < 21) return 4 + pool.RandBelow(2);
    return pool.RandBelow(4);
}

int FreeFrame(Pool& pool, bool last) { return last ? 6 + pool.RandBelow(2) : pool.RandBelow(4); }

// Writes the bolt's points from particle `first` on: the number written.
int BuildBolt(Pool& pool, SGameParticleSystem& s, int first, const SBolt& bolt)
{
    const jrx::SVec3 span = bolt.to - bolt.from;
    const float length = span.Length();
    // Short bolts scatter by a third of their length, so that the scatter does not swamp the bolt.
    // The two cases meet at length 60, where 60 / 3 is 20.
    const float amplitude = length < 60 ? length / 3 : 20.0f;
    const jrx::SVec3 side = Normalised(Normalised(span).Cross(pool.RandomUnit()));
    const float bend = (pool.U01() + 0.2f) * 50;
    // A full system gives k = 0: the loop and its division by k are skipped and nothing is
    // written.
    const int k = std::min(bolt.segments, s.capacity - first);
    jrx::SVec3 previous = bolt.from;
    for (int i = 1; i <= k; ++i) {
        const int p = first + i - 1;
        SParticleState& st = s.particles[size_t(p)];
        const bool last = i == k;
        const float t = float(i) / float(k);
        // Half a sine wave, 0 at the start and 1 halfway, so bend and flicker are strongest in the
        // middle and fade towards the fixed ends.
        const float arc = std::sin(jrx::kPi * t);
        jrx::SVec3 point = bolt.from + span * t;
        float frame;
        if (last) {
            point = bolt.to;
            st.jitter = 0;
            frame = float(bolt.perpendicular ? PerpendicularFrame(pool, true) : FreeFrame(pool, true));
        } else if (bolt.perpendicular) {
            point += pool.RandomUnit() * (amplitude * pool.U01()) + side * (arc * bend);
            st.jitter = arc * amplitude * 0.15f;
            frame = float(PerpendicularFrame(pool, false));
        } else {
            point += pool.RandomUnit() * (8 * pool.U01());
            st.jitter = arc * 1.2f;
            frame = float(FreeFrame(pool, false));
        }
        const float width = last ? bolt.startWidth : bolt.startWidth + (bolt.endWidth - bolt.startWidth) * t;
        // The unshaken place is kept apart from the drawn vector, so Flicker starts from it again
        // and its shaking does not add up to a drift.
        st.base = point;
        st.total = 1;
        st.mode = last ? 0 : 1;  // a segment follows
        SetVector(ParticleVector(s, p, 0), point, width);
        SetVector(ParticleVector(s, p, 1), previous, frame * kFrameUnit);
        previous = point;
    }
    return k;
}

void Rebuild(Pool& pool, SGameParticleSystem& s)
{
    s.data.fill({});
    s.particles.fill({});
    const float distance = s.start.Distance(s.end);
    // A distance of 200 gives 12 segments; the cap of 25 is reached at 460.
    const int segments = BoundedInt(2 + 0.05f * distance, 2, kMaxBoltSegments);
    int used = 0;
    for (int b = 0; b < kMainBolts; ++b) used += BuildBolt(pool, s, used, {s.start, s.end, segments, true, 10, 3});
    const jrx::SVec3 beam = Normalised(s.end - s.start);
    for (int budget = kBranchBudget; budget > kBranchStop && used < s.capacity;) {
        const int k = 2 + pool.RandBelow(3);
        jrx::SVec3 dir = beam + pool.RandomUnit();
        // A random vector nearly opposite to the beam cancels it, and the tiny sum has no usable
        // direction, so the beam itself is taken.
        dir = dir.LengthSq() < 0.001f ? beam : Normalised(dir);
        const jrx::SVec3 to = s.start + dir * (50 * pool.Vary(0.5f));
        used += BuildBolt(pool, s, used, {s.start, to, k, false, 7, 2});
        budget -= k;
    }
    s.active = used;
}

void Flicker(Pool& pool, SGameParticleSystem& s)
{
    for (int p = 0; p < s.active; ++p) {
        const SParticleState& st = s.particles[size_t(p)];
        jrx::SVec4& head = ParticleVector(s, p, 0);
        const jrx::SVec3 point = st.base + pool.RandomUnit() * st.jitter;
        SetVector(head, point, head.w);
        // The next particle's tail is this particle's head, so both have to move together or the
        // bolt would show gaps. `mode` is 0 at a bolt's last point, which keeps it from dragging
        // the first tail of the next bolt.
        if (st.mode && p + 1 < s.active) {
            jrx::SVec4& tail = ParticleVector(s, p + 1, 1);
            SetVector(tail, point, tail.w);
        }
    }
}

void UpdateLightning(Pool& pool, SGameParticleSystem& s, int flags)
{
    const uint32_t now = pool.GetTime();
    if ((flags & 1) || now - s.lastSpawnTime >= kRebuildMs) {
        Rebuild(pool, s);
        s.lastSpawnTime = now;
        // A rebuild also restarts the flicker period, so fresh points stay put for the first 5 ms.
        s.params.interval = int32_t(now);
    } else if (now - uint32_t(s.params.interval) >= kFlickerMs) {
        Flicker(pool, s);
        s.params.interval = int32_t(now);
    }
    s.live = s.active;
    pool.FinishUpdate(s);
}

}  // namespace

int CreateLightningSystem(Pool& pool, SEffectSpawnParams& spawn)
{
    int index;
    SGameParticleSystem* s = TakeSystem(pool, spawn, Pool::kLineMesh3, 2, 100, index);
    if (!s) return -1;
    s->frameCounter = 2;
    const int material = pool.MakeSystemMaterial(*s, Pool::kLine, {{"prtLine1Params0", {0, 0, 0, 0}}}, 0,
                                                 "Game/Textures/Effects/Lightning1.dds");
    return pool.FinishSystem(index, material, UpdateLightning, spawn);
}
