/*
 * Draws each texture as a pure function of (u, v) that returns an opaque colour. Irregular detail
 * comes from Hash, an integer mix of a cell's coordinates, used either through Noise, which blends
 * neighbouring cells, or directly, which leaves hard-edged blocks. MakeScreenEffectTextures pairs
 * the functions with file names and passes them to DrawEffectTexture. No function keeps state or a
 * running seed, so the pictures do not depend on the order they are drawn in.
 */
#include "ScreenEffectTextures.h"

#include <cmath>
#include <cstdint>

#include "EffectTextures.h"
#include "jrxkit/core/math/Angles.h"

namespace contentgen {
namespace {


// A repeatable value noise in 0..1 of the cell (x, y).
float Hash(int x, int y)
{
    // The mixing relies on unsigned overflow wrapping round; the same products in signed ints
    // would be undefined. Cell (0, 0) hashes to exactly 0.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth noise of `cells` cells across, wrapping at the edges.
float Noise(float u, float v, int cells)
{
    const float x = u * float(cells), y = v * float(cells);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    // The double modulo brings negative and overrunning cells back into range, so the right edge
    // blends into the left: with 4 cells, column 4 reads column 0 and column -1 reads column 3.
    auto at = [cells](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

SColour Grey(float f) { return {f, f, f, 1}; }

// Rows of the player's gamma (v: 0 dark to 1 bright) mapping a channel u.
SColour GammaMap(float u, float v) { return Grey(std::pow(u, 1.5f - v)); }

// Cold blue through red to white-hot.
SColour InfraGradient(float u, float)
{
    // Red is full at u = 0.5, where green starts to rise. Blue falls from 0.2 until u * u
    // overtakes it, so u = 0 gives (0, 0, 0.2) and u = 1 gives white.
    return {std::fmin(1.0f, u * 2.0f), std::fmax(0.0f, u * 2.0f - 1.0f), std::fmax(0.2f * (1 - u), u * u), 1};
}

SColour NightGradient(float u, float) { return {u * 0.3f, 0.15f + u * 0.85f, u * 0.3f, 1}; }

SColour PsiGradient(float u, float) { return {u * 0.8f, u * u * 0.4f, 0.3f + u * 0.7f, 1}; }

// Dark lines between bright ones, eight to the texture.
SColour Scanlines(float, float v) { return Grey(0.75f + 0.25f * std::cos(v * 16.0f * jrx::kPi)); }

// The weights add up to 1, which keeps the sum of both layers in 0..1.
SColour Haze(float u, float v) { return Grey(Noise(u, v, 4) * 0.6f + Noise(u, v, 8) * 0.4f); }

SColour Noise2D(float u, float v) { return Grey(Noise(u, v, 16)); }

SColour PsiNoise(float u, float v)
{
    const float f = Noise(u, v, 8);
    return {f * 0.7f, f * 0.5f, f, 1};
}

// Sparse points of light.
SColour Stars(float u, float v)
{
    const int x = int(u * 64.0f), y = int(v * 64.0f);
    const float star = Hash(x, y);
    // About 7 cells in 100 pass the threshold; the rest of the range is stretched to 0..1, so a
    // hash of 0.965 gives a star of brightness 0.5.
    return Grey(star > 0.93f ? (star - 0.93f) / 0.07f : 0.0f);
}

SColour PsiStars(float u, float v)
{
    const SColour s = Stars(u, v);
    return {s.r * 0.8f, s.g * 0.6f, s.b, 1};
}

SColour Nebulae(float u, float v)
{
    // The product is bright only where both layers are. The shift may push u past 1, which Noise
    // wraps.
    const float f = Noise(u, v, 4) * Noise(u + 0.37f, v, 8);
    return {f, f * 0.7f, f * 0.9f, 1};
}

// The EMP view: a ring filter, crackling light and a field of sparks.
SColour EmpFiltr(float u, float v) { return Grey(1.0f - std::fabs(std::hypot(u - 0.5f, v - 0.5f) - 0.3f) * 2.0f); }

SColour EmpLight(float u, float v)
{
    // A band 0.2 to either side of a sine with six waves across the texture, fading linearly to
    // black.
    const float f = std::fmax(0.0f, 1.0f - std::fabs(v - 0.5f - 0.1f * std::sin(u * 12.0f * jrx::kPi)) * 5.0f);
    return {f * 0.6f, f * 0.8f, f, 1};
}

SColour EmpCube(float u, float v)
{
    const float f = Noise(u, v, 16) > 0.7f ? 1.0f : 0.1f;
    return {f * 0.5f, f * 0.8f, f, 1};
}

// The matrix view: a mask of columns, glyph-like blocks, a grid and noise.
SColour MatrixMask(float u, float) { return Grey(0.5f + 0.5f * std::sin(u * 16.0f * jrx::kPi)); }

SColour MatrixText(float u, float v)
{
    const bool lit = Hash(int(u * 16.0f), int(v * 32.0f)) > 0.5f;
    return {0, lit ? 1.0f : 0.1f, 0, 1};
}

SColour MatrixGrid(float u, float v)
{
    // Lines fill the first tenth of each of the 8 cells in both directions.
    const bool line = std::fmod(u * 8.0f, 1.0f) < 0.1f || std::fmod(v * 8.0f, 1.0f) < 0.1f;
    return {0, line ? 0.8f : 0.0f, 0, 1};
}

SColour MatrixNois(float u, float v) { return {0, Noise(u, v, 32), 0, 1}; }

}  // namespace

std::vector<SContentFile> MakeScreenEffectTextures()
{
    const std::string folder = "Game/Textures/Effects/";
    const struct {
        const char* name;
        SColour (*pixel)(float, float);
    } textures[] = {
        {"GammaMap.dds", GammaMap},
        {"InfraGradient.dds", InfraGradient},
        {"ScanlinesEffect.dds", Scanlines},
        {"HazeMap.dds", Haze},
        {"NightGradient.dds", NightGradient},
        {"PsiGradient.dds", PsiGradient},
        {"PsiStars.dds", PsiStars},
        {"PsiNoise.dds", PsiNoise},
        {"EmpFiltr.dds", EmpFiltr},
        {"EmpLight.dds", EmpLight},
        {"EmpCube.dds", EmpCube},
        {"MatrixMask.dds", MatrixMask},
        {"MatrixText.dds", MatrixText},
        {"MatrixGrid.dds", MatrixGrid},
        {"MatrixNois.dds", MatrixNois},
        {"Noise2D.dds", Noise2D},
        {"Nebulae.dds", Nebulae},
        {"Stars.dds", Stars},
    };
    std::vector<SContentFile> files;
    for (const auto& t : textures) files.push_back({folder + t.name, DrawEffectTexture(t.pixel)});
    return files;
}

}  // namespace contentgen
