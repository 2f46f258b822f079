// The saw, exhaust, blade, vapour and explosion set-ups.
#include "VyxLib/effects/EffectSetUps.h"
#include "VyxLib/effects/EffectSystemSupport.h"
#include "VyxLib/effects/EffectSystems.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/effects/ShotExtras.h"

namespace {

using Pool = CGameParticleSystemPool;

// One row per explosion kind with smoke of its own. `flash` decides in SetUpExplosionEffect
// whether a flash is made too, and the remaining fields are copied into the spawn block by
// BlastSmoke.
struct SBlastSmokeRow {
    int kind;
    bool flash;
    float params0[4], params1[4];
    int count2;
    int times[4];
    float alpha, size0, size1, speed, rise, damping;
};

const SBlastSmokeRow kBlastSmoke[] = {
    {810, true, {0.8f, 0.9f, 1.0f, 0.4f}, {0, 0, 0, 1}, 80, {100, 150, 500, 1500}, 0.4f, 70, 250, 3, 0.1f, 0.8f},
    {811, true, {1, 1, 1, 0.4f}, {0.4f, 0, 0.8f, 1}, 100, {80, 150, 500, 1500}, 0.2f, 50, 200, 3, 0.16f, 0.8f},
    {812, true, {0.8f, 1, 0.8f, 0.4f}, {0, 0, 0, 1}, 80, {100, 150, 500, 1500}, 0.4f, 70, 250, 3, 0.1f, 0.8f},
    {813, true, {0.8f, 1, 0.8f, 0.4f}, {0, 0, 0, 1}, 100, {100, 150, 500, 2000}, 0.6f, 100, 300, 4, 0.1f, 0.76f},
    {815, true, {0.8f, 0.9f, 1, 0.4f}, {0, 0, 0, 1}, 100, {100, 150, 500, 2000}, 0.6f, 100, 300, 4, 0.1f, 0.76f},
    {820, true, {1, 1, 1, 0.7f}, {0, 0.15f, 0.3f, 1}, 70, {100, 200, 700, 1000}, 0.3f, 80, 350, 6, 0.1f, 0.65f},
    {830, true, {0.1f, 0.1f, 1.2f, 0.1f}, {0.8f, 0.8f, 3, 1}, 100, {100, 200, 200, 800}, 0.6f, 30, 1, 3, 0.15f, 0.7f},
    {831, true, {0.1f, 0.1f, 1.2f, 0.1f}, {1, 0.5f, 3, 1}, 100, {100, 200, 200, 800}, 0.6f, 30, 1, 3, 0.15f, 0.7f},
    {850,
     true,
     {0.8f, 0.8f, 0.2f, 0.7f},
     {0.1f, 0.1f, 0, 1},
     50,
     {100, 200, 600, 1000},
     0.2f,
     100,
     350,
     3.5f,
     0.1f,
     0.75f},
    {851,
     true,
     {0.66f, 1, 0.2f, 0.7f},
     {0.1f, 0.2f, 0, 1},
     60,
     {100, 200, 600, 1000},
     0.2f,
     100,
     350,
     3.5f,
     0.1f,
     0.75f},
    {855, false, {0.66f, 1, 0.2f, 0.7f}, {0.1f, 0.2f, 0, 1}, 30, {100, 200, 300, 600}, 0.3f, 60, 200, 1.4f, 0.1f, 0.8f},
    {856,
     false,
     {0.8f, 0.8f, 0.2f, 0.7f},
     {0.1f, 0.1f, 0, 1},
     30,
     {100, 200, 300, 600},
     0.3f,
     60,
     200,
     1.6f,
     0.1f,
     0.8f},
    {870,
     true,
     {0.5f, 1.2f, 0.5f, 0.1f},
     {0.6f, 2.0f, 0.6f, 1},
     40,
     {150, 200, 300, 600},
     0.3f,
     80,
     300,
     6,
     0.15f,
     0.65f},
};

// The count is countBase plus a random part below countRange: kind 855 makes 60 to 89 pieces.
// spread0 and spread1 are the speeds along the direction and at random, spread2 the size and
// spread3 the distance from the start point, as SpawnDebris reads them.
struct SDebrisRow {
    int kind, countBase, countRange;
    float spread0, spread1, spread2, spread3;
    int time0, time1, mode;  // mode -1: kept from the block
};

const SDebrisRow kExplosionDebris[] = {
    {850, 100, 0, 0.45f, 0.35f, 4.0f, 35, 800, 1200, -1},
    {851, 100, 0, 0.45f, 0.35f, 4.5f, 35, 1000, 1400, -1},
    {855, 60, 30, 0.35f, 0.2f, 3.5f, 0, 500, 1000, 0},
    {856, 90, 10, 0.4f, 0.25f, 4.0f, 0, 600, 1200, 1},
};

// Origin and direction are not set here, so the smoke takes whatever the block holds at that
// moment. For kinds with debris that is the place ExplosionDebris wrote just before.
void BlastSmoke(Pool& pool, SEffectSpawnParams& spawn, const SBlastSmokeRow& row)
{
    for (int i = 0; i < 4; ++i) {
        spawn.smokeParams0[i] = row.params0[i];
        spawn.smokeParams1[i] = row.params1[i];
    }
    spawn.count = 0;
    spawn.count2 = row.count2;
    spawn.time0 = row.times[0];
    spawn.time1 = row.times[1];
    spawn.time2 = row.times[2];
    spawn.time3 = row.times[3];
    spawn.alpha = row.alpha;
    spawn.size0 = row.size0;
    spawn.size1 = row.size1;
    spawn.rate0 = row.speed;
    spawn.rate2 = row.rise;
    spawn.rate3 = row.damping;
    CreateBlastSmokeSystem(pool, spawn);
}

void ExplosionDebris(Pool& pool, SEffectSpawnParams& spawn, const SEffectRequest& request, const SDebrisRow& row)
{
    spawn.origin = StartPoint(request);
    spawn.direction = StartDirection(request);
    spawn.count = row.countBase + pool.RandBelow(row.countRange);
    spawn.spread0 = row.spread0;
    spawn.spread1 = row.spread1;
    spawn.spread2 = row.spread2;
    spawn.spread3 = row.spread3;
    spawn.time0 = row.time0;
    spawn.time1 = row.time1;
    // The low 16 bits of the mode become the material's variant, so 0 and 1 choose the debris
    // colour, while -1 lets the caller's choice through.
    if (row.mode >= 0) spawn.mode = row.mode;
    CreateDebrisSystem(pool, spawn);
}

// The burst starts 35 units in front of the start point. Mode 0 gives the streaks the same reach
// in all directions, and with spread0 = 4 the random part outweighs the direction, so they fly
// almost evenly to every side.
void PsiStreaks(Pool& pool, SEffectSpawnParams& spawn, const SEffectRequest& request)
{
    const jrx::SVec3 d = StartDirection(request);
    spawn.origin = StartPoint(request) + d * 35.0f;
    spawn.direction = d;
    spawn.count = 100;
    spawn.scale = 1;
    spawn.spread0 = 4.0f;
    spawn.spread1 = 1.0f;
    spawn.size0 = 350;
    spawn.size1 = 12;
    spawn.time0 = 150;
    spawn.time1 = 800;
    spawn.mode = 0;
    CreateStreakSystem(pool, spawn);
}

// Taking the array by reference lets the compiler supply its length, so a new table row needs no
// other change. The first match wins, and null means the kind has no row, which the caller uses as
// a yes or no.
template <typename Row, size_t N>
const Row* FindKind(const Row (&rows)[N], int kind)
{
    for (const Row& row : rows)
        if (row.kind == kind) return &row;
    return nullptr;
}

}  // namespace

