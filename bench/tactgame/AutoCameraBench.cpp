// An idle frame of the automatic camera (ground ride, ground clearance and
// the obstruction search of a clear view) over a scene of 1,000 collision
// boxes, against the same ray casts issued directly on that scene.
#include <memory>
#include <random>

#include <benchmark/benchmark.h>

#include "TactGameLib/camera/AutoCamera.h"
#include "TactGameLib/camera/CameraRules.h"
#include "TactGameLib/camera/GroundProbe.h"
#include "TactGameLib/tests/map/CollisionWorld.h"
#include "VyxLib/database/GameConstants.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace {

constexpr int kBoxes = 1000;
constexpr float kMapSide = 20000.0f;
const jrx::SVec3 kLookAt{0.0f, 0.0f, 200.0f};
constexpr float kTilt = -40.0f, kZoom = 1000.0f;

// 1,000 boxes of 100 to 400 on a side scattered over the map, none within
// 1500 of the look-at point, and the ground at height 0.
std::unique_ptr<maptest::CollisionWorld> MakeScene()
{
    auto world = std::make_unique<maptest::CollisionWorld>();
    world->AddGround(-kMapSide, -kMapSide, kMapSide, kMapSide, 0.0f, maptest::CollisionWorld::kPlainSurface);
    world->AddGround(-kMapSide, -kMapSide, kMapSide, kMapSide, 0.0f, 8);
    std::mt19937 random(1000);
    std::uniform_real_distribution<float> place(-kMapSide, kMapSide), size(100.0f, 400.0f);
    while (static_cast<int>(world->boxes.size()) < kBoxes) {
        const jrx::SVec3 at{place(random), place(random), 0.0f};
        if (at.x * at.x + at.y * at.y < 1500.0f * 1500.0f) continue;
        maptest::CollisionWorld::SBox box;
        box.min = at;
        box.max = {at.x + size(random), at.y + size(random), size(random) * 3.0f};
        world->boxes.push_back(box);
    }
    return world;
}

void SetConstants()
{
    MinZoomDistance = 300.0f;
    MaxZoomDistance = 3000.0f;
    MinTiltNear = -80.0f;
    MaxTiltNear = 0.0f;
    MinTiltFar = -60.0f;
    MaxTiltFar = -10.0f;
    AutoZoomWeight = 0.1f;
}

void BM_IdleAutoCameraUpdate(benchmark::State& state)
{
    SetConstants();
    jrx::FakeCameraHost host;
    const auto world = MakeScene();
    AutoCamera camera;
    camera.SetProbeScene(world.get());
    camera.SetTranslation(-kLookAt);
    camera.SetAngles({kTilt, 0.0f, 0.0f, 0.0f});
    camera.SetZoom(kZoom);
    camera.Update(600);  // idle from here on
    for (auto _ : state) {
        camera.Update(16);
        benchmark::DoNotOptimize(camera.GetLastView());
    }
    if (camera.IsLookAtMoving() || camera.IsAvoiding()) state.SkipWithError("the camera is not idle");
}
BENCHMARK(BM_IdleAutoCameraUpdate);

// The queries of one idle frame: five rays around the look-at, the two
// ground tests below the eye, the one ray of the clear view.
void BM_SameRayCastsDirectly(benchmark::State& state)
{
    const auto world = MakeScene();
    const jrx::SVec3 eye = kLookAt + ViewAxis(kTilt, 0.0f) * kZoom;
    const float around[5][2] = {{0, 0}, {0, 150}, {0, -150}, {150, 150}, {150, -150}};
    for (auto _ : state) {
        SCollisionHit hit;
        for (const auto& p : around)
            benchmark::DoNotOptimize(world->RayCast({kLookAt.x + p[0], kLookAt.y + p[1], 100000.0f},
                                                    {kLookAt.x + p[0], kLookAt.y + p[1], -10000.0f}, hit,
                                                    kCameraRayClasses, 0));
        for (const float top : {100000.0f, eye.z}) {
            benchmark::DoNotOptimize(world->AnyHit({eye.x, eye.y, top}, {eye.x, eye.y, -10000.0f}, 24, 0));
            benchmark::DoNotOptimize(world->SegmentTest({eye.x, eye.y, top}, {eye.x, eye.y, -10000.0f}, hit, 0));
        }
        benchmark::DoNotOptimize(world->RayCast(kLookAt, eye, hit, kCameraRayClasses, 0));
    }
}
BENCHMARK(BM_SameRayCastsDirectly);

}  // namespace
