#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "jrxkit/core/particles/ParticleDrawSprites.h"
#include "jrxkit/core/particles/tests/SimulationFixture.h"
#include "jrxkit/core/tests/scene/StreamRoundTrip.h"
#include "jrxkit/core/scene/ODEPhysics.h"

using particletest::ColorOf;
using particletest::CTestSystem;
using particletest::LoadSystem;

namespace {

// Records the sub-steps instead of running them.
class CStepRecorder : public jrx::CParticleSystem {
public:
    CStepRecorder() : CParticleSystem(nullptr) {}
    void Update(int milliseconds, bool final) override { steps.emplace_back(milliseconds, final); }
    std::vector<std::pair<int, bool>> steps;
};

TEST(ParticleSimulationTest, AdvanceCutsFramesIntoSubStepsOfAtMostSixty)
{
    const std::vector<std::pair<int, bool>> nineOf59(9, {59, false});
    std::vector<std::pair<int, bool>> long599 = nineOf59;
    long599.insert(long599.end(), {{34, false}, {34, true}});
    const struct {
        int milliseconds;
        int maximalStep;
        std::vector<std::pair<int, bool>> steps;
    } cases[] = {
        {130, 0, {{43, false}, {43, false}, {44, true}}},
        {120, 0, {{60, false}, {60, true}}},
        {60, 0, {{60, true}}},
        {200, 50, {{50, true}}},
        {40, 50, {{40, true}}},
        // The rest after the equal shares is above 60 and is cut again.
        {599, 0, long599},
        {-5, 0, {{0, true}}},
    };
    for (const auto& c : cases) {
        CStepRecorder system;
        system.SetMaximalStep(c.maximalStep);
        system.Advance(c.milliseconds);
        EXPECT_EQ(system.steps, c.steps) << c.milliseconds << " ms, maximal step " << c.maximalStep;
    }
}

TEST(ParticleSimulationTest, RunsAheadStopAfterAMinute)
{
    const struct {
        const char* times;
        bool dryRun;
        size_t steps;
    } cases[] = {
        {"START_TIME_MS 2147483647", false, 1000},
        {"END_TIME_MS 2147483647", true, 6000},
        {"END_TIME_MS 35", true, 4},
    };
    for (const auto& c : cases) {
        CStepRecorder system;
        const std::string text = std::string("PARTICLE \"\" ") + c.times + " END_OF_PARTICLE";
        jrx::CTextLoadStream stream(text.c_str(), text.size());
        ASSERT_EQ(system.Load(stream), 0);
        if (c.dryRun)
            system.GrowBoundBoxByDryRun();
        else
            system.PreRun();
        EXPECT_EQ(system.steps.size(), c.steps) << c.times;
    }
}

// Advances in steps of `step` ms until the system's clock shows `time`.
void AdvanceTo(CTestSystem& system, int time, int step = 10)
{
    while (system.time < time && !system.IsFinished()) system.Advance(std::min(step, time - system.time));
}

TEST(ParticleSimulationTest, EmissionFollowsTheSystemFraction)
{
    const struct {
        const char* window;
        std::vector<std::pair<int, int>> timeAndCount;
    } cases[] = {
        {"START_CREATION 0 END_CREATION 0.5", {{100, 2}, {490, 10}, {500, 10}}},
        // The count grows with the fraction itself: a late start bursts.
        {"START_CREATION 0.2 END_CREATION 0.6", {{190, 0}, {200, 5}, {350, 9}, {400, 10}}},
        {"START_CREATION 0 END_CREATION 0", {{10, 10}}},
    };
    for (const auto& c : cases) {
        auto system = LoadSystem(std::string("NUM_OF_PARTICLES 10 END_TIME_MS 1000 LIFE_TIME 5000 ") + c.window);
        ASSERT_TRUE(system);
        for (const auto& [time, count] : c.timeAndCount) {
            AdvanceTo(*system, time);
            EXPECT_EQ(system->createdCount, count) << c.window << " at " << time << " ms";
        }
    }
}

TEST(ParticleSimulationTest, RespawnCarriesTheTimeBeyondTheLife)
{
    auto system = LoadSystem("NUM_OF_PARTICLES 1 END_TIME_MS 1000 LIFE_TIME 100 START_VELOCITY 0 100 0 0");
    ASSERT_TRUE(system);
    system->Advance(60);
    EXPECT_NEAR(system->particles[0].Position().x, 6.0f, 1e-4f);
    system->Advance(70);  // 35 + 35: the second passes the life by 30
    EXPECT_EQ(system->particles[0].age, 30);
    EXPECT_NEAR(system->particles[0].Position().x, 3.0f, 1e-4f);
}

TEST(ParticleSimulationTest, FinishRules)
{
    const struct {
        const char* body;
        int duration;
        int firstFinished;
    } cases[] = {
        // Without CYCLE the end of the run finishes, whatever the particles do.
        {"CYCLE FALSE LIFE_TIME 5000", -1, 300},
        // The play time ran out and every particle is dead at the wrap.
        {"LIFE_TIME 50", 100, 310},
        // A particle still alive at the wrap: one more cycle is played.
        {"LIFE_TIME 5000", 100, 600},
        {"LIFE_TIME 5000", -1, -1},
        // Hiding needs particles: none clipped out of none is no reason.
        {"NUM_OF_PARTICLES 0 CLIP 2", -1, -1},
    };
    for (const auto& c : cases) {
        auto system = LoadSystem(std::string("NUM_OF_PARTICLES 1 END_TIME_MS 300 ") + c.body);
        ASSERT_TRUE(system);
        system->SetDuration(c.duration);
        int finishedAt = -1;
        for (int t = 10; t <= 1000 && finishedAt < 0; t += 10) {
            system->Advance(10);
            if (system->IsFinished()) finishedAt = t;
        }
        EXPECT_EQ(finishedAt, c.firstFinished) << c.body << ", duration " << c.duration;
    }
}

// Two particles, the first born with the system's clock (it takes the
// shared evaluation), the second 250 ms later (it evaluates its own keys).
constexpr const char* kTwoBirths =
    "NUM_OF_PARTICLES 2 END_TIME_MS 1000 LIFE_TIME 400 START_CREATION 0 END_CREATION 0.5 ";

TEST(ParticleSimulationTest, SharedAndOwnLooksAgreeAtEqualAgeFractions)
{
    auto system =
        LoadSystem(std::string(kTwoBirths) +
                   "COLOR START_TIME 0 END_TIME 1 MIN_START_COLORA 1 0 0 1 MIN_END_COLORA 0 0 1 0 END_OF_COLOR "
                   "SIZE START_TIME 0 END_TIME 1 MIN_START_SIZE 1 MIN_END_SIZE 3 END_OF_SIZE");
    ASSERT_TRUE(system);
    const std::array<float, 4> half = {0.5f, 0.0f, 0.5f, 0.5f};
    AdvanceTo(*system, 200);
    ASSERT_EQ(system->particles[0].age, system->time);
    EXPECT_EQ(ColorOf(*system, 0), half);
    EXPECT_FLOAT_EQ(system->particles[0].size, 2.0f);
    AdvanceTo(*system, 450);
    ASSERT_EQ(system->particles[1].age, 200);
    EXPECT_EQ(ColorOf(*system, 1), half);
    EXPECT_FLOAT_EQ(system->particles[1].size, 2.0f);
}

TEST(ParticleSimulationTest, UncoveredFractionKeepsTheColour)
{
    auto system = LoadSystem(std::string(kTwoBirths) +
                             "COLOR START_TIME 0 END_TIME 0.5 MIN_START_COLORA 1 0 0 1 MIN_END_COLORA 0.5 0 0.5 0.5 "
                             "END_OF_COLOR");
    ASSERT_TRUE(system);
    AdvanceTo(*system, 200);
    const std::array<float, 4> quarter = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(ColorOf(*system, 0), quarter);
    AdvanceTo(*system, 300);
    // The shared colour is unknown beyond the key: its rgb stays, opaque.
    EXPECT_EQ(ColorOf(*system, 0), (std::array<float, 4>{0.5f, 0.0f, 0.5f, 1.0f}));
    AdvanceTo(*system, 450);
    EXPECT_EQ(ColorOf(*system, 1), quarter);
    AdvanceTo(*system, 550);
    // Its own fraction is not covered either: the colour stays as it was.
    EXPECT_EQ(ColorOf(*system, 1), quarter);
}

void ExpectVec(const jrx::SVec3& actual, const jrx::SVec3& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Plain sprites move four at a time when their keys allow it. A second
// colour and size key that never covers a fraction takes that away without
// changing what the keys give, so both systems must agree bit for bit.
const std::string kQuadKeys =
    "COLOR START_TIME 0 END_TIME 1 MIN_START_COLORA 1 1 0 1 MIN_END_COLORA 1 0 0 0 "
    "MAX_START_COLORA 1 0.5 0 1 MAX_END_COLORA 0.5 0 0 0 END_OF_COLOR "
    "SIZE START_TIME 0 END_TIME 1 MIN_START_SIZE 2 MIN_END_SIZE 8 MAX_START_SIZE 3 MAX_END_SIZE 12 END_OF_SIZE ";
const std::string kNeverCoveringKeys =
    "COLOR START_TIME 2 END_TIME 3 MIN_START_COLORA 1 1 0 1 MIN_END_COLORA 1 0 0 0 "
    "MAX_START_COLORA 1 0.5 0 1 MAX_END_COLORA 0.5 0 0 0 END_OF_COLOR "
    "SIZE START_TIME 2 END_TIME 3 MIN_START_SIZE 2 MIN_END_SIZE 8 MAX_START_SIZE 3 MAX_END_SIZE 12 END_OF_SIZE ";
const std::string kQuadMotion =
    "NUM_OF_PARTICLES 37 END_TIME_MS 700 LIFE_TIME 400 DAMPING 0.1 GRAVITY TRUE BILLBOARD_ANGLE 0.5 "
    "BILLBOARD_SIGMA 1 START_POSITION 1 -100 -100 0 100 100 50 START_VELOCITY 4 0 0 200 50 300 "
    "FORCE START_TIME 0 END_TIME 1 START_VECTOR 0 0 0 END_VECTOR 50 20 0 END_OF_FORCE "
    "COLPLANE NORMAL 0 0 1 DISTANCE 0 FRICTION 0.2 RESILIENCE 0.5 CUTOFF 0 END_OF_COLPLANE "
    "COLPLANE NORMAL -1 0 0 DISTANCE 60 FRICTION 0 RESILIENCE 0.8 CUTOFF 0 END_OF_COLPLANE ";

// What a sub-step changes of every created record and the colours, bit for bit.
void ExpectSameMotion(CTestSystem& quads, CTestSystem& single, const char* variant)
{
    ASSERT_EQ(quads.createdCount, single.createdCount) << variant;
    for (int i = 0; i < quads.createdCount; ++i) {
        const jrx::SParticle& a = quads.particles[size_t(i)];
        const jrx::SParticle& b = single.particles[size_t(i)];
        const float aMoved[] = {a.velocity.x,   a.velocity.y,   a.velocity.z, a.matrix.m[12],
                                a.matrix.m[13], a.matrix.m[14], a.angle,      a.size};
        const float bMoved[] = {b.velocity.x,   b.velocity.y,   b.velocity.z, b.matrix.m[12],
                                b.matrix.m[13], b.matrix.m[14], b.angle,      b.size};
        EXPECT_EQ(0, std::memcmp(aMoved, bMoved, sizeof(aMoved))) << variant << ", particle " << i;
        EXPECT_EQ(std::make_pair(a.age, a.contact), std::make_pair(b.age, b.contact)) << variant << ", " << i;
    }
    EXPECT_EQ(quads.colors, single.colors) << variant;
}

TEST(ParticleSimulationTest, FourAtATimeMatchesOneByOne)
{
    const char* const variants[] = {
        "LIFE_SIGMA 60",
        "LIFE_SIGMA 60 BLEND_TYPE 1",
        "LIFE_SIGMA 60 BLEND_TYPE 2",
        // Particles of one age share the system's looks.
        "LIFE_SIGMA 0",
        // Particles die for good.
        "LIFE_SIGMA 60 CYCLE FALSE RESPAWN FALSE",
        // Bounced particles come to rest.
        "LIFE_SIGMA 60 CONTACT_COEF 0.5",
        // A bounce stops the particle.
        "LIFE_SIGMA 60 CONTACT_COEF 0",
        // A third plane keeps slow tangential parts whole.
        "LIFE_SIGMA 60 COLPLANE NORMAL 0 1 0 DISTANCE 60 FRICTION 0.5 RESILIENCE 0.3 CUTOFF 40 END_OF_COLPLANE",
    };
    for (const char* variant : variants) {
        auto quads = LoadSystem(kQuadMotion + kQuadKeys + variant);
        auto single = LoadSystem(kQuadMotion + kQuadKeys + kNeverCoveringKeys + variant);
        ASSERT_TRUE(quads && single) << variant;
        for (int frame = 0; frame < 60; ++frame) {
            const int ms = frame % 5 == 0 ? 33 : 16;
            jrx::SeedParticleRandom(uint32_t(frame));
            quads->Advance(ms);
            jrx::SeedParticleRandom(uint32_t(frame));
            single->Advance(ms);
        }
        ExpectSameMotion(*quads, *single, variant);
    }
}

// Colour and size keys covering different parts of a life, or only one of
// them animated: a particle outside a key keeps that look, four at a time
// as one by one.
TEST(ParticleSimulationTest, FourAtATimeKeysOfTheirOwnWindowsMatchOneByOne)
{
    const std::string colour =
        "COLOR START_TIME 0.1 END_TIME 0.8 MIN_START_COLORA 1 1 0 1 MIN_END_COLORA 1 0 0 0 "
        "MAX_START_COLORA 1 0.5 0 1 MAX_END_COLORA 0.5 0 0 0 END_OF_COLOR ";
    const std::string size =
        "SIZE START_TIME 0.3 END_TIME 1 MIN_START_SIZE 2 MIN_END_SIZE 8 MAX_START_SIZE 3 MAX_END_SIZE 12 END_OF_SIZE ";
    // A second key of the same kind that never covers a fraction.
    const std::string neverColour = "COLOR START_TIME 2 END_TIME 3 MIN_START_COLORA 1 1 1 1 END_OF_COLOR ";
    const std::string neverSize = "SIZE START_TIME 2 END_TIME 3 MIN_START_SIZE 2 END_OF_SIZE ";
    const struct {
        std::string keys;
        std::string never;
    } cases[] = {{colour + size, neverColour}, {colour, neverColour}, {size, neverSize}};
    for (const auto& c : cases) {
        auto quads = LoadSystem(kQuadMotion + c.keys + "LIFE_SIGMA 60");
        auto single = LoadSystem(kQuadMotion + c.keys + c.never + "LIFE_SIGMA 60");
        ASSERT_TRUE(quads && single) << c.keys;
        for (int frame = 0; frame < 40; ++frame) {
            for (CTestSystem* system : {quads.get(), single.get()}) {
                jrx::SeedParticleRandom(uint32_t(frame));
                system->Advance(16);
            }
        }
        ExpectSameMotion(*quads, *single, c.keys.c_str());
    }
}

// Long frames split into sub-steps whose colour and size stay; the four at
// a time walk takes those too. Planes that never hit, more than a plain
// walk holds, send the other system one by one without changing a bounce.
TEST(ParticleSimulationTest, FourAtATimeSubStepsMatchOneByOne)
{
    const std::string neverHit =
        "COLPLANE NORMAL 0 0 1 DISTANCE 100000 FRICTION 0 RESILIENCE 1 CUTOFF 0 END_OF_COLPLANE ";
    auto quads = LoadSystem(kQuadMotion + kQuadKeys + "LIFE_SIGMA 60");
    auto single = LoadSystem(kQuadMotion + kQuadKeys + neverHit + neverHit + neverHit + "LIFE_SIGMA 60");
    ASSERT_TRUE(quads && single);
    for (int frame = 0; frame < 20; ++frame) {
        for (CTestSystem* system : {quads.get(), single.get()}) {
            jrx::SeedParticleRandom(uint32_t(frame));
            system->Advance(130);
        }
    }
    ExpectSameMotion(*quads, *single, "sub-steps");
}

// Records read or changed between frames (saved state, the records handed
// out, a caller moving a particle) see and keep what the four-at-a-time
// walk did last, and the walk goes on from what was changed.
TEST(ParticleSimulationTest, RecordsBetweenFourAtATimeFramesStayCurrent)
{
    const auto save = [](CTestSystem& system) {
        return streamtest::Write(false, [&](jrx::CSaveStream& s) { EXPECT_EQ(system.SaveState(s), 0); });
    };
    for (const char* variant : {"LIFE_SIGMA 60", "LIFE_SIGMA 60 CONTACT_COEF 0.5"}) {
        auto quads = LoadSystem(kQuadMotion + kQuadKeys + variant);
        auto single = LoadSystem(kQuadMotion + kQuadKeys + kNeverCoveringKeys + variant);
        ASSERT_TRUE(quads && single) << variant;
        for (int frame = 0; frame < 60; ++frame) {
            for (CTestSystem* system : {quads.get(), single.get()}) {
                jrx::SeedParticleRandom(uint32_t(frame));
                system->Advance(16);
                if (frame % 7 == 3) {
                    for (size_t i = 0; i < 8; ++i) system->particles[3 * i].velocity.z += 100.0f;
                }
                // A damaged saved state may hold any age.
                if (frame == 10) system->particles[5].age = std::numeric_limits<int32_t>::max() - 3;
            }
            if (frame % 3 == 0) {
                ASSERT_EQ(save(*quads), save(*single)) << variant << ", frame " << frame;
            }
            if (frame % 5 == 1) {
                const jrx::SParticle* records = quads->GetParticles();
                EXPECT_EQ(records[9].Position().x, single->GetParticles()[9].Position().x) << variant;
            }
        }
        // Sprites drawn straight after a walk take the values it left.
        const float view[16] = {0.8f, 0, 0.6f, 0, 0, 1, 0, 0, -0.6f, 0, 0.8f, 0, 0, 0, 0, 1};
        std::vector<float> drawn(12 * size_t(quads->createdCount)), recorded(drawn.size());
        jrx::BuildSpriteCorners(quads->particles, quads->createdCount, view, drawn.data());
        jrx::BuildSpriteCorners(single->GetParticles(), single->createdCount, view, recorded.data());
        EXPECT_EQ(drawn, recorded) << variant;
        ExpectSameMotion(*quads, *single, variant);
    }
}

// Colours read or recoloured between frames, straight after a walk or
// after sub-steps that keep the colours, see and keep what the
// four-at-a-time walk left, as after the one-by-one walk.
TEST(ParticleSimulationTest, ColoursBetweenFourAtATimeFramesStayCurrent)
{
    for (const char* variant : {"LIFE_SIGMA 60", "LIFE_SIGMA 60 BLEND_TYPE 2"}) {
        auto quads = LoadSystem(kQuadMotion + kQuadKeys + variant);
        auto single = LoadSystem(kQuadMotion + kQuadKeys + kNeverCoveringKeys + variant);
        ASSERT_TRUE(quads && single) << variant;
        const size_t floats = 16 * size_t(quads->GetNumParticles());
        for (int frame = 0; frame < 40; ++frame) {
            for (CTestSystem* system : {quads.get(), single.get()}) {
                jrx::SeedParticleRandom(uint32_t(frame));
                system->Advance(frame % 4 == 0 ? 130 : 16);
                // One corner of one sprite recoloured by hand.
                if (frame % 6 == 2) system->colors[16 * size_t(frame % 9) + 5] = 0.25f;
            }
            if (frame % 6 == 2) {
                const std::vector<float> got(quads->GetColors(), quads->GetColors() + floats);
                EXPECT_EQ(got, std::vector<float>(single->GetColors(), single->GetColors() + floats))
                    << variant << ", frame " << frame;
            } else if (frame % 2 == 1) {
                EXPECT_EQ(quads->colors, single->colors) << variant << ", frame " << frame;
            }
        }
        ExpectSameMotion(*quads, *single, variant);
    }
}

TEST(ParticleSimulationTest, ForcesAndAttractorsActInTheirWindows)
{
    auto system = LoadSystem(
        "NUM_OF_PARTICLES 0 END_TIME_MS 1000 "
        "FORCE START_TIME 0 END_TIME 0.5 START_VECTOR 0 0 0 END_VECTOR 10 0 0 END_OF_FORCE "
        "ATTRACTOR START_TIME 0.2 END_TIME 1 START_POS 0 0 0 END_POS 80 0 0 START_INTENSITY 1 END_INTENSITY 5 "
        "END_OF_ATTRACTOR");
    ASSERT_TRUE(system);
    AdvanceTo(*system, 250);
    ExpectVec(system->forceSum, {5, 0, 0}, "force at 0.25");
    ASSERT_EQ(system->activeAttractors.size(), 1u);
    ExpectVec(system->activeAttractors[0].position, {5, 0, 0}, "attractor at 0.25");
    EXPECT_NEAR(system->activeAttractors[0].intensity, 1.25f, 1e-5f);
    AdvanceTo(*system, 600);
    ExpectVec(system->forceSum, {0, 0, 0}, "force after its window");
    ExpectVec(system->activeAttractors[0].position, {40, 0, 0}, "attractor at 0.6");
}

TEST(ParticleSimulationTest, ExternalSourcesAreSeenFromTheSystem)
{
    auto system = LoadSystem("NUM_OF_PARTICLES 0 END_TIME_MS 1000 EXT_NAMES PNAME \"WIND\" END_OF_EXT_NAMES");
    ASSERT_TRUE(system);
    jrx::SParticleExternalSource source;
    source.forces.push_back({{10, 0, 0}, "WIND"});
    source.forces.push_back({{0, 0, 99}, "OTHER"});
    source.attractors.push_back({{150, 20, 0}, 3, "WIND"});
    system->SetExternalSource(&source);
    // The system is turned by 90 degrees about z and moved by 100 along x.
    jrx::SMat4_4 world;
    world.SetRotationDeg(90, {0, 0, 1});
    world.SetTranslation({100, 0, 0});
    system->SetWorldMatrix(&world);
    system->Advance(10);
    // Forces turn into the system's space; attractors only lose the move.
    ExpectVec(system->forceSum, {0, -10, 0}, "external force");
    ASSERT_EQ(system->activeAttractors.size(), 1u);
    ExpectVec(system->activeAttractors[0].position, {50, 20, 0}, "external attractor");
    EXPECT_FLOAT_EQ(system->activeAttractors[0].intensity, 3);
}

TEST(ParticleSimulationTest, PreRunStartsLateOnce)
{
    auto system = LoadSystem("NUM_OF_PARTICLES 1 END_TIME_MS 1000 LIFE_TIME 5000 START_TIME_MS 300");
    ASSERT_TRUE(system);
    system->PreRun();
    EXPECT_EQ(system->time, 300);
    EXPECT_EQ(system->PreRun(), 300);
    EXPECT_EQ(system->time, 300);
}

TEST(ParticleSimulationTest, BoundBoxIsRecomputedOnlyWhenAsked)
{
    const char* body = "NUM_OF_PARTICLES 1 END_TIME_MS 1000 LIFE_TIME 5000 START_POSITION 0 5 0 0 ";
    auto kept = LoadSystem(body);
    auto recomputed = LoadSystem(std::string(body) + "ALWAYS_RECOMPUTE_BBOX TRUE");
    ASSERT_TRUE(kept && recomputed);
    kept->Advance(10);
    recomputed->Advance(10);
    EXPECT_FALSE(kept->RefreshBoundBox());
    ExpectVec(kept->GetBoxMax(), {10, 10, 10}, "kept maximum");
    EXPECT_TRUE(recomputed->RefreshBoundBox());
    ExpectVec(recomputed->GetBoxMax(), {6, 1, 1}, "recomputed maximum");
    ExpectVec(recomputed->GetBoxMin(), {4, -1, -1}, "recomputed minimum");
}

TEST(ParticleSimulationTest, MatricesAreOwnedCopiesMultipliedOnTheRight)
{
    CTestSystem system;
    jrx::SMat4_4 move(100, 0, 0), turn;
    turn.SetRotationDeg(90, {0, 0, 1});
    system.MultiplyWorldMatrix(&move);
    system.MultiplyWorldMatrix(&turn);
    move.SetIdentity();
    ASSERT_TRUE(system.GetWorldMatrix());
    // The turn acts first, in the space the move places.
    ExpectVec(system.GetWorldMatrix()->TransformPoint({1, 0, 0}), {100, 1, 0}, "world matrix");
    system.SetWorldMatrix(nullptr);
    EXPECT_FALSE(system.GetWorldMatrix());
}

// Definitions whose numbers make fractions and counts meaningless still
// run: the clock, the counts and the records stay in range.
TEST(ParticleSimulationTest, DegenerateDefinitionsRunSafely)
{
    const char* bodies[] = {
        "NUM_OF_PARTICLES 5 END_TIME_MS 0 LIFE_TIME 100",
        "NUM_OF_PARTICLES 5 END_TIME_MS 0 CYCLE FALSE",
        "NUM_OF_PARTICLES 5 END_TIME_MS 1000 LIFE_TIME 0",
        "NUM_OF_PARTICLES 5 END_TIME_MS 1000 LIFE_TIME -20 CYCLE FALSE RESPAWN FALSE",
        "NUM_OF_PARTICLES 5 END_TIME_MS 1000 LIFE_TIME 100 START_CREATION 0.3 END_CREATION 0.3",
        "NUM_OF_PARTICLES 5 END_TIME_MS 1000 LIFE_TIME 100 START_CREATION 0.6 END_CREATION 0.2",
        "NUM_OF_PARTICLES 5 END_TIME_MS -7 LIFE_TIME 100 START_CREATION -1 END_CREATION 1e30",
        "NUM_OF_PARTICLES 5 END_TIME_MS 2147483647 LIFE_TIME 2147483647 START_TIME_MS 100",
        "NUM_OF_PARTICLES 5 END_TIME_MS 1000 LIFE_TIME 100 COLOR START_TIME 0 END_TIME 0 END_OF_COLOR "
        "SIZE START_TIME 0.5 END_TIME 0.5 END_OF_SIZE",
    };
    for (const char* body : bodies) {
        auto system = LoadSystem(body);
        ASSERT_TRUE(system) << body;
        system->PreRun();
        for (int frame = 0; frame < 20; ++frame) system->Advance(frame * 37);
        EXPECT_GE(system->createdCount, 0) << body;
        EXPECT_LE(system->createdCount, 5) << body;
        EXPECT_GE(system->time, 0) << body;
    }
}

TEST(ParticleSimulationTest, BodiesAreReadBackInSceneUnits)
{
    const jrx::ODEPhysics library;  // starts ODE
    dWorldID world = dWorldCreate();
    {
        auto system = LoadSystem("NUM_OF_PARTICLES 1 END_TIME_MS 1000 LIFE_TIME 5000 SHAPE 1");
        ASSERT_TRUE(system);
        system->Advance(10);
        EXPECT_EQ(system->ReadBackBodies(), 1);
        dBodyID body = dBodyCreate(world);
        dBodySetPosition(body, 1, 2, 3);
        dMatrix3 rotation;
        dRFromAxisAndAngle(rotation, 0, 0, 1, M_PI / 2);
        dBodySetRotation(body, rotation);
        dBodySetLinearVel(body, 0.5, 0, 0);
        dBodySetAngularVel(body, 0, 0, 2);
        system->particles[0].body = body;  // the system destroys it
        EXPECT_EQ(system->ReadBackBodies(), 1);
        const jrx::SParticle& particle = system->particles[0];
        ExpectVec(particle.Position(), {100, 200, 300}, "position");
        ExpectVec(particle.velocity, {50, 0, 0}, "velocity");
        ExpectVec(particle.angularVelocity, {0, 0, 2}, "spin");
        jrx::SVec3 x{1, 0, 0};
        particle.matrix.RotateVector(x);
        ExpectVec(x, {0, 1, 0}, "turned x axis");
    }
    dWorldDestroy(world);
}

}  // namespace
