#pragma once
// Particle systems for the simulation and drawing tests: read from a short
// PARTICLE body, with the running state the tests look at made public.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace particletest {

class CTestSystem : public jrx::CParticleSystem {
public:
    CTestSystem() : CParticleSystem(nullptr) {}
    using CParticleSystem::activeAttractors;
    using CParticleSystem::buffersDirty;
    using CParticleSystem::colors;
    using CParticleSystem::corners;
    using CParticleSystem::createdCount;
    using CParticleSystem::cycle;
    using CParticleSystem::forceSum;
    using CParticleSystem::indices;
    using CParticleSystem::particles;
    using CParticleSystem::respawn;
    using CParticleSystem::time;
};

// A system read from "PARTICLE" + `body` + "END_OF_PARTICLE", with the
// particle generator seeded first; null (and a test failure) when the text
// does not load.
inline std::unique_ptr<CTestSystem> LoadSystem(const std::string& body)
{
    jrx::SeedParticleRandom(7);
    const std::string text = "PARTICLE \"\"\n" + body + "\nEND_OF_PARTICLE\n";
    auto system = std::make_unique<CTestSystem>();
    jrx::CTextLoadStream stream(text.c_str(), text.size());
    const int status = system->Load(stream);
    EXPECT_EQ(status, 0) << text;
    if (status != 0) return nullptr;
    return system;
}

// The rgba of corner 0 of particle i.
inline std::array<float, 4> ColorOf(const CTestSystem& system, int i)
{
    const float* c = &system.colors[16 * size_t(i)];
    return {c[0], c[1], c[2], c[3]};
}

}  // namespace particletest
