// 500 spheres resting on a floor, one 16 ms step of the scene's rigid-body
// world at a time: the floor as a BSP collision node answered through the
// scene geometry, against the same bodies on ODE's own plane in the same
// run. The spheres are kept awake (no automatic disabling), so every step
// collides all of them with the floor.
#include <benchmark/benchmark.h>

#include <vector>

#include "jrxkit/core/scene/ODEPhysics.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"
#include "jrxkit/core/tests/scene/bsp/BSPTestTrees.h"

namespace {

using namespace jrx;

constexpr int kSpheres = 500;
constexpr int kColumns = 25;
constexpr dReal kRadius = 0.1;
constexpr dReal kSpacing = 0.3;
// The density of the particle system's rigid bodies (kg per cubic metre).
constexpr dReal kDensity = 5.0;

void AddBspFloor(UScene& scene)
{
    auto* tree = new BSPTree;
    const std::vector<bsptest::SBox> slab{{{-1000, -1000, -100}, {1000, 1000, 0}}};
    bsptest::ReadTree(*tree, bsptest::CBoxTreeText(slab).Text("", true));
    scene.AddNode(new SceneNode, nullptr)->SetCollisionTree(tree, nullptr, true);
}

// A grid of spheres resting on the floor at z 0, apart from each other.
void AddSpheres(ODEPhysics& physics)
{
    for (int i = 0; i < kSpheres; ++i) {
        const dBodyID body = dBodyCreate(physics.GetWorld());
        dMass mass;
        dMassSetSphere(&mass, kDensity, kRadius);
        dBodySetMass(body, &mass);
        dBodySetAutoDisableFlag(body, 0);
        dBodySetPosition(body, (i % kColumns - kColumns / 2) * kSpacing, (i / kColumns - 10) * kSpacing, kRadius);
        dGeomSetBody(dCreateSphere(physics.GetSpace(), kRadius), body);
    }
}

void RunSteps(benchmark::State& state, UScene& scene)
{
    ODEPhysics& physics = *scene.GetPhysics();
    AddSpheres(physics);
    for (int i = 0; i < 30; ++i) physics.Step(16);  // let the contacts settle
    for (auto _ : state) physics.Step(16);
    state.counters["bodies"] = kSpheres;
}

void BM_SpheresOnBspFloor(benchmark::State& state)
{
    UScene scene;
    AddBspFloor(scene);
    RunSteps(state, scene);
}
BENCHMARK(BM_SpheresOnBspFloor)->Unit(benchmark::kMillisecond);

void BM_SpheresOnOdePlane(benchmark::State& state)
{
    UScene scene;
    dCreatePlane(scene.GetPhysics()->GetSpace(), 0, 0, 1, 0);
    RunSteps(state, scene);
}
BENCHMARK(BM_SpheresOnOdePlane)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
