// The shot set-up's three passes (kinds 100 to 599 but 250).
#include "VyxLib/effects/EffectSetUps.h"

#include "VyxLib/effects/EffectSystemSupport.h"
#include "VyxLib/effects/EffectSystems.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/effects/ShotExtras.h"

namespace {

using Pool = CGameParticleSystemPool;

bool IsSmallArm(int kind) { return kind >= 100 && kind <= 190; }
bool IsFeral(int kind) { return kind == 450 || kind == 460 || kind == 470 || kind == 480; }
bool IsLaser(int kind) { return kind == 200 || kind == 210 || kind == 220 || kind == 230; }

// Point 0 is the start and the higher ones are end points. The origin and direction stay in spawn
// for whatever is created next.
void AtPoint(SEffectSpawnParams& spawn, const SEffectRequest& request, int i)
{
    spawn.origin = PointOf(request, i);
    spawn.direction = DirectionOf(request, i);
}

// The time, spread and size fields have no fixed meaning: each kind of system uses them in its own
// way, as Beam does when it puts its jitter into size0.
void SetTimes(SEffectSpawnParams& spawn, int t0, int t1, int t2, int t3)
{
    spawn.time0 = t0;
    spawn.time1 = t1;
    spawn.time2 = t2;
    spawn.time3 = t3;
}

void SetSpreads(SEffectSpawnParams& spawn, float s0, float s1, float s2)
{
    spawn.spread0 = s0;
    spawn.spread1 = s1;
    spawn.spread2 = s2;
}

void SetSizes(SEffectSpawnParams& spawn, float s0, float s1, float s2)
{
    spawn.size0 = s0;
    spawn.size1 = s1;
    spawn.size2 = s2;
}

void MarkKillOnExpiry(SEffectSpawnParams& spawn)
{
    // Marks the effect to be killed, not just stopped, when its lifetime runs out. There may be no
    // emitter to mark.
    if (spawn.emitter) spawn.emitter->killOnExpiry = 1;
}

// Fragments from point `i` of the request.
void Fragments(Pool& pool, SEffectSpawnParams& spawn, const SEffectRequest& request, int i, float s0, float s1,
               float s2, int count, int t0, int t1, int t2, int mode)
{
    AtPoint(spawn, request, i);
    SetSpreads(spawn, s0, s1, s2);
    spawn.count = count;
    // The fourth time, the fourth spread and the scale are not written here and keep the values
    // spawn already has.
    spawn.time0 = t0;
    spawn.time1 = t1;
    spawn.time2 = t2;
    spawn.mode = mode;
    CreateFragmentSystem(pool, spawn);
}

// Kind 100's smoke parameters also serve kind 530, which sets none.
void MuzzleSmokeParams(SEffectSpawnParams& spawn)
{
    const float params0[4] = {0.5f, 0.7f, 0.8f, 0.8f};
    for (int i = 0; i < 4; ++i) {
        spawn.smokeParams0[i] = params0[i];
        spawn.smokeParams1[i] = 0;
    }
}

void MuzzleSmoke(Pool& pool, SEffectSpawnParams& spawn, const SEffectRequest& request, int count2, float size1,
                 float rate1, float rate2, float rate3)
{
    // The smoke parameters are not set here, so MuzzleSmokeParams has to run before.
    AtPoint(spawn, request, 0);
    spawn.rate0 = 0.5f;
    spawn.count = 0;
    spawn.count2 = count2;
    SetSizes(spawn, 80, size1, 6);
    spawn.rate1 = rate1;
    spawn.rate2 = rate2;
    spawn.rate3 = rate3;
    spawn.spread0 = 20;
    SetTimes(spawn, 50, 100, 150, 250);
    spawn.alpha = 0.1f;
    CreateSmokeSystem(pool, spawn);
}

void SmallArmMuzzle(CGameParticleManager& manager, Pool& pool, SEffectSpawnParams& spawn, const SEffectRequest& request,
                    int kind)
{
    // Comes first, while spawn still holds the caller's values; the smoke and the fragments below
    // overwrite the origin, sizes, spreads and times.
    CreateMuzzleFlashSystem(pool, spawn);
    MuzzleSmokeParams(spawn);
    MuzzleSmoke(pool, spawn, request, 15, 40, 0.6f, 0.15f, 0.6f);
    SetUpShellEjection(manager, spawn, request);
    if (kind == 120) Fragments(pool, spawn, request, 0, 0.5f, 0.3f, 0.08f, 20, 1, 100, 50, 0);
    // These two kinds throw 50 fragments, against the 20 of kind 120; the other small arms throw
    // none at the muzzle.
    if (kind == 125 || kind == 145) Fragments(pool, spawn, request, 0, 0.7f, 0.4f, 0.08f, 50, 1, 150, 50, 0);
    AddShotLightAtMuzzle(manager, spawn, request);
}

// The speed, spread and width end up in size0, size1 and size2 of the spawn parameters.
struct SSparkRow {
    int kind, count;
    float speed, spread, width;
    int row, rowRange, respawn;
};

// Respawn 25 for 210 and 230 too: the neighbouring kinds' value.
const SSparkRow kMuzzleSparks[] = {
    {200, 50, 60, 0.9f, 0.5f, 0, 1, 25},  {210, 65, 100, 0.9f, 0.8f, 1, 1, 25}, {220, 50, 70, 0.9f, 0.5f, 2, 1, 25},
    {230, 65, 100, 0.9f, 0.8f, 3, 1, 25}, {300, 30, 60, 0.8f, 2.8f, 2, 2, 15},  {310, 35, 75, 0.9f, 3.5f, 0, 2, 15},
};

// Sets no position: the sparks start from the origin and direction already in spawn.
void Sparks(Pool& pool, SEffectSpawnParams& spawn, const SSparkRow& row, int mode)
{
    spawn.mode = mode;
    spawn.count = row.count;
    SetSizes(spawn, row.speed, row.spread, row.width);
    spawn.row = row.row;
    spawn.rowRange = row.rowRange;
    spawn.respawn = row.respawn;
    CreateSparkSystem(pool, spawn);
}

// Only what differs between the four kinds; the third spread, the times and the mode are the same
// for all and stand in SetUpShotEffect.
struct SFeralFragments {
    int kind;
    float spread0, spread1;
    int count;
};
const SFeralFragments kFeralFragments[] = {
    {450, 0.8f, 0.15f, 5}, {460, 1.2f, 0.3f, 10}, {470, 1.5f, 0.3f, 8}, {480, 2.0f, 0.5f, 16}};

void Debris(Pool& pool, SEffectSpawnParams& spawn, const SEffectRequest& request, bool heavy)
{
    AtPoint(spawn, request, 0);
    spawn.scale = 1;
    // The heavy form starts from 20 pieces and the light one from 10, each with a random extra on
    // top.
    spawn.count = heavy ? 20 + pool.RandBelow(20) : 10 + pool.RandBelow(20);
    SetSpreads(spawn, heavy ? 0.6f : 0.5f, heavy ? 0.2f : 0.15f, heavy ? 2.5f : 2.0f);
    spawn.time0 = 200;
    spawn.time1 = heavy ? 1000 : 800;
    spawn.mode = heavy ? 1 : 0;
    CreateDebrisSystem(pool, spawn);
}

// Serves both ends of kind 580, which differ in count, spread, size, duration and mode.
void Streaks(Pool& pool, SEffectSpawnParams& spawn, int count, float s0, float s1, float size0, float size1, int t1,
             int mode)
{
    spawn.scale = 1;
    spawn.count = count;
    spawn.spread0 = s0;
    spawn.spread1 = s1;
    spawn.size0 = size0;
    spawn.size1 = size1;
    spawn.time0 = 100;
    spawn.time1 = t1;
    spawn.mode = mode;
    CreateStreakSystem(pool, spawn);
}

void Tracer(Pool& pool, SEffectSpawnParams& spawn, int endPoint, float width, const float (&texture)[4], int time,
            int scroll, float alpha)
{
    spawn.size0 = width;
    // The texture values travel in the four spread fields, so any system created afterwards that
    // reads spreads has to set them again.
    spawn.spread0 = texture[0];
    spawn.spread1 = texture[1];
    spawn.spread2 = texture[2];
    spawn.spread3 = texture[3];
    spawn.time0 = spawn.time1 = time;
    spawn.time2 = scroll;
    spawn.alpha = alpha;
    // The tracer is given its end point by number; the origin and direction in spawn are not
    // changed for it.
    pool.AddTracer(spawn, endPoint);
}

// One row feeds both parts of a laser: the width, texture and alpha go to Tracer, the last four
// values to Beam.
struct SLaserLines {
    int kind;
    float tracerWidth;
    float texture[4];
    float tracerAlpha;
    float jitter, size, growth, perUnit;
};
const SLaserLines kLaserLines[] = {
    {200, 2, {0, 0.1875f, 0.5f, 0.1875f}, 0.4f, 0.1f, 1.6f, 0.006f, 0.18f},
    {210, 5, {0.5f, 0.1875f, 1, 0.1875f}, 0.4f, 0.3f, 3.5f, 0.012f, 0.5f},
    {220, 2, {0, 0.3125f, 0.5f, 0.3125f}, 0.4f, 0.1f, 2.0f, 0.006f, 0.2f},
    {230, 4, {0.5f, 0.3125f, 1, 0.3125f}, 0.3f, 0.3f, 2.5f, 0.008f, 0.3f},
};

void Beam(Pool& pool, SEffectSpawnParams& spawn, int t0, int t1, float jitter, float size, float growth, float perUnit)
{
    spawn.time0 = t0;
    spawn.time1 = t1;
    // From here the size fields carry the jitter, size, growth and particles per unit, replacing
    // the width that Tracer left in size0.
    spawn.size0 = jitter;
    spawn.size1 = size;
    spawn.size2 = growth;
    spawn.size3 = perUnit;
    CreateBeamSystem(pool, spawn);
}

void PlasmaLines(Pool& pool, SEffectSpawnParams& spawn, const SEffectRequest& request, int kind)
{
    const bool heavy = kind == 310;
    // One texture unit for each 100 units of distance: a shot of 250 units gives 2.5, so the
    // pattern repeats along the line and does not stretch with it.
    const float length = StartPoint(request).Distance(PointOf(request, 1)) * 0.01f;
    const float v = heavy ? 0.5625f : 0.8125f;
    const float texture[4] = {0, v, length, v};
    // Set before both calls, so the tracer and the beam see the same length.
    spawn.rate3 = length;
    Tracer(pool, spawn, 1, heavy ? 6.0f : 5.0f, texture, 0, 1, 1);
    // The beams' particles per unit: a fixed 0.3, within the lasers' range.
    Beam(pool, spawn, heavy ? 30 : 20, 20, 0, heavy ? 2.0f : 1.0f, 0.2f, 0.3f);
}

}  // namespace

