// The two shared pools: ejected shells (100, lit sprites that fall and
// tumble) and tracer lines (66, textured lines from muzzle to end point).
// Both recycle their entries in a ring and live as long as the pool.
#include <cmath>

#include "VyxLib/effects/EffectSystemSupport.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/models/MeshManager.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"

namespace {

using Pool = CGameParticleSystemPool;

// Per ms, like the frame time they are multiplied by: about 0.3 radians a second for the first
// angle. The second counts in whole turns, so 0.0005 is half a turn a second.
constexpr float kShellSpin = 0.0003f;
constexpr float kShellSpin2 = 0.0005f;
constexpr int kTracerVectors = 3;

// Applies gravity first and then moves by the new velocity; entries with mode 0 are skipped.
// Nothing here ends a shell: it goes on falling until the ring gives its entry to a newer one.
void UpdateShells(Pool& pool, SGameParticleSystem& s, int)
{
    const float dt = float(pool.GetFrameTime());
    for (int p = 0; p < s.active; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        if (!st.mode) continue;
        st.velocity.z -= kEffectGravity * dt;
        jrx::SVec4& v0 = ParticleVector(s, p, 0);
        jrx::SVec4& v1 = ParticleVector(s, p, 1);
        SetVector(v0, Xyz(v0) + st.velocity * dt, v0.w);
        v1.x += st.spin * dt;
        v1.y += st.spin2 * dt;
    }
    pool.UploadParticles(s);
}

// Puts both ends on one point with no width and no alpha, and sets the timer to -1 so that
// UpdateTracers leaves the fade alone.
void ClearTracer(SGameParticleSystem& s, int entry)
{
    ParticleVector(s, entry, 0) = {};
    ParticleVector(s, entry, 1) = {};
    SParticleState& st = s.particles[size_t(entry)];
    st.timer = -1;
    st.total = -1;
}

void UpdateTracers(Pool& pool, SGameParticleSystem& s, int)
{
    const int dt = int(pool.GetFrameTime());
    for (int p = 0; p < s.active; ++p) {
        SParticleState& st = s.particles[size_t(p)];
        jrx::SVec4& texture = ParticleVector(s, p, 2);
        if (dt > 0 && st.mode == 1) {
            // Mode 1 flickers: a new random start along the texture and one of two rows 0.125
            // apart. A frame of 0 ms keeps the picture still.
            texture.x = pool.U01();
            texture.z = texture.x + st.growth;
            texture.y = texture.w = st.spin + (pool.RandBelow(2) ? 0.125f : 0.0f);
        }
        // A timer of 0 means no countdown, so the tracer stays until it is removed or overwritten;
        // -1 marks one that has ended.
        if (st.timer <= 0) continue;
        st.timer -= dt;
        if (st.timer > 0) {
            // Fades with the time left: rate 0.8, total 200 and 50 ms left give 0.2. Total is
            // spawn.time1 while the timer starts at time0, so the fade starts above or below rate
            // if the two differ.
            ParticleVector(s, p, 1).w = st.total != 0 ? float(st.timer) * st.rate / st.total : 0.0f;
            continue;
        }
        ParticleVector(s, p, 1).w = 0;
        ParticleVector(s, p, 0).w = 0;
        st.timer = -1;
    }
}

}  // namespace

// The caller owns the result: it is released from the unique_ptr here and goes straight into
// shellPool or tracerPool. A missing mesh leaves the leaf without one but still yields a pool.
SGameParticleSystem* Pool::CreateSharedPool(int mesh, int capacity, int vectors, int base, int flags,
                                            GameParticleUpdate update)
{
    auto shared = std::make_unique<SGameParticleSystem>();
    ResetSystem(*shared);
    shared->state = SGameParticleSystem::kLive;
    shared->capacity = capacity;
    shared->vectorsPerParticle = vectors;
    shared->update = update;
    MakeSlotNode(*shared);
    if (jrx::MeshBase* m = GetMesh(mesh)) {
        meshManager->AddReference(m);
        shared->leaf->SetMesh(m);
    }
    shared->leaf->SetMaterial(MakeSystemMaterial(*shared, base, {}, flags), false);
    shared->material = -2;
    root->AddChild(shared->node, nullptr, false);
    return shared.release();
}

