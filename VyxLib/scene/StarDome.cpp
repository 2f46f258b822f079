/*
 * Generates the sky dome as a plain triangle list. Build places the twelve corners of an
 * icosahedron and passes its twenty faces to SubdivideFace, which cuts each into a grid pushed out
 * to the sphere. For every small triangle RandomPatch picks texture points and tints, then
 * SphereTexCoords and VertexBrightness complete its three vertices. All draws come from one
 * generator that VertexBrightness re-seeds, so reordering faces, triangles or draws changes the
 * sky.
 */
#include "VyxLib/scene/StarDome.h"

#include <cmath>
#include <cstdint>

#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace {

// The ring angles and the corner angle of the dome as the sky was tuned:
// 64 degrees instead of an exact icosahedron's 1.1071487, and steps that
// are the constants themselves rather than values derived from pi.
constexpr float kRingStep = 1.256636f;
// Half of kRingStep, so each lower corner sits midway between two upper ones.
constexpr float kRingOffset = 0.628318f;
constexpr float kCornerAngle = 1.1170107f;
constexpr float kTurn = 1.0471967f;  // 60 degrees: the patch's second side

float Draw(tvk::CRandomLcg& random) { return float(random.Next()); }

jrx::SVec3 Mix(const jrx::SVec3& a, float wa, const jrx::SVec3& b, float wb)
{
    return {wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z};
}

}  // namespace

void CStarDomeBuilder::Build(std::vector<SStarSkyVertex>& vertices)
{
    // The corner angle is measured from the z axis: 64 degrees at radius 2000 gives rings of
    // radius about 1798 at heights of about +877 and -877.
    const float ringRadius = kRadius * std::sin(kCornerAngle);
    const float ringHeight = kRadius * std::cos(kCornerAngle);
    const jrx::SVec3 top{0.0f, 0.0f, kRadius}, bottom{0.0f, 0.0f, -kRadius};
    jrx::SVec3 upper[5], lower[5];
    for (int i = 0; i < 5; ++i) {
        const float up = float(i) * kRingStep, down = float(i) * kRingStep + kRingOffset;
        upper[i] = {ringRadius * std::cos(up), ringRadius * std::sin(up), ringHeight};
        lower[i] = {ringRadius * std::cos(down), ringRadius * std::sin(down), -ringHeight};
    }
    vertices.reserve(vertices.size() + kVertexCount);
    for (int i = 0; i < 5; ++i) {
        const int j = (i + 1) % 5;
        // Each step adds a top face, a bottom face and two faces of the band between the rings.
        // Seen from outside, the corners run counter-clockwise in all four, which is why the
        // bottom face takes lower[j] before lower[i].
        SubdivideFace(vertices, top, upper[i], upper[j], kRadius, kCuts);
        SubdivideFace(vertices, bottom, lower[j], lower[i], kRadius, kCuts);
        SubdivideFace(vertices, upper[i], lower[i], upper[j], kRadius, kCuts);
        SubdivideFace(vertices, lower[i], lower[j], upper[j], kRadius, kCuts);
    }
}

