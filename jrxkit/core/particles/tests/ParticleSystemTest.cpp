// The particle system object: a new system, copies through the particle
// manager, clearing, the scene's questions and the memory report.
#include "jrxkit/core/memory/MemoryStats.h"
#include "jrxkit/core/particles/tests/ParticleFixture.h"
#include "jrxkit/core/render/materials/MaterialManager.h"

namespace particletest {
namespace {

// The tests share one world of small files and a definition that fills nearly every list and flag
// of a system. Loaded reads it, and the tests then follow the reference counts of its model and
// material while the system is copied, released or cleared. Other tests start from a bare system
// or a short text of their own where one behaviour is enough.
class ParticleSystemTest : public ParticleTest {
protected:
    void SetUp() override
    {
        // The files must be there before Loaded runs, because its definition names them.
        world.Write("pt_part.mdl", modeltest::TankFile(false));
        WriteTexture("pt_smoke.tga");
    }

    // A model system with a part model, a generator model, a part texture
    // and a few keys.
    std::unique_ptr<Probe> Loaded()
    {
        int result = -1;
        // The part model and the generator model name the same file, so one model object ends up
        // with two references. The reference counts in the tests below build on this.
        std::unique_ptr<Probe> system = Read(
            "PARTICLE \"\" PART_MODELS PNAME \"pt_part.mdl\" END_OF_PART_MODELS GEN_MODEL \"pt_part.mdl\" "
            "PART_TEXTURES PNAME \"pt_smoke.tga\" END_OF_PART_TEXTURES NUM_OF_PARTICLES 5 MAXIMAL_STEP 40 "
            "CYCLE FALSE SHAPE 2 ASIZE 1 2 3 EXT_NAMES PNAME \"EXTCOL\" END_OF_EXT_NAMES "
            "COLOR MAX_START_COLORA 0 0 0 1 END_OF_COLOR SIZE MIN_END_SIZE 3 END_OF_SIZE "
            "ATTRACTOR END_TIME 0.5 END_INTENSITY 2 END_OF_ATTRACTOR FORCE END_VECTOR 1 0 0 END_OF_FORCE "
            "COLPLANE NORMAL 0 0 1 END_OF_COLPLANE COLSPHERE RADIUS 2 END_OF_COLSPHERE END_OF_PARTICLE",
            result);
        EXPECT_EQ(result, 0);
        return system;
    }
};

TEST_F(ParticleSystemTest, NewSystemIsAnEmptyEmittingSpriteSystem)
{
    const std::unique_ptr<Probe> system = NewSystem();
    // 82 is 64 + 16 + 2, so masking with 0x12 (16 + 2) leaves both of those bits set.
    EXPECT_EQ(system->GetKind(), 82);
    EXPECT_EQ(system->GetKind() & 0x12, 0x12);
    EXPECT_TRUE(system->GetBoxMax() == (jrx::SVec3{10, 10, 10}));
    EXPECT_TRUE(system->GetBoxMin() == (jrx::SVec3{-10, -10, -10}));
    EXPECT_TRUE(system->IsEmitting());
    EXPECT_EQ(system->GetDuration(), -1);
    EXPECT_FALSE(system->GetCycle());
    EXPECT_FALSE(system->GetRespawn());
    EXPECT_TRUE(system->IsSpriteSystem());
    EXPECT_EQ(system->GetParticleCapacity(), 0);
    // Clone yields null even when asked with true; copies come from AddRef(true).
    EXPECT_EQ(system->Clone(true), nullptr);
}

TEST_F(ParticleSystemTest, CopiesShareModelsAndMaterialsButNotTheGeneratorModel)
{
    const std::unique_ptr<Probe> source = Loaded();
    source->SetName("pt_source");
    jrx::CBasicModel* part = source->partModels.at(0);
    const int material = source->partTextures.at(0);
    ASSERT_EQ(part->GetRefCount(), 2) << "part and generator model";
    ASSERT_EQ(world.materials.GetRefCount(material), 1);

    // With true, AddRef makes a separate system that the particle manager lists and that starts
    // with one reference of its own.
    jrx::CBasicParticle* effect = source->AddRef(true);
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect, source.get());
    const Probe& copy = static_cast<const Probe&>(*effect);
    EXPECT_STREQ(copy.GetName(), "pt_source");
    EXPECT_EQ(copy.GetRefCount(), 1);
    EXPECT_EQ(copy.partModels, source->partModels);
    // The copy's part list adds one reference, 2 + 1 = 3. Sharing the generator model as well
    // would make it 4.
    EXPECT_EQ(part->GetRefCount(), 3);
    EXPECT_EQ(copy.partTextures, source->partTextures);
    EXPECT_EQ(world.materials.GetRefCount(material), 2);
    EXPECT_EQ(copy.genModel, nullptr);
    // The source has MAXIMAL_STEP 40, so 0 shows that the step is left behind.
    EXPECT_EQ(copy.GetMaximalStep(), 0) << "not copied";
    EXPECT_EQ(copy.GetParticleCapacity(), 5) << "records made for the copied count";
    EXPECT_EQ(copy.GetCreatedCount(), 0);
    EXPECT_FALSE(copy.cycle);
    EXPECT_TRUE(copy.extCollide);
    EXPECT_EQ(copy.shape, 2);
    EXPECT_TRUE(copy.boxSize == (jrx::SVec3{1, 2, 3}));
    EXPECT_TRUE(copy.colorRandom && copy.sizeAnimated);
    EXPECT_EQ(copy.attractors.size(), 1u);
    EXPECT_EQ(copy.forces.size(), 1u);
    EXPECT_EQ(copy.colorKeys.size(), 1u);
    EXPECT_EQ(copy.sizeKeys.size(), 1u);
    EXPECT_EQ(copy.colPlanes.size(), 1u);
    EXPECT_EQ(copy.colSpheres.size(), 1u);

