/*
 * Copies the current options into a plain struct on each call, so callers hold a snapshot that
 * later option changes don't touch.
 */
#include "VyxLib/scene/RenderOptions.h"

#include "VyxLib/options/GameOptions.h"

SRenderOptions GetRenderOptions()
{
    SRenderOptions values;
    const CGameOptions* options = GetGameOptions();
    // Either level missing keeps the defaults.
    if (!options || !options->system) return values;
    values.imagePostProcessing = options->system->imagePostProcessing;
    values.smartGamma = options->system->smartGamma;
    values.backgroundAnimation = options->system->backgroundAnimation;
    values.dynamicLights = !options->system->dynLighting.Equals("dynLight_low");
    return values;
}
