/*
 * Turns an effect name into its numeric code by walking a constant table from top to bottom and
 * returning at the first entry that matches in length and, ignoring case, in text. The table and
 * its entry type are private to this file, so the lookup function is the only way to reach them.
 */
#include "VyxLib/database/ParticleEffectKind.h"

#include <string_view>

#include "tvk/strings/TextBuffer.h"

namespace {

struct SParticleEffect {
    // Views a string literal, so its size is known without measuring and its characters end in a
    // null, which the lookup relies on when it passes on data() without the size.
    std::string_view name;
    // Not unique: fxShot_GrenadeLauncher and fxShot_GrenadeLauncherHuman both give 530, so a code
    // cannot be turned back into one name.
    int code;
};

// Names that are listed nowhere, the empty effects among them, give 0.
const SParticleEffect kParticleEffects[] = {
    {"fxShot_Pistol", 100},
    {"fxShot_Rifle", 110},
    {"fxShot_Shotgun", 120},
    {"fxShot_ShotgunScatter", 125},
    {"fxShot_Sniper", 130},
    {"fxShot_Gatling", 140},
    {"fxShot_GatlingSpray", 145},
    {"fxShot_HistoricPistol", 170},
    {"fxShot_HistoricColt", 180},
    {"fxShot_HistoricRifle", 190},
    {"fxShot_LaserHuman", 200},
    {"fxShot_LaserHumanHi", 210},
    {"fxShot_LaserVorekan", 220},
    {"fxShot_LaserVorekanHi", 230},
    {"fxShot_BuzzSaw", 250},
    {"fxShot_PlasmaHuman", 300},
    {"fxShot_Anihilator", 310},
    {"fxShot_PlasmaThrower", 320},
    {"fxShot_PlasmaMuzzle", 330},
    {"fxShot_LightningBallMuzzle", 340},
    {"fxShot_EmpHuman", 400},
    {"fxShot_EmpHumanHi", 410},
    {"fxShot_EmpVeskaran", 420},
    {"fxShot_FeralsPistol", 450},
    {"fxShot_FeralsRifle", 460},
    {"fxShot_FeralsRifle2", 470},
    {"fxShot_FeralsCannon", 480},
    {"fxShot_WarpCannon", 500},
    {"fxShot_RocketLauncher", 520},
    {"fxShot_RocketLauncherHuman", 525},
    {"fxShot_GrenadeLauncher", 530},
    {"fxShot_GrenadeLauncherHuman", 530},
    {"fxShot_Knife", 550},
    {"fxShot_Crossbow", 555},
    {"fxShot_FlushA", 570},
    {"fxShot_FlushB", 575},
    {"fxShot_Psi", 580},
    {"fxRocketFlame", 610},
    {"fxRocketFlameB", 620},
    {"fxEnergyBlade1", 650},
    {"fxEnergyBlade", 650},
    {"fxEnergyBlade2", 660},
    {"fxExplosionG1", 801},
    {"fxExploFragHuman", 810},
    {"fxExploFragVorekan", 811},
    {"fxExploFragFeral", 812},
    {"fxExploFragFeralHi", 813},
    {"fxExploFragHumanHi", 815},
    {"fxExploStun", 820},
    {"fxExploEmpHuman", 830},
    {"fxExploEmpVeskaran", 831},
    {"fxExploLightningBall", 832},
    {"fxExploThermite", 840},
    {"fxExploAcidHuman", 850},
    {"fxExploAcidFeral", 851},
    {"fxExploFlushA", 855},
    {"fxExploFlushB", 856},
    {"fxExploPsi", 860},
    {"fxExploPlasma", 870},
    {"fxVapour", 910},
};

}  // namespace

int GetEffectKindByName(const char* name)
{
    // Must come before the view is built, because a string_view may not be constructed from a null
    // pointer.
    if (!name) return 0;
    // Most records name no effect or one of a few; comparing lengths first
    // keeps the lookup from measuring every listed name.
    const std::string_view wanted(name);
    // For "fxshot_rifle" (12 characters), fxShot_Pistol is dropped on its length of 13, then
    // fxShot_Rifle agrees in length and text and gives 110.
    for (const SParticleEffect& effect : kParticleEffects)
        if (effect.name.size() == wanted.size() && tvk::detail::TextEqualsNoCase(effect.name.data(), name))
            return effect.code;
    return 0;
}
