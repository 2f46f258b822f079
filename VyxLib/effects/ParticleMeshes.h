#pragma once
// The six static meshes of the effect systems. Every vertex is a position
// only: (corner a, corner b, particle index); the effect's vertex program
// reads the particle's entry of its states array and places the corner from
// it. One triangle list with 16-bit indices per mesh.
//
// Corner values, chosen with the shaders of content/shaders/particles*:
// - quads (meshes 0, 1: sprites and points; 3: streaks; 4: tracers): the
//   corners (-1, -1), (1, -1), (-1, 1), (1, 1) in that order, triangles
//   (4p, 4p+1, 4p+3) and (4p, 4p+3, 4p+2). For the line quads a is -1 at
//   the head (or tracer start) and 1 at the tail, b the side.
// - six-vertex lines (meshes 2, 5: sparks and lightning): three rows along
//   the line, a = -1 head, 0 middle, 1 tail, each with the sides b = -1
//   and 1; the middle row is widened by the shader, so the line tapers to
//   its ends. Triangles (6p, 6p+1, 6p+3), (6p, 6p+3, 6p+2), (6p+2, 6p+3,
//   6p+5), (6p+2, 6p+5, 6p+4).
namespace jrx {
class MeshBase;
}

struct SParticleMeshSpec {
    const char* name;
    int particles;
    int verticesPerParticle;  // 4 or 6
};

inline constexpr SParticleMeshSpec kParticleMeshes[6] = {
    {"particleSimpleMesh", 100, 4}, {"particleSimpleMesh2", 200, 4}, {"particleLineMesh1", 100, 6},
    {"particleLineMesh1b", 100, 4}, {"particleLineMesh2", 66, 4},    {"particleLineMesh3", 100, 6},
};

// Fills an empty mesh with mesh `index` (0..5): format, vertices, group.
void BuildParticleMesh(jrx::MeshBase& mesh, int index);
