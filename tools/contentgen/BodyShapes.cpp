/*
 * Builds skinned meshes from simple solids by appending to two shared lists, vertices and triangle
 * indices. Limb, Blob and Block each take the vertex count before adding their own vertices and
 * offset their indices from it, so shapes can be added in any order without sharing vertices.
 * Triangles run counter-clockwise seen from outside. SwatchCentre and BodySwatchLook use the same
 * grid, one to place a vertex in the texture, the other to paint it.
 */
#include "BodyShapes.h"

#include <cmath>

#include "SurfacePaint.h"
#include "jrxkit/core/math/Angles.h"

namespace contentgen {

namespace {

constexpr int kSwatchGrid = 4;
// Blob uses this count too, so a change here reshapes both limbs and blobs.
constexpr int kLimbSides = 8;
constexpr int kBlobRings = 6;

// A zero vector is left as it is, so a limb whose ends coincide shrinks to a point instead of
// filling with NaNs.
void Normalize(float (&v)[3])
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length <= 0.0f) return;
    for (float& axis : v) axis /= length;
}

// `out` must not be `a` or `b`: it is written while they are still being read.
void Cross(const float (&a)[3], const float (&b)[3], float (&out)[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

}  // namespace

// Swatches count along a row first: 5 is column 1, row 1, giving uv (1.5 / 4, 1.5 / 4) = (0.375,
// 0.375).
void SwatchCentre(int swatch, float (&uv)[2])
{
    uv[0] = (float(swatch % kSwatchGrid) + 0.5f) / float(kSwatchGrid);
    uv[1] = (float(swatch / kSwatchGrid) + 0.5f) / float(kSwatchGrid);
}

PixelFunction BodySwatchLook(const std::vector<SColour>& colours)
{
    return [colours](float x, float y) {
        // At x = 1 the product is 4, one past the last column, so it is held to 3.
        const int column = std::min(int(x * kSwatchGrid), kSwatchGrid - 1);
        const int row = std::min(int(y * kSwatchGrid), kSwatchGrid - 1);
        const size_t swatch = size_t(row * kSwatchGrid + column);
        // Ten colours leave cells 10 to 15 grey.
        const SColour base = swatch < colours.size() ? colours[swatch] : SColour{0.5f, 0.5f, 0.5f, 1.0f};
        const float grain = 0.94f + 0.12f * TileNoise(x, y, 32, uint32_t(swatch) + 5);
        return SColour{base.r * grain, base.g * grain, base.b * grain, 1.0f};
    };
}

// Only the bone's pointer is stored, so the name must outlive the vertex list.
void CBodyShapes::Vertex(const char* bone, const float (&at)[3], const float (&normal)[3], int swatch)
{
    SSkinVertex v{{at[0], at[1], at[2]}, {}, {normal[0], normal[1], normal[2]}, bone};
    SwatchCentre(swatch, v.uv);
    vertices.push_back(v);
}

// Triangles from the vertex `centre` to the ring of `sides` vertices that
// starts at `ring`; `reversed` turns them to face the other way.
void CBodyShapes::Fan(uint32_t centre, uint32_t ring, int sides, bool reversed)
{
    for (int side = 0; side < sides; ++side) {
        const uint32_t a = ring + uint32_t(side), b = ring + uint32_t((side + 1) % sides);
        if (reversed)
            indices.insert(indices.end(), {centre, b, a});
        else
            indices.insert(indices.end(), {centre, a, b});
    }
}

void CBodyShapes::Limb(const char* bone, const float (&from)[3], const float (&to)[3], const float (&fromRadius)[2],
                       const float (&toRadius)[2], int swatch)
{
    float axis[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    Normalize(axis);
    // The tube's "across" runs along x where it can, its "front" along y.
    float across[3] = {1.0f, 0.0f, 0.0f};
    // With the axis along x the cross product below would vanish, so y takes over as the starting
    // direction.
    if (std::fabs(axis[0]) > 0.9f) across[0] = 0.0f, across[1] = 1.0f;
    float front[3];
    Cross(axis, across, front);
    Normalize(front);
    // The starting direction need not be square to the axis; this second product makes it so.
    Cross(front, axis, across);
    Normalize(across);
    const auto ring = [&](const float(&centre)[3], const float(&radius)[2]) {
        const auto first = uint32_t(vertices.size());
        for (int side = 0; side < kLimbSides; ++side) {
            const float angle = 2.0f * jrx::kPi * float(side) / float(kLimbSides);
            const float c = std::cos(angle), s = std::sin(angle);
            float at[3], normal[3];
            for (int i = 0; i < 3; ++i) {
                at[i] = centre[i] + across[i] * c * radius[0] + front[i] * s * radius[1];
                // The radii are swapped because an ellipse's normal leans towards its short side,
                // and this form needs no division. With radii 2 and 1 at 45 degrees the point is
                // (1.41, 0.71) and the normal points along (0.71, 1.41).
                normal[i] = across[i] * c * radius[1] + front[i] * s * radius[0];
            }
            Normalize(normal);
            Vertex(bone, at, normal, swatch);
        }
        return first;
    };
    const uint32_t bottom = ring(from, fromRadius), top = ring(to, toRadius);
    for (int side = 0; side < kLimbSides; ++side) {
        const uint32_t a = bottom + uint32_t(side), b = bottom + uint32_t((side + 1) % kLimbSides);
        const uint32_t c = top + uint32_t((side + 1) % kLimbSides), d = top + uint32_t(side);
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
    // The ends, closed by fans around their centres.
    const float down[3] = {-axis[0], -axis[1], -axis[2]};
    // Each cap gets its own ring, because the tube's vertices have sideways normals and a flat end
    // needs them along the axis. The ring's normals are overwritten after it is added.
    const auto bottomCentre = uint32_t(vertices.size());
    Vertex(bone, from, down, swatch);
    const uint32_t bottomCap = ring(from, fromRadius);
    for (uint32_t i = 0; i < uint32_t(kLimbSides); ++i)
        for (int k = 0; k < 3; ++k) vertices[bottomCap + i].normal[k] = down[k];
    Fan(bottomCentre, bottomCap, kLimbSides, true);
    const auto topCentre = uint32_t(vertices.size());
    Vertex(bone, to, axis, swatch);
    const uint32_t topCap = ring(to, toRadius);
    for (uint32_t i = 0; i < uint32_t(kLimbSides); ++i)
        for (int k = 0; k < 3; ++k) vertices[topCap + i].normal[k] = axis[k];
    Fan(topCentre, topCap, kLimbSides, false);
}

void CBodyShapes::Blob(const char* bone, const float (&centre)[3], const float (&radii)[3], int swatch)
{
    const auto first = uint32_t(vertices.size());
    for (int ring = 0; ring <= kBlobRings; ++ring) {
        // Rings 0 to 6 climb from -90 to 90 degrees in steps of 30. The first and last shrink to
        // the poles, where one triangle of each quad has no area.
        const float elevation = jrx::kPi * (float(ring) / float(kBlobRings) - 0.5f);
        for (int side = 0; side < kLimbSides; ++side) {
            const float around = 2.0f * jrx::kPi * float(side) / float(kLimbSides);
            const float unit[3] = {std::cos(elevation) * std::cos(around), std::cos(elevation) * std::sin(around),
                                   std::sin(elevation)};
            const float at[3] = {centre[0] + radii[0] * unit[0], centre[1] + radii[1] * unit[1],
                                 centre[2] + radii[2] * unit[2]};
            // Dividing by the half-axes gives the ellipsoid's true normal, so none of them may be
            // zero.
            float normal[3] = {unit[0] / radii[0], unit[1] / radii[1], unit[2] / radii[2]};
            Normalize(normal);
            Vertex(bone, at, normal, swatch);
        }
    }
    for (int ring = 0; ring < kBlobRings; ++ring) {
        for (int side = 0; side < kLimbSides; ++side) {
            const uint32_t a = first + uint32_t(ring * kLimbSides + side);
            const uint32_t b = first + uint32_t(ring * kLimbSides + (side + 1) % kLimbSides);
            const uint32_t c = b + uint32_t(kLimbSides), d = a + uint32_t(kLimbSides);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
}

void CBodyShapes::Block(const char* bone, const float (&low)[3], const float (&high)[3], int swatch)
{
    // Each corner picks `low` (0) or `high` (1) per axis, listed to wind outwards; `low` must stay
    // below `high` for that to hold. Faces share no corners, 24 vertices in all, so edges stay
    // sharp.
    static const int kFaces[6][4][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}},
    };
    static const float kNormals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    for (int face = 0; face < 6; ++face) {
        const auto first = uint32_t(vertices.size());
        for (const auto& pick : kFaces[face]) {
            const float at[3] = {pick[0] ? high[0] : low[0], pick[1] ? high[1] : low[1], pick[2] ? high[2] : low[2]};
            Vertex(bone, at, kNormals[face], swatch);
        }
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

}  // namespace contentgen