// The first pass, for what happens at the start point. Small arms are done after their own branch;
// any other kind goes through all the tests, and one that matches none, such as 400 or 500,
// creates nothing here.
void SetUpShotEffect(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request)
{
    Pool& pool = manager.GetPool();
    const int kind = request.kind;
    if (IsSmallArm(kind)) {
        SmallArmMuzzle(manager, pool, spawn, request, kind);
        return;
    }
    for (const SSparkRow& row : kMuzzleSparks)
        if (row.kind == kind) Sparks(pool, spawn, row, 0);
    // Kind 470, for example, gets a flash and then 8 fragments with spreads 1.5, 0.3 and 0.08.
    for (const SFeralFragments& f : kFeralFragments) {
        if (f.kind != kind) continue;
        CreateMuzzleFlashSystem(pool, spawn);
        Fragments(pool, spawn, request, 0, f.spread0, f.spread1, 0.08f, f.count, 1, 80, 50, 1);
    }
    if (kind == 520 || kind == 525) CreateMuzzleFlashSystem(pool, spawn);
    if (kind == 530) {
        // Needed before the smoke, because this branch skips SmallArmMuzzle, where the parameters
        // are otherwise set.
        MuzzleSmokeParams(spawn);
        MuzzleSmoke(pool, spawn, request, 20, 30, 0.3f, 0, 0.3f);
    }
    if (kind == 570 || kind == 575) Debris(pool, spawn, request, kind == 575);
    if (kind == 580) {
        MarkKillOnExpiry(spawn);
        AtPoint(spawn, request, 0);
        Streaks(pool, spawn, 20 + pool.RandBelow(20), 0.9f, 0.5f, 100, 5, 300, 1);
    }
}

