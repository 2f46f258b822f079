#include "jrxkit/core/particles/ParticleDrawSprites.h"

#include <cmath>

#include "jrxkit/core/particles/ParticleDefinition.h"

namespace jrx {

namespace {

// Sprites sit this far in front of their particle so that they win against
// a surface the particle rests on.
constexpr float kTowardsViewer = 0.1f;

}  // namespace

void BuildSpriteCorners(const SParticle* particles, int count, const float (&view)[16], float* corners)
{
    for (int i = 0; i < count; ++i) {
        const SParticle& particle = particles[i];
        const float* m = particle.matrix.m;
        const float px = m[12], py = m[13], pz = m[14];
        const float x = view[0] * px + view[4] * py + view[8] * pz;
        const float y = view[1] * px + view[5] * py + view[9] * pz;
        const float z = view[2] * px + view[6] * py + view[10] * pz + kTowardsViewer;
        const float sine = std::sin(particle.angle), cosine = std::cos(particle.angle);
        const float p = (sine + cosine) * particle.size;
        const float q = (cosine - sine) * particle.size;
        float* out = corners + 12 * i;
        const float values[12] = {x + p, y - q, z, x + q, y + p, z, x - p, y + q, z, x - q, y - p, z};
        for (int k = 0; k < 12; ++k) out[k] = values[k];
    }
}

int SpriteAnimationFrame(int32_t age, int32_t life, int frameCount)
{
    if (frameCount < 1 || life < 1) return 0;
    const float frame = float(age) / float(life) * float(frameCount - 1);
    if (!(frame > 0.0f)) return 0;
    if (frame >= float(frameCount - 1)) return frameCount - 1;
    return int(frame);
}

}  // namespace jrx
