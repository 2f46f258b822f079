// The emitter table, handles, lifetimes and anchors of the manager, and the
// recycling and clocks of the system pool.
#include <gtest/gtest.h>

#include "VyxLib/tests/effects/EffectTestSupport.h"
#include "VyxLib/scene/EffectSceneNode.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace effects_test {
namespace {

// Checks how emitters and pool systems are handed out, stopped and recycled, and how the pool
// measures time. Tests start effects through the manager, advance the scene with Step, and then
// inspect the emitter behind the handle or the system behind its slot. A handle carries the
// emitter's index in its low 16 bits and also changes when that emitter is recycled, which is how
// an old handle is told from a new one. Recycling happens during an update, so a test has to step
// before it can expect a free emitter or system. Kind 2 takes an emitter but no systems, which
// lets the table be tested apart from the pool.
constexpr int kNoSetUp = 2;
// Emits until it is stopped, so its emitting flag shows whether a stop got through.
constexpr int kExhaust = 610;
constexpr int kBlade = 650;  // two systems

using ManagerTest = EffectFixture;

TEST_F(ManagerTest, FullTableRefusesTheNextEffectUntilOneIsRecycled)
{
    // These effects use no pool systems, so it is the emitter table that runs out here and not the
    // pool.
    for (int i = 0; i < CGameParticleManager::kEmitterCount; ++i)
        ASSERT_NE(manager->StartEffect(Request(kNoSetUp)), -1) << i;
    EXPECT_EQ(manager->StartEffect(Request(kNoSetUp)), -1);
    EXPECT_EQ(manager->GetActiveCount(), CGameParticleManager::kEmitterCount);
    // With no systems to wait for, a single update recycles the whole table.
    Step(100);
    EXPECT_EQ(manager->GetActiveCount(), 0);
    EXPECT_NE(manager->StartEffect(Request(kNoSetUp)), -1);
}

TEST_F(ManagerTest, KindsWithoutSetUpAreRecycledWithANewGeneration)
{
    for (int kind : {2, 330, 340, 605, 700, 905, 911}) {
        const int handle = manager->StartEffect(Request(kind));
        ASSERT_NE(handle, -1) << kind;
        // Copied before the update changes it. EmitterOf uses only the index part of the handle,
        // so it still reaches the emitter after recycling.
        const uint16_t generation = EmitterOf(handle).generation;
        Step(100);
        EXPECT_EQ(EmitterOf(handle).kind, SGameParticleEmitter::kFree) << kind;
        // The sum is an int, so the cast gives it the 16-bit wrap of the counter: 65535 is
        // followed by 0.
        EXPECT_EQ(EmitterOf(handle).generation, uint16_t(generation + 1)) << kind;
    }
    EXPECT_EQ(manager->GetActiveCount(), 0);
}

TEST_F(ManagerTest, KindZeroStartsNothing)
{
    EXPECT_EQ(manager->StartEffect(Request(0)), -1);
    EXPECT_EQ(manager->GetActiveCount(), 0);
    EXPECT_EQ(Pool().GetLiveCount(), 0);
}

TEST_F(ManagerTest, StaleHandleIsIgnoredAfterTheEmitterIsReused)
{
    const int stale = manager->StartEffect(Request(kNoSetUp));
    Step(100);
    const int exhaust = manager->StartEffect(Request(kExhaust));
    // The new effect must sit in the same emitter under a different handle, or the calls with the
    // stale one would prove nothing.
    ASSERT_EQ(exhaust & 0xFFFF, stale & 0xFFFF);
    ASSERT_NE(exhaust, stale);
    jrx::SceneNode node;
    manager->StopEffect(stale, CGameParticleManager::kStopEndTime, CGameParticleManager::kStopFadeTime);
    manager->SetEffectAnchor(stale, &node, nullptr, 0);
    EXPECT_EQ(SystemOf(exhaust, 0).emitting, 1);
    EXPECT_EQ(EmitterOf(exhaust).anchors[0].node, nullptr);
    // The same call with the current handle does stop the exhaust, so the earlier one was ignored
    // because of its handle.
    manager->StopEffect(exhaust, CGameParticleManager::kStopEndTime, CGameParticleManager::kStopFadeTime);
    EXPECT_EQ(SystemOf(exhaust, 0).emitting, 0);
}

TEST_F(ManagerTest, ExpiredLifetimeStopsOrKillsByKind)
{
    // The exhaust only stops emitting; the psi shot is killed outright.
    SEffectRequest exhaust = Request(kExhaust);
    exhaust.lifetime = 100;
    SEffectRequest psi = Request(580);
    psi.lifetime = 100;
    const int stopped = manager->StartEffect(exhaust);
    const int killed = manager->StartEffect(psi);
    ASSERT_EQ(EmitterOf(killed).killOnExpiry, 1);
    ASSERT_GT(EmitterOf(killed).slotCount, 0);
    // The lifetime runs from the first update, not from StartEffect: seen first at 6000, it ends
    // at 6100. At 6050 the exhaust still emits, at 6150 it does not.
    Step(6000);
    Step(6050);
    EXPECT_EQ(SystemOf(stopped, 0).emitting, 1);
    Step(6150);
    EXPECT_EQ(SystemOf(stopped, 0).emitting, 0);
    EXPECT_EQ(EmitterOf(killed).kind, SGameParticleEmitter::kFree);
    EXPECT_NE(EmitterOf(killed).generation, 0);
}

TEST_F(ManagerTest, AnchoredEffectFollowsItsNodeAndFreezesWhenCleared)
{
    jrx::SceneNode parent, node;
    parent.AddChild(&node, nullptr, false);
    const int handle = manager->StartEffect(Request(kExhaust));
    manager->SetEffectAnchor(handle, &node, "point-r", 0);
    // The node has no helper called "point-r", so the index stays -1 and the effect takes the
    // node's own position, as start.y = 20 shows below.
    EXPECT_EQ(EmitterOf(handle).anchors[0].helper, -1);
    jrx::SMat4_4 place;
    place.SetIdentity();
    place.SetTranslation({10, 20, 30});
    node.SetTransform(&place);
    Step(100);
    EXPECT_FLOAT_EQ(SystemOf(handle, 0).start.y, 20);
    // Clearing the anchor leaves the system where it last was, so the later move of the node to y
    // = 60 must not reach it.
    manager->SetEffectAnchor(handle, kClearAnchorNode, nullptr, 0);
    place.SetTranslation({50, 60, 70});
    node.SetTransform(&place);
    Step(150);
    EXPECT_FLOAT_EQ(SystemOf(handle, 0).start.y, 20);
    // Both nodes are locals, so they are unlinked before either is destroyed.
    parent.RemoveChild(&node, false);
}

TEST_F(ManagerTest, NinthSystemRunsButIsNotRecorded)
{
    // A scattered shotgun with six pellets: flash, smoke, muzzle fragments
    // and six impact fragment bursts.
    const int handle = manager->StartEffect(
        Request(125, {0, 0, 0}, {1, 0, 0},
                {{300, 0, 0}, {300, 10, 0}, {300, 20, 0}, {300, 30, 0}, {300, 40, 0}, {300, 50, 0}}));
    // The shot makes nine systems but the emitter's list ends at kSlotCount. The one left out
    // still lives in the pool; it just cannot be found through the handle.
    EXPECT_EQ(EmitterOf(handle).slotCount, SGameParticleEmitter::kSlotCount);
    EXPECT_EQ(Pool().GetLiveCount(), 9);
}

using PoolTest = EffectFixture;

TEST_F(PoolTest, FullPoolLeavesANewEffectWithoutSystems)
{
    // Each blade effect takes two systems, so half as many effects as there are systems fill the
    // pool exactly.
    for (int i = 0; i < CGameParticleSystemPool::kSystemCount / 2; ++i) manager->StartEffect(Request(kBlade));
    ASSERT_EQ(Pool().GetLiveCount(), CGameParticleSystemPool::kSystemCount);
    const int handle = manager->StartEffect(Request(kBlade));
    // A full pool does not refuse the effect: it gets a valid handle and an emitter with no slots,
    // which the next update recycles.
    ASSERT_NE(handle, -1);
    EXPECT_EQ(EmitterOf(handle).slotCount, 0);
    Step(100);
    EXPECT_EQ(EmitterOf(handle).kind, SGameParticleEmitter::kFree);
}

TEST_F(PoolTest, ReusedSlotStartsZeroed)
{
    const int plume = manager->StartEffect(Request(801));
    const int slot = EmitterOf(plume).slots[0].system;
    ASSERT_GT(Pool().GetSystem(slot).active, 0);
    manager->KillEffect(plume, false);
    Step(100);
    ASSERT_EQ(Pool().GetSystem(slot).state, SGameParticleSystem::kFree);
    // Any slots below the plume's are taken first, in order, so that the next allocation returns
    // the plume's old slot. For slot 0 the loop does nothing.
    for (int i = 0; i < slot; ++i) ASSERT_EQ(Pool().AllocSystem(0), i);
    ASSERT_EQ(Pool().AllocSystem(CGameParticleSystemPool::kSimpleMesh), slot);
    const SGameParticleSystem& reused = Pool().GetSystem(slot);
    for (const jrx::SVec4& v : reused.data) ASSERT_TRUE(v.x == 0 && v.y == 0 && v.z == 0 && v.w == 0);
    for (const SParticleState& p : reused.particles) ASSERT_TRUE(p.total == 0 && p.life == 0 && p.timer == 0);
}

TEST_F(PoolTest, SystemsDrawUnderTheGamesEffectNodes)
{
    const int handle = manager->StartEffect(Request(801));
    SGameParticleSystem& system = SystemOf(handle, 0);
    // An ASSERT, because the static_cast below is valid only if the node really is of this kind.
    ASSERT_EQ(system.node->GetKind(), CEffectSceneNode::kKind);
    EXPECT_STREQ(system.node->GetName().CStr(), "prtSys");
    EXPECT_EQ(static_cast<CEffectSceneNode*>(system.node)->GetSystem(), &system);
    EXPECT_EQ(system.leaf->GetParent(), system.node);
}

TEST_F(PoolTest, DeadSystemLeavesTheSceneInTheUpdateThatRecyclesIt)
{
    const int handle = manager->StartEffect(Request(801));
    ASSERT_EQ(Pool().GetRoot()->GetChildCount(), 1);
    EXPECT_EQ(Pool().GetRoot()->GetParent(), scene->GetRoot());
    // The kill alone is not checked; it is the following update that must both detach the node and
    // free the system.
    manager->KillEffect(handle, false);
    Step(100);
    EXPECT_EQ(Pool().GetRoot()->GetChildCount(), 0);
    EXPECT_EQ(Pool().GetLiveCount(), 0);
}

TEST_F(PoolTest, FrameTimeStartsAtZeroAndIsCapped)
{
    struct SCase {
        std::vector<uint32_t> times;
        uint32_t frameTime;
    };
    // Only the frame time of the last update is compared. A clock that goes back from 5000 to 4000
    // gives the cap of 100, just as a 500 ms frame does.
    const SCase cases[] = {
        {{5000}, 0},          // the first update
        {{5000, 4000}, 100},  // a clock going backwards
        {{5000, 5500}, 100},  // a long frame
        {{5000, 5033}, 33},
    };
    for (const SCase& c : cases) {
        // Each case needs a new pool, because the first update is special and happens once per
        // pool.
        TearDown();
        SetUp();
        for (uint32_t t : c.times) Pool().Update(t, t);
        EXPECT_EQ(Pool().GetFrameTime(), c.frameTime) << c.times.back();
    }
}

TEST_F(PoolTest, StepsCountWholeFortyMillisecondsAtAnyFrameRate)
{
    for (uint32_t frame : {16u, 33u}) {
        TearDown();
        SetUp();
        int steps = 0;
        for (uint32_t t = 1000; t <= 1000 + 60 * frame; t += frame) {
            Pool().Update(t, t);
            // Both frame lengths are shorter than 40 ms, so one update can complete at most one
            // step.
            ASSERT_LE(Pool().GetSteps(), 1) << frame;
            steps += Pool().GetSteps();
        }
        // The first update only sets the clock, leaving 60 intervals: 960 / 40 = 24 steps and 1980
        // / 40 = 49, rounded down. The remainder has to carry over between updates, since no
        // single frame reaches 40 ms and dropping it would give no steps at all.
        EXPECT_EQ(steps, int(60 * frame / 40)) << frame;
    }
}

}  // namespace
}  // namespace effects_test
