// Creating one particle: start values from the generators, placement by the
// emitter matrix, and the random spreads of life, mass, spin, colour, size
// and picture. The draws follow a fixed order so that a seed repeats a run.
#include <climits>
#include <cmath>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

namespace {

// Makes the mean absolute value of RandomSpread about sigma (float bits 0x3FA08067).
constexpr float kSpreadScale = 1.2539185f;
// The largest float below 2^31, so that the conversion stays defined.
constexpr float kMaxIntFloat = 2147483520.0f;

// LIFE_TIME plus its spread, truncated toward zero and never below 1 (NaN gives 1).
int SpreadLife(int lifeTime, float spread)
{
    const float life = float(lifeTime) + spread;
    if (!(life >= 1.0f)) return 1;
    return life < kMaxIntFloat ? int(life) : INT_MAX;
}

// `dif` of the way from `low` to `high`; `low` itself for a key that is not random.
float Between(float low, float high, float dif, bool random) { return random ? low + (high - low) * dif : low; }

}  // namespace

float CParticleSystem::RandomSpread(float sigma)
{
    if (sigma == 0.0f) return 0.0f;
    // Rejection sampling of |N(0, 1)| under an exponential envelope; the
    // envelope touches the density at x = 1, so some draw is always accepted.
    float x;
    for (;;) {
        float u1 = DrawParticleUnit();
        if (u1 == 0.0f) u1 = 1.0f;
        x = float(-std::log(u1));
        const float u2 = DrawParticleUnit();
        if (u2 <= std::exp(-(x - 1.0f) * (x - 1.0f) * 0.5f)) break;
    }
    return (DrawParticleInt() & 1) ? x * sigma * kSpreadScale : x * sigma * -kSpreadScale;
}

void CParticleSystem::Spawn(int i)
{
    if (i < 0 || i >= numParticles) return;
    if (size_t(i) >= particles.size() || colors.size() < size_t(numParticles) * kColorFloats) GrowRecords();
    SParticle& particle = particles[size_t(i)];
    // A record made again must not keep a body the caller left behind.
    DestroyBody(i);
    particle.invMass = 1.0f;
    particle.contact = false;
    particle.matrix.SetIdentity();
    particle.SetPosition(EmitterPlacement(SampleGenerator(i, startPosition)));
    particle.velocity = SampleGenerator(i, startVelocity);
    particle.angularVelocity = SampleGenerator(i, startAngVelocity);
    particle.homePosition = particle.Position();
    particle.age = 0;
    particle.angle = 0.0f;
    particle.angleSpeed = RandomSpread(billboardSigma);
    particle.life = lifeSigma != 0.0f ? SpreadLife(lifeTime, RandomSpread(lifeSigma)) : lifeTime;
    if (massSigma != 0.0f) {
        const float spread = mass + RandomSpread(massSigma);
        particle.invMass = 1.0f / (spread > 0.0f ? spread : mass);
    } else {
        // MASS 0 gives an infinite inverse mass; definitions give a positive MASS.
        particle.invMass = 1.0f / mass;
    }
    particle.sizeDif = sizeRandom ? DrawParticleUnit() : 0.0f;
    particle.colorDif = colorRandom ? DrawParticleUnit() : 0.0f;
    const size_t pictures = useTextures ? partTextures.size() : partModels.size();
    particle.modelNum = pictures > 1 ? int(uint32_t(DrawParticleInt()) % pictures) : 0;
    SetStartLooks(i);
    CreateBody(i);
    buffersDirty = true;
}

SVec3 CParticleSystem::EmitterPlacement(const SVec3& p)
{
    if (!emitterMatrix) return p;
    const SVec3 now = emitterMatrix->TransformPoint(p);
    if (!previousEmitterMatrix) return now;
    // Spread over the way the emitter moved since the last frame.
    const float w = DrawParticleUnit();
    return w * now + (1.0f - w) * previousEmitterMatrix->TransformPoint(p);
}

void CParticleSystem::SetStartLooks(int i)
{
    SParticle& particle = particles[size_t(i)];
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (const SParticleColorKey& key : colorKeys) {
        if (key.startTime != 0.0f) continue;
        const float dif = particle.colorDif;
        rgba[0] = Between(key.minStart.x, key.maxStart.x, dif, colorRandom);
        rgba[1] = Between(key.minStart.y, key.maxStart.y, dif, colorRandom);
        rgba[2] = Between(key.minStart.z, key.maxStart.z, dif, colorRandom);
        rgba[3] = Between(key.minStartAlpha, key.maxStartAlpha, dif, colorRandom);
        BlendColor(rgba);
        break;
    }
    SetParticleColor(i, rgba);
    particle.size = 1.0f;
    for (const SParticleSizeKey& key : sizeKeys) {
        if (key.startTime != 0.0f) continue;
        particle.size = Between(key.minStart, key.maxStart, particle.sizeDif, sizeRandom);
        break;
    }
}

void CParticleSystem::GrowRecords()
{
    particles.resize(size_t(numParticles));
    CParticleColors kept = std::move(colors);
    FreeColorBuffer();
    kept.resize(size_t(numParticles) * kColorFloats, 1.0f);
    colors = std::move(kept);
    if (vertexArrays)
        colorBlock = vertexArrays->AllocVertexMem(int(colors.size() * sizeof(float)), colors.data(),
                                                  CVertexArrayManager::kStaticDraw);
    AllocSpriteBuffers();
}

}  // namespace jrx
