#pragma once
// A scene world over the packed game data with the shipped tables loaded,
// for tests that set up the shipped battles: files a test writes go into a
// memory overlay above the archive. A battle made on it must be gone before
// this TearDown, which ends the tables it was read from.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "VyxLib/tests/scene/GameSceneFixture.h"

namespace scene_test {

class ShippedBattleWorld : public GameSceneWorld {
protected:
    void SetUp() override
    {
        GameSceneWorld::SetUp();
        files = std::make_unique<mapfixture::OverlayFileSystem>(tvk::GetGlobalFileSystem());
        tvk::SetGlobalFileSystem(files.get());
        ASSERT_EQ(CreateSharedData(nullptr)->LoadAll(), 0);
    }
    void TearDown() override
    {
        game.reset();
        DestroySharedData();
        tvk::SetGlobalFileSystem(&archive);
        files.reset();
        GameSceneWorld::TearDown();
    }

    // The battle of the map configuration `map`, set up as a saved battle
    // is before its load (no squads, no script yet).
    void SetUpBattleOnMap(const char* map)
    {
        mission.useHackForTactApp = true;
        mission.tactAppPathToCfg.Assign(map);
        game.reset();
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->SetUpSavedBattle();
    }

    std::unique_ptr<mapfixture::OverlayFileSystem> files;
    CMission mission;
    std::unique_ptr<TactGame> game;
};

}  // namespace scene_test
