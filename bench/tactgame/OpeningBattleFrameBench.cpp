// A frame of the opening battle: the first battle's map of the packed
// archive set up as a battle, the camera looking at the squad's entry as the
// battle opens, the battle's render pass (the scene with its ground, cover,
// house and sky, then the overlays) finished on the GPU (llvmpipe under
// Xvfb). Goal: at most 1.5 times the frame of the content before the ground
// had relief and the map its cover; that archive is measured by putting it
// in the build folder's GameData.vfs and running the benchmark again in the
// same session. "lit" counts the frame's pixels off the clear colour, so a
// frame that draws nothing shows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/camera/CameraMng.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kOpeningMap = "Game/Maps/humans_excavation_01.cfg";
// The middle of the area "entry", where the squad comes in.
constexpr jrx::SVec3 kEntry = {225.0f, 1225.0f, 0.0f};
// The camera the player's battle opens with.
constexpr int32_t kPlayerCamera = 7;

struct SOpeningBattle {
    CGameSceneWorld world;
    mapfixture::OverlayFileSystem files{tvk::GetGlobalFileSystem()};
    CMission mission;
    std::unique_ptr<TactGame> game;

    SOpeningBattle()
    {
        tvk::SetGlobalFileSystem(&files);
        CreateSharedData(nullptr)->LoadAll();
        mission.useHackForTactApp = true;
        mission.tactAppPathToCfg.Assign(kOpeningMap);
        mission.mapSeed = 5;
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->SetUpSavedBattle();
        game->UnSuspend();
        game->GetCameraMng()->SetCameraType(kPlayerCamera);
        game->GetCameraMng()->LookAtPoint(kEntry, true);
    }
};

int LitPixels()
{
    std::vector<unsigned char> pixels(size_t(CGameSceneWorld::kWidth) * CGameSceneWorld::kHeight * 4);
    glReadPixels(0, 0, CGameSceneWorld::kWidth, CGameSceneWorld::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 30 ? 1 : 0;
    return lit;
}

void BM_OpeningBattleFrame(benchmark::State& state)
{
    SOpeningBattle battle;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        battle.game->GetCameraMng()->UpdateCurrentCamera();
        battle.game->UpdateFrameObjects();
        battle.game->RenderFrame();
        glFinish();
    }
    state.counters["lit"] = LitPixels();
    state.counters["pixels"] = CGameSceneWorld::kWidth * CGameSceneWorld::kHeight;
}
BENCHMARK(BM_OpeningBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