void CStarDomeBuilder::SubdivideFace(std::vector<SStarSkyVertex>& vertices, const jrx::SVec3& a, const jrx::SVec3& b,
                                     const jrx::SVec3& c, float radius, int n)
{
    // At least 1, so that n = 0 does not divide by zero; it then yields the single point a and no
    // triangles.
    const float d = float(n > 1 ? n : 1);
    std::vector<std::vector<jrx::SVec3>> grid(size_t(n) + 1);
    // Row r holds r + 1 points running from edge a-b to edge a-c. With n = 8, row 4 starts halfway
    // along a-b and has five points.
    for (int r = 0; r <= n; ++r) {
        const jrx::SVec3 p = Mix(b, float(r) / d, a, (d - float(r)) / d);
        const jrx::SVec3 q = Mix(c, float(r) / d, a, (d - float(r)) / d);
        const float e = float(r > 1 ? r : 1);
        for (int k = 0; k <= r; ++k) {
            jrx::SVec3 point = Mix(q, float(k) / e, p, (e - float(k)) / e);
            // The mixed point lies on the flat face; normalizing and scaling moves it onto the
            // sphere.
            jrx::NormalizeVec3(&point);
            grid[size_t(r)].push_back({point.x * radius, point.y * radius, point.z * radius});
        }
    }
    auto triangle = [&](const jrx::SVec3& v0, const jrx::SVec3& v1, const jrx::SVec3& v2) {
        SSkyPatch patch;
        // Drawn before the vertices, because VertexBrightness re-seeds the generator: the next
        // triangle's patch follows from this one's last vertex.
        RandomPatch(patch, 0.2f);
        // The second vertex takes the patch's third point and the third
        // vertex its second.
        const jrx::SVec3* corners[3] = {&v0, &v1, &v2};
        const int patchPoint[3] = {0, 2, 1};
        float firstU = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const jrx::SVec3& position = *corners[i];
            const int p = patchPoint[i];
            SStarSkyVertex vertex;
            vertex.x = position.x;
            vertex.y = position.y;
            vertex.z = position.z;
            vertex.red = patch.tint[p][0];
            vertex.green = patch.tint[p][1];
            vertex.blue = patch.tint[p][2];
            vertex.brightness = VertexBrightness(position);
            vertex.patchU = patch.s[p];
            vertex.patchV = patch.t[p];
            // The first vertex is placed near 0 and the others near the first, so a triangle
            // across the longitude seam does not stretch over the whole texture. Raw values 0.98
            // and 0.01 become -0.02 and 0.01.
            SphereTexCoords(position, i == 0 ? 0.0f : firstU, vertex.sphereU, vertex.sphereV);
            if (i == 0) firstU = vertex.sphereU;
            vertices.push_back(vertex);
        }
    };
    for (int r = 0; r < n; ++r)
        for (int k = 0; k <= r; ++k) {
            const auto& row = grid[size_t(r)];
            const auto& next = grid[size_t(r) + 1];
            // Both triangle forms reverse the face's winding, so they run counter-clockwise seen
            // from inside the dome. Row r gives r + 1 of the first form and r of the second, 64 in
            // total for n = 8.
            triangle(row[size_t(k)], next[size_t(k) + 1], next[size_t(k)]);
            if (k < r) triangle(row[size_t(k)], row[size_t(k) + 1], next[size_t(k) + 1]);
        }
}

void CStarDomeBuilder::RandomPatch(SSkyPatch& patch, float size)
{
    patch.s[0] = Draw(random) / 32768.0f;
    patch.t[0] = Draw(random) / 32768.0f;
    float angle = (Draw(random) * 2.0f / 32767.0f - 1.0f) * jrx::kRoundPi;
    patch.s[1] = patch.s[0] + size * std::cos(angle);
    patch.t[1] = patch.t[0] + size * std::sin(angle);
    // One bit picks the side on which the third point lies. A turn of 60 degrees either way keeps
    // the triangle equilateral, but mirrors it.
    angle += (random.Next() & 16) ? kTurn : -kTurn;
    patch.s[2] = patch.s[0] + size * std::cos(angle);
    patch.t[2] = patch.t[0] + size * std::sin(angle);
    for (float(&tint)[3] : patch.tint) {
        // The shared base keeps a tint close to grey: channels differ by at most 0.25 and do not
        // exceed 1.
        const float base = Draw(random) / 32767.0f * 0.75f;
        for (float& channel : tint) channel = base + Draw(random) / 32767.0f * 0.25f;
    }
}

// Longitude is measured from the y axis: +y gives u 0.5 and +x gives 0.75, which a reference of 0
// moves to -0.25.
void CStarDomeBuilder::SphereTexCoords(const jrx::SVec3& position, float referenceU, float& u, float& v)
{
    u = (std::atan2(position.x, position.y) + jrx::kRoundPi) * 0.15915483f;
    v = std::atan2(position.z, std::sqrt(position.x * position.x + position.y * position.y)) * 0.31831014f * 2.0f +
        0.5f;
    if (u - referenceU > 0.5f)
        u -= 1.0f;
    else if (u - referenceU < -0.5f)
        u += 1.0f;
}

// Neighbouring triangles repeat their shared corners, so the seed comes from the position to give
// equal points equal brightness. The shift drops the low four bits: a product of 1000 seeds 62.
// Multiplying two draws favours dim vertices; two half-range draws give about 0.37.
float CStarDomeBuilder::VertexBrightness(const jrx::SVec3& position)
{
    const double product = double(position.z) * double(position.y) * double(position.x);
    const int32_t low = int32_t(uint32_t(uint64_t(int64_t(product))));
    random.Seed(uint32_t(low >> 4));
    const float r1 = Draw(random), r2 = Draw(random);
    return r1 * r2 / (32767.0f * 32767.0f) * 0.72f + 0.19f;
}
