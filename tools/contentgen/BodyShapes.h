#pragma once
// The shapes skinned bodies are built from: tapered limbs between two
// joints, rounded blobs (heads, hands, joints) and blocks, each following
// one bone and painted by one swatch of its model's texture, so that a
// body of a dozen parts reads as a head, a torso, arms and legs with their
// armour, cloth, skin and boots under the battle camera.
#include <cstdint>
#include <string>
#include <vector>

#include "TexturePaint.h"

namespace contentgen {

// The swatches of a body's texture: a 4 x 4 grid of colours.
enum EBodySwatch : int {
    kArmour,
    kArmourTrim,
    kCloth,
    kBoots,
    kSkin,
    kHair,
    kVisor,
    kGear,
    kWebbing,
    kEyes,
    kBodySwatches
};

struct SSkinVertex {
    float position[3];
    float uv[2];
    float normal[3];
    const char* bone;
};

class CBodyShapes {
public:
    // A limb from `from` to `to`: an eight-sided tube whose radii (across,
    // front to back) go from `fromRadius` to `toRadius`, closed at both ends.
    void Limb(const char* bone, const float (&from)[3], const float (&to)[3], const float (&fromRadius)[2],
              const float (&toRadius)[2], int swatch);
    // A blob around `centre` with the three half-axes `radii`.
    void Blob(const char* bone, const float (&centre)[3], const float (&radii)[3], int swatch);
    // A block from `low` to `high`.
    void Block(const char* bone, const float (&low)[3], const float (&high)[3], int swatch);

    const std::vector<SSkinVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }

private:
    void Vertex(const char* bone, const float (&at)[3], const float (&normal)[3], int swatch);
    void Fan(uint32_t centre, uint32_t ring, int sides, bool reversed);

    std::vector<SSkinVertex> vertices;
    std::vector<uint32_t> indices;
};

// The texture coordinates of the middle of `swatch`.
void SwatchCentre(int swatch, float (&uv)[2]);

// A texture of `colours` (kBodySwatches of them), each swatch with a
// little grain of its own so that large parts do not look painted flat.
PixelFunction BodySwatchLook(const std::vector<SColour>& colours);

}  // namespace contentgen
