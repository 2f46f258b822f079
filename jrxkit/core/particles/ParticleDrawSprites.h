#pragma once
// The processor side of sprite drawing, kept free of GL so that it can be
// checked without a context: the camera-facing corners of the sprites and
// the animation frame a particle shows at its age.
#include <cstdint>

namespace jrx {

class CParticleRecords;
struct SParticle;

// Writes 12 floats a particle into `corners` (corner 0 to 3, x y z each) for
// `count` particles. `view` is the column-major model-view matrix; only its
// rotation part turns the particle position into view orientation, because
// the caller draws them under that matrix with the rotation replaced by the
// identity. Each sprite is a square of half-width `size` turned by `angle`
// about the view axis and moved 0.1 towards the viewer.
void BuildSpriteCorners(const SParticle* particles, int count, const float (&view)[16], float* corners);
// The same, each particle read from where its newest values are, so that
// drawing after a four-at-a-time walk copies nothing back into the records.
void BuildSpriteCorners(const CParticleRecords& particles, int count, const float (&view)[16], float* corners);

// The frame, 0 to frameCount - 1, of an animation played once over a
// particle's life: trunc(age / life * (frameCount - 1)), clamped so that
// ages beyond the life, a life of 0 and negative values stay in range.
int SpriteAnimationFrame(int32_t age, int32_t life, int frameCount);

}  // namespace jrx
