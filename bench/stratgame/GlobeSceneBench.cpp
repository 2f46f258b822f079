// A frame of the globe scene of the content's planet, every territory seen
// (owned in turn by the player and the servants, so both sides of the
// borders are drawn), with its borders, the aqueduct and every slot mark,
// against a frame of the bare globe under the same camera in the same run
// (llvmpipe under Xvfb). Goal: at most twice the bare globe's time.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/stratgame/SeenGlobe.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

struct SGlobe : benchglobe::SSeenGlobe {
    // Takes every mark off the globe: borders, aqueduct and slot marks.
    void Strip()
    {
        game->GetTerritoryBorderList().Suspend();
        game->GetAquaduct().Suspend();
        game->GetTerritoryList().Suspend();
    }
};

void BM_FrameGlobeWithMarks(benchmark::State& state)
{
    SGlobe globe;
    for (auto _ : state) globe.GlobeFrame();
    state.counters["borders"] = globe.game->GetGeosphere().GetScene().GetBorderNode()->GetChildCount();
    state.counters["slotMarks"] = globe.game->GetGeosphere().GetScene().GetSlotNode()->GetChildCount();
}
BENCHMARK(BM_FrameGlobeWithMarks)->Unit(benchmark::kMillisecond);

void BM_FrameBareGlobe(benchmark::State& state)
{
    SGlobe globe;
    globe.Strip();
    for (auto _ : state) globe.GlobeFrame();
}
BENCHMARK(BM_FrameBareGlobe)->Unit(benchmark::kMillisecond);

}  // namespace
