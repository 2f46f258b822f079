// Start-value generators: the ten kinds that draw a particle's start
// position, velocity or spin, and the random point on a model's surface.
#include <algorithm>
#include <cmath>

#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/LinkInfo.h"
#include "jrxkit/core/models/MeshBase.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/math/VectorRoutines.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

namespace {

// The angle of one generator integer, 2 pi / 32767.
constexpr float kAngleStep = 0.00019175345f;
// Beyond this |n . x| the cylinder's reference direction is y instead of x.
constexpr float kReferenceSwitch = 0.999f;

SVec3 Vector(const float* p) { return {p[0], p[1], p[2]}; }

// A random index below `count` (> 0).
int DrawIndex(int count) { return int(uint32_t(DrawParticleInt()) % uint32_t(count)); }

SVec3 SampleBox(const float* p)
{
    SVec3 out;
    for (int k = 0; k < 3; ++k) out.SetComponent(k, p[k] + DrawParticleUnit() * (p[3 + k] - p[k]));
    return out;
}

SVec3 SampleParallelogram(const float* p)
{
    const float u1 = DrawParticleUnit();
    const float u2 = DrawParticleUnit();
    return Vector(p) + u1 * Vector(p + 3) + u2 * Vector(p + 6);
}

SVec3 SampleSphere(const float* p)
{
    // The first draw is the z component.
    const float s1 = DrawParticleUnit() - 0.5f;
    const float s2 = DrawParticleUnit() - 0.5f;
    const float s3 = DrawParticleUnit() - 0.5f;
    SVec3 direction{s3, s2, s1};
    NormalizeVec3(&direction);
    const float radius = p[3] == p[4] ? p[3] : p[3] + DrawParticleUnit() * (p[4] - p[3]);
    return Vector(p) + radius * direction;
}

// Cylinder, or a cone whose radius grows from 0 at B to its full size at B + A.
SVec3 SampleCylinder(const float* p, bool cone)
{
    const float h = DrawParticleUnit();
    const float theta = float(DrawParticleInt()) * kAngleStep;
    const float rho = p[6] + DrawParticleUnit() * (p[7] - p[6]);
    const float scale = cone ? h : 1.0f;
    const float a = rho * std::cos(theta) * scale;
    const float b = rho * std::sin(theta) * scale;
    const SVec3 axis = Vector(p + 3);
    SVec3 n = axis;
    NormalizeVec3(&n);
    const SVec3 reference = std::fabs(n.x) > kReferenceSwitch ? SVec3{0.0f, 1.0f, 0.0f} : SVec3{1.0f, 0.0f, 0.0f};
    // e1 is not normalised: an axis slanted towards the reference narrows
    // the circle along e1, as effects were made with.
    const SVec3 e1 = reference - reference.Dot(n) * n;
    const SVec3 e2 = n.Cross(e1);
    return Vector(p) + h * axis + a * e1 + b * e2;
}

}  // namespace

SVec3 CParticleSystem::SampleGenerator(int i, const SParticleGenerator& generator)
{
    const float* p = generator.params;
    switch (generator.kind) {
    case SParticleGenerator::kPoint: return generator.Base();
    case SParticleGenerator::kBox: return SampleBox(p);
    case SParticleGenerator::kSegment: return generator.Base() + DrawParticleUnit() * Vector(p + 3);
    case SParticleGenerator::kParallelogram: return SampleParallelogram(p);
    case SParticleGenerator::kSphere: return SampleSphere(p);
    case SParticleGenerator::kCylinder:
    case SParticleGenerator::kCone: return SampleCylinder(p, generator.kind == SParticleGenerator::kCone);
    case SParticleGenerator::kGaussian: {
        const float x = RandomSpread(p[3]);
        const float y = RandomSpread(p[3]);
        const float z = RandomSpread(p[3]);
        return generator.Base() + SVec3{x, y, z};
    }
    case SParticleGenerator::kPath: return SamplePath(i, generator);
    case SParticleGenerator::kSurface: {
        const int meshes = genModel ? genModel->GetMeshCount() : 0;
        if (meshes < 1) return {0.0f, 0.0f, 0.0f};
        return SampleSurface(genModel->GetMesh(DrawIndex(meshes)), generator);
    }
    default: return {0.0f, 0.0f, 0.0f};
    }
}

SVec3 CParticleSystem::SampleSurface(MeshBase* mesh, const SParticleGenerator& generator)
{
    // Meshes that give no point leave the particle at the origin, as a
    // system without a generator model does.
    const SVec3 none{0.0f, 0.0f, 0.0f};
    if (!mesh) return none;
    const int groups = std::min(mesh->GetGroupCount(), mesh->GetGroupSlots());
    if (groups < 1) return none;
    const SPrimitiveGroup& group = mesh->GetGroup(DrawIndex(groups));
    if (group.type != gtList) return none;
    const size_t stored = group.indexSize == 4 ? group.indices32.size() : group.indices16.size();
    const int triangles = int(std::min(size_t(std::max(group.indexCount, 0)), stored) / 3);
    if (triangles < 1) return none;
    const int first = DrawIndex(triangles) * 3;
    SVec3 corner[3];
    for (int k = 0; k < 3; ++k) {
        const uint32_t vertex = group.Index(first + k);
        if (vertex >= uint32_t(std::max(mesh->GetVertexCount(), 0))) return none;
        corner[k] = mesh->GetPosition(int(vertex));
    }
    float s = DrawParticleUnit();
    float t = DrawParticleUnit();
    if (s + t > 1.0f) {
        s = 1.0f - s;
        t = 1.0f - t;
    }
    const SVec3 point = corner[0] + s * (corner[1] - corner[0]) + t * (corner[2] - corner[0]) + generator.Base();
    const LinkInfo* link = mesh->GetLink();
    if (link && link->GetLinkType() == LinkInfo::kNormal && link->GetBoneLinkCount() > 0)
        return link->GetBoneMatrix(0)->TransformPoint(point);
    return point;
}

}  // namespace jrx
