#pragma once
// The fixed-function part of applying a material: culling, colour, the
// texturing switch, blending and alpha test, set only where the material
// differs from the engine defaults (see BasicMaterialManager.h) and restored
// to them by UnapplyMaterialState. Material managers call these around their
// program and texture binding.
#include <cstdint>

namespace jrx {

class CGLExtensions;

struct SMaterialState {
    int32_t twoSided = 0;
    int32_t blendMode = 0;           // 0 none; otherwise the blend fields below apply
    int32_t blendEquation = 0x8006;  // GL_FUNC_ADD
    int32_t sourceRGB = 0x302;       // GL_SRC_ALPHA
    int32_t destinationRGB = 0x303;  // GL_ONE_MINUS_SRC_ALPHA
    int32_t sourceAlpha = 0x302;
    int32_t destinationAlpha = 0x303;
    float blendColour[4] = {0, 0, 0, 0};
    bool alphaTest = false;
    int32_t alphaFunction = 0x204;  // GL_GREATER
    float alphaReference = 0.5f;
    float colour[4] = {1, 1, 1, 1};
    int32_t textureCount = 0;
};

// Culling (two-sided), mask (loses 8 under draw flag 0x20, gains 4), colour
// (white under 0x80), texturing off under flag 2 or without textures.
void ApplyMaterialState(const SMaterialState& state, int drawFlags, int& mask);
// Blending and alpha test; run after the textures are bound. `extensions`
// says which blend extensions exist (null: none).
void ApplyMaterialBlending(const SMaterialState& state, const CGLExtensions* extensions);
// Everything the two applies changed, except the colour.
void UnapplyMaterialState(const SMaterialState& state, int drawFlags, const CGLExtensions* extensions);

}  // namespace jrx
