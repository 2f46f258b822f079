// The battle's input controller acting on the battle window of the battle
// double: the edge scrolling a selection drag switches, the current info
// panel's detailed view and pages, the equipment screen of its unit and the
// quick save and load commands.
#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/gui/BattleWindowFixture.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnit.h"

namespace paneltest {
namespace {

// Calls the game with action numbers directly, past the key mapping and the mouse routing. What an
// action did is then read from the window, its current info panel, the equipment slots or the
// posted commands.
class TactGameWndControllerTest : public BattleWindowTest {
protected:
    void Press(int32_t action, int32_t x = 0, int32_t y = 0) { battle.Game().OnActionPressed(action, x, y); }
};

TEST_F(TactGameWndControllerTest, ASelectionDragSwitchesEdgeScrollingOffUntilItsRelease)
{
    // Starting from off makes the next check tell: scrolling can only be on there because the
    // press switched it on.
    window->SetEdgeScrollEnabled(false);
    Press(94, 100, 100);
    EXPECT_TRUE(window->IsEdgeScrollEnabled()) << "on at the press";
    // From (100, 100) to (106, 108) is 6 across and 8 down, a distance of exactly 10. The next
    // move ends 11 pixels away and is the first to count as a drag.
    battle.Game().OnCursorMoved(96, 106, 108);
    EXPECT_TRUE(window->IsEdgeScrollEnabled()) << "10 pixels are no drag yet";
    battle.Game().OnCursorMoved(96, 111, 100);
    EXPECT_FALSE(window->IsEdgeScrollEnabled()) << "off while dragging";
    battle.Game().OnActionReleased(94, 111, 100);
    EXPECT_TRUE(window->IsEdgeScrollEnabled());
}

TEST_F(TactGameWndControllerTest, TheDetailedViewAndPagesTurnOnTheCurrentInfoPanel)
{
    Press(25);
    EXPECT_EQ(window->GetCurrentInfoPanel(), nullptr) << "no current panel, nothing to switch";
    TactUnit& first = battle.AddSoldier(0);
    TactUnit& second = battle.AddSoldier(1);
    battle.Select({&first});
    // The current panel follows the selection only with a frame, so one is stepped after each
    // Select before the panel is asked for.
    Frames(1);
    CUnitInfoPanel* panel = window->GetCurrentInfoPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetUnit(), &first);
    Press(25);
    EXPECT_TRUE(panel->IsDetailedView());
    Press(25);
    EXPECT_FALSE(panel->IsDetailedView()) << "toggled";
    Press(26);
    Press(27);
    Press(27);
    EXPECT_EQ(panel->GetPage(), 0) << "one page: neither step leaves it";

    battle.Select({&first, &second});
    Frames(1);
    panel = window->GetCurrentInfoPanel();
    ASSERT_NE(panel, nullptr);
    panel->SetDetailedView(true);
    Press(25);
    EXPECT_FALSE(panel->IsDetailedView()) << "two selected units switch it off";
}

TEST_F(TactGameWndControllerTest, TheEquipmentScreenOpensForTheCurrentPanelsHandledUnit)
{
    TactUnit& soldier = battle.AddSoldier(3);
    Press(87);
    EXPECT_TRUE(Posted().empty()) << "no current panel";
    battle.Select({&soldier});
    Frames(1);
    // Empties the commands posted so far, so the checks below see only those of their own press.
    Posted();
    // The soldier is selected and its panel is current, so being captured is the one thing left to
    // stop the command.
    soldier.isCaptured = true;
    Press(87);
    EXPECT_TRUE(Posted().empty()) << "a captured unit may not handle its equipment";
    soldier.isCaptured = false;
    Press(87);
    // Besides the command, the soldier's slot is selected; the next check expects slot 3, the one
    // it was added with.
    EXPECT_EQ(Posted(), std::vector<int32_t>{68});
    EXPECT_EQ(TactGame::GetEquipSlots()->GetSelectedSlot(), 3) << "the screen opens on the soldier's slot";
}

TEST_F(TactGameWndControllerTest, QuickLoadAndSavePostTheirCommandsWithTheWindow)
{
    Press(2);
    Press(3);
    // The commands come in the order of the presses: action 2 posts 62 and action 3 posts 61.
    EXPECT_EQ(Posted(), (std::vector<int32_t>{62, 61}));
}

}  // namespace
}  // namespace paneltest