    // Release takes the pointer by reference and sets it to null on success. The `copy` reference
    // must not be used from here on.
    EXPECT_TRUE(particles.Release(effect));
    EXPECT_EQ(effect, nullptr);
    EXPECT_EQ(part->GetRefCount(), 2) << "the copy gave its references back";
    EXPECT_EQ(world.materials.GetRefCount(material), 1);

    // With false no copy is made: the same system comes back with its count raised from -1 to 0.
    EXPECT_EQ(source->AddRef(false), source.get());
    EXPECT_EQ(source->GetRefCount(), 0) << "an unlisted system counts up from -1";
    // Release needs a variable it can write to, so the result of get() cannot be passed directly.
    jrx::CBasicParticle* foreign = source.get();
    EXPECT_FALSE(particles.Release(foreign)) << "not one of the manager's copies";
}

TEST_F(ParticleSystemTest, ClearingGivesBackEveryReferenceAndRestoresTheDefaults)
{
    const std::unique_ptr<Probe> system = Loaded();
    jrx::CBasicModel* part = system->partModels.at(0);
    const int material = system->partTextures.at(0);
    world.materials.AddRefMaterial(material);  // keeps the material listed to see its count

    system->ClearDefinition();
    // Both references are gone, the part list's and the generator model's: 2 - 2 = 0.
    EXPECT_EQ(part->GetRefCount(), 0);
    // The one left is the test's own from above.
    EXPECT_EQ(world.materials.GetRefCount(material), 1);
    EXPECT_TRUE(system->partModels.empty() && system->partTextures.empty() && system->extNames.empty());
    EXPECT_EQ(system->genModel, nullptr);
    EXPECT_TRUE(system->attractors.empty() && system->colorKeys.empty() && system->colSpheres.empty());
    // These flags were switched on by keys and names in the text, so emptying the lists is not
    // enough; a flag left on would no longer match its list.
    EXPECT_FALSE(system->colorRandom || system->sizeAnimated || system->extCollide);
    EXPECT_EQ(system->GetParticleCapacity(), 0);
    EXPECT_EQ(system->GetNumParticles(), 0);
    EXPECT_EQ(system->shape, 0);
    EXPECT_TRUE(system->useTextures);
    EXPECT_EQ(system->GetMaximalStep(), 0);
    // Pays back the reference the test took for itself.
    world.materials.ReleaseMaterial(material, true);
}

TEST_F(ParticleSystemTest, CollectedTexturesAreListedOnceAndOnlyWhenShown)
{
    int result = -1;
    const std::unique_ptr<Probe> sprites = Read(
        "PARTICLE \"\" PART_TEXTURES PNAME \"pt_smoke.tga\" END_OF_PART_TEXTURES NUM_OF_PARTICLES 3 "
        "END_TIME_MS 1000 LIFE_TIME 1000 END_OF_PARTICLE",
        result);
    ASSERT_EQ(result, 0);
    // The -5 is a marker: it must still be first afterwards, which shows that textures are
    // appended and the caller's list is not replaced.
    std::vector<int> textures{-5};
    EXPECT_EQ(sprites->CollectTextures(textures), 0) << "no particle exists yet";
    sprites->Init();
    ASSERT_EQ(sprites->GetCreatedCount(), 3);
    // The system keeps material indices, but the list receives textures, so the expected value is
    // looked up through the material.
    const int texture = world.materials.GetTextureName(sprites->partTextures.at(0), 0);
    ASSERT_GE(texture, 0);
    // The result is the number of textures added by this call, not the length of the list, which
    // is now 2.
    EXPECT_EQ(sprites->CollectTextures(textures), 1);
    EXPECT_EQ(textures, (std::vector<int>{-5, texture}));
    EXPECT_EQ(sprites->CollectTextures(textures), 0) << "already listed";

    const std::unique_ptr<Probe> plain = Read("PARTICLE \"\" NUM_OF_PARTICLES 3 END_OF_PARTICLE", result);
    ASSERT_EQ(result, 0);
    plain->Init();
    EXPECT_EQ(plain->CollectTextures(textures), 0) << "a sprite system without part textures";
}

TEST_F(ParticleSystemTest, RestartBringsBackTheStateAfterReading)
{
    int result = -1;
    const std::unique_ptr<Probe> system = Read(
        "PARTICLE \"\" NUM_OF_PARTICLES 4 END_TIME_MS 1000 LIFE_TIME 300 START_CREATION 0.2 END_CREATION 0.6 "
        "ATTRACTOR START_TIME 0 END_TIME 1 START_INTENSITY 5 END_OF_ATTRACTOR "
        "FORCE START_TIME 0 END_TIME 1 START_VECTOR 1 0 0 END_OF_FORCE END_OF_PARTICLE",
        result);
    ASSERT_EQ(result, 0);
    // 500 ms is half of the 1000 ms run, inside the creation span of 0.2 to 0.6 (200 to 600 ms)
    // and inside the attractor's and the force's span, so there is state for Restart to undo.
    system->Advance(500);
    ASSERT_GT(system->GetCreatedCount(), 0);
    ASSERT_FALSE(system->activeAttractors.empty());

    EXPECT_EQ(system->Restart(), 0) << "no start time: no pre-run";
    EXPECT_EQ(system->GetTime(), 0);
    EXPECT_EQ(system->GetCreatedCount(), 0) << "creation starts at 0.2 of the run";
    EXPECT_EQ(system->GetParticleCapacity(), 4);
    EXPECT_TRUE(system->activeAttractors.empty());
    // A sum left standing would carry the force of the old run into the first step of the new one.
    EXPECT_TRUE(system->forceSum == (jrx::SVec3{0, 0, 0}));
}

TEST_F(ParticleSystemTest, SceneQuestionsFollowCycleDurationShapeAndSpeedFlags)
{
    struct Case {
        bool cycle;
        int duration;
        int shape;
        bool cantSlowDown;
        bool keepsUpdating, fullFrameTime;
    };
    // A system keeps updating out of sight if it does not cycle, has a duration or has a shape;
    // the first row has none of these and may pause. Of the two rows with cantSlowDown, the one
    // with shape 0 and no cycle gets the full frame time, while the cycling one with shape 3 does
    // not.
    const Case cases[] = {
        {true, -1, 0, false, false, false}, {true, 500, 0, false, true, false}, {true, -1, 1, false, true, false},
        {false, -1, 0, true, true, true},   {true, -1, 3, true, true, false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Probe> system = NewSystem();
        system->cycle = c.cycle;
        system->SetDuration(c.duration);
        system->shape = c.shape;
        system->cantSlowDown = c.cantSlowDown;
        const std::string label = "cycle " + std::to_string(c.cycle) + " duration " + std::to_string(c.duration) +
                                  " shape " + std::to_string(c.shape);
        EXPECT_EQ(system->KeepsUpdatingWhileInvisible(), c.keepsUpdating) << label;
        EXPECT_EQ(system->AdvancesWithFullFrameTime(), c.fullFrameTime) << label;
        // Any shape other than 0 means rigid bodies.
        EXPECT_EQ(system->UsesRigidBodies(), c.shape != 0) << label;
    }
}

TEST_F(ParticleSystemTest, MemoryReportCountsListEntriesAndArrays)
{
    const std::unique_ptr<Probe> system = NewSystem();
    for (int i = 0; i < 3; ++i) system->AddAttractor(-1, {0, 0, 0}, {1, 1, 1}, 0, 1, 0, 1);
    CMemoryStats stats;
    system->ReportMemory(stats);
    ASSERT_EQ(stats.GetEntries().size(), 3u);
    EXPECT_STREQ(stats.GetEntries()[0].name, "BasicModelBase");
    const CMemoryStats::SEntry* base = stats.Find("ParticleBase");
    ASSERT_NE(base, nullptr);
    // The basic model part is reported under its own entry, so it is subtracted here and not
    // counted twice. The three attractors are added because their list lies outside the object.
    EXPECT_EQ(size_t(base->bytes),
              sizeof(jrx::CParticleSystem) - sizeof(jrx::CBasicModel) + 3 * sizeof(jrx::SParticleAttractor));
    const CMemoryStats::SEntry* alloc = stats.Find("ParticleAlloc");
    ASSERT_NE(alloc, nullptr);
    // No definition was read, so there are no records or colours to count.
    EXPECT_EQ(alloc->bytes, 0);

    int result = -1;
    const std::unique_ptr<Probe> loaded = Read("PARTICLE \"\" NUM_OF_PARTICLES 4 END_OF_PARTICLE", result);
    ASSERT_EQ(result, 0);
    CMemoryStats withRecords;
    loaded->ReportMemory(withRecords);
    // A lower bound, as other arrays may be counted too. The colours alone take 4 * 16 = 64 floats
    // beside the 4 records.
    EXPECT_GE(size_t(withRecords.Find("ParticleAlloc")->bytes), 4 * (sizeof(jrx::SParticle) + 16 * sizeof(float)));
}

}  // namespace
}  // namespace particletest
