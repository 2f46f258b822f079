#pragma once
// The vertices of the star and nebula dome: an icosahedron of radius 2000
// whose twenty faces are each cut into 64 triangles lying on the sphere.
// Every triangle carries a randomly placed and turned patch of texture
// space (set 0) and the sphere's longitude and latitude (set 1); every
// vertex a random tint and a brightness that depends only on its position.
//
// The generator starts at 1 and the brightness re-seeds it from the vertex
// position, so the draws depend on the vertices already built: the order of
// the steps below is part of the result, and two builds are equal (within
// one machine: another C library may round sin and atan2 differently).
#include <vector>

#include "jrxkit/core/math/Vector.h"
#include "tvk/object/RandomLcg.h"

// Eleven floats, the dome mesh's vertex layout: position; set 0; set 1;
// tint; brightness (the colour's alpha).
struct SStarSkyVertex {
    float x, y, z;
    float patchU, patchV;
    float sphereU, sphereV;
    float red, green, blue;
    float brightness;
};

// Three texture points of an equilateral triangle and a tint for each.
struct SSkyPatch {
    float s[3], t[3];
    float tint[3][3];
};

class CStarDomeBuilder {
public:
    static constexpr float kRadius = 2000.0f;
    static constexpr int kCuts = 8;
    static constexpr int kVertexCount = 20 * kCuts * kCuts * 3;

    // Appends the whole dome (kVertexCount vertices) in drawing order.
    void Build(std::vector<SStarSkyVertex>& vertices);
    // Appends the n x n triangles of face (a, b, c) on a sphere of `radius`.
    void SubdivideFace(std::vector<SStarSkyVertex>& vertices, const jrx::SVec3& a, const jrx::SVec3& b,
                       const jrx::SVec3& c, float radius, int n);
    // Sixteen draws: the patch's three points (side `size`) and tints.
    void RandomPatch(SSkyPatch& patch, float size);
    // Longitude u and latitude v (-0.5 at the bottom pole to 1.5 at the top);
    // u moves by 1 to lie within 0.5 of `referenceU`.
    static void SphereTexCoords(const jrx::SVec3& position, float referenceU, float& u, float& v);
    // Re-seeds the generator from the position (any coordinate 0 seeds 0),
    // then 0.19 to 0.91 from two draws.
    float VertexBrightness(const jrx::SVec3& position);

    tvk::CRandomLcg& Random() { return random; }

private:
    tvk::CRandomLcg random{1};
};
