// A frame of the globe scene of the content's planet, every territory seen
// (owned in turn by the player and the servants, so both sides of the
// borders are drawn), with its borders, the aqueduct and every slot mark,
// against a frame of the bare globe under the same camera in the same run
// (llvmpipe under Xvfb). Goal: at most twice the bare globe's time.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/SharedData.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "lua_utils/assertion.h"

namespace {

constexpr uint32_t kNow = 1000000;

struct SGlobe {
    CGameSceneWorld world;
    std::unique_ptr<CStratGame> game;

    SGlobe()
    {
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        CSharedData* data = CreateSharedData(nullptr);
        data->LoadTerritory("Game/Configs/Strategic/Maps/Territory.txt");
        data->LoadTerritorySlotName("Game/Configs/Strategic/TerritorySlotType.txt");
        game = std::make_unique<CStratGame>();
        for (CTerritory& territory : game->GetTerritoryList().territories) {
            territory.visibility = tvVisible;
            territory.owner = territory.offs % 2 == 0 ? gsHuman : gsServants;
        }
        game->GetGeosphere().UnSuspend();
        game->GetTerritoryBorderList().Synchronize();
        game->GetAquaduct().NewGame();
        game->GetTerritoryList().UnSuspend();
        game->GetGeosphere().GetController().ForceRotate(15.0f, 23.5f);
    }
    ~SGlobe()
    {
        game.reset();
        DestroySharedData();
        lua_utils::set_assertion_dialog_hook(nullptr);
    }
    // Takes every mark off the globe: borders, aqueduct and slot marks.
    void Strip()
    {
        game->GetTerritoryBorderList().Suspend();
        game->GetAquaduct().Suspend();
        game->GetTerritoryList().Suspend();
    }
    void Frame()
    {
        CGeosphere& geosphere = game->GetGeosphere();
        geosphere.Update(kNow, 16);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        geosphere.Render();
        glFinish();
    }
};

void BM_FrameGlobeWithMarks(benchmark::State& state)
{
    SGlobe globe;
    for (auto _ : state) globe.Frame();
    state.counters["borders"] = globe.game->GetGeosphere().GetScene().GetBorderNode()->GetChildCount();
    state.counters["slotMarks"] = globe.game->GetGeosphere().GetScene().GetSlotNode()->GetChildCount();
}
BENCHMARK(BM_FrameGlobeWithMarks)->Unit(benchmark::kMillisecond);

void BM_FrameBareGlobe(benchmark::State& state)
{
    SGlobe globe;
    globe.Strip();
    for (auto _ : state) globe.Frame();
}
BENCHMARK(BM_FrameBareGlobe)->Unit(benchmark::kMillisecond);

}  // namespace
