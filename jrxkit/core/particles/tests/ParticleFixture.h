/*
 * Gives each test its own managers and random sequence, and hands out particle systems whose inner
 * state can be checked. Definition text runs through a load stream into a new Probe, which comes
 * back together with the reader's answer even when reading failed, so that a half-read system can
 * be examined too. The installed services are global and point into the fixture, so they are valid
 * just as long as the fixture lives.
 */
#pragma once
// What the particle definition tests share: the managers of a window made
// without GL (through the model tests' world), installed as the particle
// services; a probe that shows a system's definition; a loader from text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "jrxkit/core/draw/VertexArrayManager.h"
#include "jrxkit/core/particles/ParticleRandom.h"
#include "jrxkit/core/particles/ParticleServices.h"
#include "jrxkit/core/particles/ParticleSystem.h"
#include "jrxkit/core/render/GLHeaders.h"
#include "jrxkit/core/render/images/TgaImage.h"
#include "jrxkit/core/particles/ParticleManager.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/core/tests/models/ModelFixture.h"

namespace particletest {

// Adds no state or behaviour: the using lines only make members of the base class public and take
// over its constructors. A test that needs another protected member needs another line here.
class Probe : public jrx::CParticleSystem {
public:
    using CParticleSystem::activeAttractors;
    using CParticleSystem::alwaysRecomputeBBox;
    using CParticleSystem::angularDamping;
    using CParticleSystem::attractors;
    using CParticleSystem::billboardAngle;
    using CParticleSystem::billboardSigma;
    using CParticleSystem::blendType;
    using CParticleSystem::boxSize;
    using CParticleSystem::cantSlowDown;
    using CParticleSystem::clip;
    using CParticleSystem::colorAnimated;
    using CParticleSystem::colorKeys;
    using CParticleSystem::colorRandom;
    using CParticleSystem::colPlanes;
    using CParticleSystem::colSpheres;
    using CParticleSystem::contactCoef;
    using CParticleSystem::CParticleSystem;
    using CParticleSystem::cycle;
    using CParticleSystem::damping;
    using CParticleSystem::drift;
    using CParticleSystem::endCreation;
    using CParticleSystem::extCollide;
    using CParticleSystem::extNames;
    using CParticleSystem::forces;
    using CParticleSystem::forceSum;
    using CParticleSystem::genModel;
    using CParticleSystem::genModelOwned;
    using CParticleSystem::gravity;
    using CParticleSystem::homeIntensity;
    using CParticleSystem::length;
    using CParticleSystem::lifeSigma;
    using CParticleSystem::lifeTime;
    using CParticleSystem::mass;
    using CParticleSystem::massSigma;
    using CParticleSystem::numParticles;
    using CParticleSystem::particles;
    using CParticleSystem::partModels;
    using CParticleSystem::partTextures;
    using CParticleSystem::radius;
    using CParticleSystem::respawn;
    using CParticleSystem::shape;
    using CParticleSystem::sizeAnimated;
    using CParticleSystem::sizeKeys;
    using CParticleSystem::sizeRandom;
    using CParticleSystem::startAngVelocity;
    using CParticleSystem::startCreation;
    using CParticleSystem::startPosition;
    using CParticleSystem::startTimeDelta;
    using CParticleSystem::startTimeMs;
    using CParticleSystem::startVelocity;
    using CParticleSystem::texCoords;
    using CParticleSystem::useTextures;
};

// The window's managers, installed for the particle systems of one test;
// the particle generator starts from a fixed seed.
class ParticleTest : public testing::Test {
protected:
    ParticleTest()
    {
        // The seed makes random values repeat from run to run. The service pointers are given by
        // position, so their order must match the fields of SParticleServices.
        jrx::SeedParticleRandom(7);
        jrx::SetParticleServices({&world.textures, &world.animations, &world.materials, &vertexArrays, &particles});
    }
    // The destructor body runs before the members are destroyed, so the services never point at
    // dead managers.
    ~ParticleTest() override { jrx::SetParticleServices({}); }

    // A small grey TGA picture.
    void WriteTexture(const std::string& file)
    {
        jrx::TgaImage image;
        image.Create(4, 4, 1, 4, 4, false, GL_UNSIGNED_BYTE, 128, GL_BGRA, GL_RGBA8, false, false, false);
        std::vector<uint8_t> bytes;
        image.Encode(bytes);
        // The picture is binary, so the string is built from the byte range and zero bytes do not
        // cut it short.
        world.Write(file, std::string(bytes.begin(), bytes.end()));
    }

    std::unique_ptr<Probe> NewSystem() { return std::make_unique<Probe>(world.models.get()); }

    // A new system with `text` read; the reader's answer in `result`.
    std::unique_ptr<Probe> Read(const std::string& text, int& result)
    {
        std::unique_ptr<Probe> system = NewSystem();
        std::unique_ptr<jrx::CLoadStream> stream(jrx::CLoadStream::CreateLoadStream(text.c_str(), int(text.size())));
        // -2 marks a text for which no stream could be made. The stream ends with this call, while
        // the system lives on with the caller.
        result = stream ? system->Load(*stream) : -2;
        return system;
    }

    // `world` must stay first: `particles` is built from its model manager and has to be destroyed
    // before it.
    modeltest::World world;
    jrx::CVertexArrayManager vertexArrays;
    jrx::ParticleManager particles{world.models.get()};
};

}  // namespace particletest
