/*
 * Paints the effects' images from small formulas and packs each as the bytes of a DDS file. Each
 * pixel function maps (u, v) to a colour without keeping any state, so it can be changed without
 * touching the others. MakeEffectTextures pairs file names with these functions and passes each
 * one to DrawEffectTexture, which paints, builds the mipmaps and encodes, in that order.
 */
#include "EffectTextures.h"

#include <cmath>
#include <cstdint>

#include "TexturePaint.h"
#include "jrxkit/core/render/images/DdsImage.h"
#include "jrxkit/core/math/Angles.h"
#include "tools/contentgen/TexturePaint.h"

namespace contentgen {
namespace {

constexpr int kSize = 64;

// 1 at the centre, falling evenly to 0 at distance 0.5; the clamp keeps the corners, at distance
// 0.71, from going negative.
float Radial(float u, float v) { return std::fmax(0.0f, 1.0f - 2.0f * std::hypot(u - 0.5f, v - 0.5f)); }

// Soft round spot, white.
SColour Spot(float u, float v)
{
    const float f = Radial(u, v);
    return {f, f, f, f};
}

// Rows of colour ramps, white-hot at u 0 towards the row's colour and dark.
SColour HeatGradient(float u, float v)
{
    const float hue = v * 2.0f * jrx::kPi;
    // The offsets of 2.1 are about a third of a turn, so the channels peak at different rows, each
    // between 0.2 and 1.
    const SColour tint{0.6f + 0.4f * std::cos(hue), 0.6f + 0.4f * std::cos(hue - 2.1f),
                       0.6f + 0.4f * std::cos(hue + 2.1f), 1};
    const float heat = 1 - u;
    // The tint is pulled towards white by heat, then dimmed by it: a channel of 0.6 gives 1 at u
    // 0, 0.4 at u 0.5 and 0 at u 1.
    return {heat * (tint.r + (1 - tint.r) * heat), heat * (tint.g + (1 - tint.g) * heat),
            heat * (tint.b + (1 - tint.b) * heat), 1};
}

// Four rows of glowing streaks, bright along the middle of each row.
SColour Streaks(float u, float v)
{
    const float across = std::fabs(std::fmod(v * 4, 1.0f) - 0.5f) * 2;
    const float f = (1 - across) * (0.5f + 0.5f * std::sin(u * jrx::kPi));
    return {f, f * 0.9f, f * 0.7f, f};
}

SColour PsiStreak(float u, float v)
{
    const float f = (1 - std::fabs(v - 0.5f) * 2) * std::sin(u * jrx::kPi);
    return {f * 0.8f, f * 0.5f, f, f};
}

SColour PsiWaves(float u, float v)
{
    // Three whole waves fit along each axis, so opposite edges match when the image repeats.
    const float f = 0.5f + 0.5f * std::sin((u + v) * 6 * jrx::kPi);
    return {f, f, f, 1};
}

SColour Puff(float u, float v)
{
    // The ripple stays between 0.6 and 1, so it mottles the spot without moving its zero edge.
    const float f = Radial(u, v) * (0.8f + 0.2f * std::sin(u * 23.0f) * std::cos(v * 17.0f));
    return {f, f, f, f};
}

// A 4 x 4 atlas of brass and steel cartridge cases.
SColour Shells(float u, float v)
{
    const float cu = std::fmod(u * 4, 1.0f), cv = std::fmod(v * 4, 1.0f);
    const bool body = cu > 0.35f && cu < 0.65f && cv > 0.15f && cv < 0.85f;
    // Cells alternate like a chessboard: u 0.4, v 0.1 falls in column 1, row 0, an odd sum, hence
    // steel.
    const bool brass = (int(u * 4) + int(v * 4)) % 2 == 0;
    if (!body) return {0, 0, 0, 0};
    return brass ? SColour{0.8f, 0.6f, 0.2f, 1} : SColour{0.6f, 0.6f, 0.65f, 1};
}

// Bands of tracer colours, one every 1/8 of the height.
SColour Bands(float u, float v)
{
    const float across = std::fabs(std::fmod(v * 8, 1.0f) - 0.5f) * 2;
    const float f = (1 - across) * (0.6f + 0.4f * std::cos(u * 2 * jrx::kPi));
    return {f, f * 0.85f, f * 0.5f, f};
}

SColour Swirl(float u, float v)
{
    // Depends only on the distance from the centre, so it draws concentric rings.
    const float f = 0.5f + 0.5f * std::sin(std::hypot(u - 0.5f, v - 0.5f) * 30.0f);
    return {f * 0.6f, f * 0.8f, f, f};
}

SColour Blade(float u, float v)
{
    const float f = Radial(u, v);
    return {f * 0.9f, f, f, f};
}

// A jagged bright core across the height, for the bolts' segments.
SColour Bolt(float u, float v)
{
    // The sine is 0 at u 0 and 1, so the core meets both ends at mid-height and segments join.
    const float core = std::fabs(v - 0.5f - 0.08f * std::sin(u * 9 * jrx::kPi));
    const float f = std::fmax(0.0f, 1 - core * 6);
    return {f * 0.8f, f * 0.85f, f, f};
}

}  // namespace

std::string DrawEffectTexture(const PixelFunction& pixel)
{
    jrx::DdsImage image;
    std::vector<uint8_t> bytes;
    // The materials ask for mipmapped textures: the file carries the chain.
    if (!Paint(image, kSize, kSize, pixel) || image.BuildMipmaps() != 0 || image.Encode(bytes) != 0) return {};
    return std::string(bytes.begin(), bytes.end());
}

std::vector<SContentFile> MakeEffectTextures()
{
    const std::string folder = "Game/Textures/Effects/";
    const struct {
        const char* name;
        SColour (*pixel)(float, float);
    } textures[] = {
        {"simple1.dds", Spot},        {"prtGrad1.dds", HeatGradient},
        {"LineSparks1.dds", Streaks}, {"LinePsi1.dds", PsiStreak},
        {"LinePsi2.dds", PsiWaves},   {"Smoke1.dds", Puff},
        {"solid3D_diff.dds", Shells}, {"solid3D_norm.dds", FlatNormal},
        {"line.dds", Bands},          {"smoke2D.dds", Puff},
        {"Smoke3.dds", Puff},         {"Warp.dds", Swirl},
        {"Sword.dds", Blade},         {"Lightning1.dds", Bolt},
    };
    std::vector<SContentFile> files;
    for (const auto& t : textures) files.push_back({folder + t.name, DrawEffectTexture(t.pixel)});
    return files;
}

}  // namespace contentgen
