// Colour and size of the particles over their lives: the system-wide value
// for particles whose age fraction is the system's own, and each particle's
// own value from the first COLOR and SIZE key covering its age fraction.
#include <algorithm>

#include "jrxkit/core/particles/ParticleSystem.h"

namespace jrx {

namespace {

bool Covers(float startTime, float endTime, float fraction) { return startTime < fraction && fraction <= endTime; }

template <typename Key>
const Key* FindKey(const std::vector<Key>& keys, float fraction)
{
    for (const Key& key : keys)
        if (Covers(key.startTime, key.endTime, fraction)) return &key;
    return nullptr;
}

// The minimum colour of `key` at `fraction`, or the blend towards its
// maximum by `dif` when `random` is set.
void KeyColor(const SParticleColorKey& key, float fraction, bool random, float dif, float (&rgba)[4])
{
    const float d = fraction - key.startTime;
    const SVec3 low = key.minStart + key.minRate * d;
    const float lowAlpha = key.minStartAlpha + d * key.minAlphaRate;
    SVec3 rgb = low;
    float alpha = lowAlpha;
    if (random) {
        rgb = low + (key.maxStart + key.maxRate * d - low) * dif;
        alpha = lowAlpha + (key.maxStartAlpha + d * key.maxAlphaRate - lowAlpha) * dif;
    }
    rgba[0] = rgb.x;
    rgba[1] = rgb.y;
    rgba[2] = rgb.z;
    rgba[3] = alpha;
}

float KeySize(const SParticleSizeKey& key, float fraction, bool random, float dif)
{
    const float d = fraction - key.startTime;
    const float low = key.minStart + d * key.minRate;
    if (!random) return low;
    return low + (key.maxStart + d * key.maxRate - low) * dif;
}

}  // namespace

CParticleSystem::SSharedLooks CParticleSystem::SharedLooks(float lifeFraction) const
{
    SSharedLooks looks;
    if (colorAnimated && !colorRandom)
        if (const SParticleColorKey* key = FindKey(colorKeys, lifeFraction)) {
            KeyColor(*key, lifeFraction, false, 0.0f, looks.color);
            looks.colorKnown = true;
        }
    if (sizeAnimated && !sizeRandom)
        if (const SParticleSizeKey* key = FindKey(sizeKeys, lifeFraction))
            looks.size = KeySize(*key, lifeFraction, false, 0.0f);
    return looks;
}

void CParticleSystem::UpdateLooks(int i, const SSharedLooks& looks)
{
    SParticle& particle = particles[size_t(i)];
    // A particle born with the system's clock ages with it and takes the
    // one evaluation of this Update.
    const bool shared = particle.age == time && lifeSigma == 0.0f;
    const float fraction = float(particle.age) / float(particle.life);
    if (colorAnimated) UpdateColor(i, shared ? &looks : nullptr, fraction);
    if (!sizeAnimated) return;
    if (!sizeRandom && shared) {
        particle.size = looks.size;
    } else if (const SParticleSizeKey* key = FindKey(sizeKeys, fraction)) {
        particle.size = KeySize(*key, fraction, sizeRandom, particle.sizeDif);
    }
}

void CParticleSystem::UpdateColor(int i, const SSharedLooks* shared, float fraction)
{
    float rgba[4];
    if (colorRandom || !shared) {
        const SParticleColorKey* key = FindKey(colorKeys, fraction);
        if (!key) return;
        KeyColor(*key, fraction, colorRandom, particles[size_t(i)].colorDif, rgba);
    } else if (shared->colorKnown) {
        std::copy_n(shared->color, 4, rgba);
    } else {
        // The colour written before already carries the blend adjustment:
        // it stays, made opaque.
        std::copy_n(&colors[kColorFloats * size_t(i)], 3, rgba);
        rgba[3] = 1.0f;
        SetParticleColor(i, rgba);
        return;
    }
    BlendColor(rgba);
    SetParticleColor(i, rgba);
}

}  // namespace jrx
