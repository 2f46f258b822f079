#pragma once
// The globe of the content's planet as the globe benchmarks draw it: every
// territory seen and owned in turn by the player and the servants (so both
// sides of every border are drawn), with the borders, the aqueduct and every
// slot mark, under a fixed camera on a game-scene window (llvmpipe under
// Xvfb).
#include <cstdint>
#include <memory>
#include <string>

#include "StratGameLib/game/StratGame.h"
#include "VyxLib/database/SharedData.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "lua_utils/assertion.h"

namespace benchglobe {

inline constexpr uint32_t kNow = 1000000;

// Every territory of the game seen, its borders, the new game's aqueduct
// and the slot marks made, under the fixed camera.
inline void SeeEveryTerritory(CStratGame& game)
{
    for (CTerritory& territory : game.GetTerritoryList().territories) territory.visibility = tvVisible;
    game.GetGeosphere().UnSuspend();
    game.GetTerritoryBorderList().Synchronize();
    game.GetAquaduct().NewGame();
    game.GetTerritoryList().UnSuspend();
    game.GetGeosphere().GetController().ForceRotate(15.0f, 23.5f);
}

// The globe scene's frame alone: update, draw, wait for the drawing.
inline void DrawGlobeFrame(CStratGame& game)
{
    CGeosphere& geosphere = game.GetGeosphere();
    geosphere.Update(kNow, 16);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    geosphere.Render();
    glFinish();
}

struct SSeenGlobe {
    CGameSceneWorld world;
    std::unique_ptr<CStratGame> game;

    SSeenGlobe()
    {
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        CSharedData* data = CreateSharedData(nullptr);
        data->LoadTerritory("Game/Configs/Strategic/Maps/Territory.txt");
        data->LoadTerritorySlotName("Game/Configs/Strategic/TerritorySlotType.txt");
        game = std::make_unique<CStratGame>();
        for (CTerritory& territory : game->GetTerritoryList().territories)
            territory.owner = territory.offs % 2 == 0 ? gsHuman : gsServants;
        SeeEveryTerritory(*game);
    }
    ~SSeenGlobe()
    {
        game.reset();
        DestroySharedData();
        lua_utils::set_assertion_dialog_hook(nullptr);
    }
    void GlobeFrame() { DrawGlobeFrame(*game); }
};

}  // namespace benchglobe
