#pragma once
// The generator every random choice of the particle code draws from, in the
// order the code gives, so that a seed repeats an effect exactly: integers r
// of 0..32767 used as r modulo a count or as u = r / 32767 (u in [0, 1]).
// One generator serves all systems of the program; it starts from
// kParticleSeed, and tests and the program reseed it. Main thread only.
#include <cstdint>

#include "tvk/object/RandomLcg.h"

namespace jrx {

inline constexpr uint32_t kParticleSeed = 1;

inline tvk::CRandomLcg& ParticleRandom()
{
    static tvk::CRandomLcg generator(kParticleSeed);
    return generator;
}

inline void SeedParticleRandom(uint32_t seed) { ParticleRandom().Seed(seed); }

// The next integer r, 0..32767.
inline int32_t DrawParticleInt() { return int32_t(ParticleRandom().Next()); }

// The next u = r / 32767.
inline float DrawParticleUnit() { return float(ParticleRandom().Next()) / float(tvk::CRandomLcg::kMax); }

}  // namespace jrx
