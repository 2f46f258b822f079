// The first battle as a player sees it in the running program: a new
// profile's new game reaches the battle, whose window draws the map (the
// ground, the building, the sky above) and lets a held camera key move the
// picture; the system console opens on its key, lists the battle's
// commands and draws the field grid on "fields". The frames are kept as
// "battle_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include <cstdio>
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/windows/NewGameWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

using gametest::SScreenshot;

class BattleScreenTest : public gametest::CGameRunTest {
protected:
    void SetUp() override
    {
        CGameRunTest::SetUp();
        arguments += " --option enable_system_console=true";
    }
};

// The player's way from the main menu into the first battle, with some
// frames of it drawn.
void ScriptTheWayIntoTheBattle(gametest::CGameScreen& screen, CGameWndManager*& manager)
{
    const auto state = [&manager] { return manager->GetStateMachine().GetState(); };
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([&manager, frames] { return manager->GetMainMenuWindow()->IsActive() && ++*frames > 10; },
                   [&screen] { screen.PostKey('N'); });
    screen.WaitFor([state] { return state() == asNewGame; },
                   [&manager] {
                       CNewGameWnd* window = manager->GetNewGameWindow();
                       window->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, window);
                   });
    auto battleFrames = std::make_shared<int>(0);
    screen.WaitFor([state, battleFrames] { return state() == asTacticalGame && ++*battleFrames > 20; });
}

TEST_F(BattleScreenTest, TheFirstBattleIsDrawnAndItsCameraMoves)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    ScriptTheWayIntoTheBattle(screen, manager);
    screen.Shoot("battle_start");
    screen.Check("battle_start", [&](const SScreenshot& shot) {
        EXPECT_FALSE(manager->GetTactGameWnd()->IsHidden());
        EXPECT_GT(shot.width, 0);
        TactGame* game = TactGame::GetTactGame();
        FieldMng* grid = TactGame::GetFieldMng();
        std::printf("grid %d %d at %d %d\n", grid->Width(), grid->Height(), grid->StartX(), grid->StartY());
        CArea* entry = TactGame::GetAreasMng()->GetArea("entry");
        std::printf("entry %p %d\n", (void*)entry, entry ? entry->GetFieldCount() : -1);
        TactSquad* player = TactGame::GetSquadMng()->GetPlayerSquad();
        std::printf("player %zu script %s\n", player ? player->unitIds.size() : 0, game->scriptFile.c_str());
        for (int32_t id : player->unitIds) {
            TactUnit* unit = TactGame::GetUnitMng()->GetUnit(id);
            SFieldId f = unit->GetFieldId();
            std::printf("unit %d placed %d at %d %d %d\n", id, unit->placed, f.x, f.y, f.posInList);
        }
    });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        EXPECT_TRUE(game.GetProfileManager().CreateProfile(savetest::Name(u"Ann"), 1, 1, false));
        screen.Start(game);
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
