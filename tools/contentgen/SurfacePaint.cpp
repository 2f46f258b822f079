/*
 * Builds the light and dark patterns of the model surfaces out of hashed lattice values. Hash
 * gives each lattice corner a fixed pseudo-random number, TileNoise blends the four corners around
 * a point, and TileFractal sums that noise at four scales. SurfaceLook picks a pattern and returns
 * a closure that shades or mixes the base colour at the point it is given. No state is kept
 * between calls, so equal arguments give an equal picture.
 */
#include "SurfacePaint.h"

#include <cmath>

namespace contentgen {

namespace {

uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Lattice(int x, int y, int period, uint32_t seed)
{
    // A C++ remainder keeps the sign of its dividend, hence the second step: with period 4, corner
    // -1 becomes 3. Corner 4 becomes 0, which is what makes the noise repeat. The period must be
    // above 0.
    const int wrappedX = ((x % period) + period) % period, wrappedY = ((y % period) + period) % period;
    return float(Hash(wrappedX, wrappedY, seed) & 0xffffu) / 65535.0f;
}

// The slope is 0 at both ends, so neighbouring cells meet without a crease; 0.25 becomes 0.15625.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// A light above 1 can push a channel past 1; Byte clamps it when the picture is painted.
SColour Shade(const float (&base)[3], float light) { return {base[0] * light, base[1] * light, base[2] * light, 1.0f}; }

SColour Mix(const SColour& a, const float (&b)[3], float share)
{
    return {a.r + (b[0] - a.r) * share, a.g + (b[1] - a.g) * share, a.b + (b[2] - a.b) * share, 1.0f};
}

// The distance from `value` to the nearest multiple of 1 / `count`, in
// units of one cell (0 on a joint, 0.5 mid-cell).
float JointDistance(float value, int count)
{
    const float cell = value * float(count);
    return std::fabs(cell - std::round(cell));
}

}  // namespace

float TileNoise(float x, float y, int period, uint32_t seed)
{
    const float fx = x * float(period), fy = y * float(period);
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = Smooth(fx - float(x0)), ty = Smooth(fy - float(y0));
    const float top = Lattice(x0, y0, period, seed) * (1 - tx) + Lattice(x0 + 1, y0, period, seed) * tx;
    const float bottom = Lattice(x0, y0 + 1, period, seed) * (1 - tx) + Lattice(x0 + 1, y0 + 1, period, seed) * tx;
    return top * (1 - ty) + bottom * ty;
}

float TileFractal(float x, float y, int period, uint32_t seed)
{
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    // Doubling keeps the period whole, so every octave still repeats at the tile's edge. The
    // octaves take the seeds from seed to seed + 3.
    for (int octave = 0; octave < 4; ++octave, weight *= 0.5f, period *= 2) {
        sum += weight * TileNoise(x, y, period, seed + uint32_t(octave));
        total += weight;
    }
    // The weights add up to 0.9375, so the division brings the sum back to 0..1.
    return sum / total;
}

int SurfaceTextureSide(ESurface surface) { return surface == ESurface::Flat ? 4 : 128; }

PixelFunction SurfaceLook(ESurface surface, const float (&base)[3], uint32_t seed)
{
    // A copy, because the returned closure outlives this call while the caller's array may not.
    const float colour[3] = {base[0], base[1], base[2]};
    switch (surface) {
    case ESurface::Flat: return [colour](float, float) { return SColour{colour[0], colour[1], colour[2], 1.0f}; };
    case ESurface::Sand:
        // Gentle dunes of light and shade with grains over them: the battle
        // reads shadows against the sand.
        return [colour, seed](float x, float y) {
            const float dunes = TileFractal(x, y, 4, seed);
            const float grain = TileNoise(x, y, 64, seed + 7);
            return Shade(colour, 0.90f + 0.12f * dunes + 0.05f * (grain - 0.5f));
        };
    case ESurface::Rock:
        // Cracked stone: dark seams where the noise crosses its middle.
        return [colour, seed](float x, float y) {
            const float body = TileFractal(x, y, 4, seed);
            // Zero on the contour where this second noise is 0.5; values between 0.47 and 0.53 are
            // darkened as a crack.
            const float seam = std::fabs(TileFractal(x, y, 3, seed + 11) - 0.5f);
            const float crack = seam < 0.03f ? 0.6f : 1.0f;
            return Shade(colour, (0.75f + 0.4f * body) * crack);
        };
    case ESurface::Moss:
        return [colour, seed](float x, float y) {
            const float clumps = TileFractal(x, y, 8, seed);
            const float dark[3] = {colour[0] * 0.55f, colour[1] * 0.6f, colour[2] * 0.5f};
            return Mix(Shade(colour, 0.9f + 0.25f * TileNoise(x, y, 32, seed + 3)), dark, clumps > 0.55f ? 0.6f : 0.0f);
        };
    case ESurface::Concrete:
        // Cast blocks, four courses a tile, each course offset by half a block.
        return [colour, seed](float x, float y) {
            const int course = int(y * 4.0f);
            const float shifted = x + (course % 2 ? 0.25f : 0.0f);
            // The limits count in cells of different size: 0.04 of a quarter and 0.02 of a half
            // are both 0.01 of the tile, so joints are equally wide both ways.
            const bool joint = JointDistance(y, 4) < 0.04f || JointDistance(shifted, 2) < 0.02f;
            const float stain = TileFractal(x, y, 4, seed);
            return Shade(colour, joint ? 0.62f : 0.86f + 0.22f * stain);
        };
    case ESurface::Planks:
        // Boards with their grain, a dark gap between them and a frame.
        return [colour, seed](float x, float y) {
            const bool frame = x < 0.06f || x > 0.94f || y < 0.06f || y > 0.94f;
            const bool gap = JointDistance(y, 5) < 0.05f;
            // Scaling x stretches the grain along the boards, but it then spans only 4 of its 16
            // cells and does not repeat at the sides; the evenly lit frame hides that edge.
            const float grain = TileNoise(x * 0.25f, y, 16, seed) * 0.6f + TileNoise(x, y, 64, seed + 1) * 0.4f;
            const float light = frame ? 0.7f : (gap ? 0.45f : 0.8f + 0.3f * grain);
            return Shade(colour, light);
        };
    case ESurface::Metal:
        // Painted plates with rivets along their seams and worn spots.
        return [colour, seed](float x, float y) {
            const bool seam = JointDistance(x, 2) < 0.015f || JointDistance(y, 2) < 0.015f;
            const float wear = TileFractal(x, y, 8, seed);
            const float bare[3] = {0.55f, 0.55f, 0.58f};
            const SColour paint = Shade(colour, seam ? 0.6f : 0.9f + 0.15f * TileNoise(x, y, 32, seed + 5));
            return Mix(paint, bare, wear > 0.68f ? 0.5f : 0.0f);
        };
    case ESurface::Cloth:
        return [colour, seed](float x, float y) {
            // At 128 texels a side each thread spans 4 of them, whose distances run 0.125, 0.375,
            // 0.375, 0.125, so the weave adds 0.05 to 0.15.
            const float weave = (JointDistance(x, 32) + JointDistance(y, 32)) * 0.2f;
            return Shade(colour, 0.85f + weave + 0.15f * TileFractal(x, y, 4, seed));
        };
    case ESurface::Skin:
        return [colour, seed](float x, float y) { return Shade(colour, 0.95f + 0.08f * TileFractal(x, y, 4, seed)); };
    }
    return [colour](float, float) { return SColour{colour[0], colour[1], colour[2], 1.0f}; };
}

}  // namespace contentgen
