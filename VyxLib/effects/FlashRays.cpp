/*
 * Turns an effect kind into trails of sprites appended to one particle system. Muzzle kinds look
 * up a fixed recipe, whose rays are laid out in a frame built from the start direction; blast
 * kinds scatter random rays that lean forward. Both paths go through Ray, which overwrites the
 * spawn block's trail fields, and then AddTrail, which places the particles from system.active on
 * and stops at the capacity.
 */
#include "VyxLib/effects/FlashRays.h"

#include <cmath>
#include <vector>

#include "VyxLib/effects/EffectSystemSupport.h"
#include "jrxkit/core/math/Angles.h"

namespace {

constexpr float kDegrees = jrx::kPi / 180.0f;
constexpr int kBlastParticles = 100;
// Past 90 used particles the next ray takes all that remain, so the total ends at exactly 100:
// with 93 used, the last ray has 7.
constexpr int kBlastLastRay = 90;

// Size factors from the start of a trail to its end: row 0 peaks at the fourth entry, row 1 at the
// eighth, and row 2 shrinks all the way.
const float kProfiles[3][10] = {
    {0.3f, 0.5f, 0.75f, 1, 0.85f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f},
    {0.22f, 0.37f, 0.5f, 0.62f, 0.73f, 0.83f, 0.92f, 1, 0.9f, 0.7f},
    {1, 0.85f, 0.75f, 0.66f, 0.58f, 0.52f, 0.47f, 0.42f, 0.36f, 0.28f},
};

// Particles, base size, end and particle jitter, profile row.
struct SRayLook {
    int count;
    float size, endJitter, particleJitter;
    int row;
};

// A fixed ray: start = P + D sd + s2 ss; end = start + s1 e1 + s2 e2 + D eD.
struct SFixedRay {
    float sd, ss, e1, e2, eD;
};

// `count` rays V = D vd - s1 vs, rotated about D from `first` degrees by
// `step`, each from P + V fraction to P + V.
struct SRotatedRays {
    // With a fraction of 0 the ray begins at P itself; 0.12 leaves the first 12 percent of V
    // empty.
    int count;
    float vd, vs, fraction, first, step;
};

// The forward look serves only the ray along D; fixed and rotated rays share the side look unless
// backFrom says otherwise.
struct SRecipe {
    int kind;
    float forwardLength;  // 0: no forward ray
    SRayLook forward;
    SRayLook side;
    std::vector<SFixedRay> fixed;
    std::vector<SRotatedRays> rotated;
    SRayLook back;  // the extra look of the fixed rays marked by `backFrom`
    int backFrom;   // fixed rays from this index use `back` (-1 none)
};

const std::vector<SRecipe>& Recipes()
{
    // Built on the first call and then constant, so pointers into it stay valid. Kind 470 asks for
    // the most particles, 20 + 2 x 4 x 10 = 100; what exceeds the system's capacity is dropped
    // from the last rays.
    static const std::vector<SRecipe> recipes = {
        {100,
         30,
         {15, 12, 0.1f, 0.15f, 0},
         {15, 6, 0.03f, 0.1f, 1},
         {{-4, 3, 15, 10, 0}, {-4, -3, 15, -10, 0}},
         {},
         {},
         -1},
        {110, 50, {20, 11.5f, 0.1f, 0.1f, 0}, {10, 5, 0.1f, 0.1f, 0}, {}, {{6, 0, 25, 0, 0, 60}}, {}, -1},
        {120, 70, {24, 15, 0.15f, 0.1f, 1}, {}, {}, {}, {}, -1},
        {125, 100, {50, 21, 0.2f, 0.2f, 1}, {}, {}, {}, {}, -1},
        {130,
         80,
         {25, 10, 0.1f, 0.1f, 0},
         {18, 7.5f, 0.03f, 0.08f, 1},
         {{-8, 3, 0, 25, -25}, {-8, -3, 0, -25, -25}, {-16, 3, 0, 25, -25}, {-16, -3, 0, -25, -25}},
         {},
         {},
         -1},
        {140,
         100,
         {30, 16, 0.06f, 0.15f, 0},
         {20, 10, 0.03f, 0.08f, 1},
         {{-4, 0, 30, 30, 0}, {-4, 0, 30, -30, 0}, {-4, 0, -30, 0, 20}},
         {},
         {},
         -1},
        {145,
         150,
         {38, 22.5f, 0.1f, 0.2f, 0},
         {20, 16, 0.05f, 0.08f, 1},
         {{-4, 0, 40, 40, 0}, {-4, 0, 40, -40, 0}, {-4, 0, -40, 0, 28}},
         {},
         {},
         -1},
        {170,
         25,
         {12, 10, 0.2f, 0.2f, 0},
         {12, 3.5f, 0.03f, 0.08f, 1},
         {{-2, 2, 18, 5, 0}, {-2, -2, 18, -5, 0}},
         {},
         {},
         -1},
        {180,
         28,
         {15, 11.5f, 0.2f, 0.2f, 0},
         {5, 7.5f, 0.3f, 0.3f, 0},
         {{-20, 4, 5, 10, 0}, {-20, -4, 5, -10, 0}},
         {},
         {},
         -1},
        {190, 40, {16, 12.5f, 0.1f, 0.1f, 0}, {12, 7.5f, 0.1f, 0.1f, 0}, {}, {{3, 0, 30, 0, 0, 120}}, {}, -1},
        {450, 80, {16, 14, 0.1f, 0.15f, 0}, {12, 8, 0.1f, 0.15f, 1}, {}, {{4, 0, 40, 0, 45, 90}}, {}, -1},
        {460,
         110,
         {18, 20, 0.1f, 0.15f, 0},
         {10, 7, 0.1f, 0.1f, 0},
         {},
         {{4, 0, 45, 0, 30, 90}, {4, 0, 45, 0, 60, 90}},
         {},
         -1},
        {470,
         120,
         {20, 24, 0.15f, 0.2f, 0},
         {10, 9, 0.1f, 0.1f, 0},
         {},
         {{4, 0, 50, 0.1f, 30, 90}, {4, 0, 50, 0.1f, 60, 90}},
         {},
         -1},
        {480, 150, {15, 30, 0.15f, 0.2f, 1}, {7, 9.5f, 0.05f, 0.05f, 1}, {}, {{12, 0, 45, 0.12f, 0, 30}}, {}, -1},
        {520, 0, {}, {9, 15, 0.05f, 0.1f, 1}, {}, {{10, 60, 35, 0.12f, 0, 36}}, {}, -1},
        {525,
         0,
         {},
         {8, 12, 0.05f, 0.1f, 1},
         {{-120, 0, 0, 0, -120}},
         {{8, 40, 40, 0.12f, 0, 45}},
         {34, 25, 0.15f, 0.3f, 1},
         0},
    };
    return recipes;
}

const SRecipe* FindRecipe(int kind)
{
    for (const SRecipe& r : Recipes())
        if (r.kind == kind) return &r;
    return nullptr;
}

// Whatever the caller had in these spawn fields is lost, and each call sets all that AddTrail
// reads, so no value leaks from one ray into the next.
void Ray(CGameParticleSystemPool& pool, SGameParticleSystem& system, SEffectSpawnParams& spawn, const jrx::SVec3& from,
         const jrx::SVec3& to, const SRayLook& look)
{
    spawn.origin = from;
    spawn.direction = to;
    spawn.size0 = look.size;
    spawn.spread0 = look.endJitter;
    spawn.spread1 = look.particleJitter;
    spawn.count2 = look.count;
    spawn.row = look.row;
    AddTrail(pool, system, spawn);
}

// A rotated side ray's V: D x vd - s1 x vs, or -s1 x length when vd is 0.
jrx::SVec3 SideVector(const SRotatedRays& r, const jrx::SVec3& d, const jrx::SVec3& s1)
{
    return r.vd != 0 ? d * r.vd - s1 * r.vs : s1 * -r.vs;
}

}  // namespace

