// The battle equipment window as the running program shows it in the first
// battle: command 68 (which a right click on a unit's portrait posts; the
// test posts it for the first soldier) hides the battle and shows the
// window with its buttons drawn, and OK shows the battle again. The frames
// are kept as "tact_equipment_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <memory>

#include "TactGameLib/Gui/TactEquipmentWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "VyxLib/windows/ControlLookup.h"

namespace {

using gametest::SPixel;
using gametest::SScreenshot;

// The face of the window's buttons.
constexpr SPixel kButtonFace = {96, 104, 120};
constexpr int kOpenCommand = 68;

class TactEquipmentScreenTest : public gametest::CGameRunTest {};

void Frames(gametest::CGameScreen& screen, int count)
{
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([frames, count] { return ++*frames > count; });
}

TEST_F(TactEquipmentScreenTest, CommandSixtyEightShowsTheWindowAndOkShowsTheBattleAgain)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    Frames(screen, 10);
    screen.Then([&] {
        UnitMng* units = TactGame::GetUnitMng();
        ASSERT_NE(units, nullptr);
        for (int32_t slot = 0; slot < TactEquipSlots::kSlotCount; ++slot) {
            const TactUnit* unit = units->GetUnitBySlot(slot);
            if (!unit || !unit->CanManageInventory()) continue;
            TactGame::GetEquipSlots()->SelectSlot(slot);
            break;
        }
        manager->GetDesktop()->PostCommand(kOpenCommand, nullptr);
    });
    screen.WaitFor([&] { return !manager->GetTactEquipmentWnd()->IsHidden(); });
    Frames(screen, 3);
    screen.Shoot("tact_equipment_open");
    screen.Check("tact_equipment_open", [&](const SScreenshot& shot) {
        CTactEquipmentWnd* window = manager->GetTactEquipmentWnd();
        EXPECT_TRUE(manager->GetTactGameWnd()->IsHidden()) << "the battle is hidden";
        EXPECT_NE(TactGame::GetEquipSlots()->GetSelectedUnit(), nullptr);
        EXPECT_FALSE(window->GetActiveUnitPanels().empty()) << "the squad's row";
        EXPECT_GT(screen.ShareNear(shot, *FindControl(window, "ButtonOk"), kButtonFace, 2), 0.5);
    });
    screen.Click([&]() -> const CGUIWnd* { return FindControl(manager->GetTactEquipmentWnd(), "ButtonOk"); });
    screen.WaitFor([&] { return !manager->GetTactGameWnd()->IsHidden(); });
    screen.Then([&] { EXPECT_TRUE(manager->GetTactEquipmentWnd()->IsHidden()); });
    screen.Quit();
    EXPECT_EQ(Run(run,
                  [&](CGameWndManager& game) {
                      manager = &game;
                      EXPECT_TRUE(game.GetProfileManager().CreateProfile(savetest::Name(u"Ann"), 1, 1, false));
                      screen.Start(game);
                  }),
              0);
}

}  // namespace