// The second pass, for what runs between the start and the end points: tracers, beams, streams and
// lightning.
void SetUpShotEffectLines(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request)
{
    Pool& pool = manager.GetPool();
    const int kind = request.kind;
    const float shotTexture[4] = {0, 0.0625f, 0.5f, 0.0625f};
    // These kinds draw one tracer for each end point: a point count of 7 gives six, to points 1 to
    // 6, and a count of 1 gives none. They are small arms too, so the test has to come before the
    // general one, which draws a single wider tracer to point 1.
    if (kind == 125 || kind == 145) {
        for (int i = 1; i < request.pointCount; ++i) Tracer(pool, spawn, i, 2, shotTexture, 250, 0, 0.6f);
    } else if (IsSmallArm(kind)) {
        Tracer(pool, spawn, 1, 2.5f, shotTexture, 250, 0, 0.6f);
    }
    // Kind 210, for example, gets a tracer of width 5 and then a beam of size 3.5 with jitter 0.3.
    for (const SLaserLines& l : kLaserLines) {
        if (l.kind != kind) continue;
        Tracer(pool, spawn, 1, l.tracerWidth, l.texture, 0, 0, l.tracerAlpha);
        Beam(pool, spawn, 20, 30, l.jitter, l.size, l.growth, l.perUnit);
    }
    if (kind == 300 || kind == 310) PlasmaLines(pool, spawn, request, kind);
    if (kind == 320) {
        spawn.time1 = 600;
        SetSpreads(spawn, 250, 1.0f, 0.2f);
        CreatePlasmaStreamSystem(pool, spawn);
    }
    if (kind == 400 || kind == 410 || kind == 420) {
        MarkKillOnExpiry(spawn);
        CreateLightningSystem(pool, spawn);
    }
    if (IsFeral(kind)) {
        const float texture[4] = {0.5f, 0.0625f, 1, 0.0625f};
        Tracer(pool, spawn, 1, 3, texture, 250, 0, 0.5f);
    }
    if (kind == 500) {
        spawn.time0 = 1500;
        SetSpreads(spawn, 1.5f, 0.1f, 0.01f);
        CreateWarpBeamSystem(pool, spawn);
        // The glow reuses the beam's parameters; only the duration and the spreads are set anew,
        // and the latter differ in the first value alone.
        spawn.time0 = 1200;
        SetSpreads(spawn, 5, 0.1f, 0.01f);
        CreateWarpGlowSystem(pool, spawn);
    }
    if (kind == 550 || kind == 555) {
        const float texture[4] = {0, 0.4375f, 0.5f, 0.4375f};
        // Kind 555 is the stronger of the two, with width 8 and alpha 0.4 against 5 and 0.3.
        Tracer(pool, spawn, 1, kind == 550 ? 5.0f : 8.0f, texture, 400, 0, kind == 550 ? 0.3f : 0.4f);
    }
}