void AddTrail(CGameParticleSystemPool& pool, SGameParticleSystem& system, SEffectSpawnParams& spawn)
{
    const jrx::SVec3 start = spawn.origin;
    jrx::SVec3 end = spawn.direction;
    // The jitter scales with the trail's length: 0.1 on a 30-unit trail multiplies the random
    // vector by 3.
    end += pool.RandomUnit() * (spawn.spread0 * (end - start).Length());
    const int n = spawn.count2;
    // A row outside the table falls back to profile 0.
    const float(&profile)[10] = kProfiles[spawn.row >= 0 && spawn.row < 3 ? spawn.row : 0];
    // When the system fills up, the trail is cut short at its far end; the spacing still follows
    // the full count.
    for (int i = 0; i < n && system.active < system.capacity; ++i) {
        // A single particle sits at the start, which also avoids dividing by zero.
        const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
        // Dividing by n + 1 keeps the index within 0 to 9: for 15 particles the last one gives 9 x
        // 14 / 16 = 7.875, rounded to entry 8.
        const float size = profile[int(std::lround(9.0f * float(i) / float(n + 1)))] * spawn.size0;
        const jrx::SVec3 place = start + (end - start) * t + pool.RandomUnit() * (spawn.spread1 * size);
        const float rotation = pool.USigned() * jrx::kPi;
        // The random bit selects 0.125 or 0.375.
        const float frame = float(pool.Rand() & 1) * 0.25f + 0.125f;
        const int p = system.active++;
        SetVector(ParticleVector(system, p, 0), place, size);
        // The last value is the place within this trail, starting again from 0 for each ray, not
        // the index in the system.
        ParticleVector(system, p, 1).Set(rotation, frame, 0.125f, float(i));
    }
    // The total over all trails so far, not the length of this one.
    spawn.count = system.active;
}

