/*
 * Turns particle positions into sprite corners in view orientation and picks animation frames,
 * without touching GL. Both BuildSpriteCorners write particle i at corners + 12 * i, so the layout
 * is the same whichever source the values come from. The one for records works quad by quad and
 * hands a quad without newest lanes to the one for plain records.
 */
#include "jrxkit/core/particles/ParticleDrawSprites.h"

#include <algorithm>
#include <cmath>

#include "jrxkit/core/particles/ParticleDefinition.h"
#include "jrxkit/core/particles/ParticleRecords.h"

namespace jrx {

namespace {

// Sprites sit this far in front of their particle so that they win against
// a surface the particle rests on.
constexpr float kTowardsViewer = 0.1f;

// The 12 corner floats of one sprite. Folded into each loop: as a call it
// costs a fifth of a sprite.
[[gnu::always_inline]] inline void SpriteCorners(float px, float py, float pz, float angle, float size,
                                                 const float (&view)[16], float* out)
{
    const float x = view[0] * px + view[4] * py + view[8] * pz;
    const float y = view[1] * px + view[5] * py + view[9] * pz;
    const float z = view[2] * px + view[6] * py + view[10] * pz + kTowardsViewer;
    const float sine = std::sin(angle), cosine = std::cos(angle);
    // With angle 0 and size 2 both p and q are 2, giving the corners (x+2, y-2), (x+2, y+2), (x-2,
    // y+2) and (x-2, y-2).
    const float p = (sine + cosine) * size;
    const float q = (cosine - sine) * size;
    const float values[12] = {x + p, y - q, z, x + q, y + p, z, x - p, y + q, z, x - q, y - p, z};
    for (int k = 0; k < 12; ++k) out[k] = values[k];
}

}  // namespace

void BuildSpriteCorners(const SParticle* particles, int count, const float (&view)[16], float* corners)
{
    for (int i = 0; i < count; ++i) {
        const SParticle& particle = particles[i];
        const float* m = particle.matrix.m;
        SpriteCorners(m[12], m[13], m[14], particle.angle, particle.size, view, corners + 12 * i);
    }
}

void BuildSpriteCorners(const CParticleRecords& particles, int count, const float (&view)[16], float* corners)
{
    constexpr int kQuad = int(CParticleRecords::kQuad);
    for (int first = 0; first < count; first += kQuad) {
        // The last quad may be partly filled: 10 particles in quads of four give 4, 4 and 2.
        const int inQuad = std::min(kQuad, count - first);
        float* out = corners + 12 * first;
        if (const SParticleQuad* quad = particles.NewestLanes(size_t(first / kQuad))) {
            for (int r = 0; r < inQuad; ++r)
                SpriteCorners(quad->position[0][r], quad->position[1][r], quad->position[2][r], quad->angle[r],
                              quad->size[r], view, out + 12 * r);
        } else {
            BuildSpriteCorners(&particles[size_t(first)], inQuad, view, out);
        }
    }
}

int SpriteAnimationFrame(int32_t age, int32_t life, int frameCount)
{
    // Guards the division and an empty animation.
    if (frameCount < 1 || life < 1) return 0;
    const float frame = float(age) / float(life) * float(frameCount - 1);
    if (!(frame > 0.0f)) return 0;
    // Tested before the conversion, since a float too large for int has no defined result. Halfway
    // through life, 11 frames give 0.5 * 10 = frame 5; the last frame appears only once age
    // reaches life.
    if (frame >= float(frameCount - 1)) return frameCount - 1;
    return int(frame);
}

}  // namespace jrx