void Pool::EnsureShellPool()
{
    if (!shellPool && canDraw)
        shellPool.reset(
            CreateSharedPool(kSimpleMesh, kShellCount, 2, kSolid, kLighting | kEffect | kLit, UpdateShells));
}

void Pool::EnsureTracerPool()
{
    if (tracerPool || !canDraw) return;
    tracerPool.reset(CreateSharedPool(kLineMesh2, kTracerCount, kTracerVectors, kTracer, 0, UpdateTracers));
    for (int p = 0; p < kTracerCount; ++p) ParticleVector(*tracerPool, p, 2).Set(0, 0.06f, 1, 0.06f);
}

int Pool::AddShell(const SEffectSpawnParams& spawn)
{
    EnsureShellPool();
    if (!shellPool) return -1;
    SGameParticleSystem& s = *shellPool;
    const int entry = s.ringCursor;
    s.ringCursor = (s.ringCursor + 1) % s.capacity;
    // Grows to the highest entry used and stays there after the wrap: entry 99 makes it 100, and
    // entry 0 after that leaves it at 100.
    s.active = std::max(s.active, entry + 1);
    const int cell = spawn.row & 15;
    SetVector(ParticleVector(s, entry, 0), spawn.origin, spawn.size0);
    // The last two values are the centre of a cell in a 4 by 4 grid: cell 6 is column 2, row 1,
    // giving 0.625 and 0.375.
    ParticleVector(s, entry, 1)
        .Set(spawn.angle1, spawn.angle0 / jrx::kTwoPi, float(cell % 4) * 0.25f + 0.125f,
             float(cell / 4) * 0.25f + 0.125f);
    SParticleState& st = s.particles[size_t(entry)];
    st = {};
    st.velocity = spawn.direction;
    st.spin = kShellSpin;
    st.spin2 = kShellSpin2;
    st.endTime = time;
    st.mode = 1;
    return entry;
}

int Pool::AddTracer(SEffectSpawnParams& spawn, int endPoint)
{
    EnsureTracerPool();
    if (!tracerPool) return -1;
    SGameParticleSystem& s = *tracerPool;
    const int entry = s.ringCursor;
    s.ringCursor = (s.ringCursor + 1) % s.capacity;
    s.active = std::max(s.active, entry + 1);
    const SEffectRequest& request = *spawn.request;
    SetVector(ParticleVector(s, entry, 0), StartPoint(request), spawn.size0);
    SetVector(ParticleVector(s, entry, 1), PointOf(request, endPoint), spawn.alpha);
    ParticleVector(s, entry, 2).Set(spawn.spread0, spawn.spread1, spawn.spread2, spawn.spread3);
    SParticleState& st = s.particles[size_t(entry)];
    st = {};
    st.timer = spawn.time0;
    st.total = float(spawn.time1);
    st.mode = spawn.time2;
    st.owner = spawn.handle;
    st.rate = spawn.alpha;
    st.growth = spawn.rate3;
    st.spin = spawn.spread1;
    // A tracer without a countdown has to be ended from outside, so its entry number is passed to
    // the manager.
    if (spawn.time0 == 0) manager->BindSystem(spawn, kTracerPool, entry);
    UploadParticles(s);
    return entry;
}

void Pool::RemoveTracer(int entry, int owner, bool force)
{
    if (!tracerPool || entry < 0 || entry >= kTracerCount) return;
    // Entries are recycled, so a late removal could hit a newer tracer in the same place; the
    // owner check stops that unless force is set.
    if (!force && tracerPool->particles[size_t(entry)].owner != owner) return;
    ClearTracer(*tracerPool, entry);
    UploadParticles(*tracerPool);
}

void Pool::MoveTracer(int entry, int owner, const jrx::SVec3& start, const jrx::SVec3& end)
{
    if (!tracerPool || entry < 0 || entry >= kTracerCount) return;
    if (tracerPool->particles[size_t(entry)].owner != owner) return;
    jrx::SVec4& a = ParticleVector(*tracerPool, entry, 0);
    jrx::SVec4& b = ParticleVector(*tracerPool, entry, 1);
    // Moves the points but keeps w, which holds the width and the alpha that UpdateTracers fades.
    SetVector(a, start, a.w);
    SetVector(b, end, b.w);
}