void AddFlashRays(CGameParticleSystemPool& pool, SGameParticleSystem& system, SEffectSpawnParams& spawn,
                  const SEffectRequest& request, int kind)
{
    const SRecipe* recipe = FindRecipe(kind);
    if (!recipe) return;
    const jrx::SVec3 p = StartPoint(request), d = StartDirection(request);
    // For a unit d both side vectors have length sqrt(x^2 + y^2), so sideways offsets shrink as
    // the shot tilts up or down: d = (0.6, 0, 0.8) gives 0.6.
    const jrx::SVec3 s1 = UpOf(d), s2 = d.Cross(s1);
    if (recipe->forwardLength > 0) Ray(pool, system, spawn, p, p + d * recipe->forwardLength, recipe->forward);
    for (size_t i = 0; i < recipe->fixed.size(); ++i) {
        const SFixedRay& f = recipe->fixed[i];
        const jrx::SVec3 from = p + d * f.sd + s2 * f.ss;
        // Kind 100 starts its pair 4 units behind P and 3 to either side; each ray then runs 15
        // along s1 and 10 outwards along s2.
        const jrx::SVec3 to = from + s1 * f.e1 + s2 * f.e2 + d * f.eD;
        // Kind 525 has backFrom 0, so its one fixed ray, from 120 to 240 units behind the start,
        // uses the 34-particle look while its rotated rays keep the side look.
        const bool back = recipe->backFrom >= 0 && int(i) >= recipe->backFrom;
        Ray(pool, system, spawn, from, to, back ? recipe->back : recipe->side);
    }
    for (const SRotatedRays& r : recipe->rotated) {
        for (int k = 0; k < r.count; ++k) {
            jrx::SVec3 v;
            // Only the axis is normalised; d's own length still scales the rays. Kind 110 turns
            // its six rays to 0, 60, 120, 180, 240 and 300 degrees.
            SideVector(r, d, s1).RotateAroundAxis(Normalised(d), (r.first + r.step * float(k)) * kDegrees, v);
            Ray(pool, system, spawn, p + v * r.fraction, p + v, recipe->side);
        }
    }
}

namespace {

// A ray gets countBase particles plus a random part bounded by countRange; k is the forward lean,
// and inner the gap between the centre and the ray's first particle.
struct SBlastLook {
    int countBase, countRange;
    float k, inner, lengthPerParticle, size, sizeJitter, endJitter, particleJitter;
};

SBlastLook BlastLook(int kind)
{
    switch (kind) {
    case 811:
    case 813:
    case 815: return {5, 3, 0.7f, 70, 40, 80, 0.2f, 0.1f, 0.1f};
    case 820: return {4, 4, 0.5f, 20, 14, 35, 0.3f, 0.1f, 0.15f};
    case 830:
    case 831:
    case 840:
    case 860:
    case 870: return {5, 4, 0.7f, 50, 40, 70, 0.3f, 0.1f, 0.15f};
    case 850:
    case 851: return {5, 4, 0.5f, 30, 25, 50, 0.3f, 0.1f, 0.15f};
    default: return {5, 3, 0.7f, 60, 32, 70, 0.2f, 0.1f, 0.1f};
    }
}

}  // namespace

void AddBlastRays(CGameParticleSystemPool& pool, SGameParticleSystem& system, SEffectSpawnParams& spawn,
                  const SEffectRequest& request, int kind)
{
    const SBlastLook look = BlastLook(kind);
    const jrx::SVec3 d = StartDirection(request);
    const jrx::SVec3 centre = StartPoint(request) + d * 40.0f;
    int used = 0;
    while (used < kBlastParticles) {
        const int count =
            used > kBlastLastRay ? kBlastParticles - used : look.countBase + pool.RandBelow(look.countRange);
        // With k below 1 the lean never overrules the random part: for unit vectors, one pointing
        // straight back still gives -0.3 d at k = 0.7, so some rays go backwards.
        const jrx::SVec3 dir = Normalised(pool.RandomUnit() + d * look.k);
        const jrx::SVec3 begin = centre + dir * look.inner;
        const SRayLook ray{count, look.size * pool.Vary(look.sizeJitter), look.endJitter, look.particleJitter, 2};
        // The length grows with the count, which keeps the spacing similar: 6 particles at 32 each
        // make a 192-unit ray.
        Ray(pool, system, spawn, begin, begin + dir * (look.lengthPerParticle * float(count)), ray);
        // Counts the particles asked for, not those placed, so the loop ends even when the system
        // is already full.
        used += count;
    }
}
