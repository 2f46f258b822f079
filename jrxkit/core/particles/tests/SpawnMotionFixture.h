#pragma once
// What the spawning and motion tests share: a probe that also creates and
// moves single particles, and a loader of short PARTICLE bodies into it with
// the window's managers of ParticleTest installed and the generator seeded.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "jrxkit/core/particles/tests/ParticleFixture.h"
#include "jrxkit/core/streams/LoadStream.h"

namespace particletest {

class Mover : public Probe {
public:
    explicit Mover(jrx::ModelManager* models) : Probe(models) {}
    using CParticleSystem::clippedCount;
    using CParticleSystem::colors;
    using CParticleSystem::pathParams;
    using CParticleSystem::pathPoints;
    using CParticleSystem::RandomSpread;
    using CParticleSystem::SampleGenerator;
    using CParticleSystem::SampleSurface;
    using CParticleSystem::Spawn;
    using CParticleSystem::Step;

    void SpawnAll()
    {
        for (int i = 0; i < GetNumParticles(); ++i) Spawn(i);
    }
    const jrx::SParticle& Particle(int i) const { return particles.at(size_t(i)); }
    jrx::SParticle& Particle(int i) { return particles.at(size_t(i)); }
};

class SpawnMotionTest : public ParticleTest {
protected:
    // A system read from "PARTICLE" + `body` + "END_OF_PARTICLE" after
    // seeding the generator with `seed`; null (and a failure) when it does
    // not load.
    std::unique_ptr<Mover> Load(const std::string& body, uint32_t seed = 11)
    {
        jrx::SeedParticleRandom(seed);
        const std::string text = "PARTICLE \"\"\n" + body + "\nEND_OF_PARTICLE\n";
        auto system = std::make_unique<Mover>(world.models.get());
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        const int result = stream ? system->Load(*stream) : -2;
        EXPECT_EQ(result, 0) << text;
        return result == 0 ? std::move(system) : nullptr;
    }
};

inline void ExpectNear(const jrx::SVec3& actual, const jrx::SVec3& expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

}  // namespace particletest
