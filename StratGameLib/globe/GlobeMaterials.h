#pragma once
// The materials of the globe view, registered with the scene services'
// material manager; each id carries one reference of the caller's, -1
// without a material manager. Effects and parameters missing from the
// program manager are left out of the description.
#include "jrxkit/core/math/Vector.h"

namespace globe_materials {

// The colour textures before and after terraforming.
constexpr const char* kColourSet1[2] = {"Game/Textures/Geosphere/VeskarA1.dds", "Game/Textures/Geosphere/VeskarB1.dds"};
constexpr const char* kColourSet2[2] = {"Game/Textures/Geosphere/VeskarA2.dds", "Game/Textures/Geosphere/VeskarB2.dds"};
constexpr const char* kNormalTexture = "Game/Textures/Geosphere/VeskarNormal.dds";
constexpr const char* kHeightTexture = "Game/Textures/Geosphere/VeskarHeight.dds";
constexpr const char* kGradTexture = "Game/Textures/Geosphere/VeskarGrad.dds";
constexpr const char* kDetailTexture = "Game/Textures/Geosphere/VeskarDetail.dds";
constexpr const char* kFibresTexture = "Game/Textures/Effects/Fibres.dds";

// "veskarMaterial" of effect "sfxVeskar" with the textures of colour set
// 1 and 2 (after terraforming when `terraformed`).
int CreateVeskarMaterial(bool terraformed);
// "veskarMaterialLow" of effect "sfxVeskarLow".
int CreateVeskarLowMaterial();
// Effect "sfxBorder" with "sfxBorderColor" = `colour` over the fibres texture.
int CreateBorderMaterial(const jrx::SVec4& colour);
// Effect "sfxAqueduct" over the detail texture.
int CreateAqueductMaterial();
// Drops one reference of `material` (nothing for -1).
void ReleaseMaterial(int material);
void AddMaterialReference(int material);

}  // namespace globe_materials
