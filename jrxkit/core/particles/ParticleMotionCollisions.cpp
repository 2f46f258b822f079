// Collisions of simulated particles with the scene's geometry, and clipping
// at the scene's box.
#include <cfloat>

#include "jrxkit/core/particles/ParticleStepMath.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/scene/UScene.h"

namespace jrx {

namespace {

// Bounces off the scene keep this share of CONTACT_COEF.
constexpr float kSceneContactFactor = 0.4f;
// CLIP values.
constexpr int kClipWrap = 1;
constexpr int kClipHide = 2;

// The scene's box is empty while nothing has grown it.
bool IsEmpty(const SAABox3& box) { return box.min.x == FLT_MAX || box.max.x == -FLT_MAX; }

}  // namespace

bool CParticleSystem::CollideWithScene(SParticle& particle, const SVec3& position, SVec3& q, float dt)
{
    const SVec3 start = worldMatrix ? worldMatrix->TransformPoint(position) : position;
    const SVec3 end = worldMatrix ? worldMatrix->TransformPoint(q) : q;
    SVec3 point{0.0f, 0.0f, 0.0f};
    SVec3 normal{0.0f, 0.0f, 0.0f};
    if (!scene->SegmentTest(start, end, point, normal)) return false;
    if (contactCoef == 0.0f) {
        particle.velocity = {0.0f, 0.0f, 0.0f};
    } else {
        if (const SMat4_4* inverse = worldMatrix ? GetWorldInverse() : nullptr) {
            const SVec3 sceneNormal = normal;
            inverse->RotateVectorTo(sceneNormal, normal);
        }
        // Off the scene the particle keeps no friction or resilience of its
        // own: both parts keep the same share of its speed.
        particle.velocity =
            particle_math::Bounced(particle.velocity, normal, 1.0f, 1.0f, 0.0f, contactCoef * kSceneContactFactor);
    }
    q = position + dt * particle.velocity;
    return true;
}

bool CParticleSystem::ClipsAtScene() const { return scene && (clip == kClipWrap || clip == kClipHide); }

void CParticleSystem::Clip(int i, SVec3& q)
{
    if (!ClipsAtScene()) return;
    const SAABox3& box = scene->GetBoundBox();
    // An empty box would move wrapped particles by an infinite length.
    if (IsEmpty(box)) return;
    const SVec3 w = worldMatrix ? worldMatrix->TransformPoint(q) : q;
    if (clip == kClipHide) {
        if (w.x < box.min.x || w.x > box.max.x || w.y < box.min.y || w.y > box.max.y || w.z < box.min.z) {
            HideParticle(i);
            ++clippedCount;
        }
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float span = box.max.Get(axis) - box.min.Get(axis);
        if (w.Get(axis) < box.min.Get(axis))
            q.SetComponent(axis, q.Get(axis) + span);
        else if (w.Get(axis) > box.max.Get(axis))
            q.SetComponent(axis, q.Get(axis) - span);
    }
    // Only the floor wraps: what falls through it comes back at the top.
    if (w.z < box.min.z) q.z += box.max.z - box.min.z;
}

}  // namespace jrx
