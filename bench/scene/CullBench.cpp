// Culling and render queues of 10,000 leaves (2,000 transparent) per frame,
// against a naive frame in the same run that tests every leaf against the
// frustum and sorts the queue with std::sort. "Still": the camera does not
// move, so the scene re-tests nothing and only re-queues; "Moving": the
// camera moves every frame, so every leaf is tested again. The camera runs on
// an in-memory host (no GL): the same matrices, frustum and tests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "jrxkit/core/math/Frustum.h"
#include "jrxkit/core/scene/SceneCamera.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/scene/SceneModelLeaf.h"
#include "jrxkit/core/tests/scene/FakeCameraHost.h"

namespace {

using namespace jrx;

constexpr int kSide = 100;            // 100 x 100 leaves
constexpr int kTransparentEvery = 5;  // 2,000 transparent

void SetVisible(SceneNode* node, int pass, bool visible)
{
    const uint32_t bit = 1u << pass;
    node->SetVisiblePassMask(visible ? node->GetVisiblePassMask() | bit : node->GetVisiblePassMask() & ~bit);
}

struct SWorld {
    FakeCameraHost host;
    UScene scene;
    SceneCamera* camera = new SceneCamera;
    std::vector<SceneNode*> leaves;

    SWorld()
    {
        scene.SetCurrentCamera(scene.AddCamera(camera, nullptr));
        camera->SetDepthRange(1.0, 2000.0);
        SAABox3 box;
        box.Set({-2.0f, -2.0f, -2.0f}, {2.0f, 2.0f, 2.0f});
        for (int row = 0; row < kSide; ++row) {
            SceneNode* group = scene.AddNode(new SceneNode, nullptr);
            for (int column = 0; column < kSide; ++column) {
                auto* leaf = new SceneModelLeaf;
                leaf->SetBoundBox(box);
                const int index = row * kSide + column;
                leaf->SetRenderLayer(index % kTransparentEvery == 0 ? UScene::kTransparentLayer : UScene::kSolidLayer);
                const SMat4_4 at(float(column) * 10.0f - 500.0f, float(row) * 10.0f - 500.0f, 0.0f);
                group->AddChild(leaf, &at, true);
                leaves.push_back(leaf);
            }
        }
        Place(0);
    }
    void Place(int frame)
    {
        const float shift = float(frame % 100) * 0.5f;
        camera->LookAt(shift, -650.0f, 220.0f, shift, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    }
    void BeginFrame()
    {
        scene.ApplyCurrentCamera();
        scene.UpdateCamera(0, 1);
    }
};

// Answers the length of the frame's queue.
size_t SceneFrame(SWorld& world)
{
    world.BeginFrame();
    world.scene.Cull(0, UScene::SceneVisibilityTest, SetVisible);
    world.scene.BuildRenderQueue(1);
    const std::vector<SQueueEntry>& queue = world.scene.GetQueue(0);
    benchmark::DoNotOptimize(queue.data());
    const size_t length = queue.size();
    world.scene.EndFrame();
    return length;
}

// Every leaf tested, every visible one queued, the queue sorted.
void NaiveFrame(SWorld& world, std::vector<SQueueEntry>& queue)
{
    world.BeginFrame();
    const SFrustum& frustum = world.camera->GetFrustum();
    const SVec3 eye = frustum.eye;
    queue.clear();
    for (SceneNode* node : world.leaves) {
        if (!BoxInFrustum(node->GetWorldMatrix(), node->GetBoundBox(), frustum)) continue;
        const uint8_t layer = static_cast<SceneDummyModelLeaf*>(node)->GetRenderLayer();
        SVec3 centre;
        node->GetWorldCenter(centre);
        queue.push_back(
            {node, -1, layer == UScene::kTransparentLayer ? eye.DistanceSq(centre) : 0.0f, SQueueEntry::kNode, layer});
    }
    std::sort(queue.begin(), queue.end(), [](const SQueueEntry& a, const SQueueEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.distanceSq > b.distanceSq;
    });
    benchmark::DoNotOptimize(queue.data());
}

void BM_SceneStill(benchmark::State& state)
{
    SWorld world;
    size_t queued = SceneFrame(world);
    for (auto _ : state) queued = SceneFrame(world);
    state.counters["queued"] = double(queued);
}

void BM_NaiveStill(benchmark::State& state)
{
    SWorld world;
    std::vector<SQueueEntry> queue;
    for (auto _ : state) NaiveFrame(world, queue);
    state.counters["queued"] = double(queue.size());
}

void BM_SceneMoving(benchmark::State& state)
{
    SWorld world;
    int frame = 0;
    for (auto _ : state) {
        world.Place(++frame);
        SceneFrame(world);
    }
}

void BM_NaiveMoving(benchmark::State& state)
{
    SWorld world;
    std::vector<SQueueEntry> queue;
    int frame = 0;
    for (auto _ : state) {
        world.Place(++frame);
        NaiveFrame(world, queue);
    }
}

BENCHMARK(BM_SceneStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveStill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceneMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
