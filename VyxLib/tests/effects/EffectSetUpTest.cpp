// What each kind's set-up creates, and that effects repeat from the pool's
// seed: a hash of the particle data after 50 updates, one kind per set-up.
#include <gtest/gtest.h>

#include <cstring>

#include "VyxLib/tests/effects/EffectTestSupport.h"
#include "jrxkit/core/scene/DynamicLightList.h"

namespace effects_test {
namespace {

using SetUpTest = EffectFixture;

int SharedActive(const SGameParticleSystem* shared) { return shared ? shared->active : 0; }

TEST_F(SetUpTest, KindsCreateTheirSystemsLightsShellsAndTracers)
{
    struct SCase {
        int kind;
        int ends;
        int systems, lights, shells, tracers;
    };
    const SCase cases[] = {
        {120, 1, 4, 2, 1, 1},  // flash, smoke, muzzle and impact fragments; one tracer
        {125, 2, 5, 1, 1, 2},  // a tracer and a fragment burst per pellet; no muzzle light
        {180, 1, 3, 2, 0, 1},  // muzzle light, no shell
        {330, 1, 0, 0, 0, 0}, {340, 1, 0, 0, 0, 0}, {801, 1, 1, 1, 0, 0},  // only a smoke plume and the start light
        {832, 1, 1, 1, 0, 0}, {833, 1, 1, 1, 0, 0}, {855, 1, 2, 1, 0, 0},  // debris and smoke, no flash
        {856, 1, 2, 1, 0, 0}, {610, 1, 1, 0, 0, 0},
    };
    for (const SCase& c : cases) {
        TearDown();
        SetUp();
        std::vector<jrx::SVec3> ends;
        for (int i = 0; i < c.ends; ++i) ends.push_back({300, float(20 * i), 0});
        SEffectRequest request = Request(c.kind);
        for (int i = 0; i < c.ends; ++i) request.transforms[i + 1].SetTranslation(ends[size_t(i)]);
        request.pointCount = 1 + c.ends;
        ASSERT_NE(manager->StartEffect(request), -1) << c.kind;
        EXPECT_EQ(Pool().GetLiveCount(), c.systems) << c.kind;
        EXPECT_EQ(scene->GetDynamicLightList()->GetLightCount(), c.lights) << c.kind;
        EXPECT_EQ(SharedActive(Pool().GetShellPool()), c.shells) << c.kind;
        EXPECT_EQ(SharedActive(Pool().GetTracerPool()), c.tracers) << c.kind;
        Step(1000);
        EXPECT_EQ(manager->GetActiveCount(), c.systems > 0 ? 1 : 0) << c.kind;
    }
}

TEST_F(SetUpTest, ExhaustEmitsUntilStopped)
{
    const int handle = manager->StartEffect(Request(610));
    const uint32_t end = Run(1000, 300, 33);
    ASSERT_EQ(Pool().GetLiveCount(), 1);
    EXPECT_GT(SystemOf(handle, 0).live, 0);
    manager->StopEffect(handle, CGameParticleManager::kStopEndTime, CGameParticleManager::kStopFadeTime);
    Run(end, 3, 33);
    EXPECT_EQ(Pool().GetLiveCount(), 0);
    EXPECT_EQ(manager->GetActiveCount(), 0);
}

TEST_F(SetUpTest, SecondShotSeesWhatTheFirstLeftInTheSpawnBlock)
{
    manager->StartEffect(Request(100));
    manager->StartEffect(Request(200));
    const SEffectSpawnParams& spawn = manager->GetSpawnParams();
    // The laser writes no smoke: the pistol's values stay.
    EXPECT_FLOAT_EQ(spawn.smokeParams0[0], 0.5f);
    EXPECT_FLOAT_EQ(spawn.smokeParams0[3], 0.8f);
    EXPECT_EQ(spawn.count2, 15);
    EXPECT_FLOAT_EQ(spawn.alpha, 0.4f);  // its own tracer's alpha
}

// FNV-1a over the bytes of every live system's data and both shared pools.
uint64_t HashParticles(CGameParticleSystemPool& pool)
{
    uint64_t hash = 1469598103934665603ull;
    auto add = [&hash](const SGameParticleSystem& s) {
        const size_t bytes = size_t(s.capacity * s.vectorsPerParticle) * sizeof(jrx::SVec4);
        const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data.data());
        for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    for (int i = 0; i < CGameParticleSystemPool::kSystemCount; ++i)
        if (pool.GetSystem(i).state == SGameParticleSystem::kLive) add(pool.GetSystem(i));
    for (const SGameParticleSystem* shared : {pool.GetShellPool(), pool.GetTracerPool()})
        if (shared) add(*shared);
    return hash;
}

TEST_F(SetUpTest, ParticleDataRepeatsFromTheSeed)
{
    // One kind per set-up: shot, saw, exhaust, blade, explosion, vapour.
    // A change of any rule or of the order of draws changes its hash.
    const struct {
        int kind;
        uint64_t hash;
    } cases[] = {
        {110, 8063389462241842026ull}, {250, 7937213375303528110ull}, {610, 8089182556879043057ull},
        {650, 2771186557558452020ull}, {810, 8398334087774988986ull}, {910, 9080430628412933832ull},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        manager->StartEffect(Request(c.kind, {10, 20, 30}, {0.6f, 0.8f, 0}, {{250, 340, 0}}));
        Run(1000, 50, 5);
        EXPECT_EQ(HashParticles(Pool()), c.hash) << c.kind;
    }
}

}  // namespace
}  // namespace effects_test
