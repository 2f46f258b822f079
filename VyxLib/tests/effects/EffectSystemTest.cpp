// The rules of the system types and shared pools at their limits, and the
// six particle meshes.
#include <gtest/gtest.h>

#include "VyxLib/effects/EffectSystems.h"
#include "VyxLib/effects/ParticleMeshes.h"
#include "VyxLib/tests/effects/EffectTestSupport.h"
#include "jrxkit/core/models/MeshBase.h"

namespace effects_test {
namespace {

using SystemTest = EffectFixture;

// Looks at the whole buffer, not just the active particles, so leftovers beyond the active count
// are found too.
bool AllZero(const SGameParticleSystem& s)
{
    for (const jrx::SVec4& v : s.data)
        if (v.x != 0 || v.y != 0 || v.z != 0 || v.w != 0) return false;
    return true;
}

TEST_F(SystemTest, BeamParticlesFollowItsLengthUpTo200)
{
    // Each pair is a beam length and the particle count it must give: 18 for 100 units, while 5000
    // units reach the cap of 200.
    for (const auto& [length, expected] : {std::pair{100.0f, 18}, std::pair{5000.0f, 200}}) {
        TearDown();
        SetUp();
        const int handle = manager->StartEffect(Request(200, {0, 0, 0}, {1, 0, 0}, {{length, 0, 0}}));
        const SGameParticleSystem& beam = SystemOf(handle, 2);  // sparks, tracer, beam
        ASSERT_EQ(beam.vectorsPerParticle, 1);
        EXPECT_EQ(beam.active, expected) << length;
    }
}

TEST_F(SystemTest, ExhaustShowsNothingInItsFirstFrame)
{
    const int handle = manager->StartEffect(Request(610));
    const SGameParticleSystem& exhaust = SystemOf(handle, 0);
    EXPECT_TRUE(AllZero(exhaust));
    // The pool's first update has a frame time of zero, so it is the second one, 33 ms later, that
    // gives the exhaust time to emit.
    Step(1000);
    Step(1033);
    EXPECT_GT(exhaust.live, 0);
    EXPECT_GT(exhaust.data[0].w, 0);
}

TEST_F(SystemTest, FlashWithoutRecipeDrawsNothingAndEndsAfter60Ms)
{
    const int handle = manager->StartEffect(Request(150));
    // The pool index is kept, so that the system can be looked up without going through the
    // emitter again.
    const int slot = EmitterOf(handle).slots[0].system;
    EXPECT_EQ(Pool().GetSystem(slot).active, 0);
    // Scene times 30 and 61 lie on either side of the 60 ms limit. The system is then kDead, a
    // state distinct from the kFree of a recycled slot.
    Step(30);
    EXPECT_EQ(Pool().GetSystem(slot).state, SGameParticleSystem::kLive);
    Step(61);
    EXPECT_EQ(Pool().GetSystem(slot).state, SGameParticleSystem::kDead);
}

TEST_F(SystemTest, CountsAreClampedToTheTypesRange)
{
    struct SCase {
        int (*create)(CGameParticleSystemPool&, SEffectSpawnParams&);
        int count, active;
    };
    // Each count lies outside its type's range, some below and some above: fragments and debris
    // rise to 2, while sparks, fragments and streaks stop at 100.
    const SCase cases[] = {
        {CreateSparkSystem, 150, 100}, {CreateFragmentSystem, 0, 2},    {CreateFragmentSystem, 500, 100},
        {CreateDebrisSystem, -5, 2},   {CreateStreakSystem, 1000, 100},
    };
    manager->StartEffect(Request(2));  // sets the spawn block's request and emitter
    SEffectSpawnParams& spawn = manager->GetSpawnParams();
    // The create functions are called directly here, so the times and the direction are filled in
    // by hand. Only the count differs between the cases.
    spawn.time0 = 100;
    spawn.time1 = 400;
    spawn.direction = {0, 0, 1};
    for (const SCase& c : cases) {
        spawn.count = c.count;
        const int index = c.create(Pool(), spawn);
        ASSERT_GE(index, 0);
        EXPECT_EQ(Pool().GetSystem(index).active, c.active) << c.count;
    }
}

TEST_F(SystemTest, LightningBoltsHaveAtMost25Segments)
{
    for (const auto& [length, segments] : {std::pair{100.0f, 7}, std::pair{10000.0f, 25}}) {
        TearDown();
        SetUp();
        const int handle = manager->StartEffect(Request(400, {0, 0, 0}, {1, 0, 0}, {{length, 0, 0}}));
        SGameParticleSystem& bolt = SystemOf(handle, 0);
        // Two vectors are stored per point, so the last point of 7 is data[12] and that of 25 is
        // data[48]. It must lie at the full length and the point before it must not, which
        // together pin down the count.
        EXPECT_FLOAT_EQ(bolt.data[size_t(2 * (segments - 1))].x, length) << length;  // the first bolt's end
        EXPECT_NE(bolt.data[size_t(2 * (segments - 2))].x, length) << length;
        EXPECT_LE(bolt.active, 100);
    }
}

TEST_F(SystemTest, ShowerWithPowerZeroEmitsNothing)
{
    for (const auto& [power, emits] : {std::pair{0, false}, std::pair{50, true}}) {
        TearDown();
        SetUp();
        SEffectRequest saw = Request(250);
        saw.power = power;
        const int handle = manager->StartEffect(saw);
        // Both rounds get the same 20 updates over 400 ms, so the power alone decides whether
        // particles appear.
        Run(1000, 20, 20);
        EXPECT_EQ(SystemOf(handle, 0).live > 0, emits) << power;
    }
}

TEST_F(SystemTest, HundredAndFirstShellOverwritesTheFirst)
{
    // The loop runs up to and including kShellCount, one shot more than the pool holds. The shots
    // are 1000 apart in y, so the position in entry 0 tells which shot wrote it; the tolerance of
    // 50 is far too small to mistake a neighbour for it.
    for (int i = 0; i <= CGameParticleSystemPool::kShellCount; ++i)
        manager->StartEffect(Request(100, {0, float(1000 * i), 0}));
    const SGameParticleSystem& shells = *Pool().GetShellPool();
    EXPECT_EQ(shells.active, CGameParticleSystemPool::kShellCount);
    EXPECT_NEAR(shells.data[0].y, 1000.0f * CGameParticleSystemPool::kShellCount, 50);
}

TEST_F(SystemTest, PermanentTracerStaysUntilItsEffectStops)
{
    const int handle = manager->StartEffect(Request(200));
    const SGameParticleEmitter::SSlot& slot = EmitterOf(handle).slots[1];
    // A slot can name a shared pool instead of a system of its own; entry is then the index inside
    // that pool.
    ASSERT_EQ(slot.system, CGameParticleSystemPool::kTracerPool);
    const SGameParticleSystem& tracers = *Pool().GetTracerPool();
    // 100 updates of 40 ms carry the scene from 1000 to 5000 ms with the tracer still at full
    // width.
    const uint32_t end = Run(1000, 100, 40);
    // Each tracer takes three vectors, so entry 2 would start at data[6].
    EXPECT_FLOAT_EQ(tracers.data[size_t(3 * slot.entry)].w, 2);  // its width
    manager->StopEffect(handle, CGameParticleManager::kStopEndTime, CGameParticleManager::kStopFadeTime);
    Run(end, 1, 40);
    EXPECT_FLOAT_EQ(tracers.data[size_t(3 * slot.entry)].w, 0);
    EXPECT_FLOAT_EQ(tracers.data[size_t(3 * slot.entry + 1)].x, 0);
}

TEST(ParticleMeshTest, CountsAndQuadOrder)
{
    const int vertices[6] = {400, 800, 600, 400, 264, 600};
    // Meshes 0, 1, 3 and 4 have six indices for every four vertices, as 264 / 4 * 6 = 396. Meshes
    // 2 and 5 have two indices per vertex instead, 600 and 1200, so one formula does not fit all
    // six.
    const int indices[6] = {600, 1200, 1200, 600, 396, 1200};
    for (int i = 0; i < 6; ++i) {
        jrx::MeshBase mesh;
        BuildParticleMesh(mesh, i);
        EXPECT_EQ(mesh.GetVertexCount(), vertices[i]) << i;
        ASSERT_EQ(mesh.GetGroupCount(), 1) << i;
        EXPECT_EQ(mesh.GetGroup(0).indexCount, indices[i]) << i;
        EXPECT_EQ(mesh.GetGroup(0).type, jrx::gtList) << i;
    }
    jrx::MeshBase simple;
    BuildParticleMesh(simple, 0);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (int v = 0; v < 8; ++v) {
        EXPECT_EQ(simple.GetVertex(v)[0], corners[v % 4][0]) << v;
        EXPECT_EQ(simple.GetVertex(v)[1], corners[v % 4][1]) << v;
        // The third component is the particle number: vertex 6 is corner 2 of particle 1, at (-1,
        // 1, 1).
        EXPECT_EQ(simple.GetVertex(v)[2], float(v / 4)) << v;
    }
    // Two triangles per quad share the diagonal from corner 0 to corner 3. The second quad repeats
    // the pattern with 4 added.
    const uint32_t quads[12] = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(simple.GetGroup(0).Index(i), quads[i]) << i;
}

}  // namespace
}  // namespace effects_test
