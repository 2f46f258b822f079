/*
 * Chooses the look of a line system's material from the effect kind and variant and has the pool
 * make it. LineLook is a stateless lookup in which unlisted kinds get plain white;
 * MakeLineMaterial puts its result into the two shader parameters and the blending choice.
 */
#include "VyxLib/effects/LineMaterial.h"

#include "VyxLib/effects/GameParticleSystemPool.h"

namespace {

struct SLineLook {
    float p;
    jrx::SVec4 colour;
    bool defaultBlend;
};

// Variant 1 tints just the groups that begin at 450 and 570; the other kinds ignore it. Debris of
// kind 856, for example, is spawned with mode 1 and so gets {1.1, 0.9, 1, 1}.
SLineLook LineLook(int kind, int variant)
{
    const jrx::SVec4 white{1, 1, 1, 1};
    switch (kind) {
    case 200:
    case 210:
    case 220:
    case 230: return {0.25f, white, false};
    case 300:
    case 310: return {0.5f, white, false};
    case 450:
    case 460:
    case 470:
    case 480: return {0, variant == 1 ? jrx::SVec4{0.5f, 1.2f, 0.5f, 1} : white, false};
    case 570:
    case 575:
    case 855:
    case 856: return {0.75f, variant == 1 ? jrx::SVec4{1.1f, 0.9f, 1, 1} : white, true};
    case 850: return {0.75f, {1.2f, 0.8f, 0.8f, 1}, true};
    case 851: return {0.75f, {1.2f, 1.1f, 1, 1}, true};
    default: return {0, white, false};
    }
}

}  // namespace

int MakeLineMaterial(CGameParticleSystemPool& pool, SGameParticleSystem& system, int kind, int variant)
{
    const SLineLook look = LineLook(kind, variant);
    return pool.MakeSystemMaterial(system, CGameParticleSystemPool::kLine,
                                   {{"prtLine1Params0", {look.p, 0, 0, 0}}, {"prtLine1Color", look.colour}}, 0,
                                   "Game/Textures/Effects/LineSparks1.dds", look.defaultBlend);
}