// The third pass, for what happens at the end points. The sparks and the shower use the origin and
// direction the caller put into spawn, while the fragments and the streaks move to their point
// themselves.
void SetUpShotEffectImpact(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request)
{
    Pool& pool = manager.GetPool();
    const int kind = request.kind;
    if (kind >= 200 && kind <= 299) {
        spawn.scale = 1;
        spawn.mode = 1;
        spawn.spread0 = 0.3f;
        spawn.time1 = 350;
        spawn.rate0 = 0.3f;
        spawn.rate1 = 0.4f;
        CreateSparkShowerSystem(pool, spawn);
        // The row follows from the kind, so 230 gives (230 - 200) / 10 = 3, the same row as in
        // kMuzzleSparks. Other kinds in this range get the shower alone.
        if (IsLaser(kind)) Sparks(pool, spawn, {kind, 100, 50, 0.99f, 1.5f, (kind - 200) / 10, 1, 25}, 1);
    }
    if (kind == 300) Sparks(pool, spawn, {kind, 50, 45, 1.0f, 5, 2, 2, 15}, 1);
    if (kind == 310) Sparks(pool, spawn, {kind, 60, 50, 1.0f, 6, 0, 2, 15}, 1);
    if (IsSmallArm(kind) || IsFeral(kind)) {
        // A small arm marks every end point, so a point count of 4 gives points 1, 2 and 3, and a
        // count of 1 gives none. The feral kinds mark point 1 only.
        const int last = IsSmallArm(kind) ? request.pointCount - 1 : 1;
        for (int i = 1; i <= last; ++i) {
            // Set here because Fragments leaves the scale as it finds it.
            spawn.scale = 1;
            Fragments(pool, spawn, request, i, 0.3f, 0.4f, 0.08f, 50, 1, 350, 100, 0);
        }
        if (IsSmallArm(kind)) AddShotLightAtEnd(manager, spawn, request);
    }
    if (kind == 550 || kind == 555) {
        spawn.scale = 1;
        // The count is random, and its limit for kind 555 is twice that for 550.
        const int count = pool.RandBelow(kind == 550 ? 15 : 30);
        Fragments(pool, spawn, request, 1, 0.25f, 0.3f, 0.06f, count, 15, 300, 100, 0);
        AddShotLightAtEnd(manager, spawn, request);
    }
    if (kind == 580) {
        // The first pass sets this mark for the same kind too; setting it again does no harm.
        MarkKillOnExpiry(spawn);
        AtPoint(spawn, request, 1);
        // More, larger and longer-lasting streaks than at the start point, and with mode 0 where
        // that end uses 1.
        Streaks(pool, spawn, 70 + pool.RandBelow(30), 3.0f, 1.0f, 150, 8, 600, 0);
    }
}
