/*
 * Builds a static mesh that holds the same small shape once per particle, with the particle's
 * number as the third coordinate. The mesh's entry in kParticleMeshes decides between quad and
 * six-vertex line, and that picks both the corner table and the matching index pattern.
 */
#include "VyxLib/effects/ParticleMeshes.h"

#include <cstdint>
#include <vector>

#include "jrxkit/core/models/MeshBase.h"

namespace {

constexpr float kWorldExtent = 1.0e6f;
constexpr float kQuadCorners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
constexpr float kLineCorners[6][2] = {{-1, -1}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 1}};
constexpr uint16_t kQuadIndices[6] = {0, 1, 3, 0, 3, 2};
constexpr uint16_t kLineIndices[12] = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};

}  // namespace

void BuildParticleMesh(jrx::MeshBase& mesh, int index)
{
    // `index` is not checked and must lie within the table.
    const SParticleMeshSpec& spec = kParticleMeshes[index];
    const bool quad = spec.verticesPerParticle == 4;
    const float(*corners)[2] = quad ? kQuadCorners : kLineCorners;
    const uint16_t* pattern = quad ? kQuadIndices : kLineIndices;
    const int perParticle = quad ? 6 : 12;
    const int32_t format[jrx::kVertexComponents] = {3, 0, 0, 0, 0, 0, 0};
    mesh.SetVertexFormat(format, 1.0f);
    mesh.AllocVertices(spec.particles * spec.verticesPerParticle);
    std::vector<uint16_t> indices;
    indices.reserve(size_t(spec.particles * perParticle));
    for (int p = 0; p < spec.particles; ++p) {
        const int first = p * spec.verticesPerParticle;
        for (int v = 0; v < spec.verticesPerParticle; ++v) {
            const float vertex[3] = {corners[v][0], corners[v][1], float(p)};
            mesh.AddVertex(vertex);
        }
        // The pattern is shifted by the particle's first vertex: quad 2 starts at vertex 8 and
        // gives 8, 9, 11, 8, 11, 10. The largest mesh has 200 * 4 = 800 vertices, so 16 bits are
        // enough; more than 65536 would wrap in this cast.
        for (int i = 0; i < perParticle; ++i) indices.push_back(uint16_t(first + pattern[i]));
    }
    // The shader places the particles anywhere in the world: a box that
    // holds every place keeps the culling from dropping a live system.
    mesh.SetBoundingBox({kWorldExtent, kWorldExtent, kWorldExtent}, {-kWorldExtent, -kWorldExtent, -kWorldExtent});
    mesh.AllocPrimitiveGroups(1);
    mesh.SetPrimitiveGroup16(0, jrx::gtList, indices.data(), int(indices.size()));
}