// Mode 2 leaves bit 0 clear, so the shower comes from the start point, and sets bit 1, so about a
// fifth of the sparks scatter with rate2 instead of rate1. Emission, speed and life still scale
// with the request's power.
void SetUpSawEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest&)
{
    spawn.scale = 1;
    spawn.mode = 2;
    spawn.spread0 = 0.4f;
    spawn.time1 = 350;
    spawn.rate0 = 0.6f;
    spawn.rate1 = 0.1f;
    spawn.rate2 = 0.6f;
    CreateSparkShowerSystem(manager.GetPool(), spawn);
}

void SetUpExhaustEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request)
{
    // Kind 620 gets a shorter-lived, faster and wider spread exhaust in mode 1; other kinds get
    // the plain values in mode 0.
    const bool b = request.kind == 620;
    spawn.size2 = 0.13f;
    spawn.size1 = 100;
    spawn.rate1 = 0.008f;
    spawn.time0 = b ? 200 : 270;
    spawn.rate0 = b ? 1.8f : 1.4f;
    spawn.size0 = b ? 10.0f : 12.0f;
    spawn.spread0 = b ? 0.8f : 0.5f;
    spawn.spread1 = b ? 2.0f : 0.0f;
    spawn.mode = b ? 1 : 0;
    CreateExhaustSystem(manager.GetPool(), spawn);
}

void SetUpBladeEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest&)
{
    Pool& pool = manager.GetPool();
    spawn.time0 = 30;
    spawn.size0 = 80;
    spawn.size1 = 0.1f;
    spawn.size2 = 5;
    spawn.size3 = 0.2f;
    spawn.count = 200;
    spawn.mode = 0;
    CreateGlowSystem(pool, spawn);
    // size0 is not set again, so the second glow runs along the same 80 units. A change to it
    // between the two calls would make the layers differ in length.
    spawn.time0 = 20;
    spawn.size1 = 2.0f;
    spawn.size2 = 1.0f;
    spawn.size3 = 1.0f;
    spawn.count = 30;
    spawn.mode = 1;
    CreateGlowSystem(pool, spawn);
}

void SetUpVapourEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest&)
{
    spawn.spread0 = 0.02f;
    spawn.rate0 = 0.02f;
    spawn.rate1 = 0.002f;
    spawn.time0 = 300;
    spawn.time1 = 3000;
    spawn.size0 = 20;
    spawn.size1 = 100;
    spawn.size2 = 200;
    spawn.size3 = 20;
    spawn.mode = 0;
    CreateVapourSystem(manager.GetPool(), spawn);
}

// The block is shared and each step overwrites parts of it, so the order matters. Kind 850 makes
// flash, debris, smoke and light; 855 debris, smoke and light; 860 flash, streaks and light; 870
// flash, smoke, plume and light. A kind found in neither table, other than 840 and 860, gets just
// the plume and the light.
void SetUpExplosionEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request)
{
    Pool& pool = manager.GetPool();
    const int kind = request.kind;
    const SBlastSmokeRow* smoke = FindKind(kBlastSmoke, kind);
    const SDebrisRow* debris = FindKind(kExplosionDebris, kind);
    const bool flash = (smoke && smoke->flash) || kind == 840 || kind == 860;
    if (debris && !flash) ExplosionDebris(pool, spawn, request, *debris);
    // The flash comes before the other steps change the block, so it works with the values the
    // caller passed in.
    if (flash) CreateBlastFlashSystem(pool, spawn);
    if (debris && flash) ExplosionDebris(pool, spawn, request, *debris);
    if (kind == 860) PsiStreaks(pool, spawn, request);
    if (smoke) BlastSmoke(pool, spawn, *smoke);
    // The plume stands in where no smoke row exists, except for 860, which has its streaks. Kind
    // 870 gets both, and its plume is made from the block as the blast smoke left it.
    if ((!smoke && kind != 860) || kind == 870) CreateSmokePlumeSystem(pool, spawn);
    AddShotLightAtStart(manager, spawn, request);
}
