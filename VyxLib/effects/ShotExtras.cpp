/*
 * Turns a shot or explosion request into its side effects: a shell handed to the shared shell
 * pool, and short dynamic lights. The shell and the muzzle light are looked up by the request's
 * kind in two small tables, and a kind without a row gets nothing. Positions and directions come
 * from the request; the spawn record carries the shell's values to the pool and is left untouched
 * by the lights. Lights go through one helper that does nothing when the manager has no light
 * list.
 */
#include "VyxLib/effects/ShotExtras.h"

#include "VyxLib/effects/EffectSystemSupport.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "jrxkit/core/scene/DynamicLightList.h"
#include "jrxkit/core/math/Angles.h"

namespace {

const float kLightColour[3] = {0.9f, 0.8f, 0.7f};
const float kVariantColour[3] = {0.7f, 0.4f, 1.0f};
const float kYellow[3] = {1.0f, 0.7f, 0.1f};

// Offsets are in units from the start point and speeds in units per ms, both along the shot's own
// axes, so back is positive behind the muzzle.
struct SShellRow {
    int kind;
    float back, side, up, forwardSpeed, sideSpeed, upSpeed;
    int cell;
    float size;
};

const SShellRow kShells[] = {
    {100, 28, 1, 7, 0.05f, 0.05f, 0.2f, 0, 6},   {110, 47, 1, 0, 0.1f, 0.2f, 0.15f, 2, 10},
    {120, 45, 0, 0, 0.1f, 0.2f, 0.1f, 1, 10},    {125, 45, 0, 0, 0.1f, 0.2f, 0.1f, 1, 10},
    {130, 80, 8, 4, 0.1f, 0.2f, 0.15f, 2, 10},   {140, 70, 16, -6, 0.01f, 0.2f, 0.3f, 0, 12},
    {145, 70, 16, -6, 0.01f, 0.2f, 0.3f, 0, 12}, {170, 27, 0, 0, 0.05f, 0.05f, 0.15f, 0, 6},
    {190, 54, 0, 0, 0.05f, 0.15f, 0.08f, 2, 10},
};

struct SMuzzleLight {
    int kind;
    float radius, intensity;
    const float* colour;  // null: the default (or the variant's)
};

// The kinds need not match those of the shell table: 145 has a shell but no light, and 180 a light
// but no shell.
const SMuzzleLight kMuzzleLights[] = {
    {100, 300, 0.9f, nullptr}, {110, 500, 1.0f, nullptr}, {120, 500, 1.1f, kYellow}, {130, 600, 1.2f, nullptr},
    {140, 800, 1.5f, nullptr}, {170, 300, 1.0f, kYellow}, {180, 300, 1.0f, kYellow}, {190, 500, 1.2f, kYellow},
};

void AddLight(CGameParticleManager& manager, const jrx::SVec3& at, const float* colour, float intensity, float radius,
              int lifetime)
{
    if (jrx::DynamicLightList* lights = manager.GetDynamicLights())
        lights->Add(at, colour, intensity, radius, lifetime);
}

}  // namespace

// Overwrites origin, direction, size0, row and both angles of spawn, so code that uses the same
// record afterwards must set these again.
void SetUpShellEjection(CGameParticleManager& manager, SEffectSpawnParams& spawn, const SEffectRequest& request)
{
    CGameParticleSystemPool& pool = manager.GetPool();
    for (const SShellRow& row : kShells) {
        if (row.kind != request.kind) continue;
        const jrx::SVec3 d = StartDirection(request);
        const jrx::SVec3 u = UpOf(d), s = d.Cross(u);
        spawn.origin = StartPoint(request) - d * row.back + s * row.side + u * row.up;
        spawn.direction =
            u * row.upSpeed + d * row.forwardSpeed + s * row.sideSpeed + pool.RandomUnit() * (pool.U01() * 0.1f);
        spawn.size0 = 0.8f * row.size;
        spawn.row = row.cell;
        spawn.angle0 = pool.USigned() * jrx::kPi;
        spawn.angle1 = pool.USigned() * jrx::kPi;
        pool.AddShell(spawn);
        return;
    }
}

void AddShotLightAtMuzzle(CGameParticleManager& manager, SEffectSpawnParams&, const SEffectRequest& request)
{
    for (const SMuzzleLight& light : kMuzzleLights) {
        if (light.kind != request.kind) continue;
        // A colour in the table wins over the variant: kind 120 stays yellow with variant 1, while
        // kind 110 changes.
        const float* colour = light.colour ? light.colour : request.colourVariant == 1 ? kVariantColour : kLightColour;
        AddLight(manager, StartPoint(request) + StartDirection(request) * 20.0f, colour, light.intensity, light.radius,
                 70);
        return;
    }
}

void AddShotLightAtEnd(CGameParticleManager& manager, SEffectSpawnParams&, const SEffectRequest& request)
{
    AddLight(manager, PointOf(request, 1) + DirectionOf(request, 1) * 50.0f, kLightColour, 0.5f, 300, 100);
}

void AddShotLightAtStart(CGameParticleManager& manager, SEffectSpawnParams&, const SEffectRequest& request)
{
    AddLight(manager, StartPoint(request) + StartDirection(request) * 50.0f, kLightColour, 1.5f, 1200, 100);
}
