// A long campaign's mission list (2,000 items with countdowns and marks):
// one full countdown step (23 ticks of the list) and one pick of the
// nearest mark on the globe, against a plain loop over a vector of the same
// countdowns and mark points doing the same.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/game/StratGame.h"
#include "lua_utils/assertion.h"

namespace {

constexpr int kItems = 2000;
constexpr int kStep = 23;
constexpr int kLongLife = 1 << 30;

CGeoPoint PointOf(int i)
{
    return CGeoPoint(static_cast<float>(i % 360) - 180.0f, static_cast<float>((i * 7) % 170) - 85.0f);
}

std::unique_ptr<CStratGame> MakeCampaign()
{
    // Without game data the include script is missing; that report is expected.
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
    auto game = std::make_unique<CStratGame>();
    CMissionList& missions = game->GetMissionList();
    for (int i = 0; i < kItems; ++i) {
        missions.PushBackQuiet(CMission());
        CMissionListItem& item = missions.At(static_cast<unsigned>(i));
        item.lifetime = kLongLife;
        item.mark.SetPosition(PointOf(i));
        if (i % 4 == 0) item.SetState(msWin);
    }
    return game;
}

const CGeoPoint kPick(12.5f, 33.0f);

void BM_MissionListTickAndPick(benchmark::State& state)
{
    const std::unique_ptr<CStratGame> game = MakeCampaign();
    CMissionList& missions = game->GetMissionList();
    for (auto _ : state) {
        for (int i = 0; i < kStep; ++i) missions.Tick();
        float distance = 0.0f;
        benchmark::DoNotOptimize(missions.FindNearestMark(kPick, &distance, 5.0f));
        benchmark::DoNotOptimize(distance);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_MissionListTickAndPick)->Unit(benchmark::kMicrosecond);

struct SPlainMission {
    int lifetime;
    bool active;
    bool visible;
    CGeoPoint point;
};

void BM_PlainLoopTickAndPick(benchmark::State& state)
{
    std::vector<SPlainMission> missions;
    for (int i = 0; i < kItems; ++i) missions.push_back({kLongLife, i % 4 != 0, i % 4 != 0, PointOf(i)});
    unsigned calls = 0;
    for (auto _ : state) {
        for (int i = 0; i < kStep; ++i) {
            if (++calls % kStep != 0) continue;
            for (SPlainMission& mission : missions)
                if (mission.active && mission.lifetime >= 1) mission.lifetime -= kStep;
        }
        int nearest = -1;
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < missions.size(); ++i) {
            if (!missions[i].visible) continue;
            const float d = kPick.GetDistanceOnSphere(missions[i].point);
            if (d < 5.0f && d < best) {
                best = d;
                nearest = static_cast<int>(i);
            }
        }
        benchmark::DoNotOptimize(nearest);
        benchmark::DoNotOptimize(best);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_PlainLoopTickAndPick)->Unit(benchmark::kMicrosecond);

}  // namespace
